/*
 * Writes pixels into a surface through a clip list. Rectangles go through ForEachClipped, which
 * rejects by the bounding box and then cuts them against each clip rectangle, while Plot does its
 * own test for a single pixel. Colours arrive as ready pixel values, so callers convert them with
 * Canvas::Pixel first.
 */
#include "platform/gdi/raster.h"

#include <algorithm>

// The result points at storage, which must outlive it unchanged. It must not be this canvas's own
// clip list, because it is cleared before that list is read.
Canvas Canvas::Restrict(const RECT& r, std::vector<RECT>* storage) const {
  storage->clear();
  ForEachClipped(r, [&](const RECT& part) { storage->push_back(part); });
  Canvas c = *this;
  c.clip = storage;
  c.box = RECT{0, 0, 0, 0};
  if (!storage->empty()) {
    c.box = storage->front();
    for (const RECT& p : *storage) {
      c.box.left = std::min(c.box.left, p.left);
      c.box.top = std::min(c.box.top, p.top);
      c.box.right = std::max(c.box.right, p.right);
      c.box.bottom = std::max(c.box.bottom, p.bottom);
    }
  }
  return c;
}

void Canvas::Fill(const RECT& r, uint32_t pixel) const {
  ForEachClipped(r, [&](const RECT& part) {
    int width = part.right - part.left;
    for (int y = part.top; y < part.bottom; y++) {
      uint32_t* row = PixelRow(*surface, y) + part.left;
      std::fill(row, row + width, pixel);
    }
  });
}

// Relies on the clip rectangles being disjoint: a pixel covered twice would flip back.
void Canvas::Xor(const RECT& r, uint32_t mask) const {
  ForEachClipped(r, [&](const RECT& part) {
    for (int y = part.top; y < part.bottom; y++) {
      uint32_t* row = PixelRow(*surface, y);
      for (int x = part.left; x < part.right; x++) row[x] ^= mask;
    }
  });
}

void Canvas::Plot(int x, int y, uint32_t pixel) const {
  if (x < box.left || x >= box.right || y < box.top || y >= box.bottom) return;
  for (const RECT& c : *clip) {
    if (x >= c.left && x < c.right && y >= c.top && y < c.bottom) {
      PixelRow(*surface, y)[x] = pixel;
      return;
    }
  }
}

void Canvas::FillRegion(const Region& region, uint32_t pixel) const {
  for (const RegionBand& band : region.bands) {
    if (band.bottom <= box.top) continue;
    // Stopping here relies on bands being sorted from top to bottom.
    if (band.top >= box.bottom) break;
    // xs holds left and right edges in pairs: {2, 5, 9, 12} fills 2 to 4 and 9 to 11.
    for (size_t k = 0; k + 1 < band.xs.size(); k += 2)
      Fill(RECT{band.xs[k], band.top, band.xs[k + 1], band.bottom}, pixel);
  }
}

namespace {
// With a at most 256, each product fits in 16 bits per channel, so blue can't carry into red and
// red stays within 32 bits.
inline uint32_t Mix(uint32_t dst, uint32_t src, uint32_t a) {
  // Per channel (src * a + dst * (256 - a)) / 256, red and blue together.
  uint32_t rb = ((src & 0xFF00FF) * a + (dst & 0xFF00FF) * (256 - a)) >> 8;
  uint32_t g = ((src & 0x00FF00) * a + (dst & 0x00FF00) * (256 - a)) >> 8;
  return (rb & 0xFF00FF) | (g & 0x00FF00);
}
}  // namespace

void Canvas::Blend(int x, int y, const uint8_t* coverage, int width, int height,
                   uint32_t pixel) const {
  RECT r{x, y, x + width, y + height};
  ForEachClipped(r, [&](const RECT& part) {
    for (int py = part.top; py < part.bottom; py++) {
      uint32_t* row = PixelRow(*surface, py);
      // Offsets are taken from the unclipped corner, so a partly hidden mask still lines up.
      const uint8_t* cov = coverage + size_t(py - y) * width;
      for (int px = part.left; px < part.right; px++) {
        uint32_t a = cov[px - x];
        if (a == 0) continue;
        if (a == 255) {
          row[px] = pixel;
        } else {
          // Adding the top bit moves 128 to 129 and leaves 127 alone, bringing the upper half
          // closer to a full weight of 256.
          row[px] = Mix(row[px], pixel, a + (a >> 7));  // 0..256
          // Mixing makes greys, which a monochrome target can't keep: white over black at coverage
          // 128 gives 128 and becomes white, while 127 gives 126 and becomes black.
          if (mono) row[px] = ToMono(row[px]);
        }
      }
    }
  });
}
