// Lines drawn with a pen: Bresenham steps, each painting a width x width
// square centred on the step (so 1-pixel pens touch exactly the steps), and
// dash patterns for thin styled pens.
#pragma once
#include "platform/gdi/dc.h"

class PenPainter {
 public:
  PenPainter(const Canvas& canvas, const LOGPEN& pen);
  bool Visible() const { return visible_; }
  int Width() const { return width_; }
  uint32_t Pixel() const { return pixel_; }
  // From a up to, not including, b; target coordinates.
  void Line(POINT a, POINT b);
  // One step of the pen at (x, y), target coordinates.
  void Point(int x, int y);

 private:
  const Canvas& canvas_;
  uint32_t pixel_;
  int width_;
  int on_ = 0, period_ = 0;  // dash pattern; period 0 = solid
  int step_ = 0;
  bool visible_;
};

// Lines through logical points with the DC's pen; closed joins the last
// point back to the first.
void DrawPolyline(DcObject& dc, const POINT* points, int count, bool closed);
