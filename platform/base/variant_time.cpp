/*
 * Converts between calendar fields and a day count with a time fraction, using the serial day
 * numbers of the civil helpers. Both directions finish their checks before writing, so a failure
 * leaves the output alone. The sign belongs to the day only, so each direction handles the
 * fraction as a magnitude.
 */
#include "platform/base/variant_time.h"

#include <cmath>

#include "platform/base/civil_date.h"
#include "platform/base/error.h"

namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int kFirstYear = 100;
constexpr int kLastYear = 9999;

INT Fail() {
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

}  // namespace

INT SystemTimeToVariantTime(const SYSTEMTIME* st, double* variantTime) {
  if (!st || !variantTime) return Fail();
  if (st->wYear < kFirstYear || st->wYear > kLastYear || !civil::IsValidDate(st->wYear, st->wMonth, st->wDay) ||
      st->wHour > 23 || st->wMinute > 59 || st->wSecond > 59 || st->wMilliseconds > 999)
    return Fail();
  const int64_t serial = civil::SerialFromCivil(st->wYear, st->wMonth, st->wDay);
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
  // Splits -2.75 into day -2 and 0.75, which is 64800 seconds or 18:00; floor would give day -3.
  const double whole = std::trunc(variantTime);
  int64_t serial = (int64_t)whole;
  int64_t seconds = std::llround(std::fabs(variantTime - whole) * (double)kSecondsPerDay);
  if (seconds >= kSecondsPerDay) {  // rounded up to the next midnight
    // Adding one holds on both sides of day 0: -1.999999 rounds to 86400 seconds after day -1,
    // which is day 0 at 00:00.
    serial++;
    seconds -= kSecondsPerDay;
  }
  const civil::CivilDate date = civil::CivilFromSerial(serial);
  // Tested after rounding, since the last half second of year 9999 rounds into year 10000.
  if (date.year < kFirstYear || date.year > kLastYear) return Fail();
  st->wYear = (WORD)date.year;
  st->wMonth = (WORD)date.month;
  st->wDay = (WORD)date.day;
  st->wDayOfWeek = (WORD)civil::WeekdayOfSerial(serial);
  st->wHour = (WORD)(seconds / 3600);
  st->wMinute = (WORD)(seconds / 60 % 60);
  st->wSecond = (WORD)(seconds % 60);
  st->wMilliseconds = 0;
  return TRUE;
}
