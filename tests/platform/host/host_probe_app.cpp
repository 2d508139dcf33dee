// A small program for the host tests: one full-screen window that reports
// what reaches it through its dump section, answers the same start-up
// check as the application (a second copy brings the first forward and
// exits 16), and paints a colour band so pixels can be checked.
#include "platform/base/wstr.h"
#include "platform/gdi/gdi.h"
#include "platform/host/win_main.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

namespace {

// Serves as both the window class and the title, because WinMain searches for a running copy by
// the two together.
const WCHAR kClass[] = u"HostProbe";
int taps = 0, timerTicks = 0, settingChanges = 0, activations = 0;
POINT lastTap{-1, -1};
std::u16string typed;
HWND side = nullptr;  // of its own class, so its messages do not count here

LRESULT ProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONUP:
      taps++;
      lastTap = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      return 0;
    case WM_CHAR:
      typed += (char16_t)wParam;
      return 0;
    // Writes the key code as two decimal digits in brackets, so the right arrow (39) adds "[39]";
    // a code of 100 or more would lose its hundreds. Enter adds "[13]" here and then a carriage
    // return through WM_CHAR, since the message loop calls TranslateMessage.
    case WM_KEYDOWN:
      typed += u'[';
      typed += (char16_t)(u'0' + wParam / 10 % 10);
      typed += (char16_t)(u'0' + wParam % 10);
      typed += u']';
      return 0;
    case WM_TIMER:
      timerTicks++;
      return 0;
    // Counts only gains of activation, then still passes the message on so that default handling
    // takes place.
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) activations++;
      return DefWindowProcW(hwnd, message, wParam, lParam);
    // Refits the window to the work area as it is after the change; without this a rotated screen
    // would leave it at its old size.
    case WM_SETTINGCHANGE:
      if (wParam == SETTINGCHANGE_RESET) {
        settingChanges++;
        RECT work;
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        MoveWindow(hwnd, work.left, work.top, work.right - work.left, work.bottom - work.top, TRUE);
      }
      return 0;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        // At 250 ms a tick, a wait of 1000 ms gives 4.
        case 100: SetTimer(hwnd, 1, 250, nullptr); break;
        case 101: KillTimer(hwnd, 1); break;
        case 102: SetCursor(LoadCursorW(nullptr, IDC_WAIT)); break;
        case 103:  // another window takes the activation
          side = CreateWindowExW(0, u"HostProbeSide", u"side", WS_POPUP | WS_VISIBLE, 0, 40, 40, 40, nullptr,
                                 nullptr, nullptr, nullptr);
          break;
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      // The band is 20 pixels high at any dpi. With the window's top at 26 it covers screen rows
      // 26 to 45, and the rows below keep the white class background.
      r.bottom = r.top + 20;
      HBRUSH band = CreateSolidBrush(RGB(0, 0, 255));
      FillRect(dc, &r, band);
      DeleteObject(band);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      // WinMain returns this 7 as the exit code, which tells a normal quit from the 1 and 16 of
      // its early returns.
      PostQuitMessage(7);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void DumpProbe(DumpWriter* w) {
  DumpInt(w, "taps", taps);
  DumpInt(w, "lastX", lastTap.x);
  DumpInt(w, "lastY", lastTap.y);
  DumpText(w, "typed", typed.c_str());
  DumpInt(w, "timerTicks", timerTicks);
  DumpInt(w, "settingChanges", settingChanges);
  DumpInt(w, "activations", activations);
  SYSTEMTIME t;
  // Read anew for each dump, so a clock set by the script shows up in the next one.
  GetLocalTime(&t);
  DumpDate(w, "today", t.wYear, t.wMonth, t.wDay);
  DumpInt(w, "minute", t.wHour * 60 + t.wMinute);
  OSVERSIONINFOW v{};
  // GetVersionExW needs the structure's size filled in before the call.
  v.dwOSVersionInfoSize = sizeof v;
  GetVersionExW(&v);
  DumpInt(w, "osMajor", v.dwMajorVersion);
  DumpInt(w, "osMinor", v.dwMinorVersion);
  DumpBeginList(w, "screen");
  DumpInt(w, nullptr, GetSystemMetrics(SM_CXSCREEN));
  DumpInt(w, nullptr, GetSystemMetrics(SM_CYSCREEN));
  DumpEnd(w);
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int show) {
  // The search has to come before this copy creates its own window, or it would find itself.
  if (HWND running = FindWindowW(kClass, kClass)) {
    SetForegroundWindow((HWND)((uintptr_t)running | 1));
    return 16;
  }
  WNDCLASSW wc{};
  wc.lpfnWndProc = ProbeProc;
  wc.hInstance = instance;
  wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = kClass;
  if (!RegisterClassW(&wc)) return 1;
  // Differs from the main class only in name and procedure; with DefWindowProcW the side window's
  // activation never reaches the counter in ProbeProc.
  WNDCLASSW sideClass = wc;
  sideClass.lpfnWndProc = DefWindowProcW;
  sideClass.lpszClassName = u"HostProbeSide";
  RegisterClassW(&sideClass);
  RegisterDumpAppSection(DumpProbe);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // Fills the work area, not the whole screen, so client and screen coordinates differ by the work
  // area's origin.
  HWND hwnd = CreateWindowExW(0, kClass, kClass, WS_VISIBLE, work.left, work.top,
                              work.right - work.left, work.bottom - work.top, nullptr, nullptr,
                              instance, nullptr);
  if (!hwnd) return 16;
  ShowWindow(hwnd, show);
  UpdateWindow(hwnd);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return (int)msg.wParam;
}
