// A demo of the dialogs, menus, menu bar and message box, driven by the
// end-to-end tests through the automation interface.
//   - the menu bar: "New" (opens the dialog), "Options" drop-down, image buttons
//   - a stylus press on the main window opens the context menu at that point
//   - commands 500-503 show message boxes (OK, OK/Cancel, Yes/No, Yes/No/Cancel)
//   - command 601 tracks the context menu with TPM_RETURNCMD
//   - command 700 opens a modeless dialog
// The app section of dump reports what happened.
#include <cstring>
#include <vector>

#include "platform/base/resources.h"
#include "platform/controls/button_static.h"
#include "platform/gdi/gdi.h"
#include "platform/shell/shell.h"
#include "platform/user/dialog.h"
#include "platform/user/dump.h"
#include "platform/user/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/user.h"
#include "tests/platform/shell/shell_test_util.h"

namespace {

// kBarMenu and kMenuBar can share 200 because resources are looked up by type as well as by id.
// The radio ids must stay consecutive for the range calls and loops.
enum {
  kContextMenu = 111,
  kBarMenu = 200,
  kMenuBar = 200,
  kStrip = 210,
  kDialog = 300,
  kModeless = 301,
  kCheck = 310,
  kRadio1 = 320,
  kRadio2 = 321,
  kRadio3 = 322,
  kApply = 330,
  kLink = 340,
  kOpen = 101,
  kDisabled = 102,
  kChecked = 103,
};

// A flat list that describes a tree: the first entry is a popup, and the entries after it are its
// items. MF_END marks the last entry of each level. The visible menu is therefore submenu 0 of the
// loaded one, which is why callers use GetSubMenu(contextMenu, 0).
const MenuItemTemplate kContextItems[] = {
    {MF_POPUP | MF_END, 0, u""},
    {MF_STRING, kOpen, u"Open"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_GRAYED, kDisabled, u"Disabled"},
    {MF_STRING | MF_CHECKED | MF_END, kChecked, u"Checked"},
};
const MenuTemplate kContext = {kContextItems, 5};

const MenuItemTemplate kBarItems[] = {
    {MF_POPUP | MF_END, 0, u"Options"},
    {MF_STRING, 40011, u"Settings"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, 40007, u"About"},
};
const MenuTemplate kBarMenuTemplate = {kBarItems, 4};

// Options alone has 0 in the fifth column, which picks the first popup of kBarMenu; the others
// have -1 and act as plain buttons. The two image buttons use images 0 and 1 of the strip.
const MenuBarButton kBarButtons[] = {
    {MBB_TEXT, 40001, u"New", 0, -1, u"New Appt"},
    {MBB_TEXT, 40004, u"Options", 0, 0, nullptr},
    {MBB_SEPARATOR, 0, nullptr, 0, -1, nullptr},
    {MBB_IMAGE, 40032, nullptr, 0, -1, nullptr},
    {MBB_IMAGE, 40033, nullptr, 1, -1, nullptr},
};
const MenuBarTemplate kBar = {kBarMenu, kBarButtons, 5};

// The radio group runs from Day, which has WS_GROUP, up to the group box, whose own WS_GROUP ends
// it. SS_NOTIFY is what makes the "Tap here" text report clicks; a static without it stays silent.
// Items with id -1 are never addressed by the code.
const DialogItemTemplate kDialogItems[] = {
    {u"STATIC", u"Choose a view and options:", -1, SS_LEFT | WS_VISIBLE, 0, 8, 8, 200, 16},
    {u"BUTTON", u"Show week numbers", kCheck, BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP, 0, 8, 28, 200, 18},
    {u"BUTTON", u"Day", kRadio1, BS_AUTORADIOBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0, 16, 64, 80, 18},
    {u"BUTTON", u"Month", kRadio2, BS_AUTORADIOBUTTON | WS_VISIBLE, 0, 16, 84, 80, 18},
    {u"BUTTON", u"Year", kRadio3, BS_AUTORADIOBUTTON | WS_VISIBLE, 0, 16, 104, 80, 18},
    {u"BUTTON", u"Start view", -1, BS_GROUPBOX | WS_VISIBLE | WS_GROUP, 0, 8, 48, 200, 80},
    {u"STATIC", u"Tap here", kLink, SS_CENTER | SS_NOTIFY | WS_VISIBLE, 0, 8, 136, 200, 16},
    {u"BUTTON", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP | WS_GROUP, 0, 8, 160, 60, 22},
    {u"BUTTON", u"Apply", kApply, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 78, 160, 60, 22},
    {u"BUTTON", u"Cancel", IDCANCEL, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 148, 160, 60, 22},
};
const DialogTemplate kDialogTemplate = {WS_POPUP | WS_VISIBLE | WS_BORDER | DS_CENTER, 0, 0, 0, 216, 192, u"Options",
                                        kDialogItems, 10};

const DialogItemTemplate kModelessItems[] = {
    {u"STATIC", u"Modeless", -1, SS_LEFT | WS_VISIBLE, 0, 8, 8, 120, 16},
    {u"BUTTON", u"Close", IDCANCEL, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 8, 30, 60, 22},
};
const DialogTemplate kModelessTemplate = {WS_POPUP | WS_VISIBLE, 0, 10, 200, 140, 60, u"Modeless", kModelessItems, 2};

struct AppState {
  int lastCommand = 0;
  int dialogResult = 0;
  int dialogChecked = 0;
  int dialogRadio = 0;
  int applyCount = 0;
  int linkClicks = 0;
  int messageResult = 0;
  // Starts at -1 to tell "never tracked" apart from 0, which TrackPopupMenuEx returns when the
  // menu is dismissed.
  int returnedCommand = -1;
  int initMenuPopups = 0;
} app;

HWND mainWindow = nullptr;
HWND menuBar = nullptr;
// Non-null only while the modeless dialog is open; the message loop and command 700 both rely on
// this.
HWND modeless = nullptr;
HMENU contextMenu = nullptr;

INT_PTR DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      // The creation parameter is the radio button to select at first; command 40001 passes
      // kRadio2, so Month starts selected.
      CheckRadioButton(dialog, kRadio1, kRadio3, static_cast<int>(lParam));
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          // The choices are stored only on OK, and before the dialog ends. Cancel leaves the
          // values of the last accepted dialog in place.
          app.dialogChecked = static_cast<int>(IsDlgButtonChecked(dialog, kCheck));
          app.dialogRadio = 0;
          for (int id = kRadio1; id <= kRadio3; id++)
            if (IsDlgButtonChecked(dialog, id)) app.dialogRadio = id;
          EndDialog(dialog, IDOK);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, IDCANCEL);
          return TRUE;
        case kApply:
          app.applyCount++;
          return TRUE;
        case kLink:
          if (HIWORD(wParam) == STN_CLICKED) app.linkClicks++;
          return TRUE;
      }
      break;
  }
  return FALSE;
}

INT_PTR ModelessProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
    DestroyWindow(dialog);
    // Without this, the message loop would keep using a destroyed window and command 700 could
    // never open the dialog again.
    modeless = nullptr;
    return TRUE;
  }
  return message == WM_INITDIALOG;
}

void CreateBar(HWND owner) {
  SHMENUBARINFO info = {};
  info.cbSize = sizeof(info);
  info.hwndParent = owner;
  info.nToolBarId = kMenuBar;
  info.nBmpId = kStrip;
  info.cBmpImages = 2;
  // On failure menuBar keeps its old value, so a caller that rebuilds the bar clears it first.
  if (SHCreateMenuBar(&info)) menuBar = info.hwndMB;
  // One entry per button in bar order, with the separator left out; Options gets an empty text.
  const WCHAR* tips[] = {u"New Appt", u"", u"Day View", u"Month View"};
  if (menuBar) SendMessageW(menuBar, TB_SETTOOLTIPS, 4, reinterpret_cast<LPARAM>(tips));
}

void OnCommand(HWND hwnd, int id) {
  // Stored before anything modal runs, so a dump taken while a dialog or box is open already shows
  // the command.
  app.lastCommand = id;
  switch (id) {
    case 40001:
      // Blocks until the dialog closes, so dialogResult changes only then; it becomes -1 if the
      // dialog cannot be created.
      app.dialogResult = static_cast<int>(DialogBoxParamW(nullptr, MAKEINTRESOURCE(kDialog), hwnd, DialogProc, kRadio2));
      break;
    case 500:
    case 501:
    case 502:
    case 503: {
      // Indexed by id - 500, so command 502 takes entry 2, the Yes/No box. Command 503 makes the
      // second button, No, the default.
      static const UINT kTypes[] = {MB_OK | MB_ICONINFORMATION, MB_OKCANCEL | MB_ICONWARNING, MB_YESNO | MB_ICONQUESTION,
                                    MB_YESNOCANCEL | MB_ICONERROR | MB_DEFBUTTON2};
      app.messageResult = MessageBoxW(hwnd, u"The appointment could not be saved. Save it again?", u"Warning",
                                      kTypes[id - 500]);
      break;
    }
    case 601:
      // With TPM_RETURNCMD the chosen id is returned instead of being sent as WM_COMMAND, so
      // lastCommand stays 601 and the choice ends up in returnedCommand.
      app.returnedCommand = TrackPopupMenuEx(GetSubMenu(contextMenu, 0), TPM_RETURNCMD | TPM_NONOTIFY, 60, 120, hwnd, nullptr);
      break;
    case 700:
      if (!modeless) modeless = CreateDialogParamW(nullptr, MAKEINTRESOURCE(kModeless), hwnd, ModelessProc, 0);
      break;
    case 800:
      MessageBeep(MB_OK);
      break;
    case 801:  // the menu bar goes and comes back, as the shell does around full-screen dialogs
      DestroyWindow(menuBar);
      menuBar = nullptr;
      CreateBar(hwnd);
      break;
    case 802: {  // the owner fills and checks the drop-down's items
      // The drop-down is found by the command id of its button, 40004. The item is appended
      // without looking for an earlier one.
      HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuBar, SHCMBM_GETSUBMENU, 0, 40004));
      AppendMenuW(menu, MF_STRING, 40100, u"Added");
      CheckMenuItem(menu, 40100, MF_BYCOMMAND | MF_CHECKED);
      SendMessageW(menuBar, TB_SETSTATE, 40001, TBSTATE_INDETERMINATE);
      break;
    }
  }
}

LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      // Runs inside CreateWindowExW, when mainWindow is not set yet, so the bar gets its owner
      // from hwnd.
      CreateBar(hwnd);
      return 0;
    case WM_COMMAND:
      OnCommand(hwnd, LOWORD(wParam));
      return 0;
    case WM_INITMENUPOPUP:
      app.initMenuPopups++;
      return 0;
    case WM_LBUTTONDOWN: {  // as a tap-and-hold would: the menu opens while the stylus is down
      POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // The message carries client coordinates, but the menu is placed in screen coordinates.
      ClientToScreen(hwnd, &pt);
      // Here the choice comes back as WM_COMMAND, so picking Open sets lastCommand to 101 through
      // OnCommand.
      TrackPopupMenuEx(GetSubMenu(contextMenu, 0), TPM_LEFTALIGN | TPM_TOPALIGN, pt.x, pt.y, hwnd, nullptr);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      SetBkMode(dc, TRANSPARENT);
      DrawTextW(dc, u"Tap for the context menu", -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_CLOSE:
      if (menuBar) DestroyWindow(menuBar);
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Registered in WinMain as the callback for the app section of a dump. The key names are what a
// reader of the dump looks up, so renaming one breaks that reader.
void DumpApp(DumpWriter* w) {
  DumpInt(w, "lastCommand", app.lastCommand);
  DumpInt(w, "dialogResult", app.dialogResult);
  DumpInt(w, "dialogChecked", app.dialogChecked);
  DumpInt(w, "dialogRadio", app.dialogRadio);
  DumpInt(w, "applyCount", app.applyCount);
  DumpInt(w, "linkClicks", app.linkClicks);
  DumpInt(w, "messageResult", app.messageResult);
  DumpInt(w, "returnedCommand", app.returnedCommand);
  DumpInt(w, "initMenuPopups", app.initMenuPopups);
  // The rectangle starts zeroed, so the height is reported as 0 when there is no bar.
  DumpInt(w, "menuBarHeight", [] {
    RECT r = {};
    if (menuBar) GetWindowRect(menuBar, &r);
    return static_cast<long long>(r.bottom - r.top);
  }());
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
  static const std::vector<unsigned char> strip = MakeStripBmp();
  // Static, as is the strip, so the registered pointers stay valid for the whole run. Registration
  // must come before LoadMenuW and before the main window is created, because WM_CREATE already
  // builds the bar from these entries.
  static const ResourceEntry resources[] = {
      {RT_MENU, kContextMenu, &kContext, 0},
      {RT_MENU, kBarMenu, &kBarMenuTemplate, 0},
      {RT_MENUBAR, kMenuBar, &kBar, 0},
      {RT_BITMAP, kStrip, strip.data(), strip.size()},
      {RT_DIALOG, kDialog, &kDialogTemplate, 0},
      {RT_DIALOG, kModeless, &kModelessTemplate, 0},
  };
  RegisterModuleResources(nullptr, resources, sizeof(resources) / sizeof(resources[0]));
  RegisterDumpAppSection(DumpApp);
  contextMenu = LoadMenuW(nullptr, MAKEINTRESOURCE(kContextMenu));

  WNDCLASSW wc = {};
  wc.lpfnWndProc = MainProc;
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = u"DialogsDemo";
  if (!RegisterClassW(&wc)) return 1;
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The window fills the work area except for a strip at the bottom as high as the menu bar, so
  // the two do not overlap.
  mainWindow = CreateWindowExW(0, u"DialogsDemo", u"Dialogs demo", WS_VISIBLE, work.left, work.top,
                               work.right - work.left, work.bottom - work.top - MenuBarHeight(), nullptr, nullptr,
                               instance, nullptr);
  if (!mainWindow) return 1;
  ShowWindow(mainWindow, show);
  UpdateWindow(mainWindow);
  MSG msg;
  // Stops on 0, which means WM_QUIT, and also on -1, which means an error.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // The modeless dialog has no loop of its own, so its Tab, Enter and Escape keys are handled
    // here. A message it has taken must not be dispatched a second time.
    if (modeless && IsDialogMessageW(modeless, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // This menu is never attached to a window, so no window destroys it.
  DestroyMenu(contextMenu);
  return static_cast<int>(msg.wParam);
}
