// Window positions, sizes, z-order, visibility and coordinate mapping.
#include <algorithm>

#include "platform/base/error.h"
#include "platform/display/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/metrics.h"
#include "platform/user/paint.h"
#include "platform/user/user_state.h"

namespace {

bool IsDesktop(HWND hwnd) { return hwnd == GetDesktopWindow(); }

RECT ScreenRect() { return RECT{0, 0, ScreenWidth(), ScreenHeight()}; }

// The sibling list runs front to back, so begin() is the top. Callers hold UserLock, since the
// list is edited in place.
void MoveInZOrder(Window* w, HWND after) {
  auto& list = SiblingList(w);
  // Taken out first, so the insertion point below is computed in a list without w and stays valid
  // for the insert.
  list.erase(std::remove(list.begin(), list.end(), w), list.end());
  if (after == HWND_TOPMOST && !w->parent) w->exStyle |= WS_EX_TOPMOST;
  if (after == HWND_NOTOPMOST && !w->parent) w->exStyle &= ~WS_EX_TOPMOST;
  auto at = list.begin();
  if (after == HWND_BOTTOM) {
    at = list.end();
    // A topmost window sent to the bottom stops ahead of the ordinary ones: with T1, T2, A, B in
    // the list it goes in before A.
    if (!w->parent && (w->exStyle & WS_EX_TOPMOST))
      at = std::find_if(list.begin(), list.end(),
                        [](Window* o) { return !(o->exStyle & WS_EX_TOPMOST); });
  } else if (after == HWND_TOP || after == HWND_TOPMOST || after == HWND_NOTOPMOST) {
    // An ordinary window raised to the top stays behind the leading topmost ones: raising B in T1,
    // A, B gives T1, B, A.
    if (!w->parent && !(w->exStyle & WS_EX_TOPMOST))
      while (at != list.end() && ((*at)->exStyle & WS_EX_TOPMOST)) ++at;
  } else {
    // Goes directly behind the window named by after, or to the front if that window is not among
    // the siblings.
    auto it = std::find_if(list.begin(), list.end(), [&](Window* o) { return o->handle == after; });
    at = it == list.end() ? list.begin() : it + 1;
  }
  list.insert(at, w);
  // Owned windows stay above their owner.
  if (!w->parent) {
    // Collected before moving anything, because the moves change the list being walked. Each is
    // put just before w in turn, which keeps their order: w, P, Q becomes P, w, Q and then P, Q,
    // w.
    std::vector<Window*> owned;
    for (Window* o : list)
      if (o->owner == w) owned.push_back(o);
    for (Window* o : owned) {
      list.erase(std::remove(list.begin(), list.end(), o), list.end());
      list.insert(std::find(list.begin(), list.end(), w), o);
    }
  }
}

// Does the window's shape (if any) contain this screen point?
bool InShape(const Window* w, POINT pt) {
  if (!w->shape) return true;
  RECT r = WindowScreenRect(w);
  // The region is in coordinates relative to the window's top left corner, so the screen point is
  // shifted first.
  return PtInRegion(w->shape, pt.x - r.left, pt.y - r.top) != FALSE;
}

bool Skipped(const Window* w, const std::vector<HWND>& skip) {
  return std::find(skip.begin(), skip.end(), w->handle) != skip.end();
}

// Searches front to back and returns the deepest match. A point outside the client area gives
// null, so the caller falls back to the parent itself.
Window* HitChild(Window* parent, POINT pt, const std::vector<HWND>& skip) {
  RECT client = ClientScreenRect(parent);
  if (!PtInRect(&client, pt)) return nullptr;
  for (Window* c : parent->children) {
    if (!(c->style & WS_VISIBLE)) continue;
    RECT r = WindowScreenRect(c);
    if (PtInRect(&r, pt) && InShape(c, pt)) {
      // Searched even if c is in skip, as skipping a window does not skip its children. If nothing
      // inside matches, a skipped c lets the siblings behind it be tried.
      Window* deeper = HitChild(c, pt, skip);
      if (deeper) return deeper;
      if (!Skipped(c, skip)) return c;
    }
  }
  return nullptr;
}

}  // namespace

// Takes no lock itself and returns a record rather than a handle, so the caller must hold UserLock
// while using the result, as WindowFromPoint does.
Window* HitTestScreen(POINT pt, const std::vector<HWND>& skip) {
  for (Window* t : TopLevelWindows()) {
    if (!(t->style & WS_VISIBLE)) continue;
    RECT r = WindowScreenRect(t);
    if (PtInRect(&r, pt) && InShape(t, pt)) {
      Window* c = HitChild(t, pt, skip);
      if (c) return c;
      if (!Skipped(t, skip)) return t;
    }
  }
  return nullptr;
}

// Lets the window adjust the request through WM_WINDOWPOSCHANGING, applies the result under the
// lock, then reports it with WM_WINDOWPOSCHANGED and activates if the flags allow.
BOOL SetWindowPos(HWND hwnd, HWND after, int x, int y, int cx, int cy, UINT flags) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  // Starts from the current rectangle, so the parts excluded by SWP_NOMOVE or SWP_NOSIZE keep
  // their values.
  WINDOWPOS pos{hwnd, after, w->rect.left, w->rect.top, w->rect.right - w->rect.left,
                w->rect.bottom - w->rect.top, flags};
  if (!(flags & SWP_NOMOVE)) pos.x = x, pos.y = y;
  if (!(flags & SWP_NOSIZE)) pos.cx = std::max(cx, 0), pos.cy = std::max(cy, 0);
  // The handler may call back into these functions and may edit pos, so the guard is released
  // around the message.
  guard.unlock();
  SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, (LPARAM)&pos);
  guard.lock();
  // The handler may have destroyed the window, which would leave w dangling; the record is fetched
  // again before use.
  if (!(w = FindWindowRecord(hwnd))) return FALSE;
  RECT old = w->rect;
  // Must be read before w->rect changes, as it is the area that the window may uncover.
  RECT oldScreen = WindowScreenRect(w);
  bool wasVisible = IsVisibleRecord(w);
  RECT next{pos.x, pos.y, pos.x + pos.cx, pos.y + pos.cy};
  bool moved = next.left != old.left || next.top != old.top;
  bool sized = (next.right - next.left) != (old.right - old.left) ||
               (next.bottom - next.top) != (old.bottom - old.top);
  w->rect = next;
  bool restacked = !(flags & SWP_NOZORDER);
  if (restacked) MoveInZOrder(w, pos.hwndInsertAfter);
  if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
  bool visible = IsVisibleRecord(w);
  // A restack request counts as a change even if the order ends up the same.
  bool changed = moved || sized || restacked || visible != wasVisible || (flags & SWP_FRAMECHANGED);
  if (wasVisible && changed) InvalidateScreenArea(oldScreen, w);
  if (visible && changed && !(flags & SWP_NOREDRAW)) InvalidateWholeWindow(w);
  // Adds the no-move or no-size flag when the values did not differ: resizing in place from 100 to
  // 120 wide reports SWP_NOMOVE but not SWP_NOSIZE.
  pos.flags = flags | (moved ? 0 : SWP_NOMOVE) | (sized ? 0 : SWP_NOSIZE);
  // Read while the lock is held, since w must not be used once the next message has been sent.
  bool topLevel = !w->parent;
  guard.unlock();
  SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, (LPARAM)&pos);
  if (topLevel && visible && !(flags & SWP_NOACTIVATE) &&
      ((flags & SWP_SHOWWINDOW) || restacked))
    SetActiveWindow(hwnd);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL BringWindowToTop(HWND hwnd) {
  // SWP_NOACTIVATE is left out, so a visible top-level window is also activated.
  return SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

// Returns whether the window's own WS_VISIBLE bit was set before the call, not whether the command
// succeeded.
BOOL ShowWindow(HWND hwnd, int command) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  bool wasVisible = (w->style & WS_VISIBLE) != 0;
  bool topLevel = !w->parent;
  guard.unlock();
  switch (command) {
    case SW_HIDE:
    // Minimizing is carried out as hiding.
    case SW_MINIMIZE:
      if (!wasVisible) return FALSE;
      SendMessageW(hwnd, WM_SHOWWINDOW, FALSE, 0);
      SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                   SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (topLevel && GetActiveWindow() == hwnd) {
        // Hand activation to the owner, else to the next visible window.
        HWND next = GetWindow(hwnd, GW_OWNER);
        if (!next || !IsWindowVisible(next)) {
          next = nullptr;
          guard.lock();
          // The list is front to back, so this finds the frontmost visible, enabled window. If
          // there is none, next stays null and activation is cleared.
          for (Window* t : TopLevelWindows())
            if (t->handle != hwnd && IsVisibleRecord(t) && !(t->style & WS_DISABLED)) {
              next = t->handle;
              break;
            }
          guard.unlock();
        }
        SetActiveWindow(next);
      }
      return wasVisible;
    case SW_SHOWMAXIMIZED: {
      RECT work{};
      SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
      if (!wasVisible) SendMessageW(hwnd, WM_SHOWWINDOW, TRUE, 0);
      SetWindowPos(hwnd, HWND_TOP, work.left, work.top, work.right - work.left,
                   work.bottom - work.top, SWP_SHOWWINDOW);
      return wasVisible;
    }
    default: {
      bool activate = topLevel && command != SW_SHOWNA && command != SW_SHOWNOACTIVATE;
      if (!wasVisible) SendMessageW(hwnd, WM_SHOWWINDOW, TRUE, 0);
      if (!wasVisible)
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      // Kept apart from the SetWindowPos above so that a window which was already visible is
      // activated too.
      if (activate) SetActiveWindow(hwnd);
      return wasVisible;
    }
  }
}

BOOL IsWindowVisible(HWND hwnd) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  return w && IsVisibleRecord(w);
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  if (IsDesktop(hwnd)) return (*rect = ScreenRect(), TRUE);
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  *rect = WindowScreenRect(w);
  return TRUE;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  if (IsDesktop(hwnd)) return (*rect = ScreenRect(), TRUE);
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  // Only the size is kept: a client area of {4, 20, 104, 220} within the window becomes {0, 0,
  // 100, 200}.
  RECT c = ClientInWindow(w);
  *rect = RECT{0, 0, c.right - c.left, c.bottom - c.top};
  return TRUE;
}

namespace {
// Screen position of a window's client origin; (0, 0) for the screen itself.
bool ClientOrigin(HWND hwnd, POINT* origin) {
  if (!hwnd || IsDesktop(hwnd)) return (*origin = POINT{0, 0}, true);
  Window* w = FindWindowRecord(hwnd);
  if (!w) return false;
  RECT c = ClientScreenRect(w);
  *origin = POINT{c.left, c.top};
  return true;
}
}  // namespace

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  UserGuard guard(UserLock());
  POINT o;
  // ClientOrigin accepts a null handle as the screen, but here null is refused; MapWindowPoints
  // does accept it.
  if (!point || !hwnd || !ClientOrigin(hwnd, &o)) return FALSE;
  point->x -= o.x;
  point->y -= o.y;
  return TRUE;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  UserGuard guard(UserLock());
  POINT o;
  if (!point || !hwnd || !ClientOrigin(hwnd, &o)) return FALSE;
  point->x += o.x;
  point->y += o.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  UserGuard guard(UserLock());
  POINT a, b;
  if (!ClientOrigin(from, &a) || !ClientOrigin(to, &b)) return 0;
  // With client origins (100, 50) and (30, 20) the offset is (70, 30), so the point (5, 5) becomes
  // (75, 35).
  int dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; i++) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // Two windows with the same origin give a result of 0, as failure does; clearing the last error
  // helps callers tell them apart.
  SetLastError(ERROR_SUCCESS);
  return MAKELONG((WORD)(SHORT)dx, (WORD)(SHORT)dy);
}

HWND WindowFromPoint(POINT point) {
  UserGuard guard(UserLock());
  Window* w = HitTestScreen(point, {});
  return w ? w->handle : nullptr;
}

// Looks only at direct children and, unlike WindowFromPoint, also returns hidden ones. Gives the
// parent when no child matches, and null when the point is outside the parent's window rectangle.
HWND ChildWindowFromPoint(HWND parent, POINT clientPoint) {
  UserGuard guard(UserLock());
  Window* p = FindWindowRecord(parent);
  if (!p) return nullptr;
  RECT c = ClientScreenRect(p);
  POINT pt{clientPoint.x + c.left, clientPoint.y + c.top};
  RECT wr = WindowScreenRect(p);
  if (!PtInRect(&wr, pt)) return nullptr;
  for (Window* child : p->children) {
    RECT r = WindowScreenRect(child);
    if (PtInRect(&r, pt) && InShape(child, pt)) return child->handle;
  }
  return parent;
}
