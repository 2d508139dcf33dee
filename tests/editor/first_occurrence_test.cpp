// The wizard's first-day computations and the week row of the instance
// preselection, on dates whose weekdays are checked by hand (1 August 2009
// is a Saturday, 15 March 2009 a Sunday).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "calendar/calendar_math.h"
#include "editor/editor_state.h"
#include "editor/first_occurrence.h"
#include "platform/base/variant_time.h"

namespace {

DATE D(const std::string& iso) {
  return DaySerial(std::stoi(iso.substr(5, 2)), std::stoi(iso.substr(8, 2)), std::stoi(iso.substr(0, 4)));
}

std::string Iso(DATE date) {
  SYSTEMTIME t = {};
  if (!VariantTimeToSystemTime(date, &t)) return "?";
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", (int)t.wYear, (int)t.wMonth, (int)t.wDay);
  return text;
}

constexpr int32_t kSunday = 1, kMonday = 2, kTuesday = 4, kWednesday = 8, kThursday = 16, kFriday = 32,
                  kSaturday = 64, kWeekdays = 62, kWeekend = 65, kEveryDay = 127;

TEST(FirstWeeklyDay, FirstMaskedDayOfTheWeekOrOfTheNextActiveWeek) {
  struct Case {
    const char* start;
    int32_t interval, mask;
    const char* first;
  };
  const Case cases[] = {
      {"2009-03-14", 1, kMonday, "2009-03-16"},               // Saturday start: the Monday two days later
      {"2009-03-14", 2, kMonday, "2009-03-23"},               // ... nine days later every second week
      {"2009-03-18", 1, kTuesday | kThursday, "2009-03-19"},  // Wednesday: that Thursday
      {"2009-03-16", 3, kMonday, "2009-03-16"},               // the start itself
      {"2009-03-17", 1, kMonday | kSaturday, "2009-03-21"},   // later in the same week
      {"2009-03-21", 4, kSunday, "2009-04-12"},               // four weeks after the start's Sunday
      {"2009-03-17", 0, kMonday, "2009-03-23"},               // interval 0 is every week
      {"2009-12-30", 1, kFriday | kSunday, "2010-01-01"},     // over the year's end
      {"2009-03-14", 0, kWeekdays, "2009-03-16"},             // every weekday from a Saturday
  };
  for (const Case& c : cases)
    EXPECT_EQ(Iso(FirstWeeklyDay(D(c.start), c.interval, c.mask)), c.first) << c.start << " " << c.mask;
}

TEST(FirstMonthlyDay, TheDayThisMonthOrIntervalMonthsLaterWithShortMonthsClamped) {
  struct Case {
    const char* start;
    int32_t interval, day;
    const char* first;
  };
  const Case cases[] = {
      {"2009-03-15", 2, 10, "2009-05-10"},  // before the start: two months later
      {"2009-12-31", 1, 31, "2009-12-31"},
      {"2009-03-05", 1, 10, "2009-03-10"},
      {"2009-11-20", 3, 5, "2010-02-05"},   // over the year's end
      {"2009-04-05", 1, 31, "2009-04-30"},  // April's last day stands for the 31st
      {"2009-02-10", 1, 29, "2009-02-28"},
      {"2008-02-10", 1, 29, "2008-02-29"},
      {"2009-01-31", 1, 30, "2009-02-28"},  // 30 January is past: February's last day
      {"2009-03-15", 0, 10, "2009-04-10"},  // interval 0 is every month
  };
  for (const Case& c : cases)
    EXPECT_EQ(Iso(FirstMonthlyDay(D(c.start), c.interval, c.day)), c.first) << c.start << " " << c.day;
}

TEST(FirstMonthlyDayByWeekday, NthMatchThisMonthOrIntervalMonthsLater) {
  struct Case {
    const char* start;
    int32_t interval, instance, mask;
    const char* first;
  };
  const Case cases[] = {
      {"2009-03-16", 1, 3, kSunday, "2009-04-19"},    // the 15th is past
      {"2009-03-15", 1, 3, kSunday, "2009-03-15"},
      {"2009-03-01", 2, 5, kFriday, "2009-03-27"},    // the last Friday
      {"2009-03-30", 2, 5, kFriday, "2009-05-29"},
      {"2009-08-03", 1, 1, kWeekend, "2009-09-05"},  // 1 August was the first weekend day
      {"2009-08-01", 1, 2, kWeekdays, "2009-08-04"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Iso(FirstMonthlyDayByWeekday(D(c.start), c.interval, c.instance, c.mask)), c.first) << c.start;
}

TEST(FirstYearlyDayByDate, StartsYearOrTheNextWhenTheMonthIsPast) {
  struct Case {
    const char* start;
    int32_t month, day;
    const char* first;
  };
  const Case cases[] = {
      {"2009-03-15", 3, 10, "2009-03-10"},  // in the month after the day: that day, before the start
      {"2009-04-01", 3, 10, "2010-03-10"},
      {"2009-02-01", 3, 10, "2009-03-10"},
      {"2009-01-01", 2, 29, "2009-02-28"},  // 29 February of a common year: its last day
      {"2011-03-05", 2, 29, "2012-02-29"},
      {"2009-05-01", 4, 31, "2010-04-30"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Iso(FirstYearlyDayByDate(D(c.start), c.month, c.day)), c.first) << c.start;
}

TEST(FirstYearlyDayByWeekday, NthMatchOfTheMonthThisYearOrTheNext) {
  struct Case {
    const char* start;
    int32_t instance, mask, month;
    const char* first;
  };
  const Case cases[] = {
      {"2009-06-10", 5, kFriday, 5, "2010-05-28"},      // the last Friday of May from June
      {"2009-04-10", 5, kFriday, 5, "2009-05-29"},
      {"2009-02-03", 2, kWeekdays, 2, "2009-02-03"},    // the second weekday is the start
      {"2009-02-04", 2, kWeekdays, 2, "2010-02-02"},    // ... past: next year's
      {"2009-01-01", 1, kWeekend, 8, "2009-08-01"},
      {"2009-02-28", 5, kEveryDay, 2, "2009-02-28"},    // the last day of the month
      {"2012-02-01", 5, kEveryDay, 2, "2012-02-29"},
      {"2009-03-20", 4, kWednesday, 3, "2009-03-25"},
      {"2009-03-26", 4, kWednesday, 3, "2010-03-24"},
      {"2009-12-01", 1, kSaturday, 1, "2010-01-02"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Iso(FirstYearlyDayByWeekday(D(c.start), c.instance, c.mask, c.month)), c.first) << c.start;
}

TEST(FirstOccurrenceDay, WeeklyAndMonthlyByWeekdayFromTheStartOthersTheStart) {
  RecurrenceInfo p = {};
  p.patternStart = D("2009-03-14");
  p.longType = 1;
  p.longDayOfWeek = kWeekdays;
  p.longInterval = 0;
  EXPECT_EQ(Iso(FirstOccurrenceDay(p)), "2009-03-16");
  p.longType = 3;
  p.longInterval = 1;
  p.longInstance = 3;
  p.longDayOfWeek = kSunday;
  EXPECT_EQ(Iso(FirstOccurrenceDay(p)), "2009-03-15");
  p.patternStart = D("2009-03-16") + 0.75;  // a time of day is ignored
  EXPECT_EQ(Iso(FirstOccurrenceDay(p)), "2009-04-19");
  for (int32_t kind : {0, 2, 5, 6}) {
    p.longType = kind;
    EXPECT_EQ(Iso(FirstOccurrenceDay(p)), "2009-03-16") << kind;
  }
}

TEST(WeekOfMonthRow, RowOfTheDateCountedFromTheFirstDayOfWeek) {
  struct Case {
    const char* date;
    int32_t firstDayOfWeek, row;
  };
  const Case cases[] = {
      {"2009-08-02", 0, 2},  // Sunday the 2nd, the month begins on a Saturday: "second"
      {"2009-08-02", 1, 1},  // with Monday first the 1st and 2nd share a row
      {"2009-08-01", 0, 1},
      {"2009-03-15", 0, 3},
      {"2009-03-15", 1, 3},  // with Monday first the 1st has a row of its own
      {"2009-08-29", 0, 5},
      {"2009-08-31", 0, 5},  // a sixth row is the last
      {"2008-12-31", 0, 5},  // in the next year's first week
      {"2009-01-01", 0, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(WeekOfMonthRow(D(c.date), c.firstDayOfWeek), c.row) << c.date;
}

}  // namespace
