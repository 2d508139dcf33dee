// In-process helpers for the dialog, menu and menu-bar tests: a headless
// device with the button and static classes, and a driver that runs steps
// one by one from inside a nested loop (a modal dialog, a tracked menu).
#pragma once
#include <functional>
#include <vector>

#include "platform/controls/button_static.h"
#include "platform/base/wstr.h"
#include "platform/gdi/gdi.h"
#include "platform/user/automation.h"
#include "tests/platform/user/window_test_util.h"

inline void UseShellDevice() {
  static bool once = [] {
    UseHeadlessDevice();
    MarkAppThread();
    RegisterButtonClass();
    RegisterStaticClass();
    return true;
  }();
  (void)once;
}

// Each step runs from a posted message, after the input the previous step
// injected has been handled.
class StepDriver {
 public:
  StepDriver() {
    static bool registered = [] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = Proc;
      wc.cbWndExtra = sizeof(LONG_PTR);
      wc.lpszClassName = u"StepDriver";
      return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    hwnd_ = CreateWindowExW(WS_EX_NOACTIVATE, u"StepDriver", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    SetWindowLongW(hwnd_, 0, reinterpret_cast<LONG_PTR>(this));
  }
  ~StepDriver() { DestroyWindow(hwnd_); }
  void Start(std::vector<std::function<void()>> steps) {
    steps_ = std::move(steps);
    next_ = 0;
    PostMessageW(hwnd_, WM_APP, 0, 0);
  }
  bool Done() const { return next_ >= steps_.size(); }

 private:
  static LRESULT Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<StepDriver*>(GetWindowLongW(hwnd, 0));
    if (message == WM_APP && self && self->next_ < self->steps_.size()) {
      self->steps_[self->next_++]();
      PostMessageW(hwnd, WM_APP, 0, 0);
      return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  HWND hwnd_ = nullptr;
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
};

inline void Key(int vk) {
  InjectKey(vk, true);
  InjectKey(vk, false);
}

inline POINT CentreOf(HWND hwnd) {
  RECT r;
  GetWindowRect(hwnd, &r);
  return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

inline void Tap(POINT pt) {
  InjectStylus(kStylusDown, pt.x, pt.y);
  InjectStylus(kStylusUp, pt.x, pt.y);
}

// The dump report, parsed; and the first window of a class in it (depth first).
#include <nlohmann/json.hpp>
#include "platform/user/dump.h"

inline nlohmann::json Dump() { return nlohmann::json::parse(DumpReport()); }

inline const nlohmann::json* FindInDump(const nlohmann::json& windows, const std::string& cls) {
  for (const nlohmann::json& w : windows) {
    if (w.value("class", "") == cls) return &w;
    if (w.contains("children"))
      if (const nlohmann::json* found = FindInDump(w["children"], cls)) return found;
  }
  return nullptr;
}

inline POINT CentreOfRect(const nlohmann::json& rect) {
  return {(rect[0].get<int>() + rect[2].get<int>()) / 2, (rect[1].get<int>() + rect[3].get<int>()) / 2};
}
