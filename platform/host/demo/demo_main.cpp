// The demo program `make run` starts until the application itself is in
// place: a full-screen window that greets and counts the taps it gets.
#include "platform/gdi/gdi.h"
#include "platform/base/wstr.h"
#include "platform/host/win_main.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

namespace {

// Written by DemoProc on each tap and read by both the paint handler and DumpDemo, so the painted
// count and the dumped one come from the same variable.
int taps = 0;
// A negative x means that no tap has come yet; WM_PAINT tests it before drawing the mark.
POINT lastTap{-1, -1};

LRESULT DemoProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONUP:
      taps++;
      lastTap = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // The tap handler draws nothing itself. Invalidating the whole client area brings on a
      // WM_PAINT that shows the new count, and TRUE has the background erased with the class's
      // white brush, so the old text and mark go away.
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_KEYDOWN:
      // Escape takes the same way out as closing the window: the default handling of WM_CLOSE
      // destroys it, and WM_DESTROY then ends the message loop.
      if (wParam == VK_ESCAPE) PostMessageW(hwnd, WM_CLOSE, 0, 0);
      return 0;
    case WM_SETTINGCHANGE: {
      RECT work;
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
      MoveWindow(hwnd, work.left, work.top, work.right - work.left, work.bottom - work.top, TRUE);
      return 0;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      // The band is the top third, rounded down: a client area 320 high gives 320 / 3 = 106 rows.
      RECT band{r.left, r.top, r.right, r.top + (r.bottom - r.top) / 3};
      HBRUSH blue = CreateSolidBrush(RGB(0, 70, 140));
      FillRect(dc, &band, blue);
      // The brush is made anew for every paint, so it must be deleted here or each repaint would
      // leak a GDI object.
      DeleteObject(blue);
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(255, 255, 255));
      DrawTextW(dc, u"Tamberlinovex", -1, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
      WCHAR text[80];
      wnsprintfW(text, 80, u"The device layer works.\nTaps: %d", taps);
      RECT body{r.left + 8, band.bottom + 8, r.right - 8, r.bottom};
      SetTextColor(dc, RGB(0, 0, 0));
      DrawTextW(dc, text, -1, &body, DT_CENTER | DT_WORDBREAK);
      if (lastTap.x >= 0) {
        // FillRect leaves out the right and bottom edges, so -3 and +4 give a 7 by 7 square
        // centred on the tap: x = 100 fills columns 97 to 103.
        RECT mark{lastTap.x - 3, lastTap.y - 3, lastTap.x + 4, lastTap.y + 4};
        FillRect(dc, &mark, (HBRUSH)GetStockObject(BLACK_BRUSH));
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      // Without this the loop in WinMain would go on waiting after the window is gone.
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void DumpDemo(DumpWriter* writer) { DumpInt(writer, "taps", taps); }

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DemoProc;
  wc.hInstance = instance;
  wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = u"TamberlinovexDemo";
  if (!RegisterClassW(&wc)) return 1;
  RegisterDumpAppSection(DumpDemo);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  HWND hwnd = CreateWindowExW(0, wc.lpszClassName, u"Tamberlinovex", WS_VISIBLE, work.left,
                              work.top, work.right - work.left, work.bottom - work.top, nullptr,
                              nullptr, instance, nullptr);
  if (!hwnd) return 16;
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);
  MSG msg;
  // GetMessageW returns 0 for WM_QUIT, which ends the loop; wParam then holds the code given to
  // PostQuitMessage and becomes the exit code.
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return (int)msg.wParam;
}
