/*
 * Builds the whole file in one byte vector: headers, colour table, then pixel rows. The row and
 * file sizes are worked out first, because the headers that carry them come before the data. A
 * colour's place in the sorted palette is also the index the rows store for it.
 */
#include "bmp_file.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {
// BMP numbers are little-endian, so the low byte goes first: 0x1234 becomes 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// Pushing 0xRRGGBB from its low byte up gives the blue, green, red order of the format; the fourth
// byte is reserved.
void PutRgbQuad(std::vector<uint8_t>& out, Rgb c) {
  out.push_back(uint8_t(c));
  out.push_back(uint8_t(c >> 8));
  out.push_back(uint8_t(c >> 16));
  out.push_back(0);
}
}  // namespace

std::vector<uint8_t> EncodeBmp(const Canvas& canvas, int bitsPerPixel) {
  std::vector<Rgb> palette;
  size_t used = 0;  // sorted colours at the front of the palette
  if (bitsPerPixel != 24) {
    palette = canvas.pixels;
    // unique drops only neighbouring equals, so the sort must come first.
    std::sort(palette.begin(), palette.end());
    palette.erase(std::unique(palette.begin(), palette.end()), palette.end());
    if (palette.size() > (1u << bitsPerPixel)) {
      std::fprintf(stderr, "bmpgen: a picture has %zu colours, more than %d bits hold\n", palette.size(), bitsPerPixel);
      std::abort();
    }
    // Taken before the padding, whose zeros break the sorted order that lower_bound relies on.
    used = palette.size();
    palette.resize(1u << bitsPerPixel, 0);
  }
  // Rows fill whole 4-byte units: 5 pixels at 4 bits are 20 bits, and (20 + 31) / 32 * 4 gives 4
  // bytes.
  const uint32_t rowBytes = (uint32_t(canvas.width) * bitsPerPixel + 31) / 32 * 4;
  const uint32_t offset = 14 + 40 + 4 * uint32_t(palette.size());
  const uint32_t imageBytes = rowBytes * canvas.height;

  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + imageBytes);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, canvas.width);
  Put32(out, canvas.height);  // positive: bottom-up
  Put16(out, 1);
  Put16(out, bitsPerPixel);
  Put32(out, 0);  // BI_RGB
  Put32(out, imageBytes);
  Put32(out, 3780);  // 96 dpi in pixels per metre
  Put32(out, 3780);
  Put32(out, 0);  // colours used: all 2^bits
  Put32(out, 0);
  for (Rgb c : palette) PutRgbQuad(out, c);

  for (int y = canvas.height - 1; y >= 0; y--) {
    const size_t start = out.size();
    for (int x = 0; x < canvas.width; x++) {
      const Rgb c = canvas.At(x, y);
      if (bitsPerPixel == 24) {
        out.push_back(uint8_t(c));
        out.push_back(uint8_t(c >> 8));
        out.push_back(uint8_t(c >> 16));
        continue;
      }
      const auto index = uint8_t(std::lower_bound(palette.begin(), palette.begin() + used, c) - palette.begin());
      if (bitsPerPixel == 8) {
        out.push_back(index);
      } else {
        // An even column opens a byte with its high half and the odd one fills the low half:
        // indices 3 and 10 give 0x3A.
        if (x % 2 == 0) out.push_back(uint8_t(index << 4));
        else out.back() |= uint8_t(index);
      }
    }
    out.resize(start + rowBytes, 0);
  }
  return out;
}
