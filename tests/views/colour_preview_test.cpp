// The colour scheme's sample pictures: which pixels each of the 38 items
// paints in its group's picture (and none in the others), and pictures of
// any size from 60 x 80 up to 480 x 640 without gaps.
#include <vector>

#include "common/draw_helpers.h"
#include "tests/platform/gdi/memory_canvas.h"
#include "tests/views/render_test_support.h"
#include "views/colour_preview.h"

namespace {

constexpr COLORREF kMarker = RGB(1, 2, 3);

class ColourPreviewTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    resetItemColors(kAllItemColorGroups);
    shellState.today.wYear = 2009;
    shellState.displayedDate.month = 3;
  }
  void TearDown() override {
    resetItemColors(kAllItemColorGroups);
    ViewsTest::TearDown();
  }
  static std::vector<COLORREF> Draw(int w, int h, int group) {
    MemoryCanvas canvas(w, h, RGB(255, 0, 255));
    DrawColourPreview(canvas.dc, w, h, group);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) pixels.push_back(canvas.At(x, y));
    return pixels;
  }
};

int GroupOf(int item) {
  for (int g = kItemColorGroupCount - 1; g >= 0; g--)
    if (item >= FirstItemOfGroup(g)) return g;
  return 0;
}

// Where an item may paint in its group's picture at w x h (font heights
// h5, h6, h8), and whether it is a fill that covers much of that place.
struct Place {
  RECT where;  // empty: the item is not in the picture
  bool fill;
};

Place PlaceOf(int item, int w, int h, int h5, int h6, int h8) {
  const int mb = (int)(0.1 * h), hb = mb + (int)(0.12 * h), y0 = hb + (int)(0.1 * h);
  const double rh = 0.2 * (h - y0);
  const int col = (int)(w / 7.0);
  const int dh = (int)(0.13 * h);
  const double rr = 0.12 * h;
  const int bands = h8 + 3 * (h6 + 3 * h5);
  const int pw = (int)(0.85 * w), x0 = (w - pw) / 2;
  const int sph = (int)(0.5 * w), sy0 = (h - sph) / 2;
  const int nph = (int)(0.3 * w), nr = (int)(0.25 * nph);
  switch (item) {
    case 0: return {{1, 1, w - 1, mb}, true};
    case 1: return {{0, 0, w, mb}, false};
    case 2: return {{1, mb, w - 1, hb}, true};
    case 3: return {{0, mb, w, hb}, false};
    case 4: return {{1, hb + 1, w - 1, y0}, true};
    case 5: return {{0, hb, w, y0}, false};
    case 6: return {{0, y0, w, h}, false};
    case 7: return {{0, y0, w, h}, true};
    case 8: return {{0, y0 + (int)rh, w, h}, true};
    case 9: return {{2 * col, y0 + (int)(2 * rh), (int)(3 * (w / 7.0)), y0 + (int)(3 * rh)}, true};
    case 10: return {{0, y0, col, h}, false};
    case 11: return {{0, 0, w, h}, false};
    case 12: return {{0, y0, (int)(4 * (w / 7.0)), y0 + (int)rh}, true};
    case 13: return {{0, y0, (int)(4 * (w / 7.0)), y0 + (int)rh}, false};
    case 14: return {{1, 1, w - 1, dh}, true};
    case 15: return {{0, 0, w, dh}, false};
    case 16: return {{0, dh, w, dh + (int)rr}, false};
    case 17: return {{0, dh + (int)rr, w, dh + (int)(5 * rr)}, false};
    case 18: return {{0, dh, w, dh + (int)(5 * rr)}, true};
    case 19: return {{0, 0, w, h}, true};
    case 20: return {{0, dh, w, h}, false};
    case 23: return {{1, 1, w - 1, h8}, true};
    case 24: return {{0, 0, w, h8}, false};
    case 25: return {{0, h8, w, bands}, true};
    case 26: return {{0, h8, w, bands}, false};
    case 27: return {{0, 0, w, h}, true};
    case 28: return {{(int)(w / 3.0), 0, (int)(2 * (w / 3.0)), h}, true};
    case 29: return {{0, h8, w, bands}, false};
    case 31: return {{0, h8 + h6, (int)(w / 21.0), h8 + h6 + h5}, true};
    case 32: case 33: return {{x0, sy0, x0 + pw, sy0 + sph}, false};  // a thin band
    case 34: case 35: return {{x0, sy0, x0 + pw, sy0 + sph}, item == 34};
    case 36: return {{x0, nph / 2, x0 + pw, nph / 2 + nph + nr + 1}, true};
    case 37: return {{x0 + nr, nph / 2 + nr, x0 + pw - nr, nph / 2 + nph - nr}, false};
  }
  return {{0, 0, 0, 0}, false};  // 21, 22, 30: not in the pictures
}

TEST_F(ColourPreviewTest, EachItemPaintsExactlyItsPartsOfItsOwnGroup) {
  int32_t h5 = 0, h6 = 0, h8 = 0;
  DeleteObject(CreateTahomaFont(5, FW_NORMAL, &h5));
  DeleteObject(CreateTahomaFont(6, FW_NORMAL, &h6));
  DeleteObject(CreateTahomaFont(8, FW_NORMAL, &h8));
  for (const SIZE size : {SIZE{116, 108}, SIZE{240, 320}}) {
    const int w = size.cx, h = size.cy;
    std::vector<COLORREF> base[kItemColorGroupCount];
    for (int g = 0; g < kItemColorGroupCount; g++) base[g] = Draw(w, h, g);
    for (int item = 0; item < kItemColorCount; item++) {
      itemColors[item] = (int32_t)kMarker;
      const Place place = PlaceOf(item, w, h, h5, h6, h8);
      for (int g = 0; g < kItemColorGroupCount; g++) {
        SCOPED_TRACE(testing::Message() << w << "x" << h << " item " << item << " group " << g);
        const std::vector<COLORREF> now = Draw(w, h, g);
        int changed = 0, outside = 0, marked = 0;
        for (int y = 0; y < h; y++)
          for (int x = 0; x < w; x++) {
            const size_t i = (size_t)y * w + x;
            if (now[i] == base[g][i]) continue;
            changed++;
            marked += now[i] == kMarker ? 1 : 0;
            const RECT& r = place.where;
            outside += x < r.left || x >= r.right || y < r.top || y >= r.bottom ? 1 : 0;
          }
        const bool drawn = g == GroupOf(item) && place.where.right > place.where.left;
        if (!drawn) {
          EXPECT_EQ(changed, 0);
          continue;
        }
        EXPECT_GT(changed, 0);
        EXPECT_EQ(outside, 0);
        const RECT& r = place.where;
        if (place.fill) {
          EXPECT_GE(marked * 8, (r.right - r.left) * (r.bottom - r.top)) << "a fill covers its part";
        }
      }
      itemColors[item] = (int32_t)kDefaultItemColors[item];
    }
  }
}

TEST_F(ColourPreviewTest, PicturesOfAnySizeHaveNoGaps) {
  // No item is white, and no mix of two items can be: what stays white is a gap.
  for (int n = 0; n < kItemColorCount; n++) itemColors[n] = (int32_t)RGB(40 + 4 * n, 180 - 3 * n, 20 + 5 * n);
  const SIZE sizes[] = {{60, 80}, {97, 131}, {116, 108}, {240, 320}, {480, 640}};
  for (const SIZE size : sizes) {
    const int w = size.cx, h = size.cy;
    for (int g = 0; g < kItemColorGroupCount; g++) {
      SCOPED_TRACE(testing::Message() << w << "x" << h << " group " << g);
      const std::vector<COLORREF> pixels = Draw(w, h, g);
      // The popups stand on white; inside them nothing may be.
      RECT inside = {0, 0, w, h};
      const int pw = (int)(0.85 * w), x0 = (w - pw) / 2;
      if (g == 3) {
        const int ph = (int)(0.5 * w), r = (int)(0.25 * ph), y0 = (h - ph) / 2;
        inside = {x0 + r, y0 + 1, x0 + pw - r, y0 + ph - 1};
      } else if (g == 4) {
        const int ph = (int)(0.3 * w), r = (int)(0.25 * ph);
        inside = {x0 + r, ph / 2 + 1, x0 + pw - r, ph / 2 + ph - 1};
      }
      int white = 0, untouched = 0;
      for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
          const COLORREF c = pixels[(size_t)y * w + x];
          untouched += c == RGB(255, 0, 255) ? 1 : 0;
          if (x >= inside.left && x < inside.right && y >= inside.top && y < inside.bottom)
            white += c == RGB(255, 255, 255) ? 1 : 0;
        }
      EXPECT_EQ(untouched, 0) << "the whole surface is painted";
      EXPECT_EQ(white, 0);
    }
  }
}

}  // namespace
