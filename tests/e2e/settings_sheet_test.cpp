// The settings sheet end to end: its eight tabs and pages, the Display and
// Options pages driven as a user drives them, the values read back from the
// registry with regtool, after a restart too, and cancel.
#include "tests/e2e/settings_sheet_support.h"

namespace {

using nlohmann::json;

// The rectangles are read as left, top, right, bottom, and two of them meet only when they overlap
// on both axes. The comparisons are strict, so controls that merely share an edge do not count:
// [0,0,10,10] and [10,0,20,10] give 10 < 10 on the x axis, which is false.
bool Intersect(const json& a, const json& b) {
  return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
}

// The parameter supplies the portrait screen and its dpi; the test itself derives the landscape
// run from the same values.
class SheetLayout : public testing::TestWithParam<Resolution> {};

// Every page is made with the sheet; the controls of each page lie inside it
// and none covers another. The turned screen scrolls the taller pages.
TEST_P(SheetLayout, EightTabsInOrderAndEveryPageMadeWithTheSheet) {
  for (bool turned : {false, true}) {
    SCOPED_TRACE(turned ? "landscape" : "portrait");
    TempDevice device;
    std::string screen = GetParam().screen;
    if (turned) screen = screen.substr(screen.find('x') + 1) + "x" + screen.substr(0, screen.find('x'));
    SettingsSession s(device, {"--screen", screen, "--dpi", GetParam().dpi});
    s.Open();
    const json tabs = s.Tabs();
    EXPECT_EQ(tabs["items"], json({"Display", "Options", "Pretext", "Profiles", "Times", "Color", "Category", "Icons"}));
    EXPECT_EQ(tabs["selected"], 0);
    EXPECT_EQ(FindWindowIn(s.Last(), "HHTaskBar")["title"], "Tamberlinovex");
    for (int i = 0; i < 8; i++) {
      SCOPED_TRACE(kPageTitles[i]);
      const json page = s.Page(i);
      ASSERT_FALSE(page.is_null());
      EXPECT_EQ(page["visible"], i == 0);
    }
    for (int i = 0; i < 8; i++) {
      SCOPED_TRACE(kPageTitles[i]);
      s.ShowPage(i);
      const json page = s.Page(i);
      ASSERT_EQ(page["visible"], true);
      const json& area = page["rect"];
      std::vector<json> shown;
      json bar;
      for (const json& c : page["children"]) {
        if (c["class"] == "SCROLLBAR") bar = c;
        else if (c["visible"] == true) shown.push_back(c);
      }
      const bool scrolls = !bar.is_null() && bar["visible"] == true;
      EXPECT_EQ(scrolls, turned && (i == kDisplay || i == kOptions || i == kTimes || i == kColor || i == kIcons));
      for (size_t a = 0; a < shown.size(); a++) {
        const json& r = shown[a]["rect"];
        EXPECT_GE(r[0], area[0]) << shown[a]["id"];
        EXPECT_LE(r[2], scrolls ? bar["rect"][0] : area[2]) << shown[a]["id"];
        if (!scrolls) {
          EXPECT_LE(r[3], area[3]) << shown[a]["id"];
        }
        for (size_t b = a + 1; b < shown.size(); b++)
          EXPECT_FALSE(Intersect(r, shown[b]["rect"])) << shown[a]["id"] << " and " << shown[b]["id"];
      }
    }
    // A focused control below the page's bottom is scrolled into view.
    if (turned) {
      s.ShowPage(kDisplay);
      s.Tap(kDisplay, IDC_SHOWDAYS);
      std::string keys = "key tab";
      for (int i = 0; i < 14; i++) keys += "\nkey tab";
      s.Send(keys);
      const json sizes = s.Control(kDisplay, IDC_DVFONTSIZE);
      EXPECT_EQ(sizes["focused"], true);
      EXPECT_LE(sizes["rect"][3], s.Page(kDisplay)["rect"][3]);
    }
    s.Cancel();
    EXPECT_TRUE(FindWindowIn(s.Dump(), "SysTabControl32").is_null());
  }
}

// The second case doubles both the screen and the dpi of the first, so the same layout rules are
// tried with small and with large metrics.
INSTANTIATE_TEST_SUITE_P(Resolutions, SheetLayout,
                         testing::Values(Resolution{"240x320", "96"}, Resolution{"480x640", "192"}), ResolutionName);

// The Display and Options values OK writes, with their defaults on a new device.
const std::map<std::string, std::string> kWrittenDefaults = {
    {"showdays", "0"},          {"cleartype", "0"},
    {"colorexpired", "0"},      {"showindicator", "0"},
    {"showfree", "1"},          {"showholiday", "0"},
    {"showlocation", "0"},      {"wrapsubject", "0"},
    {"coloryearview", "0"},     {"alarmflag", "1"},
    {"showdaylabel", "0"},      {"categoryiconflag", "0"},
    {"coloroffdays", "0"},      {"usecategorycolorforbar", "0"},
    {"dvfontsize", "12"},       {"juliandate", "0"},
    {"startmode", "1"},         {"weeknumberformat", "0"},
    {"firstdayofweek", "0"},    {"rowcolorindex", "0"},
    {"calendarcolorstyle", "0"}, {"dayviewheaderformat", "3"},
    {"strdefcategory", "(None)"}, {"defaultscalendar", "0"},
    {"timeformat", "0"},
};

// OK writes the whole set of values even when nothing was touched. The expected map is therefore
// the defaults with the seeded values laid over them, and a control that was filled wrongly would
// show up here as a changed value.
TEST(SettingsSheetE2E, OkWithoutChangesRewritesEveryValueAsItIsAndShowsNoNotice) {
  TempDevice device;
  // A few values that are not the defaults stay what they are.
  ASSERT_TRUE(SetSetting(device, "showdays", 1));
  ASSERT_TRUE(SetSetting(device, "rowcolorindex", 2));
  // This value is seeded but not put into the expected map: the week number format stays 0, so OK
  // has no reason to write the start month and the 5 must survive.
  ASSERT_TRUE(SetSetting(device, "weekstartmonth", 5));
  ASSERT_TRUE(SetTextSetting(device, "strdefcategory", "Home"));
  std::map<std::string, std::string> expected = kWrittenDefaults;
  expected["showdays"] = "1";
  expected["rowcolorindex"] = "2";
  expected["strdefcategory"] = "Home";
  SettingsSession s(device);
  s.Open();
  s.Ok();
  // The ClearType notice depends on a change, and the box was left as it opened.
  EXPECT_TRUE(s.Messages().empty());
  EXPECT_TRUE(FindWindowIn(s.Last(), "SysTabControl32").is_null());
  EXPECT_EQ(s.Dump()["app"]["viewMode"], 1);  // no font change: the Month view stays
  EXPECT_EQ(s.Quit(), 0);
  std::map<std::string, std::string> values = RegistryValues(device);
  // A name missing from the registry reads as an empty text from the map, so a value that OK did
  // not write fails here under its own name.
  for (const auto& [name, value] : expected) EXPECT_EQ(values[name], value) << name;
  EXPECT_EQ(values["weekstartmonth"], "5");
  // Counts the name instead of reading it, because reading through [] would add an empty entry and
  // could not tell a missing value from an empty one.
  EXPECT_EQ(values.count("weekstartday"), 0u);  // written only with "US Format"
}

TEST(SettingsSheetE2E, TheClearTypeNoticeShowsOnceAndOnlyForAChange) {
  // One tap changes the setting, two taps bring the box back to where it was when the sheet
  // opened. The second case shows that the notice compares the final state with the old one and
  // does not react to the taps themselves.
  for (int taps : {1, 2}) {
    SCOPED_TRACE(taps);
    TempDevice device;
    SettingsSession s(device);
    s.Open();
    for (int i = 0; i < taps; i++) s.Tap(kDisplay, IDC_CLEARTYPE);
    s.Ok();
    const std::vector<std::string> shown = s.Messages();
    if (taps == 1) {
      EXPECT_EQ(shown, std::vector<std::string>({"Notice: You will need to exit the program and restart it to see "
                                                 "the effects of the ClearType Text setting change."}));
      // The notice has to be closed before the session can go on. After this there must be no
      // second one and no sheet left.
      s.Send("key enter");
    } else {
      EXPECT_TRUE(shown.empty());
    }
    EXPECT_TRUE(s.Messages().empty());
    EXPECT_TRUE(FindWindowIn(s.Last(), "SysTabControl32").is_null());
    EXPECT_EQ(s.Quit(), 0);
    // An odd number of taps stores 1, an even number leaves the default 0.
    EXPECT_EQ(RegistryValues(device)["cleartype"], taps == 1 ? "1" : "0");
  }
}

TEST(SettingsSheetE2E, UsWeekNumbersTakeThePickersDateAndNoneLeavesIt) {
  TempDevice device;
  {
    SettingsSession s(device);
    s.Open();
    s.ShowPage(kOptions);
    // The date picker and its label are hidden until entry 2 of the week number list is chosen,
    // and appear at once, before OK.
    EXPECT_EQ(s.Control(kOptions, IDC_WEEKSTART)["visible"], false);
    s.Choose(kOptions, IDC_WEEKNUMBERFORMAT, 2);
    EXPECT_EQ(s.Control(kOptions, IDC_WEEKSTART)["visible"], true);
    EXPECT_EQ(s.Control(kOptions, IDC_WEEKSTART_LABEL)["visible"], true);
    const json picker = s.Control(kOptions, IDC_WEEKSTART)["rect"];
    // Taps eight pixels inside the picker's left edge, so that the month, which comes first in the
    // text, is the part the keys change. Center gives "x y" as text, and what follows the space is
    // the y of the middle.
    s.Send("tap " + std::to_string(picker[0].get<int>() + 8) + " " + Center(picker).substr(Center(picker).find(' ') + 1));
    // Two steps up bring the month to March while the day stays 01, which is stored below as month
    // 3 and day 1.
    s.Send("key up\nkey up");
    EXPECT_EQ(s.Control(kOptions, IDC_WEEKSTART)["text"], "March,01");
    s.Ok();
    EXPECT_EQ(s.Quit(), 0);
  }
  std::map<std::string, std::string> values = RegistryValues(device);
  EXPECT_EQ(values["weeknumberformat"], "2");
  EXPECT_EQ(values["weekstartmonth"], "3");
  EXPECT_EQ(values["weekstartday"], "1");
  {
    // The false says that the program has already run on this device, so the session does not
    // expect a first start.
    SettingsSession s(device, {}, false);
    s.Open();
    s.ShowPage(kOptions);
    EXPECT_EQ(s.Control(kOptions, IDC_WEEKNUMBERFORMAT)["selected"], 2);
    EXPECT_EQ(s.Control(kOptions, IDC_WEEKSTART)["text"], "March,01");
    // Leaving the format hides the picker again. The OK that follows must not touch the stored
    // date, so month 3 and day 1 are still there at the end.
    s.Choose(kOptions, IDC_WEEKNUMBERFORMAT, 0);
    EXPECT_EQ(s.Control(kOptions, IDC_WEEKSTART)["visible"], false);
    s.Ok();
    EXPECT_EQ(s.Quit(), 0);
  }
  values = RegistryValues(device);
  EXPECT_EQ(values["weeknumberformat"], "0");
  EXPECT_EQ(values["weekstartmonth"], "3");
  EXPECT_EQ(values["weekstartday"], "1");
}

// The default category loses its surrounding spaces and joins the device's
// list, on both platform generations; an all-space text is no category.
TEST(SettingsSheetE2E, TheDefaultCategoryIsTrimmedAndAddedToTheDevicesList) {
  for (const char* os : {"5", "4.20"}) {
    SCOPED_TRACE(os);
    TempDevice device;
    {
      SettingsSession s(device, {"--os", os});
      s.Open();
      s.ShowPage(kOptions);
      // Two spaces on each side: the stored text, the device's list and the reopened combo box
      // must all show "Work" without them.
      s.SetText(kOptions, IDC_STRDEFCATEGORY, "  Work  ");
      s.Ok();
      EXPECT_TRUE(s.Messages().empty());
      EXPECT_EQ(s.Quit(), 0);
    }
    EXPECT_EQ(RegistryValues(device)["strdefcategory"], "Work");
    // The device's own list is read with the tool only on generation 5. For 4.20 the combo box
    // after the restart has to show that the category was kept.
    if (std::string(os) == "5") {
      const std::vector<std::string> labels = PimLines(device, "categories list");
      EXPECT_EQ(std::count(labels.begin(), labels.end(), "Work"), 1);
    }
    SettingsSession s(device, {"--os", os}, false);
    s.Open();
    s.ShowPage(kOptions);
    const json combo = s.Control(kOptions, IDC_STRDEFCATEGORY);
    EXPECT_EQ(SettingsSession::TextOf(combo), "Work");
    EXPECT_EQ(combo["items"][0], "(None)");
    const json& items = combo["items"];
    // Exactly one entry: the category must not be listed a second time when it is both the stored
    // default and a member of the list.
    EXPECT_EQ(std::count(items.begin(), items.end(), json("Work")), 1);
    // Three spaces trim to nothing, and what is stored then is the "(None)" text, not an empty
    // value.
    s.SetText(kOptions, IDC_STRDEFCATEGORY, "   ");
    s.Ok();
    EXPECT_EQ(s.Quit(), 0);
    EXPECT_EQ(RegistryValues(device)["strdefcategory"], "(None)");
  }
}

TEST(SettingsSheetE2E, AFontSizeChangeEndsInTheDayViewWhicheverViewWasShown) {
  // The commands choose the Month, the Year and the Day view, so the last case covers a sheet
  // opened from the Day view itself.
  for (const char* view : {"40033", "40035", "40032"}) {
    SCOPED_TRACE(view);
    TempDevice device;
    SettingsSession s(device);
    s.Send(std::string("command ") + view);
    s.Open();
    // The list's entries start at size 6, so size 14 is entry 14 - 6 = 8.
    s.Choose(kDisplay, IDC_DVFONTSIZE, 14 - 6);
    s.Ok();
    const json dump = s.Dump();
    // View mode 0 is the Day view. Its list window must exist as well, which shows that the view
    // was opened and not just recorded.
    EXPECT_EQ(dump["app"]["viewMode"], 0);
    EXPECT_FALSE(FindWindowIn(dump, "SysListView32").is_null());
    EXPECT_EQ(s.Quit(), 0);
    EXPECT_EQ(RegistryValues(device)["dvfontsize"], "14");
  }
}

TEST(SettingsSheetE2E, ANewTimeFormatShowsOnTheTimesPageBeforeOkAndCancelTakesItBack) {
  TempDevice device;
  SettingsSession s(device);
  s.Open();
  s.ShowPage(kTimes);
  // The list runs in half hours from midnight, so entry 12 is 12 * 30 = 360 minutes, which is
  // 6:00.
  EXPECT_EQ(s.Control(kTimes, IDC_TIME_A)["items"][12], "6:00 AM");
  s.ShowPage(kOptions);
  s.Choose(kOptions, IDC_TIMEFORMAT, 1);
  // These two lists also take effect at once, so they are changed along with the time format to be
  // checked after the cancel.
  s.Choose(kOptions, IDC_FIRSTDAYOFWEEK, 1);
  s.Choose(kOptions, IDC_CALENDARCOLORSTYLE, 1);
  s.ShowPage(kTimes);
  json timeA = s.Control(kTimes, IDC_TIME_A);
  EXPECT_EQ(timeA["items"][12], "6:00");
  // Entry 47 is the last half hour of the day. It tells the 24-hour form from the other, which the
  // 6:00 of entry 12 does only by its missing suffix.
  EXPECT_EQ(timeA["items"][47], "23:30");
  // Refilling the list with the new texts must keep the selected entry.
  EXPECT_EQ(timeA["selected"], 12);
  s.Cancel();
  // Cancel puts the lists' immediate changes back: the next opening shows
  // the settings as they were, and nothing was written.
  s.Open();
  s.ShowPage(kOptions);
  EXPECT_EQ(s.Control(kOptions, IDC_TIMEFORMAT)["selected"], 0);
  EXPECT_EQ(s.Control(kOptions, IDC_FIRSTDAYOFWEEK)["selected"], 0);
  EXPECT_EQ(s.Control(kOptions, IDC_CALENDARCOLORSTYLE)["selected"], 0);
  s.ShowPage(kTimes);
  EXPECT_EQ(s.Control(kTimes, IDC_TIME_A)["items"][12], "6:00 AM");
  s.Cancel();
  EXPECT_EQ(s.Quit(), 0);
  // The device started with no stored settings, so any value at all would be one that the cancel
  // or the shut-down wrote.
  EXPECT_TRUE(RegistryValues(device).empty());
}

// Cancel writes nothing of what any page shows changed.
TEST(SettingsSheetE2E, CancelLeavesEverySettingAsItWas) {
  TempDevice device;
  {
    SettingsSession s(device);
    s.Open();
    s.Tap(kDisplay, IDC_SHOWDAYS);
    // A different font size would switch to the Day view on OK; the view mode check after the
    // cancel shows that this does not happen here.
    s.Choose(kDisplay, IDC_DVFONTSIZE, 0);
    s.ShowPage(kOptions);
    s.Choose(kOptions, IDC_STARTMODE, 2);
    s.Choose(kOptions, IDC_ROWCOLORINDEX, 3);
    s.Choose(kOptions, IDC_DAYVIEWHEADERFORMAT, 0);
    s.SetText(kOptions, IDC_STRDEFCATEGORY, "Work");
    s.Tap(kOptions, IDC_DEFAULTSCALENDAR);
    s.ShowPage(kTimes);
    s.Choose(kTimes, IDC_TIME_A, 3);
    s.Cancel();
    EXPECT_TRUE(s.Messages().empty());
    EXPECT_EQ(s.Dump()["app"]["viewMode"], 1);
    EXPECT_EQ(s.Quit(), 0);
  }
  EXPECT_TRUE(RegistryValues(device).empty());
  // The typed category must not have reached the device's list either, because it is added on OK
  // and not while typing.
  EXPECT_TRUE(PimLines(device, "categories list").empty());
  // The next start opens on the Month view as before.
  SettingsSession s(device, {}, false);
  // Start mode 2 was chosen before the cancel and would have opened the Year view.
  EXPECT_EQ(s.Dump()["app"]["viewMode"], 1);
}

// The main-calendar box registers the program with the shell only when it
// changes; its own value is written either way.
TEST(SettingsSheetE2E, TheMainCalendarBoxRegistersTheProgramWhenItChanges) {
  TempDevice device;
  const std::string launch = "HKLM\\SOFTWARE\\Microsoft\\Shell\\RAI\\:MSCALENDAR";
  // Seeds the shell's entry with a text the program would not write itself, so that the first step
  // can show it untouched.
  ASSERT_TRUE(SetTextSetting(device, "1", "stock", launch));
  // The steps share one device and build on each other, so their order matters. Turning the box on
  // stores the program's quoted path, a plain OK keeps it, and turning the box off writes the
  // fixed calendar command; the seeded "stock" does not come back.
  const struct {
    bool tap;
    const char* stored;
    const char* launchEntry;
  } steps[] = {
      {false, "0", "stock"},
      {true, "1", "\"\\Program Files\\Tamberlinovex\\Tamberlinovex.exe\""},
      {false, "1", "\"\\Program Files\\Tamberlinovex\\Tamberlinovex.exe\""},
      {true, "0", ":MSPOUTLOOK calendar"},
  };
  bool first = true;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.stored);
    {
      // Only the first step is the device's first start. The inner block ends the session before
      // the registry is read.
      SettingsSession s(device, {}, first);
      first = false;
      s.Open();
      s.ShowPage(kOptions);
      if (step.tap) s.Tap(kOptions, IDC_DEFAULTSCALENDAR);
      s.Ok();
      EXPECT_EQ(s.Quit(), 0);
    }
    EXPECT_EQ(RegistryValues(device)["defaultscalendar"], step.stored);
    EXPECT_EQ(RegistryValues(device, launch)["1"], step.launchEntry);
  }
}

}  // namespace
