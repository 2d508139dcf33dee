/*
 * Checks the BMP reader against files built in memory by the writer helper, so each expected pixel
 * follows from a formula rather than a stored picture. One test decodes a small pattern at several
 * depths and in both row orders. Another takes one good 8-bit file, damages it one way at a time
 * and expects a refusal with a particular error. The last sends that same good file through the
 * resource and device-file loaders, which use process-wide state that the test sets up itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "platform/base/device.h"
#include "platform/base/error.h"
#include "platform/base/resources.h"
#include "platform/gdi/bmp.h"
#include "platform/gdi/surface.h"
#include "tests/platform/gdi/bmp_writer.h"

namespace {

// Channels are only 0 or 0xFF, so colours survive the trip through 5 or 6 bits exactly and can be
// compared for equality.
const uint32_t kColors[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF};

// The expected colour of (x, y) in every test image.
uint32_t ColorAt(int x, int y, int n) { return kColors[(x + 2 * y) % n]; }

// One pixel format to try. With a palette, encode stays null and is never called, because the
// pixels are then indices.
struct DepthCase {
  const char* name;
  int bpp;
  DWORD compression;
  // In the order red, green, blue; all zero unless compression is BI_BITFIELDS.
  uint32_t masks[3];
  int colors;                                     // how many of kColors the image uses
  std::function<uint32_t(uint32_t color)> encode; // colour to raw pixel (no palette)
};

// Keeps the top five bits of each channel: red 0xFF0000 becomes 0x7C00.
uint32_t To555(uint32_t c) {
  return ((c >> 19) & 0x1F) << 10 | ((c >> 11) & 0x1F) << 5 | ((c >> 3) & 0x1F);
}
// Green keeps six bits here, so 0x00FF00 becomes 0x07E0 and red moves up to 0xF800.
uint32_t To565(uint32_t c) {
  return ((c >> 19) & 0x1F) << 11 | ((c >> 10) & 0x3F) << 5 | ((c >> 3) & 0x1F);
}

TEST(Bmp, ReadsEveryDepthInBothOrientations) {
  const DepthCase cases[] = {
      {"1 bit", 1, BI_RGB, {}, 2, nullptr},
      {"4 bits", 4, BI_RGB, {}, 6, nullptr},
      {"8 bits", 8, BI_RGB, {}, 6, nullptr},
      {"16 bits 5-5-5", 16, BI_RGB, {}, 6, To555},
      {"16 bits 5-6-5 masks", 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}, 6, To565},
      {"24 bits", 24, BI_RGB, {}, 6, [](uint32_t c) { return c; }},
      {"32 bits", 32, BI_RGB, {}, 6, [](uint32_t c) { return c; }},
      {"32 bits masks", 32, BI_BITFIELDS, {0x0000FF00, 0x00FF0000, 0xFF000000}, 6,
       [](uint32_t c) { return ((c >> 16) & 0xFF) << 8 | ((c >> 8) & 0xFF) << 16 | (c & 0xFF) << 24; }},
  };
  for (const DepthCase& dc : cases)
    for (bool topDown : {false, true}) {
      BmpLayout layout;
      layout.bpp = dc.bpp;
      layout.topDown = topDown;
      layout.compression = dc.compression;
      std::copy(std::begin(dc.masks), std::end(dc.masks), layout.masks);
      if (dc.bpp <= 8) {
        // The palette lists the colours in reverse, so an index is not its colour.
        for (int i = dc.colors - 1; i >= 0; i--) layout.palette.push_back(kColors[i]);
      }
      // With six colours, pixel (2, 0) wants kColors[2]; the reversed palette holds it at index 6
      // - 1 - 2 = 3, so a reader that skips the palette lookup fails.
      std::vector<BYTE> file = WriteBmp(layout, [&](int x, int y) {
        int i = (x + 2 * y) % dc.colors;
        return dc.bpp <= 8 ? uint32_t(dc.colors - 1 - i) : dc.encode(kColors[i]);
      });
      BmpImage image;
      ASSERT_TRUE(DecodeBmp(file.data(), file.size(), &image)) << dc.name;
      ASSERT_EQ(image.width, 5);
      ASSERT_EQ(image.height, 3);
      EXPECT_EQ(image.bitsPerPixel, dc.bpp);
      for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++)
          ASSERT_EQ(image.pixels[size_t(y) * 5 + x], ColorAt(x, y, dc.colors))
              << dc.name << (topDown ? " top-down" : " bottom-up") << " at " << x << "," << y;
    }
}

// Pixel indices run up to 5 and the palette has exactly six entries, so shortening the palette
// alone makes the file invalid.
std::vector<BYTE> ValidFile() {
  BmpLayout layout;
  layout.palette.assign(std::begin(kColors), std::end(kColors));
  return WriteBmp(layout, [](int x, int y) { return uint32_t((x + 2 * y) % 6); });
}

// One way to spoil a good file, and the error the reader must then report.
struct BadCase {
  const char* name;
  std::function<void(std::vector<BYTE>&)> damage;
  DWORD error;
};

TEST(Bmp, RefusesDamagedFiles) {
  // Offsets are those of the standard headers: 10 pixel offset, 14 header size, 18 width, 22
  // height, 26 planes, 28 depth, 30 compression, 46 palette length. ERROR_BAD_FORMAT marks
  // recognised kinds of BMP that the reader does not support; damage gives ERROR_INVALID_DATA. The
  // height 0x80000000 matters because its negation does not fit in 32 bits.
  const BadCase cases[] = {
      {"not a BMP", [](auto& f) { f[0] = 'X'; }, ERROR_INVALID_DATA},
      {"header cut", [](auto& f) { f.resize(30); }, ERROR_INVALID_DATA},
      {"pixels cut", [](auto& f) { f.pop_back(); }, ERROR_INVALID_DATA},
      {"huge width", [](auto& f) { Put32(f, 18, 1u << 20); }, ERROR_INVALID_DATA},
      {"huge, but a small file", [](auto& f) { Put32(f, 18, 4000); Put32(f, 22, 4000); }, ERROR_INVALID_DATA},
      {"zero width", [](auto& f) { Put32(f, 18, 0); }, ERROR_INVALID_DATA},
      {"zero height", [](auto& f) { Put32(f, 22, 0); }, ERROR_INVALID_DATA},
      {"most negative height", [](auto& f) { Put32(f, 22, 0x80000000u); }, ERROR_INVALID_DATA},
      {"offset past the end", [](auto& f) { Put32(f, 10, uint32_t(f.size() + 1)); }, ERROR_INVALID_DATA},
      {"offset into the palette", [](auto& f) { Put32(f, 10, 60); }, ERROR_INVALID_DATA},
      {"palette too long", [](auto& f) { Put32(f, 46, 300); }, ERROR_INVALID_DATA},
      {"index beyond the palette", [](auto& f) { Put32(f, 46, 2); }, ERROR_INVALID_DATA},
      {"odd depth", [](auto& f) { Put16(f, 28, 7); }, ERROR_INVALID_DATA},
      {"two planes", [](auto& f) { Put16(f, 26, 2); }, ERROR_INVALID_DATA},
      {"unknown header size", [](auto& f) { Put32(f, 14, 44); }, ERROR_INVALID_DATA},
      {"run-length compressed", [](auto& f) { Put32(f, 30, 1); }, ERROR_BAD_FORMAT},
      {"OS/2 header", [](auto& f) { Put32(f, 14, 12); }, ERROR_BAD_FORMAT},
  };
  for (const BadCase& bc : cases) {
    std::vector<BYTE> file = ValidFile();
    bc.damage(file);
    BmpImage image;
    // Cleared so that an error left by the previous case cannot pass for this one.
    SetLastError(0);
    EXPECT_FALSE(DecodeBmp(file.data(), file.size(), &image)) << bc.name;
    EXPECT_EQ(GetLastError(), bc.error) << bc.name;
    EXPECT_TRUE(image.pixels.empty()) << bc.name;
  }
  // Masks must be non-zero and contiguous.
  for (uint32_t red : {0u, 0x00FF00FFu}) {
    // Only red varies: 0 has no bits at all, and 0x00FF00FF has a gap between its two runs.
    BmpLayout layout;
    layout.bpp = 32;
    layout.compression = BI_BITFIELDS;
    layout.masks[0] = red, layout.masks[1] = 0xFF00, layout.masks[2] = 0xFF;
    std::vector<BYTE> file = WriteBmp(layout, [](int, int) { return 0u; });
    BmpImage image;
    EXPECT_FALSE(DecodeBmp(file.data(), file.size(), &image)) << std::hex << red;
  }
}

TEST(Bmp, LoadsFromResourcesAndDeviceFiles) {
  std::vector<BYTE> file = ValidFile();
  const ResourceEntry entries[] = {{RT_BITMAP, 150, file.data(), file.size()}};
  RegisterModuleResources(nullptr, entries, 1);
  HBITMAP fromResource = LoadBitmapW(nullptr, MAKEINTRESOURCE(150));
  ASSERT_NE(fromResource, nullptr);
  BITMAP bm;
  ASSERT_EQ(GetObject(fromResource, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 5);
  EXPECT_EQ(bm.bmHeight, 3);
  // Pixel 1 is (1, 0), whose index is 1, and this palette is in kColors order.
  EXPECT_EQ(GdiBitmapSurface(fromResource)->pixels[1], kColors[1]);
  DeleteObject(fromResource);
  EXPECT_EQ(LoadBitmapW(nullptr, MAKEINTRESOURCE(151)), nullptr);
  // Unregisters the entries, which point into this test's local data.
  RegisterModuleResources(nullptr, nullptr, 0);

  // A writable array, since mkdtemp replaces the X's in place.
  char folder[] = "/tmp/gdi-bmp-XXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  Device().folder = folder;
  // The temporary stream closes at the end of this statement, so the data is on disk before the
  // loader opens the file.
  std::ofstream(std::string(folder) + "/icons.bmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
  HBITMAP fromFile = SHLoadDIBitmap(u"\\icons.bmp");
  ASSERT_NE(fromFile, nullptr);
  ASSERT_EQ(GetObject(fromFile, sizeof bm, &bm), int(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 5);
  DeleteObject(fromFile);
  EXPECT_EQ(SHLoadDIBitmap(u"\\missing.bmp"), nullptr);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(SHLoadDIBitmap(u"\\..\\icons.bmp"), nullptr);  // outside the device folder
  // The file goes first, as rmdir removes only an empty directory.
  std::remove((std::string(folder) + "/icons.bmp").c_str());
  rmdir(folder);
}

}  // namespace
