// The Month and Year views driven by keys and the stylus end to end: the
// key-up guard, held keys, grid taps and holds, the popup day schedule, the
// go-to-date calendar and the profile commands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "tests/e2e/commands_support.h"

namespace {

using nlohmann::json;

TEST(CommandsInputE2E, MonthKeysMoveOneMonthPerPressYearKeysRepeat) {
  TempDevice device;
  Calendar app(device, "2008-12-15T10:00");
  EXPECT_EQ(app.App()["displayedDate"], "2008-12-15");
  app.Send("keydown right");
  EXPECT_EQ(app.App()["displayedDate"], "2009-01-15");
  app.Send("keydown right");  // still held: no second step
  EXPECT_EQ(app.App()["displayedDate"], "2009-01-15");
  app.Send("keyup right\nkey left\nkey up");
  EXPECT_EQ(app.App()["displayedDate"], "2008-11-15");
  app.Send("command 40035\nkeydown right\nkeydown right\nkeydown down");
  json shown = app.App();
  EXPECT_EQ(shown["viewMode"], 2);
  EXPECT_EQ(shown["displayedDate"], "2011-11-15");
  app.Send("keyup down\nkey left");
  EXPECT_EQ(app.App()["displayedDate"], "2010-11-15");
  // A key still held when the view changes is released in the Year view;
  // the keys go on working there.
  app.Send("command 40033\nkeydown right\ncommand 40035\nkeyup right\nkey right");
  EXPECT_EQ(app.App()["displayedDate"], "2011-12-15");
  EXPECT_EQ(app.Quit(), 0);
}

// The Year view's tip: the day under the stylus, following it; lifting the
// stylus opens that day. Its text is dark red on white.
TEST(CommandsInputE2E, YearTipFollowsTheStylusAndTheReleaseOpensTheDay) {
  TempDevice device;
  Calendar app(device, "2008-12-15T10:00");
  app.Send("command 40035\ndown 95 160");
  std::vector<json> tips = Visible(app.Dump(), "STATIC");
  ASSERT_EQ(tips.size(), 1u);
  const std::string first = tips[0]["text"];
  EXPECT_NE(first, "00");
  app.Send("move 125 160");
  tips = Visible(app.Dump(), "STATIC");
  ASSERT_EQ(tips.size(), 1u);
  const std::string day = tips[0]["text"];
  EXPECT_NE(day, first);
  app.Send("up 125 160");
  json dump = app.Dump();
  EXPECT_TRUE(Visible(dump, "STATIC").empty());
  EXPECT_EQ(dump["app"]["viewMode"], 0);
  EXPECT_EQ(std::stoi(dump["app"]["dayViewDate"].get<std::string>().substr(8)), std::stoi(day));

  app.Send("command 40035\ndown 95 160");
  tips = Visible(app.Dump(), "STATIC");
  ASSERT_EQ(tips.size(), 1u);
  const json rect = tips[0]["rect"];
  std::string lines;
  for (int y = rect[1].get<int>() + 1; y < rect[3].get<int>() - 1; y++)
    for (int x = rect[0].get<int>() + 1; x < rect[2].get<int>() - 1; x++)
      lines += "pixel " + std::to_string(x) + " " + std::to_string(y) + "\n";
  const std::vector<uint32_t> pixels = app.Pixels(lines);
  const std::set<uint32_t> colours(pixels.begin(), pixels.end());
  EXPECT_TRUE(colours.count(0x990000)) << "no dark red text";
  EXPECT_TRUE(colours.count(0xFFFFFF)) << "no white background";
}

TEST(CommandsInputE2E, LeadingCellOfMarchOpensTheLastDayOfFebruary) {
  struct Case {
    const char* clock;
    int column;  // of 1 March's week row 0 holding the last day of February
    const char* opened;
  };
  // 1 March 2008 is a Saturday, 1 March 2009 a Sunday after a 28-day February.
  const Case cases[] = {{"2008-03-10T10:00", 5, "2008-02-29"}, {"2010-03-10T10:00", 0, "2010-02-28"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    TempDevice device;
    ASSERT_TRUE(SetSetting(device, "showdays", 1));
    Calendar app(device, c.clock);
    app.Send("tap " + MonthCell(app.Dump(), 0, c.column));
    json shown = app.App();
    EXPECT_EQ(shown["viewMode"], 0);
    EXPECT_EQ(shown["dayViewDate"], c.opened);
    EXPECT_EQ(app.Quit(), 0);
  }
}

TEST(CommandsInputE2E, DayViewCommandAfterBrowsingOpensTheBrowsedMonthAtTheTappedDay) {
  TempDevice device;
  Calendar app(device, "2008-12-15T10:00");
  // December 2008 begins on a Monday: row 1, column 2 is the 9th.
  app.Send("tap " + MonthCell(app.Dump(), 1, 2));
  EXPECT_EQ(app.App()["dayViewDate"], "2008-12-09");
  app.Send("command 40033\nkey right\nkey right");
  EXPECT_EQ(app.App()["displayedDate"].get<std::string>().substr(0, 7), "2009-02");
  // February 2009 fills four rows: a tap on the empty last row keeps the tapped day.
  app.Send("tap " + MonthCell(app.Dump(), 5, 3));
  EXPECT_EQ(app.App()["viewMode"], 1);
  app.Send("command 40032");
  json shown = app.App();
  EXPECT_EQ(shown["viewMode"], 0);
  EXPECT_EQ(shown["dayViewDate"], "2009-02-09");
  EXPECT_EQ(app.Quit(), 0);
}

TEST(CommandsInputE2E, HoldOpensThePopupScheduleAndAnEarlyReleaseTheDayView) {
  TempDevice device;
  ASSERT_TRUE(Pim(device, {"add", "--subject", "Dentist", "--start", "2008-12-09 09:00", "--end",
                           "2008-12-09 10:00"}));
  Calendar app(device, "2008-12-15T10:00");
  const std::string ninth = MonthCell(app.Dump(), 1, 2);
  app.Send("down " + ninth + "\nwait 150\nup " + ninth);
  json dump = app.Dump();
  EXPECT_TRUE(PopupList(dump).is_null());
  EXPECT_EQ(dump["app"]["viewMode"], 0);
  EXPECT_EQ(dump["app"]["dayViewDate"], "2008-12-09");

  app.Send("command 40033\ndown " + ninth + "\nwait 200");
  dump = app.Dump();
  ASSERT_FALSE(PopupList(dump).is_null());
  EXPECT_EQ(Subjects(PopupList(dump), 1), std::vector<std::string>{"Dentist"});
  // The held stylus is lifted over the popup: it stays, and the Day view does not open.
  app.Send("up " + ninth);
  dump = app.Dump();
  EXPECT_FALSE(PopupList(dump).is_null());
  EXPECT_EQ(dump["app"]["viewMode"], 1);
  EXPECT_EQ(app.Quit(), 0);
}

TEST(CommandsInputE2E, PopupStepsAcrossMonthsAndClosesThreeWays) {
  TempDevice device;
  ASSERT_TRUE(Pim(device, {"add", "--subject", "Last", "--start", "2008-12-31 09:00", "--end",
                           "2008-12-31 10:00"}));
  ASSERT_TRUE(Pim(device, {"add", "--subject", "First", "--start", "2009-01-01 11:00", "--end",
                           "2009-01-01 12:00"}));
  Calendar app(device, "2008-12-31T08:00");
  // The action key opens today's schedule; its own release does not close it.
  app.Send("key enter");
  json list = PopupList(app.Dump());
  ASSERT_FALSE(list.is_null());
  EXPECT_EQ(Subjects(list, 1), std::vector<std::string>{"Last"});
  app.Send("key right");
  EXPECT_EQ(Subjects(PopupList(app.Dump()), 1), std::vector<std::string>{"First"});
  app.Send("key right");
  EXPECT_EQ(Subjects(PopupList(app.Dump()), 0), std::vector<std::string>{"No Appointments"});
  app.Send("key left\nkey left");
  EXPECT_EQ(Subjects(PopupList(app.Dump()), 1), std::vector<std::string>{"Last"});
  app.Send("key enter");
  EXPECT_TRUE(PopupList(app.Dump()).is_null());

  // A tap, here outside the popup over the Month view.
  app.Send("key enter");
  ASSERT_FALSE(PopupList(app.Dump()).is_null());
  app.Send("tap 5 300");
  EXPECT_TRUE(PopupList(app.Dump()).is_null());
  EXPECT_EQ(app.App()["viewMode"], 1);

  // The action key's next release, after the one of the press that opened it.
  app.Send("key enter");
  ASSERT_FALSE(PopupList(app.Dump()).is_null());
  app.Send("keyup enter");
  EXPECT_TRUE(PopupList(app.Dump()).is_null());
  EXPECT_EQ(app.Quit(), 0);
}

TEST(CommandsInputE2E, PopupOfABusyDayShowsTenRowsCentredAndScrolls) {
  TempDevice device;
  for (int i = 0; i < 25; i++) {
    const std::string hour = (6 + i / 2 < 10 ? "0" : "") + std::to_string(6 + i / 2) + (i % 2 ? ":30" : ":00");
    ASSERT_TRUE(Pim(device, {"add", "--subject", "Item " + std::to_string(i), "--start", "2008-12-09 " + hour,
                             "--end", "2008-12-09 " + hour}));
  }
  Calendar app(device, "2008-12-15T10:00");
  app.Send("down " + MonthCell(app.Dump(), 1, 2) + "\nwait 200");
  json dump = app.Dump();
  const json list = PopupList(dump);
  ASSERT_FALSE(list.is_null());
  EXPECT_EQ(list["rows"].size(), 25u);
  const int hdr = dump["app"]["fontHeights"][4];
  const int lh = list["rowHeight"].get<int>() * 10 + list["headerHeight"].get<int>() + 3;
  EXPECT_EQ(list["rect"][3].get<int>() - list["rect"][1].get<int>(), lh);
  json popup;
  for (const json& w : Visible(dump, "#32770"))
    for (const json& child : w.value("children", json::array()))
      if (child.value("id", 0) == 1029) popup = w;
  ASSERT_FALSE(popup.is_null());
  const int width = popup["rect"][2].get<int>() - popup["rect"][0].get<int>();
  const int height = popup["rect"][3].get<int>() - popup["rect"][1].get<int>();
  EXPECT_EQ(width, list["rect"][2].get<int>() - list["rect"][0].get<int>() + hdr);
  EXPECT_EQ(height, lh + 2 * hdr);
  const json main = FindWindowIn(dump, "Tamberlinovex");
  const int mainWidth = main["rect"][2].get<int>() - main["rect"][0].get<int>();
  const int mainHeight = main["rect"][3].get<int>() - main["rect"][1].get<int>();
  EXPECT_EQ(popup["rect"][0].get<int>(), main["rect"][0].get<int>() + (mainWidth - width) / 2);
  EXPECT_EQ(popup["rect"][1].get<int>(), main["rect"][1].get<int>() + (mainHeight - height) / 2);
  EXPECT_EQ(list["rect"][1].get<int>() - popup["rect"][1].get<int>(), (int)(1.75 * hdr));

  app.Send("key down\nkey down");
  const int scrolled = PopupList(app.Dump())["top"];
  EXPECT_GT(scrolled, 0);
  app.Send("key up");
  EXPECT_LT(PopupList(app.Dump())["top"].get<int>(), scrolled);
  EXPECT_EQ(app.Quit(), 0);
}

// The taskbar shows the program's title in each view and over their popups.
TEST(CommandsInputE2E, TaskbarKeepsTheProgramsTitleInEveryView) {
  TempDevice device;
  Calendar app(device, "2008-12-15T10:00");
  auto title = [&] { return FindWindowIn(app.Dump(), "HHTaskBar")["title"]; };
  const json dump = app.Dump();
  const int top = FindWindowIn(dump, "Tamberlinovex")["rect"][1];
  const std::string cell = std::to_string(dump["app"]["monthGridLeft"].get<int>() + 10) + " " +
                           std::to_string(top + dump["app"]["monthGridTop"].get<int>() + 10);
  EXPECT_EQ(title(), "Tamberlinovex") << "Month view";
  app.Send("down " + cell + "\nwait 400");
  EXPECT_EQ(title(), "Tamberlinovex") << "held day's schedule";
  app.Send("key escape\nup " + cell + "\ncommand 40033\ntap 120 " + std::to_string(top + 28));
  ASSERT_FALSE(FindWindowIn(app.Dump(), "SysMonthCal32").is_null());
  EXPECT_EQ(title(), "Tamberlinovex") << "go-to-date calendar";
  app.Send("key escape\ncommand 40035");
  EXPECT_EQ(title(), "Tamberlinovex") << "Year view";
  app.Send("command 40032");
  EXPECT_EQ(title(), "Tamberlinovex") << "Day view";
  EXPECT_EQ(app.Quit(), 0);
}

// The go-to-date calendar's weeks start where the Month view's do, on the
// `firstdayofweek` day, whichever day the locale starts its weeks on.
TEST(CommandsInputE2E, GoToDateCalendarStartsTheWeekAsTheMonthView) {
  for (const char* locale : {"en-US", "ru-RU"})
    for (int firstDay : {0, 1}) {
      SCOPED_TRACE(testing::Message() << locale << " firstdayofweek " << firstDay);
      TempDevice device;
      ASSERT_TRUE(SetSetting(device, "firstdayofweek", firstDay));
      Calendar app(device, "2008-12-15T10:00", {"--locale", locale});
      json dump = app.Dump();
      const json main = FindWindowIn(dump, "Tamberlinovex");
      const int top = main["rect"][1];
      // The Month view's column 0 in its second row (8-14 December 2008, Monday the 8th).
      app.Send("tap " + std::to_string(dump["app"]["monthGridLeft"].get<int>() + 3) + " " +
               std::to_string(top + dump["app"]["monthGridTop"].get<int>() + dump["app"]["monthCellHeight"].get<int>() * 3 / 2));
      EXPECT_EQ(app.App()["dayViewDate"], firstDay == 1 ? "2008-12-08" : "2008-12-07");
      app.Send("command 40033");
      dump = app.Dump();
      app.Send("tap 120 " + std::to_string(top + dump["app"]["fontHeights"][0].get<int>() * 2 + 8));
      const json calendar = FindWindowIn(app.Dump(), "SysMonthCal32");
      ASSERT_FALSE(calendar.is_null());
      // December 2008 starts on a Monday: its grid's first cell is 1 or 30 November.
      EXPECT_EQ(calendar["cells"][0]["date"], firstDay == 1 ? "2008-12-01" : "2008-11-30");
      app.Send("key escape");
      EXPECT_EQ(app.Quit(), 0);
    }
}

TEST(CommandsInputE2E, GoToDateMovesTheMonthViewOnlyToAnotherPickedDate) {
  TempDevice device;
  Calendar app(device, "2008-12-15T10:00");
  json dump = app.Dump();
  const json main = FindWindowIn(dump, "Tamberlinovex");
  const std::string title = "120 " + std::to_string(main["rect"][1].get<int>() + dump["app"]["fontHeights"][0].get<int>() * 2 + 8);
  app.Send("tap " + title);
  json calendar = FindWindowIn(app.Dump(), "SysMonthCal32");
  ASSERT_FALSE(calendar.is_null());
  EXPECT_EQ(calendar["date"], "2008-12-15");
  // Three weeks on is another month; the first pick closes the calendar.
  app.Send("key down\nkey down\nkey down\nkey enter");
  dump = app.Dump();
  EXPECT_TRUE(FindWindowIn(dump, "SysMonthCal32").is_null());
  EXPECT_EQ(dump["app"]["displayedDate"], "2009-01-05");
  EXPECT_EQ(dump["app"]["dayViewDate"], "2009-01-05");
  // The same date picked, and the calendar closed without a pick: nothing moves.
  for (const char* close : {"key enter", "key escape"}) {
    SCOPED_TRACE(close);
    app.Send("tap " + title);
    ASSERT_FALSE(FindWindowIn(app.Dump(), "SysMonthCal32").is_null());
    app.Send(close);
    dump = app.Dump();
    EXPECT_TRUE(FindWindowIn(dump, "SysMonthCal32").is_null());
    EXPECT_EQ(dump["app"]["displayedDate"], "2009-01-05");
  }
  EXPECT_EQ(app.Quit(), 0);
}

// Stores a profile of one label in the device's settings volume.
bool StoreProfile(const TempDevice& device, const std::string& name, const std::string& label) {
  setenv("TBX_PROFILE", name.c_str(), 1);
  setenv("TBX_PROFILE_LABEL", label.c_str(), 1);
  const int code = RunProgram(TestApp("commands_profile_app"), "", device).exitCode;
  unsetenv("TBX_PROFILE");
  unsetenv("TBX_PROFILE_LABEL");
  return code == 0;
}

// The busy bars follow the profile whether the month icons are on or off.
TEST(CommandsInputE2E, ProfileFiltersTheBusyBarsWithAndWithoutIcons) {
  for (int icons : {1, 0}) {
    SCOPED_TRACE(testing::Message() << "showholiday " << icons);
    TempDevice device;
    ASSERT_TRUE(StoreProfile(device, "Work", "Business"));
    ASSERT_TRUE(Pim(device, {"add", "--subject", "Gym", "--start", "2008-12-16 12:00", "--end", "2008-12-16 14:00"}));
    ASSERT_TRUE(SetSetting(device, "showindicator", 1));
    ASSERT_TRUE(SetSetting(device, "showholiday", icons));
    Calendar app(device, "2008-12-15T10:00", {}, false);
    const std::string everything = app.Snap();
    app.Send("command 60001");
    EXPECT_FALSE(app.Snap() == everything) << "the Month view kept the filtered appointment";
    EXPECT_EQ(app.Quit(), 0);
  }
}

TEST(CommandsInputE2E, ProfileCommandsFilterTheCurrentView) {
  TempDevice device;
  ASSERT_TRUE(StoreProfile(device, "Work", "Business"));
  ASSERT_TRUE(Pim(device, {"add", "--subject", "Budget", "--start", "2008-12-15 09:00", "--end",
                           "2008-12-15 10:00", "--categories", "Business"}));
  ASSERT_TRUE(Pim(device, {"add", "--subject", "Gym", "--start", "2008-12-15 12:00", "--end",
                           "2008-12-15 14:00"}));
  ASSERT_TRUE(SetSetting(device, "showindicator", 1));
  ASSERT_TRUE(SetSetting(device, "showholiday", 1));  // the bars follow the profile
  Calendar app(device, "2008-12-15T10:00", {}, false);
  const std::string everything = app.Snap();
  app.Send("command 60001");
  const std::string work = app.Snap();
  EXPECT_FALSE(work == everything) << "the Month view kept the filtered appointment";
  app.Send("command 60001");
  EXPECT_TRUE(app.Snap() == work);

  app.Send("command 40032");
  EXPECT_EQ(Subjects(FindWindowIn(app.Dump(), "SysListView32"), 2), std::vector<std::string>{"Budget"});
  app.Send("command 60000");
  EXPECT_EQ(Subjects(FindWindowIn(app.Dump(), "SysListView32"), 2), (std::vector<std::string>{"Budget", "Gym"}));
  app.Send("command 60001");
  EXPECT_EQ(app.Quit(), 0);

  // The choice is stored: the next start filters with it.
  Calendar again(device, "2008-12-15T10:00", {}, false);
  again.Send("command 40032");
  EXPECT_EQ(Subjects(FindWindowIn(again.Dump(), "SysListView32"), 2), std::vector<std::string>{"Budget"});
  EXPECT_EQ(again.Quit(), 0);
}

TEST(CommandsInputE2E, ChoosingTheActiveProfileChangesNothing) {
  TempDevice device;
  ASSERT_TRUE(Pim(device, {"add", "--subject", "Work", "--start", "2008-12-09 09:00", "--end",
                           "2008-12-09 17:00", "--categories", "Business"}));
  Calendar app(device, "2008-12-15T10:00");
  const std::string before = app.Snap();
  ASSERT_FALSE(before.empty());
  // "Все" is already active; 60001 names no stored profile.
  app.Send("command 60000\ncommand 60001");
  EXPECT_TRUE(app.Snap() == before) << "the screen changed";
  EXPECT_EQ(app.App()["renderState"], 102);
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
