#include "calendar/calendar_math.h"

#include <atomic>

#include "platform/base/civil_date.h"
#include "platform/base/variant_time.h"

namespace {

// One word, read whole by the renderer thread while the settings may change it.
std::atomic<int32_t> firstDayOfWeek{0};

constexpr int32_t kFirstYear = 100;
constexpr int32_t kLastYear = 9999;

// A real date of years 100-9999, the range of variant times.
bool InRange(int32_t month, int32_t day, int32_t year) {
  return year >= kFirstYear && year <= kLastYear && civil::IsValidDate(year, month, day);
}

// The Julian day number of 1 January 1970.
constexpr int32_t kJulianDayOf1970 = 2440588;

}  // namespace

int32_t JulianDayNumber(int32_t month, int32_t day, int32_t year) {
  return (int32_t)civil::DaysFromCivil(year, month, day) + kJulianDayOf1970;
}

int32_t DayOfYear(int32_t month, int32_t day, int32_t year) {
  return (int32_t)(civil::DaysFromCivil(year, month, day) - civil::DaysFromCivil(year, 1, 1));
}

int32_t DayOfWeek(int32_t month, int32_t day, int32_t year) { return civil::WeekdayOf(year, month, day); }

void SetFirstDayOfWeek(int32_t value) { firstDayOfWeek.store(value); }

int32_t FirstDayOfWeek() { return firstDayOfWeek.load(); }

int32_t WeekColumn(int32_t month, int32_t day, int32_t year) {
  const int32_t w = DayOfWeek(month, day, year);
  if (firstDayOfWeek.load() == 0) return w;
  return w == 0 ? 6 : w - 1;
}

int32_t IsLeapYear(int32_t year) { return civil::IsLeapYear(year) ? 1 : 0; }

int32_t DaysInMonth(int32_t monthIndex, int32_t year) { return civil::DaysInMonth(year, monthIndex + 1); }

int32_t DaySerial(int32_t month, int32_t day, int32_t year) {
  return InRange(month, day, year) ? (int32_t)civil::SerialFromCivil(year, month, day) : 0;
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
  if (!InRange(*month, *day, *year)) return FALSE;
  const civil::CivilDate moved = civil::CivilFromSerial(civil::SerialFromCivil(*year, *month, *day) + days);
  if (moved.year < kFirstYear || moved.year > kLastYear) return FALSE;
  *month = moved.month;
  *day = moved.day;
  *year = moved.year;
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
