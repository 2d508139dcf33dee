// Each Display switch and Options choice, made through the sheet, changes
// what the views show, and shows the same after a restart: a table of
// setting -> the dump of the Day view's rows, the editor's field or the
// screen of the view that shows it, before, after OK and after a restart.
#include <fstream>
#include <iterator>

#include "tests/e2e/settings_sheet_support.h"

namespace {

using nlohmann::json;

// What a row looks at.
enum class Seen { kScreen, kDayRows, kPopup, kEditorCategories };

struct Effect {
  const char* setting;
  const char* view;  // the view command: 40032 Day, 40033 Month, 40035 Year
  int page;
  int control;
  int choice;        // a list's entry; -1 taps a check box
  Seen seen;
  const char* preset = nullptr;  // a setting put in the registry first, "name=value"
};

const Effect kEffects[] = {
    {"showdays", "40033", kDisplay, IDC_SHOWDAYS, -1, Seen::kScreen},
    {"colorexpired", "40032", kDisplay, IDC_COLOREXPIRED, -1, Seen::kScreen},
    {"showindicator", "40033", kDisplay, IDC_SHOWINDICATOR, -1, Seen::kScreen},
    {"showfree", "40033", kDisplay, IDC_SHOWFREE, -1, Seen::kScreen, "showindicator=1"},
    {"showholiday", "40033", kDisplay, IDC_SHOWHOLIDAY, -1, Seen::kScreen},
    {"showlocation", "40032", kDisplay, IDC_SHOWLOCATION, -1, Seen::kDayRows},
    {"wrapsubject", "40032", kDisplay, IDC_WRAPSUBJECT, -1, Seen::kDayRows},
    {"coloryearview", "40035", kDisplay, IDC_COLORYEARVIEW, -1, Seen::kScreen},
    {"alarmflag", "40032", kDisplay, IDC_ALARMFLAG, -1, Seen::kDayRows},
    {"showdaylabel", "40033", kDisplay, IDC_SHOWDAYLABEL, -1, Seen::kPopup},
    {"coloroffdays", "40033", kDisplay, IDC_COLOROFFDAYS, -1, Seen::kScreen},
    {"categoryiconflag", "40032", kDisplay, IDC_CATEGORYICONFLAG, -1, Seen::kDayRows},
    {"usecategorycolorforbar", "40033", kDisplay, IDC_USECATEGORYCOLORFORBAR, -1, Seen::kScreen, "showindicator=1"},
    {"juliandate", "40032", kDisplay, IDC_JULIANDATE, -1, Seen::kScreen},
    {"dvfontsize", "40032", kDisplay, IDC_DVFONTSIZE, 2, Seen::kScreen},
    {"weeknumberformat", "40033", kOptions, IDC_WEEKNUMBERFORMAT, 1, Seen::kScreen},
    {"firstdayofweek", "40033", kOptions, IDC_FIRSTDAYOFWEEK, 1, Seen::kScreen},
    {"rowcolorindex", "40032", kOptions, IDC_ROWCOLORINDEX, 1, Seen::kScreen},
    {"calendarcolorstyle", "40033", kOptions, IDC_CALENDARCOLORSTYLE, 1, Seen::kScreen},
    {"dayviewheaderformat", "40032", kOptions, IDC_DAYVIEWHEADERFORMAT, 0, Seen::kScreen},
    {"strdefcategory", "40033", kOptions, IDC_STRDEFCATEGORY, 1, Seen::kEditorCategories},
    {"timeformat", "40032", kOptions, IDC_TIMEFORMAT, 1, Seen::kDayRows},
};

void PrintTo(const Effect& e, std::ostream* out) { *out << e.setting; }

// Monday 16 March 2009: an appointment already over, one with a location,
// a reminder, notes and a category, a subject too long for one row, a busy
// and a free all-day event; "Work" is a device label with the month icon 0.
void FillDevice(const TempDevice& device) {
  Pimtool(device, "add --subject 'Early call' --start '2009-03-16 07:00' --end '2009-03-16 08:00'");
  Pimtool(device, "add --subject Budget --start '2009-03-16 10:00' --end '2009-03-16 11:00' --location 'Room 2' "
                  "--reminder 15 --body Notes --categories Work");
  Pimtool(device, "add --subject 'A subject far too long to be shown on one row of the day' "
                  "--start '2009-03-16 13:00' --end '2009-03-16 14:00'");
  Pimtool(device, "add --subject Fair --start 2009-03-18 --end 2009-03-18 --all-day --busy 0 --categories Work");
  Pimtool(device, "add --subject Trip --start 2009-03-20 --end 2009-03-20 --all-day --busy 2");
  Pimtool(device, "categories add Work");
  ASSERT_TRUE(SetTextSetting(device, "displayiconstring0", "Work"));
}

class SettingEffect : public testing::TestWithParam<Effect> {
 protected:
  // What the row's view shows now.
  std::string Look(SettingsSession& s) {
    const Effect& e = GetParam();
    s.Send(std::string("command ") + e.view);
    switch (e.seen) {
      case Seen::kDayRows: {
        const json list = FindWindowIn(s.Dump(), "SysListView32");
        return list.is_null() ? "no Day view" : list["rows"].dump();
      }
      case Seen::kEditorCategories:
        return NewAppointmentField(s, IDC_FIELD_CATEGORIES).value("text", "<no editor>");
      case Seen::kPopup: {
        s.Send("key enter");  // the schedule of today
        const std::string screen = Screen(s);
        s.Send("key enter");  // and closed
        return screen;
      }
      case Seen::kScreen:
        break;
    }
    return Screen(s);
  }
  std::string Screen(SettingsSession& s) {
    const std::string path = device.File("look-" + std::to_string(looks++) + ".png");
    s.Send("snap " + path);
    s.Dump();  // answers once the snap is written
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Change(SettingsSession& s) {
    const Effect& e = GetParam();
    s.Open();
    s.ShowPage(e.page);
    if (e.choice < 0) s.Tap(e.page, e.control);
    else s.Choose(e.page, e.control, e.choice);
    s.Ok();
  }
  TempDevice device;
  int looks = 0;
};

TEST_P(SettingEffect, ShowsInItsViewAndAfterARestart) {
  const Effect& e = GetParam();
  FillDevice(device);
  if (e.preset) {
    const std::string preset = e.preset;
    ASSERT_TRUE(SetSetting(device, preset.substr(0, preset.find('=')), std::stoi(preset.substr(preset.find('=') + 1))));
  }
  const std::string before = RegistryValues(device)[e.setting];
  std::string shownBefore, shownAfter;
  {
    SettingsSession s(device);
    shownBefore = Look(s);
    Change(s);
    shownAfter = Look(s);
    EXPECT_EQ(s.Quit(), 0);
  }
  const std::string stored = RegistryValues(device)[e.setting];
  EXPECT_NE(stored, before);
  EXPECT_NE(shownAfter, shownBefore) << "the view does not show " << e.setting;
  SettingsSession s(device, {}, false);
  EXPECT_EQ(Look(s), shownAfter) << "a restart shows " << e.setting << " otherwise";
}

INSTANTIATE_TEST_SUITE_P(Settings, SettingEffect, testing::ValuesIn(kEffects),
                         [](const testing::TestParamInfo<Effect>& info) { return std::string(info.param.setting); });

// ClearType and the start view take effect at the next start.
TEST(SettingEffects, ClearTypeAndTheStartViewShowAtTheNextStart) {
  TempDevice device;
  {
    SettingsSession s(device);
    s.Open();
    s.Tap(kDisplay, IDC_CLEARTYPE);
    s.ShowPage(kOptions);
    s.Choose(kOptions, IDC_STARTMODE, 2);
    s.Ok();
    s.Send("key enter");  // the restart notice
    const json app = s.Dump()["app"];
    EXPECT_EQ(app["clearType"], 0);
    EXPECT_EQ(app["viewMode"], 1);
    EXPECT_EQ(s.Quit(), 0);
  }
  SettingsSession s(device, {}, false);
  const json app = s.Dump()["app"];
  EXPECT_EQ(app["clearType"], 1);
  EXPECT_EQ(app["viewMode"], 2);
}

}  // namespace
