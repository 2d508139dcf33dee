// A small program for the settings' end-to-end tests: it starts as the
// application does (settings key, settings load with the real message
// dialog), lists the subject pretexts in a list box and reports the loaded
// settings in its dump section.
#include "common/shell_state.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/host/win_main.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"
#include "resources/dialog_resources.h"
#include "settings/pretext.h"
#include "settings/settings_load.h"
#include "settings/settings_record.h"
#include "settings/settings_registry.h"

namespace {

// Writes a handful of loaded settings under their field names, for a test outside the process to
// compare.
void DumpSettings(DumpWriter* writer) {
  const SettingsRecord& s = settingsRecord;
  DumpInt(writer, "timeformat", s.timeformat);
  DumpInt(writer, "dayviewheaderformat", s.dayviewheaderformat);
  DumpInt(writer, "startmode", s.startmode);
  DumpInt(writer, "customIconsLoaded", s.customIconsLoaded);
  DumpText(writer, "activeprofilename", s.activeprofilename);
}

LRESULT AppProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Closing the main window ends the message loop below, with 0 as the exit code.
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

// Prepares resources, window and screen values before the settings load, then runs until the
// window is destroyed.
int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  RegisterProgramResources();
  WNDCLASSW wc = {};
  wc.lpfnWndProc = AppProc;
  wc.hInstance = instance;
  wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = u"SettingsApp";
  RegisterClassW(&wc);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  HWND main = CreateWindowExW(0, u"SettingsApp", u"SettingsApp", WS_VISIBLE, work.left, work.top,
                              work.right - work.left, work.bottom - work.top, nullptr, nullptr, instance, nullptr);
  HDC screen = GetDC(nullptr);
  // A screen at 96 dots per inch counts as low resolution and one at 192 does not. The result and
  // the main window are stored before loadSettings, so code it reaches can use them.
  shellState.lowDpi = GetDeviceCaps(screen, LOGPIXELSX) < 130 ? 1 : 0;
  ReleaseDC(nullptr, screen);
  shellState.thickPenWidth = shellState.lowDpi ? 2 : 4;
  shellState.hwndMain = main;
  RegisterDumpAppSection(DumpSettings);

  // The key comes first because settings cannot be written without it.
  createSettingsKey();
  loadSettings();
  HWND list = CreateWindowExW(0, u"LISTBOX", u"", WS_CHILD | WS_VISIBLE, 0, 0, 200, 200, main, (HMENU)1, instance,
                              nullptr);
  // Comes after loadSettings, which seeds the subject pretexts on a first start; filled earlier,
  // the list would miss them.
  loadPreTextToLB(list, kSubjectPretextDB);

  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The bitmaps made by loadSettings are released once no more messages are handled.
  FreeSettingsBitmaps();
  return (int)msg.wParam;
}
