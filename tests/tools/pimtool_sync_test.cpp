// pimtool sync against a real CalDAV server (Radicale on 127.0.0.1): two
// devices and one calendar stay in step through create, change and delete.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/radicale_server.h"

namespace {

const char kCalendar[] =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tests//EN\r\n"
    "BEGIN:VEVENT\r\nUID:standup@tests\r\nDTSTART:20270104T090000\r\nDTEND:20270104T093000\r\n"
    "RRULE:FREQ=WEEKLY;BYDAY=MO;COUNT=6\r\nEXDATE:20270118T090000\r\nSUMMARY:Standup\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:standup@tests\r\nRECURRENCE-ID:20270111T090000\r\nDTSTART:20270112T140000\r\n"
    "DTEND:20270112T143000\r\nSUMMARY:Standup (moved)\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:trip@tests\r\nDTSTART;VALUE=DATE:20270120\r\nDTEND;VALUE=DATE:20270123\r\n"
    "SUMMARY:Trip\r\nEND:VEVENT\r\n"
    "BEGIN:VEVENT\r\nUID:holiday@tests\r\nDTSTART;VALUE=DATE:20270101\r\nDTEND;VALUE=DATE:20270102\r\n"
    "SUMMARY:Holiday\r\nEND:VEVENT\r\n"
    "END:VCALENDAR\r\n";

const char kTripChanged[] =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tests//EN\r\n"
    "BEGIN:VEVENT\r\nUID:trip@tests\r\nDTSTART;VALUE=DATE:20270120\r\nDTEND;VALUE=DATE:20270125\r\n"
    "SUMMARY:Trip to Kazan\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";

ProgramResult Pimtool(const TempDevice& device, std::vector<std::string> args, const std::string& input = "") {
  args.insert(args.begin(), {PimtoolPath(), "--device", device.path()});
  return RunTool(args, input);
}

// What list shows of the weeks around the events, without the device's own
// identifiers.
std::string Listing(const TempDevice& device) {
  std::istringstream lines(Pimtool(device, {"list", "--from", "2026-12-01", "--to", "2027-03-01"}).out);
  std::string out, line;
  while (std::getline(lines, line)) out += line.substr(line.find('\t') + 1) + "\n";
  return out;
}

// The whole store as a calendar file, without the time of writing.
std::string Exported(const TempDevice& device) {
  std::istringstream lines(Pimtool(device, {"export"}).out);
  std::string out, line;
  while (std::getline(lines, line))
    if (line.rfind("DTSTAMP:", 0) != 0) out += line + "\n";
  return out;
}

std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

struct SyncSetup {
  RadicaleServer server{{{"alice", "secret"}}};
  std::string url, passwordFile;
  TempDevice a, b;

  SyncSetup() {
    url = server.MakeCalendar("alice", "secret", "calendar");
    passwordFile = server.WriteFile("password", "secret\n");
  }
  // Device a reads its password from the file, device b from standard input.
  ProgramResult Sync(const TempDevice& device) {
    if (&device == &a) return Pimtool(device, {"sync", "--url", url, "--user", "alice", "--password-file", passwordFile});
    return Pimtool(device, {"sync", "--url", url, "--user", "alice"}, "secret\n");
  }
};

TEST(PimtoolSync, TwoDevicesKeepOneCalendarThroughCreateChangeAndDelete) {
  SyncSetup s;
  ASSERT_TRUE(s.server.Running()) << s.server.Log();
  ASSERT_FALSE(s.url.empty()) << s.server.Log();
  const std::string file = s.a.File("calendar.ics");
  {
    FILE* f = std::fopen(file.c_str(), "w");
    std::fputs(kCalendar, f);
    std::fclose(f);
  }
  ASSERT_TRUE(Pim(s.a, {"import", file}));
  ASSERT_TRUE(Pim(s.a, {"add", "--subject", "Dentist", "--start", "2027-01-06 08:00", "--end", "2027-01-06 08:45"}));

  // Made on A, there on B after sync A, sync B; the series with its moved and
  // deleted occurrences and the whole-day events keep their days.
  ProgramResult up = s.Sync(s.a);
  ASSERT_EQ(up.exitCode, 0) << up.err;
  EXPECT_EQ(FirstLine(up.out), "sent 4, received 0, deleted here 0, deleted on the server 0, conflicts 0");
  ProgramResult down = s.Sync(s.b);
  ASSERT_EQ(down.exitCode, 0) << down.err;
  EXPECT_EQ(FirstLine(down.out), "sent 0, received 4, deleted here 0, deleted on the server 0, conflicts 0");
  const std::string listing = Listing(s.a);
  EXPECT_EQ(Listing(s.b), listing);
  const std::string exported = Exported(s.a);
  EXPECT_NE(exported.find("RECURRENCE-ID"), std::string::npos) << exported;
  EXPECT_NE(exported.find("EXDATE"), std::string::npos) << exported;
  EXPECT_EQ(Exported(s.b), exported);
  for (const char* line : {"2027-01-12 14:00\t2027-01-12 14:30\tStandup (moved)\n",
                           "2027-01-25 09:00\t2027-01-25 09:30\tStandup\n", "2027-01-06 08:00\t2027-01-06 08:45\tDentist\n"})
    EXPECT_NE(listing.find(line), std::string::npos) << line << " in\n" << listing;
  for (const char* gone : {"2027-01-11 09:00", "2027-01-18 09:00"})
    EXPECT_EQ(listing.find(gone), std::string::npos) << gone << " in\n" << listing;
  EXPECT_NE(listing.find("2027-01-20 00:00\t2027-01-23 00:00\tTrip\n"), std::string::npos) << listing;

  // Changed on B, the change reaches A.
  {
    FILE* f = std::fopen(s.b.File("trip.ics").c_str(), "w");
    std::fputs(kTripChanged, f);
    std::fclose(f);
  }
  ASSERT_TRUE(Pim(s.b, {"import", s.b.File("trip.ics")}));
  EXPECT_EQ(FirstLine(s.Sync(s.b).out), "sent 1, received 0, deleted here 0, deleted on the server 0, conflicts 0");
  EXPECT_EQ(FirstLine(s.Sync(s.a).out), "sent 0, received 1, deleted here 0, deleted on the server 0, conflicts 0");
  EXPECT_NE(Listing(s.a).find("2027-01-20 00:00\t2027-01-25 00:00\tTrip to Kazan\n"), std::string::npos)
      << Listing(s.a);
  EXPECT_EQ(Listing(s.a), Listing(s.b));

  // Deleted on A, gone from B.
  const std::string list = Pimtool(s.a, {"list", "--from", "2027-01-06", "--to", "2027-01-06"}).out;
  ASSERT_NE(list.find("\tDentist"), std::string::npos) << list;
  ASSERT_TRUE(Pim(s.a, {"delete", list.substr(0, list.find('\t'))}));
  EXPECT_EQ(FirstLine(s.Sync(s.a).out), "sent 0, received 0, deleted here 0, deleted on the server 1, conflicts 0");
  EXPECT_EQ(FirstLine(s.Sync(s.b).out), "sent 0, received 0, deleted here 1, deleted on the server 0, conflicts 0");
  EXPECT_EQ(Listing(s.b).find("Dentist"), std::string::npos);
  EXPECT_EQ(Listing(s.b), Listing(s.a));
  EXPECT_EQ(Exported(s.b), Exported(s.a));

  // In step, a sync changes nothing.
  for (const TempDevice* d : {&s.a, &s.b})
    EXPECT_EQ(FirstLine(s.Sync(*d).out), "sent 0, received 0, deleted here 0, deleted on the server 0, conflicts 0");
}

}  // namespace
