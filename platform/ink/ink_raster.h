// How a written stroke looks: the points the stylus gave, smoothed into
// curves, and the curve's pixel coverage for an antialiased pen with round
// ends. Pure: positions are in the target's pixels, as floats.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/types.h"

struct InkPixelPoint {
  float x = 0, y = 0;
};

// A polyline through the stroke: straight to the first midpoint, then a
// quadratic curve around each inner point from midpoint to midpoint, then
// straight to the last point. One or two points come back as they are.
std::vector<InkPixelPoint> SmoothInkPath(const std::vector<InkPixelPoint>& points);

// Coverage (0..255, rows top-down) of the pixels inside box; a pixel is
// covered by how far its centre lies inside the pen's edge (a one-pixel
// ramp). A single point gives a round dot.
struct InkCoverage {
  RECT box{};
  std::vector<uint8_t> alpha;
  int Width() const { return box.right - box.left; }
  int Height() const { return box.bottom - box.top; }
};
InkCoverage RasterizeInkPath(const std::vector<InkPixelPoint>& path, float penWidth);
