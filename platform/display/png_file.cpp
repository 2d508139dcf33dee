/*
 * Writes a surface to disk as an 8-bit RGB PNG through libpng, converting one row at a time.
 * Failures after the file is opened meet in one cleanup path, which removes the file and sets the
 * last error.
 */
#include "platform/display/png_file.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "platform/base/error.h"
#include "platform/gdi/surface.h"

BOOL WritePngFile(const std::string& path, const Surface& surface) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row((size_t)surface.width * 3);
  bool ok = png && info;
  // libpng reports errors by jumping back here, which skips the writing and goes on to the
  // cleanup.
  if (ok && setjmp(png_jmpbuf(png))) ok = false;
  if (ok) {
    png_init_io(png, file);
    png_set_IHDR(png, info, (png_uint_32)surface.width, (png_uint_32)surface.height, 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < surface.height; y++) {
      // The stride counts pixels, not bytes, as src steps in 32-bit units.
      const uint32_t* src = surface.pixels + (ptrdiff_t)y * surface.stride;
      for (int x = 0; x < surface.width; x++) {
        // Red sits in bits 16 to 23; the top byte is dropped.
        row[(size_t)x * 3] = (png_byte)(src[x] >> 16);
        row[(size_t)x * 3 + 1] = (png_byte)(src[x] >> 8);
        row[(size_t)x * 3 + 2] = (png_byte)src[x];
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
  // Buffered data may fail to reach the disk only at closing, so this result counts as well.
  if (std::fclose(file) != 0) ok = false;
  if (!ok) {
    std::remove(path.c_str());
    SetLastError(ERROR_WRITE_FAULT);
    return FALSE;
  }
  return TRUE;
}
