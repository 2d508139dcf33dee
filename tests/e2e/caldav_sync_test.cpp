// What a sync brings from the calendar server shows at once in the running
// program: the store's notifications reach it, and it queries again.
#include <gtest/gtest.h>

#include "tests/e2e/commands_support.h"
#include "tests/support/radicale_server.h"

namespace {

TEST(CaldavSyncE2E, TheRunningProgramShowsWhatASyncBringsAtOnce) {
  RadicaleServer server{{{"alice", "secret"}}};
  const std::string url = server.MakeCalendar("alice", "secret", "calendar");
  ASSERT_FALSE(url.empty()) << server.Log();
  const std::string password = server.WriteFile("password", "secret\n");
  const std::vector<std::string> sync = {"sync", "--url", url, "--user", "alice", "--password-file", password};
  TempDevice other;
  const std::string calendar = server.WriteFile(
      "visit.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tests//EN\r\nBEGIN:VEVENT\r\nUID:visit@tests\r\n"
                   "DTSTART:20240315T140000\r\nDTEND:20240315T150000\r\nSUMMARY:Визит\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
  ASSERT_TRUE(Pim(other, {"import", calendar}));
  ASSERT_TRUE(Pim(other, sync));

  TempDevice device;
  Calendar app(device, "2024-03-15T10:00");
  app.Send("command 40032");  // the Day view of today
  ASSERT_EQ(Subjects(FindWindowIn(app.Dump(), "SysListView32"), 0), std::vector<std::string>{"No Appointments"});
  ASSERT_TRUE(Pim(device, sync));
  EXPECT_EQ(DaySubjectsOnceShown(app, {"Визит"}), std::vector<std::string>{"Визит"});
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
