// Small windows of the tests' own: a class whose procedure records every
// message it gets, and a pump that handles what is queued.
#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/gdi/gdi.h"
#include "platform/user/automation.h"
#include "platform/user/user.h"

struct Received {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD tick;
};

inline std::mutex& ReceivedLock() {
  static std::mutex lock;
  return lock;
}
inline std::vector<Received>& ReceivedLog() {
  static std::vector<Received> log;
  return log;
}
inline std::vector<Received> TakeReceived(UINT message = 0) {
  std::lock_guard<std::mutex> hold(ReceivedLock());
  std::vector<Received> out;
  for (const Received& r : ReceivedLog())
    if (!message || r.message == message) out.push_back(r);
  ReceivedLog().clear();
  return out;
}

// Per-test hook: the answer a recording window gives to WM_USER + 1.
inline LRESULT RecordingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  {
    std::lock_guard<std::mutex> hold(ReceivedLock());
    ReceivedLog().push_back(Received{hwnd, message, wParam, lParam, GetTickCount()});
  }
  if (message == WM_USER + 1) return (LRESULT)wParam * 2;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

inline const WCHAR* RecordingClass() {
  static bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = RecordingProc;
    wc.lpszClassName = u"Recording";
    wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
    wc.style = CS_DBLCLKS;
    return RegisterClassW(&wc) != 0;
  }();
  (void)registered;
  return u"Recording";
}

inline HWND MakeWindow(DWORD style, int x, int y, int w, int h, HWND parent = nullptr, int id = 0) {
  return CreateWindowExW(0, RecordingClass(), u"test", style, x, y, w, h, parent,
                         (HMENU)(intptr_t)id, nullptr, nullptr);
}

// Handles everything this thread has queued (paints and due timers included).
inline void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Every test program runs headless with virtual time.
inline void UseHeadlessDevice() {
  static bool once = [] {
    Device().headless = true;
    ClockUseVirtualTime();
    return true;
  }();
  (void)once;
}
