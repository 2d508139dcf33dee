// Bitmaps from the program's resources and from BMP files of the device.
#include <cstdio>
#include <sys/stat.h>

#include "platform/base/device.h"
#include "platform/base/error.h"
#include "platform/base/resources.h"
#include "platform/gdi/bmp.h"
#include "platform/gdi/objects.h"

namespace {
// Larger files cannot hold a bitmap within the pixel cap.
constexpr long long kMaxFileBytes = 4 * kMaxBitmapPixels + 64 * 1024;
}

// The decoder already puts the top row first, so the surface uses a positive stride equal to the
// width. The pixels are moved into storage before the pointers are taken, so surface and bits
// refer to the buffer the bitmap owns.
HBITMAP GdiLoadBmp(const void* data, size_t size) {
  BmpImage image;
  if (!DecodeBmp(data, size, &image)) return nullptr;
  auto bitmap = std::make_shared<BitmapObject>();
  bitmap->storage = std::move(image.pixels);
  bitmap->surface = Surface{image.width, image.height, image.width, bitmap->storage.data()};
  bitmap->bits = bitmap->storage.data();
  return static_cast<HBITMAP>(GdiInsert(bitmap));
}

HBITMAP LoadBitmapW(HINSTANCE module, const WCHAR* name) {
  // Integer identifiers travel inside the pointer value, so resource 101 arrives as address 101;
  // real strings are not looked up.
  if (!IS_INTRESOURCE(name)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const ResourceEntry* entry = FindModuleResource(module, RT_BITMAP, int(uintptr_t(name)));
  if (!entry) return nullptr;
  return GdiLoadBmp(entry->data, entry->size);
}

HBITMAP SHLoadDIBitmap(const WCHAR* path) {
  std::string host;
  if (!path || !ResolveDevicePath(path, &host)) return nullptr;
  FILE* f = std::fopen(host.c_str(), "rb");
  if (!f) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  struct stat info;
  std::vector<BYTE> bytes;
  // Checked on the open file before memory is reserved, so the cap bounds the allocation and
  // directories or devices are turned away.
  bool ok = fstat(fileno(f), &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxFileBytes;
  if (ok) {
    bytes.resize(size_t(info.st_size));
    // A short read counts as failure, while an empty file passes here and is refused by DecodeBmp.
    ok = std::fread(bytes.data(), 1, bytes.size(), f) == bytes.size();
  }
  std::fclose(f);
  if (!ok) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  return GdiLoadBmp(bytes.data(), bytes.size());
}
