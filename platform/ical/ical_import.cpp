// Calendar files into the store: events grouped by UID, times into the
// device's wall clock, rules into the store's patterns (or, when no pattern
// repeats like them, single appointments), then one transaction.
#include <strings.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <unordered_map>

#include "platform/base/civil_date.h"
#include "platform/ical/ical.h"
#include "platform/ical/ical_fields.h"
#include "platform/ical/ical_reader.h"
#include "platform/ical/ical_rule.h"
#include "platform/ical/ical_zone.h"
#include "platform/pim/pimstore.h"

namespace ical {
namespace {

// How many first occurrences of the store's pattern are checked against
// libical's own expansion. The days of a month or year are mapped exactly;
// what may still differ shows at the start (a DTSTART off its rule) or, for
// weeks counted from another first weekday (WKST), within two cycles.
size_t CheckedOccurrences(const pim::RecurrenceRule& rule) {
  // Two full weeks of the rule's weekdays plus one: a rule on three weekdays is checked for 2 * 3
  // + 1 = 7 occurrences.
  return rule.kind == 1 ? 2 * (size_t)std::popcount((unsigned long)rule.dayOfWeekMask & 127) + 1 : 3;
}
// Wall-clock times are doubles counted in days, so comparisons between them allow for rounding
// with this.
constexpr double kSecond = 1.0 / 86400.0;

// Borrowed pointers into the parsed CalendarText, which has to outlive them. The calendar is kept
// beside the event because a TZID is looked up in it.
struct Source {
  icalcomponent* calendar;
  icalcomponent* event;
  size_t index;  // among the file's VEVENTs, for its lines
};

// The values of one event's time properties, with their zones resolved.
struct Times {
  icaltimetype start{}, end{};
  double localStart = 0, localEnd = 0;
};

// Gives one text for one moment: a date has 8 characters, a floating time 15, and a zoned time is
// turned into UTC with 16, as in 20240305T090000Z. BaseUid recognises exactly these shapes, so the
// two must change together.
std::string Stamp(icaltimetype t) {
  if (!t.is_date && t.zone && t.zone != icaltimezone_get_utc_timezone())
    t = icaltime_convert_to_zone(t, icaltimezone_get_utc_timezone());
  char text[32];
  if (t.is_date) std::snprintf(text, sizeof text, "%04d%02d%02d", t.year, t.month, t.day);
  else
    std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d%s", t.year, t.month, t.day, t.hour, t.minute,
                  t.second, icaltime_is_utc(t) ? "Z" : "");
  return text;
}

// The UID an expanded occurrence carries: the event's, "#" and its time.
std::string OccurrenceUid(const std::string& uid, icaltimetype t) { return uid + "#" + Stamp(t); }

// Ten years on: the bound of a rule's expansion (29 February goes to 1 March).
icaltimetype Horizon(icaltimetype start) {
  start.year += kExpandYears;
  return icaltime_normalize(start);
}

double WallClockOf(icaltimetype t) {
  double d = 0;
  WallClock(t, &d);
  return d;
}

bool Cancelled(icalcomponent* event) {
  icalproperty* p = icalcomponent_get_first_property(event, ICAL_STATUS_PROPERTY);
  return p && icalproperty_get_status(p) == ICAL_STATUS_CANCELLED;
}

// Turns the VEVENTs that share a UID into one MappedEvent. Map reads the main event, Series and
// Pattern try to fit its rule to a store pattern, Expand lists single appointments when that
// fails, and Override then applies the changed occurrences. One Mapper serves the whole file, so
// noteZone_ is cleared for each UID.
class Mapper {
 public:
  Mapper(const CalendarText& text, const DeviceZone& zone, ImportReport* report, ParseError* error)
      : text_(text), zone_(zone), agreement_(zone), report_(report), error_(error) {}

  // False for bad input; a skipped event is only reported.
  bool Map(const std::string& uid, const std::vector<Source>& sources, std::vector<MappedEvent>* out);

 private:
  // kExpand comes with a reason in *why for the report; kBad means that Fail has already filled
  // the error and the import must stop.
  enum Fit { kSeries, kExpand, kBad };

  bool Fail(long line, const std::string& message) {
    error_->line = line;
    error_->message = message;
    return false;
  }
  void Skip(const std::string& uid, const std::string& why) { report_->skipped.push_back({uid, why}); }

  // A time property's value with its TZID's zone; false (bad input) for a
  // date that does not exist.
  bool Value(const Source& s, icalproperty* p, icaltimetype t, icaltimetype* out);
  // DTSTART and DTEND (or DURATION) and the same in the device's wall clock;
  // *why set (and true) when the event cannot be kept.
  bool TimesOf(const Source& s, Times* times, std::string* why);
  bool Fields(const Source& s, const Times& times, pim::AppointmentFields* fields);
  bool Recipients(const Source& s, std::vector<pim::RecipientRecord>* recipients);
  // The device's day of an occurrence's original time (RECURRENCE-ID, EXDATE).
  bool OccurrenceDay(icaltimetype t, const Times& times, int64_t* day);

  // The RRULE as the store's pattern with its deleted occurrences, or why not.
  Fit Series(const Source& master, const Times& times, pim::AppointmentRecord* series, std::string* why);
  Fit Pattern(const Source& master, const Times& times, const icalrecurrencetype& recur,
              pim::AppointmentRecord* series, std::string* why);
  bool Instances(const Source& master, const Times& times, std::vector<icaltimetype>* starts, bool* cut);
  // The occurrences as single appointments; *cut when there were more.
  bool Expand(const std::string& uid, const Source& master, const Times& times, const pim::AppointmentRecord& base,
              const std::vector<Source>& overrides, MappedEvent* event, bool* cut);
  // A RECURRENCE-ID event: a changed or cancelled occurrence.
  bool Override(const Source& o, const Times& masterTimes, bool expanded, MappedEvent* event);
  // A changed occurrence by itself (its series is not in the file, or has no
  // such occurrence) is an appointment of its own.
  bool Single(const Source& o, const Times& times, icaltimetype id, MappedEvent* event);

  const CalendarText& text_;
  const DeviceZone& zone_;
  ZoneAgreement agreement_;
  ImportReport* report_;
  ParseError* error_;
  std::string noteZone_;
};

bool Mapper::Value(const Source& s, icalproperty* p, icaltimetype t, icaltimetype* out) {
  const char* name = icalproperty_kind_to_string(icalproperty_isa(p));
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04d%02d%02d", t.year, t.month, t.day);
  // The month is tested before DaysInMonth is asked about it. Together the tests turn down dates
  // such as 30 February, which would otherwise slide into another day.
  const bool dateOk = t.month >= 1 && t.month <= 12 && t.day >= 1 && t.year >= 1 && t.year <= 9999 &&
                      t.day <= civil::DaysInMonth(t.year, t.month);
  const bool timeOk = t.is_date || (t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59 &&
                                    t.second >= 0 && t.second <= 60);
  // The digits of the date help to find which line of that property is the bad one.
  if (!dateOk || !timeOk)
    return Fail(text_.PropertyLine(s.index, name, digits),
                std::string(name) + " " + icaltime_as_ical_string(t) + " is not a date and time that exists");
  // Dates and UTC times need no zone. Other times lose whatever zone they came with and get the
  // one their TZID names; without a known one they stay floating and are read as the device's own
  // wall clock.
  if (!t.is_date && !icaltime_is_utc(t)) {
    t.zone = nullptr;
    if (icalparameter* tzid = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER)) {
      const char* name = icalparameter_get_tzid(tzid);
      t.zone = ZoneOfTzid(s.calendar, name);
      // Only the first unknown zone of a UID is kept, for a single note in the report.
      if (!t.zone && noteZone_.empty()) noteZone_ = name ? name : "";
    }
  }
  *out = t;
  return true;
}

bool Mapper::TimesOf(const Source& s, Times* times, std::string* why) {
  icalproperty* start = icalcomponent_get_first_property(s.event, ICAL_DTSTART_PROPERTY);
  if (!start) return Fail(text_.EventLine(s.index), "an event without DTSTART");
  if (!Value(s, start, icalproperty_get_dtstart(start), &times->start)) return false;
  icaltimetype& a = times->start;
  if (icalproperty* end = icalcomponent_get_first_property(s.event, ICAL_DTEND_PROPERTY)) {
    if (!Value(s, end, icalproperty_get_dtend(end), &times->end)) return false;
  } else if (icalproperty* d = icalcomponent_get_first_property(s.event, ICAL_DURATION_PROPERTY)) {
    // DTEND wins over DURATION when both are there. With neither, an all-day event lasts one day
    // and a timed one has no length.
    times->end = icaltime_add(a, icalproperty_get_duration(d));
  } else {
    times->end = a;
    if (a.is_date) icaltime_adjust(&times->end, 1, 0, 0, 0);
  }
  icaltimetype& b = times->end;
  // The end can carry a time from its DTEND or from a duration in hours; it is cut back to the day
  // so that both ends are converted as dates.
  if (a.is_date && !b.is_date) {  // an all-day event ends on a day too
    b.is_date = 1;
    b.hour = b.minute = b.second = 0;
    b.zone = nullptr;
  }
  if (!ToDevice(a, zone_, &times->localStart) || !ToDevice(b, zone_, &times->localEnd)) {
    *why = "its dates lie outside the device's years 1900-4500";
    return true;
  }
  // Covers an all-day event whose DTEND names its first day: it still takes up one day. This has
  // to come before the check below, which would otherwise refuse an end before the start.
  if (a.is_date && times->localEnd <= times->localStart) times->localEnd = times->localStart + 1;
  // Half a second of slack lets an event of zero length pass in spite of rounding.
  if (times->localEnd < times->localStart - kSecond / 2) *why = "it ends before it starts";
  return true;
}

bool Mapper::Fields(const Source& s, const Times& times, pim::AppointmentFields* f) {
  const char* bad = nullptr;
  if (!ReadFields(s.event, f, &bad)) return Fail(text_.PropertyLine(s.index, bad, ""), std::string(bad) + " is not UTF-8 text");
  // Start and end come from TimesOf, so it must have succeeded with an empty *why before this is
  // called.
  f->start = times.localStart;
  f->end = times.localEnd;
  f->allDay = times.start.is_date;
  return true;
}

bool Mapper::Recipients(const Source& s, std::vector<pim::RecipientRecord>* recipients) {
  const char* bad = nullptr;
  if (ReadRecipients(s.event, recipients, &bad)) return true;
  return Fail(text_.PropertyLine(s.index, bad, ""), std::string(bad) + " is not UTF-8 text");
}

bool Mapper::OccurrenceDay(icaltimetype t, const Times& times, int64_t* day) {
  // The time of day can move the day: for a series at 23:00 in New York, the date 5 March is 05:00
  // on 6 March on a device in Berlin, and 6 March is the day the pattern holds.
  if (t.is_date && !times.start.is_date) {  // the day of a timed series: at its time of day
    t.is_date = 0;
    t.hour = times.start.hour;
    t.minute = times.start.minute;
    t.second = times.start.second;
    t.zone = times.start.zone;
  }
  double local = 0;
  if (!ToDevice(t, zone_, &local)) return false;
  *day = civil::DayOf(local);
  return true;
}

Mapper::Fit Mapper::Series(const Source& m, const Times& times, pim::AppointmentRecord* series, std::string* why) {
  // Every RRULE and its UNTIL is checked before any reason to expand is considered, so that bad
  // input fails the import instead of passing into Expand.
  int rules = 0;
  icalrecurrencetype recur{};
  for (icalproperty* p = icalcomponent_get_first_property(m.event, ICAL_RRULE_PROPERTY); p;
       p = icalcomponent_get_next_property(m.event, ICAL_RRULE_PROPERTY), rules++) {
    recur = icalproperty_get_rrule(p);
    std::string bad;
    if (!RuleIsValid(recur, &bad)) {
      Fail(text_.PropertyLine(m.index, "RRULE", ""), "RRULE " + bad);
      return kBad;
    }
    icaltimetype until;
    // Called for its check alone; Pattern works from recur.until itself.
    if (!icaltime_is_null_time(recur.until) && !Value(m, p, recur.until, &until)) return kBad;
  }
  if (icalcomponent_get_first_property(m.event, ICAL_RDATE_PROPERTY)) {
    *why = "it has dates of its own (RDATE)";
    return kExpand;
  }
  if (rules > 1) {
    *why = "it has several RRULEs";
    return kExpand;
  }
  // Exactly one RRULE is left here, since Map calls this only for events with an RRULE or RDATE.
  return Pattern(m, times, recur, series, why);
}

Mapper::Fit Mapper::Pattern(const Source& m, const Times& times, const icalrecurrencetype& recur,
                            pim::AppointmentRecord* series, std::string* why) {
  pim::RecurrenceRule& rule = series->rule;
  const icaltimetype& start = times.start;
  // Matched with the start date in the event's own zone, because the rule's weekdays and month
  // days are meant there. Moving them to the device's days comes further down.
  if (!PatternOf(recur, start.year, start.month, start.day, &rule, why)) return kExpand;
  // From here the pattern is in the device's wall clock: a whole day, a fraction of a day for the
  // start, and a length in minutes.
  rule.patternStart = (double)civil::DayOf(times.localStart);
  rule.startTime = times.localStart - std::floor(times.localStart);
  rule.duration = std::lround((times.localEnd - times.localStart) * 1440.0);
  rule.noEnd = recur.count <= 0 && icaltime_is_null_time(recur.until);
  // COUNT and UNTIL are kept apart: -1 stands for no count and PIM_NO_DATE for no last day.
  rule.occurrences = recur.count > 0 ? recur.count : -1;
  rule.patternEnd = PIM_NO_DATE;
  icaltimetype horizon = Horizon(start);
  if (!icaltime_is_null_time(recur.until)) {
    icaltimetype until = recur.until;
    if (until.is_date && !start.is_date) {  // through that whole day
      until.is_date = 0;
      until.hour = 23;
      until.minute = 59;
      until.second = 59;
    }
    // An UNTIL without a zone is read in the zone of the start, so both are compared on the same
    // clock.
    if (!until.is_date && !icaltime_is_utc(until)) until.zone = start.zone;
    double local = 0;
    // An UNTIL outside the device's years becomes the nearer end of its range, so the rule still
    // has a bound.
    if (!ToDevice(until, zone_, &local)) local = until.year < 1900 ? 0 : (double)pim::kLastSerial;
    // Gives the last day whose occurrence starts no later than UNTIL. With a start at 0.375
    // (09:00), an UNTIL at 08:00 of day 45000 gives 44999, and one at 09:00 gives 45000; the half
    // second absorbs rounding.
    rule.patternEnd = std::floor(local - rule.startTime + kSecond / 2);
    if (icaltime_compare(until, horizon) < 0) horizon = until;
  }
  if (recur.count > 0) {  // up to the last occurrence, in the event's own days
    // The weekday mask is still in the event's days at this point, so the last day is counted from
    // a copy that starts on the event's own day too. A shorter horizon keeps clock changes after
    // the last occurrence from forcing an expansion.
    pim::RecurrenceRule own = rule;
    own.patternStart = (double)civil::SerialFromCivil(start.year, start.month, start.day);
    const int64_t lastDay = pim::LastDay(own);
    if (lastDay >= 0 && lastDay < civil::DayOf(WallClockOf(horizon))) {
      const civil::CivilDate d = civil::CivilFromSerial(lastDay);
      horizon.year = d.year;
      horizon.month = d.month;
      horizon.day = d.day;
    }
  }

  // A zone other than the device's: the same wall clock all through, or a
  // fixed distance from it, which may move the days with it.
  const double wall = WallClockOf(start);
  const int64_t first = civil::DayOf(wall);
  // An UNTIL before the start would put the horizon first; the range then shrinks to the first
  // day.
  const int64_t last = std::max(first, civil::DayOf(WallClockOf(horizon)));
  if (!start.is_date && !agreement_.Agrees(start.zone, first, last)) {
    // Walks day by day and compares the distance between the two clocks with that at the start.
    // New York and Berlin are usually six hours apart but five for some weeks in March, so a
    // series that runs through those weeks has to be expanded.
    for (icaltimetype t = start; icaltime_compare(t, horizon) <= 0; icaltime_adjust(&t, 1, 0, 0, 0)) {
      double local = 0;
      if (!ToDevice(t, zone_, &local) || std::fabs((local - WallClockOf(t)) - (times.localStart - wall)) > kSecond) {
        *why = "its time zone moves its clocks on other days than the device's";
        return kExpand;
      }
    }
    // The distance is constant here but may cross midnight. Weekdays can move along with it; days
    // of a month cannot, as the first of a month would become the last of another.
    const int64_t shift = civil::DayOf(times.localStart) - first;
    if (shift != 0 && rule.kind > 1) {
      *why = "it falls on other days in the device's time zone";
      return kExpand;
    }
    // Brings the shift into 0 to 6, so a shift of -1 becomes 6.
    const int s = (int)(((shift % 7) + 7) % 7);
    // Rotates the seven weekday bits: with s = 1 the mask 64 gives (128 | 1) & 127 = 1, the last
    // bit coming round to the first.
    rule.dayOfWeekMask = ((rule.dayOfWeekMask << s) | (rule.dayOfWeekMask >> (7 - s))) & 127;
  }

  // The pattern's first days against libical's expansion of the rule.
  std::vector<int64_t> days;
  pim::OccurrenceDays(rule, civil::DayOf(rule.patternStart), pim::kLastSerial, pim::LastDay(rule), &days,
                      CheckedOccurrences(rule));
  icalrecur_iterator* it = icalrecur_iterator_new(recur, start);
  // A null iterator makes same false at once, which keeps the calls below from using it.
  bool same = it != nullptr;
  size_t seen = 0;
  for (; same && seen < days.size(); seen++) {
    const icaltimetype t = icalrecur_iterator_next(it);
    int64_t day = 0;
    // The first occurrence must also be DTSTART itself: iCalendar counts a start that is off its
    // rule as an occurrence, and the pattern has no room for one.
    same = !icaltime_is_null_time(t) && OccurrenceDay(t, times, &day) && day == days[seen] &&
           (seen > 0 || icaltime_compare(t, start) == 0);
  }
  // The pattern ended before the number to check was reached, so libical's expansion has to end at
  // the same place.
  if (same && seen < CheckedOccurrences(rule)) same = icaltime_is_null_time(icalrecur_iterator_next(it));
  if (it) icalrecur_iterator_free(it);
  if (!same || days.empty()) {
    *why = days.empty() ? "the device's patterns give no day for it" : "the device's patterns give other days for it";
    return kExpand;
  }

  // Set only once the pattern is accepted. On the earlier kExpand returns the record goes on as
  // the base of single appointments, which must not be marked as recurring.
  series->recurring = true;
  const int64_t lastDay = pim::LastDay(rule);
  for (icalproperty* p = icalcomponent_get_first_property(m.event, ICAL_EXDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(m.event, ICAL_EXDATE_PROPERTY)) {
    icaltimetype t;
    int64_t day = 0;
    if (!Value(m, p, icalproperty_get_exdate(p), &t)) return kBad;
    std::vector<int64_t> found;
    // An EXDATE on a day without an occurrence is ignored, so the exceptions refer only to days
    // the pattern really has.
    if (OccurrenceDay(t, times, &day)) pim::OccurrenceDays(rule, day, day, lastDay, &found);
    if (!found.empty()) series->exceptions.push_back({day, true, {}});
  }
  return kSeries;
}

bool Mapper::Instances(const Source& m, const Times& times, std::vector<icaltimetype>* starts, bool* cut) {
  const icaltimetype& start = times.start;
  icaltimetype horizon = Horizon(start);
  // DTSTART is in the list from the outset, whether the rule gives it or not; a second copy is
  // dropped after sorting.
  std::vector<icaltimetype> all{start};
  *cut = false;
  for (icalproperty* p = icalcomponent_get_first_property(m.event, ICAL_RRULE_PROPERTY); p;
       p = icalcomponent_get_next_property(m.event, ICAL_RRULE_PROPERTY)) {
    const icalrecurrencetype recur = icalproperty_get_rrule(p);
    icalrecur_iterator* it = icalrecur_iterator_new(recur, start);
    if (!it) continue;
    // Marks where this rule's results begin, as each COUNT is judged against its own rule only.
    // With COUNT=3 and a DTSTART off the rule, the rule gives three others and the last is
    // removed, leaving three in all.
    const size_t first = all.size();
    for (size_t n = 0;; n++) {
      const icaltimetype t = icalrecur_iterator_next(it);
      if (icaltime_is_null_time(t)) break;
      // Rules without an end stop here, at the number limit or at the horizon, whichever comes
      // first.
      if (n >= kMaxExpanded || icaltime_compare(t, horizon) >= 0) {
        *cut = true;
        break;
      }
      all.push_back(t);
    }
    icalrecur_iterator_free(it);
    // DTSTART counts as the first of a COUNT, also when it is off the rule.
    if (recur.count > 0 && all.size() - first == (size_t)recur.count && icaltime_compare(all[first], start) != 0)
      all.pop_back();
  }
  for (icalproperty* p = icalcomponent_get_first_property(m.event, ICAL_RDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(m.event, ICAL_RDATE_PROPERTY)) {
    const icaldatetimeperiodtype v = icalproperty_get_rdate(p);
    icaltimetype t;
    // A PERIOD value counts with its start.
    if (!Value(m, p, icaltime_is_null_time(v.time) ? v.period.start : v.time, &t)) return false;
    if (icaltime_compare(t, horizon) >= 0) *cut = true;
    else all.push_back(t);
  }
  std::vector<icaltimetype> excluded;
  for (icalproperty* p = icalcomponent_get_first_property(m.event, ICAL_EXDATE_PROPERTY); p;
       p = icalcomponent_get_next_property(m.event, ICAL_EXDATE_PROPERTY)) {
    icaltimetype t;
    if (!Value(m, p, icalproperty_get_exdate(p), &t)) return false;
    excluded.push_back(t);
  }
  // Sorting puts equal times side by side for the duplicate test below, and makes the limit keep
  // the earliest occurrences.
  std::sort(all.begin(), all.end(),
            [](const icaltimetype& a, const icaltimetype& b) { return icaltime_compare(a, b) < 0; });
  for (const icaltimetype& t : all) {
    if (!starts->empty() && icaltime_compare(starts->back(), t) == 0) continue;
    bool gone = false;
    for (const icaltimetype& x : excluded)
      gone = gone || (x.is_date ? icaltime_compare_date_only(x, t) == 0 : icaltime_compare(x, t) == 0);
    if (gone) continue;
    // Counts what is left after EXDATE and duplicates, so removed occurrences do not use up the
    // limit.
    if (starts->size() >= kMaxExpanded) {
      *cut = true;
      break;
    }
    starts->push_back(t);
  }
  return true;
}

bool Mapper::Expand(const std::string& uid, const Source& m, const Times& times, const pim::AppointmentRecord& base,
                    const std::vector<Source>& overrides, MappedEvent* event, bool* cut) {
  std::vector<icaltimetype> starts;
  if (!Instances(m, times, &starts, cut)) return false;
  // Occurrences a RECURRENCE-ID event replaces come from that event.
  std::vector<icaltimetype> replaced;
  for (const Source& o : overrides) {
    icalproperty* id = icalcomponent_get_first_property(o.event, ICAL_RECURRENCEID_PROPERTY);
    icaltimetype rid;
    if (!Value(o, id, icalproperty_get_recurrenceid(id), &rid)) return false;
    // Cancelled changes are listed too: Expand leaves their occurrence out and Override then adds
    // nothing for it.
    replaced.push_back(rid);
  }
  // Each occurrence gets the length of the main event, worked out once in the event's own times.
  const icaldurationtype length = icaltime_subtract(times.end, times.start);
  for (const icaltimetype& start : starts) {
    bool own = false;
    for (const icaltimetype& r : replaced) own = own || icaltime_compare(r, start) == 0;
    pim::AppointmentRecord r = base;
    // The UID carries the original start, so a later import of the same occurrence finds the
    // stored one. Single builds its UID from the RECURRENCE-ID in the same way.
    r.uid = OccurrenceUid(uid, start);
    // Occurrences outside the device's years are left out without a message.
    if (own || !ToDevice(start, zone_, &r.fields.start) ||
        !ToDevice(icaltime_add(start, length), zone_, &r.fields.end))
      continue;
    event->appointments.push_back(std::move(r));
  }
  return true;
}

bool Mapper::Single(const Source& o, const Times& times, icaltimetype id, MappedEvent* event) {
  pim::AppointmentRecord r;
  if (!Fields(o, times, &r.fields) || !Recipients(o, &r.recipients)) return false;
  r.uid = OccurrenceUid(event->uid, id);
  event->appointments.push_back(std::move(r));
  return true;
}

bool Mapper::Override(const Source& o, const Times& masterTimes, bool expanded, MappedEvent* event) {
  Times times;
  std::string why;
  if (!TimesOf(o, &times, &why)) return false;
  icalproperty* id = icalcomponent_get_first_property(o.event, ICAL_RECURRENCEID_PROPERTY);
  icaltimetype rid;
  if (!Value(o, id, icalproperty_get_recurrenceid(id), &rid)) return false;
  // A change that cannot be kept is reported and the import goes on. The master's appointments
  // stay as they are at this point.
  if (!why.empty()) {
    Skip(event->uid, "an occurrence: " + why);
    return true;
  }
  const bool cancelled = Cancelled(o.event);
  std::vector<pim::AppointmentRecord>& list = event->appointments;
  // Map puts the master in the list before any override, so a series is found at index 0.
  if (!expanded && list.size() >= 1 && list[0].recurring) {
    pim::AppointmentRecord& series = list[0];
    int64_t day = 0;
    std::vector<int64_t> found;
    if (OccurrenceDay(rid, masterTimes, &day))
      pim::OccurrenceDays(series.rule, day, day, pim::LastDay(series.rule), &found);
    // When the pattern has no occurrence on that day, control falls through to the end, where the
    // change becomes an appointment of its own.
    if (!found.empty()) {
      pim::ExceptionRecord e;
      e.originalDay = day;
      e.deleted = cancelled;
      if (!cancelled && !Fields(o, times, &e.fields)) return false;
      // A day has one exception after this: the change replaces an EXDATE or an earlier change of
      // the same day.
      std::erase_if(series.exceptions, [&](const pim::ExceptionRecord& x) { return x.originalDay == day; });
      series.exceptions.push_back(std::move(e));
      // Kept in order of the original day, whatever the order of the events in the file.
      std::sort(series.exceptions.begin(), series.exceptions.end(),
                [](const pim::ExceptionRecord& a, const pim::ExceptionRecord& b) { return a.originalDay < b.originalDay; });
      return true;
    }
  } else if (!expanded && list.size() == 1 && icaltime_compare(rid, masterTimes.start) == 0) {
    // The one occurrence of an appointment that does not repeat.
    if (cancelled) list.clear();
    return cancelled || Fields(o, times, &list[0].fields);
  }
  // A cancelled occurrence with nothing to remove counts as handled.
  return cancelled || Single(o, times, rid, event);
}

bool Mapper::Map(const std::string& uid, const std::vector<Source>& sources, std::vector<MappedEvent>* out) {
  std::vector<Source> masters, overrides;
  // The split lets changes come before their main event in the file; they are applied after it in
  // any case.
  for (const Source& s : sources)
    (icalcomponent_get_first_property(s.event, ICAL_RECURRENCEID_PROPERTY) ? overrides : masters).push_back(s);
  if (masters.size() == 2) Skip(uid, "another event with this UID left out");
  if (masters.size() > 2) Skip(uid, std::to_string(masters.size() - 1) + " more events with this UID left out");
  noteZone_.clear();
  MappedEvent event;
  event.uid = uid;
  Times times;
  bool expanded = false, cut = false;
  std::string why;
  if (!masters.empty()) {
    // The first main event is the one kept; the others were just reported.
    const Source& m = masters[0];
    if (!TimesOf(m, &times, &why)) return false;
    if (why.empty() && Cancelled(m.event)) why = "it is cancelled";
    // Returning here drops the changed occurrences as well, since the whole event is left out.
    if (!why.empty()) {
      Skip(uid, why);
      return true;
    }
    pim::AppointmentRecord master;
    master.uid = uid;
    if (!Fields(m, times, &master.fields) || !Recipients(m, &master.recipients)) return false;
    const bool recurs = icalcomponent_get_first_property(m.event, ICAL_RRULE_PROPERTY) ||
                        icalcomponent_get_first_property(m.event, ICAL_RDATE_PROPERTY);
    // An event that does not repeat takes the kSeries path and is stored as it stands.
    const Fit fit = recurs ? Series(m, times, &master, &why) : kSeries;
    if (fit == kBad) return false;
    expanded = fit == kExpand;
    if (expanded && !Expand(uid, m, times, master, overrides, &event, &cut)) return false;
    if (!expanded) event.appointments.push_back(std::move(master));
  }
  // Without a main event times is still empty, so the flag is passed as expanded to keep Override
  // from comparing against it; each change then becomes a single appointment.
  for (const Source& o : overrides)
    if (!Override(o, times, expanded || masters.empty(), &event)) return false;
  if (expanded) {
    // Counted after the overrides, so the number includes the changed occurrences and leaves out
    // the cancelled ones.
    std::string text = std::to_string(event.appointments.size()) + " appointments: " + why;
    if (cut) text += "; the first " + std::to_string(kMaxExpanded) + " or ten years of them";
    report_->expanded.push_back({uid, text});
  }
  if (!noteZone_.empty())
    report_->notes.push_back({uid, "time zone " + noteZone_ + " is unknown: its times are taken as they stand"});
  // With a main event an empty result is reported. Cancelled occurrences without one leave nothing
  // to store and nothing to say.
  if (event.appointments.empty()) {
    if (!masters.empty()) Skip(uid, "no occurrence is left");
    return true;
  }
  out->push_back(std::move(event));
  return true;
}

// A stable UID for an event without one, from its text, so that the same
// file brought in again finds it.
std::string MadeUid(icalcomponent* event, std::map<std::string, int>* seen) {
  // The string belongs to the caller and is released below.
  char* text = icalcomponent_as_ical_string_r(event);
  uint64_t hash = 1469598103934665603ull;
  // The hash and the prefix end up in stored UIDs. Changing either would make events imported
  // earlier look new when their file is read again.
  for (const char* c = text; *c; c++) hash = (hash ^ (unsigned char)*c) * 1099511628211ull;
  free(text);
  char uid[40];
  std::snprintf(uid, sizeof uid, "tamberlinovex-%016llx", (unsigned long long)hash);
  // Identical events in one file share a hash, so the second gets "-2" and so on, in file order.
  const int n = ++(*seen)[uid];
  return n == 1 ? uid : std::string(uid) + "-" + std::to_string(n);
}

}  // namespace

// The event's UID an appointment belongs to (an occurrence's stamp cut off).
std::string BaseUid(const std::string& uid) {
  const size_t hash = uid.rfind('#');
  if (hash == std::string::npos) return uid;
  const std::string stamp = uid.substr(hash + 1);
  // Only a tail shaped like a Stamp is cut: "a#20240305" gives "a", while "a#b" is a UID of its
  // own and stays whole.
  bool shaped = stamp.size() == 8 || stamp.size() == 15 || stamp.size() == 16;
  for (size_t i = 0; shaped && i < stamp.size(); i++)
    shaped = i == 8 ? stamp[i] == 'T' : i == 15 ? stamp[i] == 'Z' : stamp[i] >= '0' && stamp[i] <= '9';
  return shaped ? uid.substr(0, hash) : uid;
}

bool MapCalendar(std::string_view input, const DeviceZone& zone, std::vector<MappedEvent>* events,
                 ImportReport* report, ParseError* error, const Progress& progress) {
  // A setting for the whole process: with fatal errors on, libical may abort the program on bad
  // input instead of returning.
  icalerror_set_errors_are_fatal(0);
  CalendarText text;
  if (!text.Read(input, error)) return false;
  // Keeps the UIDs in the order they first appear, which the unordered map would lose; results and
  // progress follow it.
  std::vector<std::string> order;
  std::unordered_map<std::string, std::vector<Source>> byUid;
  std::map<std::string, int> made;
  size_t index = 0;
  for (icalcomponent* calendar : text.calendars()) {
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT)) {
      const icalcomponent_kind kind = icalcomponent_isa(c);
      const char* uid = icalcomponent_get_uid(c);
      // Tasks and journals are reported as skipped, while other components such as time zones are
      // passed over in silence.
      if (kind == ICAL_VTODO_COMPONENT || kind == ICAL_VJOURNAL_COMPONENT) {
        report->skipped.push_back({uid ? uid : "", std::string("not an event (") + icalcomponent_kind_to_string(kind) + ")"});
        continue;
      }
      if (kind != ICAL_VEVENT_COMPONENT) continue;
      std::string id = uid && *uid ? uid : MadeUid(c, &made);
      auto& group = byUid[id];
      if (group.empty()) order.push_back(id);
      // The index runs on across all calendars of the file and counts VEVENTs alone, so the
      // increment must stay behind the checks above.
      group.push_back({calendar, c, index++});
    }
  }
  // Keeps references to text and zone and pointers to the report and error, all of which live
  // until the loop is done.
  Mapper mapper(text, zone, report, error);
  for (size_t i = 0; i < order.size(); i++) {
    // On failure events may already hold earlier UIDs; ImportCalendar throws them away.
    if (!mapper.Map(order[i], byUid[order[i]], events)) return false;
    // Counts UIDs rather than VEVENTs, and ends before anything is saved.
    if (progress) progress(i + 1, order.size());
  }
  return true;
}

bool SaveMapped(pim::Store& store, std::vector<MappedEvent>* events, ImportReport* report) {
  // Held from reading the UIDs to the save, so the oids collected here still fit when they are
  // used. The mutex is recursive, so this thread may lock it again in the calls below.
  std::lock_guard<std::recursive_mutex> hold(store.Mutex());
  std::vector<std::pair<std::string, long>> uids;
  store.Db().Uids(&uids);
  std::unordered_map<std::string, std::vector<std::pair<std::string, long>>> byEvent;
  // Groups a series and its expanded occurrences under the event's UID, so an event stored in one
  // form is found when it now comes in the other.
  for (auto& [uid, oid] : uids) byEvent[BaseUid(uid)].emplace_back(uid, oid);
  std::vector<pim::AppointmentRecord> saves;
  std::vector<long> deletes;
  for (MappedEvent& e : *events) {
    // Starts as everything stored for this event; each match is taken out, and what remains is
    // deleted.
    std::unordered_map<std::string, long> had;
    auto found = byEvent.find(e.uid);
    if (found != byEvent.end())
      for (auto& [uid, oid] : found->second) had[uid] = oid;
    (had.empty() ? report->imported : report->updated)++;
    for (pim::AppointmentRecord& r : e.appointments) {
      if (r.uid.empty()) r.uid = e.uid;
      auto same = had.find(r.uid);
      if (same != had.end()) {
        // What the calendar file does not carry stays: the handwriting of
        // unchanged notes, whether the meeting was sent.
        pim::AppointmentRecord old;
        // Taking over the oid ties the new record to the stored one instead of adding a second.
        r.oid = same->second;
        if (store.Db().LoadAppointment(r.oid, &old)) {
          // Ink belongs to the text it was written for, so it is carried over only when the notes
          // are the same.
          if (old.fields.body == r.fields.body) r.fields.bodyInk = old.fields.bodyInk;
          r.meetingStatus = old.meetingStatus;
        }
        had.erase(same);
      }
      // A record turned down here is not saved. Its UID has already left had, so a stored
      // appointment with that UID is not deleted either.
      if (!pim::NormaliseForSave(&r)) continue;
      saves.push_back(std::move(r));
    }
    // If "u" was stored as three occurrences and the file now gives two of them, the third is
    // removed here.
    for (auto& [uid, oid] : had) deletes.push_back(oid);
  }
  // Saves and deletes go in one call, so an event is not left with its old occurrences gone and
  // the new ones missing.
  return store.SaveAppointments(&saves, deletes);
}

ImportResult ImportCalendar(pim::Store& store, std::string_view text, const DeviceZone& zone, ImportReport* report,
                            ParseError* error, const Progress& progress) {
  std::vector<MappedEvent> events;
  // Everything is mapped before the store is touched, so a file with bad input changes nothing in
  // it.
  if (!MapCalendar(text, zone, &events, report, error, progress)) return ImportResult::kBadInput;
  // SaveMapped raises the imported and updated counts before it saves, so they describe the store
  // only when the result is kDone.
  return SaveMapped(store, &events, report) ? ImportResult::kDone : ImportResult::kStoreFailed;
}

}  // namespace ical
