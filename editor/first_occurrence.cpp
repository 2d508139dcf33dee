#include "editor/first_occurrence.h"

#include <algorithm>

#include "calendar/calendar_math.h"
#include "editor/editor_state.h"
#include "platform/base/variant_time.h"

namespace {

struct Ymd {
  int32_t year;
  int32_t month;  // 1-12
  int32_t day;
};

Ymd DateOf(DATE date) {
  SYSTEMTIME time = {};
  VariantTimeToSystemTime(date, &time);
  return {time.wYear, time.wMonth, time.wDay};
}

int32_t Weekday(DATE date) {
  const Ymd d = DateOf(date);
  return DayOfWeek(d.month, d.day, d.year);
}

int32_t Step(int32_t interval) { return interval < 1 ? 1 : interval; }

// Day day of the month, or its last day when the month is shorter.
DATE ClampedDate(int32_t year, int32_t month, int32_t day) {
  return DaySerial(month, std::min(std::max(day, 1), DaysInMonth(month - 1, year)), year);
}

// The month count months after (year, month).
Ymd MonthsLater(int32_t year, int32_t month, int32_t count) {
  const int32_t index = year * 12 + (month - 1) + count;
  return {index / 12, index % 12 + 1, 1};
}

// The instance-th day of the month whose weekday is in mask (5: the last).
DATE NthMatchingDay(int32_t year, int32_t month, int32_t instance, int32_t mask) {
  const int32_t length = DaysInMonth(month - 1, year);
  if ((mask & 127) == 0) return DaySerial(month, 1, year);
  if (instance >= kLastInstance) {
    for (int32_t day = length; day > 1; day--)
      if (weekdayInMask(mask, DayOfWeek(month, day, year))) return DaySerial(month, day, year);
    return DaySerial(month, 1, year);
  }
  int32_t seen = 0;
  for (int32_t day = 1; day <= length; day++)
    if (weekdayInMask(mask, DayOfWeek(month, day, year)) && ++seen == std::max(instance, 1))
      return DaySerial(month, day, year);
  // Every weekday comes at least four times a month, so an instance of 1-4 is always found.
  return DaySerial(month, length, year);
}

// The year of a yearly rule on month: start's, or the next when start is past that month.
int32_t YearlyRuleYear(const Ymd& start, int32_t month) { return start.month > month ? start.year + 1 : start.year; }

}  // namespace

DATE FirstWeeklyDay(DATE start, int32_t interval, int32_t mask) {
  if ((mask & 127) == 0) return start;
  const int32_t weekday = Weekday(start);
  for (int32_t w = weekday; w < 7; w++)
    if (weekdayInMask(mask, w)) return start + (w - weekday);
  // Every mask has a day in the first active week after start's.
  const DATE sunday = start - weekday + 7 * Step(interval);
  for (int32_t w = 0; w < 7; w++)
    if (weekdayInMask(mask, w)) return sunday + w;
  return start;
}

DATE FirstMonthlyDay(DATE start, int32_t interval, int32_t dayOfMonth) {
  const Ymd s = DateOf(start);
  const DATE first = ClampedDate(s.year, s.month, dayOfMonth);
  if (first >= start) return first;
  const Ymd later = MonthsLater(s.year, s.month, Step(interval));
  return ClampedDate(later.year, later.month, dayOfMonth);
}

DATE FirstMonthlyDayByWeekday(DATE start, int32_t interval, int32_t instance, int32_t mask) {
  const Ymd s = DateOf(start);
  const DATE first = NthMatchingDay(s.year, s.month, instance, mask);
  if (first >= start) return first;
  const Ymd later = MonthsLater(s.year, s.month, Step(interval));
  return NthMatchingDay(later.year, later.month, instance, mask);
}

DATE FirstYearlyDayByDate(DATE start, int32_t month, int32_t dayOfMonth) {
  const Ymd s = DateOf(start);
  return ClampedDate(YearlyRuleYear(s, month), month, dayOfMonth);
}

DATE FirstYearlyDayByWeekday(DATE start, int32_t instance, int32_t mask, int32_t month) {
  const Ymd s = DateOf(start);
  const int32_t year = YearlyRuleYear(s, month);
  const DATE first = NthMatchingDay(year, month, instance, mask);
  return first >= start ? first : NthMatchingDay(year + 1, month, instance, mask);
}

DATE FirstOccurrenceDay(const RecurrenceInfo& p) {
  const DATE start = (DATE)(long long)p.patternStart;
  // The wizard has already moved the start of the monthly-by-day and yearly rules to their first day.
  switch (p.longType) {
    case 1: return FirstWeeklyDay(start, p.longInterval, p.longDayOfWeek);
    case 3: return FirstMonthlyDayByWeekday(start, p.longInterval, p.longInstance, p.longDayOfWeek);
    default: return start;
  }
}

int32_t WeekOfMonthRow(DATE date, int32_t firstDayOfWeek) {
  const Ymd d = DateOf(date);
  const int32_t week = WeekNumberUs(d.month, d.day, d.year, firstDayOfWeek, 1, 1);
  const int32_t firstWeek = WeekNumberUs(d.month, 1, d.year, firstDayOfWeek, 1, 1);
  if (week < firstWeek) return kLastInstance;
  return std::min(week - firstWeek + 1, kLastInstance);
}
