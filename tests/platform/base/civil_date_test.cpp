// The calendar core against the standard library's civil calendar, worked
// out apart from it: every day from year -1000 to 10000, every month's length
// and the leap rule.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/base/civil_date.h"

namespace {

using namespace std::chrono;

// Serial day 0 is 30 December 1899, so 1 January 1970, which is count 0 for DaysFromCivil, is
// serial 25569, and the two results stay that far apart over the whole range.
TEST(CivilDate, EveryDayOfElevenThousandYearsAgreesWithTheStandardCalendar) {
  const sys_days first = sys_days(year{-1000} / January / 1);
  const sys_days last = sys_days(year{10000} / December / 31);
  const sys_days day0 = sys_days(year{1899} / December / 30);
  for (sys_days d = first; d <= last; d += days(1)) {
    const year_month_day ymd(d);
    const int y = (int)ymd.year(), m = (int)(unsigned)ymd.month(), dd = (int)(unsigned)ymd.day();
    const int64_t count = d.time_since_epoch().count();
    // The month and day take the sign of the year so that the digits stay readable: 7 March of
    // year -5 gives -50000 - 307 = -50307.
    const int32_t date = y * 10000 + (y < 0 ? -1 : 1) * (m * 100 + dd);  // shown on failure
    ASSERT_EQ(civil::DaysFromCivil(y, m, dd), count) << date;
    ASSERT_EQ(civil::SerialFromCivil(y, m, dd), (d - day0).count()) << date;
    const civil::CivilDate back = civil::CivilFromSerial((d - day0).count());
    ASSERT_TRUE(back.year == y && back.month == m && back.day == dd) << date;
    ASSERT_EQ(civil::WeekdayOf(y, m, dd), (int)weekday(d).c_encoding()) << date;
  }
}

TEST(CivilDate, MonthLengthsAndTheLeapRule) {
  for (int y = -1000; y <= 10000; y++) {
    ASSERT_EQ(civil::IsLeapYear(y), year{y}.is_leap()) << y;
    for (int m = 1; m <= 12; m++) {
      const int length = (int)(unsigned)year_month_day_last(year{y} / month{(unsigned)m} / last).day();
      ASSERT_EQ(civil::DaysInMonth(y, m), length) << y << "-" << m;
      // The last day has to pass and the day after it has to fail, so a length that is one off in
      // either direction is caught.
      ASSERT_TRUE(civil::IsValidDate(y, m, length) && !civil::IsValidDate(y, m, length + 1)) << y << "-" << m;
    }
  }
  for (int m : {0, 13, -1}) EXPECT_EQ(civil::DaysInMonth(2008, m), 0) << m;
  EXPECT_FALSE(civil::IsValidDate(2008, 1, 0));
}

// Truncation differs from rounding down below zero: -1.25 is day -1, where a floor would give -2,
// because the fraction is a time of day that adds to the size of the number.
TEST(CivilDate, DayOfAVariantTimeTruncatesTowardZero) {
  EXPECT_EQ(civil::DayOf(39887.75), 39887);
  EXPECT_EQ(civil::DayOf(-1.25), -1);  // 29 December 1899 06:00
  EXPECT_EQ(civil::DayOf(-0.5), 0);
}

}  // namespace
