// Keyboard focus, activation, the foreground window, capture and enabling.
#include <atomic>

#include "platform/base/error.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/input.h"
#include "platform/user/remote_window.h"
#include "platform/user/user_state.h"
#include "platform/user/window.h"

namespace {
// One flag for each virtual key from 0 to 255. SetKeyDown and GetKeyState touch these without
// taking UserLock, so each element is atomic.
std::atomic<bool> keyDown[256];
// Null means no hook. There is one slot, so a later SetFocusChangeHook replaces the earlier hook.
std::atomic<void (*)(HWND)> focusChangeHook{nullptr};
}

void SetFocusChangeHook(void (*hook)(HWND focused)) { focusChangeHook = hook; }

void SetKeyDown(int virtualKey, bool down) {
  if (virtualKey >= 0 && virtualKey < 256) keyDown[virtualKey] = down;
}

SHORT GetKeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey >= 256) return 0;
  // Only the high bit is reported, which makes the SHORT negative while the key is down; the low
  // bit stays 0.
  return keyDown[virtualKey] ? (SHORT)0x8000 : 0;
}

SHORT GetAsyncKeyState(int virtualKey) { return GetKeyState(virtualKey); }

HWND GetFocus() {
  UserGuard guard(UserLock());
  return Focus().focus;
}

// Activates the top-level window first, then records the new focus and sends the messages after
// its own guard has ended. Returns the previous focus, which may be null; an unknown handle also
// gives null.
HWND SetFocus(HWND hwnd) {
  HWND top = nullptr;
  {
    UserGuard guard(UserLock());
    if (hwnd) {
      Window* w = FindWindowRecord(hwnd);
      if (!w) return nullptr;
      top = TopLevelOf(w)->handle;
    }
  }
  if (top && GetActiveWindow() != top) SetActiveWindow(top);
  HWND old;
  {
    UserGuard guard(UserLock());
    // SetActiveWindow above sends messages, and a handler may have destroyed hwnd, so it is looked
    // up again.
    if (hwnd && !FindWindowRecord(hwnd)) return nullptr;
    old = Focus().focus;
    if (old == hwnd) return old;
    Focus().focus = hwnd;
  }
  if (old && IsWindow(old)) SendMessageW(old, WM_KILLFOCUS, (WPARAM)hwnd, 0);
  // The WM_KILLFOCUS handler may have moved the focus elsewhere; this window is told only if it
  // still holds it.
  if (hwnd && GetFocus() == hwnd) SendMessageW(hwnd, WM_SETFOCUS, (WPARAM)old, 0);
  if (auto hook = focusChangeHook.load(); hook && hwnd && GetFocus() == hwnd) hook(hwnd);
  return old;
}

HWND GetActiveWindow() {
  UserGuard guard(UserLock());
  return Focus().active;
}

HWND SetActiveWindow(HWND hwnd) {
  HWND old;
  {
    UserGuard guard(UserLock());
    Window* w = hwnd ? FindWindowRecord(hwnd) : nullptr;
    if (hwnd && !w) return nullptr;
    if (w) {
      w = TopLevelOf(w);
      hwnd = w->handle;
      // Recorded even if the popup is already active; SetForegroundWindow reads it when asked for
      // the last popup.
      if (w->owner) w->owner->lastActivePopup = w;
    }
    old = Focus().active;
    if (old == hwnd) return old;
    Focus().active = hwnd;
    if (!hwnd) Focus().focus = nullptr;
  }
  if (old && IsWindow(old)) SendMessageW(old, WM_ACTIVATE, WA_INACTIVE, (LPARAM)hwnd);
  if (hwnd && GetActiveWindow() == hwnd) SendMessageW(hwnd, WM_ACTIVATE, WA_ACTIVE, (LPARAM)old);
  return old;
}

BOOL SetForegroundWindow(HWND hwnd) {
  // The low two bits of the handle carry no address: 0x1001 asks for the popup of window 0x1000.
  bool popup = ((uintptr_t)hwnd & 1) != 0;
  hwnd = (HWND)((uintptr_t)hwnd & ~(uintptr_t)3);
  if (IsRemoteWindow(hwnd)) return RemoteSetForegroundWindow(hwnd, popup);
  HWND target = hwnd;
  {
    UserGuard guard(UserLock());
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    w = TopLevelOf(w);
    target = w->handle;
    if (popup && w->lastActivePopup && IsVisibleRecord(w->lastActivePopup))
      target = w->lastActivePopup->handle;
    Focus().foreground = target;
  }
  BringWindowToTop(target);
  // BringWindowToTop already activates a visible target through SetWindowPos; this call also
  // covers a hidden one.
  SetActiveWindow(target);
  return TRUE;
}

HWND GetForegroundWindow() {
  UserGuard guard(UserLock());
  return Focus().foreground ? Focus().foreground : Focus().active;
}

HWND SetCapture(HWND hwnd) {
  HWND old;
  {
    UserGuard guard(UserLock());
    if (hwnd && !FindWindowRecord(hwnd)) return nullptr;
    old = Focus().capture;
    Focus().capture = hwnd;
  }
  if (old && old != hwnd && IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, (LPARAM)hwnd);
  return old;
}

BOOL ReleaseCapture() {
  HWND old;
  {
    UserGuard guard(UserLock());
    old = Focus().capture;
    Focus().capture = nullptr;
  }
  if (old && IsWindow(old)) SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

HWND GetCapture() {
  UserGuard guard(UserLock());
  return Focus().capture;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  bool wasDisabled, dropFocus = false;
  {
    UserGuard guard(UserLock());
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    wasDisabled = (w->style & WS_DISABLED) != 0;
    // Nothing to change: enabling an enabled window compares false with false, so no WM_ENABLE is
    // sent.
    if (wasDisabled == !enable) return wasDisabled;
    if (enable) {
      w->style &= ~WS_DISABLED;
    } else {
      w->style |= WS_DISABLED;
      // Walks up from the focused window, so disabling a parent also drops the focus of its
      // descendants. SetFocus waits until the guard ends because it sends messages.
      for (Window* f = FindWindowRecord(Focus().focus); f; f = f->parent)
        if (f == w) dropFocus = true;
      if (Focus().capture == hwnd) Focus().capture = nullptr;
    }
  }
  if (dropFocus) SetFocus(nullptr);
  SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  return w && !(w->style & WS_DISABLED);
}
