// Window records: creation, destruction, the tree, per-window data and text.
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/base/error.h"
#include "platform/base/resources.h"
#include "platform/base/wstr.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/metrics.h"
#include "platform/user/paint.h"
#include "platform/user/sync.h"
#include "platform/user/user_state.h"
#include "platform/user/window_class.h"

namespace {

uintptr_t nextHandle = 0x20000;  // steps by 4, never reused; the low bits stay free

// Resolves CW_USEDEFAULT. In x or cx it settles the paired y or cy as well; for a top-level window
// it may also stand in y or cy alone. With a work area of (0, 26, 240, 320) and all defaults the
// result is that same rectangle.
RECT DefaultRect(const CREATESTRUCTW& cs, bool child) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  int x = cs.x, y = cs.y, cx = cs.cx, cy = cs.cy;
  if (child) {
    if (x == CW_USEDEFAULT) x = 0, y = 0;
    if (cx == CW_USEDEFAULT) cx = 0, cy = 0;
  } else {
    if (x == CW_USEDEFAULT) x = work.left, y = work.top;
    if (y == CW_USEDEFAULT) y = work.top;
    if (cx == CW_USEDEFAULT) cx = work.right - work.left, cy = work.bottom - work.top;
    if (cy == CW_USEDEFAULT) cy = work.bottom - work.top;
  }
  // Comes after the defaults, since CW_USEDEFAULT is itself negative and would be lost.
  if (cx < 0) cx = 0;
  if (cy < 0) cy = 0;
  return RECT{x, y, x + cx, y + cy};
}

// Top-level windows: topmost ones first, then the rest; a new window goes to
// the top of its band.
void LinkTopLevel(Window* w) {
  auto& list = TopLevelWindows();
  auto at = list.begin();
  // With topmost T1 and T2 followed by A, a plain B is inserted at index 2, giving T1, T2, B, A.
  if (!(w->exStyle & WS_EX_TOPMOST))
    while (at != list.end() && ((*at)->exStyle & WS_EX_TOPMOST)) ++at;
  list.insert(at, w);
}

// Finds the list through w->parent, so it has to run before parent is changed.
void Unlink(Window* w) {
  auto& list = SiblingList(w);
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

// The root counts as part of its own subtree.
bool InSubtree(HWND hwnd, Window* root) {
  for (Window* w = FindWindowRecord(hwnd); w; w = w->parent)
    if (w == root) return true;
  return false;
}

// WM_DESTROY to the window, then its children are destroyed the same way,
// then WM_NCDESTROY: a window's procedure can still see its children in
// WM_DESTROY, and every child is gone before its parent's WM_NCDESTROY.
void DestroyTree(UserGuard& guard, HWND hwnd) {
  Window* w = FindWindowRecord(hwnd);
  if (!w) return;
  w->destroying = true;
  CallProcUnlocked(guard, w, WM_DESTROY, 0, 0);
  for (;;) {
    w = FindWindowRecord(hwnd);
    if (!w || w->children.empty()) break;
    HWND child = w->children.front()->handle;
    DestroyTree(guard, child);
    if (FindWindowRecord(child)) break;  // a child refused to go; do not loop forever
  }
  w = FindWindowRecord(hwnd);
  if (!w) return;
  CallProcUnlocked(guard, w, WM_NCDESTROY, 0, 0);
  w = FindWindowRecord(hwnd);
  if (!w) return;
  for (Window* c : std::vector<Window*>(w->children)) c->parent = nullptr;  // orphans, if any
  Unlink(w);
  for (auto& entry : WindowTable())
    if (entry.second->owner == w) entry.second->owner = nullptr;
  for (auto& entry : WindowTable())
    if (entry.second->lastActivePopup == w) entry.second->lastActivePopup = nullptr;
  ForgetWindowTimers(hwnd);
  FocusState& f = Focus();
  if (f.focus == hwnd) f.focus = nullptr;
  if (f.capture == hwnd) f.capture = nullptr;
  if (f.active == hwnd) f.active = nullptr;
  if (f.foreground == hwnd) f.foreground = nullptr;
  if (w->shape) DeleteObject(w->shape);
  DropUpdateRegion(w);
  RemoveWindowRecord(hwnd);
  delete w;
}

}  // namespace

std::unordered_map<HWND, Window*>& WindowTable() {
  static auto* table = new std::unordered_map<HWND, Window*>;
  return *table;
}

// Builds and links the record under the lock, then releases it to send WM_NCCREATE, WM_CREATE,
// WM_SIZE and WM_MOVE. Each of these can destroy the window, so the record is found again by
// handle after them and the result is null if it is gone.
HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
  UserGuard guard(UserLock());
  WindowClass* cls = FindClassRecord(className);
  if (!cls) {
    SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
    return nullptr;
  }
  Window* parentRecord = parent ? FindWindowRecord(parent) : nullptr;
  bool child = (style & WS_CHILD) != 0;
  // A parent that is named must exist, also for a top-level window, where it becomes the owner.
  if ((child && !parentRecord) || (parent && !parentRecord)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  CREATESTRUCTW cs{param, instance, menu, parent, height, width, y, x, (LONG)style,
                   windowName, className, exStyle};
  auto* w = new Window;
  w->handle = (HWND)nextHandle;
  nextHandle += 4;
  w->cls = cls;
  w->proc = cls->wc.lpfnWndProc;
  w->style = style;
  w->exStyle = exStyle;
  w->instance = instance;
  w->id = (LONG_PTR)menu;
  w->extra.assign((size_t)cls->wc.cbWndExtra, 0);
  w->threadId = CurrentThread()->id;
  w->rect = DefaultRect(cs, child);
  if (windowName && !IS_INTRESOURCE(windowName)) w->text = windowName;
  // Registered before the first message, so the procedure can already use the handle.
  WindowTable()[w->handle] = w;
  if (child) {
    w->parent = parentRecord;
    parentRecord->children.push_back(w);  // new children go to the bottom: tab order
  } else {
    // Ownership is between top-level windows, so naming a child as parent makes its top-level
    // ancestor the owner.
    w->owner = parentRecord ? TopLevelOf(parentRecord) : nullptr;
    LinkTopLevel(w);
  }
  HWND hwnd = w->handle;
  // WM_NCCREATE and WM_CREATE see the resolved position and size, not CW_USEDEFAULT.
  cs.x = w->rect.left;
  cs.y = w->rect.top;
  cs.cx = w->rect.right - w->rect.left;
  cs.cy = w->rect.bottom - w->rect.top;
  guard.unlock();

  // WM_CREATE is sent only if WM_NCCREATE returned non-zero. A refusal by either one destroys the
  // window again.
  if (!SendMessageW(hwnd, WM_NCCREATE, 0, (LPARAM)&cs) ||
      SendMessageW(hwnd, WM_CREATE, 0, (LPARAM)&cs) == -1) {
    DestroyWindow(hwnd);
    // Set after DestroyWindow, which can change the last error itself.
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  guard.lock();
  w = FindWindowRecord(hwnd);
  if (!w) return nullptr;
  w->created = true;
  RECT client = ClientInWindow(w);
  RECT r = w->rect;
  bool visible = (w->style & WS_VISIBLE) != 0;
  guard.unlock();
  SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(client.right - client.left, client.bottom - client.top));
  // Reports the origin of the client area: a window at x 10 with a 1-wide border sends 11.
  SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(r.left + client.left, r.top + client.top));
  if (visible) {
    guard.lock();
    if ((w = FindWindowRecord(hwnd))) InvalidateWholeWindow(w);
    guard.unlock();
    if (!child && !(exStyle & WS_EX_NOACTIVATE)) SetActiveWindow(hwnd);
  }
  return IsWindow(hwnd) ? hwnd : nullptr;
}

// Destroys owned windows, then the window's tree, and then passes activation on. Only the creating
// thread may do this.
BOOL DestroyWindow(HWND hwnd) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  if (w->threadId != CurrentThread()->id) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (w->destroying) return TRUE;
  // Owned windows go first.
  for (;;) {
    HWND owned = nullptr;
    // Searches from the start each time, because the table can change while the lock is released
    // for the nested call.
    for (auto& entry : WindowTable())
      if (entry.second->owner == w && !entry.second->destroying) owned = entry.first;
    if (!owned) break;
    guard.unlock();
    DestroyWindow(owned);
    guard.lock();
    if (!(w = FindWindowRecord(hwnd))) return TRUE;
    // The owned window is still there, for example because another thread created it; going on
    // would loop forever.
    if (FindWindowRecord(owned)) break;
  }
  // Visibility, area, activation and owner are read now, since the record no longer exists after
  // DestroyTree. The owner is kept as a handle because it may disappear too.
  bool wasVisible = IsVisibleRecord(w);
  RECT area = WindowScreenRect(w);
  bool wasActive = Focus().active && InSubtree(Focus().active, w);
  bool hadFocus = Focus().focus && InSubtree(Focus().focus, w);
  HWND owner = w->owner ? w->owner->handle : nullptr;
  if (hadFocus) Focus().focus = nullptr;
  DestroyTree(guard, hwnd);
  if (wasVisible) InvalidateScreenArea(area, nullptr);
  UserNotifyAll();
  if (wasActive) {
    // Hand activation to the owner, else to the topmost visible window left.
    Window* ownerRecord = owner ? FindWindowRecord(owner) : nullptr;  // the lock is held here
    HWND next = ownerRecord && IsVisibleRecord(ownerRecord) ? owner : nullptr;
    if (!next)
      for (Window* t : TopLevelWindows())
        if (IsVisibleRecord(t) && !(t->style & WS_DISABLED) && t->threadId == CurrentThread()->id) {
          next = t->handle;
          break;
        }
    // SetActiveWindow is called with the lock released, as after creation.
    guard.unlock();
    if (next) SetActiveWindow(next);
  }
  return TRUE;
}

// Takes the lock itself, so code that already holds it must use FindWindowRecord.
BOOL IsWindow(HWND hwnd) {
  if (!hwnd) return FALSE;
  UserGuard guard(UserLock());
  return FindWindowRecord(hwnd) != nullptr;
}

// Starts at the parent, so a window is not its own child; deeper descendants do count.
BOOL IsChild(HWND parent, HWND hwnd) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  for (w = w ? w->parent : nullptr; w; w = w->parent)
    if (w->handle == parent) return TRUE;
  return FALSE;
}

HWND GetParent(HWND hwnd) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w) return nullptr;
  if (w->parent) return w->parent->handle;
  // Only popups report their owner here; other owned top-level windows get null.
  if ((w->style & WS_POPUP) && w->owner) return w->owner->handle;
  return nullptr;
}

// Moves a window to another parent, or to the top level when newParent is null. Its rect keeps its
// numbers, which are from then on relative to the new parent.
HWND SetParent(HWND hwnd, HWND newParent) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  Window* p = newParent ? FindWindowRecord(newParent) : nullptr;
  if (!w || (newParent && !p)) return nullptr;
  // A window placed below itself would form a loop, and every walk up the parents would run
  // forever.
  for (Window* a = p; a; a = a->parent)
    if (a == w) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
    }
  HWND old = w->parent ? w->parent->handle : nullptr;
  bool visible = IsVisibleRecord(w);
  // Taken while the old parent is still set, since the screen position depends on it.
  RECT area = WindowScreenRect(w);
  Unlink(w);
  w->parent = p;
  if (p) {
    w->style |= WS_CHILD;
    // Goes to the top of the z-order, unlike a newly created child, which goes to the bottom.
    p->children.insert(p->children.begin(), w);
  } else {
    w->style &= ~WS_CHILD;
    LinkTopLevel(w);
  }
  if (visible) InvalidateScreenArea(area, w);
  if (IsVisibleRecord(w)) InvalidateWholeWindow(w);
  // A window without a parent reports the desktop, so null is left to mean failure.
  return old ? old : GetDesktopWindow();
}

HWND GetWindow(HWND hwnd, UINT relation) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w) return nullptr;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front()->handle;
  if (relation == GW_OWNER) return w->owner ? w->owner->handle : nullptr;
  auto& list = SiblingList(w);
  auto at = std::find(list.begin(), list.end(), w);
  switch (relation) {
    case GW_HWNDFIRST: return list.front()->handle;
    case GW_HWNDLAST: return list.back()->handle;
    case GW_HWNDNEXT: return at + 1 == list.end() ? nullptr : (*(at + 1))->handle;
    case GW_HWNDPREV: return at == list.begin() ? nullptr : (*(at - 1))->handle;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return nullptr;
}

// A fixed value below the first handle given out, 0x20000, so it cannot collide with a created
// window.
HWND GetDesktopWindow() { return (HWND)(uintptr_t)0x10000; }

HWND GetDlgItem(HWND parent, int id) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(parent);
  if (!w) return nullptr;
  // Looks at direct children only; if ids repeat, the topmost one wins.
  for (Window* c : w->children)
    if ((int)c->id == id) return c->handle;
  SetLastError(ERROR_INVALID_WINDOW_HANDLE);
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  // For a top-level window the id field holds the menu, so 0 is returned.
  return w && w->parent ? (int)w->id : 0;
}

namespace {
// Depth first, parents before their children: A with child A1, then B, gives A, A1, B.
void CollectDescendants(Window* w, std::vector<HWND>* out) {
  for (Window* c : w->children) {
    out->push_back(c->handle);
    CollectDescendants(c, out);
  }
}
// Works on a copied list without the lock, so the callback may create or destroy windows. Handles
// that have died since are skipped.
BOOL EnumHandles(const std::vector<HWND>& handles, WNDENUMPROC proc, LPARAM lParam) {
  for (HWND h : handles)
    if (IsWindow(h) && !proc(h, lParam)) return FALSE;
  return TRUE;
}
}  // namespace

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> handles;
  {
    UserGuard guard(UserLock());
    Window* w = FindWindowRecord(parent);
    if (!w || !proc) return FALSE;
    CollectDescendants(w, &handles);
  }
  // The result is dropped: a callback that stops early still gives TRUE here, whereas EnumWindows
  // passes its FALSE on.
  EnumHandles(handles, proc, lParam);
  return TRUE;
}

BOOL EnumWindows(WNDENUMPROC proc, LPARAM lParam) {
  std::vector<HWND> handles;
  {
    UserGuard guard(UserLock());
    for (Window* t : TopLevelWindows()) handles.push_back(t->handle);
  }
  return proc ? EnumHandles(handles, proc, lParam) : FALSE;
}

DWORD GetWindowThreadProcessId(HWND hwnd, LPDWORD processId) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  if (processId) *processId = GetCurrentProcessId();
  return w->threadId;
}

LONG_PTR GetWindowLongW(HWND hwnd, int index) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  switch (index) {
    case GWL_WNDPROC: return (LONG_PTR)w->proc;
    case GWL_HINSTANCE: return (LONG_PTR)w->instance;
    case GWL_HWNDPARENT: return (LONG_PTR)(w->parent ? w->parent->handle : w->owner ? w->owner->handle : nullptr);
    case GWL_ID: return w->id;
    case GWL_STYLE: return (LONG_PTR)w->style;
    case GWL_EXSTYLE: return (LONG_PTR)w->exStyle;
    case GWL_USERDATA: return w->userData;
  }
  // With 12 extra bytes and an 8-byte LONG_PTR, index 4 reads 8 bytes (4 + 8 = 12), while index 8
  // falls through to the 4-byte read below. memcpy is used because the index need not be aligned.
  if (index >= 0 && (size_t)index + sizeof(LONG_PTR) <= w->extra.size()) {
    LONG_PTR value;
    std::memcpy(&value, &w->extra[(size_t)index], sizeof value);
    return value;
  }
  if (index >= 0 && (size_t)index + sizeof(LONG) <= w->extra.size()) {  // a 4-byte slot
    LONG value;
    std::memcpy(&value, &w->extra[(size_t)index], sizeof value);
    return value;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

LONG_PTR SetWindowLongW(HWND hwnd, int index, LONG_PTR value) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  LONG_PTR old = 0;
  switch (index) {
    case GWL_WNDPROC:
      old = (LONG_PTR)w->proc;
      w->proc = (WNDPROC)value;
      WindowProcsChanged().fetch_add(1, std::memory_order_release);
      return old;
    case GWL_ID:
      old = w->id;
      w->id = value;
      return old;
    case GWL_USERDATA:
      old = w->userData;
      w->userData = value;
      return old;
    case GWL_EXSTYLE:
      old = (LONG_PTR)w->exStyle;
      w->exStyle = (DWORD)value;
      return old;
    case GWL_HWNDPARENT: {
      old = (LONG_PTR)(w->owner ? w->owner->handle : nullptr);
      Window* owner = value ? FindWindowRecord((HWND)value) : nullptr;
      if (!w->parent) w->owner = owner ? TopLevelOf(owner) : nullptr;
      return old;
    }
    case GWL_STYLE: {
      old = (LONG_PTR)w->style;
      bool wasVisible = IsVisibleRecord(w);
      RECT area = WindowScreenRect(w);
      w->style = (DWORD)value;
      bool visible = IsVisibleRecord(w);
      if (wasVisible && !visible) InvalidateScreenArea(area, w);
      if (!wasVisible && visible) InvalidateWholeWindow(w);
      return old;
    }
  }
  if (index >= 0 && (size_t)index + sizeof(LONG_PTR) <= w->extra.size()) {
    std::memcpy(&old, &w->extra[(size_t)index], sizeof old);
    std::memcpy(&w->extra[(size_t)index], &value, sizeof value);
    return old;
  }
  if (index >= 0 && (size_t)index + sizeof(LONG) <= w->extra.size()) {
    LONG small, next = (LONG)value;
    std::memcpy(&small, &w->extra[(size_t)index], sizeof small);
    std::memcpy(&w->extra[(size_t)index], &next, sizeof next);
    return small;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return 0;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!IsWindow(hwnd)) return FALSE;
  // Null text is sent as an empty string, so the procedure gets a valid pointer.
  return (BOOL)SendMessageW(hwnd, WM_SETTEXT, 0, (LPARAM)(text ? text : u""));
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  // Ended first, so the caller finds an empty string when the window is gone or its procedure
  // writes nothing.
  buffer[0] = 0;
  if (!IsWindow(hwnd)) return 0;
  return (int)SendMessageW(hwnd, WM_GETTEXT, (WPARAM)capacity, (LPARAM)buffer);
}

int GetWindowTextLengthW(HWND hwnd) {
  if (!IsWindow(hwnd)) return 0;
  return (int)SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0);
}
