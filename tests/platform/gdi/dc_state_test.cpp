/*
 * Checks the state a DC carries between calls, using pixels read back from a MemoryCanvas and the
 * DC's own getters. The cases cover the viewport origin together with the clip, nested save and
 * restore, scaled copying and the reported device size. Each test builds its own canvas, so no
 * state passes from one to another.
 */
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "tests/platform/gdi/memory_canvas.h"

namespace {

const COLORREF kRed = RGB(255, 0, 0);

TEST(DcState, ViewportOriginMovesDrawingAndLogicalClip) {
  MemoryCanvas c(20, 20);
  SetViewportOrgEx(c.dc, 5, 6, nullptr);
  IntersectClipRect(c.dc, 0, 0, 4, 4);  // logical: device (5, 6)-(9, 10)
  HBRUSH red = CreateSolidBrush(kRed);
  RECT all{-10, -10, 20, 20};
  FillRect(c.dc, &all, red);
  RECT ink = c.BoxWhere(NotWhite);
  EXPECT_EQ(ink.left, 5);
  EXPECT_EQ(ink.top, 6);
  EXPECT_EQ(ink.right, 9);
  EXPECT_EQ(ink.bottom, 10);
  RECT box;
  GetClipBox(c.dc, &box);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.right, 4);
  // Logical (0, 0) is device (5, 6), the first pixel inside the clip.
  EXPECT_EQ(GetPixel(c.dc, 0, 0), kRed);
  EXPECT_EQ(GetPixel(c.dc, 5, 5), CLR_INVALID);  // outside the clip
  DeleteObject(red);
}

TEST(DcState, RestoreDcBringsBackObjectsColoursAndClip) {
  MemoryCanvas c(10, 10);
  HPEN pen = CreatePen(PS_SOLID, 1, kRed);
  int level = SaveDC(c.dc);
  ASSERT_EQ(level, 1);
  SelectObject(c.dc, pen);
  SetTextColor(c.dc, kRed);
  IntersectClipRect(c.dc, 0, 0, 2, 2);
  // A second level, so that -1 below undoes just the background mode and leaves the first level
  // saved.
  SaveDC(c.dc);
  SetBkMode(c.dc, TRANSPARENT);
  ASSERT_TRUE(RestoreDC(c.dc, -1));
  EXPECT_EQ(GetBkMode(c.dc), OPAQUE);
  ASSERT_TRUE(RestoreDC(c.dc, level));
  EXPECT_EQ(GetCurrentObject(c.dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetTextColor(c.dc), RGB(0, 0, 0));
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 10);
  EXPECT_FALSE(RestoreDC(c.dc, 1));  // nothing saved any more
  DeleteObject(pen);
}

TEST(DcState, StretchBltScalesByNearestPixel) {
  MemoryCanvas src(2, 1);
  SetPixel(src.dc, 1, 0, kRed);
  MemoryCanvas dst(8, 4);
  ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 8, 4, src.dc, 0, 0, 2, 1, SRCCOPY));
  // Each source pixel becomes a 4x4 block: columns 0 to 3 white, 4 to 7 red.
  for (int y = 0; y < 4; y++)
    for (int x = 0; x < 8; x++) ASSERT_EQ(dst.At(x, y), x < 4 ? RGB(255, 255, 255) : kRed);
}

TEST(DcState, DeviceCapsReportTheTarget) {
  MemoryCanvas c(30, 20);
  EXPECT_EQ(GetDeviceCaps(c.dc, HORZRES), 30);
  EXPECT_EQ(GetDeviceCaps(c.dc, VERTRES), 20);
  EXPECT_EQ(GetDeviceCaps(c.dc, BITSPIXEL), 32);
  EXPECT_GE(GetDeviceCaps(c.dc, LOGPIXELSY), 96);
}

}  // namespace
