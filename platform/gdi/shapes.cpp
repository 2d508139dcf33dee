// Filled and outlined figures, lines and single pixels.
#include <cmath>

#include "platform/base/error.h"
#include "platform/gdi/pen.h"

namespace {

// The pixels of a rectangle with elliptic corners (radii rx, ry) in
// [box.left, box.right) x [box.top, box.bottom): those whose centres lie inside.
Region RoundedBox(const RECT& box, double rx, double ry) {
  RegionBuilder builder;
  double w = box.right - box.left, h = box.bottom - box.top;
  if (w <= 0 || h <= 0) return builder.Finish();
  // Limiting each radius to half the side keeps opposite corners from overlapping. Figure can pass
  // negative radii when the pen is wider than the corner; they become 0, which means square
  // corners.
  rx = std::clamp(rx, 0.0, w / 2);
  ry = std::clamp(ry, 0.0, h / 2);
  std::vector<LONG> xs(2);
  for (LONG y = box.top; y < box.bottom; y++) {
    double py = y + 0.5, d = 0;
    // d is how far the row centre reaches into a corner, as a fraction of ry. With ry = 0 neither
    // branch is taken, so there is no division by zero.
    if (py < box.top + ry) d = (box.top + ry - py) / ry;
    else if (py > box.bottom - ry) d = (py - (box.bottom - ry)) / ry;
    // For a 10 x 10 box at 0 with both radii 5, row 0 has d = 0.9 and an inset of about 2.82. The
    // edges round to 3 and 7, so pixels 3 to 6 are covered.
    double inset = d > 0 ? rx * (1 - std::sqrt(std::max(0.0, 1 - d * d))) : 0;
    xs[0] = LONG(std::ceil(box.left + inset - 0.5));
    xs[1] = LONG(std::ceil(box.right - inset - 0.5));
    builder.AddRow(y, xs);
  }
  return builder.Finish();
}

// Rectangle, RoundRect and Ellipse: the pen draws a band of its width
// centred on the figure's outline, the brush fills what is inside.
BOOL Figure(HDC dc, int left, int top, int right, int bottom, int ellipseW, int ellipseH) {
  DcRef d(dc);
  if (!d) return FALSE;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  Canvas canvas = d->MakeCanvas();
  COLORREF brushColor = 0;
  bool fill = d->state.brush && !d->state.brush->null;
  if (fill) brushColor = d->state.brush->color;
  const LOGPEN& pen = d->state.pen->pen;
  bool outline = pen.lopnStyle != PS_NULL;
  // A pen width of 0 still draws one pixel; w is 0 only for PS_NULL.
  int w = outline ? std::max<int>(1, pen.lopnWidth.x) : 0;
  RECT box = canvas.ToTarget(RECT{left, top, right, bottom});
  RECT outer = box, inner = box;
  if (outline) {
    // The outline runs through the first and last pixel of the box. For columns 0 to 10, w = 1
    // gives outer 0 to 10 and inner 1 to 9; w = 3 gives outer -1 to 11 and inner 2 to 8.
    outer = RECT{box.left - w / 2, box.top - w / 2, box.right - 1 - w / 2 + w,
                 box.bottom - 1 - w / 2 + w};
    inner = RECT{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
  } else {
    // Without a pen the filled area stops one pixel short on the right and bottom.
    inner = RECT{box.left, box.top, box.right - 1, box.bottom - 1};
  }
  uint32_t penPixel = canvas.Pixel(pen.lopnColor);
  uint32_t brushPixel = canvas.Pixel(brushColor);
  // Rectangle passes zero sizes to get square corners. An Ellipse call with equal left and right,
  // or equal top and bottom, comes here as well.
  if (ellipseW <= 0 || ellipseH <= 0) {
    if (fill) canvas.Fill(inner, brushPixel);
    if (outline) {
      canvas.Fill(RECT{outer.left, outer.top, outer.right, outer.top + w}, penPixel);
      canvas.Fill(RECT{outer.left, outer.bottom - w, outer.right, outer.bottom}, penPixel);
      // The side strips leave out the rows of the top and bottom strips, which already include the
      // corners.
      canvas.Fill(RECT{outer.left, outer.top + w, outer.left + w, outer.bottom - w}, penPixel);
      canvas.Fill(RECT{outer.right - w, outer.top + w, outer.right, outer.bottom - w}, penPixel);
    }
    return TRUE;
  }
  double rx = ellipseW / 2.0, ry = ellipseH / 2.0;
  // The same inner shape is filled and then cut out of the outer one, so fill and outline meet
  // without a gap or an overlap.
  Region innerShape = RoundedBox(inner, rx - w, ry - w);
  if (fill) canvas.FillRegion(innerShape, brushPixel);
  if (outline)
    canvas.FillRegion(Region::Combine(RoundedBox(outer, rx, ry), innerShape, RGN_DIFF), penPixel);
  return TRUE;
}

}  // namespace

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
  return Figure(dc, left, top, right, bottom, 0, 0);
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseW, int ellipseH) {
  return Figure(dc, left, top, right, bottom, ellipseW, ellipseH);
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
  // Corner ellipses as large as the box have radii of half its size, so the four corners meet and
  // no straight edge remains.
  return Figure(dc, left, top, right, bottom, std::abs(right - left), std::abs(bottom - top));
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
  DcRef d(dc);
  // Two points are accepted: the fill is then empty, because FromPolygon needs three, and the
  // outline is still drawn.
  if (!d || !points || count < 2) return FALSE;
  if (d->state.brush && !d->state.brush->null) {
    Canvas canvas = d->MakeCanvas();
    // FromPolygon gets logical points, so the canvas rows are shifted back by dy: rows 0 to 200
    // with dy = 50 become -50 to 150. Left and right can be 0 because FromPolygon ignores them.
    RECT limit{0, canvas.box.top - canvas.dy, 0, canvas.box.bottom - canvas.dy};
    Region shape = Region::FromPolygon(points, count, d->state.polyFillMode, limit);
    shape.Offset(canvas.dx, canvas.dy);
    canvas.FillRegion(shape, canvas.Pixel(d->state.brush->color));
  }
  // Drawn after the fill so that the pen pixels along the edge stay on top.
  DrawPolyline(*d, points, count, true);
  return TRUE;
}

BOOL Polyline(HDC dc, const POINT* points, int count) {
  DcRef d(dc);
  if (!d || !points || count < 2) return FALSE;
  DrawPolyline(*d, points, count, false);
  return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
  DcRef d(dc);
  if (!d) return FALSE;
  // Must come before the update below, or the caller would get the new position back.
  if (previous) *previous = d->state.position;
  d->state.position = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
  DcRef d(dc);
  if (!d) return FALSE;
  POINT line[2] = {d->state.position, POINT{x, y}};
  DrawPolyline(*d, line, 2, false);
  // Leaving the position at the end point lets consecutive LineTo calls form a connected path.
  d->state.position = line[1];
  return TRUE;
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
  DcRef d(dc);
  if (!d) return CLR_INVALID;
  Canvas canvas = d->MakeCanvas();
  uint32_t pixel = canvas.Pixel(color);
  canvas.Plot(x + canvas.dx, y + canvas.dy, pixel);
  // Returns the colour as converted back from the stored pixel format, whatever Plot did with the
  // point.
  return ToColor(pixel);
}

BOOL GdiBlendCoverage(HDC dc, int x, int y, const uint8_t* coverage, int width, int height, COLORREF color) {
  DcRef d(dc);
  if (!d || !coverage || width <= 0 || height <= 0) return FALSE;
  Canvas canvas = d->MakeCanvas();
  canvas.Blend(x + canvas.dx, y + canvas.dy, coverage, width, height, canvas.Pixel(color));
  return TRUE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
  DcRef d(dc);
  if (!d) return CLR_INVALID;
  Canvas canvas = d->MakeCanvas();
  x += canvas.dx;
  y += canvas.dy;
  // The clip test also guards the direct row access below, as x and y are not checked against the
  // surface separately. A point outside the clip gives CLR_INVALID.
  for (const RECT& c : *canvas.clip)
    if (x >= c.left && x < c.right && y >= c.top && y < c.bottom)
      return ToColor(PixelRow(*canvas.surface, y)[x]);
  return CLR_INVALID;
}

// ---- Rectangles and regions with a brush -----------------------------------

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  COLORREF color;
  if (!rect) return 0;
  // When a handle yields no colour but is still a brush, the call succeeds without painting; any
  // other handle fails. FrameRect, FillRgn and FrameRgn use the same test.
  if (!BrushColor(brush, &color)) return GetObjectType(brush) == OBJ_BRUSH ? 1 : 0;
  DcRef d(dc);
  if (!d) return 0;
  Canvas canvas = d->MakeCanvas();
  canvas.Fill(canvas.ToTarget(*rect), canvas.Pixel(color));
  return 1;
}

int FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  COLORREF color;
  if (!rect) return 0;
  if (!BrushColor(brush, &color)) return GetObjectType(brush) == OBJ_BRUSH ? 1 : 0;
  DcRef d(dc);
  if (!d) return 0;
  Canvas canvas = d->MakeCanvas();
  RECT r = canvas.ToTarget(*rect);
  // An empty rectangle counts as success. Leaving here keeps the strips below from being drawn
  // outside it.
  if (r.left >= r.right || r.top >= r.bottom) return 1;
  uint32_t pixel = canvas.Pixel(color);
  canvas.Fill(RECT{r.left, r.top, r.right, r.top + 1}, pixel);
  canvas.Fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, pixel);
  canvas.Fill(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, pixel);
  canvas.Fill(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, pixel);
  return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
  DcRef d(dc);
  if (!d || !rect) return FALSE;
  Canvas canvas = d->MakeCanvas();
  // XOR with all colour bits inverts the pixels, so a second identical call restores them.
  canvas.Xor(canvas.ToTarget(*rect), 0xFFFFFF);
  return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
  DcRef d(dc);
  if (!d || !rect) return FALSE;
  Canvas canvas = d->MakeCanvas();
  RECT r = canvas.ToTarget(*rect);
  // Every other pixel of the outline, inverted, in a pattern fixed to the
  // target so that drawing twice restores the pixels.
  auto dot = [&](int x, int y) {
    if (((x + y) & 1) == 0) canvas.Xor(RECT{x, y, x + 1, y + 1}, 0xFFFFFF);
  };
  for (int x = r.left; x < r.right; x++) {
    dot(x, r.top);
    // In a rectangle one row high both edges are the same row, and a second inversion would cancel
    // the first. The column loop has the same guard for a width of one.
    if (r.bottom - 1 > r.top) dot(x, r.bottom - 1);
  }
  // Starts and ends one row inside, so the corners are not inverted twice.
  for (int y = r.top + 1; y < r.bottom - 1; y++) {
    dot(r.left, y);
    if (r.right - 1 > r.left) dot(r.right - 1, y);
  }
  return TRUE;
}

BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush) {
  COLORREF color;
  auto r = LookupRegion(region);
  if (!r) return FALSE;
  if (!BrushColor(brush, &color)) return GetObjectType(brush) == OBJ_BRUSH;
  DcRef d(dc);
  if (!d) return FALSE;
  Canvas canvas = d->MakeCanvas();
  // Works on a copy, because Offset would otherwise move the region stored behind the handle.
  Region shape = r->region;
  shape.Offset(canvas.dx, canvas.dy);
  canvas.FillRegion(shape, canvas.Pixel(color));
  return TRUE;
}

BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height) {
  COLORREF color;
  auto r = LookupRegion(region);
  if (!r || width < 0 || height < 0) return FALSE;
  if (!BrushColor(brush, &color)) return GetObjectType(brush) == OBJ_BRUSH;
  DcRef d(dc);
  if (!d) return FALSE;
  // The frame is what the region loses when eroded by width and height.
  Region inner = r->region;
  const int shifts[4][2] = {{width, 0}, {-width, 0}, {0, height}, {0, -height}};
  // A pixel stays in inner only if all four shifted copies contain it. For columns 0 to 10 and
  // width 1 the copies are 1 to 11 and -1 to 9, which leaves 1 to 9, so columns 0 and 9 become the
  // frame. With width and height 0 nothing is lost and the frame is empty.
  for (auto& s : shifts) {
    Region moved = r->region;
    moved.Offset(s[0], s[1]);
    inner = Region::Combine(inner, moved, RGN_AND);
  }
  Region frame = Region::Combine(r->region, inner, RGN_DIFF);
  Canvas canvas = d->MakeCanvas();
  frame.Offset(canvas.dx, canvas.dy);
  canvas.FillRegion(frame, canvas.Pixel(color));
  return TRUE;
}
