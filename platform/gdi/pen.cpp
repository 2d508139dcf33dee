/*
 * Turns pen lines into canvas fills and plots. DrawPolyline shifts logical points to target
 * coordinates and feeds each segment to one PenPainter, which paints solid straight lines as a
 * single rectangle and walks other lines step by step. The dash position carries over from segment
 * to segment.
 */
#include "platform/gdi/pen.h"

#include <cstdlib>

// Keeps a reference to canvas, which must outlive the painter.
PenPainter::PenPainter(const Canvas& canvas, const LOGPEN& pen)
    : canvas_(canvas),
      pixel_(canvas.Pixel(pen.lopnColor)),
      width_(pen.lopnWidth.x < 1 ? 1 : pen.lopnWidth.x),
      visible_(pen.lopnStyle != PS_NULL) {
  // Styled pens are dashed only when thin, as on the handheld.
  if (width_ == 1 && pen.lopnStyle == PS_DASH) on_ = 18, period_ = 24;
  if (width_ == 1 && pen.lopnStyle == PS_DOT) on_ = 3, period_ = 6;
}

void PenPainter::Point(int x, int y) {
  // Steps count even where the clip hides them, so clipping doesn't shift the dashes.
  if (period_ && (step_++ % period_) >= on_) return;
  if (width_ == 1) {
    canvas_.Plot(x, y, pixel_);
  } else {
    int x0 = x - width_ / 2, y0 = y - width_ / 2;
    canvas_.Fill(RECT{x0, y0, x0 + width_, y0 + width_}, pixel_);
  }
}

void PenPainter::Line(POINT a, POINT b) {
  if (!visible_ || (a.x == b.x && a.y == b.y)) return;
  if (!period_ && (a.x == b.x || a.y == b.y)) {
    // Straight lines are the common case (grids, frames): one rectangle.
    int h = width_ / 2;
    // Includes a and leaves out b in either direction: x from 5 to 2 gives min(5, 3) = 3 and
    // max(6, 2) = 6, so pixels 3 to 5.
    RECT r = a.y == b.y ? RECT{std::min(a.x, b.x + 1), a.y, std::max(a.x + 1, b.x), a.y + 1}
                        : RECT{a.x, std::min(a.y, b.y + 1), a.x + 1, std::max(a.y + 1, b.y)};
    canvas_.Fill(RECT{r.left - h, r.top - h, r.right - h + width_ - 1, r.bottom - h + width_ - 1},
                 pixel_);
    return;
  }
  int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  int x = a.x, y = a.y;
  while (x != b.x || y != b.y) {
    Point(x, y);
    // Both tests need the error from before this step. From (0,0) to (3,1) the steps are (0,0),
    // (1,0) and (2,1).
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
  }
}

void DrawPolyline(DcObject& dc, const POINT* points, int count, bool closed) {
  if (!dc.state.pen || count < 1) return;
  Canvas canvas = dc.MakeCanvas();
  PenPainter pen(canvas, dc.state.pen->pen);
  if (!pen.Visible()) return;
  auto at = [&](int i) { return POINT{points[i].x + canvas.dx, points[i].y + canvas.dy}; };
  // Each segment omits its end, so a shared corner uses one dash step, and an open line leaves its
  // last point unpainted.
  for (int i = 0; i + 1 < count; i++) pen.Line(at(i), at(i + 1));
  if (closed && count > 1) pen.Line(at(count - 1), at(0));
}
