// New appointments end to end: the form's defaults from the Month and the
// Day view, typing and picking, OK into the store, the views and the
// location memory; the menu bar greyed while the form is up.
#include "tests/e2e/editor_support.h"
#include "tests/e2e/wizard_support.h"

namespace {

using namespace editor_e2e;

const std::vector<bool> kAllGreyed(7, true);
const std::vector<bool> kNoneGreyed(7, false);

TEST(EditorNewE2E, DefaultsFromTheMonthViewTypedSubjectIntoTheStore) {
  TempDevice device;
  EditorRun app(device, "2009-03-15T08:00");
  EXPECT_EQ(GreyedButtons(app.Dump()), kNoneGreyed);
  app.Send("command 40001");
  app.Dump();
  ASSERT_FALSE(app.Form().is_null());
  EXPECT_EQ(GreyedButtons(app.Last()), kAllGreyed);
  EXPECT_EQ(app.Text(kStartTime), "9:00 AM");
  EXPECT_EQ(app.Text(kEndTime), "10:00 AM");
  EXPECT_EQ(app.Item(kStartDate)["date"], "2009-03-15");
  EXPECT_EQ(app.Item(kEndDate)["date"], "2009-03-15");
  EXPECT_EQ(app.Text(kStatus), "Busy");
  EXPECT_EQ(app.Text(kAttendees), "No Attendees...");
  EXPECT_EQ(app.Text(kCategories), "No Categories...");
  EXPECT_EQ(app.Text(kOccurs), "Once");
  EXPECT_EQ(app.Text(kLocation), "");  // no quick-text locations yet
  EXPECT_FALSE(app.Visible(kAmount));
  EXPECT_EQ(app.EditorState()["itemOid"], 0);

  app.TypeInto(kSubject, "Team meeting");
  EXPECT_EQ(app.Text(kSubject), "Team meeting");
  app.TypeInto(kLocation, "Room 7");
  app.Ok();
  EXPECT_TRUE(app.Form().is_null());
  EXPECT_EQ(GreyedButtons(app.Last()), kNoneGreyed);
  const std::vector<std::string> stored = List(device, "2009-03-15", "2009-03-15");
  ASSERT_EQ(stored.size(), 1u);
  EXPECT_NE(stored[0].find("\t2009-03-15 09:00\t2009-03-15 10:00\tTeam meeting"), std::string::npos) << stored[0];
  EXPECT_EQ(Show(device, std::stol(stored[0]))["location"], "Room 7");

  // The next new appointment starts at the remembered location.
  app.Send("command 40001");
  app.Dump();
  EXPECT_EQ(app.Text(kLocation), "Room 7");
  app.Cancel();
  EXPECT_TRUE(app.Form().is_null());
  EXPECT_EQ(GreyedButtons(app.Last()), kNoneGreyed);
  EXPECT_EQ(List(device, "2009-03-15", "2009-03-15").size(), 1u);
  app.Quit();
}

TEST(EditorNewE2E, FromTheDayViewAPickedLocationShowsWithoutARestart) {
  TempDevice device;
  {
    // Two locations in the quick-text list, the previous one gone from it.
    EditorRun first(device, "2009-03-20T08:00");
    for (const char* location : {"Lab", "Cafe"}) {
      first.Send("command 40001");
      first.Dump();
      first.TypeInto(kSubject, "seed");
      first.TypeInto(kLocation, location);
      first.Ok();
    }
    first.Quit();
  }
  EditorRun app(device, "2009-03-20T08:00", 0);
  json dump = app.Dump();
  EXPECT_EQ(dump["app"]["dayViewDate"], "2009-03-20");
  app.Send("command 40001");
  app.Dump();
  // "Cafe" was the last saved location.
  EXPECT_EQ(app.Text(kLocation), "Cafe");
  EXPECT_EQ(app.Item(kStartDate)["date"], "2009-03-20");
  // The arrow drops the quick-text list (sorted: Cafe, Lab); the text raises the input panel.
  app.Tap(kLocation, -4);
  EXPECT_TRUE(app.Item(kLocationCombo)["dropped"].get<bool>());
  EXPECT_FALSE(app.SipOn());
  app.TapListEntry(1);
  app.LeaveField();
  EXPECT_EQ(app.Text(kLocation), "Lab");
  app.TypeInto(kSubject, "Lunch");
  app.Ok();
  const std::vector<std::string> rows = List(device, "2009-03-20", "2009-03-20");
  ASSERT_EQ(rows.size(), 3u);
  json day = app.Dump();
  bool shown = false;
  for (const json& w : AllWindows(day))
    if (w.value("id", 0) == 222)
      for (const json& row : w["rows"]) shown = shown || row[2] == "Lunch";
  EXPECT_TRUE(shown);
  app.Send("command 40001");
  app.Dump();
  EXPECT_EQ(app.Text(kLocation), "Lab");
  app.Tap(kSubject, 8);
  EXPECT_TRUE(app.SipOn());
  EXPECT_FALSE(app.Item(kSubjectCombo)["dropped"].get<bool>());
  app.Quit();
}

}  // namespace

namespace {

using namespace wizard_e2e;

// The taskbar shows the title of what is in front: the form's, the notes
// pane's, the wizard's and the picker's, and the program's again after.
TEST(EditorNewE2E, TaskbarShowsTheTitleOfTheFormInFront) {
  TempDevice device;
  WizardRun app(device, "2009-03-15T08:00");
  auto title = [&] { return FindWindowIn(app.Dump(), "HHTaskBar")["title"]; };
  app.Send("command 40001");
  EXPECT_EQ(title(), "Appointment");
  app.Tap(1042);  // Notes
  EXPECT_EQ(title(), "Appointment - Notes");
  app.Ok();  // back from the notes
  EXPECT_EQ(title(), "Appointment");
  app.OpenWizard();
  EXPECT_EQ(title(), "Appointment - Recurring");
  app.CancelIcon();
  EXPECT_EQ(title(), "Appointment");
  app.Tap(kCategories);
  const json picker = app.DialogWith(1089);
  ASSERT_FALSE(picker.is_null());
  EXPECT_EQ(title(), "Categories");
  const json cancel = EditorRun::Item(picker, 1029)["rect"];
  app.Send("tap " + std::to_string((cancel[0].get<int>() + cancel[2].get<int>()) / 2) + " " +
           std::to_string((cancel[1].get<int>() + cancel[3].get<int>()) / 2));
  EXPECT_EQ(title(), "Appointment");
  app.Tap(kAttendees);
  EXPECT_EQ(title(), "Attendees");
  app.Send("key escape");
  app.Dump();
  ASSERT_TRUE(app.DialogWith(1089).is_null());
  app.Cancel();
  EXPECT_TRUE(app.Form().is_null());
  EXPECT_EQ(title(), "Tamberlinovex");
  app.Quit();
}

}  // namespace
