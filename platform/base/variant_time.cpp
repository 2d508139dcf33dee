#include "platform/base/variant_time.h"

#include <cmath>

#include "platform/base/error.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

// Days from 1 January 1970 of a proleptic Gregorian date (H. Hinnant's
// algorithm: eras of 400 years, March-based years so the leap day is last).
constexpr int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = (unsigned)(y - era * 400);                  // [0, 399]
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;  // [0, 365]
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;     // [0, 146096]
  return era * 146097 + (int64_t)doe - 719468;
}

void CivilFromDays(int64_t z, int64_t* year, unsigned* month, unsigned* day) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = (unsigned)(z - era * 146097);                     // [0, 146096]
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);          // [0, 365]
  const unsigned mp = (5 * doy + 2) / 153;                               // [0, 11]
  *day = doy - (153 * mp + 2) / 5 + 1;
  *month = mp < 10 ? mp + 3 : mp - 9;
  *year = (int64_t)yoe + era * 400 + (*month <= 2);
}

constexpr int64_t kDay0 = DaysFromCivil(1899, 12, 30);

bool IsGregorianLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int MonthLength(int y, int m) {
  static const int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsGregorianLeap(y) ? 29 : kLengths[m - 1];
}

INT Fail() {
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

}  // namespace

INT SystemTimeToVariantTime(const SYSTEMTIME* st, double* variantTime) {
  if (!st || !variantTime) return Fail();
  if (st->wYear < kFirstYear || st->wYear > kLastYear || st->wMonth < 1 || st->wMonth > 12 ||
      st->wDay < 1 || st->wDay > MonthLength(st->wYear, st->wMonth) || st->wHour > 23 ||
      st->wMinute > 59 || st->wSecond > 59 || st->wMilliseconds > 999)
    return Fail();
  const int64_t serial = DaysFromCivil(st->wYear, st->wMonth, st->wDay) - kDay0;
  const double fraction =
      (double)(st->wHour * 3600 + st->wMinute * 60 + st->wSecond) / (double)kSecondsPerDay;
  // Before day 0 the fraction still counts forward from midnight.
  *variantTime = serial < 0 ? (double)serial - fraction : (double)serial + fraction;
  return TRUE;
}

INT VariantTimeToSystemTime(double variantTime, SYSTEMTIME* st) {
  if (!st || !std::isfinite(variantTime)) return Fail();
  // Refuse early what cannot round into the range, so the casts below are safe.
  if (variantTime <= -1e7 || variantTime >= 1e7) return Fail();
  const double whole = std::trunc(variantTime);
  int64_t serial = (int64_t)whole;
  int64_t seconds = std::llround(std::fabs(variantTime - whole) * (double)kSecondsPerDay);
  if (seconds >= kSecondsPerDay) {  // rounded up to the next midnight
    serial++;
    seconds -= kSecondsPerDay;
  }
  int64_t year;
  unsigned month, day;
  CivilFromDays(serial + kDay0, &year, &month, &day);
  if (year < kFirstYear || year > kLastYear) return Fail();
  st->wYear = (WORD)year;
  st->wMonth = (WORD)month;
  st->wDay = (WORD)day;
  // Day 0, 30 December 1899, was a Saturday.
  st->wDayOfWeek = (WORD)(((serial + 6) % 7 + 7) % 7);
  st->wHour = (WORD)(seconds / 3600);
  st->wMinute = (WORD)(seconds / 60 % 60);
  st->wSecond = (WORD)(seconds % 60);
  st->wMilliseconds = 0;
  return TRUE;
}
