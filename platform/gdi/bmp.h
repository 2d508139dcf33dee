// The BMP file reader: 1, 4 and 8 bits a pixel with a palette, 16, 24 and
// 32 bits (uncompressed, or 16 and 32 bits with colour masks), bottom-up
// and top-down. The file is checked before anything is allocated: the
// pixel array must lie inside it and the size is capped, so a hostile file
// costs at most a bounded allocation.
#pragma once
#include <vector>

#include "platform/base/types.h"

struct BmpImage {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;          // as stored in the file
  std::vector<uint32_t> pixels;  // width * height, top-down, 0x00RRGGBB
};

// FALSE with ERROR_INVALID_DATA for a damaged file (truncated, bad sizes,
// offsets, masks or palette) or ERROR_BAD_FORMAT for a kind not read here
// (compressed, OS/2 headers).
BOOL DecodeBmp(const void* data, size_t size, BmpImage* image);
