// iCalendar costs: importing a desktop calendar of 10,000 events into an
// empty device beside libical's parse of the same file alone (the floor an
// import cannot go below; the ratio is the import's counter), importing it
// again over itself, and exporting 20,000 appointments.
#include <benchmark/benchmark.h>

#include <libical/ical.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "platform/base/civil_date.h"
#include "platform/base/device.h"
#include "platform/ical/ical.h"
#include "platform/pim/store.h"

namespace {

// The zone block that the timed events refer to: the TZID here has to be the same text as in their
// DTSTART and DTEND, or those times would name an undefined zone. It sets +01:00 from the last
// Sunday of October and +02:00 from the last Sunday of March.
const char kZone[] =
    "BEGIN:VTIMEZONE\r\nTZID:W. Europe Standard Time\r\nBEGIN:STANDARD\r\nDTSTART:16011028T030000\r\n"
    "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:STANDARD\r\n"
    "BEGIN:DAYLIGHT\r\nDTSTART:16010325T020000\r\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\r\nTZOFFSETFROM:+0100\r\n"
    "TZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n";

// A desktop calendar's export: timed events in its zone, with notes, a
// location, categories, a reminder and attendees here and there; all-day
// events; one in twenty a weekly or monthly series, some with exceptions.
const std::string& DesktopCalendar() {
  // Built on the first call and kept, so each parse and import reads the same text.
  static const std::string text = [] {
    std::mt19937 rng(10000);
    // The standard fixes the sequence of mt19937 for a given seed, and a plain remainder adds
    // nothing that depends on the library, so the calendar is the same everywhere. Adding or
    // moving a call to pick changes the events after it.
    auto pick = [&](int n) { return (int)(rng() % (unsigned)n); };
    std::string t = "BEGIN:VCALENDAR\r\nPRODID:-//Microsoft Corporation//Outlook 16.0 MIMEDIR//EN\r\nVERSION:2.0\r\n";
    t += kZone;
    char line[512];
    for (int i = 0; i < 10000; i++) {
      int64_t day = civil::SerialFromCivil(2020, 1, 1) + pick(3650);
      if (i % 20 == 13) {  // a monthly series on the last Friday starts on one
        const civil::CivilDate m = civil::CivilFromSerial(day);
        // Goes to the last day of the month and back to a Friday, at most six steps. For January
        // 2024 it starts on Wednesday the 31st and stops on the 26th. The rule written below is
        // BYDAY=-1FR, so the start is then its first occurrence.
        day = civil::SerialFromCivil(m.year, m.month, civil::DaysInMonth(m.year, m.month));
        while (civil::WeekdayOfSerial(day) != 5) day--;
      }
      const civil::CivilDate d = civil::CivilFromSerial(day);
      static const char* const kDays[7] = {"SU", "MO", "TU", "WE", "TH", "FR", "SA"};
      const std::string weekday = kDays[civil::WeekdayOfSerial(day)];
      // Three weekdays further on, wrapping at the end of the week: SU gives WE, FR gives MO. It
      // can never equal the event's own weekday.
      const std::string another = kDays[(civil::WeekdayOfSerial(day) + 3) % 7];
      // Starts lie between 07:00 and 18:45, so hour + 1 is at most 19 and an event never runs past
      // midnight.
      const int hour = 7 + pick(12), minute = 15 * pick(4);
      t += "BEGIN:VEVENT\r\n";
      // The number makes each UID unique and the same on each build, which is what lets
      // ImportAgain find the events it has already stored.
      std::snprintf(line, sizeof line, "UID:event-%05d@desktop.example.com\r\nDTSTAMP:20240101T000000Z\r\n", i);
      t += line;
      if (i % 20 == 7) {
        // DTEND of an all-day event is exclusive, so one to three days are added to the start: an
        // event on the 10th that ends on the 11th lasts one day.
        const civil::CivilDate e = civil::CivilFromSerial(civil::SerialFromCivil(d.year, d.month, d.day) + 1 + pick(3));
        std::snprintf(line, sizeof line, "DTSTART;VALUE=DATE:%04d%02d%02d\r\nDTEND;VALUE=DATE:%04d%02d%02d\r\n", d.year,
                      d.month, d.day, e.year, e.month, e.day);
        t += line;
      } else {
        std::snprintf(line, sizeof line,
                      "DTSTART;TZID=\"W. Europe Standard Time\":%04d%02d%02dT%02d%02d00\r\n"
                      "DTEND;TZID=\"W. Europe Standard Time\":%04d%02d%02dT%02d%02d00\r\n",
                      d.year, d.month, d.day, hour, minute, d.year, d.month, d.day, hour + 1, minute);
        t += line;
      }
      std::snprintf(line, sizeof line, "SUMMARY:Appointment %d\\, with a subject of some length\r\n", i);
      t += line;
      // The remainders of i overlap on purpose-free terms: event 0 has a place, notes, categories,
      // attendees and a reminder, event 1 has none of them. A comma or semicolon inside a text
      // value carries a backslash, as the format demands.
      if (i % 3 == 0) t += "LOCATION:Room 4.12\\, second floor\r\n";
      if (i % 4 == 0)
        t += "DESCRIPTION:Notes of the appointment: what to bring\\, whom to call\\; and a second\\n line of\r\n"
             "  notes folded as desktop calendars fold them.\r\n";
      if (i % 5 == 0) t += "CATEGORIES:Work,Projects\r\n";
      if (i % 6 == 0)
        t += "ATTENDEE;CN=\"Anna Schmidt\";RSVP=TRUE:mailto:anna@example.com\r\n"
             "ATTENDEE;CN=\"Bob Jones\";RSVP=TRUE:mailto:bob@example.com\r\n";
      // Every twentieth event is a weekly series of 20 occurrences. Half of these, such as 3 and
      // 43, also repeat on the second weekday; 23 and 63 keep to their own.
      if (i % 20 == 3) t += "RRULE:FREQ=WEEKLY;COUNT=20;BYDAY=" + weekday + (i % 40 == 3 ? "," + another : "") + "\r\n";
      if (i % 20 == 13) t += "RRULE:FREQ=MONTHLY;BYDAY=-1FR\r\n";
      t += "X-MICROSOFT-CDO-BUSYSTATUS:BUSY\r\nTRANSP:OPAQUE\r\n";
      if (i % 2 == 0) t += "BEGIN:VALARM\r\nTRIGGER:-PT15M\r\nACTION:DISPLAY\r\nDESCRIPTION:Reminder\r\nEND:VALARM\r\n";
      t += "END:VEVENT\r\n";
    }
    return t + "END:VCALENDAR\r\n";
  }();
  return text;
}

std::string NewFolder() {
  char name[] = "/tmp/ical-bench-XXXXXX";
  return mkdtemp(name);
}

// The error_code form does not throw, so a folder that cannot be removed does not end the run.
void Remove(const std::string& folder) {
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

// A device zone with the same offsets as the text's own zone block. Without it no import or export
// could be measured, so a failed lookup ends the program.
ical::DeviceZone Berlin() {
  ical::DeviceZone zone;
  std::string error;
  if (!ical::FindDeviceZone("Europe/Berlin", &zone, &error)) std::abort();
  return zone;
}

double LibicalParseSeconds() {
  const auto start = std::chrono::steady_clock::now();
  icalcomponent* c = icalparser_parse_string(DesktopCalendar().c_str());
  // The clock is read before the result is checked and freed, so neither counts as parsing.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (!c) std::abort();
  icalcomponent_free(c);
  return seconds;
}

// The floor: libical's parse of the whole file into its components.
void LibicalParse(benchmark::State& state) {
  for (auto _ : state) {
    icalcomponent* c = icalparser_parse_string(DesktopCalendar().c_str());
    benchmark::DoNotOptimize(c);
    icalcomponent_free(c);
  }
  state.counters["bytes"] = (double)DesktopCalendar().size();
}

// Into an empty device, one transaction; x_parse is the import's time over
// libical's parse alone.
void ImportIntoEmptyDevice(benchmark::State& state) {
  const ical::DeviceZone zone = Berlin();
  double parse = 0;
  // The mean of three parses, each third added as it is measured; it becomes the divisor of
  // x_parse.
  for (int i = 0; i < 3; i++) parse += LibicalParseSeconds() / 3;
  double imported = 0;
  for (auto _ : state) {
    // Each round needs a new, empty store. Creating it, closing it and removing its folder are
    // kept out of the library's time, while the separate clock below covers the import and the
    // check of its report.
    state.PauseTiming();
    const std::string folder = NewFolder();
    Device().folder = folder;
    std::shared_ptr<pim::Store> store = pim::Store::Open();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    ical::ImportReport report;
    ical::ParseError error;
    // An import that failed, left events out or expanded a series would have done different work,
    // so its time would mean nothing and the run stops.
    if (ical::ImportCalendar(*store, DesktopCalendar(), zone, &report, &error) != ical::ImportResult::kDone ||
        report.imported != 10000 || !report.expanded.empty())
      std::abort();
    imported += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.PauseTiming();
    // Closes the store before its files are removed.
    store.reset();
    Remove(folder);
    state.ResumeTiming();
  }
  // For example, 6 s over 3 iterations with a parse of 0.4 s gives 5.
  state.counters["x_parse"] = imported / (double)state.iterations() / parse;
  state.counters["events"] = 10000;
}

// The same file again over itself: every event written over in place.
void ImportAgain(benchmark::State& state) {
  const ical::DeviceZone zone = Berlin();
  const std::string folder = NewFolder();
  Device().folder = folder;
  std::shared_ptr<pim::Store> store = pim::Store::Open();
  ical::ImportReport first;
  ical::ParseError error;
  // Fills the store ahead of the loop; the timed imports then meet all their events already there,
  // and the check on updated makes sure that each of the 10,000 was written over.
  if (ical::ImportCalendar(*store, DesktopCalendar(), zone, &first, &error) != ical::ImportResult::kDone) std::abort();
  for (auto _ : state) {
    ical::ImportReport report;
    if (ical::ImportCalendar(*store, DesktopCalendar(), zone, &report, &error) != ical::ImportResult::kDone ||
        report.updated != 10000)
      std::abort();
  }
  store.reset();
  Remove(folder);
}

// 20,000 appointments (1,000 of them series) out as one calendar text.
void Export(benchmark::State& state) {
  const std::string folder = NewFolder();
  Device().folder = folder;
  std::shared_ptr<pim::Store> store = pim::Store::Open();
  std::mt19937 rng(20000);
  std::vector<pim::AppointmentRecord> records;
  for (int i = 0; i < 20000; i++) {
    pim::AppointmentRecord r;
    r.fields.subject = u"Appointment with a subject of some length";
    r.fields.location = i % 3 == 0 ? u"Room 4.12, second floor" : u"";
    r.fields.body = i % 4 == 0 ? u"Notes of the appointment\r\nand a second line" : u"";
    r.fields.categories = i % 5 == 0 ? u"Work, Projects" : u"";
    r.fields.reminderSet = i % 2 == 0;
    // A whole day plus quarter hours: 28 / 96 is 07:00 and the largest value, 67 / 96, is 16:45.
    // With the hour added below, each appointment ends on the day it starts.
    r.fields.start = (double)(civil::SerialFromCivil(2020, 1, 1) + rng() % 3650) + (28 + rng() % 40) / 96.0;
    r.fields.end = r.fields.start + 1 / 24.0;
    if (i % 6 == 0) r.recipients = {{u"Anna Schmidt", u"anna@example.com"}, {u"Bob Jones", u"bob@example.com"}};
    if (i % 20 == 3) {
      r.recurring = true;
      r.rule.kind = 1;
      // The start is split into its whole day and its fraction, and the mask has the one bit of
      // the start's weekday: with Sunday as 0, a Wednesday gives 1 << 3, or 8.
      r.rule.patternStart = std::floor(r.fields.start);
      r.rule.startTime = r.fields.start - std::floor(r.fields.start);
      r.rule.duration = 60;
      r.rule.dayOfWeekMask = 1L << civil::WeekdayOfSerial(civil::DayOf(r.fields.start));
      r.rule.noEnd = false;
      r.rule.occurrences = 20;
      pim::ExceptionRecord gone;
      // A week after the first day, so on the weekday that the mask names.
      gone.originalDay = civil::DayOf(r.fields.start) + 7;
      gone.deleted = true;
      r.exceptions = {gone};
    }
    // Each record has to pass this step before the whole batch is saved in one call.
    if (!pim::NormaliseForSave(&r)) std::abort();
    records.push_back(std::move(r));
  }
  if (!store->SaveAppointments(&records)) std::abort();
  const ical::DeviceZone zone = Berlin();
  size_t bytes = 0;
  for (auto _ : state) {
    std::string text;
    // Reading the store is timed together with writing the text. The default window has to bring
    // back all 20,000 records, which the next line checks.
    const std::vector<pim::AppointmentRecord> all = ical::ReadAppointments(*store, pim::DayWindow{});
    if (all.size() != 20000) std::abort();
    // The text arrives in pieces and is collected in a string that starts empty each round, so
    // bytes is the size of one export and not a sum.
    ical::WriteCalendar(all, zone, [&](std::string_view piece) {
      text += piece;
      return true;
    });
    bytes = text.size();
  }
  state.counters["bytes"] = (double)bytes;
  store.reset();
  Remove(folder);
}

}  // namespace

BENCHMARK(LibicalParse)->Unit(benchmark::kMillisecond);
// A fixed count, so that the library does not repeat so long a benchmark to fill its minimum time.
BENCHMARK(ImportIntoEmptyDevice)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(ImportAgain)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Export)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
