// The store out as a calendar file: each appointment a VEVENT (a series
// with its RRULE, EXDATEs and a RECURRENCE-ID event per changed
// occurrence), times in the device's zone with its VTIMEZONE.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/base/civil_date.h"
#include "platform/ical/ical.h"
#include "platform/ical/ical_fields.h"
#include "platform/ical/ical_rule.h"
#include "platform/ical/ical_zone.h"

namespace ical {
namespace {

// iCalendar ends its lines with CRLF, so the fixed parts spell it out.
const char kHeader[] =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Mistraven//Tamberlinovex//EN\r\nCALSCALE:GREGORIAN\r\n";
const char kFooter[] = "END:VCALENDAR\r\n";

std::string TextOf(icalcomponent* c) {
  // The _r form hands over a buffer that the caller owns, hence the free below. A null result
  // becomes empty text.
  char* text = icalcomponent_as_ical_string_r(c);
  std::string out = text ? text : "";
  free(text);
  return out;
}

// A time property in the device's zone: TZID named, UTC as such, floating
// without a zone; VALUE=DATE for whole days.
icalproperty* TimeProperty(icalproperty_kind kind, double date, bool isDate, const DeviceZone& zone) {
  icalproperty* p = icalproperty_new(kind);
  const icaltimetype t = FromDevice(date, isDate, zone);
  // The property takes over the value and the parameters added to it, so freeing the event later
  // frees them as well.
  icalproperty_set_value(p, isDate ? icalvalue_new_date(t) : icalvalue_new_datetime(t));
  if (isDate) icalproperty_add_parameter(p, icalparameter_new_value(ICAL_VALUE_DATE));
  else if (zone.known() && !zone.utc()) icalproperty_add_parameter(p, icalparameter_new_tzid(zone.name().c_str()));
  return p;
}

// An all-day event ends at the midnight after its last day.
double EndDay(const pim::AppointmentFields& f) {
  const double start = std::floor(f.start);
  // Dates count days, with the time of day as the fraction. An end at midnight stays and any other
  // moves up to the next midnight: 100.99 becomes 101, and 102 stays 102. The max below gives an
  // event that starts and ends at 100 the end 101, so it lasts at least a day.
  const double end = f.end == std::floor(f.end) ? f.end : std::floor(f.end) + 1;
  return std::max(end, start + 1);
}

void AddTimes(const pim::AppointmentFields& f, const DeviceZone& zone, icalcomponent* event) {
  if (f.allDay) {
    icalcomponent_add_property(event, TimeProperty(ICAL_DTSTART_PROPERTY, std::floor(f.start), true, zone));
    icalcomponent_add_property(event, TimeProperty(ICAL_DTEND_PROPERTY, EndDay(f), true, zone));
  } else {
    icalcomponent_add_property(event, TimeProperty(ICAL_DTSTART_PROPERTY, f.start, false, zone));
    // An end before the start is raised to the start, so the length is never negative.
    icalcomponent_add_property(event, TimeProperty(ICAL_DTEND_PROPERTY, std::max(f.end, f.start), false, zone));
  }
}

// The caller owns the event returned and must free it. The stamp is passed in so that the events
// of one export share the same DTSTAMP.
icalcomponent* NewEvent(const std::string& uid, icaltimetype stamp, const pim::AppointmentFields& f,
                        const std::vector<pim::RecipientRecord>& recipients, const DeviceZone& zone) {
  icalcomponent* event = icalcomponent_new_vevent();
  icalcomponent_add_property(event, icalproperty_new_uid(uid.c_str()));
  icalcomponent_add_property(event, icalproperty_new_dtstamp(stamp));
  AddTimes(f, zone, event);
  WriteFields(f, event);
  WriteRecipients(recipients, event);
  return event;
}

// The VEVENTs of one appointment: a series with its exceptions as
// RECURRENCE-ID events after it.
std::vector<icalcomponent*> Events(const pim::AppointmentRecord& stored, const DeviceZone& zone, icaltimetype stamp) {
  // A copy, because NormaliseForSave changes the record it is given.
  pim::AppointmentRecord a = stored;
  std::vector<icalcomponent*> out;
  // A series whose rule cannot be normalised is still written, as a single event without an RRULE.
  if (!a.recurring || !pim::NormaliseForSave(&a)) {
    a.recurring = false;
    out.push_back(NewEvent(a.uid, stamp, a.fields, a.recipients, zone));
    return out;
  }
  const pim::RecurrenceRule& rule = a.rule;
  const bool allDay = a.fields.allDay;
  // The time of day that occurrences start at, as a fraction of a day. With a start at 9:00 it is
  // 0.375, so the occurrence of day 45000 is written as 45000.375 below.
  const double time = allDay ? 0 : rule.startTime - std::floor(rule.startTime);
  icalcomponent* master = NewEvent(a.uid, stamp, a.fields, a.recipients, zone);
  icaltimetype until = icaltime_null_time();
  // Only a rule that ends by date gets an UNTIL; for one without end or with a count, the null
  // time tells RecurOf that there is none.
  if (!rule.noEnd && rule.occurrences <= 0) {
    // UNTIL is inclusive, so the time of day is added to the last day; midnight of that day would
    // cut off its occurrence.
    until = FromDevice(std::floor(rule.patternEnd) + time, allDay, zone);
    // iCalendar wants UNTIL in UTC when the start has a zone. Whole days stay dates and floating
    // times stay floating.
    if (!allDay && zone.known()) until = icaltime_convert_to_zone(until, icaltimezone_get_utc_timezone());
  }
  icalcomponent_add_property(master, icalproperty_new_rrule(RecurOf(rule, until)));
  out.push_back(master);
  const int64_t lastDay = pim::LastDay(rule);
  for (const pim::ExceptionRecord& e : a.exceptions) {
    std::vector<int64_t> day;
    // Asks the pattern for this one day only. An empty answer means the exception no longer
    // matches an occurrence, and an EXDATE or RECURRENCE-ID for it would point at nothing.
    pim::OccurrenceDays(rule, e.originalDay, e.originalDay, lastDay, &day);
    if (day.empty()) continue;  // no longer a day of the pattern
    const double original = (double)e.originalDay + time;
    if (e.deleted) {
      // The master is already in out, but as a pointer, so EXDATEs can still be added to it here.
      icalcomponent_add_property(master, TimeProperty(ICAL_EXDATE_PROPERTY, original, allDay, zone));
      continue;
    }
    icalcomponent* changed = NewEvent(a.uid, stamp, e.fields, a.recipients, zone);
    // The changed event has the UID of the series, and RECURRENCE-ID gives the start the
    // occurrence had in the pattern, not its new one; together they tell a reader which occurrence
    // is replaced.
    icalcomponent_add_property(changed, TimeProperty(ICAL_RECURRENCEID_PROPERTY, original, allDay, zone));
    out.push_back(changed);
  }
  return out;
}

// The device zone's VTIMEZONE from the first start on, under the name the
// events give as TZID.
std::string Timezone(const DeviceZone& zone, double firstStart) {
  if (!zone.known() || zone.utc()) return "";
  // The component belongs to libical's own zone data, and the renaming and truncation below would
  // change it for every later use, so they work on a clone.
  icalcomponent* vtimezone = icalcomponent_new_clone(icaltimezone_get_component(zone.zone()));
  if (icalproperty* tzid = icalcomponent_get_first_property(vtimezone, ICAL_TZID_PROPERTY))
    icalproperty_set_tzid(tzid, zone.name().c_str());
  // Starts from midnight of the first day, and in UTC, as the truncation expects its limits.
  icaltimetype from = FromDevice(std::floor(firstStart), false, zone);
  icaltimezone_truncate_vtimezone(vtimezone, icaltime_convert_to_zone(from, icaltimezone_get_utc_timezone()),
                                  icaltime_null_time(), 1);
  std::string text = TextOf(vtimezone);
  icalcomponent_free(vtimezone);
  return text;
}

icaltimetype Now() { return icaltime_current_time_with_zone(icaltimezone_get_utc_timezone()); }

}  // namespace

std::vector<pim::AppointmentRecord> ReadAppointments(pim::Store& store, const pim::DayWindow& window) {
  std::lock_guard<std::recursive_mutex> hold(store.Mutex());
  pim::PimDb& db = store.Db();
  pim::PimDb::ReadSnapshot snapshot(db);
  std::vector<pim::AppointmentRecord> out;
  db.PlainInWindow(window, &out);
  std::vector<pim::CachedSeries> series;
  db.SeriesInWindow(window, &series);
  for (const pim::CachedSeries& s : series) out.push_back(*s.record);
  for (pim::AppointmentRecord& a : out) db.LoadRecipients(a.oid, &a.recipients);
  std::sort(out.begin(), out.end(), [](const pim::AppointmentRecord& a, const pim::AppointmentRecord& b) {
    return a.fields.start != b.fields.start ? a.fields.start < b.fields.start : a.oid < b.oid;
  });
  return out;
}

bool WriteCalendar(const std::vector<pim::AppointmentRecord>& appointments, const DeviceZone& zone,
                   const std::function<bool(std::string_view)>& write, const Progress& progress) {
  // Makes libical report errors through its results; as fatal errors they would abort the process.
  icalerror_set_errors_are_fatal(0);
  if (!write(kHeader)) return false;
  // The time zone is cut to the first appointment's start, so the list must be in start order, as
  // ReadAppointments returns it. For a UTC or floating zone the piece written is empty.
  if (!appointments.empty() && !write(Timezone(zone, appointments.front().fields.start))) return false;
  const icaltimetype stamp = Now();
  for (size_t i = 0; i < appointments.size(); i++) {
    bool ok = true;
    for (icalcomponent* event : Events(appointments[i], zone, stamp)) {
      // After a failed write the loop goes on without writing, so that the remaining events are
      // still freed.
      ok = ok && write(TextOf(event));
      icalcomponent_free(event);
    }
    if (!ok) return false;
    if (progress) progress(i + 1, appointments.size());
  }
  return write(kFooter);
}

std::string AppointmentEvents(const pim::AppointmentRecord& appointment, const DeviceZone& zone) {
  std::string text;
  for (icalcomponent* event : Events(appointment, zone, Now())) {
    text += TextOf(event);
    icalcomponent_free(event);
  }
  return text;
}

std::string AppointmentCalendar(const pim::AppointmentRecord& appointment, const DeviceZone& zone) {
  return kHeader + Timezone(zone, appointment.fields.start) + AppointmentEvents(appointment, zone) + kFooter;
}

}  // namespace ical
