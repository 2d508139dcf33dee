#include "platform/pim/recurrence.h"

#include <algorithm>

#include "platform/base/civil_date.h"

namespace pim {

using namespace civil;
namespace {

// Keeps the step at 1 or more; Walk divides by it and advances by it, so 0 would break the
// division and the loops.
long Step(const RecurrenceRule& r) { return r.interval < 1 ? 1 : r.interval; }

// The instance-th masked day of a month (5 = the last), or -1.
int64_t NthMaskedDay(int year, int month, long mask, long instance) {
  int64_t first = SerialFromCivil(year, month, 1);
  int length = DaysInMonth(year, month);
  const int firstWeekday = WeekdayOfSerial(first);
  int64_t found = -1;
  int seen = 0;
  for (int d = 0; d < length; d++) {
    if (!(mask & (1L << ((firstWeekday + d) % 7)))) continue;
    found = first + d;
    if (instance < 5 && ++seen == instance) return found;
  }
  return instance >= 5 ? found : -1;
}

// A day the month lacks becomes its last day: 31 gives 30 in April.
int64_t ClampedDay(int year, int month, long day) {
  return SerialFromCivil(year, month, (int)std::min<long>(day, DaysInMonth(year, month)));
}

// Calls emit(day) for each candidate day in [from, to] in increasing order,
// ignoring the series' end. Returns false from emit to stop.
template <class Emit>
void Walk(const RecurrenceRule& r, int64_t from, int64_t to, Emit emit) {
  const int64_t start = DayOf(r.patternStart);
  if (from < start) from = start;
  if (from > to) return;
  const long step = Step(r);
  switch (r.kind) {
    case 0: {
      // Rounds up to the first multiple of the step at or after from. With start 100, step 3 and
      // from 104, k is (4 + 2) / 3 = 2, so the walk begins at 106.
      int64_t k = (from - start + step - 1) / step;
      for (int64_t d = start + k * step; d <= to; d += step)
        if (!emit(d)) return;
      return;
    }
    case 1: {
      // Weeks are counted from the Sunday of the start week, so with an interval of 2 the active
      // weeks do not depend on the weekday of the start.
      const int64_t week0 = start - WeekdayOfSerial(start);
      int64_t weeks = (from - WeekdayOfSerial(from) - week0) / 7;
      // With a step of 2 and from in week 3, this goes back to week 2; its days before from are
      // skipped in the loop.
      weeks -= weeks % step;  // back to an active week
      for (int64_t w = week0 + weeks * 7; w <= to; w += 7 * step)
        for (int i = 0; i < 7; i++) {
          int64_t d = w + i;
          if (d < from || !(r.dayOfWeekMask & (1L << i))) continue;
          if (d > to || !emit(d)) return;
        }
      return;
    }
    case 2:
    case 3: {
      const CivilDate s = CivilFromSerial(start);
      const CivilDate f = CivilFromSerial(from);
      const int64_t month0 = (int64_t)s.year * 12 + s.month - 1;
      int64_t m = (int64_t)f.year * 12 + f.month - 1;
      // Moves forward to an active month. With a January start, step 3 and from in February, it
      // adds (3 - 1) % 3 = 2 and lands on April; an active month adds 0.
      m += (step - (m - month0) % step) % step;
      for (;; m += step) {
        int year = (int)(m / 12), month = (int)(m % 12) + 1;
        if (SerialFromCivil(year, month, 1) > to) return;
        int64_t d = r.kind == 2 ? ClampedDay(year, month, r.dayOfMonth)
                                : NthMaskedDay(year, month, r.dayOfWeekMask, r.instance);
        // In the first month the day may lie before from, and the next active month is tried.
        if (d < from) continue;
        if (d > to || !emit(d)) return;
      }
    }
    case 5:
    case 6: {
      const int year0 = CivilFromSerial(start).year;
      int year = CivilFromSerial(from).year;
      year += (int)((step - (year - year0) % step) % step);
      for (;; year += (int)step) {
        if (SerialFromCivil(year, 1, 1) > to) return;
        int month = (int)r.monthOfYear;
        int64_t d = r.kind == 5 ? ClampedDay(year, month, r.dayOfMonth)
                                : NthMaskedDay(year, month, r.dayOfWeekMask, r.instance);
        if (d < from) continue;
        if (d > to || !emit(d)) return;
      }
    }
    default:
      return;
  }
}

}  // namespace

// Checks only the fields the kind uses, so leftovers from another kind do no harm. Day 31 is valid
// for every month because ClampedDay shortens it.
bool RuleIsValid(const RecurrenceRule& r) {
  switch (r.kind) {
    case 0:
      return true;
    case 1:
      return (r.dayOfWeekMask & 127) != 0;
    case 2:
      return r.dayOfMonth >= 1 && r.dayOfMonth <= 31;
    case 3:
      return (r.dayOfWeekMask & 127) != 0 && r.instance >= 1 && r.instance <= 5;
    case 5:
      return r.monthOfYear >= 1 && r.monthOfYear <= 12 && r.dayOfMonth >= 1 && r.dayOfMonth <= 31;
    case 6:
      return r.monthOfYear >= 1 && r.monthOfYear <= 12 && (r.dayOfWeekMask & 127) != 0 &&
             r.instance >= 1 && r.instance <= 5;
    default:
      return false;
  }
}

int64_t FirstDay(const RecurrenceRule& r) {
  int64_t first = -1;
  if (!RuleIsValid(r)) return -1;
  Walk(r, DayOf(r.patternStart), kLastSerial, [&](int64_t d) {
    first = d;
    return false;
  });
  return first;
}

int64_t LastDay(const RecurrenceRule& r) {
  if (!RuleIsValid(r)) return -1;
  // The order decides which end applies: no end first, then a positive count, then the end date.
  if (r.noEnd) return kLastSerial;
  if (r.occurrences > 0) {
    int64_t last = -1;
    long left = r.occurrences;
    Walk(r, DayOf(r.patternStart), kLastSerial, [&](int64_t d) {
      last = d;
      // Stops on the final counted day: from 3, left becomes 2, 1, 0. If kLastSerial comes first,
      // the last day found is returned.
      return --left > 0;
    });
    return last;
  }
  int64_t end = std::min<int64_t>(DayOf(r.patternEnd), kLastSerial);
  int64_t last = -1;
  // The last day on or before the end: walk back from the end in growing
  // windows so a long series costs no more than its final stretch.
  for (int64_t span = 62; last < 0; span *= 4) {
    // The windows reach back 62, 248, 992 days and so on, but not before the pattern start. Once
    // that is reached without a day, the result stays -1.
    int64_t from = std::max<int64_t>(end - span, DayOf(r.patternStart));
    Walk(r, from, end, [&](int64_t d) {
      last = d;
      return true;
    });
    if (from <= DayOf(r.patternStart)) break;
  }
  return last;
}

void OccurrenceDays(const RecurrenceRule& r, int64_t fromDay, int64_t toDay, int64_t lastDay,
                    std::vector<int64_t>* days, size_t limit) {
  if (!RuleIsValid(r) || lastDay < 0 || limit == 0) return;
  size_t taken = 0;
  // The smaller of the two bounds is what applies the series' end.
  Walk(r, fromDay, std::min(toDay, lastDay), [&](int64_t d) {
    days->push_back(d);
    // Tested after the day is added, which is why a limit of 0 returns early above.
    return ++taken < limit;
  });
}

}  // namespace pim
