// Pixel operations on a surface, clipped to a list of rectangles. Every
// drawing call ends here; all coordinates are target pixels.
#pragma once
#include <algorithm>
#include <vector>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

inline uint32_t ToPixel(COLORREF c) {
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}
inline COLORREF ToColor(uint32_t p) {
  return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16);
}
// A monochrome bitmap keeps only black and white: the nearer one by brightness.
inline uint32_t ToMono(uint32_t p) {
  uint32_t luma = ((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11;
  return luma >= 128 * 100 ? 0xFFFFFF : 0;
}
inline uint32_t* PixelRow(const Surface& s, int y) {
  return s.pixels + ptrdiff_t(y) * s.stride;
}

struct Canvas {
  Surface* surface = nullptr;
  const std::vector<RECT>* clip = nullptr;  // disjoint, inside the surface
  RECT box{};                               // bounds of clip
  bool mono = false;                        // the target is a monochrome bitmap
  int dx = 0, dy = 0;                       // logical + (dx, dy) = target

  uint32_t Pixel(COLORREF c) const { return mono ? ToMono(ToPixel(c)) : ToPixel(c); }
  RECT ToTarget(RECT r) const { return RECT{r.left + dx, r.top + dy, r.right + dx, r.bottom + dy}; }

  // The same canvas clipped further to r (target coordinates); the clip
  // rectangles are kept in storage.
  Canvas Restrict(const RECT& r, std::vector<RECT>* storage) const;

  void Fill(const RECT& r, uint32_t pixel) const;
  void Xor(const RECT& r, uint32_t mask) const;
  void Plot(int x, int y, uint32_t pixel) const;
  void FillRegion(const Region& region, uint32_t pixel) const;
  // Blends pixel over coverage (width x height, 0..255) placed at (x, y).
  void Blend(int x, int y, const uint8_t* coverage, int width, int height, uint32_t pixel) const;

  // Calls f(rect) for each part of r inside the clip.
  template <class F>
  void ForEachClipped(const RECT& r, F&& f) const {
    if (r.left >= box.right || r.right <= box.left || r.top >= box.bottom || r.bottom <= box.top)
      return;
    for (const RECT& c : *clip) {
      RECT part{std::max(r.left, c.left), std::max(r.top, c.top), std::min(r.right, c.right),
                std::min(r.bottom, c.bottom)};
      if (part.left < part.right && part.top < part.bottom) f(part);
    }
  }
};
