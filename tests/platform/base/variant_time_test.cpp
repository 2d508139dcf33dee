/*
 * Checks the conversion between SYSTEMTIME records and variant times, which are doubles counting
 * days from 30 December 1899 with the time of day as the fraction. One test goes both ways over
 * whole days, one compares fixed values, and one checks that bad input is refused with the output
 * left alone. Expected dates and weekdays come from the standard library's calendar.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <iomanip>
#include <limits>

#include "platform/base/error.h"
#include "platform/base/variant_time.h"

namespace {

using namespace std::chrono;

constexpr sys_days kDay0 = sys_days(year{1899} / December / 30);

// The fields are stored unchecked, so impossible dates can be built for the failure tests. The
// weekday stays 0 and is not derived from the date.
SYSTEMTIME Record(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  SYSTEMTIME st = {};
  st.wYear = (WORD)y;
  st.wMonth = (WORD)mo;
  st.wDay = (WORD)d;
  st.wHour = (WORD)h;
  st.wMinute = (WORD)mi;
  st.wSecond = (WORD)s;
  st.wMilliseconds = (WORD)ms;
  return st;
}

// The weekday is worked out here from the date, and milliseconds must be 0 because the conversion
// rounds to whole seconds.
void ExpectFields(const SYSTEMTIME& st, int y, int mo, int d, int h, int mi, int s) {
  EXPECT_EQ(st.wYear, y);
  EXPECT_EQ(st.wMonth, mo);
  EXPECT_EQ(st.wDay, d);
  EXPECT_EQ(st.wHour, h);
  EXPECT_EQ(st.wMinute, mi);
  EXPECT_EQ(st.wSecond, s);
  EXPECT_EQ(st.wMilliseconds, 0);
  const sys_days date = sys_days(year{y} / mo / d);
  EXPECT_EQ(st.wDayOfWeek, weekday(date).c_encoding());
}

// The days include both ends of the range, years 100 and 9999, both sides of day 0, and a leap
// day.
TEST(VariantTime, EveryMinuteOfSeveralDaysRoundTrips) {
  const year_month_day days[] = {
      year{100} / January / 1,  year{1899} / December / 29, year{1899} / December / 30,
      year{1900} / January / 1, year{2000} / February / 29,  year{4501} / January / 1,
      year{9999} / December / 31,
  };
  for (const year_month_day& ymd : days) {
    const int y = (int)ymd.year(), mo = (int)(unsigned)ymd.month(), d = (int)(unsigned)ymd.day();
    const int64_t serial = (sys_days(ymd) - kDay0).count();
    for (int minute = 0; minute < 1440; minute++) {
      SCOPED_TRACE(testing::Message() << y << "-" << mo << "-" << d << " minute " << minute);
      const int second = minute % 60;  // a different second each minute
      SYSTEMTIME st = Record(y, mo, d, minute / 60, minute % 60, second);
      double vt = 0;
      ASSERT_TRUE(SystemTimeToVariantTime(&st, &vt));
      // Before day 0 the fraction counts forward from midnight too.
      const double fraction = (minute * 60 + second) / 86400.0;
      // For a negative day the fraction is subtracted: 29 December 1899 at 06:00 is day -1 with
      // fraction 0.25, so -1.25. The tolerance of 1e-9 days is about 0.09 milliseconds, far below
      // the second that the way back rounds to.
      ASSERT_NEAR(vt, serial < 0 ? serial - fraction : serial + fraction, 1e-9);
      SYSTEMTIME back;
      ASSERT_TRUE(VariantTimeToSystemTime(vt, &back));
      ExpectFields(back, y, mo, d, minute / 60, minute % 60, second);
    }
  }
}

// Rounding can carry into the next day, and before day 0 that goes against the direction of the
// number: day -1 with 86399.7 seconds rounds to 86400, which is midnight of day 0, although the
// value itself lies close to -2.
TEST(VariantTime, KnownValues) {
  struct Case {
    double vt;
    int y, mo, d, h, mi, s;
  } const cases[] = {
      {949998.0, 4501, 1, 1, 0, 0, 0},          // the store's "no date"
      {0.0, 1899, 12, 30, 0, 0, 0},
      {2.0, 1900, 1, 1, 0, 0, 0},
      {36526.5, 2000, 1, 1, 12, 0, 0},
      {-1.25, 1899, 12, 29, 6, 0, 0},
      {-0.5, 1899, 12, 30, 12, 0, 0},           // the same moment as 0.5
      {-657434.0, 100, 1, 1, 0, 0, 0},
      {2958465.99998, 9999, 12, 31, 23, 59, 58},
      {39814.5 + 0.4 / 86400, 2009, 1, 1, 12, 0, 0},   // rounds to the nearest second
      {39814.5 + 0.6 / 86400, 2009, 1, 1, 12, 0, 1},
      {39814.0 - 0.3 / 86400, 2009, 1, 1, 0, 0, 0},    // 23:59:59.7 rounds up into the next day
      {-1.0 - (86400 - 0.3) / 86400, 1899, 12, 30, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.vt);
    SYSTEMTIME st;
    ASSERT_TRUE(VariantTimeToSystemTime(c.vt, &st));
    ExpectFields(st, c.y, c.mo, c.d, c.h, c.mi, c.s);
  }
  // 949998.0 comes back exactly; wDayOfWeek and milliseconds are ignored on input.
  SYSTEMTIME noDate = Record(4501, 1, 1, 0, 0, 0, 999);
  // 1 January 4501 is a Saturday, 6 in this field, so 3 contradicts the date and must have no
  // effect.
  noDate.wDayOfWeek = 3;
  double vt = -1;
  ASSERT_TRUE(SystemTimeToVariantTime(&noDate, &vt));
  EXPECT_EQ(vt, 949998.0);
}

TEST(VariantTime, OutOfRangeFails) {
  const SYSTEMTIME bad[] = {
      Record(1999, 0, 1),  Record(1999, 13, 1), Record(1999, 1, 0),         Record(1999, 4, 31),
      Record(1900, 2, 29), Record(2000, 2, 30), Record(1999, 1, 1, 24),     Record(1999, 1, 1, 0, 60),
      Record(1999, 1, 1, 0, 0, 60), Record(1999, 1, 1, 0, 0, 0, 1000),     Record(99, 12, 31),
      Record(10000, 1, 1),
  };
  for (const SYSTEMTIME& st : bad) {
    // A refused record must leave the output at this value.
    double vt = 7.0;
    SetLastError(0);
    EXPECT_FALSE(SystemTimeToVariantTime(&st, &vt)) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
    EXPECT_EQ(vt, 7.0);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  }
  const double badTimes[] = {
      -657435.0, -657435.5,  // 31 December 99
      2958466.0, 2958465.999999,  // rounds up into year 10000
      1e300, -1e300, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
  };
  for (double t : badTimes) {
    // Year 1 lies outside the convertible range, so finding it afterwards shows that the record
    // was not written.
    SYSTEMTIME st = Record(1, 2, 3);
    EXPECT_FALSE(VariantTimeToSystemTime(t, &st)) << t;
    EXPECT_EQ(st.wYear, 1);
  }
  SYSTEMTIME st = Record(2000, 1, 1);
  double vt;
  EXPECT_FALSE(SystemTimeToVariantTime(nullptr, &vt));
  EXPECT_FALSE(SystemTimeToVariantTime(&st, nullptr));
  EXPECT_FALSE(VariantTimeToSystemTime(1.0, nullptr));
}

}  // namespace
