// A small program for the colour selector's end-to-end tests: it starts as
// the application does (resources, settings key and settings, the screen's
// pen widths), and command 1 or 2 opens the selector over its window with
// the initial colour 0x808080 or 0x336699. Its dump section reports the
// last result and how many selectors were closed.
#include "sheet/color_selector.h"
#include "tests/support/test_app.h"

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
  return TestAppDefProc(hwnd, message, wParam, lParam);
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  StartTestApp(instance, u"SelectorApp", AppProc, DumpSelector);
  return RunTestApp();
}
