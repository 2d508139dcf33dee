// The colour scheme table, its groups, its registry load, the HSL model,
// and the category colour table with its default colours.
#include <cmath>

#include "settings/category_props.h"
#include "settings/item_colors.h"
#include "settings/settings_registry.h"
#include "tests/settings/settings_test_support.h"

namespace {

// Gives the largest difference found in the three colour bytes. 0x102030 against 0x112830 differs
// by 1, 8 and 0, so the result is 8. The casts to int come before the subtraction because unsigned
// bytes would wrap when b is larger.
int ChannelStep(COLORREF a, COLORREF b) {
  int worst = 0;
  for (int shift = 0; shift < 24; shift += 8)
    worst = std::max(worst, std::abs((int)((a >> shift) & 0xFF) - (int)((b >> shift) & 0xFF)));
  return worst;
}

TEST(ItemColors, GroupsAndReset) {
  EXPECT_EQ(FirstItemOfGroup(0), 0);
  EXPECT_EQ(FirstItemOfGroup(1), 14);
  EXPECT_EQ(FirstItemOfGroup(2), 23);
  EXPECT_EQ(FirstItemOfGroup(3), 32);
  EXPECT_EQ(FirstItemOfGroup(4), 36);
  // The last group has to end exactly at the end of the table.
  EXPECT_EQ(FirstItemOfGroup(4) + kItemColorGroupSizes[4], kItemColorCount);
  EXPECT_EQ(std::u16string(itemColorNames[16]), u"'All Day' text");
  EXPECT_EQ(std::u16string(itemColorNames[37]), u"Text Color");

  // A marker colour in every entry shows which ones a reset touches: group 2 starts at 23 and
  // group 3 at 32, so 23 to 31 must change and the rest must keep the marker.
  for (int n = 0; n < kItemColorCount; n++) itemColors[n] = 0x010203;
  resetItemColors(2);
  for (int n = 0; n < kItemColorCount; n++)
    EXPECT_EQ((COLORREF)itemColors[n].load(), n >= 23 && n <= 31 ? kDefaultItemColors[n] : 0x010203u) << n;
  resetItemColors(kAllItemColorGroups);
  for (int n = 0; n < kItemColorCount; n++) EXPECT_EQ((COLORREF)itemColors[n].load(), kDefaultItemColors[n]);
}

TEST(ItemColors, HslValues) {
  double h, s, l;
  rgbToHsl(0x808080, &h, &s, &l);
  EXPECT_EQ(h, 0);
  EXPECT_EQ(s, 0);
  EXPECT_NEAR(l, 0.502, 0.001);
  // 128 / 255 is about 0.502, and 0.502 x 240 = 120.5 is cut to 120.
  EXPECT_EQ((int)(l * 240), 120);
  // Hue is a fraction of the full circle, so a third is green. COLORREF has red in its low byte,
  // which makes pure red 0x0000FF.
  EXPECT_EQ(hslToRgb(0, 1, 0.5), 0x0000FFu);
  EXPECT_EQ(hslToRgb(1.0 / 3, 1, 0.5), 0x00FF00u);
  EXPECT_EQ(hslToRgb(0, 0, 1), 0xFFFFFFu);
  // Lightness past the ends stays within the channel bytes.
  EXPECT_EQ(hslToRgb(0, 1, 1.2), 0xFFFFFFu);
  EXPECT_EQ(hslToRgb(0, 1, -0.2), 0x000000u);
}

TEST(ItemColors, HslRoundTripsWithinOneStep) {
  std::vector<COLORREF> colors(kDefaultItemColors, kDefaultItemColors + kItemColorCount);
  // Steps of 17 spread 16 levels evenly from 0 to 255, giving 4096 colours besides the defaults.
  for (int r = 0; r < 16; r++)
    for (int g = 0; g < 16; g++)
      for (int b = 0; b < 16; b++) colors.push_back((COLORREF)(r * 17 + (g * 17 << 8) + (b * 17 << 16)));
  for (COLORREF color : colors) {
    double h, s, l;
    rgbToHsl(color, &h, &s, &l);
    EXPECT_LE(ChannelStep(hslToRgb(h, s, l), color), 1) << std::hex << color;
  }
}

class StoredColors : public SettingsTest {};

TEST_F(StoredColors, LoadTakesStoredValuesOverDefaults) {
  createSettingsKey();
  setRegDword(u"itemcolor0", 0x0A0B0C);
  setRegDword(u"itemcolor37", 0x112233);
  loadItemColors();
  EXPECT_EQ(itemColors[0], 0x0A0B0C);
  EXPECT_EQ(itemColors[37], 0x112233);
  // Entries with no stored value keep their defaults even when their neighbours are loaded.
  for (int n = 1; n < 37; n++) EXPECT_EQ((COLORREF)itemColors[n].load(), kDefaultItemColors[n]);
}

TEST(CategoryColorTable, DefaultsByPositionAmongUnstoredLabels) {
  WCHAR labels[9][kCategoryLabelChars] = {u"A", u"B", u"C", u"D", u"E", u"F", u"G", u"H", u"I"};
  CategoryColorEntry* table = buildCategoryColorTable(labels, 9, nullptr, 0);
  for (int n = 0; n < 8; n++) EXPECT_EQ(table[n].color, kDefaultCategoryColors[n]);
  EXPECT_EQ(table[8].color, 0xFF7777u);  // wraps
  delete[] table;

  // A stored label keeps its own colour and uses up no default, so A gets the first default and C
  // the second.
  CategoryProps stored[1] = {{u"B", 0x010101, 9}};
  table = buildCategoryColorTable(labels, 3, stored, 1);
  EXPECT_EQ(table[0].color, 0xFF7777u);
  EXPECT_EQ(table[1].color, 0x010101u);
  EXPECT_EQ(table[1].reserved, 9);
  EXPECT_EQ(table[2].color, 0x9FFF9Fu);  // the second default: B took none
  EXPECT_EQ(table[2].reserved, 0);
  delete[] table;
  // No labels means no table, so there is nothing to free here; the tables above belong to the
  // caller.
  EXPECT_EQ(buildCategoryColorTable(labels, 0, stored, 1), nullptr);
}

}  // namespace
