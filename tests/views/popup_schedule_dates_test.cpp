// The popup schedule's packed date: packing and unpacking, and the calendar
// day a neighbouring-month code stands for, across both year ends.
#include <gtest/gtest.h>

#include "views/popup_schedule.h"

namespace {

TEST(PopupScheduleDates, PackAndUnpackAreInverse) {
  struct Case {
    int32_t year, month, dayCode, packed;
  };
  const Case cases[] = {{2008, 12, 15, 200812015}, {2009, 1, 131, 200901131}, {2008, 3, 129, 200803129},
                        {100, 1, 1, 10001001}};
  for (const Case& c : cases) {
    EXPECT_EQ(PackDate(c.year, c.month, c.dayCode), c.packed);
    int32_t year, month, dayCode;
    UnpackDate(c.packed, &year, &month, &dayCode);
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(dayCode, c.dayCode);
  }
}

TEST(PopupScheduleDates, NeighbouringCodesBelongToTheMonthBeforeOrAfter) {
  struct Case {
    int32_t year, month, dayCode;
    int32_t wantMonth, wantDay, wantYear;
  };
  const Case cases[] = {
      {2008, 12, 31, 12, 31, 2008},   // a day of the shown month
      {2008, 12, 102, 1, 2, 2009},    // trailing: January of the next year
      {2008, 12, 115, 1, 15, 2009},   // 15 is still the month after
      {2009, 1, 116, 12, 16, 2008},   // 16 is the month before
      {2009, 1, 130, 12, 30, 2008},   // leading: December of the previous year
      {2008, 3, 129, 2, 29, 2008},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dayCode);
    int32_t month, day, year;
    PopupDayOfPackedDate(PackDate(c.year, c.month, c.dayCode), &month, &day, &year);
    EXPECT_EQ(month, c.wantMonth);
    EXPECT_EQ(day, c.wantDay);
    EXPECT_EQ(year, c.wantYear);
  }
}

}  // namespace
