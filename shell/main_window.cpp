#include "shell/main_window.h"

#include "common/dispatch.h"
#include "common/message_dialog.h"
#include "common/prompts.h"
#include "common/shell_fonts.h"
#include "common/shell_layout.h"
#include "common/shell_state.h"
#include "editor/editor_dialog.h"
#include "platform/base/module.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/ink/ink.h"
#include "platform/shell/shell.h"
#include "platform/user/user.h"
#include "settings/category_props.h"
#include "settings/profiles.h"
#include "settings/settings_load.h"
#include "settings/settings_record.h"
#include "shell/key_input.h"
#include "shell/main_commands.h"
#include "shell/menu_bar.h"
#include "shell/shell_timers.h"
#include "shell/stylus_input.h"
#include "shell/view_switch.h"
#include "store/day_query.h"
#include "store/store_connection.h"
#include "views/day_view.h"
#include "views/hit_test.h"
#include "views/render.h"

namespace {

// Keeps the input panel's state across settings changes.
SHACTIVATEINFO activateInfo = {sizeof(SHACTIVATEINFO), nullptr, 0, 0, 0, 0};

// Runs inside CreateWindowExW, before InitInstance gets the handle back. Settings, fonts and the
// render buffer are not set up yet at this point.
LRESULT OnCreate(HWND hwnd, UINT, WPARAM, LPARAM) {
  INITCOMMONCONTROLSEX controls = {sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  InitInkX();  // the notes pane's control; without inkx.dll the editor has none
  SHInitExtraControls();
  // The menu bar needs its owner before CreateWindowExW returns.
  shellState.hwndMain = hwnd;
  CreateMainMenuBar();
  StartRenderer();
  return 0;
}

LRESULT OnPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT paint;
  // BeginPaint also validates the update region; without it the system would keep sending
  // WM_PAINT.
  BeginPaint(hwnd, &paint);
  PaintFromRenderBuffer(hwnd);
  EndPaint(hwnd, &paint);
  return 0;
}

// Nothing rebuilds the bar here; OnActivate does so once the main window becomes active again and
// finds hwndMenuBar null.
LRESULT OnMenuBarDrop(HWND hwnd, UINT, WPARAM, LPARAM) {
  // Only while a dialog of ours has taken over the screen.
  if (GetActiveWindow() != hwnd) DestroyMainMenuBar();
  return 0;
}

LRESULT OnActivate(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The low word holds the activation state and the high word the minimised flag, so only the low
  // word is compared. An existing bar is kept as it is.
  if (LOWORD(wParam) != WA_INACTIVE && !shellState.hwndMenuBar) {
    CreateMainMenuBar();
    // A fresh bar has only the resource's profile entries.
    profileMenuCount = buildProfileMenu(settingsRecord.activeprofilename);
  }
  // The platform keeps the keyboard focus inside the activated window.
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The timer goes first, so that no further date check is started for a window being torn down.
// Pointers and handles in shellState are cleared after their release, because other code takes
// null to mean absent.
LRESULT OnDestroy(HWND hwnd, UINT, WPARAM, LPARAM) {
  KillTimer(hwnd, TIMER_MINUTE);
  DeleteShellFonts();
  FreeSettingsBitmaps();
  if (shellState.headerBitmap) DeleteObject(shellState.headerBitmap);
  shellState.headerBitmap = nullptr;
  // The lock keeps drawing code that holds it from losing the buffer in the middle of its work.
  EnterCriticalSection(&renderLock);
  FreeRenderBuffer();
  LeaveCriticalSection(&renderLock);
  FreeDayRowTables();
  FreeCategoryProps(&categoryPropsCount, &categoryProps);
  FreeActiveCategories();
  if (storeConnection.isOpen) CloseStore();
  if (shellState.osKind == 3) CloseNotifications();
  if (shellState.hRichInk) FreeLibrary(shellState.hRichInk);
  if (shellState.hInkX) FreeLibrary(shellState.hInkX);
  shellState.hRichInk = nullptr;
  shellState.hInkX = nullptr;
  // After OnClose the bar is already gone and this does nothing; it matters when the window is
  // destroyed by another route.
  DestroyMainMenuBar();
  PostQuitMessage(0);
  return 0;
}

LRESULT OnClose(HWND hwnd, UINT, WPARAM, LPARAM) {
  DestroyMainMenuBar();
  // WM_DESTROY is sent from within this call, so OnDestroy has finished by the time it returns.
  DestroyWindow(hwnd);
  return 0;
}

LRESULT OnCtlColorStatic(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // The tip (223) is a popup, which has no control identifier of its own here: known by its handle.
  HWND control = (HWND)lParam;
  if (!control || control != shellState.hwndYearTip) return DefWindowProcW(hwnd, message, wParam, lParam);
  SetTextColor((HDC)wParam, RGB(153, 0, 0));
  SetBkColor((HDC)wParam, RGB(255, 255, 255));
  // The returned brush paints the control's background. It is a stock object, so nobody has to
  // delete it.
  return (LRESULT)GetStockObject(WHITE_BRUSH);
}

LRESULT OnSettingChange(HWND hwnd, UINT, WPARAM wParam, LPARAM lParam) {
  SHHandleWMSettingChange(hwnd, wParam, lParam, &activateInfo);
  ComputeWorkSize();
  SetWindowPos(hwnd, nullptr, 0, 0, shellState.workWidth, shellState.workHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (wParam != SETTINGCHANGE_RESET) return 0;
  ComputeLandscape();
  ComputeLayoutMetrics();
  ComputeHitRects();
  shellState.offscreenWidth = shellState.workWidth.load();
  shellState.offscreenHeight = shellState.workHeight.load();
  EnterCriticalSection(&renderLock);
  FreeRenderBuffer();
  CreateRenderBuffer(shellState.offscreenWidth, shellState.offscreenHeight);
  LeaveCriticalSection(&renderLock);
  ReopenView(shellState.viewMode);
  RaiseEditor();
  RaisePrompt();
  RaiseMessageDialogs();
  return 0;
}

LRESULT OnRefresh(HWND hwnd, UINT message, WPARAM, LPARAM) {
  // Of the messages that share this handler only this one replaces the store connection. That
  // happens before the redraw, so the view reads through the new one.
  if (message == MSG_STORE_RESTART) {
    CloseStore();
    StartStore(hwnd);
  }
  if (shellState.viewMode == VIEW_DAY) RefreshDayView();
  else if (shellState.viewMode == VIEW_MONTH || shellState.viewMode == VIEW_YEAR) RenderWithBusyCursor();
  return 0;
}

const MessageRow kMessages[] = {
    {WM_CREATE, OnCreate},
    {WM_PAINT, OnPaint},
    {MSG_MENUBAR_DROP, OnMenuBarDrop},
    {WM_ACTIVATE, OnActivate},
    {WM_DESTROY, OnDestroy},
    {WM_COMMAND, OnMainCommand},
    {WM_CLOSE, OnClose},
    {WM_TIMER, OnTimer},
    {WM_LBUTTONDOWN, OnStylusDown},
    {WM_LBUTTONUP, OnStylusUp},
    {WM_MOUSEMOVE, OnStylusMove},
    {WM_KEYDOWN, OnKeyDown},
    {WM_KEYUP, OnKeyUp},
    {WM_CTLCOLORSTATIC, OnCtlColorStatic},
    {WM_SETTINGCHANGE, OnSettingChange},
    {MSG_REFRESH, OnRefresh},
    {MSG_STORE_RESTART, OnRefresh},
    {MSG_REFRESH_OTHER, OnRefresh},
    {MSG_REFRESH_LEGACY, OnRefresh},
    {MSG_ITEM_CREATED, OnRefresh},
    {MSG_ITEM_DELETED, OnRefresh},
    {MSG_ITEM_CHANGED, OnRefresh},
    {MSG_ITEM_CREATED_ELSEWHERE, OnRefresh},
    {MSG_ITEM_DELETED_ELSEWHERE, OnRefresh},
    {MSG_ITEM_CHANGED_ELSEWHERE, OnRefresh},
};

}  // namespace

BOOL RegisterMainWindowClass(HINSTANCE instance) {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = MainWindowProc;
  wc.hInstance = instance;
  wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = kProgramTitle;
  return RegisterClassW(&wc) != 0;
}

LRESULT MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kMessages, hwnd, message, wParam, lParam, DefWindowProcW);
}
