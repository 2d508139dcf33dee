/*
 * Turns a stroke's points into pixel coverage in two steps. SmoothInkPath replaces the corners
 * with short straight pieces along curves, and RasterizeInkPath then measures how near each pixel
 * centre lies to those pieces. The steps share nothing but the path, so a path that was never
 * smoothed can be rasterized as well.
 */
#include "platform/ink/ink_raster.h"

#include <algorithm>
#include <cmath>

namespace {

InkPixelPoint Mid(InkPixelPoint a, InkPixelPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// Appends the curve from a (already in the path) around control c to b, in
// steps of about two pixels.
void AddCurve(std::vector<InkPixelPoint>* path, InkPixelPoint a, InkPixelPoint c, InkPixelPoint b) {
  const float length = std::hypot(c.x - a.x, c.y - a.y) + std::hypot(b.x - c.x, b.y - c.y);
  // The length by way of the control point is at least the curve's own, so pieces come out no
  // longer than planned: 7 pixels give 4 steps. The cap of 16 bounds the work for long curves,
  // whose pieces then grow beyond two pixels.
  const int steps = std::clamp((int)std::ceil(length / 2), 1, 16);
  for (int i = 1; i <= steps; i++) {
    const float t = (float)i / steps, u = 1 - t;
    path->push_back({u * u * a.x + 2 * u * t * c.x + t * t * b.x, u * u * a.y + 2 * u * t * c.y + t * t * b.y});
  }
}

float DistanceToSegment(float px, float py, InkPixelPoint a, InkPixelPoint b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length2 = dx * dx + dy * dy;
  // When both ends coincide there is no direction to project on; t stays 0 and the distance is
  // that to the point, which makes a round dot.
  float t = length2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / length2 : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  return std::hypot(px - (a.x + t * dx), py - (a.y + t * dy));
}

}  // namespace

std::vector<InkPixelPoint> SmoothInkPath(const std::vector<InkPixelPoint>& points) {
  if (points.size() < 3) return points;
  std::vector<InkPixelPoint> path{points[0], Mid(points[0], points[1])};
  for (size_t i = 1; i + 1 < points.size(); i++)
    AddCurve(&path, path.back(), points[i], Mid(points[i], points[i + 1]));
  path.push_back(points.back());
  return path;
}

InkCoverage RasterizeInkPath(const std::vector<InkPixelPoint>& path, float penWidth) {
  InkCoverage c;
  if (path.empty()) return c;
  // A pen thinner than a pixel is drawn one pixel wide, so that small zooms do not lose the
  // writing.
  const float radius = std::max(penWidth, 1.0f) / 2;
  const float reach = radius + 1;
  float minX = path[0].x, maxX = minX, minY = path[0].y, maxY = minY;
  for (const InkPixelPoint& p : path) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  c.box = RECT{(LONG)std::floor(minX - reach), (LONG)std::floor(minY - reach), (LONG)std::ceil(maxX + reach),
               (LONG)std::ceil(maxY + reach)};
  c.alpha.assign(size_t(c.Width()) * c.Height(), 0);
  // Each segment paints only around itself; where segments meet, the
  // nearer one wins, so joins are round and never darker.
  for (size_t i = 0; i < path.size(); i++) {
    // The last point is paired with itself, so a path of one point still paints its dot.
    const InkPixelPoint a = path[i], b = path[i + 1 < path.size() ? i + 1 : i];
    const int x0 = (int)std::floor(std::min(a.x, b.x) - reach), x1 = (int)std::ceil(std::max(a.x, b.x) + reach);
    const int y0 = (int)std::floor(std::min(a.y, b.y) - reach), y1 = (int)std::ceil(std::max(a.y, b.y) + reach);
    for (int y = std::max(y0, (int)c.box.top); y < std::min(y1, (int)c.box.bottom); y++) {
      uint8_t* row = c.alpha.data() + size_t(y - c.box.top) * c.Width();
      for (int x = std::max(x0, (int)c.box.left); x < std::min(x1, (int)c.box.right); x++) {
        // The half pixel centres the ramp on the pen's edge: with a width of 3, a centre 1.5 from
        // the line gives 0.5, stored as 128; at 1 or nearer it is full, at 2 it is nothing.
        const float inside = radius + 0.5f - DistanceToSegment(x + 0.5f, y + 0.5f, a, b);
        if (inside <= 0) continue;
        const uint8_t alpha = (uint8_t)std::lround(std::min(inside, 1.0f) * 255);
        uint8_t& cell = row[x - c.box.left];
        cell = std::max(cell, alpha);
      }
    }
  }
  return c;
}
