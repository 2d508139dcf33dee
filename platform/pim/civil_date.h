// Pure calendar arithmetic on day serials (whole variant-time days: 0 is
// 30 December 1899), for recurrence expansion and the store's day indexes.
#pragma once
#include <cmath>
#include <cstdint>

namespace pim {

struct CivilDate {
  int year;
  int month;  // 1-12
  int day;    // 1-31
};

inline bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

inline int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 (era arithmetic; any year of the proleptic calendar).
inline int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;                                   // [0, 399]
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // [0, 365]
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;           // [0, 146096]
  return era * 146097 + doe - 719468;
}

inline CivilDate CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;                                 // [0, 146096]
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);          // [0, 365]
  const int64_t mp = (5 * doy + 2) / 153;                               // [0, 11]
  const int d = (int)(doy - (153 * mp + 2) / 5 + 1);                    // [1, 31]
  const int m = (int)(mp < 10 ? mp + 3 : mp - 9);                      // [1, 12]
  return CivilDate{(int)(yoe + era * 400 + (m <= 2)), m, d};
}

constexpr int64_t kSerialEpoch = 25569;  // day serial of 1970-01-01

inline int64_t SerialFromCivil(int y, int m, int d) { return DaysFromCivil(y, m, d) + kSerialEpoch; }
inline CivilDate CivilFromSerial(int64_t serial) { return CivilFromDays(serial - kSerialEpoch); }

// 0 Sunday ... 6 Saturday; serial 0 was a Saturday.
inline int WeekdayOfSerial(int64_t serial) { return (int)(((serial + 6) % 7 + 7) % 7); }

// The whole day of a variant time, truncated toward zero as the app does.
inline int64_t DayOf(double date) { return (int64_t)std::trunc(date); }

}  // namespace pim
