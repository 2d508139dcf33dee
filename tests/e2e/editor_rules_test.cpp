// The form's editing rules and the save's checks end to end, through the
// stylus: the time lists move the end, the date pickers keep the length and
// rewrite the occurs texts, the reminder row, typed times, and every check
// at its limit with the form kept open.
#include "tests/e2e/editor_support.h"

namespace {

using namespace editor_e2e;

std::vector<std::string> Items(const json& combo) {
  std::vector<std::string> items;
  for (const json& item : combo["items"]) items.push_back(item);
  return items;
}

// A new appointment on 15 March 2009 (a Sunday), 9:00 to 10:00.
class NewForm {
 public:
  explicit NewForm(const TempDevice& device, const std::string& clock = "2009-03-15T08:00") : app(device, clock) {
    app.Send("command 40001");
    app.Dump();
  }
  EditorRun app;
};

TEST(EditorRulesE2E, TimeListsMoveTheEndAndTypedTimesDoNot) {
  TempDevice device;
  NewForm form(device);
  EditorRun& app = form.app;
  // 23:00 from the start list keeps the hour: the end is midnight of the next day.
  app.Tap(kStartTime, -4);
  ASSERT_TRUE(app.Item(kStartCombo)["dropped"].get<bool>());
  app.TapListEntry(46);
  app.LeaveField();
  EXPECT_EQ(app.Text(kStartTime), "11:00 PM");
  EXPECT_EQ(app.Text(kEndTime), "12:00 AM");
  EXPECT_EQ(app.Item(kEndDate)["date"], "2009-03-16");
  // An end picked earlier than the start moves the end date; here it already lies on the next day.
  app.Tap(kEndTime, -4);
  app.TapListEntry(2);  // 1:00 AM
  app.LeaveField();
  EXPECT_EQ(app.Text(kEndTime), "1:00 AM");
  EXPECT_EQ(app.Item(kEndDate)["date"], "2009-03-16");
  app.TypeInto(kSubject, "Night shift");
  app.Ok();
  ASSERT_EQ(List(device, "2009-03-15", "2009-03-16").size(), 1u);
  const std::string row = List(device, "2009-03-15", "2009-03-15")[0];
  EXPECT_NE(row.find("\t2009-03-15 23:00\t2009-03-16 01:00\tNight shift"), std::string::npos) << row;

  // A fresh form: an end picked before the start on the same day moves to the next day...
  app.Send("command 40001");
  app.Dump();
  app.Tap(kEndTime, -4);
  app.TapListEntry(16);  // 8:00 AM
  app.LeaveField();
  EXPECT_EQ(app.Text(kEndTime), "8:00 AM");
  EXPECT_EQ(app.Item(kEndDate)["date"], "2009-03-16");
  app.Cancel();

  // ... a typed one does not, and the save refuses it.
  app.Send("command 40001");
  app.Dump();
  app.TypeInto(kSubject, "Backwards");
  app.TypeInto(kEndTime, "8:30 AM");
  EXPECT_EQ(app.Text(kEndTime), "8:30 AM");
  EXPECT_EQ(app.Item(kEndDate)["date"], "2009-03-15");
  // A time out of range reads nothing: the combo goes back to the time it held.
  app.TypeInto(kStartTime, "25:70");
  EXPECT_EQ(app.Text(kStartTime), "9:00 AM");
  app.Ok();
  EXPECT_FALSE(app.Form().is_null());
  EXPECT_EQ(app.Questions(),
            (std::vector<std::string>{"Error Warning: The defined start date must be before the end date!"}));
  app.Answer("OK");
  EXPECT_EQ(app.Text(kSubject), "Backwards");
  EXPECT_EQ(app.Text(kEndTime), "8:30 AM");
  app.Cancel();
  EXPECT_EQ(List(device, "2009-03-15", "2009-03-15").size(), 1u);
  app.Quit();
}

TEST(EditorRulesE2E, StartDateAWeekLaterMovesTheEndAndTheOccursTexts) {
  TempDevice device;
  NewForm form(device);
  EditorRun& app = form.app;
  EXPECT_EQ(Items(app.Item(1035)), (std::vector<std::string>{"Once", "Every Sunday", "Every 15 of the month",
                                                             "Every March 15", "<Edit pattern...>"}));
  app.PickDate(kEndDate, "2009-03-17");
  EXPECT_EQ(app.Item(kEndDate)["date"], "2009-03-17");
  app.PickDate(kStartDate, "2009-03-19");
  EXPECT_EQ(app.Item(kStartDate)["date"], "2009-03-19");
  EXPECT_EQ(app.Item(kEndDate)["date"], "2009-03-21");  // two days after, as before
  EXPECT_EQ(Items(app.Item(1035)), (std::vector<std::string>{"Once", "Every Thursday", "Every 19 of the month",
                                                             "Every March 19", "<Edit pattern...>"}));
  EXPECT_EQ(app.EditorState()["working"]["dayOfWeekMask"], 16);
  // An end date before the start pulls the start back to it.
  app.PickDate(kEndDate, "2009-03-18");
  EXPECT_EQ(app.Item(kStartDate)["date"], "2009-03-18");
  // Remind shows the amount and unit; unticking hides them.
  EXPECT_FALSE(app.Visible(kAmount));
  app.Tap(kRemind);
  EXPECT_TRUE(app.Visible(kAmount) && app.Visible(kUnit) && app.Visible(kReminderLabel));
  app.Tap(kRemind);
  EXPECT_FALSE(app.Visible(kAmount) || app.Visible(kUnit) || app.Visible(kReminderLabel));
  app.Quit();
}

TEST(EditorRulesE2E, ChecksAtTheirLimitsKeepTheForm) {
  TempDevice device;
  NewForm form(device, "2009-03-01T08:00");
  EditorRun& app = form.app;
  app.TypeInto(kSubject, "Long");
  app.PickDate(kEndDate, "2009-04-02");
  app.Ok();
  EXPECT_EQ(app.Questions(),
            (std::vector<std::string>{"Error Warning: Duration of appointment must be less than 31 days!"}));
  app.Answer("OK");
  app.PickDate(kEndDate, "2009-04-01");
  // 46 days and 7 weeks of reminder are refused, 45 days pass.
  app.Tap(kRemind);
  app.Tap(kUnit);
  app.TapListEntry(2);  // day(s)
  app.TypeInto(kAmount, "46");
  app.Ok();
  EXPECT_EQ(app.Questions(),
            (std::vector<std::string>{"Error Warning: Reminder time cannot be greater than than 45 days!"}));
  app.Answer("OK");
  app.Tap(kUnit);
  app.TapListEntry(3);  // week(s)
  app.TypeInto(kAmount, "7");
  app.Ok();
  EXPECT_EQ(app.Questions().size(), 1u);
  app.Answer("OK");
  app.Tap(kUnit);
  app.TapListEntry(2);
  app.TypeInto(kAmount, "45");
  app.Ok();
  EXPECT_TRUE(app.Form().is_null());
  const std::vector<std::string> rows = List(device, "2009-03-01", "2009-03-01");
  ASSERT_EQ(rows.size(), 1u);
  const json stored = Show(device, std::stol(rows[0]));
  EXPECT_EQ(stored["end"], "2009-04-01 10:00");
  EXPECT_EQ(stored["reminderMinutes"], 64800);
  EXPECT_EQ(stored["reminderSet"], true);
  app.Quit();
}

TEST(EditorRulesE2E, TheEmptySubjectQuestionsThreeAnswers) {
  TempDevice device;
  NewForm form(device);
  EditorRun& app = form.app;
  const std::vector<std::string> question = {
      "Warning: There is no subject text defined. Do you want to save this appointment as is?"};
  app.Ok();
  EXPECT_EQ(app.Questions(), question);
  app.Answer("No");
  EXPECT_FALSE(app.Form().is_null());
  EXPECT_TRUE(app.Questions().empty());
  app.Ok();
  app.Answer("Cancel");
  EXPECT_TRUE(app.Form().is_null());
  EXPECT_TRUE(List(device, "2009-03-15", "2009-03-15").empty());
  app.Send("command 40001");
  app.Dump();
  app.Ok();
  app.Answer("Yes");
  EXPECT_TRUE(app.Form().is_null());
  const std::vector<std::string> rows = List(device, "2009-03-15", "2009-03-15");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find("\tNo Subject"), std::string::npos);
  app.Quit();
}

}  // namespace
