// The DC's own clip region. What a DC finally draws into is the target's
// bounds, its creator's clip (a window's visible part) and this region.
#include "platform/base/error.h"
#include "platform/gdi/dc.h"

namespace {

constexpr LONG kFar = 1 << 30;

// The kind of what the DC can draw into now.
int VisibleKind(DcObject& dc) {
  const std::vector<RECT>& rects = dc.ClipRects();
  return rects.empty() ? NULLREGION : rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Combines the DC's own clip with a logical rectangle.
int CombineClip(HDC dc, int left, int top, int right, int bottom, int mode) {
  DcRef d(dc);
  if (!d) return ERROR;
  DcState& s = d->state;
  RECT r{left + s.viewport.x, top + s.viewport.y, right + s.viewport.x, bottom + s.viewport.y};
  if (!s.hasClip) {
    s.clip = Region::FromRect(RECT{-kFar, -kFar, kFar, kFar});
    s.hasClip = true;
  }
  s.clip = Region::Combine(s.clip, Region::FromRect(r), mode);
  d->ClipChanged();
  return VisibleKind(*d);
}

}  // namespace

int SelectClipRgn(HDC dc, HRGN region) {
  DcRef d(dc);
  if (!d) return ERROR;
  if (region) {
    auto r = LookupRegion(region);
    if (!r) return ERROR;
    d->state.clip = r->region;
    d->state.hasClip = true;
  } else {
    d->state.hasClip = false;
    d->state.clip = Region();
  }
  d->ClipChanged();
  return VisibleKind(*d);
}

int IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
  return CombineClip(dc, left, top, right, bottom, RGN_AND);
}

int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
  return CombineClip(dc, left, top, right, bottom, RGN_DIFF);
}

int GetClipBox(HDC dc, RECT* rect) {
  DcRef d(dc);
  if (!d || !rect) return ERROR;
  const std::vector<RECT>& rects = d->ClipRects();
  *rect = RECT{0, 0, 0, 0};
  if (rects.empty()) return NULLREGION;
  RECT box = rects.front();
  for (const RECT& r : rects) UnionRect(&box, &box, &r);
  LONG dx = d->origin.x + d->state.viewport.x, dy = d->origin.y + d->state.viewport.y;
  *rect = RECT{box.left - dx, box.top - dy, box.right - dx, box.bottom - dy};
  return rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

int GetClipRgn(HDC dc, HRGN region) {
  DcRef d(dc);
  auto r = LookupRegion(region);
  if (!d || !r) return -1;
  if (!d->state.hasClip) return 0;
  r->region = d->state.clip;
  return 1;
}
