/*
 * Decodes an uncompressed BMP held in memory into top-down 0x00RRGGBB pixels. DecodeBmp checks the
 * headers, works out the channel masks or the palette, makes sure the pixel rows fit inside the
 * buffer, and then converts each pixel through one of the two. The order matters, since later
 * reads rely on earlier bounds checks. The result is handed over at the end, so a failure sets the
 * last error and leaves the caller's image unchanged.
 */
#include "platform/gdi/bmp.h"

#include <bit>
#include <new>

#include "platform/base/error.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"

namespace {

// Assembled byte by byte in little-endian order, so unaligned fields are fine and the host's byte
// order plays no part.
uint32_t U16(const BYTE* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8; }
uint32_t U32(const BYTE* p) { return U16(p) | U16(p + 2) << 16; }
int32_t I32(const BYTE* p) { return int32_t(U32(p)); }

BOOL Fail(DWORD code) {
  SetLastError(code);
  return FALSE;
}

// A colour mask as a shift and a width; widths above 8 keep the top 8 bits.
struct Channel {
  int shift = 0;
  int bits = 0;
  // Splits a mask into its parts: 0x03E0 gives shift 5 and 5 bits. A zero mask or one with gaps is
  // refused; Get needs at least one bit, or its loop would not end.
  bool Set(uint32_t mask) {
    if (mask == 0) return false;
    shift = std::countr_zero(mask);
    uint32_t m = mask >> shift;
    bits = std::popcount(m);
    return (m & (m + 1)) == 0;  // contiguous
  }
  uint32_t Get(uint32_t value) const {
    uint32_t v = (value >> shift) & ((uint64_t(1) << bits) - 1);
    if (bits >= 8) return v >> (bits - 8);
    // Widen by repeating the top bits: 5-bit 31 becomes 255.
    uint32_t out = 0;
    // For the 5-bit value 16, two rounds build 1000010000 (528); the shift then drops the 2
    // surplus bits and gives 132.
    for (int filled = 0; filled < 8; filled += bits) out = (out << bits) | v;
    return (out >> (((8 + bits - 1) / bits) * bits - 8)) & 0xFF;
  }
};

constexpr size_t kFileHeader = 14;

}  // namespace

BOOL DecodeBmp(const void* data, size_t size, BmpImage* image) {
  const BYTE* file = static_cast<const BYTE*>(data);
  if (!file || !image || size < kFileHeader + 4 || file[0] != 'B' || file[1] != 'M')
    return Fail(ERROR_INVALID_DATA);
  uint32_t offBits = U32(file + 10);
  uint32_t headerSize = U32(file + 14);
  if (headerSize == 12 || headerSize == 64) return Fail(ERROR_BAD_FORMAT);  // OS/2 headers
  if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
      headerSize != 124)
    return Fail(ERROR_INVALID_DATA);
  if (kFileHeader + headerSize > size) return Fail(ERROR_INVALID_DATA);
  const BYTE* h = file + kFileHeader;
  int32_t width = I32(h + 4);
  int32_t height = I32(h + 8);
  uint32_t planes = U16(h + 12);
  uint32_t bpp = U16(h + 14);
  uint32_t compression = U32(h + 16);
  uint32_t colorsUsed = U32(h + 32);

  // INT32_MIN has no positive counterpart, so it must be refused before the sign is flipped.
  if (planes != 1 || width <= 0 || height == 0 || height == INT32_MIN)
    return Fail(ERROR_INVALID_DATA);
  bool topDown = height < 0;
  if (topDown) height = -height;
  if (width > kMaxBitmapSide || height > kMaxBitmapSide ||
      int64_t(width) * height > kMaxBitmapPixels)
    return Fail(ERROR_INVALID_DATA);
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
    return Fail(ERROR_INVALID_DATA);
  if (compression != BI_RGB && compression != BI_BITFIELDS) return Fail(ERROR_BAD_FORMAT);
  if (compression == BI_BITFIELDS && bpp != 16 && bpp != 32) return Fail(ERROR_INVALID_DATA);

  // Colour masks follow a 40-byte header, or are part of a longer one.
  size_t tableStart = kFileHeader + headerSize;
  Channel red, green, blue;
  if (compression == BI_BITFIELDS) {
    const BYTE* masks = h + 40;
    // Here the masks lie beyond the header already checked, so they need a bounds check of their
    // own and push the earliest pixel offset back by 12.
    if (headerSize == 40) {
      if (tableStart + 12 > size) return Fail(ERROR_INVALID_DATA);
      tableStart += 12;
    }
    if (!red.Set(U32(masks)) || !green.Set(U32(masks + 4)) || !blue.Set(U32(masks + 8)))
      return Fail(ERROR_INVALID_DATA);
  } else if (bpp == 16) {
    red.Set(0x7C00), green.Set(0x03E0), blue.Set(0x001F);
  } else {
    red.Set(0xFF0000), green.Set(0x00FF00), blue.Set(0x0000FF);
  }

  std::vector<uint32_t> palette;
  if (bpp <= 8) {
    uint32_t most = 1u << bpp;
    // Zero colours used means a full table, 256 entries at 8 bits. The table must end before the
    // pixel data starts.
    uint32_t count = colorsUsed ? colorsUsed : most;
    if (count > most) return Fail(ERROR_INVALID_DATA);
    if (tableStart + size_t(count) * 4 > size || tableStart + size_t(count) * 4 > offBits)
      return Fail(ERROR_INVALID_DATA);
    palette.resize(count);
    for (uint32_t i = 0; i < count; i++) {
      const BYTE* q = file + tableStart + size_t(i) * 4;
      palette[i] = uint32_t(q[2]) << 16 | uint32_t(q[1]) << 8 | q[0];
    }
  }

  // Rows are padded to 4 bytes: 5 pixels at 24 bits are 120 bits, which round up to 16 bytes.
  uint64_t stride = (uint64_t(width) * bpp + 31) / 32 * 4;
  // Testing offBits against size first keeps the subtraction from wrapping.
  if (offBits < tableStart || offBits > size || stride * uint64_t(height) > size - offBits)
    return Fail(ERROR_INVALID_DATA);

  std::vector<uint32_t> pixels;
  try {
    pixels.resize(size_t(width) * height);
  } catch (const std::bad_alloc&) {
    return Fail(ERROR_NOT_ENOUGH_MEMORY);
  }
  for (int32_t y = 0; y < height; y++) {
    // With a positive height the file stores the bottom row first, so output row 0 reads the last
    // stored row.
    const BYTE* row = file + offBits + stride * uint64_t(topDown ? y : height - 1 - y);
    uint32_t* out = pixels.data() + size_t(y) * width;
    for (int32_t x = 0; x < width; x++) {
      uint32_t v;
      switch (bpp) {
        case 1: v = (row[x >> 3] >> (7 - (x & 7))) & 1; break;
        case 4: v = (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF; break;
        case 8: v = row[x]; break;
        case 16: v = U16(row + 2 * size_t(x)); break;
        case 24: v = U16(row + 3 * size_t(x)) | uint32_t(row[3 * size_t(x) + 2]) << 16; break;
        default: v = U32(row + 4 * size_t(x)); break;
      }
      if (bpp <= 8) {
        // A palette shorter than the full range leaves some indices without a colour.
        if (v >= palette.size()) return Fail(ERROR_INVALID_DATA);
        out[x] = palette[v];
      } else {
        out[x] = red.Get(v) << 16 | green.Get(v) << 8 | blue.Get(v);
      }
    }
  }
  image->width = width;
  image->height = height;
  image->bitsPerPixel = int(bpp);
  image->pixels = std::move(pixels);
  return TRUE;
}
