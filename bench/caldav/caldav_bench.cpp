// CalDAV sync costs against a real Radicale on this machine: 5,000
// appointments (250 series with a moved and a deleted occurrence, 250
// whole-day events) sent by a first sync and received by a second device's,
// then one change sent and received, each timed beside an export (sending)
// or an import (receiving) of the same events, with the requests each made
// and the time this process spent on the processor (the rest is the
// server's: Radicale reads its whole collection for each new event, so a
// first sync's sending grows with the square of the events).
//   caldav_bench [--rounds N]      (default 1)
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "bench/support/bench_table.h"
#include "platform/base/civil_date.h"
#include "platform/base/device.h"
#include "platform/caldav/caldav.h"
#include "platform/pim/store.h"
#include "tests/support/radicale_server.h"

namespace {

constexpr int kAppointments = 5000;

std::vector<pim::AppointmentRecord> Appointments() {
  std::vector<pim::AppointmentRecord> out;
  const int64_t first = civil::SerialFromCivil(2026, 1, 1);
  for (int i = 0; i < kAppointments; i++) {
    pim::AppointmentRecord r;
    r.fields.subject = u"Appointment " + std::u16string(1, (char16_t)(u'A' + i % 26)) + u" with a subject";
    r.fields.location = i % 3 == 0 ? u"Room 4.12" : u"";
    r.fields.body = i % 4 == 0 ? u"What to bring, whom to call" : u"";
    const int64_t day = first + (i * 7919) % 730;
    r.fields.start = (double)day + (32 + i % 36) / 96.0;
    r.fields.end = r.fields.start + 1 / 24.0;
    if (i % 20 == 7) {
      r.fields.allDay = true;
      r.fields.start = (double)day;
      r.fields.end = (double)day + 1 + i % 3;
    }
    if (i % 20 == 3) {
      r.recurring = true;
      r.rule.kind = 1;
      r.rule.patternStart = (double)day;
      r.rule.startTime = r.fields.start - (double)day;
      r.rule.duration = 60;
      r.rule.dayOfWeekMask = 1L << civil::WeekdayOfSerial(day);
      r.rule.noEnd = false;
      r.rule.occurrences = 12;
      pim::ExceptionRecord gone, moved;
      gone.originalDay = day + 14;
      gone.deleted = true;
      moved.originalDay = day + 21;
      moved.fields = r.fields;
      moved.fields.start = (double)(day + 22) + r.rule.startTime;
      moved.fields.end = moved.fields.start + 1 / 24.0;
      r.exceptions = {gone, moved};
    }
    out.push_back(std::move(r));
  }
  return out;
}

struct Folder {
  std::string path;
  Folder() {
    char name[] = "/tmp/caldav-bench-XXXXXX";
    path = mkdtemp(name);
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

std::shared_ptr<pim::Store> OpenStore(const Folder& f) {
  Device().folder = f.path;
  std::shared_ptr<pim::Store> store = pim::Store::Open();
  if (!store) std::abort();
  return store;
}

double ProcessorSeconds() {
  rusage use{};
  getrusage(RUSAGE_SELF, &use);
  return (double)(use.ru_utime.tv_sec + use.ru_stime.tv_sec) + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

struct Timed {
  double seconds = 0, processor = 0;
  size_t requests = 0;
};

Timed TimedSync(pim::Store& store, const caldav::Account& account, const ical::DeviceZone& zone,
                size_t sent, size_t received) {
  caldav::SyncReport report;
  std::string error;
  const double start = Seconds(), used = ProcessorSeconds();
  if (caldav::Sync(store, account, zone, &report, &error) != caldav::SyncResult::kDone) {
    std::fprintf(stderr, "caldav_bench: %s\n", error.c_str());
    std::exit(1);
  }
  const double seconds = Seconds() - start, processor = ProcessorSeconds() - used;
  if (report.sent != sent || report.received != received || !report.conflicts.empty()) {
    std::fprintf(stderr, "caldav_bench: sent %zu, received %zu, conflicts %zu\n", report.sent, report.received,
                 report.conflicts.size());
    std::exit(1);
  }
  return {seconds, processor, report.requests};
}

// The figure: median time, with the processor time of this process and the requests.
struct Figure {
  std::vector<double> seconds, processor;
  size_t requests = 0;
  void Add(const Timed& t) {
    seconds.push_back(t.seconds);
    processor.push_back(t.processor);
    requests = t.requests;
  }
  std::string Text() const {
    return Milliseconds(Median(seconds)) + " (here " + Milliseconds(Median(processor)) + "), " +
           std::to_string(requests) + " requests";
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = std::atoi(Argument(argc, argv, "rounds", "1").c_str());
  RadicaleServer server{{{"bench", "secret"}}};
  if (!server.Running()) {
    std::fprintf(stderr, "caldav_bench: Radicale did not start:\n%s", server.Log().c_str());
    return 1;
  }
  ical::DeviceZone zone;
  std::string error;
  if (!ical::FindDeviceZone("Europe/Berlin", &zone, &error)) return 1;
  Folder a;
  std::shared_ptr<pim::Store> storeA = OpenStore(a);
  std::vector<pim::AppointmentRecord> records = Appointments();
  if (!storeA->SaveAppointments(&records)) return 1;

  Figure firstSent, firstReceived, oneSent, oneReceived;
  std::vector<double> exported, imported;
  for (int round = 0; round < rounds; round++) {
    // A new collection each round: device A's first sync of it sends all.
    const std::string url = server.MakeCalendar("bench", "secret", "calendar" + std::to_string(round));
    if (url.empty()) return 1;
    const caldav::Account account{url, "bench", "secret"};
    firstSent.Add(TimedSync(*storeA, account, zone, kAppointments, 0));

    std::string text;
    double start = Seconds();
    ical::WriteCalendar(ical::ReadAppointments(*storeA, pim::DayWindow()), zone, [&](std::string_view piece) {
      text += piece;
      return true;
    });
    exported.push_back(Seconds() - start);

    Folder b, c;
    std::shared_ptr<pim::Store> storeB = OpenStore(b);
    firstReceived.Add(TimedSync(*storeB, account, zone, 0, kAppointments));

    std::shared_ptr<pim::Store> storeC = OpenStore(c);
    ical::ImportReport report;
    ical::ParseError bad;
    start = Seconds();
    if (ical::ImportCalendar(*storeC, text, zone, &report, &bad) != ical::ImportResult::kDone) return 1;
    imported.push_back(Seconds() - start);

    // One appointment changed on A: sent alone, received alone.
    std::vector<std::pair<std::string, long>> uids;
    storeA->Db().Uids(&uids);
    pim::AppointmentRecord changed;
    if (!storeA->Db().LoadAppointment(uids[(size_t)round * 101 % uids.size()].second, &changed)) return 1;
    changed.fields.subject += u" (changed)";
    if (!storeA->SaveAppointment(&changed)) return 1;
    oneSent.Add(TimedSync(*storeA, account, zone, 1, 0));
    oneReceived.Add(TimedSync(*storeB, account, zone, 0, 1));
  }
  const std::string store = "5,000, 250 series";
  const std::string exportText = "export " + Milliseconds(Median(exported));
  const std::string importText = "import " + Milliseconds(Median(imported));
  const std::pair<const char*, const Figure*> sending[] = {{"CalDAV sync: first, all sent", &firstSent},
                                                           {"CalDAV sync: one change sent", &oneSent}};
  for (const auto& [what, f] : sending) PrintRow(what, store, f->Text(), exportText, Median(f->seconds) / Median(exported), 0);
  const std::pair<const char*, const Figure*> receiving[] = {{"CalDAV sync: first, all received", &firstReceived},
                                                             {"CalDAV sync: one change received", &oneReceived}};
  for (const auto& [what, f] : receiving) PrintRow(what, store, f->Text(), importText, Median(f->seconds) / Median(imported), 0);
  return 0;
}
