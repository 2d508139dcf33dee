// Calendar arithmetic on date triples (month 1-12, day 1-31, four-digit year),
// always passed in the order month, day, year: the app's names, each a thin
// call into the device layer's calendar core (platform/base/civil_date.h). Weekday numbers are 0 (Sunday)
// to 6 (Saturday). Every function is pure except WeekColumn, which reads the
// process-wide first day of week.
#pragma once
#include <cstdint>
#include "platform/base/types.h"

int32_t JulianDayNumber(int32_t month, int32_t day, int32_t year);
// 0 for 1 January.
int32_t DayOfYear(int32_t month, int32_t day, int32_t year);
int32_t DayOfWeek(int32_t month, int32_t day, int32_t year);

// The first day of week of the displayed weeks: 0 Sunday, 1 Monday. The
// settings loader sets it from `firstdayofweek`; it starts at 0. Safe to read
// from the renderer thread while the user-interface thread sets it.
void SetFirstDayOfWeek(int32_t firstDayOfWeek);
int32_t FirstDayOfWeek();
// Column 0-6 of the date in a displayed week: with first day 0 the weekday
// number; with 1 Monday is column 0 and Sunday column 6.
int32_t WeekColumn(int32_t month, int32_t day, int32_t year);

// Gregorian: divisible by 4, except centuries not divisible by 400.
int32_t IsLeapYear(int32_t year);
// monthIndex is 0-11 (0 January); 0 for any other index.
int32_t DaysInMonth(int32_t monthIndex, int32_t year);

// Whole days from 30 December 1899 to the date; 0 when the date is not a valid
// date in years 100-9999.
int32_t DaySerial(int32_t month, int32_t day, int32_t year);

// Four-day rule on weeks beginning on firstWeekday (0 Sunday, 1 Monday); with 1
// this is the ISO 8601 week number. 1-53.
int32_t WeekNumberIso(int32_t month, int32_t day, int32_t year, int32_t firstWeekday);
// Week 1 is the week beginning on firstWeekday that holds the anchor date
// (startMonth, startDay) of the date's year, or of the year before when the date
// precedes it. A week that holds next year's anchor date is week 1. Callers pass
// the first date shown in a display row. 1-53.
int32_t WeekNumberUs(int32_t month, int32_t day, int32_t year, int32_t firstWeekday,
                     int32_t startMonth, int32_t startDay);

// Moves the date by a signed number of days in place. FALSE, and the date left
// as it was, when the date is invalid or the result leaves years 100-9999.
BOOL AddDays(int32_t* month, int32_t* day, int32_t* year, int32_t days);

// The time's hour and minute as a fraction of a day, (hour * 60 + minute) / 1440,
// after rounding to the nearest second; seconds are dropped. 0 for a variant time
// out of range.
double TimeOfDayFraction(double variantTime);

// Half-hour index 0-47 to a clock time: hour index / 2 and minute 0 or 30, except
// that indexes 0 and 1 give hour 24 (midnight is written as 24:00).
void HalfHourToTime(int32_t halfHourIndex, int32_t* hour, int32_t* minute);
