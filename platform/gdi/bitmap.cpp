// Bitmap objects. Every bitmap keeps 32-bit pixels; a monochrome one holds
// only black and white in them.
#include <cstring>

#include "platform/base/error.h"
#include "platform/gdi/objects.h"

HBITMAP CreateCompatibleBitmap(HDC, int width, int height) {
  if (width == 0 || height == 0) return StockBitmap();
  auto bitmap = NewBitmap(width, height, 0);
  return bitmap ? static_cast<HBITMAP>(GdiInsert(bitmap)) : nullptr;
}

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD) {
  // Cleared first so that each failure below leaves the caller with a null pointer.
  if (bits) *bits = nullptr;
  // A height of INT32_MIN is refused because the negation below would overflow.
  if (!info || usage != DIB_RGB_COLORS || section || info->bmiHeader.biBitCount != 32 ||
      (info->bmiHeader.biCompression != BI_RGB && info->bmiHeader.biCompression != BI_BITFIELDS) ||
      info->bmiHeader.biHeight == INT32_MIN) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  int width = info->bmiHeader.biWidth;
  int height = info->bmiHeader.biHeight;
  bool bottomUp = height > 0;
  if (!bottomUp) height = -height;
  auto bitmap = NewBitmap(width, height, 0);
  if (!bitmap) return nullptr;
  bitmap->dib = true;
  // A positive height means the last row comes first in memory. The surface still counts rows from
  // the top: for 4 by 3 pixels it starts at storage + 8 with stride -4, so row 2 lands on storage
  // + 0.
  if (bottomUp) {
    bitmap->surface.pixels = bitmap->storage.data() + size_t(height - 1) * width;
    bitmap->surface.stride = -width;
  }
  HBITMAP handle = static_cast<HBITMAP>(GdiInsert(bitmap));
  if (handle && bits) *bits = bitmap->bits;
  return handle;
}

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 32)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (width == 0 || height == 0) return StockBitmap();
  auto bitmap = NewBitmap(width, height, 0);
  if (!bitmap) return nullptr;
  bitmap->mono = bitsPerPixel == 1;
  if (bits) {
    const BYTE* src = static_cast<const BYTE*>(bits);
    if (bitmap->mono) {
      // Source rows are padded to 16 bits: a width of 17 takes 4 bytes. The leftmost pixel is the
      // highest bit, so x = 9 tests 0x40 in byte 1.
      size_t rowBytes = size_t(width + 15) / 16 * 2;
      for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
          bool white = src[size_t(y) * rowBytes + size_t(x) / 8] & (0x80 >> (x & 7));
          bitmap->storage[size_t(y) * width + x] = white ? 0xFFFFFF : 0;
        }
    } else {
      // The source is read as packed rows without padding, then the top byte is cleared to leave
      // 24-bit colour.
      std::memcpy(bitmap->storage.data(), src, bitmap->storage.size() * 4);
      for (uint32_t& p : bitmap->storage) p &= 0xFFFFFF;
    }
  }
  return static_cast<HBITMAP>(GdiInsert(bitmap));
}

Surface* GdiBitmapSurface(HBITMAP handle) {
  // The returned pointer does not hold the bitmap: the shared reference taken here ends on return,
  // so the bitmap must be kept alive while it is used.
  auto bitmap = LookupBitmap(handle);
  return bitmap ? &bitmap->surface : nullptr;
}
