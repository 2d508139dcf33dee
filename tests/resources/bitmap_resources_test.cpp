// The program's bitmaps: every one loads through the device's bitmap loader at
// the size the layouts rely on, the category strips hold distinct icons on the
// transparent colour, and the committed files are what bmpgen draws.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <vector>

#include "pictures.h"
#include "platform/gdi/gdi.h"
#include "resources/bitmap_resources.h"

namespace {
// Holds what a bitmap must measure; a bitsPerPixel of 0 switches the depth check off for that row.
struct Expected {
  int id;
  int width;
  int height;
  int bitsPerPixel;
};

// Each id may stand here once. The test compares the number of rows with the number of registered
// bitmaps and then looks up every row, so a repeated id could hide a bitmap that has no row.
const Expected kBitmaps[] = {
    {107, 8, 8, 8},     {157, 16, 16, 8},   {131, 9, 8, 4},     {158, 16, 16, 8},   {117, 414, 9, 8},
    {171, 1098, 18, 24}, {129, 131, 16, 4}, {1590, 128, 32, 24}, {188, 13, 15, 24},  {187, 22, 26, 24},
    {152, 6, 9, 8},     {155, 9, 17, 8},    {153, 6, 9, 8},     {156, 9, 17, 8},    {151, 33, 29, 8},
    {150, 68, 57, 8},   {146, 16, 14, 8},   {159, 32, 28, 8},   {143, 16, 14, 8},   {160, 32, 28, 8},
    {163, 18, 14, 8},   {165, 32, 30, 8},   {164, 18, 14, 8},   {166, 32, 30, 8},   {180, 16, 12, 24},
    {179, 31, 24, 24},  {182, 14, 12, 24},  {181, 29, 24, 24},  {184, 11, 11, 4},   {183, 22, 24, 4},
    {186, 11, 11, 4},   {185, 22, 24, 4},   {174, 19, 16, 8},   {1804, 38, 32, 8},  {176, 19, 16, 8},
    {1805, 38, 32, 8},
    // held but drawn by no screen: any depth
    {112, 71, 40, 0},   {113, 71, 40, 0},   {114, 71, 40, 0},   {118, 7, 4, 0},     {161, 17, 9, 0},
    {168, 142, 80, 0},  {169, 142, 80, 0},  {170, 142, 80, 0},  {1802, 64, 62, 0},  {1803, 32, 31, 0},
};

constexpr COLORREF kMagentaKey = RGB(255, 0, 255);

// Reads the 16-bit little-endian bit count at byte 28 of a BMP file, which is 14 bytes of file
// header plus 14 into the info header. Bytes 0x18 0x00 give 24. The entry must not be null; the
// caller has loaded the same id by then.
int FileBitsPerPixel(const ResourceEntry* entry) {
  const auto* bytes = static_cast<const unsigned char*>(entry->data);
  return bytes[28] | bytes[29] << 8;
}

class BitmapResources : public ::testing::Test {
 protected:
  void SetUp() override { RegisterBitmapResources(); }
};

TEST_F(BitmapResources, EveryBitmapLoadsWithItsStatedSizeAndDepth) {
  size_t count = 0;
  BitmapResourceEntries(&count);
  EXPECT_EQ(count, std::size(kBitmaps));  // with every id found below: no bitmap missing, none extra
  for (const Expected& expected : kBitmaps) {
    SCOPED_TRACE(expected.id);
    HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCE(expected.id));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    // A failed query ends the test here, since the checks below would otherwise compare the zeros
    // of an unfilled info.
    ASSERT_EQ(GetObject(bitmap, sizeof info, &info), int(sizeof info));
    EXPECT_EQ(info.bmWidth, expected.width);
    EXPECT_EQ(info.bmHeight, expected.height);
    if (expected.bitsPerPixel) {
      EXPECT_EQ(FileBitsPerPixel(FindModuleResource(nullptr, RT_BITMAP, expected.id)), expected.bitsPerPixel);
    }
    DeleteObject(bitmap);
  }
}

// Runs both strips through the same checks, first each icon by itself and then each pair of icons.
TEST_F(BitmapResources, IconStripsHoldDistinctIconsOnMagenta) {
  struct Strip {
    int id, cell, icons;
  };
  for (const Strip& strip : {Strip{IDB_ICON_STRIP_LOWDPI, kIconCellLowDpi, 46}, Strip{IDB_ICON_STRIP, kIconCell, 61}}) {
    SCOPED_TRACE(strip.id);
    HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCE(strip.id));
    ASSERT_NE(bitmap, nullptr);
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    // The low-resolution strip is 414 pixels wide, so 414 / 9 = 46 icons; the other is 1098, so
    // 1098 / 18 = 61.
    EXPECT_EQ(info.bmWidth / strip.cell, strip.icons);  // the built-in icon count
    EXPECT_EQ(info.bmHeight, strip.cell);

    HDC dc = CreateCompatibleDC(nullptr);
    // GetPixel needs the bitmap selected into a device context. The previous object is kept
    // because it has to go back before the bitmap is deleted.
    HGDIOBJ old = SelectObject(dc, bitmap);
    std::vector<std::vector<COLORREF>> cells(strip.icons);
    for (int i = 0; i < strip.icons; i++) {
      int magenta = 0;
      for (int y = 0; y < strip.cell; y++)
        for (int x = 0; x < strip.cell; x++) {
          // Pixels are stored row by row within the cell, so the same index means the same
          // position in two icons and they can be compared directly.
          cells[i].push_back(GetPixel(dc, i * strip.cell + x, y));
          magenta += cells[i].back() == kMagentaKey;
        }
      const int area = strip.cell * strip.cell;
      EXPECT_GT(magenta, 0) << "icon " << i << " has no transparent background";
      // The division drops the fraction: a 9-pixel cell has 81 pixels and 81 / 5 = 16, so 17 must
      // be picture; an 18-pixel cell has 324 and needs 65.
      EXPECT_GT(area - magenta, area / 5) << "icon " << i << " has too little picture";
    }
    for (int i = 0; i < strip.icons; i++)
      for (int j = i + 1; j < strip.icons; j++) {
        int differing = 0;
        for (size_t p = 0; p < cells[i].size(); p++) differing += cells[i][p] != cells[j][p];
        // Two icons must differ in at least one cell width of pixels, 9 of 81 or 18 of 324, so a
        // stray dot does not count as a new icon.
        EXPECT_GE(differing, strip.cell) << "icons " << i << " and " << j << " look alike";
      }
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
}

// Also checks the file encoding: every depth decodes to the very pixels drawn.
TEST_F(BitmapResources, CommittedFilesAreWhatTheGeneratorDraws) {
  HDC dc = CreateCompatibleDC(nullptr);
  for (const BitmapSpec& spec : BitmapSpecs()) {
    SCOPED_TRACE(BitmapFileName(spec));
    const ResourceEntry* entry = FindModuleResource(nullptr, RT_BITMAP, spec.id);
    ASSERT_NE(entry, nullptr);
    const std::vector<uint8_t> drawn = BitmapFile(spec);
    // The sizes must agree before memcmp runs, or it could read past the end of the shorter data.
    ASSERT_EQ(entry->size, drawn.size());
    EXPECT_EQ(std::memcmp(entry->data, drawn.data(), drawn.size()), 0) << "run bmpgen resources/bitmaps and commit";

    const Canvas canvas = DrawBitmap(spec);
    HBITMAP bitmap = LoadBitmapW(nullptr, MAKEINTRESOURCE(spec.id));
    ASSERT_NE(bitmap, nullptr);
    HGDIOBJ old = SelectObject(dc, bitmap);
    int wrong = 0;
    for (int y = 0; y < canvas.height; y++)
      for (int x = 0; x < canvas.width; x++) {
        const Rgb c = canvas.At(x, y);
        // The canvas keeps red in the high byte while COLORREF keeps it in the low one, so the
        // channels are repacked: 0xFF8000 becomes RGB(255, 128, 0). Mismatches are counted to give
        // one failure for a bitmap instead of one for each pixel.
        wrong += GetPixel(dc, x, y) != RGB(c >> 16, (c >> 8) & 0xFF, c & 0xFF);
      }
    EXPECT_EQ(wrong, 0);
    SelectObject(dc, old);
    DeleteObject(bitmap);
  }
  DeleteDC(dc);
}
}  // namespace
