// The Times and Pretext pages end to end: the start and end rules with
// their message, lists reset on every activation, the default reminder
// written on OK, the drawing of the rule, brackets and headings, and the
// pretexts stored at once and offered by the editor.
#include "tests/e2e/settings_sheet_support.h"

namespace {

using nlohmann::json;

TEST(TimesPageE2E, StartAndEndRulesAndTheirMessage) {
  TempDevice device;
  SettingsSession s(device);
  // Before any sheet the loader's defaults hold: 12:00 to 12:30.
  EXPECT_EQ(NewAppointmentField(s, IDC_EDIT_END_TIME).value("text", ""), "12:30 PM");
  s.Open();
  s.ShowPage(kTimes);
  // No stored end index: the page shows noon and the editor's default end follows.
  EXPECT_EQ(s.Control(kTimes, IDC_DEFAULT_START)["selected"], 24);
  // The end shows the same entry as the start, not the half hour after it that the editor used
  // before the sheet was opened.
  EXPECT_EQ(s.Control(kTimes, IDC_DEFAULT_END)["selected"], 24);

  // 23:30 is the last entry, so no end half an hour later exists in the list. The end then goes to
  // entry 1, not to entry 0.
  s.Choose(kTimes, IDC_DEFAULT_START, 47);
  EXPECT_EQ(s.Control(kTimes, IDC_DEFAULT_END)["selected"], 1);
  s.Choose(kTimes, IDC_DEFAULT_START, 24);
  // In the ordinary case the end follows the start by one entry: 24 gives 25, which is 12:30.
  EXPECT_EQ(s.Control(kTimes, IDC_DEFAULT_END)["selected"], 25);

  const json end = s.Control(kTimes, IDC_DEFAULT_END)["rect"];
  // Taps four pixels inside the right edge at middle height, so that the keys sent next move the
  // end list. Center gives "x y" as text, and the part after the space is the y.
  s.Send("tap " + std::to_string(end[2].get<int>() - 4) + " " + Center(end).substr(Center(end).find(' ') + 1));
  s.Send("key up");  // equal to the start: accepted
  EXPECT_TRUE(s.Messages().empty());
  EXPECT_EQ(s.Control(kTimes, IDC_DEFAULT_END)["selected"], 24);
  // Moves from entry 24 to 23, which is 11:30 and lies before the noon start.
  s.Send("key up");  // before the start
  EXPECT_EQ(s.Messages(), std::vector<std::string>({"Error: Default End time must be greater or equal to the Start time!"}));
  s.Send("key enter");
  EXPECT_TRUE(s.Messages().empty());
  // The refused end is replaced by the start plus one entry, 25. It does not return to 24, the
  // entry that was accepted just before.
  EXPECT_EQ(s.Control(kTimes, IDC_DEFAULT_END)["selected"], 25);
  s.Cancel();
  // Showing the page already moved the running program's default end from 12:30 to noon, and the
  // cancel does not take that back. Nothing of it is stored, as the empty registry shows.
  EXPECT_EQ(NewAppointmentField(s, IDC_EDIT_END_TIME).value("text", ""), "12:00 PM");
  EXPECT_EQ(s.Quit(), 0);
  EXPECT_TRUE(RegistryValues(device).empty());
}

TEST(TimesPageE2E, ListsShowTheStoredSettingsOnEveryActivation) {
  TempDevice device;
  // Entry 14 is 7:00, which differs from the default, so the list can only show it by reading the
  // stored setting.
  ASSERT_TRUE(SetSetting(device, "timeA", 14));
  SettingsSession s(device);
  s.Open();
  s.ShowPage(kTimes);
  EXPECT_EQ(s.Control(kTimes, IDC_TIME_A)["selected"], 14);
  s.Choose(kTimes, IDC_TIME_A, 3);
  s.Choose(kTimes, IDC_DEFAULT_START, 30);
  // Choosing in one list must not reset another; the choices are lost only when the page is shown
  // again.
  EXPECT_EQ(s.Control(kTimes, IDC_TIME_A)["selected"], 3);
  // Leaving the page and coming back drops both choices without a cancel: the lists are filled
  // from the settings, not from what was last selected.
  s.ShowPage(kOptions);
  s.ShowPage(kTimes);
  EXPECT_EQ(s.Control(kTimes, IDC_TIME_A)["selected"], 14);
  EXPECT_EQ(s.Control(kTimes, IDC_DEFAULT_START)["selected"], 24);
  // Entry 42 is 21:00, the default of a boundary that has no stored value here.
  EXPECT_EQ(s.Control(kTimes, IDC_TIME_D)["selected"], 42);
}

TEST(TimesPageE2E, OkWritesTheBoundariesDefaultsAndATypedLeadTime) {
  TempDevice device;
  {
    SettingsSession s(device);
    s.Open();
    s.ShowPage(kTimes);
    s.Choose(kTimes, IDC_TIME_A, 10);
    // Entry 18 is 9:00. The end is not chosen anywhere in this test; it follows to 19, and OK must
    // write that value too.
    s.Choose(kTimes, IDC_DEFAULT_START, 18);
    s.Tap(kTimes, IDC_DEFREMINDME);
    s.Choose(kTimes, IDC_DEFREMINDUNITS, 1);
    // 20 is typed because it is not among the list's entries, so OK has to read the text of the
    // box and not a selection.
    s.SetText(kTimes, IDC_DEFREMINDTIME, "20");
    s.Ok();
    EXPECT_TRUE(s.Messages().empty());
    // A new appointment starts at the new default, with its reminder.
    EXPECT_EQ(NewAppointmentField(s, IDC_EDIT_START_TIME).value("text", ""), "9:00 AM");
    EXPECT_EQ(s.Quit(), 0);
  }
  std::map<std::string, std::string> values = RegistryValues(device);
  // Only timeA was changed, but all four boundaries are written: 10, 24, 34 and 42 stand for 5:00,
  // 12:00, 17:00 and 21:00.
  const std::map<std::string, std::string> expected = {
      {"timeA", "10"}, {"timeB", "24"}, {"timeC", "34"}, {"timeD", "42"}, {"defaultStartTimeIndex", "18"},
      {"defaultEndTimeIndex", "19"}, {"defremindme", "1"}, {"defremindunits", "1"}, {"defremindtime", "20"}};
  for (const auto& [name, value] : expected) EXPECT_EQ(values[name], value) << name;

  SettingsSession s(device, {}, false);
  s.Open();
  s.ShowPage(kTimes);
  const json lead = s.Control(kTimes, IDC_DEFREMINDTIME);
  EXPECT_EQ(SettingsSession::TextOf(lead), "20");
  EXPECT_EQ(lead["selected"], -1);  // not one of the list's
  EXPECT_EQ(s.Control(kTimes, IDC_DEFREMINDUNITS)["selected"], 1);
  EXPECT_EQ(s.Control(kTimes, IDC_DEFREMINDME)["checked"], true);
  EXPECT_EQ(s.Control(kTimes, IDC_TIME_A)["selected"], 10);
  // A text that is not a number is accepted without a message and stored as 0.
  s.SetText(kTimes, IDC_DEFREMINDTIME, "soon");
  s.Ok();
  EXPECT_EQ(s.Quit(), 0);
  EXPECT_EQ(RegistryValues(device)["defremindtime"], "0");
}

class TimesPagePaint : public testing::TestWithParam<Resolution> {};

// The rule over 1801, the brackets from the boundary lists to the period
// labels, and the dark blue headings.
TEST_P(TimesPagePaint, RuleBracketsAndHeadings) {
  TempDevice device;
  SettingsSession s(device, {"--screen", GetParam().screen, "--dpi", GetParam().dpi});
  s.Open();
  s.ShowPage(kTimes);
  const json rule = s.Control(kTimes, IDC_TIMES_RULE)["rect"];
  const json a = s.Control(kTimes, IDC_TIME_A)["rect"];
  const json morning = s.Control(kTimes, IDC_MORNING_LABEL)["rect"];
  const json heading = s.Control(kTimes, IDC_TIMES_INDICATOR_HEADING)["rect"];
  // The probe collects named rows and boxes into one script, the session reads their pixels in one
  // go, and Split sorts these back under the names.
  Probe probe;
  const int w = rule[2].get<int>() - rule[0].get<int>();
  const int ruleY = (rule[1].get<int>() + rule[3].get<int>()) / 2;
  // The rule is drawn with a margin of a twentieth of its width on each side, and the row stays
  // two pixels clear of both ends. For a width of 200 it runs from 12 to 188, and the row below it
  // covers 0 to 8, where nothing may be drawn.
  probe.Row("rule", rule[0].get<int>() + w / 20 + 2, rule[2].get<int>() - w / 20 - 2, ruleY);
  probe.Row("beyond the rule", rule[0].get<int>(), rule[0].get<int>() + w / 20 - 2, ruleY);
  const int h = a[3].get<int>() - a[1].get<int>();
  const int yA = (a[1].get<int>() + a[3].get<int>()) / 2;
  // The bracket leaves a gap of a quarter of the list's height at both ends, and the row starts
  // one pixel further in. A height of 20 puts it six pixels from the list and six from the label.
  probe.Row("bracket", a[2].get<int>() + h / 4 + 1, morning[0].get<int>() - h / 4 - 1, yA);
  probe.Box("heading", heading[0], heading[2], heading[1], heading[3]);
  const std::vector<uint32_t> pixels = s.Pixels(probe.script);
  auto seen = probe.Split(pixels);
  // The count equals the size only if each pixel of the row has the colour, so a broken or
  // misplaced line fails.
  EXPECT_EQ(seen["rule"].count(0x999999), seen["rule"].size());
  EXPECT_EQ(seen["beyond the rule"].count(0x999999), 0u);
  EXPECT_EQ(seen["bracket"].count(0x0000C8), seen["bracket"].size());
  // The box holds the background as well as the letters, so it is enough that some pixels have the
  // heading colour.
  EXPECT_GT(seen["heading"].count(0x000099), 0u);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, TimesPagePaint,
                         testing::Values(Resolution{"240x320", "96"}, Resolution{"480x640", "192"}), ResolutionName);

// Reads the entries as plain strings, so that they can be compared, counted and sorted with the
// standard algorithms.
std::vector<std::string> Texts(const json& list) { return list["items"].get<std::vector<std::string>>(); }

TEST(PretextPageE2E, AddingAStoredTextAddsNothingAndSeveralDeleteAtOnce) {
  TempDevice device;
  {
    SettingsSession s(device);
    s.Open();
    s.ShowPage(kPretext);
    std::vector<std::string> texts = Texts(s.Control(kPretext, IDC_PRETEXT_LIST));
    ASSERT_EQ(texts.size(), 20u);  // the first start's subjects, sorted
    EXPECT_EQ(texts.front(), "Anniversary");
    EXPECT_EQ(s.Control(kPretext, IDC_PRETEXT_EDIT)["focused"], true);

    // The text with its trailing space counts as stored already. The box is cleared as after a
    // real addition, but the list stays the same.
    s.SetText(kPretext, IDC_PRETEXT_EDIT, "Call ");
    s.Tap(kPretext, IDC_PRETEXT_ADD);
    EXPECT_EQ(s.Control(kPretext, IDC_PRETEXT_EDIT)["text"], "");
    EXPECT_EQ(Texts(s.Control(kPretext, IDC_PRETEXT_LIST)), texts);

    s.SetText(kPretext, IDC_PRETEXT_EDIT, "Gym");
    s.Tap(kPretext, IDC_PRETEXT_ADD);
    EXPECT_EQ(s.Control(kPretext, IDC_PRETEXT_EDIT)["text"], "");
    // The focus goes back to the edit box after the button, ready for the next text.
    EXPECT_EQ(s.Control(kPretext, IDC_PRETEXT_EDIT)["focused"], true);
    texts = Texts(s.Control(kPretext, IDC_PRETEXT_LIST));
    EXPECT_EQ(texts.size(), 21u);
    // The new text goes to its sorted place and not to the end, so the entry numbers used below
    // depend on the order with "Gym" in it.
    EXPECT_TRUE(std::is_sorted(texts.begin(), texts.end()));

    // The three entries are not all neighbours. Removing them from the front would shift the rest,
    // so that number 1 would mean the former entry 2; checking the names, not just 21 - 3 = 18,
    // catches that.
    for (int i : {0, 1, 3}) s.TapEntry(kPretext, IDC_PRETEXT_LIST, i);  // Anniversary, Appointment, Business
    EXPECT_EQ(s.Control(kPretext, IDC_PRETEXT_LIST)["selected"], json({0, 1, 3}));
    s.Tap(kPretext, IDC_PRETEXT_DELETE);
    texts = Texts(s.Control(kPretext, IDC_PRETEXT_LIST));
    EXPECT_EQ(texts.size(), 18u);
    for (const char* gone : {"Anniversary", "Appointment", "Business"})
      EXPECT_EQ(std::count(texts.begin(), texts.end(), gone), 0) << gone;
    // Stored at once: cancel keeps them, and the editor offers them.
    s.Cancel();
    // The editor is opened in the same run, so its subject list must have followed both the
    // addition and the deletion.
    const json subjects = NewAppointmentField(s, IDC_EDIT_SUBJECT);
    const std::vector<std::string> offered = subjects["items"].get<std::vector<std::string>>();
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "Gym"), 1);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), "Business"), 0);
    EXPECT_EQ(s.Quit(), 0);
  }
  SettingsSession s(device, {}, false);
  s.Open();
  s.ShowPage(kPretext);
  const std::vector<std::string> texts = Texts(s.Control(kPretext, IDC_PRETEXT_LIST));
  EXPECT_EQ(texts.size(), 18u);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Gym"), 1);
}

TEST(PretextPageE2E, TheLocationListIsItsOwnAndTheNextOpeningStartsOnSubjects) {
  TempDevice device;
  {
    SettingsSession s(device);
    s.Open();
    s.ShowPage(kPretext);
    s.Choose(kPretext, IDC_PRETEXT_LIST_CHOICE, 1);
    // On a new device the location list is empty, while the subjects come with their first twenty
    // texts.
    EXPECT_TRUE(Texts(s.Control(kPretext, IDC_PRETEXT_LIST)).empty());
    s.SetText(kPretext, IDC_PRETEXT_EDIT, "Room 2");
    s.Tap(kPretext, IDC_PRETEXT_ADD);
    EXPECT_EQ(Texts(s.Control(kPretext, IDC_PRETEXT_LIST)), std::vector<std::string>({"Room 2"}));
    // Going back to the subjects shows that the page refills the list for the chosen kind and that
    // the location was not added to both.
    s.Choose(kPretext, IDC_PRETEXT_LIST_CHOICE, 0);
    std::vector<std::string> subjects = Texts(s.Control(kPretext, IDC_PRETEXT_LIST));
    EXPECT_EQ(subjects.size(), 20u);
    EXPECT_EQ(std::count(subjects.begin(), subjects.end(), "Room 2"), 0);
    s.Ok();
    EXPECT_EQ(s.Quit(), 0);
  }
  SettingsSession s(device, {}, false);
  s.Open();
  s.ShowPage(kPretext);
  EXPECT_EQ(s.Control(kPretext, IDC_PRETEXT_LIST_CHOICE)["selected"], 0);
  // The stored location is still there after the restart, under its own choice.
  s.Choose(kPretext, IDC_PRETEXT_LIST_CHOICE, 1);
  EXPECT_EQ(Texts(s.Control(kPretext, IDC_PRETEXT_LIST)), std::vector<std::string>({"Room 2"}));
}

}  // namespace
