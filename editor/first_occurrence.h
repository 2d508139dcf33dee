// The first day of a recurrence rule from a start date: what the recurrence
// wizard writes as the pattern's start, so that the series begins on a day
// the rule really has. Dates are whole-day variant times (years 1900-9999).
//
// The rules match the store's occurrences: a day of month that the month
// lacks (31 in a 30-day month, 29 February in a common year) is the month's
// last day, and an interval below 1 counts as 1.
#pragma once
#include <cstdint>

#include "platform/base/types.h"

struct RecurrenceInfo;

// Instance 5 of a weekday rule: the last matching day of the month.
constexpr int32_t kLastInstance = 5;

// The first day on or after start whose weekday is in mask (1 Sunday ...
// 64 Saturday), in start's week or in every interval-th week after it
// (weeks begin on Sunday). start itself when the mask holds no day.
DATE FirstWeeklyDay(DATE start, int32_t interval, int32_t mask);
// Day dayOfMonth of start's month, or of every interval-th month after it
// until the day is not before start.
DATE FirstMonthlyDay(DATE start, int32_t interval, int32_t dayOfMonth);
// The instance-th day matching mask (1-4, 5 the last) of start's month, or
// of every interval-th month after it until the day is not before start.
DATE FirstMonthlyDayByWeekday(DATE start, int32_t interval, int32_t instance, int32_t mask);
// Day dayOfMonth of month in start's year, or in the next year when start's
// month is after month. It lies before start when start is in that month
// after that day.
DATE FirstYearlyDayByDate(DATE start, int32_t month, int32_t dayOfMonth);
// The instance-th day matching mask (1-4, 5 the last) of month in start's
// year, or in the next year when start's month is after month; the next
// year's when that day is before start.
DATE FirstYearlyDayByWeekday(DATE start, int32_t instance, int32_t mask, int32_t month);

// The first day a pattern the wizard wrote occurs on: the day the store's
// series begins with. Daily, monthly-by-day and yearly patterns begin on
// their start (the wizard has moved it to the rule's first day); weekly and
// monthly-by-weekday ones on the rule's first day from their start.
DATE FirstOccurrenceDay(const RecurrenceInfo& pattern);

// The date's week row in its month (1 for the week of the 1st), weeks
// counted from firstDayOfWeek (0 Sunday, 1 Monday); 5 for the last days of
// December that fall in the next year's first week. Rows past 5 are 5: the
// instance lists end with "last".
int32_t WeekOfMonthRow(DATE date, int32_t firstDayOfWeek);
