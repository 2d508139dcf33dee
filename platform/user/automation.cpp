#include "platform/user/automation.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/base/clock.h"
#include "platform/display/screen.h"
#include "platform/user/clock_task.h"
#include "platform/user/input.h"
#include "platform/user/metrics.h"
#include "platform/user/sync.h"
#include "platform/user/user_state.h"

BOOL PostLocked(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT pt);
BOOL PostCallToThread(DWORD threadId, const std::function<void()>& call);

namespace {

struct StylusState {
  HWND lastDownWindow = nullptr;
  uint64_t lastDownTick = 0;
  POINT lastDown{};
  bool doubleArmed = false;
};
StylusState stylus;  // guarded by the user lock

const uint64_t kDoubleTapMs = 500;

bool RefusesInput(const Window* w) {
  for (; w; w = w->parent)
    if (w->style & WS_DISABLED) return true;
  return false;
}

}  // namespace

// The window a stylus event at pt goes to: the capturing window, else the
// window under the point that does not answer WM_NCHITTEST with
// HTTRANSPARENT (a plain label lets taps through to what lies below).
HWND StylusTarget(POINT pt, bool* captured) {
  std::vector<HWND> transparent;
  for (;;) {
    HWND hwnd;
    {
      UserGuard guard(UserLock());
      if (Focus().capture && FindWindowRecord(Focus().capture)) {
        *captured = true;
        return Focus().capture;
      }
      Window* w = HitTestScreen(pt, transparent);
      if (!w) return nullptr;
      hwnd = w->handle;
    }
    *captured = false;
    if (SendMessageW(hwnd, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)) != HTTRANSPARENT) return hwnd;
    transparent.push_back(hwnd);
  }
}

void InjectStylus(StylusAction action, int x, int y) {
  POINT pt{x, y};
  HWND top = nullptr;
  DWORD thread = 0;
  bool captured = false;
  HWND target = StylusTarget(pt, &captured);
  {
    UserGuard guard(UserLock());
    Window* w = FindWindowRecord(target);
    if (!w || (!captured && RefusesInput(w))) {
      if (action == kStylusUp) SetKeyDown(VK_LBUTTON, false);
      return;
    }
    if (action == kStylusDown) {
      Window* t = TopLevelOf(w);
      if (Focus().active != t->handle && !(t->exStyle & WS_EX_NOACTIVATE)) {
        top = t->handle;
        thread = t->threadId;
      }
    }
  }
  // A tap on an inactive top-level window activates it first, on its thread:
  // queued ahead of the tap, so the window is active when the tap arrives.
  if (top) PostCallToThread(thread, [top] { SetActiveWindow(top); });
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(target);
  if (!w || (!captured && RefusesInput(w))) return;
  RECT c = ClientScreenRect(w);
  LPARAM where = MAKELPARAM(x - c.left, y - c.top);
  UINT message = WM_MOUSEMOVE;
  WPARAM keys = (GetKeyState(VK_LBUTTON) & 0x8000) ? MK_LBUTTON : 0;
  if (action == kStylusDown) {
    uint64_t now = ClockTicks();
    int slop = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
    bool isDouble = stylus.doubleArmed && stylus.lastDownWindow == w->handle &&
                    now - stylus.lastDownTick <= kDoubleTapMs &&
                    std::abs(x - stylus.lastDown.x) <= slop && std::abs(y - stylus.lastDown.y) <= slop &&
                    (w->cls->wc.style & CS_DBLCLKS);
    message = isDouble ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN;
    stylus.doubleArmed = !isDouble;
    stylus.lastDownWindow = w->handle;
    stylus.lastDownTick = now;
    stylus.lastDown = pt;
    SetKeyDown(VK_LBUTTON, true);
    keys = MK_LBUTTON;
  } else if (action == kStylusUp) {
    message = WM_LBUTTONUP;
    SetKeyDown(VK_LBUTTON, false);
    keys = 0;
  }
  PostLocked(w->handle, message, keys, where, pt);
}

void InjectKey(int virtualKey, bool down) {
  SetKeyDown(virtualKey, down);
  UserGuard guard(UserLock());
  HWND target = Focus().focus ? Focus().focus : Focus().active;
  if (!target) return;
  LPARAM info = down ? 1 : (LPARAM)(1u | 0xC0000000u);  // repeat 1; released keys set bits 30, 31
  PostLocked(target, down ? WM_KEYDOWN : WM_KEYUP, (WPARAM)virtualKey, info, POINT{});
}

void InjectChar(WCHAR ch) {
  UserGuard guard(UserLock());
  HWND target = Focus().focus ? Focus().focus : Focus().active;
  if (target) PostLocked(target, WM_CHAR, (WPARAM)ch, 1, POINT{});
}

namespace {
// Every app thread blocks and nothing it waits for has arrived. Lock held.
bool AllIdle() {
  for (ThreadState* t : AllThreads())
    if (t->appThread && (!t->waiting || (t->ready && t->ready()))) return false;
  return true;
}
}  // namespace

BOOL WaitForIdle(DWORD timeoutMs) {
  UserGuard guard(UserLock());
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (AllIdle()) {
      // Nothing else to do: a paint held for its frame is made now (virtual
      // time would never end that frame), and idle comes after it.
      if (!ReleaseHeldPaints()) return TRUE;
      continue;
    }
    if (std::chrono::steady_clock::now() >= deadline) return FALSE;
    // Re-checked at least every 50 ms: a host-time wait can end without a broadcast.
    UserIdleWait(guard, std::min(deadline, std::chrono::steady_clock::now() +
                                               std::chrono::milliseconds(50)));
  }
  return TRUE;
}

BOOL AdvanceTime(DWORD milliseconds, DWORD idleTimeoutMs) {
  if (!ClockIsVirtual()) {
    Sleep(milliseconds);
    return WaitForIdle(idleTimeoutMs);
  }
  uint64_t target = ClockTicks() + milliseconds;
  for (;;) {
    if (!WaitForIdle(idleTimeoutMs)) return FALSE;
    uint64_t now = ClockTicks();
    uint64_t next;
    {
      UserGuard guard(UserLock());
      next = NextTimerDueAfter(now);
    }
    uint64_t step = std::min({next, NextClockTaskDueAfter(now), target});
    if (step > now) ClockAdvance((DWORD)(step - now));
    RunDueClockTasks(ClockTicks());
    {
      UserGuard guard(UserLock());
      UserNotifyAll();
    }
    if (step >= target) return WaitForIdle(idleTimeoutMs);
  }
}

void RotateScreenAndNotify() {
  std::vector<HWND> tops;
  {
    UserGuard guard(UserLock());
    ScreenRotate();
    InvalidateScreenArea(RECT{0, 0, ScreenWidth(), ScreenHeight()}, nullptr);
    for (Window* t : TopLevelWindows()) tops.push_back(t->handle);
  }
  for (HWND h : tops) SendMessageW(h, WM_SETTINGCHANGE, SETTINGCHANGE_RESET, 0);
}

HWND MainWindow() {
  UserGuard guard(UserLock());
  HWND best = nullptr;
  for (Window* t : TopLevelWindows())
    if (!t->owner && t->threadId == UiThreadId() && (!best || (uintptr_t)t->handle < (uintptr_t)best))
      best = t->handle;
  return best;
}

BOOL DeliverScreenEvent(const ScreenEvent& e) {
  switch (e.kind) {
    case kScreenStylusDown: InjectStylus(kStylusDown, e.x, e.y); break;
    case kScreenStylusMove: InjectStylus(kStylusMove, e.x, e.y); break;
    case kScreenStylusUp: InjectStylus(kStylusUp, e.x, e.y); break;
    case kScreenKeyDown: InjectKey(e.key, true); break;
    case kScreenKeyUp: InjectKey(e.key, false); break;
    case kScreenChar: InjectChar(e.ch); break;
    // Rotation sends messages and waits for their answers: not on the screen's thread.
    case kScreenRotate: std::thread(RotateScreenAndNotify).detach(); break;
    case kScreenQuit: return FALSE;
    case kScreenNone: break;
  }
  return TRUE;
}

void DestroyThreadWindows() {
  for (;;) {
    HWND victim = nullptr;
    {
      UserGuard guard(UserLock());
      DWORD self = CurrentThread()->id;
      for (Window* t : TopLevelWindows())
        if (t->threadId == self && !t->destroying) victim = t->handle;
    }
    if (!victim || !DestroyWindow(victim)) return;
  }
}
