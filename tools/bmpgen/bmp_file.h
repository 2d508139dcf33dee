// Writes a picture as a BMP file image (uncompressed, bottom-up) of 4, 8 or
// 24 bits per pixel. A 4- or 8-bit file's palette is the picture's own colours,
// sorted and padded with black to the full 16 or 256 entries.
#pragma once
#include <cstdint>
#include <vector>

#include "canvas.h"

std::vector<uint8_t> EncodeBmp(const Canvas& canvas, int bitsPerPixel);
