#include "calendar/calendar_math.h"

#include <atomic>
#include <cmath>

#include "platform/base/variant_time.h"

namespace {

// One word, read whole by the renderer thread while the settings may change it.
std::atomic<int32_t> firstDayOfWeek{0};

// A midnight record of the triple; fields are WORDs, so only the low 16 bits count.
SYSTEMTIME DateRecord(int32_t month, int32_t day, int32_t year) {
  SYSTEMTIME st = {};
  st.wYear = (WORD)year;
  st.wMonth = (WORD)month;
  st.wDay = (WORD)day;
  return st;
}

}  // namespace

int32_t JulianDayNumber(int32_t month, int32_t day, int32_t year) {
  const int32_t a = (14 - month) / 12;  // 1 for January and February, else 0
  const int32_t y = year + 4800 - a;    // years from March 4801 BC
  const int32_t m = month + 12 * a - 3; // 0 March .. 11 February
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

int32_t DayOfYear(int32_t month, int32_t day, int32_t year) {
  return JulianDayNumber(month, day, year) - JulianDayNumber(1, 1, year);
}

int32_t DayOfWeek(int32_t month, int32_t day, int32_t year) {
  const int32_t a = (14 - month) / 12;
  const int32_t y = year - a;
  const int32_t m = month + 12 * a - 2;  // 1 March .. 12 February
  return (day + y + y / 4 - y / 100 + y / 400 + (31 * m) / 12) % 7;
}

void SetFirstDayOfWeek(int32_t value) { firstDayOfWeek.store(value); }

int32_t FirstDayOfWeek() { return firstDayOfWeek.load(); }

int32_t WeekColumn(int32_t month, int32_t day, int32_t year) {
  const int32_t w = DayOfWeek(month, day, year);
  if (firstDayOfWeek.load() == 0) return w;
  return w == 0 ? 6 : w - 1;
}

int32_t IsLeapYear(int32_t year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0;
}

int32_t DaysInMonth(int32_t monthIndex, int32_t year) {
  static const int32_t kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (monthIndex < 0 || monthIndex > 11) return 0;
  return monthIndex == 1 && IsLeapYear(year) ? 29 : kLengths[monthIndex];
}

int32_t DaySerial(int32_t month, int32_t day, int32_t year) {
  const SYSTEMTIME st = DateRecord(month, day, year);
  double vt = 0;
  if (!SystemTimeToVariantTime(&st, &vt)) return 0;
  return (int32_t)vt;
}

int32_t WeekNumberIso(int32_t month, int32_t day, int32_t year, int32_t firstWeekday) {
  const int32_t w = DayOfWeek(month, day, year);
  const int32_t d = DayOfYear(month, day, year);
  const int32_t t = firstWeekday - w;
  // n counts from a point that puts the week holding the year's first
  // four-day week at n / 7 == 1; n >= 4.
  const int32_t n = t <= 0 ? t + d + 10 : t + d + 3;
  const int32_t q = n / 7;
  const int32_t r = n % 7;
  // The long-year test is the Gregorian leap rule, the same as IsLeapYear.
  if (q == 0) return r + IsLeapYear(year - 1) >= 6 ? 53 : 52;
  if (q == 53) return r > IsLeapYear(year) ? 1 : 53;
  return q;
}

namespace {

// The serial of the first day of week 1 counted from the anchor date of year.
int32_t FirstWeekStart(int32_t year, int32_t firstWeekday, int32_t startMonth, int32_t startDay) {
  return DaySerial(startMonth, startDay, year) - DayOfWeek(startMonth, startDay, year) + firstWeekday;
}

}  // namespace

int32_t WeekNumberUs(int32_t month, int32_t day, int32_t year, int32_t firstWeekday,
                     int32_t startMonth, int32_t startDay) {
  int32_t b = FirstWeekStart(year, firstWeekday, startMonth, startDay);
  const int32_t d = DaySerial(month, day, year);
  if (d < b) b = FirstWeekStart(year - 1, firstWeekday, startMonth, startDay);
  const int32_t n = d - b + 1;
  int32_t week = n / 7;
  if (7 * week < n) week++;
  if (week >= 53 && d + 6 >= DaySerial(startMonth, startDay, year + 1)) return 1;
  return week;
}

BOOL AddDays(int32_t* month, int32_t* day, int32_t* year, int32_t days) {
  const SYSTEMTIME start = DateRecord(*month, *day, *year);
  double vt = 0;
  if (!SystemTimeToVariantTime(&start, &vt)) return FALSE;
  SYSTEMTIME moved;
  if (!VariantTimeToSystemTime(std::trunc(vt) + days, &moved)) return FALSE;
  *month = moved.wMonth;
  *day = moved.wDay;
  *year = moved.wYear;
  return TRUE;
}

double TimeOfDayFraction(double variantTime) {
  SYSTEMTIME st;
  if (!VariantTimeToSystemTime(variantTime, &st)) return 0.0;
  return (st.wHour * 60 + st.wMinute) / 1440.0;
}

void HalfHourToTime(int32_t halfHourIndex, int32_t* hour, int32_t* minute) {
  *minute = halfHourIndex % 2 == 0 ? 0 : 30;
  *hour = halfHourIndex == 0 || halfHourIndex == 1 ? 24 : halfHourIndex / 2;
}
