/*
 * Shapes are built as point tests with bounding boxes, and nothing is drawn until Paint samples
 * them. The combining functions copy their operands into a new test, so a compound shape doesn't
 * depend on the parts it was made from. Art and Place skip shapes and set pixels directly. All
 * drawing ends in Canvas::Set, which drops pixels outside the picture, and later drawing
 * overwrites earlier.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The right and bottom edges are excluded, so boxes that meet at x = 2 share no point.
Shape Box(double x0, double y0, double x1, double y1) {
  return {[=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, x0, y0, x1, y1};
}

// Offsets from the centre are scaled by the radii, which turns the test into one for a unit
// circle. In Oval(0, 0, 4, 2) the point (3, 1) gives 0.25, inside, and the corner (0, 0) gives 2,
// outside.
Shape Oval(double x0, double y0, double x1, double y1) {
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, rx = (x1 - x0) / 2, ry = (y1 - y0) / 2;
  return {[=](double x, double y) {
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1.0;
          },
          x0, y0, x1, y1};
}

Shape Ring(double x0, double y0, double x1, double y1, double width) {
  return Minus(Oval(x0, y0, x1, y1), Oval(x0 + width, y0 + width, x1 - width, y1 - width));
}

Shape Frame(double x0, double y0, double x1, double y1, double width) {
  return Minus(Box(x0, y0, x1, y1), Box(x0 + width, y0 + width, x1 - width, y1 - width));
}

Shape Segment(Point a, Point b, double width) {
  const double r = width / 2;
  return {[=](double x, double y) {
            const double vx = b.x - a.x, vy = b.y - a.y;
            const double len2 = vx * vx + vy * vy;
            // t is the nearest place along the line, 0 at a and 1 at b. Clamping it makes the ends
            // round, and a segment of no length becomes a disc around a.
            double t = len2 > 0 ? ((x - a.x) * vx + (y - a.y) * vy) / len2 : 0;
            t = t < 0 ? 0 : (t > 1 ? 1 : t);
            const double dx = x - (a.x + t * vx), dy = y - (a.y + t * vy);
            return dx * dx + dy * dy <= r * r;
          },
          std::min(a.x, b.x) - r, std::min(a.y, b.y) - r, std::max(a.x, b.x) + r, std::max(a.y, b.y) + r};
}

Shape Polyline(std::initializer_list<Point> points, double width) {
  const Point* p = points.begin();
  Shape line = Segment(p[0], p[1], width);
  // Consecutive segments share a point, and their round ends fill the joint there.
  for (p++; p + 1 < points.end(); p++) line = Union(line, Segment(p[0], p[1], width));
  return line;
}

Shape Polygon(std::vector<Point> points) {
  Shape shape{[points](double x, double y) {
                bool inside = false;
                // j trails i by one and starts at the last point, so the closing edge is tested
                // too.
                for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                  const Point& a = points[i];
                  const Point& b = points[j];
                  // Comparing with > on both ends counts a corner shared by two edges consistently
                  // and skips level edges, which would otherwise divide by zero.
                  if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
                }
                return inside;
              },
              points[0].x, points[0].y, points[0].x, points[0].y};
  // The box starts as the first point alone and grows, so the list must not be empty.
  for (const Point& p : points) {
    shape.x0 = std::min(shape.x0, p.x), shape.y0 = std::min(shape.y0, p.y);
    shape.x1 = std::max(shape.x1, p.x), shape.y1 = std::max(shape.y1, p.y);
  }
  return shape;
}

Shape Union(Shape a, Shape b) {
  return {[=](double x, double y) { return a.contains(x, y) || b.contains(x, y); }, std::min(a.x0, b.x0),
          std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Taking b away can't enlarge a, so a's box still holds every point, though perhaps loosely.
Shape Minus(Shape a, Shape b) {
  return {[=](double x, double y) { return a.contains(x, y) && !b.contains(x, y); }, a.x0, a.y0, a.x1, a.y1};
}

// If a and b lie apart, the box can come out with x0 above x1; Paint then colours nothing.
Shape Intersect(Shape a, Shape b) {
  return {[=](double x, double y) { return a.contains(x, y) && b.contains(x, y); }, std::max(a.x0, b.x0),
          std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

void Paint(Canvas& canvas, const Shape& shape, Rgb colour) {
  constexpr int kSamples = 4;  // per axis
  // Rounding outward keeps partly covered edge pixels in the loop, and the clamp spares sampling
  // outside the canvas.
  const int x0 = std::max(0, int(std::floor(shape.x0))), x1 = std::min(canvas.width, int(std::ceil(shape.x1)));
  const int y0 = std::max(0, int(std::floor(shape.y0))), y1 = std::min(canvas.height, int(std::ceil(shape.y1)));
  for (int y = y0; y < y1; y++)
    for (int x = x0; x < x1; x++) {
      // Counts hits among 16 sample points at 1/8, 3/8, 5/8 and 7/8 of the pixel on each axis; 8
      // are enough. A box ending at x = 2.5 takes two of the four sample columns of pixel 2 and
      // paints it, while one ending at 2.3 takes one column and doesn't.
      int covered = 0;
      for (int sy = 0; sy < kSamples; sy++)
        for (int sx = 0; sx < kSamples; sx++)
          covered += shape.contains(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
      if (2 * covered >= kSamples * kSamples) canvas.Set(x, y, colour);
    }
}

namespace {
Rgb LegendColour(char c) {
  switch (c) {
    case 'k': return kBlack;
    case 'd': return kDarkGrey;
    case 'g': return kGrey;
    case 's': return kSilver;
    case 'w': return kWhite;
    case 'r': return kRed;
    case 'R': return kDarkRed;
    case 'o': return kOrange;
    case 'y': return kYellow;
    case 'e': return kSand;
    case 'l': return kGreen;
    case 'G': return kDarkGreen;
    case 'c': return kSky;
    case 'b': return kBlue;
    case 'B': return kNavy;
    case 'n': return kBrown;
    case 't': return kSkin;
    case 'p': return kPink;
    case 'v': return kViolet;
  }
  std::fprintf(stderr, "bmpgen: no colour for '%c'\n", c);
  std::abort();
}
}  // namespace

void Art(Canvas& canvas, int x, int y, const char* const* rows, int count) {
  for (int row = 0; row < count; row++) {
    // Every row must match the first in length, so a mistyped row stops the program instead of
    // shifting the picture.
    if (std::strlen(rows[row]) != std::strlen(rows[0])) {
      std::fprintf(stderr, "bmpgen: ragged pixel art row \"%s\"\n", rows[row]);
      std::abort();
    }
    for (int col = 0; rows[row][col]; col++)
      if (rows[row][col] != '.') canvas.Set(x + col, y + row, LegendColour(rows[row][col]));
  }
}

void Art(Canvas& canvas, int x, int y, std::initializer_list<const char*> rows) {
  Art(canvas, x, y, rows.begin(), int(rows.size()));
}

// Background pixels are copied like any others, so source replaces the whole rectangle it lands
// on.
void Place(Canvas& canvas, const Canvas& source, int x, int y) {
  for (int sy = 0; sy < source.height; sy++)
    for (int sx = 0; sx < source.width; sx++) canvas.Set(x + sx, y + sy, source.At(sx, sy));
}
