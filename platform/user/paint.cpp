// Update regions, WM_PAINT bookkeeping and the device contexts of windows.
#include <algorithm>

#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/display/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/user/metrics.h"
#include "platform/user/paint.h"
#include "platform/user/user_state.h"
#include "platform/user/window_frame.h"

namespace {

// Records which parts of windows are invalid, picks the next window to paint, and builds clipped
// device contexts that draw on the screen surface. Invalidation walks the window tree in screen
// coordinates and merges what it hits into each window's update region, or sets its frame flag.
// WindowNeedingPaint later finds a window with either, and BeginPaint turns the region into a clip
// and empties it. Calls that look up a window handle do so under the user lock, which is released
// while messages are sent.
RECT Offset(RECT r, int dx, int dy) {
  OffsetRect(&r, dx, dy);
  return r;
}

// Subtracts a window's area (its shape, if it has one) from a screen region.
void SubtractWindow(HRGN region, const Window* w) {
  RECT r = WindowScreenRect(w);
  HRGN area;
  if (w->shape) {
    // The shape is kept in window coordinates, so a copy is moved to the screen position; moving
    // w->shape itself would displace the window's own shape.
    area = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(area, w->shape, nullptr, RGN_COPY);
    OffsetRgn(area, r.left, r.top);
  } else {
    area = CreateRectRgnIndirect(&r);
  }
  CombineRgn(region, region, area, RGN_DIFF);
  DeleteObject(area);
}

void IntersectShape(HRGN region, const Window* w) {
  // Nothing to do without a shape, because the caller has already clipped to a rectangle of the
  // window.
  if (!w->shape) return;
  RECT r = WindowScreenRect(w);
  HRGN area = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(area, w->shape, nullptr, RGN_COPY);
  OffsetRgn(area, r.left, r.top);
  CombineRgn(region, region, area, RGN_AND);
  DeleteObject(area);
}

// What other threads invalidate is painted at most once a frame of the
// device clock: right after a paint it waits for the frame's end, so a
// background pass that invalidates after every item it draws is shown a few
// times, not each time. The window's own thread repaints at once.
constexpr uint64_t kFrameMs = 16;

// Touching edges count as inside, so a rectangle contains itself and a repeated invalidation of
// the same area is recognised.
bool Contains(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// Merges a client rectangle, clipped to the client area, into the update region. updateRect is
// meaningful only while updateIsRect is true: {0,0,50,20} joined with {0,20,50,40} is still one
// rectangle, {0,0,50,40}, but adding {60,60,70,70} makes the region complex and turns the shortcut
// below off.
void AddToUpdate(Window* w, const RECT& clientRect, bool erase) {
  RECT c = ClientInWindow(w);
  RECT full{0, 0, c.right - c.left, c.bottom - c.top};
  RECT r;
  if (!IntersectRect(&r, &clientRect, &full)) return;
  // Done before the early return, so even repeating an area that is already invalid lifts the hold
  // when the window's own thread asks.
  if (w->threadId == CurrentThread()->id) w->paintAfter = 0;
  // An area already invalid changes nothing: no region work, nobody woken.
  if (w->update && w->updateIsRect && Contains(w->updateRect, r) && (w->erase || !erase)) return;
  // Erasing is sticky: one request for it covers the whole region until DropUpdateRegion resets
  // the flag.
  w->erase = w->erase || erase;
  if (!w->update) {
    w->update = CreateRectRgnIndirect(&r);
    w->updateRect = r;
    w->updateIsRect = true;
    UserNotifyAll();  // the thread has something to paint now
    return;
  }
  HRGN add = CreateRectRgnIndirect(&r);
  w->updateIsRect = CombineRgn(w->update, w->update, add, RGN_OR) == SIMPLEREGION;
  DeleteObject(add);
  if (w->updateIsRect) GetRgnBox(w->update, &w->updateRect);
}

// After the update region was cut: whether it is still one rectangle.
void UpdateShapeChanged(Window* w, int regionType) {
  // An empty region must be dropped, not kept, because NeedsPaint takes any non-null update as
  // work to do.
  if (regionType == NULLREGION) {
    DropUpdateRegion(w);
    return;
  }
  w->updateIsRect = regionType == SIMPLEREGION;
  if (w->updateIsRect) GetRgnBox(w->update, &w->updateRect);
}

// Invalidates a screen area of w and, when allChildren or w paints over its
// children (no WS_CLIPCHILDREN), of the children it covers.
void InvalidateScreen(Window* w, const RECT& screen, bool erase, bool allChildren,
                      const Window* except) {
  // Returning here skips the children too, so an excepted, hidden or redraw-off window shields its
  // whole subtree.
  if (w == except || !(w->style & WS_VISIBLE) || w->redrawOff) return;
  RECT wr = WindowScreenRect(w), hit;
  if (!IntersectRect(&hit, &screen, &wr)) return;
  RECT cs = ClientScreenRect(w), inClient;
  if (!EqualRect(&cs, &wr)) {
    // Part of the frame is affected unless the area lies inside the client.
    RECT both;
    // The union equals the client area only if the hit lies wholly inside it. With a client
    // spanning 2 to 98 both ways, a hit from 10 to 20 leaves the union unchanged, while one from 0
    // to 20 stretches it to 0 and marks the frame.
    UnionRect(&both, &hit, &cs);
    if (!EqualRect(&both, &cs) && !w->frame) w->frame = true, UserNotifyAll();
  }
  // Update regions are in client coordinates: with the client at (10,40), a hit starting at
  // (15,50) is stored from (5,10).
  if (IntersectRect(&inClient, &hit, &cs)) AddToUpdate(w, Offset(inClient, -cs.left, -cs.top), erase);
  if (allChildren || !(w->style & WS_CLIPCHILDREN))
    for (Window* c : w->children) InvalidateScreen(c, screen, erase, allChildren, except);
}

// A window has a frame when its client area does not fill its rectangle; the pending frame flag
// plays no part.
bool HasFrame(const Window* w) {
  RECT c = ClientInWindow(w);
  return c.left || c.top || c.right != w->rect.right - w->rect.left ||
         c.bottom != w->rect.bottom - w->rect.top;
}

bool NeedsPaint(const Window* w) { return (w->style & WS_VISIBLE) && (w->update || w->frame); }

Window* FindPaint(Window* w, DWORD threadId, HWND filter, bool inFilter, uint64_t now) {
  if (!(w->style & WS_VISIBLE)) return nullptr;
  // Once the filter window is reached the flag stays set further down, so a filter also matches
  // the window's descendants.
  inFilter = inFilter || w->handle == filter;
  if (w->threadId == threadId && NeedsPaint(w)) {
    if (w->paintAfter > now) return nullptr;  // held: its children are painted after it
    if (inFilter) return w;
  }
  for (Window* c : w->children)
    if (Window* found = FindPaint(c, threadId, filter, inFilter, now)) return found;
  return nullptr;
}

// Calls visit(w) for every window of the tree under w.
template <class Visit>
void EachWindow(Window* w, Visit visit) {
  visit(w);
  for (Window* c : w->children) EachWindow(c, visit);
}

}  // namespace

// The part of a window (client area or whole window) that shows on screen,
// in screen coordinates. Lock held; the caller deletes the region.
HRGN VisibleRegion(const Window* w, bool clientOnly) {
  RECT r = clientOnly ? ClientScreenRect(w) : WindowScreenRect(w);
  RECT screen{0, 0, ScreenWidth(), ScreenHeight()};
  IntersectRect(&r, &r, &screen);
  HRGN region = CreateRectRgnIndirect(&r);
  if (!IsVisibleRecord(w)) {
    // Hidden windows get an empty region, not null, so callers can combine and delete the result
    // without a check.
    SetRectRgn(region, 0, 0, 0, 0);
    return region;
  }
  IntersectShape(region, w);
  // Each ancestor cuts the region to its client area and shape, so a child never shows over its
  // parent's frame.
  for (const Window* a = w->parent; a; a = a->parent) {
    RECT c = ClientScreenRect(a);
    HRGN clip = CreateRectRgnIndirect(&c);
    CombineRgn(region, region, clip, RGN_AND);
    DeleteObject(clip);
    IntersectShape(region, a);
  }
  // Windows above: always for top-level windows, for children when they clip siblings.
  for (const Window* node = w; node; node = node->parent) {
    // Skips only this level: a child that does not clip its siblings can still be covered by
    // siblings of its ancestors, so the walk goes on upward.
    if (node->parent && !(node->style & WS_CLIPSIBLINGS)) continue;
    const auto& list = node->parent ? node->parent->children : TopLevelWindows();
    for (const Window* above : list) {
      // Lists run from front to back, so only the entries before the node lie above it.
      if (above == node) break;
      if (above->style & WS_VISIBLE) SubtractWindow(region, above);
    }
  }
  if (clientOnly && (w->style & WS_CLIPCHILDREN))
    for (const Window* c : w->children)
      if (c->style & WS_VISIBLE) SubtractWindow(region, c);
  return region;
}

// Leaves the frame flag and the paint hold alone; callers that want those changed do it
// themselves.
void DropUpdateRegion(Window* w) {
  if (w->update) DeleteObject(w->update);
  w->update = nullptr;
  w->updateIsRect = false;
  w->erase = false;
}

void InvalidateWholeWindow(Window* w) {
  // Assigned, not merged, so a window that no longer has a frame also loses a pending frame paint.
  w->frame = HasFrame(w);
  InvalidateScreen(w, WindowScreenRect(w), true, true, nullptr);
}

// The screen pixels of the area that no visible top-level window covers
// show the desktop again, so nothing a closed or moved window drew stays.
void PaintUncoveredDesktop(const RECT& screen) {
  // Starts from the whole area and takes away each visible top-level window by its shape, so
  // corners cut off by a shape count as uncovered.
  HRGN uncovered = CreateRectRgnIndirect(&screen);
  for (const Window* t : TopLevelWindows())
    if (t->style & WS_VISIBLE) SubtractWindow(uncovered, t);
  RECT box;
  if (GetRgnBox(uncovered, &box) != NULLREGION) {
    // The origin is (0,0), so the region's screen coordinates can be filled as they are.
    HDC dc = GdiCreateSurfaceDC(ScreenSurface(), 0, 0, nullptr);
    FillRgn(dc, uncovered, (HBRUSH)GetStockObject(WHITE_BRUSH));
    GdiDestroySurfaceDC(dc);
    ScreenChanged();
  }
  DeleteObject(uncovered);
}

void InvalidateScreenArea(const RECT& screen, const Window* except) {
  // The excepted window is not invalidated here, yet it still counts as covering the desktop in
  // the next step.
  for (Window* t : TopLevelWindows()) InvalidateScreen(t, screen, true, true, except);
  PaintUncoveredDesktop(screen);
}

Window* WindowNeedingPaint(DWORD threadId, HWND filter) {
  auto& list = TopLevelWindows();
  const uint64_t now = ClockTicks();
  // Goes through the list backwards, so the bottom window is painted first; within a tree a parent
  // comes before its children.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (Window* w = FindPaint(*it, threadId, filter, filter == nullptr, now)) return w;
  return nullptr;
}

// Gives the earliest time at which a held paint of this thread falls due, or UINT64_MAX when none
// is held. Holds that have already run out are not counted.
uint64_t NextHeldPaint(DWORD threadId) {
  const uint64_t now = ClockTicks();
  uint64_t next = UINT64_MAX;
  for (Window* t : TopLevelWindows())
    EachWindow(t, [&](Window* w) {
      if (w->threadId == threadId && NeedsPaint(w) && w->paintAfter > now) next = std::min(next, w->paintAfter);
    });
  return next;
}

bool ReleaseHeldPaints() {
  const uint64_t now = ClockTicks();
  bool released = false;
  for (Window* t : TopLevelWindows())
    EachWindow(t, [&](Window* w) {
      if (w->paintAfter <= now) return;
      w->paintAfter = 0;
      // Holds end for windows of every thread, but only one with something to paint makes the
      // result true and wakes the waiting threads.
      released = released || NeedsPaint(w);
    });
  if (released) UserNotifyAll();
  return released;
}

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  UserGuard guard(UserLock());
  // A null handle stands for the entire screen: all top-level windows and their children, with
  // erasing whatever the erase argument says.
  if (!hwnd) {
    RECT screen{0, 0, ScreenWidth(), ScreenHeight()};
    InvalidateScreenArea(screen, nullptr);
    return TRUE;
  }
  Window* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  RECT cs = ClientScreenRect(w);
  RECT area = rect ? Offset(*rect, cs.left, cs.top) : cs;
  // Clipping to the client area means this call never marks the window's own frame for painting.
  IntersectRect(&area, &area, &cs);
  if (!IsRectEmpty(&area)) InvalidateScreen(w, area, erase != FALSE, false, nullptr);
  return TRUE;
}

BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase) {
  if (!region) return InvalidateRect(hwnd, nullptr, erase);
  // Each rectangle is a separate call that takes the lock anew, so the window can disappear
  // between two of them; that ends the loop with FALSE.
  for (const RECT& r : GdiRegionRects(region))
    if (!InvalidateRect(hwnd, &r, erase)) return FALSE;
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  // Only a null rectangle also cancels the pending frame; validating a part leaves the frame flag
  // set.
  if (!rect) {
    DropUpdateRegion(w);
    w->frame = false;
  } else if (w->update) {
    HRGN cut = CreateRectRgnIndirect(rect);
    UpdateShapeChanged(w, CombineRgn(w->update, w->update, cut, RGN_DIFF));
    DeleteObject(cut);
  }
  return TRUE;
}

BOOL ValidateRgn(HWND hwnd, HRGN region) {
  if (!region) return ValidateRect(hwnd, nullptr);
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  if (w->update) UpdateShapeChanged(w, CombineRgn(w->update, w->update, region, RGN_DIFF));
  return TRUE;
}

// Only reads: the region stays pending. The result is its bounding box, and a window with just a
// frame to paint yields an empty box and FALSE.
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w) return FALSE;
  RECT box{0, 0, 0, 0};
  if (w->update) GetRgnBox(w->update, &box);
  if (rect) *rect = box;
  return !IsRectEmpty(&box);
}

int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w || !region) return ERROR;
  if (!w->update) return SetRectRgn(region, 0, 0, 0, 0) ? NULLREGION : ERROR;
  return CombineRgn(region, w->update, nullptr, RGN_COPY);
}

BOOL UpdateWindow(HWND hwnd) {
  // Handles are gathered under the lock and the messages sent after its release. A paint handler
  // may destroy windows further down the list, so handles are kept instead of pointers and checked
  // again before each send.
  std::vector<HWND> pending;
  {
    UserGuard guard(UserLock());
    Window* w = FindWindowRecord(hwnd);
    if (!w) return FALSE;
    DWORD self = CurrentThread()->id;
    std::vector<Window*> stack{w};
    while (!stack.empty()) {
      Window* n = stack.back();
      stack.pop_back();
      if (!(n->style & WS_VISIBLE)) continue;
      // Takes windows of the calling thread only, and ignores paintAfter, so a held window is
      // painted here at once.
      if (n->threadId == self && (n->update || n->frame)) pending.push_back(n->handle);
      // Pushed in reverse so that the first child is popped first, after its parent.
      for (auto it = n->children.rbegin(); it != n->children.rend(); ++it) stack.push_back(*it);
    }
  }
  for (HWND h : pending)
    if (IsWindow(h)) SendMessageW(h, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags) {
  if (flags & RDW_INVALIDATE) {
    UserGuard guard(UserLock());
    Window* w = hwnd ? FindWindowRecord(hwnd) : nullptr;
    if (hwnd && !w) return FALSE;
    bool erase = (flags & RDW_ERASE) != 0;
    bool children = (flags & RDW_ALLCHILDREN) != 0;
    std::vector<RECT> areas;
    RECT origin = w ? ClientScreenRect(w) : RECT{0, 0, 0, 0};
    if (region)
      for (const RECT& r : GdiRegionRects(region)) areas.push_back(Offset(r, origin.left, origin.top));
    else if (rect)
      areas.push_back(Offset(*rect, origin.left, origin.top));
    else
      areas.push_back(w ? ((flags & RDW_FRAME) ? WindowScreenRect(w) : origin)
                        : RECT{0, 0, ScreenWidth(), ScreenHeight()});
    for (const RECT& a : areas) {
      if (!w) {
        InvalidateScreenArea(a, nullptr);
        continue;
      }
      // InvalidateScreen may mark the frame as a side effect; without RDW_FRAME the earlier state
      // is put back, for this window but not for its children.
      bool wasFrame = w->frame;
      InvalidateScreen(w, a, erase, children, nullptr);
      if (!(flags & RDW_FRAME)) w->frame = wasFrame;
    }
  }
  if ((flags & RDW_VALIDATE) && hwnd) {
    if (region)
      ValidateRgn(hwnd, region);
    else
      ValidateRect(hwnd, rect);
  }
  // Comes last so that it acts on the outcome of invalidating and validating. RDW_ERASENOW takes
  // the same path, through WM_PAINT.
  if ((flags & (RDW_UPDATENOW | RDW_ERASENOW)) && hwnd) UpdateWindow(hwnd);
  return TRUE;
}

// ---- Device contexts --------------------------------------------------------

namespace {

// Builds a context whose (0,0) is the corner of the client area or of the window. extraClip must
// be in screen coordinates like the visible region, and it remains the caller's to delete.
HDC MakeDC(Window* w, bool clientOnly, HRGN extraClip) {
  HRGN clip = VisibleRegion(w, clientOnly);
  if (extraClip) CombineRgn(clip, clip, extraClip, RGN_AND);
  RECT origin = clientOnly ? ClientScreenRect(w) : WindowScreenRect(w);
  HDC dc = GdiCreateSurfaceDC(ScreenSurface(), origin.left, origin.top, clip);
  DeleteObject(clip);
  return dc;
}

}  // namespace

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
  if (!paint) return nullptr;
  *paint = PAINTSTRUCT{};
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w) return nullptr;
  if (w->frame) {
    // The frame first: WM_NCPAINT, which controls extend to draw their scroll bars.
    w->frame = false;
    // The flag is cleared before sending, so a frame invalidated during WM_NCPAINT is painted
    // again later. The lock is released for the window procedure, which may destroy the window,
    // hence the new lookup afterwards.
    guard.unlock();
    SendMessageW(hwnd, WM_NCPAINT, 1, 0);
    guard.lock();
    if (!(w = FindWindowRecord(hwnd))) return nullptr;
  }
  RECT cs = ClientScreenRect(w);
  HRGN update = nullptr;
  if (w->update) {
    GetRgnBox(w->update, &paint->rcPaint);
    // rcPaint was read first and stays in client coordinates; the copy made here is moved to the
    // screen for use as a clip.
    update = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(update, w->update, nullptr, RGN_COPY);
    OffsetRgn(update, cs.left, cs.top);
  } else {
    // Must be an empty region: MakeDC takes null as no extra clip and would open the whole visible
    // part to drawing.
    update = CreateRectRgn(0, 0, 0, 0);
  }
  // Read before DropUpdateRegion resets it.
  bool erase = w->erase;
  // Emptied before any drawing, so what is invalidated during the paint forms a new region and a
  // further WM_PAINT.
  DropUpdateRegion(w);
  // A paint begun at tick 1000 holds back areas that other threads invalidate until tick 1016.
  w->paintAfter = ClockTicks() + kFrameMs;
  HDC dc = MakeDC(w, true, update);
  DeleteObject(update);
  paint->hdc = dc;
  if (erase) {
    guard.unlock();
    // A zero reply means the background was not erased, and fErase passes that on to the painter.
    paint->fErase = SendMessageW(hwnd, WM_ERASEBKGND, (WPARAM)dc, 0) ? FALSE : TRUE;
  }
  return dc;
}

// Leaves the update region alone, since BeginPaint has already emptied it.
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
  if (!paint || !paint->hdc) return FALSE;
  GdiDestroySurfaceDC(paint->hdc);
  ScreenChanged();
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  UserGuard guard(UserLock());
  // The desktop's context has no clip, so it draws over all windows.
  if (!hwnd || hwnd == GetDesktopWindow()) return GdiCreateSurfaceDC(ScreenSurface(), 0, 0, nullptr);
  Window* w = FindWindowRecord(hwnd);
  return w ? MakeDC(w, true, nullptr) : nullptr;
}

HDC GetWindowDC(HWND hwnd) {
  UserGuard guard(UserLock());
  if (!hwnd || hwnd == GetDesktopWindow()) return GdiCreateSurfaceDC(ScreenSurface(), 0, 0, nullptr);
  Window* w = FindWindowRecord(hwnd);
  return w ? MakeDC(w, false, nullptr) : nullptr;
}

int ReleaseDC(HWND hwnd, HDC dc) {
  if (!dc) return 0;
  GdiDestroySurfaceDC(dc);
  ScreenChanged();
  return 1;
}

// DefWindowProc's WM_NCPAINT: the border and caption.
void PaintFrameNow(HWND hwnd) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  // A window whose client area fills it has no border to draw.
  if (!w || !HasFrame(w)) return;
  HDC dc = MakeDC(w, false, nullptr);
  PaintWindowFrame(w, dc);
  GdiDestroySurfaceDC(dc);
  ScreenChanged();
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w) return 0;
  RECT area = WindowScreenRect(w);
  bool visible = IsVisibleRecord(w);
  // The window owns its shape; setting the same region again keeps it.
  if (w->shape && w->shape != region) DeleteObject(w->shape);
  // Stored without copying, and set before the invalidation below, so the desktop repaint already
  // sees the new outline.
  w->shape = region;
  if (visible && redraw) {
    // Windows behind may now show through. The window itself is excepted because the next call
    // invalidates it together with its frame and children.
    InvalidateScreenArea(area, w);
    InvalidateWholeWindow(w);
  }
  return 1;
}

int GetWindowRgn(HWND hwnd, HRGN region) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w || !w->shape || !region) return ERROR;
  // Copies into the caller's existing region, so the window's own handle is never given out.
  return CombineRgn(region, w->shape, nullptr, RGN_COPY);
}
