// A seeded mutation loop over the BMP reader: damaged files must be refused
// with an error, never crash or trip the sanitizers, and what is accepted
// must be consistent.
#include <gtest/gtest.h>

#include "platform/base/error.h"
#include "platform/gdi/bmp.h"
#include "platform/gdi/surface.h"
#include "tests/platform/gdi/bmp_writer.h"

namespace {

struct Random {
  uint64_t state;
  uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return uint32_t(state >> 16);
  }
  uint32_t Below(uint32_t n) { return Next() % n; }
};

std::vector<std::vector<BYTE>> Seeds() {
  std::vector<std::vector<BYTE>> seeds;
  for (int bpp : {1, 4, 8, 16, 24, 32})
    for (bool topDown : {false, true}) {
      BmpLayout layout;
      layout.width = 3 + bpp % 5;
      layout.height = 2;
      layout.bpp = bpp;
      layout.topDown = topDown;
      if (bpp <= 8)
        for (uint32_t i = 0; i < (1u << bpp) && i < 16; i++) layout.palette.push_back(i * 0x111111);
      if (bpp == 32 && topDown) {
        layout.compression = BI_BITFIELDS;
        layout.masks[0] = 0xFF0000, layout.masks[1] = 0xFF00, layout.masks[2] = 0xFF;
      }
      seeds.push_back(WriteBmp(layout, [&](int x, int y) { return uint32_t(x * 7 + y * 3); }));
    }
  return seeds;
}

// Header fields worth setting to edge values: sizes, offsets, dimensions,
// depth, compression, palette length.
const size_t kFields[] = {2, 10, 14, 18, 22, 26, 28, 30, 34, 46, 54, 58};
const uint32_t kValues[] = {0, 1, 2, 12, 40, 124, 0x7FFF, 0x8000, 0xFFFF, 0x10000, 0x7FFFFFFF,
                            0x80000000, 0xFFFFFFFF, 16384, 16385};

void Mutate(std::vector<BYTE>& f, Random& r) {
  int steps = 1 + int(r.Below(3));
  for (int s = 0; s < steps; s++) {
    switch (r.Below(5)) {
      case 0:  // flip a bit
        if (!f.empty()) f[r.Below(uint32_t(f.size()))] ^= BYTE(1 << r.Below(8));
        break;
      case 1:  // any byte
        if (!f.empty()) f[r.Below(uint32_t(f.size()))] = BYTE(r.Next());
        break;
      case 2: {  // a header field to an edge value, or a near one
        size_t at = kFields[r.Below(std::size(kFields))];
        uint32_t v = kValues[r.Below(std::size(kValues))] + r.Below(3) - 1;
        if (at + 4 <= f.size()) Put32(f, at, v);
        else if (at + 2 <= f.size()) Put16(f, at, v);
        break;
      }
      case 3:  // cut
        f.resize(r.Below(uint32_t(f.size() + 1)));
        break;
      default:  // grow
        f.resize(f.size() + r.Below(64), BYTE(r.Next()));
        break;
    }
  }
}

TEST(BmpFuzz, SurvivesMutatedFiles) {
  const std::vector<std::vector<BYTE>> seeds = Seeds();
  Random r{0x9E3779B97F4A7C15ull};
  int accepted = 0;
  for (int i = 0; i < 100000; i++) {
    std::vector<BYTE> file = seeds[r.Below(uint32_t(seeds.size()))];
    Mutate(file, r);
    BmpImage image;
    SetLastError(0);
    if (DecodeBmp(file.data(), file.size(), &image)) {
      accepted++;
      ASSERT_GT(image.width, 0);
      ASSERT_GT(image.height, 0);
      ASSERT_EQ(image.pixels.size(), size_t(image.width) * image.height);
      // An accepted file holds its pixels: the image is not larger than the file allows.
      ASSERT_LE(image.pixels.size(), file.size() * 8);
    } else {
      DWORD e = GetLastError();
      ASSERT_TRUE(e == ERROR_INVALID_DATA || e == ERROR_BAD_FORMAT) << e;
      ASSERT_TRUE(image.pixels.empty());
    }
    if (i % 1000 == 0) {  // the handle path as well
      HBITMAP bitmap = GdiLoadBmp(file.data(), file.size());
      if (bitmap) DeleteObject(bitmap);
    }
  }
  // The loop must exercise the reader's success path too, not only its checks.
  EXPECT_GT(accepted, 1000);
}

}  // namespace
