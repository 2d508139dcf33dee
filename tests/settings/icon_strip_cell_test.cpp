/*
 * Fills the strip fields of the shared settings record by hand, then checks which strip and cell
 * IconStripCell picks for a number.
 */
#include <gtest/gtest.h>

#include "settings/settings_record.h"

namespace {

TEST(IconStripCell, BuiltInCellsThenIconsBmpThenTheFallbackCell) {
  HBITMAP builtIn = (HBITMAP)(uintptr_t)0x10;
  HBITMAP custom = (HBITMAP)(uintptr_t)0x20;
  settingsRecord.iconStrip = builtIn;
  settingsRecord.customIconStrip = custom;
  settingsRecord.builtInIconCount = 46;
  struct Case {
    int32_t customLoaded, number;
    BOOL drawn;
    HBITMAP strip;
    int32_t cell;
  };
  // With 46 built-in icons, number 50 means custom cell 50 - 46 = 4. Without custom icons 46 falls
  // back to built-in cell 2.
  const Case cases[] = {
      {0, 0, TRUE, builtIn, 0},   {0, 45, TRUE, builtIn, 45}, {0, 46, TRUE, builtIn, 2},
      {1, 45, TRUE, builtIn, 45}, {1, 46, TRUE, custom, 0},   {1, 50, TRUE, custom, 4},
      {0, -3, FALSE, builtIn, -3},
  };
  for (const Case& c : cases) {
    settingsRecord.customIconsLoaded = c.customLoaded;
    HBITMAP strip = nullptr;
    int32_t cell = -99;
    SCOPED_TRACE(c.number);
    EXPECT_EQ(IconStripCell(c.number, &strip, &cell), c.drawn);
    EXPECT_EQ(strip, c.strip);
    EXPECT_EQ(cell, c.cell);
  }
  // Clears the made-up handles from the shared record.
  settingsRecord.iconStrip = nullptr;
  settingsRecord.customIconStrip = nullptr;
  HBITMAP strip;
  int32_t cell;
  EXPECT_FALSE(IconStripCell(0, &strip, &cell));  // no strip loaded
}

}  // namespace
