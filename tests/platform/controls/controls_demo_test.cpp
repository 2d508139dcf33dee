// End to end: the controls demo runs headless with a script, and what the
// stylus and keys do shows in the dump, in the owner's notifications and in
// the pixels of the screen.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"

namespace {

const nlohmann::json* FindId(const nlohmann::json& windows, int id) {
  for (const nlohmann::json& w : windows) {
    if (w.value("id", -1) == id && w.value("visible", false)) return &w;
    if (w.contains("children"))
      if (const nlohmann::json* found = FindId(w["children"], id)) return found;
  }
  return nullptr;
}

const nlohmann::json* FindClass(const nlohmann::json& windows, const std::string& cls) {
  for (const nlohmann::json& w : windows) {
    if (w.value("class", "") == cls && w.value("visible", false)) return &w;
    if (w.contains("children"))
      if (const nlohmann::json* found = FindClass(w["children"], cls)) return found;
  }
  return nullptr;
}

class ControlsDemo : public ::testing::Test {
 protected:
  explicit ControlsDemo(const char* locale = "en-US")
      : app(TestApp("controls_demo_app"), device, {"--clock", "2026-12-18T09:00", "--locale", locale}) {}

  // The window of that id in a fresh dump; the test stops when it is missing.
  nlohmann::json Window(int id) {
    report = app.Dump();
    const nlohmann::json* w = FindId(report["windows"], id);
    return w ? *w : nlohmann::json();
  }
  void Tap(int x, int y) { app.Send("tap " + std::to_string(x) + " " + std::to_string(y)); }
  std::string Pixel(int x, int y) {
    app.Send("pixel " + std::to_string(x) + " " + std::to_string(y));
    return app.ReadLine();
  }
  static int CenterX(const nlohmann::json& w) { return (w["rect"][0].get<int>() + w["rect"][2].get<int>()) / 2; }
  static int CenterY(const nlohmann::json& w) { return (w["rect"][1].get<int>() + w["rect"][3].get<int>()) / 2; }

  TempDevice device;
  RunningProgram app;
  nlohmann::json report;
};

TEST_F(ControlsDemo, TypingIntoAnEditChangesItsTextAndNotifies) {
  nlohmann::json edit = Window(101);
  ASSERT_FALSE(edit.is_null());
  const int before = report["app"]["enChange"];
  Tap(CenterX(edit), CenterY(edit));
  app.Send("type Hello");
  edit = Window(101);
  EXPECT_EQ(edit["text"], "Hello");
  EXPECT_TRUE(edit["focused"]);
  EXPECT_EQ(report["app"]["enChange"].get<int>() - before, 5);
  app.Send("key backspace");
  EXPECT_EQ(Window(101)["text"], "Hell");
  EXPECT_EQ(Window(103)["readOnly"], true);
  EXPECT_EQ(app.Finish().exitCode, 0);
}

TEST_F(ControlsDemo, PickingAComboEntryByStylusSelectsItAndNotifies) {
  app.Send("command 3");
  nlohmann::json combo = Window(301);
  ASSERT_FALSE(combo.is_null());
  EXPECT_EQ(combo["selected"], 0);
  Tap(CenterX(combo), CenterY(combo));
  report = app.Dump();
  const nlohmann::json* list = FindClass(report["windows"], "LISTBOX");
  ASSERT_NE(list, nullptr);  // the dropped list, shown over the dialog
  EXPECT_EQ((*list)["items"].size(), 4u);
  EXPECT_EQ(report["app"]["cbnDropDown"], 1);
  const int top = (*list)["rect"][1], bottom = (*list)["rect"][3];
  const int rowHeight = (bottom - top - 2) / 4;
  Tap(CenterX(*list), top + 1 + 2 * rowHeight + rowHeight / 2);
  combo = Window(301);
  EXPECT_EQ(combo["selected"], 2);
  EXPECT_EQ(combo["text"], "days(s)");
  EXPECT_EQ(combo["dropped"], false);
  EXPECT_EQ(FindClass(report["windows"], "LISTBOX"), nullptr);
  EXPECT_EQ(report["app"]["cbnSelChange"], 1);
  EXPECT_EQ(report["app"]["cbnCloseUp"], 1);
  EXPECT_EQ(app.Finish().exitCode, 0);
}

TEST_F(ControlsDemo, TappingAListViewRowSelectsItAndCustomColoursShow) {
  app.Send("command 4");
  nlohmann::json list = Window(401);
  ASSERT_FALSE(list.is_null());
  ASSERT_EQ(list["rows"].size(), 30u);
  EXPECT_EQ(list["columns"], nlohmann::json({"Time", "Icon", "Subject"}));
  EXPECT_EQ(list["rows"][0], nlohmann::json({"8:00", "n", "Appointment 1"}));
  const int left = list["rect"][0], top = list["rect"][1];
  const int header = list["headerHeight"], rowHeight = list["rowHeight"];
  auto rowY = [&](int row) { return top + 1 + header + row * rowHeight + rowHeight / 2; };
  Tap(left + 150, rowY(4));
  list = Window(401);
  EXPECT_EQ(list["selected"], nlohmann::json({4}));
  EXPECT_GE(report["app"]["lvnItemChanged"].get<int>(), 1);
  EXPECT_EQ(report["app"]["nmClick"], 1);
  // The owner's row colours (x = 220 lies past the subject texts), the selection highlight.
  EXPECT_EQ(Pixel(left + 215, rowY(2)), "#FF0000");
  EXPECT_EQ(Pixel(left + 215, rowY(3)), "#FFFFE0");
  EXPECT_EQ(Pixel(left + 215, rowY(4)), "#000080");
  EXPECT_EQ(app.Finish().exitCode, 0);
}

TEST_F(ControlsDemo, AListViewWithMoreRowsThanFitScrolls) {
  app.Send("command 4");
  nlohmann::json list = Window(401);
  ASSERT_FALSE(list.is_null());
  EXPECT_EQ(list["top"], 0);
  const int right = list["rect"][2], bottom = list["rect"][3];
  Tap(right - 4, bottom - 4);  // the scroll bar's down arrow
  Tap(right - 4, bottom - 4);
  list = Window(401);
  EXPECT_EQ(list["top"], 2);
  // Keys move the selection and keep it in view.
  const int top = list["rect"][1], header = list["headerHeight"], rowHeight = list["rowHeight"];
  Tap(list["rect"][0].get<int>() + 150, top + 1 + header + rowHeight / 2);  // row 2, now the first shown
  EXPECT_EQ(Window(401)["selected"], nlohmann::json({2}));
  for (int i = 0; i < 27; i++) app.Send("key down");
  list = Window(401);
  EXPECT_EQ(list["selected"], nlohmann::json({29}));
  EXPECT_GT(list["top"].get<int>(), 2);
  EXPECT_EQ(app.Finish().exitCode, 0);
}

TEST_F(ControlsDemo, AMonthCalendarTapReturnsThatDate) {
  app.Send("command 5");
  nlohmann::json cal = Window(501);
  ASSERT_FALSE(cal.is_null());
  EXPECT_EQ(cal["date"], "2026-12-18");  // today, from the device clock
  nlohmann::json rect;
  for (const nlohmann::json& c : cal["cells"])
    if (c["date"] == "2026-12-24") rect = c["rect"];
  ASSERT_FALSE(rect.is_null());
  Tap((rect[0].get<int>() + rect[2].get<int>()) / 2, (rect[1].get<int>() + rect[3].get<int>()) / 2);
  cal = Window(501);
  EXPECT_EQ(cal["date"], "2026-12-24");
  EXPECT_EQ(report["app"]["mcnSelect"], 1);
  EXPECT_EQ(report["app"]["pickedDate"], "2026-12-24");
  EXPECT_EQ(Window(502)["text"], "Picked: 2026-12-24");
  // The picked day is drawn highlighted, in the cell the dump gives.
  EXPECT_EQ(Pixel(rect[0].get<int>() + 1, rect[1].get<int>() + 1), "#000080");
  EXPECT_EQ(app.Finish().exitCode, 0);
}

// The centre of the calendar cell of a date ("YYYY-MM-DD"), or {-1, -1}.
std::pair<int, int> CellCentre(const nlohmann::json& calendar, const std::string& date) {
  for (const nlohmann::json& c : calendar["cells"])
    if (c["date"] == date)
      return {(c["rect"][0].get<int>() + c["rect"][2].get<int>()) / 2, (c["rect"][1].get<int>() + c["rect"][3].get<int>()) / 2};
  return {-1, -1};
}

TEST_F(ControlsDemo, ADatePickerDropsItsCalendarAndTakesThePickedDay) {
  app.Send("command 7");
  nlohmann::json picker = Window(701);
  ASSERT_FALSE(picker.is_null());
  EXPECT_EQ(picker["date"], "2009-03-15");
  EXPECT_EQ(picker["text"], "Sun Mar/15/09");
  const nlohmann::json arrow = picker["arrow"];
  const int arrowX = (arrow[0].get<int>() + arrow[2].get<int>()) / 2, arrowY = (arrow[1].get<int>() + arrow[3].get<int>()) / 2;
  auto calendar = [&] {
    report = app.Dump();
    const nlohmann::json* c = FindClass(report["windows"], "SysMonthCal32");
    return c ? *c : nlohmann::json();
  };

  // The arrow drops the calendar under the picker, on the picker's date.
  Tap(arrowX, arrowY);
  nlohmann::json cal = calendar();
  ASSERT_FALSE(cal.is_null());
  EXPECT_EQ(cal["date"], "2009-03-15");
  EXPECT_EQ(cal["rect"][1], picker["rect"][3]);
  EXPECT_EQ(report["app"]["dtnDropDown"], 1);
  EXPECT_EQ(Window(701)["dropped"], true);
  // A day tapped there becomes the picker's date, told before the close.
  const auto [x, y] = CellCentre(cal, "2009-03-20");
  Tap(x, y);
  picker = Window(701);
  EXPECT_EQ(picker["date"], "2009-03-20");
  EXPECT_EQ(picker["text"], "Fri Mar/20/09");
  EXPECT_EQ(picker["dropped"], false);
  EXPECT_EQ(FindClass(report["windows"], "SysMonthCal32"), nullptr);
  EXPECT_EQ(report["app"]["dtnDateTimeChange"], 1);
  EXPECT_EQ(report["app"]["changedDate"], "2009-03-20");
  EXPECT_EQ(report["app"]["changedHour"], 9);  // the owner's time of day stays
  EXPECT_EQ(report["app"]["dtnCloseUp"], 1);
  EXPECT_EQ(Window(704)["text"], "Closed on 2009-03-20");

  // A tap beside it, Escape and the arrow again close it unchanged; the keys pick.
  struct Way {
    const char* name;
    std::vector<std::string> lines;
    const char* date;
  };
  const Way ways[] = {
      {"a tap outside", {"tap 200 200"}, "2009-03-20"},
      {"escape", {"key escape"}, "2009-03-20"},
      {"the arrow", {"tap " + std::to_string(arrowX) + " " + std::to_string(arrowY)}, "2009-03-20"},
      {"keys", {"key down", "key right", "key enter"}, "2009-03-28"},
  };
  int closeUps = 1;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Tap(arrowX, arrowY);
    ASSERT_FALSE(calendar().is_null());
    for (const std::string& line : way.lines) app.Send(line);
    picker = Window(701);
    EXPECT_EQ(picker["dropped"], false);
    EXPECT_EQ(picker["date"], way.date);
    EXPECT_EQ(FindClass(report["windows"], "SysMonthCal32"), nullptr);
    EXPECT_EQ(report["app"]["dtnCloseUp"], ++closeUps);
  }
  EXPECT_EQ(report["app"]["dtnDateTimeChange"], 2);
  EXPECT_EQ(Window(702)["date"], "2009-03-15");  // the other picker kept its date
  EXPECT_EQ(app.Finish().exitCode, 0);
}

TEST_F(ControlsDemo, ADatePickerFieldTakesStepsAndDigits) {
  app.Send("command 7");
  nlohmann::json picker = Window(701);
  ASSERT_FALSE(picker.is_null());
  ASSERT_EQ(picker["fields"].size(), 4u);
  // A tap on the month selects it; Up steps it.
  Tap(CenterX(picker["fields"][1]), CenterY(picker["fields"][1]));
  EXPECT_EQ(Window(701)["field"], 1);
  app.Send("key up");
  EXPECT_EQ(Window(701)["text"], "Wed Apr/15/09");
  EXPECT_EQ(report["app"]["dtnDateTimeChange"], 1);
  // Right to the day; two digits fill it and move on to the year, which takes two more.
  app.Send("key right");
  app.Send("type 28");
  picker = Window(701);
  EXPECT_EQ(picker["text"], "Tue Apr/28/09");
  EXPECT_EQ(picker["field"], 3);
  app.Send("type 1");
  EXPECT_EQ(Window(701)["date"], "2009-04-28");  // half a year is no year yet
  app.Send("type 2");
  EXPECT_EQ(Window(701)["text"], "Sat Apr/28/12");
  // Down on the weekday moves the date back a day.
  app.Send("key left");
  app.Send("key left");
  app.Send("key left");
  app.Send("key down");
  picker = Window(701);
  EXPECT_EQ(picker["date"], "2012-04-27");
  EXPECT_EQ(picker["field"], 0);
  EXPECT_EQ(report["app"]["changedDate"], "2012-04-27");
  EXPECT_EQ(report["app"]["dtnDropDown"], 0);
  EXPECT_EQ(app.Finish().exitCode, 0);
}

TEST_F(ControlsDemo, ACalendarWithNoRoomBelowDropsAbove) {
  app.Send("command 7");
  const nlohmann::json picker = Window(703);
  ASSERT_FALSE(picker.is_null());
  EXPECT_EQ(picker["text"], "December,18");  // the device's date, in the Options page's format
  const nlohmann::json arrow = picker["arrow"];
  Tap((arrow[0].get<int>() + arrow[2].get<int>()) / 2, (arrow[1].get<int>() + arrow[3].get<int>()) / 2);
  report = app.Dump();
  const nlohmann::json* cal = FindClass(report["windows"], "SysMonthCal32");
  ASSERT_NE(cal, nullptr);
  EXPECT_EQ((*cal)["rect"][3], picker["rect"][1]);
  EXPECT_EQ((*cal)["rect"][0], picker["rect"][0]);
  EXPECT_EQ((*cal)["date"], "2026-12-18");
  EXPECT_EQ(app.Finish().exitCode, 0);
}

class ControlsDemoRussian : public ControlsDemo {
 protected:
  ControlsDemoRussian() : ControlsDemo("ru-RU") {}
};

TEST_F(ControlsDemoRussian, TheMonthCalendarSpeaksTheLocale) {
  app.Send("command 5");
  nlohmann::json cal = Window(501);
  ASSERT_FALSE(cal.is_null());
  EXPECT_EQ(cal["title"], "Декабрь 2026");
  EXPECT_EQ(cal["cells"][0]["date"], "2026-11-30");  // weeks start on Monday
  // Stepping back a month shows November and keeps the day.
  app.Send("tap " + std::to_string(cal["rect"][0].get<int>() + 5) + " " + std::to_string(cal["rect"][1].get<int>() + 5));
  cal = Window(501);
  EXPECT_EQ(cal["title"], "Ноябрь 2026");
  EXPECT_EQ(cal["date"], "2026-11-18");
  EXPECT_EQ(app.Finish().exitCode, 0);
}

}  // namespace
