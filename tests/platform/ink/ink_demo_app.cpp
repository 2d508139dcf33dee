// A demo of the ink control: one InkX pane (control 224) under a title
// line, driven with the stylus, typing and `command N`:
//   1 copy the notes' block out and keep it     2 clear the pane
//   3 load the kept block                        4 switch the input mode
//   5 load the kept block with one byte damaged   6 select all the text
// The dump's "app" section shows the pane's text as WM_GETTEXT gives it, the
// kept block (hex), what the last load returned, the input mode and how many
// changes the pane reported.
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/host/win_main.h"
#include "platform/ink/ink.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

namespace {

constexpr int kPaneId = 224;
constexpr int kTitleHeight = 20;  // pixels at 96 dpi

struct DemoState {
  HWND main = nullptr;
  HWND pane = nullptr;
  bool inkReady = false;
  std::string block;
  int lastLoad = -1;
  int mode = 0;
  int changes = 0;
} demo;

struct Setting {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// The notes pane's two input configurations, and the way back.
const Setting kOpening[] = {{RI_SETPENMODE, 0, 0},  {RI_SETVIEW, 0, 0},   {RI_SETTAPCARET, 1, 0},
                            {RI_SETPAGESTYLE, 16, 0}, {RI_SETZOOM, 0, 100}, {EM_SETSEL, 0, 0}};
const Setting kToMode1[] = {{RI_SETVIEW, 2, 0}, {RI_SETTAPCARET, 0, 0}, {RI_SETPAGESTYLE, 96, 0}, {RI_SETZOOM, 0, 150}};
const Setting kToMode0[] = {{RI_SETVIEW, 2, 0},       {RI_SETTAPCARET, 1, 0}, {RI_SETPAGESTYLE, 16, 0},
                            {RI_SETZOOM, 0, 100}, {EM_SETSEL, 0, 0}};

template <size_t N>
void Apply(const Setting (&settings)[N]) {
  HWND editor = (HWND)SendMessageW(demo.pane, INKX_GETEDITOR, 0, 0);
  for (const Setting& s : settings) SendMessageW(editor, s.message, s.wParam, s.lParam);
}

void Load(const std::string& bytes) {
  demo.lastLoad = (int)SendMessageW(demo.pane, INKX_SETDATA, bytes.size(), (LPARAM)bytes.data());
}

void OnCommand(int command) {
  if (!demo.pane) return;
  switch (command) {
    case 1: {
      demo.block.assign((size_t)SendMessageW(demo.pane, INKX_GETDATALEN, 0, 0), '\0');
      SendMessageW(demo.pane, INKX_GETDATA, demo.block.size(), (LPARAM)demo.block.data());
      break;
    }
    case 2: SendMessageW(demo.pane, INKX_CLEARALL, 0, 0); break;
    case 3: Load(demo.block); break;
    case 4:
      demo.mode = 1 - demo.mode;
      if (demo.mode) Apply(kToMode1);
      else Apply(kToMode0);
      break;
    case 5: {
      std::string damaged = demo.block;
      if (!damaged.empty()) damaged[damaged.size() / 2] ^= 0x20;
      Load(damaged);
      break;
    }
    case 6: SendMessageW(demo.pane, EM_SETSEL, 0, -1); break;
  }
}

void DumpDemo(DumpWriter* w) {
  static const char kHex[] = "0123456789abcdef";
  std::u16string hex;
  for (unsigned char c : demo.block) {
    hex += (char16_t)kHex[c >> 4];
    hex += (char16_t)kHex[c & 15];
  }
  DumpBool(w, "inkReady", demo.inkReady);
  if (demo.pane) {  // the typed text as the pane gives it to its owner
    std::u16string text((size_t)SendMessageW(demo.pane, WM_GETTEXTLENGTH, 0, 0) + 1, u'\0');
    text.resize((size_t)SendMessageW(demo.pane, WM_GETTEXT, text.size(), (LPARAM)text.data()));
    DumpText(w, "paneText", text.c_str());
  }
  DumpText(w, "block", hex.c_str());
  DumpInt(w, "lastLoad", demo.lastLoad);
  DumpInt(w, "mode", demo.mode);
  DumpInt(w, "changes", demo.changes);
}

void Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT title = {0, 0, GetSystemMetrics(SM_CXSCREEN), kTitleHeight * GetDeviceCaps(dc, LOGPIXELSY) / 96};
  FillRect(dc, &title, GetSysColorBrush(COLOR_ACTIVECAPTION));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
  DrawTextW(dc, demo.pane ? u"Notes" : u"Notes (no ink)", -1, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  EndPaint(hwnd, &ps);
}

LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_COMMAND:
      if (LOWORD(wParam) == kPaneId) {
        if (HIWORD(wParam) == EN_CHANGE) demo.changes++;
      } else {
        OnCommand(LOWORD(wParam));
      }
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  demo.inkReady = InitInkX() != FALSE;
  WNDCLASSW wc = {};
  wc.lpfnWndProc = MainProc;
  wc.hInstance = instance;
  wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = u"InkDemo";
  if (!RegisterClassW(&wc)) return 1;
  RegisterDumpAppSection(DumpDemo);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  demo.main = CreateWindowExW(0, u"InkDemo", u"Ink", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr, nullptr,
                              instance, nullptr);
  if (!demo.main) return 16;
  HDC screen = GetDC(nullptr);
  const int top = kTitleHeight * GetDeviceCaps(screen, LOGPIXELSY) / 96;
  ReleaseDC(nullptr, screen);
  demo.pane = CreateWindowExW(0, WC_INKX, u"", WS_CHILD | WS_VISIBLE, 0, top, width, height - top, demo.main,
                              (HMENU)(INT_PTR)kPaneId, instance, nullptr);
  if (demo.pane) {
    Apply(kOpening);
    SetFocus(demo.pane);
  }
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return (int)msg.wParam;
}
