// The start and end of a small test program that hosts one part of the
// application: it starts as the application does (resources, a main window
// over the work area, the screen's pen widths, the settings key and
// settings) and ends when its window closes. Header only, so each test
// program links just its own floor's library.
//
//   int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
//     StartTestApp(instance, u"ProbeApp", ProbeProc, DumpProbe);
//     return RunTestApp();
//   }
#pragma once
#include "common/shell_state.h"
#include "platform/gdi/gdi.h"
#include "platform/host/win_main.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"
#include "resources/dialog_resources.h"
#include "settings/settings_load.h"
#include "settings/settings_registry.h"

// The messages a test program's window leaves to the system; closing the
// window ends the program.
inline LRESULT TestAppDefProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Makes the main window of class className (proc: its window procedure,
// nullptr for TestAppDefProc alone) with section as the dump's app section,
// and loads the settings; the main window.
inline HWND StartTestApp(HINSTANCE instance, LPCWSTR className, WNDPROC proc, DumpAppSection section) {
  RegisterProgramResources();
  WNDCLASSW wc = {};
  wc.lpfnWndProc = proc ? proc : TestAppDefProc;
  wc.hInstance = instance;
  wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = className;
  RegisterClassW(&wc);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  HWND main = CreateWindowExW(0, className, className, WS_VISIBLE, work.left, work.top, work.right - work.left,
                              work.bottom - work.top, nullptr, nullptr, instance, nullptr);
  HDC screen = GetDC(nullptr);
  shellState.lowDpi = GetDeviceCaps(screen, LOGPIXELSX) < 130 ? 1 : 0;
  ReleaseDC(nullptr, screen);
  shellState.thickPenWidth = shellState.lowDpi ? 2 : 4;
  shellState.hwndMain = main;
  RegisterDumpAppSection(section);
  createSettingsKey();
  loadSettings();
  return main;
}

// The message loop until the main window closes; the program's exit code.
inline int RunTestApp() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  FreeSettingsBitmaps();
  return (int)msg.wParam;
}
