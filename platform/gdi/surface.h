// What the rest of the device layer needs from gdi beyond the public API:
// drawing onto a pixel buffer it owns (the screen, a window backing store)
// and reading bitmaps and regions. The application never includes this.
#pragma once
#include <vector>
#include "platform/base/types.h"

// 0x00RRGGBB pixels, rows top-down: row y starts at pixels + y * stride.
// stride is in pixels; it is negative for a bottom-up DIB section.
struct Surface {
  int width = 0;
  int height = 0;
  int stride = 0;
  uint32_t* pixels = nullptr;
};

// A DC drawing into target, which must outlive it. Logical (0, 0) is at
// (originX, originY) of the target; clip is in target coordinates and is
// copied (nullptr = the whole target).
HDC GdiCreateSurfaceDC(Surface* target, int originX, int originY, HRGN clip);
void GdiDestroySurfaceDC(HDC dc);
// The pixels of a bitmap, or nullptr for a handle that is not one. Valid
// until the bitmap is deleted.
Surface* GdiBitmapSurface(HBITMAP bitmap);
// The rectangles of a region, in y-x bands, non-overlapping.
std::vector<RECT> GdiRegionRects(HRGN region);
// Blends color over a coverage mask (width x height, 0..255, rows top-down)
// placed at logical (x, y), inside the DC's clip: antialiased drawing such
// as ink strokes.
BOOL GdiBlendCoverage(HDC dc, int x, int y, const uint8_t* coverage, int width, int height, COLORREF color);
// Decodes a BMP file image held in memory (see bmp.h for what is accepted).
HBITMAP GdiLoadBmp(const void* data, size_t size);
