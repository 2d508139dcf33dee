/*
 * Checks the calendar arithmetic against std::chrono and against tables of hand-picked dates. Two
 * tests sweep the years 1900 to 2100, one by days and one by weeks, and work out the expected
 * values independently; the others aim at edges such as leap days, year ends and refused input.
 * The tests share the fixture, which restores the first day of the week after each of them.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "calendar/calendar_math.h"

namespace {

using namespace std::chrono;

// Day 0 of variant time, so 1 January 1900 has serial 2.
constexpr sys_days kDay0 = sys_days(year{1899} / December / 30);

struct Triple {
  int32_t month, day, year;
};

Triple TripleOf(sys_days d) {
  const year_month_day ymd(d);
  return {(int32_t)(unsigned)ymd.month(), (int32_t)(unsigned)ymd.day(), (int32_t)ymd.year()};
}

// ISO 8601, worked out apart from the code under test: the Thursday of the
// date's Monday-based week decides the week's year, and weeks count from the
// week holding that year's first Thursday.
int32_t IsoWeek(sys_days d) {
  const int isoWeekday = (int)weekday(d).iso_encoding();  // 1 Monday .. 7 Sunday
  // Example: 1 January 2005 is a Saturday, weekday 6, so its Thursday is 30 December 2004. That
  // lies 364 days after 1 January 2004, and 364 / 7 + 1 gives week 53.
  const sys_days thursday = d + days(4 - isoWeekday);
  const sys_days jan1 = sys_days(year_month_day(thursday).year() / January / 1);
  return (int32_t)((thursday - jan1).count() / 7 + 1);
}

class CalendarMath : public ::testing::Test {
 protected:
  // The first day of the week outlives a single test, so a Monday start left set would change
  // later WeekColumn results.
  void TearDown() override { SetFirstDayOfWeek(0); }
};

TEST_F(CalendarMath, EveryDayFrom1900To2100AgreesWithCivilDates) {
  // ASSERT rather than EXPECT inside the loop: one wrong rule would otherwise report thousands of
  // days.
  for (sys_days d = sys_days(year{1900} / January / 1); d <= sys_days(year{2100} / December / 31);
       d += days(1)) {
    const Triple t = TripleOf(d);
    const int32_t date = t.year * 10000 + t.month * 100 + t.day;  // shown on failure
    const int32_t serial = (int32_t)(d - kDay0).count();
    ASSERT_EQ(DaySerial(t.month, t.day, t.year), serial) << date;
    // The Julian day number of 30 December 1899 is 2415019.
    ASSERT_EQ(JulianDayNumber(t.month, t.day, t.year), 2415019 + serial) << date;
    ASSERT_EQ(DayOfWeek(t.month, t.day, t.year), (int32_t)weekday(d).c_encoding()) << date;
    // The day of the year counts from 0, so 1 January gives 0.
    ASSERT_EQ(DayOfYear(t.month, t.day, t.year),
              (int32_t)(d - sys_days(year{t.year} / January / 1)).count()) << date;
    ASSERT_EQ(WeekNumberIso(t.month, t.day, t.year, 1), IsoWeek(d)) << date;
    for (int step : {1, -1}) {
      // AddDays changes the date in place, so each step works on a fresh copy.
      Triple moved = t;
      ASSERT_TRUE(AddDays(&moved.month, &moved.day, &moved.year, step)) << date;
      const Triple want = TripleOf(d + days(step));
      ASSERT_EQ(moved.year * 10000 + moved.month * 100 + moved.day, want.year * 10000 + want.month * 100 + want.day)
          << date << " " << step;
    }
  }
}

// Month indexes run from 0, making 1 February; 12 and -1 lie outside the year and give 0 days.
// 1900 and 2100 are common years, while 2000 is a leap year because 400 divides it.
TEST_F(CalendarMath, MonthLengthsUseTheGregorianLeapRule) {
  struct Case {
    int32_t monthIndex, year, days;
  } const cases[] = {
      {1, 1900, 28}, {1, 2100, 28}, {1, 2000, 29}, {1, 2008, 29}, {1, 2009, 28},
      {0, 2009, 31}, {3, 2009, 30}, {11, 2009, 31}, {12, 2008, 0},  {-1, 2008, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DaysInMonth(c.monthIndex, c.year), c.days) << c.monthIndex << "/" << c.year;
  for (int32_t y = 1890; y <= 2410; y++)
    EXPECT_EQ(IsLeapYear(y), year{y}.is_leap() ? 1 : 0) << y;
}

// The column is the distance from the first weekday. With Monday first, Saturday is (6 - 1 + 7) %
// 7 = 5 and Sunday (0 - 1 + 7) % 7 = 6.
TEST_F(CalendarMath, WeekColumnFollowsTheFirstDayOfWeek) {
  EXPECT_EQ(DayOfWeek(1, 1, 2000), 6);  // a Saturday
  EXPECT_EQ(WeekColumn(1, 1, 2000), 6);
  EXPECT_EQ(WeekColumn(1, 2, 2000), 0);  // a Sunday
  SetFirstDayOfWeek(1);
  EXPECT_EQ(WeekColumn(1, 2, 2000), 6);
  EXPECT_EQ(WeekColumn(1, 3, 2000), 0);  // a Monday
  EXPECT_EQ(WeekColumn(1, 1, 2000), 5);
}

// The week's fourth day decides its year. 31 December 2008 is a Wednesday: in a Monday week the
// fourth day is 1 January 2009, giving week 1, but in a Sunday week it is the 31st itself, giving
// week 53.
TEST_F(CalendarMath, WeekNumbers) {
  struct Case {
    int32_t month, day, year, firstWeekday, week;
  } const iso[] = {
      {1, 1, 2005, 1, 53}, {12, 31, 2004, 1, 53}, {12, 31, 2008, 1, 1}, {1, 1, 2010, 1, 53},
      {1, 1, 2006, 1, 52}, {1, 1, 2006, 0, 1},    {12, 31, 2008, 0, 53},
  };
  for (const Case& c : iso)
    EXPECT_EQ(WeekNumberIso(c.month, c.day, c.year, c.firstWeekday), c.week)
        << c.year << "-" << c.month << "-" << c.day << " K=" << c.firstWeekday;

  // Here week 1 is the row holding the start date. 28 December 2008 opens the row with 1 January
  // 2009 and is week 1, whereas the row of 25 December 2011 ends on the 31st and stays week 53.
  struct UsCase {
    int32_t month, day, year, firstWeekday, startMonth, startDay, week;
  } const us[] = {
      {12, 27, 2008, 0, 1, 1, 52}, {12, 28, 2008, 0, 1, 1, 1}, {1, 1, 2009, 0, 1, 1, 1},
      {12, 25, 2011, 0, 1, 1, 53},
      // Before the first day of week 1 (Sunday 29 March 2009): counted from 2008's anchor.
      {3, 27, 2009, 0, 4, 1, 52},  {3, 29, 2009, 0, 4, 1, 1},
  };
  for (const UsCase& c : us)
    EXPECT_EQ(WeekNumberUs(c.month, c.day, c.year, c.firstWeekday, c.startMonth, c.startDay), c.week)
        << c.year << "-" << c.month << "-" << c.day;

  // With weeks from Sunday and the anchor 1 January, a row is week 1 when it
  // holds next 1 January, else counts rows from the one holding this 1 January.
  for (sys_days d = sys_days(year{1900} / January / Sunday[1]); d <= sys_days(year{2100} / December / 31);
       d += weeks(1)) {
    const Triple t = TripleOf(d);
    const sys_days jan1 = sys_days(year{t.year} / January / 1);
    // The Sunday on or before 1 January; c_encoding counts from Sunday as 0, so it is also the
    // number of days to step back.
    const sys_days rowOfJan1 = jan1 - days(weekday(jan1).c_encoding());
    const bool holdsNextJan1 = d + days(6) >= sys_days(year{t.year + 1} / January / 1);
    const int32_t want = holdsNextJan1 ? 1 : (int32_t)((d - rowOfJan1).count() / 7 + 1);
    ASSERT_EQ(WeekNumberUs(t.month, t.day, t.year, 0, 1, 1), want) << t.year << "-" << t.month << "-" << t.day;
  }
}

// Covers steps over year ends and leap days, then three refusals: a result past the year 9999, one
// far before year 1, and a start date that does not exist.
TEST_F(CalendarMath, AddDaysAcrossYearsAndLeapDays) {
  struct Case {
    Triple from;
    int32_t days;
    bool ok;
    Triple to;  // the date left as it was when refused
  } const cases[] = {
      {{12, 31, 2008}, 1, true, {1, 1, 2009}},     {{3, 1, 2008}, -1, true, {2, 29, 2008}},
      {{3, 1, 1900}, -1, true, {2, 28, 1900}},     {{1, 1, 2000}, 366, true, {1, 1, 2001}},
      {{1, 1, 4501}, -1, true, {12, 31, 4500}},    {{12, 31, 9999}, 1, false, {12, 31, 9999}},
      {{1, 1, 1900}, -3652058, false, {1, 1, 1900}}, {{2, 30, 2008}, 1, false, {2, 30, 2008}},
  };
  for (const Case& c : cases) {
    Triple t = c.from;
    SCOPED_TRACE(testing::Message() << c.from.year << "-" << c.from.month << "-" << c.from.day << " + " << c.days);
    EXPECT_EQ(AddDays(&t.month, &t.day, &t.year, c.days), c.ok ? TRUE : FALSE);
    EXPECT_EQ(t.month, c.to.month);
    EXPECT_EQ(t.day, c.to.day);
    EXPECT_EQ(t.year, c.to.year);
  }
  // A date that does not exist gets serial 0.
  EXPECT_EQ(DaySerial(2, 30, 2008), 0);
}

// Results are whole minutes as a fraction of 1440: 10:15:59 gives 615. For a negative time the
// fraction counts forward from midnight, so -1.25 means 06:00, or 360 minutes.
TEST_F(CalendarMath, TimesOfDay) {
  struct Case {
    double variantTime, fraction;
  } const cases[] = {
      {36526.5, 720 / 1440.0},
      {36526.0 + (10 * 3600 + 15 * 60 + 59) / 86400.0, 615 / 1440.0},  // seconds dropped
      {36526.0 + (86400 - 0.4) / 86400.0, 0.0},                        // rounds to the next midnight
      {-1.25, 360 / 1440.0},
      {1e9, 0.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TimeOfDayFraction(c.variantTime), c.fraction) << c.variantTime;

  // The hour is index / 2 and odd indexes add 30 minutes, except that the first two slots show
  // hour 24 instead of 0.
  struct HalfHour {
    int32_t index, hour, minute;
  } const halfHours[] = {{0, 24, 0}, {1, 24, 30}, {2, 1, 0}, {3, 1, 30}, {47, 23, 30}};
  for (const HalfHour& c : halfHours) {
    // Starting from -1 exposes an output that HalfHourToTime leaves unwritten.
    int32_t hour = -1, minute = -1;
    HalfHourToTime(c.index, &hour, &minute);
    EXPECT_EQ(hour, c.hour) << c.index;
    EXPECT_EQ(minute, c.minute) << c.index;
  }
}

}  // namespace
