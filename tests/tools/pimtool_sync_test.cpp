// pimtool sync against a real CalDAV server (Radicale on 127.0.0.1): two
// devices and one calendar stay in step through create, change and delete.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>
#include <string>

#include <sqlite3.h>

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
// identifiers (which also order appointments of the same start).
std::string Listing(const TempDevice& device) {
  std::istringstream lines(Pimtool(device, {"list", "--from", "2026-12-01", "--to", "2027-03-01"}).out);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line.substr(line.find('\t') + 1) + "\n");
  std::sort(rows.begin(), rows.end());
  std::string out;
  for (const std::string& row : rows) out += row;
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

// Imports a calendar text on the device (new events, or changes by UID).
bool Import(const TempDevice& device, const std::string& text) {
  const std::string file = device.File("import.ics");
  FILE* f = std::fopen(file.c_str(), "w");
  if (!f) return false;
  std::fputs(text.c_str(), f);
  std::fclose(f);
  return Pim(device, {"import", file});
}

// One plain event, as a calendar of its own.
std::string Event(const std::string& uid, const std::string& subject, const std::string& day) {
  return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tests//EN\r\nBEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTART:" + day +
         "T100000\r\nDTEND:" + day + "T110000\r\nSUMMARY:" + subject + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

const char kInStep[] = "sent 0, received 0, deleted here 0, deleted on the server 0, conflicts 0";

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
  std::vector<std::string> SyncArguments(const TempDevice& device) const {
    return {PimtoolPath(), "--device", device.path(), "sync", "--url", url, "--user", "alice", "--password-file",
            passwordFile};
  }
};

// The identifier of the appointment with that subject on that day.
std::string OidOf(const TempDevice& device, const std::string& day, const std::string& subject) {
  std::istringstream lines(Pimtool(device, {"list", "--from", day, "--to", day}).out);
  for (std::string line; std::getline(lines, line);)
    if (line.size() > subject.size() && line.compare(line.size() - subject.size() - 1, std::string::npos, "\t" + subject) == 0)
      return line.substr(0, line.find('\t'));
  return "";
}

// The subjects of a listing, sorted.
std::vector<std::string> Subjects(const std::string& listing) {
  std::vector<std::string> out;
  std::istringstream lines(listing);
  for (std::string line; std::getline(lines, line);) out.push_back(line.substr(line.rfind('\t') + 1));
  std::sort(out.begin(), out.end());
  return out;
}

TEST(PimtoolSync, TwoDevicesKeepOneCalendarThroughCreateChangeAndDelete) {
  SyncSetup s;
  ASSERT_TRUE(s.server.Running()) << s.server.Log();
  ASSERT_FALSE(s.url.empty()) << s.server.Log();
  ASSERT_TRUE(Import(s.a, kCalendar));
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
  ASSERT_TRUE(Import(s.b, kTripChanged));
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
    EXPECT_EQ(FirstLine(s.Sync(*d).out), kInStep);
}

TEST(PimtoolSync, AServerWithoutSyncTokensIsComparedByETags) {
  SyncSetup s;
  ASSERT_FALSE(s.url.empty()) << s.server.Log();
  const std::string relay = s.server.RelayFor(1000, true);
  ASSERT_FALSE(relay.empty());
  s.url = relay + "/alice/calendar/";
  ASSERT_TRUE(Import(s.a, Event("plan@tests", "Plan", "20270201") + Event("review@tests", "Review", "20270202")));
  EXPECT_EQ(FirstLine(s.Sync(s.a).out), "sent 2, received 0, deleted here 0, deleted on the server 0, conflicts 0");
  EXPECT_EQ(FirstLine(s.Sync(s.b).out), "sent 0, received 2, deleted here 0, deleted on the server 0, conflicts 0");
  ASSERT_TRUE(Import(s.b, Event("plan@tests", "Plan, moved", "20270205")));
  const std::string review = Pimtool(s.b, {"list", "--from", "2027-02-02", "--to", "2027-02-02"}).out;
  ASSERT_TRUE(Pim(s.b, {"delete", review.substr(0, review.find('\t'))}));
  EXPECT_EQ(FirstLine(s.Sync(s.b).out), "sent 1, received 0, deleted here 0, deleted on the server 1, conflicts 0");
  EXPECT_EQ(FirstLine(s.Sync(s.a).out), "sent 0, received 1, deleted here 1, deleted on the server 0, conflicts 0");
  EXPECT_EQ(Listing(s.a), "2027-02-05 10:00\t2027-02-05 11:00\tPlan, moved\n");
  EXPECT_EQ(Listing(s.b), Listing(s.a));
  for (const TempDevice* d : {&s.a, &s.b}) EXPECT_EQ(FirstLine(s.Sync(*d).out), kInStep);
}

// A server that no longer knows the device's sync token refuses it; the
// device then lists the whole collection and the sync goes on.
TEST(PimtoolSync, AForgottenSyncTokenFallsBackToTheWholeListing) {
  SyncSetup s;
  ASSERT_FALSE(s.url.empty()) << s.server.Log();
  ASSERT_TRUE(Import(s.a, Event("plan@tests", "Plan", "20270201")));
  ASSERT_EQ(s.Sync(s.a).exitCode, 0);
  ASSERT_EQ(s.Sync(s.b).exitCode, 0);
  ASSERT_TRUE(Import(s.b, Event("plan@tests", "Plan, moved", "20270205")));
  ASSERT_EQ(FirstLine(s.Sync(s.b).out), "sent 1, received 0, deleted here 0, deleted on the server 0, conflicts 0");
  sqlite3* db = nullptr;
  sqlite3_open(s.a.File("pim.db").c_str(), &db);
  EXPECT_EQ(sqlite3_exec(db, "UPDATE caldav_collections SET sync_token = 'http://radicale.org/ns/sync/0000'",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  EXPECT_EQ(sqlite3_changes(db), 1);
  sqlite3_close(db);
  const ProgramResult a = s.Sync(s.a);
  ASSERT_EQ(a.exitCode, 0) << a.err;
  EXPECT_EQ(FirstLine(a.out), "sent 0, received 1, deleted here 0, deleted on the server 0, conflicts 0");
  EXPECT_EQ(Listing(s.a), "2027-02-05 10:00\t2027-02-05 11:00\tPlan, moved\n");
  EXPECT_EQ(FirstLine(s.Sync(s.a).out), kInStep);
}

TEST(PimtoolSync, AConflictKeepsBothVersionsAndNamesThem) {
  SyncSetup s;
  ASSERT_FALSE(s.url.empty()) << s.server.Log();
  ASSERT_TRUE(Import(s.a, Event("plan@tests", "Plan", "20270201") + Event("review@tests", "Review", "20270202")));
  ASSERT_EQ(s.Sync(s.a).exitCode, 0);
  ASSERT_EQ(s.Sync(s.b).exitCode, 0);

  // Changed on both sides: the server's version (A's) stands, B's is kept
  // beside it and sent, so both devices end with both.
  ASSERT_TRUE(Import(s.a, Event("plan@tests", "Plan from A", "20270201")));
  ASSERT_TRUE(Import(s.b, Event("plan@tests", "Plan from B", "20270203")));
  // Deleted on A and changed on B: B's version is sent again.
  const std::string review = Pimtool(s.a, {"list", "--from", "2027-02-02", "--to", "2027-02-02"}).out;
  ASSERT_TRUE(Pim(s.a, {"delete", review.substr(0, review.find('\t'))}));
  ASSERT_TRUE(Import(s.b, Event("review@tests", "Review, longer", "20270202")));

  EXPECT_EQ(FirstLine(s.Sync(s.a).out), "sent 1, received 0, deleted here 0, deleted on the server 1, conflicts 0");
  const ProgramResult b = s.Sync(s.b);
  ASSERT_EQ(b.exitCode, 0) << b.err;
  EXPECT_EQ(FirstLine(b.out), "sent 2, received 1, deleted here 0, deleted on the server 0, conflicts 2") << b.out;
  EXPECT_NE(b.out.find("conflict\tplan@tests\tthe server's version kept; this device's saved beside it as "
                       "plan@tests-conflict-"),
            std::string::npos)
      << b.out;
  EXPECT_NE(b.out.find("conflict\treview@tests\tchanged here and deleted on the server: this device's version sent again"),
            std::string::npos)
      << b.out;
  EXPECT_EQ(FirstLine(s.Sync(s.a).out), "sent 0, received 2, deleted here 0, deleted on the server 0, conflicts 0");
  const std::string expected =
      "2027-02-01 10:00\t2027-02-01 11:00\tPlan from A\n"
      "2027-02-02 10:00\t2027-02-02 11:00\tReview, longer\n"
      "2027-02-03 10:00\t2027-02-03 11:00\t[conflict] Plan from B\n";
  EXPECT_EQ(Listing(s.a), expected);
  EXPECT_EQ(Listing(s.b), expected);
  for (const TempDevice* d : {&s.a, &s.b}) EXPECT_EQ(FirstLine(s.Sync(*d).out), kInStep);
}

TEST(PimtoolSync, AFailedSyncLeavesTheDeviceAndItsSyncStateAsTheyWere) {
  SyncSetup s;
  ASSERT_FALSE(s.url.empty()) << s.server.Log();
  ASSERT_TRUE(Import(s.a, Event("first@tests", "First", "20270110")));
  ASSERT_EQ(s.Sync(s.a).exitCode, 0);
  ASSERT_TRUE(Import(s.b, Event("from-b@tests", "From B", "20270111")));
  ASSERT_EQ(s.Sync(s.b).exitCode, 0);
  // A has one to send and one to receive: the sync would take 4 requests.
  ASSERT_TRUE(Import(s.a, Event("from-a@tests", "From A", "20270112")));
  const std::string listing = Listing(s.a), exported = Exported(s.a);
  const std::string wrong = s.server.WriteFile("wrong", "not the password\n");
  const auto expectRefused = [&](const std::string& url, const std::string& password, const std::string& message) {
    const ProgramResult r = Pimtool(s.a, {"sync", "--url", url, "--user", "alice", "--password-file", password});
    EXPECT_EQ(r.exitCode, 2) << url;
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("(nothing changed on this device)"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("secret"), std::string::npos) << r.err;
    EXPECT_EQ(Listing(s.a), listing);
  };
  struct Case {
    std::string url, password, message;
  };
  const Case cases[] = {
      {s.url, wrong, "the server refused the login of alice"},
      {s.server.Origin() + "/alice/", s.passwordFile, "/alice/ is not a calendar collection"},
      {s.server.Origin() + "/alice/nothing/", s.passwordFile, "/alice/nothing/ is not a collection on the server"},
  };
  for (const Case& c : cases) expectRefused(c.url, c.password, c.message);
  // The server goes away before the first request, while listing, while
  // giving the changed events and while A's event is sent.
  for (int passed = 0; passed < 4; passed++) {
    const std::string relay = s.server.RelayFor(passed);
    ASSERT_FALSE(relay.empty());
    expectRefused(relay + "/alice/calendar/", s.passwordFile, "no answer from " + relay);
  }
  EXPECT_EQ(Exported(s.a), exported);
  // The state is as it was: the next sync does the whole work, once.
  EXPECT_EQ(FirstLine(s.Sync(s.a).out), "sent 1, received 1, deleted here 0, deleted on the server 0, conflicts 0");
  EXPECT_EQ(FirstLine(s.Sync(s.b).out), "sent 0, received 1, deleted here 0, deleted on the server 0, conflicts 0");
  EXPECT_EQ(Listing(s.a), Listing(s.b));
}

// Starts a sync, stops it with SIGKILL after delay, and waits for its end.
void KillSyncAfter(const std::vector<std::string>& args, std::chrono::microseconds delay) {
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  usleep((useconds_t)delay.count());
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

TEST(PimtoolSync, SyncsKilledAtRandomPointsEndInStepWithNothingLostOrDoubled) {
  SyncSetup s;
  ASSERT_FALSE(s.url.empty()) << s.server.Log();
  std::string a, b;
  for (int i = 0; i < 24; i++) {
    const std::string day = "202701" + std::string(i + 1 < 10 ? "0" : "") + std::to_string(i + 1);
    a += Event("a" + std::to_string(i) + "@tests", "A " + std::to_string(i), day);
    b += Event("b" + std::to_string(i) + "@tests", "B " + std::to_string(i), day);
  }
  ASSERT_TRUE(Import(s.a, a));
  ASSERT_TRUE(Import(s.b, b));
  std::vector<std::string> expected = Subjects(Listing(s.a) + Listing(s.b));
  // How long a whole sync takes here decides where the kills fall.
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(s.Sync(s.a).exitCode, 0);
  const auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  std::mt19937 random(25);
  for (int round = 0; round < 8; round++) {
    const std::string r = std::to_string(round), day = "2027011" + std::to_string(round);
    // Each device changes its own events: a new one, a changed one, a deleted one.
    ASSERT_TRUE(Import(s.a, Event("a-new" + r + "@tests", "A new " + r, day) +
                                Event("a" + r + "@tests", "A " + r + " changed", "2027020" + std::to_string(round + 1))));
    const std::string oid = OidOf(s.b, "2027-01-" + std::string(round + 1 < 10 ? "0" : "") + std::to_string(round + 1), "B " + r);
    ASSERT_FALSE(oid.empty()) << round;
    ASSERT_TRUE(Pim(s.b, {"delete", oid}));
    expected.push_back("A new " + r);
    expected.push_back("A " + r + " changed");
    std::erase(expected, "A " + r);
    std::erase(expected, "B " + r);
    for (const TempDevice* d : {&s.a, &s.b})
      KillSyncAfter(s.SyncArguments(*d), std::chrono::microseconds(random() % (2 * span.count() + 1)));
  }
  for (int pass = 0; pass < 2; pass++)
    for (const TempDevice* d : {&s.a, &s.b}) {
      const ProgramResult r = s.Sync(*d);
      ASSERT_EQ(r.exitCode, 0) << r.err;
      EXPECT_EQ(r.out.find("conflict\t"), std::string::npos) << r.out;
    }
  std::sort(expected.begin(), expected.end());
  std::string want;
  for (const std::string& subject : expected) want += subject + "\n";
  std::string have;
  for (const std::string& subject : Subjects(Listing(s.a))) have += subject + "\n";
  EXPECT_EQ(have, want);
  EXPECT_EQ(Listing(s.b), Listing(s.a));
  for (const TempDevice* d : {&s.a, &s.b}) EXPECT_EQ(FirstLine(s.Sync(*d).out), kInStep);
}

}  // namespace
