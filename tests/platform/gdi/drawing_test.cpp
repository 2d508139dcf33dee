/*
 * Checks GDI drawing calls by painting on small MemoryCanvas bitmaps and comparing the pixels with
 * values worked out by hand or by a simple formula. It runs from fills, outlines and lines through
 * transparent images, clipping and raster operations to bitmaps and object handles. Most checks
 * read the bitmap directly, so a clip set on the DC cannot hide a stray pixel. Tests that select
 * their own pen or brush put another object back before the canvas goes away.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "tests/platform/gdi/memory_canvas.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kMagenta = RGB(255, 0, 255);

// Every pixel of the canvas: inside r it must be `in`, outside `out`.
void ExpectRect(const MemoryCanvas& c, const RECT& r, COLORREF in, COLORREF out) {
  for (int y = 0; y < c.height; y++)
    for (int x = 0; x < c.width; x++) {
      // Left and top are inside, right and bottom are not, as with GDI rectangles, so {3, 2, 9, 7}
      // covers 6 by 5 pixels.
      bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      ASSERT_EQ(c.At(x, y), inside ? in : out) << "at " << x << "," << y;
    }
}

TEST(Drawing, FillRectCoversExactlyItsRectangle) {
  MemoryCanvas c(16, 12);
  HBRUSH red = CreateSolidBrush(kRed);
  RECT r{3, 2, 9, 7};
  EXPECT_TRUE(FillRect(c.dc, &r, red));
  ExpectRect(c, r, kRed, kWhite);
  DeleteObject(red);
}

TEST(Drawing, RectangleHasPenOutlineAndBrushInside) {
  MemoryCanvas c(16, 12);
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HBRUSH brush = CreateSolidBrush(kBlue);
  HGDIOBJ oldPen = SelectObject(c.dc, pen);
  HGDIOBJ oldBrush = SelectObject(c.dc, brush);
  EXPECT_TRUE(Rectangle(c.dc, 2, 3, 10, 9));
  for (int y = 0; y < c.height; y++)
    for (int x = 0; x < c.width; x++) {
      bool inBox = x >= 2 && x < 10 && y >= 3 && y < 9;
      // Right and bottom are excluded, so a box of 2 to 10 by 3 to 9 has its last column at x = 9
      // and its last row at y = 8.
      bool edge = inBox && (x == 2 || x == 9 || y == 3 || y == 8);
      COLORREF want = edge ? kRed : inBox ? kBlue : kWhite;
      ASSERT_EQ(c.At(x, y), want) << "at " << x << "," << y;
    }
  // The old objects go back first, so neither the pen nor the brush is still selected when it is
  // deleted.
  SelectObject(c.dc, oldPen);
  SelectObject(c.dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST(Drawing, FrameRectDrawsOnlyTheBorder) {
  MemoryCanvas c(10, 10);
  HBRUSH red = CreateSolidBrush(kRed);
  RECT r{1, 1, 8, 6};
  FrameRect(c.dc, &r, red);
  // The frame is 7 by 5 pixels: two full rows of 7, plus two columns of the 3 rows between them,
  // 20 in all. Counting the corners in both rows and columns would give 24.
  EXPECT_EQ(c.CountWhere(NotWhite), 2 * 7 + 2 * 3);
  EXPECT_EQ(c.At(1, 1), kRed);
  EXPECT_EQ(c.At(7, 5), kRed);
  EXPECT_EQ(c.At(4, 3), kWhite);
  DeleteObject(red);
}

TEST(Drawing, FrameRgnOfARectangleMatchesFrameRect) {
  MemoryCanvas viaRegion(12, 10), viaRect(12, 10);
  HBRUSH red = CreateSolidBrush(kRed);
  HRGN region = CreateRectRgn(2, 1, 10, 8);
  ASSERT_TRUE(FrameRgn(viaRegion.dc, region, red, 1, 1));
  RECT r{2, 1, 10, 8};
  FrameRect(viaRect.dc, &r, red);
  for (int y = 0; y < 10; y++)
    for (int x = 0; x < 12; x++) ASSERT_EQ(viaRegion.At(x, y), viaRect.At(x, y)) << x << "," << y;
  // The fill goes over the frame already drawn, so the count is the whole 8 by 7 region and the
  // frame's pixels are not added to it.
  ASSERT_TRUE(FillRgn(viaRegion.dc, region, red));
  EXPECT_EQ(viaRegion.CountWhere(NotWhite), 8 * 7);
  DeleteObject(region);
  DeleteObject(red);
}

TEST(Drawing, FocusRectTwiceRestoresThePixels) {
  MemoryCanvas c(10, 10);
  RECT r{1, 1, 9, 7};
  // The focus rectangle is drawn by XOR, which is why a second identical call brings the old
  // pixels back.
  DrawFocusRect(c.dc, &r);
  int dots = c.CountWhere(NotWhite);
  // The 8 by 6 border has 24 pixels and only some are inverted, so the test asks for a minimum and
  // not for an exact pattern.
  EXPECT_GT(dots, 8);
  EXPECT_EQ(c.BoxWhere(NotWhite).right, 9);
  DrawFocusRect(c.dc, &r);
  EXPECT_EQ(c.CountWhere(NotWhite), 0);
}

struct LineCase {
  int width;
  POINT from, to;
  RECT ink;  // every pixel the line must paint, and nothing else
};

TEST(Drawing, LinesOfOneAndTwoPixels) {
  // With width 2, a step at (x, y) paints columns x - 1 and x and rows y - 1 and y. The line from
  // (2, 5) to (12, 5) takes its last step at x = 11, so its ink runs from 1 up to but not
  // including 12, on rows 4 and 5.
  const LineCase cases[] = {
      {1, {2, 5}, {12, 5}, {2, 5, 12, 6}},   // horizontal, end point excluded
      {1, {4, 1}, {4, 9}, {4, 1, 5, 9}},     // vertical
      {2, {2, 5}, {12, 5}, {1, 4, 12, 6}},   // two rows, each step a 2x2 square
      {2, {4, 1}, {4, 9}, {3, 0, 5, 9}},     // two columns
  };
  for (const LineCase& lc : cases) {
    MemoryCanvas c(16, 12);
    HPEN pen = CreatePen(PS_SOLID, lc.width, kRed);
    HGDIOBJ old = SelectObject(c.dc, pen);
    MoveToEx(c.dc, lc.from.x, lc.from.y, nullptr);
    LineTo(c.dc, lc.to.x, lc.to.y);
    ExpectRect(c, lc.ink, kRed, kWhite);
    SelectObject(c.dc, old);
    DeleteObject(pen);
  }
}

TEST(Drawing, DiagonalLineStepsOnePixelPerColumn) {
  MemoryCanvas c(12, 12);
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  HGDIOBJ old = SelectObject(c.dc, pen);
  MoveToEx(c.dc, 1, 1, nullptr);
  LineTo(c.dc, 9, 9);
  // The end point (9, 9) is not painted, which leaves the pixels from (1, 1) to (8, 8).
  EXPECT_EQ(c.CountWhere(NotWhite), 8);
  for (int i = 1; i < 9; i++) EXPECT_EQ(c.At(i, i), kRed);
  SelectObject(c.dc, old);
  DeleteObject(pen);
}

TEST(Drawing, TransparentImageKeepsDestinationUnderMagenta) {
  // Source: magenta with a blue 2x2 block at (1, 1).
  MemoryCanvas src(4, 4, kMagenta);
  HBRUSH blue = CreateSolidBrush(kBlue);
  RECT block{1, 1, 3, 3};
  FillRect(src.dc, &block, blue);
  // Destination: left half red, right half white.
  MemoryCanvas dst(8, 8);
  HBRUSH red = CreateSolidBrush(kRed);
  RECT left{0, 0, 4, 8};
  FillRect(dst.dc, &left, red);
  // The source may be given as a DC or as a bitmap, and both forms must leave the same picture.
  for (HANDLE source : {static_cast<HANDLE>(src.dc), static_cast<HANDLE>(src.bitmap)}) {
    ASSERT_TRUE(TransparentImage(dst.dc, 2, 2, 4, 4, source, 0, 0, 4, 4, kMagenta));
    for (int y = 0; y < 8; y++)
      for (int x = 0; x < 8; x++) {
        // The block at 1 to 2 in the source lands at 3 to 4 after the offset of 2. It straddles
        // the edge at x = 4, so the magenta around it is checked over both red and white.
        bool copied = x >= 3 && x < 5 && y >= 3 && y < 5;
        COLORREF want = copied ? kBlue : x < 4 ? kRed : kWhite;
        ASSERT_EQ(dst.At(x, y), want) << "at " << x << "," << y;
      }
  }
  DeleteObject(blue);
  DeleteObject(red);
}

TEST(Drawing, StretchedTransparentImageScalesTheOpaquePart) {
  MemoryCanvas src(2, 2, kMagenta);
  SetPixel(src.dc, 0, 0, kBlue);
  MemoryCanvas dst(8, 8);
  // The scale is 4 in both directions, so the single blue pixel fills a 4x4 block and the three
  // magenta ones leave the canvas white.
  TransparentImage(dst.dc, 0, 0, 8, 8, src.bitmap, 0, 0, 2, 2, kMagenta);
  ExpectRect(dst, RECT{0, 0, 4, 4}, kBlue, kWhite);
}

// The five-step corner cut of the application's rounded popups, by XOR.
HRGN RoundedShape(int w, int h) {
  // XOR removes a cut because the cut lies inside the shape and no pixel is cut twice; a second
  // cut over the same pixel would put it back. The steps share no rows within a corner, and a
  // width and height of at least 10 keep the four corners apart.
  HRGN shape = CreateRectRgn(0, 0, w, h);
  const RECT steps[] = {{0, 0, 5, 1}, {0, 1, 3, 2}, {0, 2, 2, 3}, {0, 3, 1, 5}};
  for (const RECT& s : steps) {
    // The step and its mirror images for the other three corners. For a 20 by 16 shape, {0, 0, 5,
    // 1} also gives {15, 0, 20, 1}, {0, 15, 5, 16} and {15, 15, 20, 16}.
    const RECT mirrored[] = {s,
                             {w - s.right, s.top, w - s.left, s.bottom},
                             {s.left, h - s.bottom, s.right, h - s.top},
                             {w - s.right, h - s.bottom, w - s.left, h - s.top}};
    for (const RECT& m : mirrored) {
      HRGN cut = CreateRectRgnIndirect(&m);
      CombineRgn(shape, shape, cut, RGN_XOR);
      DeleteObject(cut);
    }
  }
  // The caller owns the region and must delete it.
  return shape;
}

TEST(Drawing, ShapedClipRegionLimitsPainting) {
  const int w = 20, h = 16;
  HRGN shape = RoundedShape(w, h);
  // Without a rectangle to fill in, the call reports ERROR even for a valid region.
  EXPECT_EQ(GetRgnBox(shape, nullptr), ERROR);
  // Drawn through SelectClipRgn on a memory DC, and through a surface DC
  // whose creator's clip is the shape (a window DC), at an origin.
  MemoryCanvas viaSelect(w, h);
  SelectClipRgn(viaSelect.dc, shape);
  MemoryCanvas viaSurface(w + 10, h + 10);
  Surface* target = GdiBitmapSurface(viaSurface.bitmap);
  ASSERT_NE(target, nullptr);
  // CombineRgn writes into a region that must already exist; this 1x1 rectangle is only a
  // placeholder for the copy.
  HRGN windowClip = CreateRectRgn(0, 0, 1, 1);
  CombineRgn(windowClip, shape, nullptr, RGN_COPY);
  // The clip is given in coordinates of the surface, not of the DC, so it has to move by the same
  // (10, 10) as the origin.
  OffsetRgn(windowClip, 10, 10);
  HDC windowDc = GdiCreateSurfaceDC(target, 10, 10, windowClip);
  HBRUSH red = CreateSolidBrush(kRed);
  // Reaches 5 pixels past the shape on every side, so that only the clip can limit the paint.
  RECT all{-5, -5, w + 5, h + 5};
  FillRect(viaSelect.dc, &all, red);
  FillRect(windowDc, &all, red);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      COLORREF want = PtInRegion(shape, x, y) ? kRed : kWhite;
      ASSERT_EQ(viaSelect.At(x, y), want) << "at " << x << "," << y;
      ASSERT_EQ(viaSurface.At(x + 10, y + 10), want) << "at " << x << "," << y;
    }
  // The top row loses 5 pixels, so x = 4 is out and x = 5 is in. The last step takes column 0 of
  // rows 3 and 4, so at y = 4 the shape starts at x = 1.
  EXPECT_FALSE(PtInRegion(shape, 4, 0));
  EXPECT_TRUE(PtInRegion(shape, 5, 0));
  EXPECT_FALSE(PtInRegion(shape, 0, 4));
  EXPECT_TRUE(PtInRegion(shape, 1, 4));
  // The second canvas is larger than the shape, and equal counts show that nothing was painted in
  // its margin.
  EXPECT_EQ(viaSurface.CountWhere(NotWhite), viaSelect.CountWhere(NotWhite));
  // The DC goes before the region it was given as its clip.
  GdiDestroySurfaceDC(windowDc);
  DeleteObject(windowClip);
  DeleteObject(shape);
  DeleteObject(red);
}

TEST(Drawing, IntersectAndExcludeClipRect) {
  MemoryCanvas c(12, 12);
  IntersectClipRect(c.dc, 2, 2, 10, 10);
  ExcludeClipRect(c.dc, 4, 4, 6, 6);
  RECT box;
  // The hole makes the region complex but does not change its bounding box.
  EXPECT_EQ(GetClipBox(c.dc, &box), COMPLEXREGION);
  EXPECT_EQ(box.left, 2);
  EXPECT_EQ(box.bottom, 10);
  PatBlt(c.dc, 0, 0, 12, 12, BLACKNESS);
  // The clip is 8 by 8 with a 2 by 2 hole, so 64 - 4 = 60 pixels turn black.
  EXPECT_EQ(c.CountWhere(NotWhite), 8 * 8 - 2 * 2);
  EXPECT_EQ(c.At(4, 4), kWhite);
  EXPECT_EQ(c.At(2, 2), RGB(0, 0, 0));
}

TEST(Drawing, EllipseAndRoundRectStayInTheirBoxes) {
  MemoryCanvas c(24, 20);
  HPEN pen = CreatePen(PS_SOLID, 2, kRed);
  HBRUSH brush = CreateSolidBrush(kBlue);
  SelectObject(c.dc, pen);
  SelectObject(c.dc, brush);
  Ellipse(c.dc, 3, 3, 21, 17);
  RECT box = c.BoxWhere(NotWhite);
  // A pen of width 2 lies across the outline and may reach one pixel outside the box, so 2 is
  // allowed for a box that starts at 3.
  EXPECT_GE(box.left, 2);
  EXPECT_LE(box.right, 21);
  EXPECT_EQ(c.At(12, 10), kBlue);  // centre filled
  EXPECT_EQ(c.At(3, 3), kWhite);   // corner of the box outside the ellipse
  EXPECT_EQ(c.At(12, 3), kRed);    // top of the outline
  // Clears the ellipse, so that the checks below see only the rounded rectangle.
  PatBlt(c.dc, 0, 0, 24, 20, WHITENESS);
  RoundRect(c.dc, 2, 2, 22, 18, 8, 8);
  EXPECT_EQ(c.At(1, 1), kWhite);  // the outline's corner is rounded off
  EXPECT_EQ(c.At(12, 1), kRed);
  EXPECT_EQ(c.At(12, 10), kBlue);
  // The earlier objects were not kept, so stock ones take their place before the pen and brush are
  // deleted.
  SelectObject(c.dc, GetStockObject(BLACK_PEN));
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST(Drawing, PolygonFillsItsInside) {
  MemoryCanvas c(16, 16);
  // Without an outline, all the ink comes from the brush.
  SelectObject(c.dc, GetStockObject(NULL_PEN));
  SelectObject(c.dc, GetStockObject(BLACK_BRUSH));
  const POINT triangle[] = {{0, 0}, {16, 0}, {0, 16}};
  Polygon(c.dc, triangle, 3);
  EXPECT_EQ(c.At(1, 1), RGB(0, 0, 0));
  EXPECT_EQ(c.At(14, 14), kWhite);
  // Half the square, give or take the diagonal.
  int ink = c.CountWhere(NotWhite);
  // Half of 256 is 128; the diagonal crosses 16 pixels that may fall on either side, so 113 to 143
  // pass.
  EXPECT_GT(ink, 16 * 16 / 2 - 16);
  EXPECT_LT(ink, 16 * 16 / 2 + 16);
}

// One raster operation and a function that gives the same result for whole colour values.
struct RopCase {
  DWORD rop;
  uint32_t (*expect)(uint32_t p, uint32_t s, uint32_t d);
};

TEST(Drawing, RasterOperations) {
  // Pattern (brush), source and destination colours with mixed bits.
  const COLORREF p = RGB(0xF0, 0x0F, 0x55), s = RGB(0xCC, 0x33, 0xAA), d = RGB(0xAA, 0x66, 0x0F);
  const RopCase cases[] = {
      {SRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return s; }},
      {SRCAND, [](uint32_t, uint32_t s, uint32_t d) { return s & d; }},
      {SRCPAINT, [](uint32_t, uint32_t s, uint32_t d) { return s | d; }},
      {SRCINVERT, [](uint32_t, uint32_t s, uint32_t d) { return s ^ d; }},
      {NOTSRCCOPY, [](uint32_t, uint32_t s, uint32_t) { return ~s; }},
      {DSTINVERT, [](uint32_t, uint32_t, uint32_t d) { return ~d; }},
      {MERGECOPY, [](uint32_t p, uint32_t s, uint32_t) { return p & s; }},
      {PATCOPY, [](uint32_t p, uint32_t, uint32_t) { return p; }},
      {PATINVERT, [](uint32_t p, uint32_t, uint32_t d) { return p ^ d; }},
      {SRCERASE, [](uint32_t, uint32_t s, uint32_t d) { return s & ~d; }},
      {MERGEPAINT, [](uint32_t, uint32_t s, uint32_t d) { return ~s | d; }},
      {BLACKNESS, [](uint32_t, uint32_t, uint32_t) { return 0u; }},
      {WHITENESS, [](uint32_t, uint32_t, uint32_t) { return 0xFFFFFFu; }},
  };
  for (const RopCase& rc : cases) {
    // Fresh canvases for each operation, since the copy overwrites the destination that the next
    // case needs.
    MemoryCanvas src(3, 3, s), dst(3, 3, d);
    HBRUSH brush = CreateSolidBrush(p);
    // The pattern operand is the brush selected in the destination DC.
    SelectObject(dst.dc, brush);
    ASSERT_TRUE(BitBlt(dst.dc, 0, 0, 3, 3, src.dc, 0, 0, rc.rop));
    // The complements also set the top byte, which a colour read back does not have. For
    // NOTSRCCOPY the source 0xAA33CC becomes 0xFF55CC33, and the mask leaves 0x55CC33.
    COLORREF want = rc.expect(p, s, d) & 0xFFFFFF;
    EXPECT_EQ(dst.At(1, 1), want) << std::hex << rc.rop;
    SelectObject(dst.dc, GetStockObject(WHITE_BRUSH));
    DeleteObject(brush);
  }
}

TEST(Drawing, BitBltWithinOneBitmapScrolls) {
  MemoryCanvas c(8, 8);
  for (int y = 0; y < 8; y++) SetPixel(c.dc, 0, y, RGB(y, 0, 0));
  // Source and destination overlap. A plain copy from the top down would read rows it had already
  // replaced: row 4 would get row 0's colour by way of row 2, instead of its own from row 2.
  BitBlt(c.dc, 0, 2, 8, 6, c.dc, 0, 0, SRCCOPY);  // move down by two rows
  for (int y = 2; y < 8; y++) EXPECT_EQ(c.At(0, y), RGB(y - 2, 0, 0));
}

TEST(Drawing, MonochromeSourceTakesTextAndBackgroundColours) {
  // Each row is padded to 16 bits, hence the zero byte after each data byte.
  const BYTE bits[] = {0x80, 0, 0x00, 0};  // 2x2: white at (0, 0), black elsewhere
  HBITMAP mono = CreateBitmap(2, 2, 1, 1, bits);
  HDC monoDc = CreateCompatibleDC(nullptr);
  SelectObject(monoDc, mono);
  MemoryCanvas dst(2, 2);
  // The colours are taken from the destination DC: a set source bit becomes its background colour
  // and a clear bit its text colour.
  SetTextColor(dst.dc, kRed);
  SetBkColor(dst.dc, kBlue);
  BitBlt(dst.dc, 0, 0, 2, 2, monoDc, 0, 0, SRCCOPY);
  EXPECT_EQ(dst.At(0, 0), kBlue);
  EXPECT_EQ(dst.At(1, 1), kRed);
  BITMAP bm;
  ASSERT_EQ(GetObject(mono, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 1);
  DeleteDC(monoDc);
  DeleteObject(mono);
}

TEST(Drawing, DibSectionBitsFollowTheOrientation) {
  for (int sign : {1, -1}) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    // A positive height makes a bottom-up bitmap, a negative one a top-down bitmap.
    info.bmiHeader.biHeight = 3 * sign;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(dib, nullptr);
    ASSERT_NE(bits, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, dib);
    SetPixel(dc, 1, 0, RGB(0x11, 0x22, 0x33));  // top row
    uint32_t* p = static_cast<uint32_t*>(bits);
    int firstRowInMemory = sign > 0 ? 2 : 0;  // bottom-up keeps the top row last
    // Rows of 4 pixels at 32 bits need no padding, so the index is 2 * 4 + 1 = 9 bottom-up and 1
    // top-down. The pixel word holds red in its high colour byte, the reverse of a COLORREF, so
    // RGB(0x11, 0x22, 0x33) reads as 0x112233.
    EXPECT_EQ(p[firstRowInMemory * 4 + 1], 0x112233u);
    DeleteDC(dc);
    DeleteObject(dib);
  }
}

TEST(Drawing, StockObjectsAndHandles) {
  EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), DWORD(OBJ_BRUSH));
  EXPECT_EQ(GetObjectType(GetStockObject(NULL_PEN)), DWORD(OBJ_PEN));
  EXPECT_EQ(GetObjectType(GetStockObject(SYSTEM_FONT)), DWORD(OBJ_FONT));
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));  // ignored
  EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), DWORD(OBJ_BRUSH));
  HBRUSH brush = CreateSolidBrush(kRed);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));  // a stale handle stays dead
  LOGPEN lp;
  HPEN pen = CreatePen(PS_SOLID, 3, kBlue);
  // On success GetObject returns the number of bytes it filled in.
  ASSERT_EQ(GetObject(pen, sizeof lp, &lp), int(sizeof lp));
  EXPECT_EQ(lp.lopnWidth.x, 3);
  EXPECT_EQ(lp.lopnColor, kBlue);
  DeleteObject(pen);
  // A system colour index + 1 stands for its brush.
  MemoryCanvas c(2, 2);
  RECT all{0, 0, 2, 2};
  // The small integer is passed in place of a handle, so there is no brush to delete.
  FillRect(c.dc, &all, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1));
  EXPECT_EQ(c.At(0, 0), GetSysColor(COLOR_HIGHLIGHT));
}

TEST(Drawing, ObjectDeletedWhileSelectedStaysUsableByItsDc) {
  MemoryCanvas c(4, 4);
  HBRUSH brush = CreateSolidBrush(kRed);
  SelectObject(c.dc, brush);
  DeleteObject(brush);
  Rectangle(c.dc, 0, 0, 4, 4);
  // Pixel (1, 1) lies inside the one-pixel outline of the default pen, so it shows the brush.
  EXPECT_EQ(c.At(1, 1), kRed);
  SelectObject(c.dc, GetStockObject(WHITE_BRUSH));
}

}  // namespace
