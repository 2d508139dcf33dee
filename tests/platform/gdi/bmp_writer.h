// Writes small BMP files for the reader's tests.
#pragma once
#include <cstring>
#include <vector>

#include "platform/gdi/gdi.h"

// A compression value other than BI_BITFIELDS reaches only the header; the pixel rows are written
// uncompressed in all cases.
struct BmpLayout {
  int width = 5;
  int height = 3;
  int bpp = 8;
  bool topDown = false;
  DWORD compression = BI_RGB;
  uint32_t masks[3] = {0, 0, 0};      // BI_BITFIELDS: red, green, blue
  std::vector<uint32_t> palette;      // 0x00RRGGBB, for 1, 4 and 8 bits
};

// Stores the low byte first and does not grow the vector, so the caller sizes it beforehand.
inline void Put16(std::vector<BYTE>& out, size_t at, uint32_t v) {
  out[at] = BYTE(v);
  out[at + 1] = BYTE(v >> 8);
}
inline void Put32(std::vector<BYTE>& out, size_t at, uint32_t v) {
  Put16(out, at, v & 0xFFFF);
  Put16(out, at + 2, v >> 16);
}

// value(x, y) is a palette index for palette depths, else the raw pixel value.
template <class F>
std::vector<BYTE> WriteBmp(const BmpLayout& layout, F value) {
  // The three BI_BITFIELDS masks take 12 bytes between the header and the palette.
  size_t tableBytes = layout.palette.size() * 4 + (layout.compression == BI_BITFIELDS ? 12 : 0);
  size_t offBits = 14 + 40 + tableBytes;
  // Rows are padded to whole 32-bit units: 5 pixels of 8 bits give (40 + 31) / 32 * 4 = 8 bytes.
  size_t stride = (size_t(layout.width) * layout.bpp + 31) / 32 * 4;
  std::vector<BYTE> out(offBits + stride * layout.height, 0);
  // Header fields not set below keep the zero the buffer was filled with.
  out[0] = 'B';
  out[1] = 'M';
  Put32(out, 2, uint32_t(out.size()));
  Put32(out, 10, uint32_t(offBits));
  Put32(out, 14, 40);
  Put32(out, 18, uint32_t(layout.width));
  Put32(out, 22, uint32_t(layout.topDown ? -layout.height : layout.height));
  Put16(out, 26, 1);
  Put16(out, 28, uint32_t(layout.bpp));
  Put32(out, 30, layout.compression);
  Put32(out, 46, uint32_t(layout.palette.size()));
  size_t at = 54;
  if (layout.compression == BI_BITFIELDS)
    for (uint32_t m : layout.masks) Put32(out, at, m), at += 4;
  for (uint32_t c : layout.palette) Put32(out, at, c), at += 4;
  for (int y = 0; y < layout.height; y++) {
    // Bottom-up files store the last row first, so with height 3, y = 0 goes to stored row 2.
    size_t row = offBits + stride * size_t(layout.topDown ? y : layout.height - 1 - y);
    for (int x = 0; x < layout.width; x++) {
      uint32_t v = value(x, y);
      switch (layout.bpp) {
        // The leftmost pixel takes the highest bit; OR-ing relies on the zero-filled buffer.
        case 1: out[row + x / 8] |= BYTE((v & 1) << (7 - x % 8)); break;
        case 4: out[row + x / 2] |= BYTE((v & 15) << (x % 2 ? 0 : 4)); break;
        case 8: out[row + x] = BYTE(v); break;
        case 16: Put16(out, row + 2 * x, v); break;
        case 24:
          Put16(out, row + 3 * x, v & 0xFFFF);
          out[row + 3 * x + 2] = BYTE(v >> 16);
          break;
        default: Put32(out, row + 4 * x, v); break;
      }
    }
  }
  return out;
}
