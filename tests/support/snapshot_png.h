// A `snap` PNG read back for checks over the whole screen.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Snapshot {
  bool ok = false;
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  // 0xRRGGBB of the pixel.
  uint32_t Pixel(int x, int y) const {
    const unsigned char* p = &rgb[((size_t)y * (size_t)width + (size_t)x) * 3];
    return (uint32_t)p[0] << 16 | (uint32_t)p[1] << 8 | p[2];
  }
};

// The PNG file's pixels; ok is false when it cannot be read.
Snapshot ReadSnapshot(const std::string& path);
