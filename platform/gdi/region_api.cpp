// Region handles over the band representation of region.h.
#include "platform/base/error.h"
#include "platform/gdi/objects.h"

namespace {

// Polygon regions are rasterised row by row; this bounds the rows.
constexpr RECT kPolygonLimit{-32768, -32768, 32768, 32768};

// Wraps a shape in a new object and registers it, giving the creation functions a single path to a
// handle.
HRGN NewRegion(Region region) {
  auto object = std::make_shared<RegionObject>();
  object->region = std::move(region);
  return static_cast<HRGN>(GdiInsert(object));
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  // Corners may come in any order: (10, 10, 0, 0) gives the same region as (0, 0, 10, 10). Equal
  // edges yield a handle to an empty region, not a failure.
  return NewRegion(Region::FromRect(RECT{std::min(left, right), std::min(top, bottom),
                                         std::max(left, right), std::max(top, bottom)}));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  if (!rect) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode) {
  // Counts from 0 to 2 pass this check and produce an empty region, because FromPolygon needs
  // three points.
  if (!points || count < 0 || (fillMode != ALTERNATE && fillMode != WINDING)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return NewRegion(Region::FromPolygon(points, count, fillMode, kPolygonLimit));
}

BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom) {
  auto r = LookupRegion(region);
  if (!r) return FALSE;
  // Replaces the shape inside the existing object, so the handle stays the same.
  r->region = Region::FromRect(RECT{std::min(left, right), std::min(top, bottom),
                                    std::max(left, right), std::max(top, bottom)});
  return TRUE;
}

int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
  auto d = LookupRegion(dst);
  auto ra = LookupRegion(a);
  if (!d || !ra) return ERROR;
  // Handled before b is looked up, so b is ignored for a copy and may be null.
  if (mode == RGN_COPY) {
    d->region = ra->region;
    return d->region.Kind();
  }
  // Without this check Region::Combine would treat an unknown mode as RGN_DIFF.
  if (mode < RGN_AND || mode > RGN_DIFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return ERROR;
  }
  auto rb = LookupRegion(b);
  if (!rb) return ERROR;
  // Combine builds a separate result before the assignment, so dst may be the same handle as a or
  // b.
  d->region = Region::Combine(ra->region, rb->region, mode);
  return d->region.Kind();
}

int OffsetRgn(HRGN region, int dx, int dy) {
  auto r = LookupRegion(region);
  if (!r) return ERROR;
  r->region.Offset(dx, dy);
  return r->region.Kind();
}

BOOL PtInRegion(HRGN region, int x, int y) {
  auto r = LookupRegion(region);
  return r && r->region.Contains(x, y);
}

BOOL RectInRegion(HRGN region, const RECT* rect) {
  auto r = LookupRegion(region);
  return r && rect && r->region.Intersects(*rect);
}

int GetRgnBox(HRGN region, RECT* rect) {
  auto r = LookupRegion(region);
  if (!r || !rect) return ERROR;
  *rect = r->region.Box();
  // An empty region gives a zero box and NULLREGION; ERROR is kept for a failed lookup or a null
  // rect.
  return r->region.Kind();
}

BOOL EqualRgn(HRGN a, HRGN b) {
  auto ra = LookupRegion(a);
  auto rb = LookupRegion(b);
  // Comparing the band lists is enough because their form is canonical. A failed lookup on either
  // side gives FALSE, even if both handles are the same.
  return ra && rb && ra->region == rb->region;
}

std::vector<RECT> GdiRegionRects(HRGN region) {
  auto r = LookupRegion(region);
  // A failed lookup and an empty region both give an empty list, so callers cannot tell them apart
  // here.
  return r ? r->region.Rects() : std::vector<RECT>();
}
