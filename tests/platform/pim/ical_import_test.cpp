// What an import does with a calendar's identities, with rules the store
// cannot repeat, with events it cannot keep, and with bad input; and what
// pimtool's export gives for a window of days and another zone.
#include <gtest/gtest.h>

#include <dirent.h>

#include <fstream>

#include "platform/base/civil_date.h"
#include "platform/base/device.h"
#include "platform/pim/store.h"
#include "tests/platform/pim/ical_fixture.h"

namespace {

// Three lines long; the line numbers expected in BadInputNamesItsLineAndWritesNothing count on
// that.
const char kHead[] = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n";
const char kTail[] = "END:VCALENDAR\r\n";

std::string Event(const std::string& uid, const std::string& lines) {
  return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20240101T000000Z\r\n" + lines + "END:VEVENT\r\n";
}

// Reads the store afresh on each call and returns copies, so an earlier map still shows the state
// before a later import. Records that share a uid would fall together into one entry.
std::map<std::string, pim::AppointmentRecord> ByUid() {
  std::map<std::string, pim::AppointmentRecord> out;
  for (pim::AppointmentRecord& r : ical::ReadAppointments(*pim::Store::Open(), pim::DayWindow{})) out[r.uid] = r;
  return out;
}

// A refused import is recorded as a failure with its line and message, but the report is still
// returned and the caller goes on.
ical::ImportReport MustImport(const std::string& text, const ical::DeviceZone& zone) {
  ical::ImportReport report;
  ical::ParseError error;
  EXPECT_EQ(Import(text, zone, &report, &error), ical::ImportResult::kDone) << error.line << ": " << error.message;
  return report;
}

// Changes the first match only. A missing `from` fails the test, so an edited fixture cannot
// quietly turn a changed import into a repeat of the old one.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(IcalImport, TheSameCalendarAgainUpdatesInPlace) {
  TempDevice device;
  const ical::DeviceZone zone = ZoneNamed("Europe/Berlin");
  const std::string google = IcalFixture("google.ics");
  EXPECT_EQ(MustImport(google, zone).imported, 4u);
  const std::map<std::string, pim::AppointmentRecord> first = ByUid();
  ASSERT_EQ(first.size(), 4u);

  const ical::ImportReport again = MustImport(google, zone);
  EXPECT_EQ(again.imported, 0u);
  EXPECT_EQ(again.updated, 4u);
  std::map<std::string, pim::AppointmentRecord> second = ByUid();
  ASSERT_EQ(second.size(), 4u);
  // An unchanged oid shows that the record was updated, not deleted and made anew under the same
  // uid.
  for (const auto& [uid, r] : first) EXPECT_EQ(second[uid].oid, r.oid) << uid;

  // Handwriting under notes the file leaves as they were stays.
  const std::string doctor = "1a2b3c4d5e6f7g8h9i0j@google.com";
  pim::AppointmentRecord inked = second[doctor];
  inked.fields.bodyInk = "strokes";
  ASSERT_TRUE(pim::Store::Open()->SaveAppointment(&inked));
  MustImport(google, zone);
  EXPECT_EQ(ByUid()[doctor].fields.bodyInk, "strokes");
  // The subject and the notes both change here. The record keeps its oid and takes the new
  // subject, while the ink, which belonged to the old notes, is expected to be gone.
  const std::string renamed = Replaced(Replaced(google, "SUMMARY:Арзт — Termin", "SUMMARY:Arzt"),
                                       "DESCRIPTION:Позвонить", "DESCRIPTION:Nicht vergessen: позвонить");
  MustImport(renamed, zone);
  second = ByUid();
  EXPECT_EQ(second[doctor].oid, first.at(doctor).oid);
  EXPECT_EQ(second[doctor].fields.subject, u"Arzt");
  EXPECT_EQ(second[doctor].fields.bodyInk, "");

  // A series that becomes single appointments, and back.
  const std::string choir = "choir-practice@google.com";
  // COUNT=4 gives the last Fridays 26 January, 23 February, 29 March and 26 April, and RDATE adds
  // 10 June. February's is the deleted one and April's the moved one, which still counts, so 4 + 1
  // - 1 = 4 appointments remain.
  const std::string counted = Replaced(google, "RRULE:FREQ=MONTHLY;BYDAY=-1FR", "RRULE:FREQ=MONTHLY;BYDAY=-1FR;COUNT=4\r\n"
                                                                                "RDATE;TZID=Europe/Berlin:20240610T180000");
  const ical::ImportReport split = MustImport(counted, zone);
  ASSERT_EQ(split.expanded.size(), 1u);
  EXPECT_EQ(split.expanded[0].uid, choir);
  // Four Fridays and the extra date; one Friday was deleted, one moved.
  EXPECT_EQ(split.expanded[0].text, "4 appointments: it has dates of its own (RDATE)");
  second = ByUid();
  EXPECT_EQ(second.count(choir), 0u);
  EXPECT_EQ(second.size(), 3u + 4u);
  // A single appointment's uid is the series' uid, "#" and its start in UTC. 18:00 in Berlin is
  // 17:00Z in January and 16:00Z in June.
  EXPECT_EQ(second.count(choir + "#20240126T170000Z"), 1u);
  EXPECT_EQ(second.count(choir + "#20240610T160000Z"), 1u);
  // The suffixed uid has to be the same on the next import, or the singles would be replaced or
  // doubled instead of updated.
  const long single = second[choir + "#20240126T170000Z"].oid;
  MustImport(counted, zone);
  EXPECT_EQ(ByUid()[choir + "#20240126T170000Z"].oid, single);

  // Back to the plain rule: the four singles have to go and the series return under its bare uid,
  // leaving four records and not eight.
  MustImport(google, zone);
  second = ByUid();
  EXPECT_EQ(second.size(), 4u);
  ASSERT_EQ(second.count(choir), 1u);
  EXPECT_TRUE(second[choir].recurring);
}

TEST(IcalImport, RulesTheStoreCannotRepeatBecomeSingleAppointments) {
  struct Case {
    const char* lines;
    size_t count;
    const char* report;
  };
  // Some counts worked out: BYMONTH=1,7 with COUNT=4 gives 31 January and 31 July of 2024 and of
  // 2025. 5 January 2024 is a Friday, so the Monday rule gives the 5th, the 8th and the 15th. Two
  // hours a day reach 1000 after 500 days, well before ten years are over. Seven months a year
  // have a day 31, which makes 70 in ten years; 31 January 2034 is already outside.
  const Case cases[] = {
      {"DTSTART:20240105T080000Z\r\nDURATION:PT30M\r\nRRULE:FREQ=HOURLY;INTERVAL=4;COUNT=5\r\n", 5,
       "5 appointments: it repeats by the hour, minute or second"},
      {"DTSTART;TZID=Europe/Berlin:20240105T090000\r\nRRULE:FREQ=DAILY;BYHOUR=9,14;COUNT=6\r\n", 6,
       "6 appointments: it names hours or minutes (BYHOUR, BYMINUTE, BYSECOND)"},
      {"DTSTART;TZID=Europe/Berlin:20240131T090000\r\nRRULE:FREQ=YEARLY;BYMONTH=1,7;BYMONTHDAY=31;COUNT=4\r\n", 4,
       "4 appointments: it names several months"},
      {"DTSTART;TZID=Europe/Berlin:20240105T090000\r\nRDATE;TZID=Europe/Berlin:20240110T100000,20240220T110000\r\n",
       3, "3 appointments: it has dates of its own (RDATE)"},
      // A start off its rule is the first of the count all the same.
      {"DTSTART;TZID=Europe/Berlin:20240105T090000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO;COUNT=3\r\n", 3,
       "3 appointments: the device's patterns give other days for it"},
      // No end: as far as the bound goes.
      {"DTSTART;TZID=Europe/Berlin:20240105T090000\r\nRRULE:FREQ=DAILY;BYHOUR=9,21\r\n", ical::kMaxExpanded,
       "1000 appointments: it names hours or minutes (BYHOUR, BYMINUTE, BYSECOND); the first 1000 or ten years "
       "of them"},
      {"DTSTART;TZID=Europe/Berlin:20240131T090000\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=31\r\n", 70,
       "70 appointments: it skips the months without a day 31; the first 1000 or ten years of them"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    // A fresh device for each case, since the uid "rule" is used again and stored.size() has to
    // count this case's appointments alone.
    TempDevice device;
    const ical::ImportReport report =
        MustImport(kHead + Event("rule", std::string(c.lines) + "SUMMARY:ruled\r\n") + kTail, ZoneNamed("Europe/Berlin"));
    ASSERT_EQ(report.expanded.size(), 1u);
    EXPECT_EQ(report.expanded[0].uid, "rule");
    EXPECT_EQ(report.expanded[0].text, c.report);
    const std::map<std::string, pim::AppointmentRecord> stored = ByUid();
    EXPECT_EQ(stored.size(), c.count);
    double last = 0;
    for (const auto& [uid, r] : stored) {
      EXPECT_EQ(uid.rfind("rule#", 0), 0u);
      EXPECT_FALSE(r.recurring);
      EXPECT_EQ(r.fields.subject, u"ruled");
      // Starts are day numbers held as doubles, so the largest is the latest. The map is ordered
      // by uid and its last entry is not relied on here.
      last = std::max(last, r.fields.start);
    }
    EXPECT_LT(last, (double)civil::SerialFromCivil(2034, 1, 5));  // ten years from the first
  }
}

TEST(IcalImport, ATzidIsAZoneNameNeverAPath) {
  TempDevice device;
  // Tokyo's zone file under another name, reachable from the zone folder.
  std::ifstream tokyo("/usr/share/zoneinfo/Asia/Tokyo", std::ios::binary);
  // Without a real zone file to copy, the lookup would fail for lack of a file and the test would
  // prove nothing.
  ASSERT_TRUE(tokyo.good());
  std::ofstream(device.path() + "/zone", std::ios::binary) << tokyo.rdbuf();
  // Three steps up lead from /usr/share/zoneinfo to the root, and the device's absolute path leads
  // down again to the copied file.
  const std::string path = "../../.." + device.path() + "/zone";
  const ical::ImportReport report =
      MustImport(kHead + Event("x", "DTSTART;TZID=" + path + ":20240108T080000\r\n") + kTail, ZoneNamed("UTC"));
  ASSERT_EQ(report.notes.size(), 1u);
  EXPECT_EQ(report.notes[0].text, "time zone " + path + " is unknown: its times are taken as they stand");
  // Had the file been read as a zone, 08:00 in Tokyo would have become 23:00 UTC on 7 January. The
  // unchanged 08:00 shows that the name was not followed.
  EXPECT_EQ(TimeText(ByUid()["x"].fields.start), "2024-01-08 08:00");
  std::string error;
  ical::DeviceZone zone;
  // The same name is refused as a device zone too. There it is an error, while in an event it
  // leaves a note and the event is kept.
  EXPECT_FALSE(ical::FindDeviceZone(path, &zone, &error));
  EXPECT_EQ(error, "unknown time zone " + path);
}

TEST(IcalImport, EventsThatCannotBeKeptAreNamedWithTheirReason) {
  TempDevice device;
  // Seven components, of which two are kept: the first "twice" and "nowhere". "old" is left out
  // for its start in 1850, although its endless yearly rule runs on into the years the device can
  // hold.
  const std::string text =
      kHead + Event("cancelled", "DTSTART:20240105T080000Z\r\nSTATUS:CANCELLED\r\n") +
      Event("backwards", "DTSTART:20240105T080000Z\r\nDTEND:20240105T070000Z\r\n") +
      Event("old", "DTSTART;VALUE=DATE:18500512\r\nRRULE:FREQ=YEARLY\r\n") +
      "BEGIN:VTODO\r\nUID:todo\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:a task\r\nEND:VTODO\r\n" +
      Event("twice", "DTSTART:20240106T080000Z\r\nSUMMARY:first\r\n") +
      Event("twice", "DTSTART:20240107T080000Z\r\nSUMMARY:second\r\n") +
      Event("nowhere", "DTSTART;TZID=Atlantis/Capital:20240108T080000\r\n") + kTail;
  const ical::ImportReport report = MustImport(text, ZoneNamed("Europe/Berlin"));
  EXPECT_EQ(report.imported, 2u);
  std::vector<std::string> skipped;
  for (const ical::ReportLine& l : report.skipped) skipped.push_back(l.uid + ": " + l.text);
  // The order is part of the check: the VTODO comes first although it stands fourth in the file,
  // and the events follow in file order.
  EXPECT_EQ(skipped, (std::vector<std::string>{"todo: not an event (VTODO)", "cancelled: it is cancelled",
                                               "backwards: it ends before it starts",
                                               "old: its dates lie outside the device's years 1900-4500",
                                               "twice: another event with this UID left out"}));
  ASSERT_EQ(report.notes.size(), 1u);
  EXPECT_EQ(report.notes[0].uid, "nowhere");
  EXPECT_EQ(report.notes[0].text, "time zone Atlantis/Capital is unknown: its times are taken as they stand");
  std::map<std::string, pim::AppointmentRecord> stored = ByUid();
  EXPECT_EQ(stored["twice"].fields.subject, u"first");
  // The device is in Berlin, yet 08:00 stays 08:00: a time in an unknown zone is taken as
  // wall-clock time and not converted.
  EXPECT_EQ(TimeText(stored["nowhere"].fields.start), "2024-01-08 08:00");
}

TEST(IcalImport, BadInputNamesItsLineAndWritesNothing) {
  struct Case {
    std::string text;
    long line;
    const char* message;
  };
  const std::string ok = Event("ok", "DTSTART:20240105T080000Z\r\n");
  const Case cases[] = {
      {"hello, world\r\n", 1, "line 1: "},
      {"", 1, "line 1: not iCalendar: no BEGIN:VCALENDAR"},
      {kHead + ok + "BEGIN:VEVENT\r\nUID:x\r\nDTSTART:20240105T080000Z\r\nbroken line\r\nEND:VEVENT\r\n" + kTail, 12,
       "line 12: \"broken line\" cannot be read"},
      {kHead + ok + Event("x", "DTSTART:20240230T100000Z\r\n") + kTail, 12,
       "line 12: DTSTART 20240230T100000Z is not a date and time that exists"},
      {kHead + ok + Event("x", "DTSTART:20240105T080000Z\r\nEXDATE:20240105T080000Z,\r\n 20241301T080000Z\r\n"
                               "RRULE:FREQ=DAILY\r\n") + kTail,
       13, "line 13: EXDATE 20241301T080000Z is not a date and time that exists"},
      {kHead + ok + Event("x", "SUMMARY:no start\r\n") + kTail, 9, "line 9: an event without DTSTART"},
      {kHead + ok + "BEGIN:VEVENT\r\nUID:x\r\n", 10, "line 10: the file ends inside BEGIN:VCALENDAR of line 1"},
      {std::string(kHead) + "BEGIN:VEVENT\r\nUID:x\r\nDTSTART:20240105T080000Z\r\nSUMMARY;LANGUAGE=en:caf\xC3\r\n"
                            "END:VEVENT\r\n" + kTail,
       7, "line 7: SUMMARY is not UTF-8 text"},
  };
  TempDevice device;
  StoreSession s;
  // The store is filled first, so that the snapshots would also show a refused import changing or
  // removing what was already there.
  ASSERT_EQ(Pimtool(device.path(), {"import", "-"}, IcalFixture("google.ics")).exitCode, 0);
  const std::string before = StoreSnapshot(s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Where the readable event `ok` comes before the fault, an import that wrote events as it read
    // them would leave it behind and change the snapshot.
    const ProgramResult run = Pimtool(device.path(), {"import", "-"}, c.text);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(std::string("pimtool: ") + c.message, 0), 0u) << run.err;
    EXPECT_NE(run.err.find("(nothing imported)"), std::string::npos) << run.err;
    EXPECT_EQ(StoreSnapshot(s), before);
  }
}

TEST(IcalImport, PimtoolExportsAWindowOfDaysInAChosenZoneToAFile) {
  TempDevice device;
  ASSERT_EQ(Pimtool(device.path(), {"import", "--tz", "Europe/Berlin", "-"}, IcalFixture("google.ics")).exitCode, 0);
  const std::string path = device.path() + "/april.ics";
  const ProgramResult run =
      Pimtool(device.path(), {"export", "--from", "2024-04-01", "--to", "2024-05-01", "--tz", "America/New_York", path});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // The count goes to standard error, and standard output stays empty when the calendar goes to a
  // file.
  EXPECT_EQ(run.err, "exported 2 appointments\n");
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  // The series (whole, with its moved occurrence) and the yearly holiday;
  // the device's wall clock named as New York's.
  EXPECT_NE(text.find("TZID:America/New_York\r\n"), std::string::npos);
  // The series is written from its start in January although the window opens in April; its rule
  // would mean other dates if it began at the window.
  EXPECT_NE(text.find("DTSTART;TZID=America/New_York:20240126T180000\r\n"), std::string::npos);
  // RECURRENCE-ID names the slot the rule gave, 18:00, and not the 19:00 the occurrence was moved
  // to; that is how a reader finds which one to replace.
  EXPECT_NE(text.find("RECURRENCE-ID;TZID=America/New_York:20240426T180000\r\n"), std::string::npos);
  EXPECT_NE(text.find("SUMMARY:Maifeiertag\r\n"), std::string::npos);
  EXPECT_EQ(text.find("Easter brunch"), std::string::npos);
  // Nothing but the file is left behind.
  DIR* dir = opendir(device.path().c_str());
  // Counts names that begin with "april.ics", so a leftover such as "april.ics.tmp" would make it
  // two.
  int files = 0;
  while (dirent* e = readdir(dir)) files += std::string(e->d_name).find("april.ics") == 0;
  closedir(dir);
  EXPECT_EQ(files, 1);

  // Four calls that cannot be carried out, each ending in exit code 2: an unknown zone, --from
  // without --to, an import with no source, and a file that does not exist.
  EXPECT_EQ(Pimtool(device.path(), {"export", "--tz", "Atlantis/Capital"}).exitCode, 2);
  EXPECT_EQ(Pimtool(device.path(), {"export", "--from", "2024-04-01"}).exitCode, 2);
  EXPECT_EQ(Pimtool(device.path(), {"import"}).exitCode, 2);
  EXPECT_EQ(Pimtool(device.path(), {"import", device.path() + "/missing.ics"}).exitCode, 2);
}

}  // namespace
