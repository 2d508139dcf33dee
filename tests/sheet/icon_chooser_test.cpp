// The icon chooser's scroll limit: the rows of four icons beyond those shown.
#include <gtest/gtest.h>

#include "sheet/icon_chooser.h"

namespace {

TEST(IconChooser, ScrollsOnlyByTheRowsBeyondTheShownOnes) {
  struct Case {
    int32_t icons;
    int shown;
    int scroll;
  };
  const Case cases[] = {
      {0, 9, 0},   {35, 9, 0}, {36, 9, 0},  // nine full rows or fewer: no arrows
      {37, 9, 1},  {40, 9, 1},              // a tenth row, full at 40
      {46, 9, 3},  {48, 9, 3},              // the built-in strip at 96 dpi, with two of icons.bmp
      {46, 7, 5},  {61, 9, 7},              // the turned screen; the 192-dpi strip
  };
  for (const Case& c : cases) EXPECT_EQ(ChooserScrollRows(c.icons, c.shown), c.scroll) << c.icons << " icons, " << c.shown << " rows";
}

}  // namespace
