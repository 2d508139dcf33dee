// The refresh group end to end: on a platform generation without store
// notifications, a change another program makes shows only after a refresh
// request or a store message, in whichever view is current; and the date
// roll-over at midnight.
#include <gtest/gtest.h>

#include "tests/e2e/commands_support.h"

namespace {

using nlohmann::json;

// The refresh group as another program can post it: the requests, the
// store restart and the six store notifications. (The device passes no
// message below WM_USER between programs, so 0x03FD, which shares the same
// handler, cannot be sent from here.)
const char* const kRefreshGroup[] = {"401", "403", "406", "8100", "8101", "8102", "8105", "8106", "8107"};

bool AddOn(const TempDevice& device, const std::string& day, const std::string& subject) {
  return Pim(device, {"add", "--subject", subject, "--start", day + " 09:00", "--end", day + " 17:00"});
}

// Without store notifications (generation 2), only the refresh group redraws.
const std::vector<std::string> kNoNotifications = {"--os", "4.20"};

TEST(CommandsRefreshE2E, EveryRefreshMessageRedrawsTheMonthView) {
  TempDevice device;
  ASSERT_TRUE(SetSetting(device, "showindicator", 1));  // busy bars
  Calendar app(device, "2008-12-15T10:00", kNoNotifications);
  ASSERT_EQ(app.App()["osKind"], 2);
  int day = 1;
  for (const char* message : kRefreshGroup) {
    SCOPED_TRACE(message);
    const std::string before = app.Snap();
    const std::string date = "2008-12-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    day += 2;
    ASSERT_TRUE(AddOn(device, date, message));
    EXPECT_TRUE(app.Snap() == before) << "redrawn without a request";
    ASSERT_TRUE(Post(device, message));
    EXPECT_FALSE(app.Snap() == before) << "the new appointment's bar is missing";
  }
  EXPECT_EQ(app.Quit(), 0);
}

TEST(CommandsRefreshE2E, EveryRefreshMessageRequeriesTheDayView) {
  TempDevice device;
  Calendar app(device, "2008-12-15T10:00", kNoNotifications);
  app.Send("command 40032");
  size_t rows = 0;
  for (const char* message : kRefreshGroup) {
    SCOPED_TRACE(message);
    ASSERT_TRUE(AddOn(device, "2008-12-15", message));
    ASSERT_TRUE(Post(device, message));
    json list = FindWindowIn(app.Dump(), "SysListView32");
    ASSERT_FALSE(list.is_null());
    const std::vector<std::string> subjects = Subjects(list, 2);
    ASSERT_EQ(subjects.size(), rows + 1);
    rows = subjects.size();
    EXPECT_EQ(subjects.back(), message);
  }
  EXPECT_EQ(app.Quit(), 0);
}

TEST(CommandsRefreshE2E, StoreRestartRefreshesTheYearView) {
  TempDevice device;
  ASSERT_TRUE(SetSetting(device, "coloryearview", 1));
  Calendar app(device, "2008-12-15T10:00", kNoNotifications);
  app.Send("command 40035");
  const std::string before = app.Snap();
  ASSERT_TRUE(AddOn(device, "2008-06-11", "June"));
  ASSERT_TRUE(Post(device, "403"));
  EXPECT_FALSE(app.Snap() == before);
  EXPECT_EQ(app.App()["viewMode"], 2);
  EXPECT_EQ(app.Quit(), 0);
}

TEST(CommandsRefreshE2E, TodayMovesAtMidnight) {
  TempDevice device;
  Calendar app(device, "2008-12-15T23:58");
  const std::string before = app.Snap();
  app.Send("wait 60000");
  EXPECT_EQ(app.App()["today"], "2008-12-15");
  app.Send("wait 120000");
  EXPECT_EQ(app.App()["today"], "2008-12-16");
  EXPECT_FALSE(app.Snap() == before) << "the today mark did not move";
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
