// The recurrence wizard end to end through the editor: the first day each
// rule begins on, the instance preselection, every weekday, the range rules
// and the end-date warning, the weekday toggles and their colours, the time
// rules, Done at any step and cancel at any step. Series are read back with
// pimtool.
#include <set>

#include "tests/e2e/wizard_support.h"

namespace {

using namespace wizard_e2e;

// A new appointment on the clock's day, 9:00 to 10:00, its wizard open.
void NewSeries(WizardRun& app, const std::string& subject) {
  app.Send("command 40001");
  app.Dump();
  app.TypeInto(kSubject, subject);
  app.OpenWizard();
}

// Done on the range screen, then the editor's OK.
void Finish(WizardRun& app) {
  app.GoTo(2);
  app.Done();
  ASSERT_TRUE(app.Wizard().is_null()) << app.Messages().size();
  app.Ok();
  ASSERT_TRUE(app.Form().is_null());
}

std::vector<std::string> FirstOf(const std::map<std::string, std::vector<std::string>>& starts,
                                 const std::string& subject, size_t count) {
  auto it = starts.find(subject);
  if (it == starts.end()) return {};
  return std::vector<std::string>(it->second.begin(), it->second.begin() + std::min(count, it->second.size()));
}

TEST(WizardE2E, WeeklyPatternsBeginOnTheFirstDayOfTheirMask) {
  TempDevice device;
  WizardRun app(device, "2009-03-15T08:00");  // a Sunday: Sunday is the preselected day
  struct Case {
    const char* subject;
    std::vector<int> toggles;
    const char* interval;
    const char* start;
    std::vector<std::string> first;
  };
  const std::vector<Case> cases = {
      {"Mondays", {kMon, kSun}, "1", "2009-03-14", {"2009-03-16 09:00", "2009-03-23 09:00"}},  // Saturday: two days on
      {"Other Mondays", {kMon, kSun}, "2", "2009-03-14", {"2009-03-23 09:00", "2009-04-06 09:00"}},  // nine days on
      {"Tue Thu", {kTue, kThu, kSun}, "1", "2009-03-18", {"2009-03-19 09:00", "2009-03-24 09:00", "2009-03-26 09:00"}},
  };
  for (const Case& c : cases) {
    NewSeries(app, c.subject);
    app.GoTo(1);
    app.Kind(kWeekly);
    for (int toggle : c.toggles) app.WTap(toggle);
    app.Type(kWeeklyInterval, c.interval);
    app.GoTo(2);
    app.SetDate(kRangeStart, c.start);
    Finish(app);
  }
  const auto starts = StartsBySubject(device, "2009-03-01", "2009-04-10");
  for (const Case& c : cases) EXPECT_EQ(FirstOf(starts, c.subject, c.first.size()), c.first) << c.subject;
  app.Quit();
}

TEST(WizardE2E, MonthlyAndYearlyPatternsBeginOnTheirRulesDay) {
  TempDevice device;
  WizardRun app(device, "2009-03-15T08:00");
  NewSeries(app, "Tenth every other month");
  app.GoTo(1);
  app.Kind(kMonthly);
  app.Choose(kMonthlyDayList, 9);  // "10"
  app.Type(kMonthlyDayInterval, "2");
  Finish(app);

  NewSeries(app, "Thirty-first");
  app.GoTo(1);
  app.Kind(kMonthly);
  app.Choose(kMonthlyDayList, 30);
  app.GoTo(2);
  app.SetDate(kRangeStart, "2009-12-31");
  Finish(app);

  NewSeries(app, "Tenth of March");
  app.GoTo(1);
  app.Kind(kYearly);
  EXPECT_EQ(app.W(kYearlyMonth)["selected"], 2);  // the start's month
  app.Type(kYearlyDay, "10");
  Finish(app);

  NewSeries(app, "Last Friday of May");
  app.GoTo(1);
  app.Kind(kYearly);
  app.WTap(kYearlyNth);
  app.Choose(kYearlyInstance, 4);                 // "last"
  app.Choose(kYearlyWeekdayKind, kSundayEntry + 5);  // Friday
  app.Choose(kYearlyNthMonth, 4);                 // May
  app.GoTo(2);
  app.SetDate(kRangeStart, "2009-06-10");
  Finish(app);

  const auto starts = StartsBySubject(device, "2009-01-01", "2011-12-31");
  // Day 10 is past on the 15th: two months on.
  EXPECT_EQ(FirstOf(starts, "Tenth every other month", 2),
            (std::vector<std::string>{"2009-05-10 09:00", "2009-07-10 09:00"}));
  // The 31st from 31 December is that day; February has its last day.
  EXPECT_EQ(FirstOf(starts, "Thirty-first", 3),
            (std::vector<std::string>{"2009-12-31 09:00", "2010-01-31 09:00", "2010-02-28 09:00"}));
  // 10 March from 15 March: the rule's day of the start's year.
  EXPECT_EQ(FirstOf(starts, "Tenth of March", 2), (std::vector<std::string>{"2009-03-10 09:00", "2010-03-10 09:00"}));
  // The last Friday of May from June: next year's.
  EXPECT_EQ(FirstOf(starts, "Last Friday of May", 2),
            (std::vector<std::string>{"2010-05-28 09:00", "2011-05-27 09:00"}));
  app.Quit();
}

TEST(WizardE2E, TheStartsWeekRowPreselectsTheInstance) {
  // Sunday 2 August 2009; the month begins on a Saturday. With Sunday
  // first the 2nd lies in the month's second row, with Monday first in its first.
  for (int firstDay : {0, 1}) {
    TempDevice device;
    ASSERT_TRUE(SetSetting(device, "firstdayofweek", firstDay));
    WizardRun app(device, "2009-08-02T08:00");
    app.Send("command 40001");
    app.Dump();
    app.OpenWizard();
    const int row = firstDay == 0 ? 1 : 0;
    EXPECT_EQ(app.W(kMonthlyInstance)["selected"], row) << firstDay;
    EXPECT_EQ(app.W(kYearlyInstance)["selected"], row) << firstDay;
    EXPECT_EQ(app.W(kMonthlyWeekdayKind)["selected"], kSundayEntry);
    EXPECT_EQ(app.W(kYearlyWeekdayKind)["selected"], kSundayEntry);
    EXPECT_EQ(app.W(kMonthlyDayList)["selected"], 1);
    EXPECT_EQ(app.W(kYearlyNthMonth)["selected"], 7);
    EXPECT_EQ(app.WText(kYearlyDay), "2");
    EXPECT_EQ(app.W(kYearlyDay)["items"].size(), 31u);  // August's days
    // Another month refills the yearly day list: February always has 29.
    app.GoTo(1);
    app.Kind(kYearly);
    app.Choose(kYearlyMonth, 1);
    EXPECT_EQ(app.W(kYearlyDay)["items"].size(), 29u);
    EXPECT_EQ(app.WText(kYearlyDay), "2");
    app.Quit();
  }
}

TEST(WizardE2E, EveryWeekdayIsAWeeklyPatternAndOpensOnTheWeeklyScreen) {
  TempDevice device;
  {
    WizardRun app(device, "2009-03-14T08:00");  // a Saturday
    NewSeries(app, "Workdays");
    app.GoTo(1);
    app.WTap(kDailyWeekdays);
    EXPECT_FALSE(app.Checked(kDailyEvery));
    Finish(app);
    app.Quit();
  }
  const std::vector<std::string> rows = List(device, "2009-03-14", "2009-03-27");
  ASSERT_EQ(rows.size(), 10u);  // Monday to Friday, twice
  const json pattern = Show(device, std::stol(rows[0]))["pattern"];
  EXPECT_EQ(pattern["type"], 1);
  EXPECT_EQ(pattern["days"], 62);
  EXPECT_EQ(pattern["interval"], 0);
  const auto starts = StartsBySubject(device, "2009-03-14", "2009-03-27");
  EXPECT_EQ(FirstOf(starts, "Workdays", 6),
            (std::vector<std::string>{"2009-03-16 09:00", "2009-03-17 09:00", "2009-03-18 09:00", "2009-03-19 09:00",
                                      "2009-03-20 09:00", "2009-03-23 09:00"}));

  // A daily pattern on Monday to Friday, made by another program.
  Add(device, "Daily weekdays", "2009-03-16 12:00", "2009-03-16 13:00", "--recur daily --days Mon,Tue,Wed,Thu,Fri");
  WizardRun app(device, "2009-03-16T08:00", 0);
  for (const char* subject : {"Workdays", "Daily weekdays"}) {
    OpenRow(app, subject);
    ChooseInPrompt(app, 1501);  // the series
    ASSERT_EQ(app.Text(kOccurs), "<Edit pattern...>");
    app.OpenWizard();
    app.GoTo(1);
    if (std::string(subject) == "Workdays") {
      EXPECT_EQ(app.W(kKindList)["selected"], kWeekly);
      EXPECT_TRUE(app.WVisible(kMon) && app.WVisible(kWeeklyInterval));
      EXPECT_EQ(app.WizardState()["dayOfWeekMask"], 62);
    } else {
      EXPECT_EQ(app.W(kKindList)["selected"], kDaily);
      EXPECT_TRUE(app.Checked(kDailyWeekdays));
      EXPECT_FALSE(app.Checked(kDailyEvery));
    }
    app.CancelIcon();
    app.Cancel();
  }
  app.Quit();
}

TEST(WizardE2E, CountEndDateOrNoEndAndNoEndBeforeTheFirstOccurrence) {
  TempDevice device;
  WizardRun app(device, "2009-03-15T08:00");
  // A count ends the series whatever the end picker shows.
  NewSeries(app, "Counted");
  app.GoTo(2);
  app.WTap(kEndByDate);
  app.SetDate(kRangeEnd, "2009-03-16");
  app.WTap(kEndByCount);
  app.Type(kCount, "5");
  Finish(app);
  // An end date ends it on or before that day.
  NewSeries(app, "Dated");
  app.GoTo(1);
  app.Type(kDailyInterval, "2");
  app.GoTo(2);
  app.WTap(kEndByDate);
  app.SetDate(kRangeEnd, "2009-03-22");
  Finish(app);
  NewSeries(app, "Endless");
  app.GoTo(2);
  EXPECT_TRUE(app.Checked(kNoEnd));
  Finish(app);
  // Mondays from a Tuesday begin on the 23rd: an end on the 20th would leave none.
  NewSeries(app, "Too short");
  app.GoTo(1);
  app.Kind(kWeekly);
  app.WTap(kMon);
  app.WTap(kSun);
  app.GoTo(2);
  app.SetDate(kRangeStart, "2009-03-17");
  app.WTap(kEndByDate);
  app.SetDate(kRangeEnd, "2009-03-20");
  app.Back();
  app.Back();
  app.OkIcon();  // Done from the times step
  EXPECT_EQ(app.Messages(), (std::vector<std::string>{"Warning: The end date must not be before the start date!"}));
  app.Answer("OK");
  ASSERT_FALSE(app.Wizard().is_null());
  EXPECT_EQ(app.WizardState()["step"], 2);  // the range screen
  EXPECT_TRUE(app.WVisible(kRangeEnd) && app.WVisible(kDone));
  app.SetDate(kRangeEnd, "2009-03-30");
  Finish(app);

  const auto starts = StartsBySubject(device, "2009-03-01", "2015-12-31");
  EXPECT_EQ(starts.at("Counted"), (std::vector<std::string>{"2009-03-15 09:00", "2009-03-16 09:00", "2009-03-17 09:00",
                                                            "2009-03-18 09:00", "2009-03-19 09:00"}));
  EXPECT_EQ(starts.at("Dated"), (std::vector<std::string>{"2009-03-15 09:00", "2009-03-17 09:00", "2009-03-19 09:00",
                                                          "2009-03-21 09:00"}));
  EXPECT_EQ(starts.at("Endless").back(), "2015-12-31 09:00");
  EXPECT_EQ(starts.at("Too short"), (std::vector<std::string>{"2009-03-23 09:00", "2009-03-30 09:00"}));
  struct Range {
    bool noEnd;
    int occurrences;
  };
  const std::map<std::string, Range> ranges = {{"Counted", {false, 5}}, {"Dated", {false, -1}}, {"Endless", {true, -1}}};
  int seen = 0;
  for (const std::string& row : List(device, "2009-03-15", "2009-03-15")) {
    const json stored = Show(device, std::stol(row));
    const auto it = ranges.find(stored["subject"]);
    if (it == ranges.end()) continue;
    seen++;
    EXPECT_EQ(stored["pattern"]["noEnd"], it->second.noEnd) << it->first;
    EXPECT_EQ(stored["pattern"]["occurrences"], it->second.occurrences) << it->first;
  }
  EXPECT_EQ(seen, 3);
  app.Quit();
}

TEST(WizardE2E, TheOnlyWeekdayStaysOnAndTheTogglesAndHeaderHaveTheirColours) {
  TempDevice device;
  WizardRun app(device, "2009-03-15T08:00");
  app.Send("command 40001");
  app.Dump();
  app.OpenWizard();
  const json frame = app.Wizard()["rect"];
  // The header band and its line.
  const int bandBottom = app.W(kWizardOk)["rect"][3].get<int>() + 2;
  EXPECT_EQ(app.Pixels(json::array({frame[0].get<int>() + 2, frame[1].get<int>() + 1, frame[0].get<int>() + 3,
                                    frame[1].get<int>() + 2}))[0],
            0xFFFFB4u);
  EXPECT_EQ(app.Pixels(json::array({frame[0].get<int>() + 2, bandBottom - 1, frame[0].get<int>() + 3, bandBottom}))[0],
            0x8080FFu);
  app.GoTo(1);
  app.Kind(kWeekly);
  EXPECT_EQ(app.WizardState()["dayOfWeekMask"], 1);
  app.WTap(kSun);
  EXPECT_EQ(app.Messages(), (std::vector<std::string>{"Warning: You must have at least one day selected!"}));
  app.Answer("OK");
  EXPECT_EQ(app.WizardState()["dayOfWeekMask"], 1);
  app.WTap(kWed);
  EXPECT_EQ(app.WizardState()["dayOfWeekMask"], 9);
  for (int toggle : {kSun, kWed, kMon}) {
    const std::vector<uint32_t> seen = app.Pixels(app.W(toggle)["rect"]);
    const std::set<uint32_t> colours(seen.begin(), seen.end());
    const bool on = toggle != kMon;
    // White text on dark blue for a selected day, black on white otherwise.
    EXPECT_EQ(colours.count(0x000096u), on ? 1u : 0u) << toggle;
    EXPECT_EQ(colours.count(0xFFFFFFu), 1u) << toggle;
    EXPECT_EQ(colours.count(0x000000u), on ? 0u : 1u) << toggle;
  }
  // Off again: a day of two may go.
  app.WTap(kSun);
  EXPECT_TRUE(app.Messages().empty());
  EXPECT_EQ(app.WizardState()["dayOfWeekMask"], 8);
  app.GoTo(2);
  for (int label : {1126, 1127}) {
    const std::vector<uint32_t> seen = app.Pixels(app.W(label)["rect"]);
    const std::set<uint32_t> colours(seen.begin(), seen.end());
    EXPECT_EQ(colours.count(0x000099u), 1u) << label;
    EXPECT_EQ(colours.count(0x000000u), 0u) << label;
  }
  app.Quit();
}

TEST(WizardE2E, TimesKeepTheLengthAndDoneAtAnyStepTakesTheControls) {
  TempDevice device;
  WizardRun app(device, "2009-03-15T08:00");
  NewSeries(app, "Afternoons");
  EXPECT_FALSE(app.WEnabled(kBack));
  EXPECT_EQ(app.WText(kWizardStart), "9:00 AM");
  EXPECT_EQ(app.WText(kWizardEnd), "10:00 AM");
  // A start picked from the list keeps the hour's length.
  app.Choose(kWizardStart, 22);
  EXPECT_EQ(app.WText(kWizardStart), "11:00 AM");
  EXPECT_EQ(app.WText(kWizardEnd), "12:00 PM");
  // A typed one is read and written back in the clock's form.
  app.Type(kWizardStart, "1.30 pm");
  EXPECT_EQ(app.WText(kWizardStart), "1:30 PM");
  EXPECT_EQ(app.WText(kWizardEnd), "2:30 PM");
  app.Type(kWizardEnd, "5 p");
  EXPECT_EQ(app.WText(kWizardEnd), "5:00 PM");
  EXPECT_EQ(app.WText(kWizardStart), "1:30 PM");
  app.Choose(kWizardEnd, 36);
  EXPECT_EQ(app.WText(kWizardEnd), "6:00 PM");
  // A text that reads no time puts back the one it held.
  app.Type(kWizardStart, "25:70");
  EXPECT_EQ(app.WText(kWizardStart), "1:30 PM");
  // Done from the times step: the controls as they are, a daily series without end.
  app.OkIcon();
  ASSERT_TRUE(app.Wizard().is_null());
  EXPECT_EQ(app.Text(kOccurs), "<Edit pattern...>");
  EXPECT_EQ(app.Text(kStartTime), "1:30 PM");
  EXPECT_EQ(app.Text(kEndTime), "6:00 PM");
  EXPECT_EQ(app.EditorState()["working"]["kind"], 0);
  app.Ok();

  // Done from the kind step: the weekly rule as toggled.
  NewSeries(app, "Sundays and Wednesdays");
  app.Forward();
  EXPECT_TRUE(app.WEnabled(kBack));
  app.Kind(kWeekly);
  app.WTap(kWed);
  app.OkIcon();
  ASSERT_TRUE(app.Wizard().is_null());
  app.Ok();

  const auto starts = StartsBySubject(device, "2009-03-15", "2009-03-19");
  EXPECT_EQ(starts.at("Afternoons"), (std::vector<std::string>{"2009-03-15 13:30", "2009-03-16 13:30", "2009-03-17 13:30",
                                                               "2009-03-18 13:30", "2009-03-19 13:30"}));
  EXPECT_EQ(starts.at("Sundays and Wednesdays"), (std::vector<std::string>{"2009-03-15 09:00", "2009-03-18 09:00"}));
  const std::string row = List(device, "2009-03-16", "2009-03-16")[0];
  EXPECT_NE(row.find("\t2009-03-16 13:30\t2009-03-16 18:00\tAfternoons"), std::string::npos) << row;

  // An all-day appointment's wizard has no times to change.
  app.Send("command 40001");
  app.Dump();
  app.Tap(kAllDay);
  app.OpenWizard();
  for (int id : {(int)kWizardStart, (int)kWizardEnd, 1138, 1139}) EXPECT_FALSE(app.WEnabled(id)) << id;
  app.CancelIcon();
  app.Cancel();
  app.Quit();
}

TEST(WizardE2E, CancelAtAnyStepLeavesThePatternAndTheForm) {
  TempDevice device;
  Add(device, "Stored weekly", "2009-03-17 14:00", "2009-03-17 15:00", "--recur weekly --days Tue,Fri --until 2009-06-30");
  const json before = Show(device, 1000);
  WizardRun app(device, "2009-03-17T08:00", 0);
  for (int stored : {0, 1}) {
    if (stored) {
      OpenRow(app, "Stored weekly");
      ChooseInPrompt(app, 1501);
    } else {
      app.Send("command 40001");
      app.Dump();
      app.TypeInto(kSubject, "Plain");
    }
    ASSERT_FALSE(app.Form().is_null());
    const json state = app.EditorState();
    const std::string occurs = app.Text(kOccurs);
    const std::string startTime = app.Text(kStartTime), endTime = app.Text(kEndTime);
    for (int step = 0; step < 3; step++) {
      app.OpenWizard();
      app.GoTo(step);
      // Something changed on the step, then cancelled.
      if (step == 0) app.Choose(kWizardStart, 40);
      if (step == 1) {
        app.Kind(kMonthly);
        app.WTap(kMonthlyNth);
      }
      if (step == 2) {
        app.WTap(kEndByCount);
        app.Type(kCount, "3");
        app.SetDate(kRangeStart, "2009-04-01");
      }
      app.CancelIcon();
      ASSERT_TRUE(app.Wizard().is_null());
      EXPECT_EQ(app.EditorState(), state) << stored << " " << step;
      EXPECT_EQ(app.Text(kOccurs), occurs);
      EXPECT_EQ(app.Text(kStartTime), startTime);
      EXPECT_EQ(app.Text(kEndTime), endTime);
    }
    app.Ok();
    ASSERT_TRUE(app.Form().is_null());
  }
  // The stored series is as it was; the new appointment does not recur.
  EXPECT_EQ(Show(device, 1000), before);
  for (const std::string& row : List(device, "2009-03-17", "2009-03-17")) {
    const json stored = Show(device, std::stol(row));
    if (stored["subject"] == "Plain") {
      EXPECT_FALSE(stored["recurring"].get<bool>());
    }
  }
  app.Quit();
}

TEST(WizardE2E, BackAndForwardShowOneStepAtATime) {
  TempDevice device;
  WizardRun app(device, "2009-03-15T08:00");
  app.Send("command 40001");
  app.Dump();
  app.OpenWizard();
  EXPECT_TRUE(app.WVisible(kWizardStart) && !app.WVisible(kKindList) && !app.WVisible(kRangeStart));
  EXPECT_FALSE(app.WEnabled(kBack));
  app.Forward();
  EXPECT_TRUE(app.WVisible(kKindList) && app.WVisible(kDailyEvery) && !app.WVisible(kWizardStart));
  EXPECT_FALSE(app.WVisible(kMon) || app.WVisible(kMonthlyDay) || app.WVisible(kYearlyDate));
  app.Kind(kMonthly);
  EXPECT_TRUE(app.WVisible(kMonthlyDay) && !app.WVisible(kDailyEvery));
  app.Forward();
  EXPECT_TRUE(app.WVisible(kRangeStart) && app.WVisible(kDone) && !app.WVisible(kForward));
  EXPECT_FALSE(app.WVisible(kMonthlyDay) || app.WVisible(kKindList));
  // Done takes Forward's place.
  EXPECT_EQ(app.W(kDone)["rect"], app.W(kForward)["rect"]);
  app.Back();
  EXPECT_TRUE(app.WVisible(kForward) && !app.WVisible(kDone) && app.WVisible(kMonthlyDay));
  app.Back();
  EXPECT_FALSE(app.WEnabled(kBack));
  EXPECT_TRUE(app.WVisible(kWizardStart));
  app.CancelIcon();
  app.Quit();
}

}  // namespace
