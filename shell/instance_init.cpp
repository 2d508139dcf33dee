#include "shell/instance_init.h"

#include "calendar/date_text.h"
#include "common/message_dialog.h"
#include "common/shell_fonts.h"
#include "common/shell_layout.h"
#include "common/shell_state.h"
#include "platform/base/module.h"
#include "platform/base/resources.h"
#include "platform/gdi/gdi.h"
#include "platform/user/message_box.h"
#include "platform/user/user.h"
#include "settings/category_props.h"
#include "settings/profiles.h"
#include "settings/settings_load.h"
#include "settings/settings_record.h"
#include "settings/settings_registry.h"
#include "shell/app_dump.h"
#include "shell/main_window.h"
#include "shell/view_switch.h"
#include "store/store_connection.h"
#include "views/clipboard.h"
#include "views/hit_test.h"
#include "views/render.h"

namespace {

// Message dialog with the exclamation icon and OK.
constexpr unsigned int kErrorMessageFlags = 48;

// A missing library is reported but does not stop the start: the null result is stored, and the
// cleanup in OnDestroy skips it.
HMODULE LoadInkLibrary(const WCHAR* name, const WCHAR* failure) {
  HMODULE module = LoadLibraryW(name);
  if (!module) ShowMessage(shellState.hwndMain, failure, u"Error", kErrorMessageFlags);
  return module;
}

}  // namespace

HWND InitInstance(HINSTANCE instance, int showCommand) {
  shellState.hInstance = instance;
  RegisterShellDumpSection();
  ComputeLandscape();

  HWND running = FindWindowW(kProgramTitle, kProgramTitle);
  if (running) {
    // The low bit brings the running copy's last active popup forward too.
    SetForegroundWindow((HWND)((uintptr_t)running | 1));
    return nullptr;
  }

  ComputeScreenClass();
  ComputeOsKind();

  RECT work = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  HWND hwnd = CreateWindowExW(0, kProgramTitle, kProgramTitle, WS_VISIBLE, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, work.bottom - work.top, nullptr, nullptr,
                              instance, nullptr);
  if (!hwnd) return nullptr;
  shellState.hwndMain = hwnd;
  shellState.hwndDayView = nullptr;

  shellState.hRichInk = LoadInkLibrary(u"richink.dll", u"Unable to load richink.dll");
  shellState.hInkX = LoadInkLibrary(u"inkx.dll", u"Unable to load inkx.dll");

  createSettingsKey();
  loadSettings();
  ShowBusyCursor(TRUE);

  CreateShellFonts();
  ComputeLayoutMetrics();
  shellState.headerBitmap = LoadBitmapW(instance, MAKEINTRESOURCE(HeaderBitmapId()));
  ComputeHitRects();

  if (shellState.osKind == 3) {
    if (StartNotifications(hwnd)) {
      EnableFolderNotifications();
    } else {
      MessageBoxW(hwnd, u"Could not initialize POOM for WM5 OS", u"Error", MB_OK);
    }
  }
  StartStore(hwnd);

  if (shellState.hwndMenuBar) {
    RECT window = {};
    GetWindowRect(hwnd, &window);
    SetWindowPos(hwnd, nullptr, window.left, window.top, shellState.workWidth, shellState.workHeight,
                 SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
  }
  shellState.offscreenWidth = shellState.workWidth.load();
  shellState.offscreenHeight = shellState.workHeight.load();
  CreateRenderBuffer(shellState.offscreenWidth, shellState.offscreenHeight);

  ShowWindow(hwnd, showCommand);
  UpdateWindow(hwnd);

  LoadMonthNames(monthNames);
  loadCategoryProps(&categoryPropsCount, &categoryProps);

  ReopenView(settingsRecord.startmode);

  ClearClipboard();
  shellState.keyUpSeen = 1;
  ShowBusyCursor(FALSE);

  SetTimer(hwnd, TIMER_MINUTE, TIMER_MINUTE_PERIOD, nullptr);

  profileMenuCount = buildProfileMenu(settingsRecord.activeprofilename);
  applyProfile(settingsRecord.activeprofilename);
  return hwnd;
}
