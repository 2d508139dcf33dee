// A small white 32-bit bitmap in a memory DC, for pixel tests.
#pragma once
#include <functional>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

struct MemoryCanvas {
  MemoryCanvas(int w, int h, COLORREF fill = RGB(255, 255, 255)) : width(w), height(h) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, w, h);
    old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(fill);
    RECT all{0, 0, w, h};
    FillRect(dc, &all, brush);
    DeleteObject(brush);
  }
  ~MemoryCanvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  // Read from the bitmap itself, so the DC's clip does not hide pixels.
  COLORREF At(int x, int y) const {
    Surface* s = GdiBitmapSurface(bitmap);
    uint32_t p = s->pixels[ptrdiff_t(y) * s->stride + x];
    return RGB(p >> 16, p >> 8, p);
  }
  // The bounding box of the pixels for which test holds; empty when none.
  RECT BoxWhere(const std::function<bool(COLORREF)>& test) const {
    RECT box{width, height, 0, 0};
    for (int y = 0; y < height; y++)
      for (int x = 0; x < width; x++)
        if (test(At(x, y))) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x + 1);
          box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    if (box.right == 0) box = RECT{0, 0, 0, 0};
    return box;
  }
  int CountWhere(const std::function<bool(COLORREF)>& test) const {
    int n = 0;
    for (int y = 0; y < height; y++)
      for (int x = 0; x < width; x++) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
  int width, height;
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

inline bool NotWhite(COLORREF c) { return c != RGB(255, 255, 255); }
