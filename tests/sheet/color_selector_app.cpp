// A small program for the colour selector's end-to-end tests: it starts as
// the application does (resources, settings key and settings, the screen's
// pen widths), and command 1 or 2 opens the selector over its window with
// the initial colour 0x808080 or 0x336699. Its dump section reports the
// last result and how many selectors were closed.
#include "common/shell_state.h"
#include "platform/gdi/gdi.h"
#include "platform/host/win_main.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"
#include "resources/dialog_resources.h"
#include "settings/settings_load.h"
#include "settings/settings_registry.h"
#include "sheet/color_selector.h"

namespace {

const COLORREF kInitialColors[] = {0x808080, 0x336699};
int32_t lastResult = -1;
int32_t closed = 0;

void DumpSelector(DumpWriter* writer) {
  DumpInt(writer, "result", lastResult);
  DumpInt(writer, "closed", closed);
}

LRESULT AppProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && (wParam == 1 || wParam == 2)) {
    lastResult = (int32_t)chooseColor(hwnd, kInitialColors[wParam - 1]);
    closed++;
    return 0;
  }
  if (message == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  RegisterProgramResources();
  WNDCLASSW wc = {};
  wc.lpfnWndProc = AppProc;
  wc.hInstance = instance;
  wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = u"SelectorApp";
  RegisterClassW(&wc);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  HWND main = CreateWindowExW(0, u"SelectorApp", u"SelectorApp", WS_VISIBLE, work.left, work.top,
                              work.right - work.left, work.bottom - work.top, nullptr, nullptr, instance, nullptr);
  HDC screen = GetDC(nullptr);
  shellState.lowDpi = GetDeviceCaps(screen, LOGPIXELSX) < 130 ? 1 : 0;
  ReleaseDC(nullptr, screen);
  shellState.thickPenWidth = shellState.lowDpi ? 2 : 4;
  shellState.hwndMain = main;
  RegisterDumpAppSection(DumpSelector);
  createSettingsKey();
  loadSettings();
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  FreeSettingsBitmaps();
  return (int)msg.wParam;
}
