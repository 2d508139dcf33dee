/*
 * Translates between libical's parsed RRULE and the store's recurrence pattern. RuleIsValid
 * refuses rules that break iCalendar's own limits; PatternOf then fills defaults from the series'
 * start date and lets the frequency choose a kind: 0 daily, 1 weekly, 2 and 3 monthly, 5 and 6
 * yearly, the first of each pair by date and the second by n-th weekday. Whatever the pattern
 * cannot repeat exactly is refused with a reason, though rule may already be partly filled by
 * then. RecurOf goes back from the same kinds and also writes the end, which PatternOf leaves
 * alone.
 */
#include "platform/ical/ical_rule.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/base/civil_date.h"

namespace ical {
namespace {

// A list ends at libical's marker or at the array's full size, since a full array has no room for
// the marker. An absent part gives an empty vector.
std::vector<int> Values(const short* list, int size) {
  std::vector<int> out;
  for (int i = 0; i < size && list[i] != ICAL_RECURRENCE_ARRAY_MAX; i++) out.push_back(list[i]);
  return out;
}

// The marker is written only when there is room for it, matching what Values expects. Values past
// the array's size are dropped.
void SetValues(short* list, int size, const std::vector<int>& values) {
  int i = 0;
  for (; i < (int)values.size() && i < size; i++) list[i] = (short)values[i];
  if (i < size) list[i] = ICAL_RECURRENCE_ARRAY_MAX;
}

// libical's by-day values: the weekday (1 Sunday .. 7 Saturday) plus eight
// times the position, negative from the end.
short EncodeDay(int weekday, int position) {
  // The sign covers the whole sum: the second Tuesday is 2 * 8 + 3 = 19, the last Friday -(1 * 8 +
  // 6) = -14. Position 0 leaves the plain weekday, meaning every such day.
  return (short)(position < 0 ? -(-position * 8 + weekday) : position * 8 + weekday);
}

long MaskOfWeekday(int weekday) { return 1L << (weekday - 1); }  // 1 Sunday .. 64 Saturday

// The store's instance (1-4, 5 the last) for a position, or 0.
long InstanceOf(int position) { return position >= 1 && position <= 4 ? position : position == -1 ? 5 : 0; }

std::string Name(int weekday) {
  static const char* kNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  return weekday >= 1 && weekday <= 7 ? kNames[weekday - 1] : "day";
}

// BYDAY (with BYSETPOS) as a month's n-th weekday: the weekday mask and
// instance of a month-nth or year-nth pattern.
bool NthWeekday(const std::vector<int>& days, const std::vector<int>& setPos, pim::RecurrenceRule* rule,
                std::string* why) {
  // One weekday carries its own position: 2TU gives mask 4 and instance 2, -1FR gives mask 32 and
  // instance 5.
  if (days.size() == 1 && setPos.empty()) {
    const int position = icalrecurrencetype_day_position((short)days[0]);
    const int weekday = icalrecurrencetype_day_day_of_week((short)days[0]);
    rule->instance = InstanceOf(position);
    rule->dayOfWeekMask = MaskOfWeekday(weekday);
    if (position == 0) return *why = "it falls on every " + Name(weekday) + " of the month", false;
    // A fifth weekday is refused although the store has an instance 5: there it means the last
    // one, which in many months is the fourth, while the RRULE skips those months.
    if (rule->instance == 0)
      return *why = "it falls on the " + std::to_string(position) + ". " + Name(weekday) +
                    ", which not every month has", false;
    return true;
  }
  // Without positions of their own, the weekdays form a set from which BYSETPOS picks.
  // MO,TU,WE,TH,FR with BYSETPOS=-1, the last working day, becomes mask 2+4+8+16+32 = 62 and
  // instance 5.
  if (setPos.size() != 1 || InstanceOf(setPos[0]) == 0) return *why = "it picks several days of a month (BYSETPOS)", false;
  rule->dayOfWeekMask = 0;
  for (int d : days) {
    if (icalrecurrencetype_day_position((short)d) != 0) return *why = "it mixes weekdays with positions and BYSETPOS", false;
    rule->dayOfWeekMask |= MaskOfWeekday(icalrecurrencetype_day_day_of_week((short)d));
  }
  rule->instance = InstanceOf(setPos[0]);
  return true;
}

// BYMONTHDAY (or the start's day) as the day of a monthly pattern, which
// takes a month's last day when the month is shorter.
bool MonthDay(const std::vector<int>& monthDays, const std::vector<int>& setPos, int startDay,
              pim::RecurrenceRule* rule, std::string* why) {
  if (monthDays.empty() && setPos.empty()) {
    rule->dayOfMonth = startDay;
    // An RRULE on the 31st has no occurrence in April, while the store's pattern would move to the
    // 30th, so days past 28 do not carry over.
    if (startDay > 28) return *why = "it skips the months without a day " + std::to_string(startDay), false;
    return true;
  }
  if (monthDays.size() == 1 && setPos.empty()) {
    const int v = monthDays[0];
    // The last day is stored as 31, which the pattern shortens to each month's length.
    rule->dayOfMonth = v == -1 ? 31 : v;
    if (v >= 1 && v <= 28) return true;
    if (v == -1) return true;
    if (v > 28) return *why = "it skips the months without a day " + std::to_string(v), false;
    return *why = "it counts days from the end of the month", false;
  }
  // "The 30th, or the last day of a shorter month": 28,29,30 and the last of them.
  std::vector<int> sorted = monthDays;
  std::sort(sorted.begin(), sorted.end());
  const int last = sorted.back();
  // For 28,29,30 with BYSETPOS=-1 the size must be 30 - 27 = 3. April then gives the 30th and
  // February its last day, just as a stored day 30 does.
  bool run = setPos.size() == 1 && setPos[0] == -1 && sorted.front() == 28 && last >= 29 && last <= 31 &&
             (int)sorted.size() == last - 27;
  // Duplicates can fool the size test: 28,28,30 also has three values from 28 to 30, but its
  // second is not 29.
  for (size_t i = 0; run && i < sorted.size(); i++) run = sorted[i] == 28 + (int)i;
  if (!run) return *why = "it picks several days of a month", false;
  rule->dayOfMonth = last;
  return true;
}

// With signedRange the mirrored range counts too: 1 to 31 also takes -31 to -1, and 0 stays out.
bool InRange(const std::vector<int>& values, int lo, int hi, bool signedRange) {
  for (int v : values)
    if (!((v >= lo && v <= hi) || (signedRange && v <= -lo && v >= -hi))) return false;
  return true;
}

}  // namespace

bool RuleIsValid(const icalrecurrencetype& r, std::string* why) {
  const std::vector<int> days = Values(r.by_day, ICAL_BY_DAY_SIZE);
  const std::vector<int> monthDays = Values(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
  const std::vector<int> yearDays = Values(r.by_year_day, ICAL_BY_YEARDAY_SIZE);
  const std::vector<int> weeks = Values(r.by_week_no, ICAL_BY_WEEKNO_SIZE);
  const std::vector<int> setPos = Values(r.by_set_pos, ICAL_BY_SETPOS_SIZE);
  if (r.freq == ICAL_NO_RECURRENCE) return *why = "has no FREQ", false;
  if (r.interval < 1) return *why = "has a bad INTERVAL", false;
  // Second 60 is allowed for leap seconds.
  if (!InRange(Values(r.by_second, ICAL_BY_SECOND_SIZE), 0, 60, false) ||
      !InRange(Values(r.by_minute, ICAL_BY_MINUTE_SIZE), 0, 59, false) ||
      !InRange(Values(r.by_hour, ICAL_BY_HOUR_SIZE), 0, 23, false) || !InRange(monthDays, 1, 31, true) ||
      !InRange(yearDays, 1, 366, true) || !InRange(weeks, 1, 53, true) ||
      !InRange(Values(r.by_month, ICAL_BY_MONTH_SIZE), 1, 12, false) || !InRange(setPos, 1, 366, true))
    return *why = "has a value out of its range", false;
  // The highest position a weekday may carry: five in a month, 53 in a year, and none for other
  // frequencies or beside BYWEEKNO. So 2MO in a weekly rule is refused.
  const int most = r.freq == ICAL_MONTHLY_RECURRENCE ? 5 : r.freq == ICAL_YEARLY_RECURRENCE && weeks.empty() ? 53 : 0;
  for (int d : days) {
    const int weekday = icalrecurrencetype_day_day_of_week((short)d);
    const int position = std::abs(icalrecurrencetype_day_position((short)d));
    if (weekday < 1 || weekday > 7 || position > most) return *why = "has a bad BYDAY", false;
  }
  if (!monthDays.empty() && r.freq == ICAL_WEEKLY_RECURRENCE) return *why = "names days of the month weekly", false;
  // This leans on libical's order of frequencies, in which daily, weekly and monthly stand
  // together. Hourly and finer rules may name days of the year.
  if (!yearDays.empty() && r.freq >= ICAL_DAILY_RECURRENCE && r.freq <= ICAL_MONTHLY_RECURRENCE)
    return *why = "names days of the year more often than yearly", false;
  if (!weeks.empty() && r.freq != ICAL_YEARLY_RECURRENCE) return *why = "names weeks of the year more often than yearly", false;
  if (!setPos.empty() && days.empty() && monthDays.empty() && yearDays.empty() && weeks.empty() &&
      Values(r.by_month, ICAL_BY_MONTH_SIZE).empty() && Values(r.by_hour, ICAL_BY_HOUR_SIZE).empty() &&
      Values(r.by_minute, ICAL_BY_MINUTE_SIZE).empty() && Values(r.by_second, ICAL_BY_SECOND_SIZE).empty())
    return *why = "has BYSETPOS without another BY part", false;
  return true;
}

bool PatternOf(const icalrecurrencetype& r, int year, int month, int day, pim::RecurrenceRule* rule,
               std::string* why) {
  const std::vector<int> days = Values(r.by_day, ICAL_BY_DAY_SIZE);
  const std::vector<int> monthDays = Values(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
  const std::vector<int> months = Values(r.by_month, ICAL_BY_MONTH_SIZE);
  const std::vector<int> setPos = Values(r.by_set_pos, ICAL_BY_SETPOS_SIZE);
  const int64_t startSerial = civil::SerialFromCivil(year, month, day);
  // The weekday is shifted to libical's numbering, 1 for Sunday, which MaskOfWeekday expects.
  const int startWeekday = civil::WeekdayOfSerial(startSerial) + 1;
  // The start date supplies whatever the rule leaves out: a bare monthly rule repeats on the
  // start's day, a bare weekly one on its weekday.
  rule->interval = r.interval < 1 ? 1 : r.interval;
  rule->dayOfWeekMask = MaskOfWeekday(startWeekday);
  rule->dayOfMonth = day;
  rule->monthOfYear = month;
  // The 15th gives 14 / 7 + 1 = 3, the third such weekday; days 29 to 31 give 5, the store's last.
  rule->instance = std::min(5, (day - 1) / 7 + 1);
  if (r.rscale && *r.rscale) return *why = "it counts in another calendar (RSCALE)", false;
  if (!Values(r.by_second, ICAL_BY_SECOND_SIZE).empty() || !Values(r.by_minute, ICAL_BY_MINUTE_SIZE).empty() ||
      !Values(r.by_hour, ICAL_BY_HOUR_SIZE).empty())
    return *why = "it names hours or minutes (BYHOUR, BYMINUTE, BYSECOND)", false;
  if (!Values(r.by_year_day, ICAL_BY_YEARDAY_SIZE).empty() || !Values(r.by_week_no, ICAL_BY_WEEKNO_SIZE).empty())
    return *why = "it names days or weeks of the year (BYYEARDAY, BYWEEKNO)", false;
  for (int m : months)
    if (m < 1 || m > 12) return *why = "it names a leap month", false;
  switch (r.freq) {
    case ICAL_DAILY_RECURRENCE:
      if (!months.empty() || !monthDays.empty() || !setPos.empty())
        return *why = "it repeats daily within some days or months only", false;
      if (days.empty()) {
        rule->kind = 0;
        return true;
      }
      // Daily with weekdays equals a weekly pattern only at interval 1: DAILY;BYDAY=MO,WE becomes
      // every week with mask 2 + 8 = 10. Every second day would land on different weekdays from
      // week to week.
      if (rule->interval != 1) return *why = "it repeats every few days on some weekdays only", false;
      [[fallthrough]];
    case ICAL_WEEKLY_RECURRENCE:
      if (!months.empty() || !monthDays.empty() || !setPos.empty())
        return *why = "it repeats weekly within some days or months only", false;
      rule->kind = 1;
      // BYDAY replaces the start's weekday; without it the mask set from the start stays.
      if (!days.empty()) rule->dayOfWeekMask = 0;
      for (int d : days) {
        if (icalrecurrencetype_day_position((short)d) != 0) return *why = "it gives weekdays positions", false;
        rule->dayOfWeekMask |= MaskOfWeekday(icalrecurrencetype_day_day_of_week((short)d));
      }
      return true;
    case ICAL_MONTHLY_RECURRENCE:
      if (!months.empty()) return *why = "it repeats monthly within some months only", false;
      if (!days.empty()) {
        rule->kind = 3;
        if (!monthDays.empty()) return *why = "it names days of the month and weekdays together", false;
        return NthWeekday(days, setPos, rule, why);
      }
      rule->kind = 2;
      return MonthDay(monthDays, setPos, day, rule, why);
    case ICAL_YEARLY_RECURRENCE: {
      if (months.size() > 1) return *why = "it names several months", false;
      rule->monthOfYear = months.empty() ? month : months[0];
      if (!days.empty()) {
        rule->kind = 6;
        // Without BYMONTH a position such as 20MO counts from the start of the year, while kind 6
        // needs a month to count in.
        if (months.empty()) return *why = "it counts weekdays through the whole year", false;
        if (!monthDays.empty()) return *why = "it names days of the month and weekdays together", false;
        return NthWeekday(days, setPos, rule, why);
      }
      rule->kind = 5;
      if (!setPos.empty() || monthDays.size() > 1) return *why = "it picks several days of a year", false;
      const int v = monthDays.empty() ? day : monthDays[0];
      // 2001 is a common year and 2000 a leap year, so they give February's shortest and longest
      // length. A day up to the shortest comes every year; -1 in February is stored as 29, which
      // RecurOf turns back into -1.
      const int shortest = civil::DaysInMonth(2001, (int)rule->monthOfYear);
      rule->dayOfMonth = v == -1 ? civil::DaysInMonth(2000, (int)rule->monthOfYear) : v;
      if (v == -1 || (v >= 1 && v <= shortest)) return true;
      if (v == 29 && rule->monthOfYear == 2) return *why = "it falls only in leap years", false;
      return *why = "it names a day its month does not have", false;
    }
    default:
      return *why = "it repeats by the hour, minute or second", false;
  }
}

icalrecurrencetype RecurOf(const pim::RecurrenceRule& rule, icaltimetype until) {
  icalrecurrencetype r;
  // Clearing puts the end marker in every BY list, so the parts not set below read as absent.
  icalrecurrencetype_clear(&r);
  // libical holds the interval in a short, so a larger value is capped rather than wrapped.
  r.interval = (short)std::clamp<long>(rule.interval, 1, SHRT_MAX);
  // The week's first day decides which weeks an every-other-week rule counts.
  r.week_start = ICAL_SUNDAY_WEEKDAY;
  std::vector<int> weekdays;
  for (int w = 1; w <= 7; w++)
    if (rule.dayOfWeekMask & MaskOfWeekday(w)) weekdays.push_back(w);
  const int position = rule.instance >= 5 ? -1 : (int)rule.instance;
  // Writes the two forms NthWeekday reads: a single weekday carries the position itself, the third
  // Monday as 3 * 8 + 2 = 26, and several share one BYSETPOS.
  auto nth = [&] {
    if (weekdays.size() == 1) {
      SetValues(r.by_day, ICAL_BY_DAY_SIZE, {EncodeDay(weekdays[0], position)});
    } else {
      SetValues(r.by_day, ICAL_BY_DAY_SIZE, weekdays);
      SetValues(r.by_set_pos, ICAL_BY_SETPOS_SIZE, {position});
    }
  };
  switch (rule.kind) {
    case 0:
      r.freq = ICAL_DAILY_RECURRENCE;
      break;
    case 1:
      r.freq = ICAL_WEEKLY_RECURRENCE;
      SetValues(r.by_day, ICAL_BY_DAY_SIZE, weekdays);
      break;
    case 2: {
      r.freq = ICAL_MONTHLY_RECURRENCE;
      const int d = (int)rule.dayOfMonth;
      // The reverse of MonthDay: 31 becomes -1, and 30 becomes 28,29,30 with BYSETPOS=-1. A plain
      // BYMONTHDAY=30 would skip February.
      if (d >= 31) {
        SetValues(r.by_month_day, ICAL_BY_MONTHDAY_SIZE, {-1});
      } else if (d >= 29) {  // that day, or the last of a shorter month
        std::vector<int> run;
        for (int v = 28; v <= d; v++) run.push_back(v);
        SetValues(r.by_month_day, ICAL_BY_MONTHDAY_SIZE, run);
        SetValues(r.by_set_pos, ICAL_BY_SETPOS_SIZE, {-1});
      } else {
        SetValues(r.by_month_day, ICAL_BY_MONTHDAY_SIZE, {d});
      }
      break;
    }
    case 3:
      r.freq = ICAL_MONTHLY_RECURRENCE;
      nth();
      break;
    case 5: {
      r.freq = ICAL_YEARLY_RECURRENCE;
      const int m = (int)rule.monthOfYear;
      SetValues(r.by_month, ICAL_BY_MONTH_SIZE, {m});
      const int d = (int)rule.dayOfMonth;
      // A day at or past the month's longest length becomes -1, so 29 February falls on the 28th
      // in common years instead of skipping them; 28 February stays 28.
      SetValues(r.by_month_day, ICAL_BY_MONTHDAY_SIZE, {d >= civil::DaysInMonth(2000, m) ? -1 : d});
      break;
    }
    case 6:
      r.freq = ICAL_YEARLY_RECURRENCE;
      SetValues(r.by_month, ICAL_BY_MONTH_SIZE, {(int)rule.monthOfYear});
      nth();
      break;
  }
  // At most one end is written, as iCalendar does not allow COUNT and UNTIL together; a positive
  // count wins.
  if (!rule.noEnd && rule.occurrences > 0) r.count = (int)rule.occurrences;
  else if (!rule.noEnd) r.until = until;
  return r;
}

}  // namespace ical
