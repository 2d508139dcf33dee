// The proleptic Gregorian calendar as pure constexpr arithmetic: the leap
// rule, month lengths, weekdays and day counts to and from civil dates. The
// one calendar core of the clock, variant times, the appointment store, the
// controls and the app's calendar functions; each of those keeps only its
// own argument order and range checks.
//
// Here arguments come in the order year, month, day; months are 1-12 and
// days 1-31. Day counts are whole days from 1 January 1970; day serials are
// whole days from 30 December 1899 (the integer part of a variant time).
// Day counts follow H. Hinnant's algorithms: eras of 400 years (146097 days)
// with years starting in March, so the leap day is the last day of a year.
#pragma once
#include <cstdint>

namespace civil {

struct CivilDate {
  int year;
  int month;  // 1-12
  int day;    // 1-31
};

// Divisible by 4, except centuries not divisible by 400.
constexpr bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// 28-31; 0 for a month outside 1-12.
constexpr int DaysInMonth(int64_t year, int month) {
  constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kLengths[month - 1];
}

// A month 1-12 and a day 1 to that month's length.
constexpr bool IsValidDate(int64_t year, int month, int day) { return day >= 1 && day <= DaysInMonth(year, month); }

// Days from 1 January 1970 to a valid date; negative before it.
constexpr int64_t DaysFromCivil(int64_t year, int month, int day) {
  const int64_t y = year - (month <= 2 ? 1 : 0);                                    // the March-based year
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;                                                // [0, 399]
  const int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;  // [0, 365]
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;                        // [0, 146096]
  return era * 146097 + doe - 719468;  // 719468: days from 1 March 0000 to 1 January 1970
}

constexpr CivilDate CivilFromDays(int64_t days) {
  const int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;                                         // [0, 146096]
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;    // [0, 399]
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                  // [0, 365]
  const int64_t mp = (5 * doy + 2) / 153;                                       // [0, 11], 0 March
  const int day = (int)(doy - (153 * mp + 2) / 5 + 1);                          // [1, 31]
  const int month = (int)(mp < 10 ? mp + 3 : mp - 9);                           // [1, 12]
  return CivilDate{(int)(yoe + era * 400 + (month <= 2 ? 1 : 0)), month, day};
}

constexpr int64_t kSerialOf1970 = 25569;  // the day serial of 1 January 1970

constexpr int64_t SerialFromCivil(int64_t year, int month, int day) {
  return DaysFromCivil(year, month, day) + kSerialOf1970;
}
constexpr CivilDate CivilFromSerial(int64_t serial) { return CivilFromDays(serial - kSerialOf1970); }

// 0 Sunday ... 6 Saturday; day serial 0 was a Saturday.
constexpr int WeekdayOfSerial(int64_t serial) { return (int)(((serial + 6) % 7 + 7) % 7); }
constexpr int WeekdayOf(int64_t year, int month, int day) { return WeekdayOfSerial(SerialFromCivil(year, month, day)); }

// The day serial of a variant time: its whole days, truncated toward zero.
constexpr int64_t DayOf(double variantTime) { return (int64_t)variantTime; }

static_assert(SerialFromCivil(1899, 12, 30) == 0);
static_assert(DaysFromCivil(2000, 3, 1) == 11017);
static_assert(CivilFromSerial(-1).year == 1899 && CivilFromSerial(-1).day == 29);
static_assert(WeekdayOf(2000, 1, 1) == 6 && WeekdayOf(1970, 1, 1) == 4);
static_assert(DaysInMonth(2000, 2) == 29 && DaysInMonth(1900, 2) == 28 && DaysInMonth(2009, 13) == 0);

}  // namespace civil
