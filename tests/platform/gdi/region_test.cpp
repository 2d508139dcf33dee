/*
 * Checks region operations against answers that can be worked out without regions. The combine
 * test compares each mode, pixel by pixel, with a Boolean rule applied to two plain rectangles.
 * The others check the region kind, the bounding box, moving, and the fill modes of polygons.
 * Regions are created and deleted inside each test, and the destination of a combine must exist
 * before the call.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

namespace {

// Pixel-by-pixel membership of two rectangles, the reference for CombineRgn.
bool Inside(const RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// One mode, the rule that says whether a pixel belongs to the result, and the region kind the call
// must return.
struct CombineCase {
  int mode;
  bool (*member)(bool a, bool b);
  int kind;
};

TEST(Region, CombineMatchesPixelMembership) {
  const RECT a{0, 0, 10, 10}, b{5, 5, 15, 15};
  const CombineCase cases[] = {
      {RGN_AND, [](bool x, bool y) { return x && y; }, SIMPLEREGION},
      {RGN_OR, [](bool x, bool y) { return x || y; }, COMPLEXREGION},
      {RGN_XOR, [](bool x, bool y) { return x != y; }, COMPLEXREGION},
      {RGN_DIFF, [](bool x, bool y) { return x && !y; }, COMPLEXREGION},
      {RGN_COPY, [](bool x, bool) { return x; }, SIMPLEREGION},
  };
  for (const CombineCase& cc : cases) {
    HRGN ra = CreateRectRgnIndirect(&a), rb = CreateRectRgnIndirect(&b);
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(out, ra, rb, cc.mode), cc.kind) << cc.mode;
    // The squares span 0 to 14, so -1 and 15 test a margin outside them.
    for (int y = -1; y < 16; y++)
      for (int x = -1; x < 16; x++)
        ASSERT_EQ(bool(PtInRegion(out, x, y)), cc.member(Inside(a, x, y), Inside(b, x, y)))
            << "mode " << cc.mode << " at " << x << "," << y;
    // The rectangles of a region cover it exactly, without overlap.
    int area = 0;
    // For RGN_OR the area is 100 + 100 - 25 = 175; overlapping rectangles would give more, a gap
    // less.
    for (const RECT& r : GdiRegionRects(out)) area += (r.right - r.left) * (r.bottom - r.top);
    int members = 0;
    for (int y = 0; y < 16; y++)
      for (int x = 0; x < 16; x++) members += PtInRegion(out, x, y) ? 1 : 0;
    EXPECT_EQ(area, members) << cc.mode;
    // Combining into one of the sources works too.
    EXPECT_EQ(CombineRgn(ra, ra, rb, cc.mode), cc.kind);
    // This call overwrote ra, so it comes last; the next mode builds new regions.
    EXPECT_TRUE(EqualRgn(ra, out));
    for (HRGN h : {ra, rb, out}) DeleteObject(h);
  }
}

TEST(Region, EmptyResultsAndBoxes) {
  HRGN a = CreateRectRgn(0, 0, 4, 4), b = CreateRectRgn(10, 10, 12, 12);
  HRGN out = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(out, a, b, RGN_AND), NULLREGION);
  RECT box;
  EXPECT_EQ(GetRgnBox(out, &box), NULLREGION);
  EXPECT_EQ(CombineRgn(out, a, b, RGN_OR), COMPLEXREGION);
  EXPECT_EQ(GetRgnBox(out, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.bottom, 12);
  EXPECT_EQ(OffsetRgn(out, 5, -5), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(out, 5, -5));
  EXPECT_FALSE(PtInRegion(out, 0, 0));
  // After the move the second square is at (15, 5) to (17, 7), inside this probe.
  RECT probe{14, 4, 20, 8};
  EXPECT_TRUE(RectInRegion(out, &probe));
  SetRectRgn(out, 1, 1, 2, 2);
  EXPECT_EQ(GetRgnBox(out, &box), SIMPLEREGION);
  // Only RGN_COPY does without a second source.
  EXPECT_EQ(CombineRgn(out, a, nullptr, RGN_AND), ERROR);
  for (HRGN h : {a, b, out}) DeleteObject(h);
}

TEST(Region, PolygonFillModes) {
  // A pentagram: its centre is inside with WINDING and outside with ALTERNATE.
  const POINT star[] = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  HRGN winding = CreatePolygonRgn(star, 5, WINDING);
  HRGN alternate = CreatePolygonRgn(star, 5, ALTERNATE);
  // The outline goes round the centre twice: a winding count of 2 is not zero, but two crossings
  // are even, so ALTERNATE leaves it out.
  EXPECT_TRUE(PtInRegion(winding, 50, 50));
  EXPECT_FALSE(PtInRegion(alternate, 50, 50));
  EXPECT_TRUE(PtInRegion(alternate, 50, 10));  // a point of the star
  EXPECT_FALSE(PtInRegion(winding, 5, 80));    // outside both
  DeleteObject(winding);
  DeleteObject(alternate);
  const POINT box[] = {{0, 0}, {4, 0}, {4, 3}, {0, 3}};
  HRGN rect = CreatePolygonRgn(box, 4, ALTERNATE);
  HRGN same = CreateRectRgn(0, 0, 4, 3);
  EXPECT_TRUE(EqualRgn(rect, same));
  DeleteObject(rect);
  DeleteObject(same);
}

}  // namespace
