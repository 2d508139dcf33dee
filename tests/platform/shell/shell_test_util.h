// In-process helpers for the dialog, menu and menu-bar tests: a headless
// device with the button and static classes, and a driver that runs steps
// one by one from inside a nested loop (a modal dialog, a tracked menu).
#pragma once
#include <gtest/gtest.h>

#include <cstring>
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

// A fixture whose tests open things over an active window below the
// taskbar; what that window was sent is dropped when it goes.
class OwnedByWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseShellDevice();
    owner = MakeWindow(WS_VISIBLE, 0, 26, 240, 268);
    SetActiveWindow(owner);
    Pump();
  }
  void TearDown() override {
    DestroyWindow(owner);
    Pump();
    TakeReceived();
  }
  HWND owner = nullptr;
};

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
#include <gtest/gtest.h>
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

// The window FindInDump found; a test failure and an empty object when there is none.
inline nlohmann::json MustFind(const nlohmann::json& windows, const std::string& cls) {
  const nlohmann::json* found = FindInDump(windows, cls);
  if (!found) ADD_FAILURE() << cls << " not in the dump";
  return found ? *found : nlohmann::json::object();
}

inline POINT CentreOfRect(const nlohmann::json& rect) {
  return {(rect[0].get<int>() + rect[2].get<int>()) / 2, (rect[1].get<int>() + rect[3].get<int>()) / 2};
}

// A menu-bar image strip: two 16x16 images on magenta, a red and a blue square.
inline std::vector<unsigned char> MakeStripBmp() {
  const int w = 32, h = 16, row = w * 3;
  std::vector<unsigned char> bmp(54 + row * h);
  auto put32 = [&](int at, uint32_t v) { std::memcpy(&bmp[at], &v, 4); };
  auto put16 = [&](int at, uint16_t v) { std::memcpy(&bmp[at], &v, 2); };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put32(2, static_cast<uint32_t>(bmp.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, w);
  put32(22, h);
  put16(26, 1);
  put16(28, 24);
  put32(34, row * h);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      unsigned char* p = &bmp[54 + y * row + x * 3];  // BGR, bottom-up
      bool inside = (x % 16) >= 3 && (x % 16) < 13 && y >= 3 && y < 13;
      unsigned char r = 255, g = 0, b = 255;
      if (inside) r = x < 16 ? 220 : 40, g = x < 16 ? 40 : 90, b = x < 16 ? 40 : 220;
      p[0] = b, p[1] = g, p[2] = r;
    }
  return bmp;
}
