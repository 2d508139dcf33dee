#include "platform/ink/ink_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

int At(const InkCoverage& c, int x, int y) {
  if (x < c.box.left || x >= c.box.right || y < c.box.top || y >= c.box.bottom) return 0;
  return c.alpha[size_t(y - c.box.top) * c.Width() + (x - c.box.left)];
}

TEST(InkRaster, SmoothingKeepsTheEndsAndRoundsTheCorners) {
  const std::vector<InkPixelPoint> corner = {{0, 0}, {20, 0}, {20, 20}};
  const std::vector<InkPixelPoint> path = SmoothInkPath(corner);
  ASSERT_GT(path.size(), 4u);
  EXPECT_EQ(path.front().x, 0);
  EXPECT_EQ(path.back().y, 20);
  // The curve cuts the corner: it passes (17.5, 2.5), half way round, and
  // comes no nearer to (20, 0).
  float nearest = 100;
  for (const InkPixelPoint& p : path) nearest = std::min(nearest, std::hypot(p.x - 20, p.y));
  EXPECT_NEAR(nearest, std::hypot(2.5f, 2.5f), 0.01);
  // Two points are a straight line already.
  EXPECT_EQ(SmoothInkPath({{1, 1}, {5, 9}}).size(), 2u);
}

TEST(InkRaster, ALineIsSolidInItsMiddleWithSoftEdges) {
  // Along the middle of row 10, 2 pixels wide: rows 9..10 fully covered
  // apart from the ends, the rows beside them not at all.
  const InkCoverage line = RasterizeInkPath({{5, 10}, {45, 10}}, 2);
  for (int x = 8; x < 42; x++) {
    EXPECT_EQ(At(line, x, 9), 255) << x;
    EXPECT_EQ(At(line, x, 10), 255) << x;
    EXPECT_EQ(At(line, x, 8), 0) << x;
    EXPECT_EQ(At(line, x, 11), 0) << x;
  }
  // A line through pixel centres, 1.5 pixels wide: its own row solid, a
  // quarter on each side.
  const InkCoverage thin = RasterizeInkPath({{5, 10.5f}, {45, 10.5f}}, 1.5f);
  EXPECT_EQ(At(thin, 20, 10), 255);
  EXPECT_EQ(At(thin, 20, 9), 64);
  EXPECT_EQ(At(thin, 20, 11), 64);
  // Round ends: nothing beyond the end by more than the radius.
  EXPECT_EQ(At(line, 47, 10), 0);
  EXPECT_GT(At(line, 45, 10), 0);
}

TEST(InkRaster, ADotIsRoundAndSymmetric) {
  const InkCoverage dot = RasterizeInkPath({{10, 10}}, 6);
  int covered = 0;
  for (int y = dot.box.top; y < dot.box.bottom; y++)
    for (int x = dot.box.left; x < dot.box.right; x++) {
      EXPECT_EQ(At(dot, x, y), At(dot, 19 - x, y));
      EXPECT_EQ(At(dot, x, y), At(dot, y, x));
      covered += At(dot, x, y);
    }
  // About the disc's area (pi x 3 x 3 pixels).
  EXPECT_NEAR(covered / 255.0, M_PI * 9, 1.5);
  EXPECT_EQ(At(dot, 10, 10), 255);
  EXPECT_EQ(At(dot, 10, 14), 0);
}

}  // namespace
