// An owner window that records what its controls tell it, and stylus and
// key helpers that go through the same input routing a script uses.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/display/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/user/automation.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

// One message received by OwnerProc. WM_VSCROLL is recorded too, with id 0, the scroll code in
// code and the position from the high word in item.
struct Notice {
  UINT message;  // WM_COMMAND or WM_NOTIFY
  int id;
  int code;      // WM_COMMAND high word, or NMHDR code
  int item;      // list views: iItem; month calendars: the date as yyyymmdd
};

// The static inside an inline function gives the whole program one log, even when several source
// files include this header. It grows until MakeOwner clears it.
inline std::vector<Notice>& Notices() {
  static std::vector<Notice> log;
  return log;
}

// Compares the code alone, whatever the message or control id.
inline int CountNotices(int code) {
  int n = 0;
  for (const Notice& x : Notices()) n += x.code == code ? 1 : 0;
  return n;
}

// Rows the owner colours through custom draw: row -> background.
inline std::vector<std::pair<int, COLORREF>>& CustomRowColors() {
  static std::vector<std::pair<int, COLORREF>> rows;
  return rows;
}
// Rows whose post-paint notice arrived, in the order of painting; a row painted twice appears
// twice.
inline std::vector<int>& PostPaintedRows() {
  static std::vector<int> rows;
  return rows;
}

// Logs commands, scrolling and ordinary notices. Custom draw is answered but not logged, since its
// return value steers the painting.
inline LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    // The cast through SHORT keeps the sign: a high word of 0xFFFF is recorded as -1, not 65535.
    Notices().push_back({message, LOWORD(wParam), (int)(SHORT)HIWORD(wParam), 0});
    return 0;
  }
  if (message == WM_VSCROLL) {
    Notices().push_back({message, 0, LOWORD(wParam), HIWORD(wParam)});
    return 0;
  }
  if (message == WM_NOTIFY) {
    const NMHDR* h = (const NMHDR*)lParam;
    if (h->code == NM_CUSTOMDRAW) {
      NMLVCUSTOMDRAW* cd = (NMLVCUSTOMDRAW*)lParam;
      // Each answer asks for the next stage: this one requests a notice for every row, and the
      // row's answer requests one after it is painted. Without them no colours would be set and
      // PostPaintedRows would stay empty.
      if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        for (auto& [row, color] : CustomRowColors())
          if ((int)cd->nmcd.dwItemSpec == row) cd->clrTextBk = color;
        return CDRF_NOTIFYPOSTPAINT;
      }
      if (cd->nmcd.dwDrawStage == CDDS_ITEMPOSTPAINT) PostPaintedRows().push_back((int)cd->nmcd.dwItemSpec);
      return CDRF_DODEFAULT;
    }
    int item = 0;
    // lParam is read as the larger structure only for codes that carry it; other notices keep item
    // at 0.
    if (h->code == LVN_ITEMCHANGED || h->code == NM_CLICK || h->code == NM_DBLCLK)
      item = ((const NMLISTVIEW*)lParam)->iItem;
    if (h->code == MCN_SELECT || h->code == MCN_SELCHANGE) {
      const SYSTEMTIME& st = ((const NMSELCHANGE*)lParam)->stSelStart;
      // For example, 18 December 2026 becomes 20261218.
      item = st.wYear * 10000 + st.wMonth * 100 + st.wDay;
    }
    Notices().push_back({message, (int)h->idFrom, (int)h->code, item});
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Handles messages until the queue is empty and returns without waiting for more.
inline void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// A full-screen owner window on a headless device with virtual time.
inline HWND MakeOwner() {
  // The static runs this setup once per program, because the window class can be registered only
  // once under its name. Headless mode and virtual time are set before the screen starts.
  static bool once = [] {
    Device().headless = true;
    ClockUseVirtualTime();
    ScreenStart(true);
    MarkAppThread();
    RegisterControlClasses();
    WNDCLASSW wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.lpszClassName = u"ControlOwner";
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    RegisterClassW(&wc);
    return true;
  }();
  (void)once;
  // The logs are emptied for each new owner, so a test does not count notices left by an earlier
  // one.
  Notices().clear();
  CustomRowColors().clear();
  PostPaintedRows().clear();
  HWND owner = CreateWindowExW(0, u"ControlOwner", u"owner", WS_POPUP | WS_VISIBLE, 0, 0, ScreenWidth(),
                               ScreenHeight(), nullptr, nullptr, nullptr, nullptr);
  Pump();
  return owner;
}

// For a child window the menu argument carries the control id, which later comes back in the
// notices.
inline HWND MakeControl(HWND owner, const WCHAR* cls, DWORD style, int x, int y, int w, int h, int id,
                        const WCHAR* text = u"") {
  HWND c = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, owner,
                           (HMENU)(intptr_t)id, nullptr, nullptr);
  Pump();
  return c;
}

// Screen coordinates of a point in a window's client area.
inline POINT OnScreen(HWND hwnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(hwnd, &p);
  return p;
}

// Pumping after each half lets the control handle the press before the release arrives.
inline void Tap(POINT p) {
  InjectStylus(kStylusDown, p.x, p.y);
  Pump();
  InjectStylus(kStylusUp, p.x, p.y);
  Pump();
  ClockAdvance(1000);  // never a double tap by accident
}

// Sends one UTF-16 unit at a time and lets each be handled before the next.
inline void Type(const char16_t* text) {
  for (; *text; text++) {
    InjectChar(*text);
    Pump();
  }
}

inline void Key(int vk) {
  InjectKey(vk, true);
  Pump();
  InjectKey(vk, false);
  Pump();
}

// The buffer holds 511 characters and the closing zero, so longer texts are cut.
inline std::u16string WindowText(HWND hwnd) {
  WCHAR buffer[512] = {};
  SendMessageW(hwnd, WM_GETTEXT, 512, (LPARAM)buffer);
  return buffer;
}

// The dump object of the window with that control id.
inline nlohmann::json DumpOf(int id) {
  // Walks the window tree with an explicit stack, taking the last window first, and returns the
  // first match. An id that is not found gives a null JSON value.
  nlohmann::json report = nlohmann::json::parse(DumpReport());
  std::vector<nlohmann::json> stack(report["windows"].begin(), report["windows"].end());
  while (!stack.empty()) {
    nlohmann::json w = stack.back();
    stack.pop_back();
    if (w.value("id", -1) == id) return w;
    if (w.contains("children"))
      for (auto& child : w["children"]) stack.push_back(child);
  }
  return nlohmann::json();
}

// COLORREF keeps red in the lowest byte, so pure red, 0x0000FF, becomes 0xFF0000 here.
inline uint32_t Rgb(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }
