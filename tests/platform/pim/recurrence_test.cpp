/*
 * Checks the recurrence arithmetic in two ways: against written-out day lists for chosen patterns,
 * and against a second, slower definition that judges each day of a range on its own. Small
 * builders start from a kind, a start and an interval, then add a count, an end, a weekday mask or
 * a month day; each takes and returns the rule by value, so calls nest. Dates are written as ISO
 * text, turned into day serials for the calls and back into text for the lists. LastDay is worked
 * out before OccurrenceDays, which takes it as an upper bound beside the window.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/base/civil_date.h"
#include "platform/pim/recurrence.h"

using namespace civil;
using namespace pim;

namespace {

int64_t Serial(const char* iso) {
  int y, m, d;
  std::sscanf(iso, "%d-%d-%d", &y, &m, &d);
  return SerialFromCivil(y, m, d);
}

std::string Iso(int64_t serial) {
  CivilDate c = CivilFromSerial(serial);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", c.year, c.month, c.day);
  return buffer;
}

struct Case {
  const char* name;
  RecurrenceRule rule;
  const char* from;
  const char* to;
  std::vector<std::string> days;
};

// Fields not set here keep the defaults of RecurrenceRule. A rule left without Count or Until has
// no end, so LastDay of one is expected to be kLastSerial.
RecurrenceRule Rule(long kind, const char* start, long interval = 1) {
  RecurrenceRule r;
  r.kind = kind;
  r.patternStart = (double)Serial(start);
  r.interval = interval;
  return r;
}

RecurrenceRule Count(RecurrenceRule r, long n) {
  r.noEnd = false;
  r.occurrences = n;
  return r;
}

// The end date is inclusive: mask 4 | 16 (Tuesday and Thursday) with the end on Thursday
// 2024-05-16 still yields that day.
RecurrenceRule Until(RecurrenceRule r, const char* end) {
  r.noEnd = false;
  r.patternEnd = (double)Serial(end);
  return r;
}

// A weekday is the bit 1 << weekday with Sunday as 0, so 1 is Sunday, 32 is Friday and 62 is
// Monday to Friday. The instance counts masked days within a month, and 5 means the last one, even
// in a month with only four.
RecurrenceRule Mask(RecurrenceRule r, long mask, long instance = 1) {
  r.dayOfWeekMask = mask;
  r.instance = instance;
  return r;
}

RecurrenceRule DayMonth(RecurrenceRule r, long day, long month = 1) {
  r.dayOfMonth = day;
  r.monthOfYear = month;
  return r;
}

TEST(Recurrence, DaysOfEachKind) {
  // Weeks are counted from the Sunday of the week that holds the start. For the start on Wednesday
  // 2024-01-03 that is 2023-12-31, whose Sunday and Monday lie before the start, so with interval
  // 2 the first days are 2024-01-14 and 2024-01-15.
  const Case cases[] = {
      {"last weekday of each month", Mask(Rule(3, "2024-01-01"), 62, 5), "2024-01-01", "2024-12-31",
       {"2024-01-31", "2024-02-29", "2024-03-29", "2024-04-30", "2024-05-31", "2024-06-28",
        "2024-07-31", "2024-08-30", "2024-09-30", "2024-10-31", "2024-11-29", "2024-12-31"}},
      {"last Friday", Mask(Rule(3, "2024-01-01"), 32, 5), "2024-01-01", "2024-12-31",
       {"2024-01-26", "2024-02-23", "2024-03-29", "2024-04-26", "2024-05-31", "2024-06-28",
        "2024-07-26", "2024-08-30", "2024-09-27", "2024-10-25", "2024-11-29", "2024-12-27"}},
      {"fourth Friday differs in five-Friday months", Mask(Rule(3, "2024-01-01"), 32, 4),
       "2024-01-01", "2024-12-31",
       {"2024-01-26", "2024-02-23", "2024-03-22", "2024-04-26", "2024-05-24", "2024-06-28",
        "2024-07-26", "2024-08-23", "2024-09-27", "2024-10-25", "2024-11-22", "2024-12-27"}},
      {"day 31 monthly falls on shorter months' last day", Count(DayMonth(Rule(2, "2025-01-01"), 31), 12),
       "2025-01-01", "2026-12-31",
       {"2025-01-31", "2025-02-28", "2025-03-31", "2025-04-30", "2025-05-31", "2025-06-30",
        "2025-07-31", "2025-08-31", "2025-09-30", "2025-10-31", "2025-11-30", "2025-12-31"}},
      {"29 February yearly", DayMonth(Rule(5, "2024-01-01"), 29, 2), "2024-01-01", "2029-12-31",
       {"2024-02-29", "2025-02-28", "2026-02-28", "2027-02-28", "2028-02-29", "2029-02-28"}},
      {"29 February in 2100, a common year", DayMonth(Rule(5, "2024-01-01"), 29, 2), "2100-01-01",
       "2100-12-31", {"2100-02-28"}},
      {"every 2 weeks on Sunday and Monday, from a Wednesday",
       Count(Mask(Rule(1, "2024-01-03", 2), 1 | 2), 6), "2023-12-01", "2024-12-31",
       {"2024-01-14", "2024-01-15", "2024-01-28", "2024-01-29", "2024-02-11", "2024-02-12"}},
      {"ends after 4 occurrences", Count(Rule(0, "2024-03-30", 3), 4), "2024-01-01", "2024-12-31",
       {"2024-03-30", "2024-04-02", "2024-04-05", "2024-04-08"}},
      {"ends on its end date", Until(Mask(Rule(1, "2024-05-01"), 4 | 16), "2024-05-16"), "2024-01-01",
       "2024-12-31", {"2024-05-02", "2024-05-07", "2024-05-09", "2024-05-14", "2024-05-16"}},
      {"fourth Thursday of November", Mask(DayMonth(Rule(6, "2024-01-01"), 1, 11), 16, 4),
       "2024-01-01", "2026-12-31", {"2024-11-28", "2025-11-27", "2026-11-26"}},
      {"every 3 months on the 15th", Until(DayMonth(Rule(2, "2024-01-15", 3), 15), "2024-12-31"),
       "2024-01-01", "2025-12-31", {"2024-01-15", "2024-04-15", "2024-07-15", "2024-10-15"}},
      {"daily every 7 days, a window decades on", Rule(0, "2000-01-01", 7), "2030-06-01",
       "2030-06-30", {"2030-06-01", "2030-06-08", "2030-06-15", "2030-06-22", "2030-06-29"}},
      {"interval 0 counts as 1", Count(Mask(Rule(1, "2024-07-01", 0), 62), 3), "2024-07-01",
       "2024-07-31", {"2024-07-01", "2024-07-02", "2024-07-03"}},
  };
  for (const Case& c : cases) {
    std::vector<int64_t> days;
    OccurrenceDays(c.rule, Serial(c.from), Serial(c.to), LastDay(c.rule), &days);
    std::vector<std::string> got;
    for (int64_t d : days) got.push_back(Iso(d));
    EXPECT_EQ(got, c.days) << c.name;
  }
}

TEST(Recurrence, LastDayAndFirstDay) {
  // The start is itself the first occurrence, so four occurrences three days apart span 9 days,
  // from 03-30 to 04-08.
  EXPECT_EQ(Iso(LastDay(Count(Rule(0, "2024-03-30", 3), 4))), "2024-04-08");
  // The last day is the last occurrence, not the end date: 2024-05-20 is a Monday and the Tuesday
  // before it is the 14th.
  EXPECT_EQ(Iso(LastDay(Until(Mask(Rule(1, "2024-05-01"), 4), "2024-05-20"))), "2024-05-14");
  EXPECT_EQ(LastDay(Rule(0, "2024-01-01")), kLastSerial);
  EXPECT_EQ(Iso(FirstDay(Mask(Rule(3, "2024-02-01"), 32, 5))), "2024-02-23");
  // A pattern that cannot fall on any day has no first day.
  EXPECT_EQ(FirstDay(Mask(Rule(1, "2024-01-01"), 0)), -1);
  // Wednesday 1 May to Friday 3 May holds no Sunday, so a valid mask can still give a pattern
  // without days.
  EXPECT_EQ(LastDay(Until(Mask(Rule(1, "2024-05-01"), 1), "2024-05-03")), -1);
}

// Every day of twelve years agrees with a direct day-by-day definition.
TEST(Recurrence, AgreesWithDayByDayDefinition) {
  const int64_t from = Serial("2020-01-01"), to = Serial("2031-12-31");
  std::vector<RecurrenceRule> rules = {
      Rule(0, "2020-02-03", 5), Mask(Rule(1, "2020-01-08", 3), 1 | 8 | 64),
      DayMonth(Rule(2, "2020-01-31", 2), 30), Mask(Rule(3, "2020-03-01", 4), 2 | 4, 3),
      DayMonth(Rule(5, "2020-03-01", 2), 31, 8), Mask(DayMonth(Rule(6, "2021-06-01"), 1, 6), 1, 5),
      Mask(Rule(3, "2020-01-01"), 62, 5), Mask(DayMonth(Rule(6, "2020-01-01"), 1, 2), 65, 2)};
  for (const RecurrenceRule& r : rules) {
    std::vector<int64_t> days;
    OccurrenceDays(r, from, to, LastDay(r), &days);
    std::vector<int64_t> direct;
    const int64_t start = (int64_t)r.patternStart;
    const CivilDate s = CivilFromSerial(start);
    // Starting at the pattern start drops earlier days of the same month: day 30 with the start
    // 2020-01-31 and interval 2 first falls on 2020-03-30. It also keeps the differences below
    // from going negative.
    for (int64_t d = start; d <= to; d++) {
      CivilDate c = CivilFromSerial(d);
      int weekday = WeekdayOfSerial(d);
      int length = DaysInMonth(c.year, c.month);
      int months = (c.year - s.year) * 12 + c.month - s.month;
      bool fits = false;
      // Tells whether d is the wanted one among the masked days of its month. The serial of day i
      // in that month is d - c.day + i, so both loops stay inside the month.
      auto nth = [&] {
        if (!(r.dayOfWeekMask & (1 << weekday))) return false;
        int before = 0, after = 0;
        for (int i = 1; i < c.day; i++)
          if (r.dayOfWeekMask & (1 << WeekdayOfSerial(d - c.day + i))) before++;
        for (int i = c.day + 1; i <= length; i++)
          if (r.dayOfWeekMask & (1 << WeekdayOfSerial(d - c.day + i))) after++;
        // The last instance is found by having no masked day after it. With mask 62, Friday
        // 2024-06-28 qualifies because only a Saturday and a Sunday follow.
        return r.instance == 5 ? after == 0 : before == r.instance - 1;
      };
      switch (r.kind) {
        case 0: fits = (d - start) % r.interval == 0; break;
        case 1:
          // Both sides are moved back to their Sunday, so the difference is a whole number of
          // weeks. From 2020-01-08 with interval 3 the base is 01-05; Sunday 01-12 is one week on
          // and fails, 01-26 is three weeks on and fits.
          fits = (r.dayOfWeekMask & (1 << weekday)) &&
                 ((d - weekday) - (start - WeekdayOfSerial(start))) / 7 % r.interval == 0;
          break;
        case 2: fits = months % r.interval == 0 && c.day == std::min<int>(r.dayOfMonth, length); break;
        case 3: fits = months % r.interval == 0 && nth(); break;
        case 5:
          fits = (c.year - s.year) % r.interval == 0 && c.month == r.monthOfYear &&
                 c.day == std::min<int>(r.dayOfMonth, length);
          break;
        case 6: fits = (c.year - s.year) % r.interval == 0 && c.month == r.monthOfYear && nth(); break;
      }
      if (fits) direct.push_back(d);
    }
    // Both lists must agree in order as well as content, so a day given twice or out of order
    // fails too.
    EXPECT_EQ(days, direct) << "kind " << r.kind;
  }
}

}  // namespace
