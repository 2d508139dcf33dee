// The picker in categories mode end to end, on both platform generations:
// the device's labels with the appointment's own, the first second, the
// alphabet bar, adding and removing labels, and the picked text stored.
#include <algorithm>

#include "tests/e2e/picker_support.h"

namespace {

using namespace picker_e2e;

const std::vector<std::string> kOlder = {"--os", "3"};
const std::vector<std::string> kNewest = {"--os", "5"};

bool SetText(const TempDevice& device, const std::string& name, const std::string& text) {
  return RunTool({RegtoolPath(), "--device", device.path(), "set", "HKCR\\Mistraven\\Tamberlinovex", name, "--sz",
                  text})
             .exitCode == 0;
}

TEST(PickerCategoriesE2E, TheDeviceLabelsComeFirstAndTheAppointmentsOwnAreAddedTicked) {
  struct Case {
    const char* name;
    std::vector<std::string> os;
    std::vector<std::string> setup;  // pimtool commands
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"older", kOlder, {}, {"Business", "Holiday", "Personal", "Ideas", "Phone Calls", "Miscellaneous", "Trip Plan"}},
      // The calendar's B and H with the contacts' B and P: the second B is left out.
      {"newest", kNewest,
       {"categories add B", "categories add H", "categories add Holiday", "contacts add --file-as X --categories 'B, P'"},
       {"B", "H", "Holiday", "P", "Trip Plan"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDevice device;
    for (const std::string& command : c.setup) Pimtool(device, command);
    const long oid = Add(device, "Trip", "2009-03-02 09:00", "2009-03-02 10:00", "--categories 'Holiday, Trip Plan'");
    ASSERT_NE(oid, 0);
    PickerRun app(device, "2009-03-02T08:00", 0, c.os);
    OpenRow(app, "Trip");
    app.EditorRun::Tap(kCategoriesField);
    ASSERT_FALSE(app.Picker().is_null());
    EXPECT_EQ(app.Rows(), c.rows);
    EXPECT_EQ(app.Ticked(), (std::vector<std::string>{"Holiday", "Trip Plan"}));
    // The tap that opened it, or any in the first second, ticks nothing.
    app.TapRow(0);
    EXPECT_EQ(app.Ticked(), (std::vector<std::string>{"Holiday", "Trip Plan"}));
    EXPECT_EQ(app.PickerState()["guard"], 1);
    app.Send("wait 1000");
    // A double tap counts once: its second tap is swallowed.
    const json list = app.P(kRows);
    app.Send("dbltap " + std::to_string(list["rect"][0].get<int>() + 40) + " " +
             std::to_string(list["rect"][1].get<int>() + list["rowHeight"].get<int>() / 2));
    app.Dump();
    EXPECT_EQ(app.Ticked(), (std::vector<std::string>{c.rows[0], "Holiday", "Trip Plan"}));
    app.Send("wait 1000");
    const int holiday = (int)(std::find(c.rows.begin(), c.rows.end(), "Holiday") - c.rows.begin());
    app.TapRow(holiday);
    const std::string picked = c.rows[0] + ",Trip Plan";
    EXPECT_EQ(app.Ticked(), (std::vector<std::string>{c.rows[0], "Trip Plan"}));
    app.PickerOk();
    ASSERT_TRUE(app.Picker().is_null());
    EXPECT_EQ(app.Text(kCategoriesField), picked);
    app.Ok();
    EXPECT_EQ(Show(device, oid)["categories"], picked);

    // Untick everything: OK leaves the appointment without categories.
    OpenRow(app, "Trip");
    app.OpenPicker(kCategoriesField);
    EXPECT_EQ(app.Ticked(), (std::vector<std::string>{c.rows[0], "Trip Plan"}));
    app.PTap(kTickAll);
    EXPECT_EQ(app.Ticked().size(), c.rows.size());
    app.PTap(kUntickAll);
    EXPECT_TRUE(app.Ticked().empty());
    app.PickerOk();
    EXPECT_EQ(app.Text(kCategoriesField), "No Categories...");
    app.Ok();
    EXPECT_EQ(Show(device, oid)["categories"], "");
    EXPECT_TRUE(app.Messages().empty());
    app.Quit();
  }
}

TEST(PickerCategoriesE2E, TheAlphabetBarJumpsByLetterAndBothBarsOutliveTheProgram) {
  TempDevice device;
  for (const char* label : {"Business", "Holiday", "Personal", "Ideas", "'Phone Calls'", "Miscellaneous"})
    Pimtool(device, std::string("--os 3 categories remove ") + label);
  std::vector<std::string> labels = {"Kilo", "Lima", "Mike", "9 Lives", "November", "apple",  "Oscar",
                                     "Banana", "Papa", "Quebec", "bravo", "Romeo", "Sierra", "Tango"};
  for (int i = 10; i < 30; i++) labels.push_back("Zulu " + std::to_string(i));
  labels.push_back("Yankee");
  for (const std::string& label : labels) ASSERT_EQ(Pimtool(device, "--os 3 categories add '" + label + "'"), "");
  int listTop = 0;
  {
    PickerRun app(device, "2009-03-02T08:00", 0, kOlder);
    app.Send("command 40001");
    app.OpenPicker(kCategoriesField);
    EXPECT_EQ(app.Rows(), labels);
    EXPECT_FALSE(app.PVisible(kLabelEdit));
    listTop = app.P(kRows)["rect"][1];
    app.PTap(kAlphabetIcon);
    const json bar = app.PickerState()["alphabetBar"];
    const int barHeight = bar[3].get<int>() - bar[1].get<int>();
    EXPECT_GT(barHeight, 0);
    EXPECT_EQ(app.P(kRows)["rect"][1], listTop + barHeight);  // the list moves down by the bar
    // "#ab" three times: a non-letter, then a, then b; a fourth time starts over.
    const int tops[] = {3, 5, 7, 3};
    for (int top : tops) {
      app.TapCell(0);
      EXPECT_EQ(app.Top(), top);
    }
    app.TapCell(8);  // "x": no such row, the list stays
    EXPECT_EQ(app.Top(), 3);
    app.TapCell(8);  // "y": Yankee is the last row, so the list ends with it
    const int rows = (int)labels.size();
    const json list = app.P(kRows);
    const int perPage = (list["rect"][3].get<int>() - list["rect"][1].get<int>()) / list["rowHeight"].get<int>();
    EXPECT_EQ(app.Top(), rows - perPage);
    app.TapCell(7);  // "u": none either
    EXPECT_EQ(app.Top(), rows - perPage);
    app.PTap(kAddDeleteIcon);
    EXPECT_TRUE(app.PVisible(kLabelEdit));
    EXPECT_GT(app.P(kRows)["rect"][1].get<int>(), listTop + barHeight);
    app.PTap(kPickerCancel);  // cancel keeps the bars too
    app.Quit();
  }
  PickerRun again(device, "2009-03-02T08:00", 0, kOlder);
  again.Send("command 40001");
  again.OpenPicker(kCategoriesField);
  EXPECT_EQ(again.PickerState()["abcbarshow"], 1);
  EXPECT_EQ(again.PickerState()["adddeletebarshow"], 1);
  EXPECT_TRUE(again.PVisible(kLabelEdit));
  // The bars go again, and stay gone. (The Day view opens at a restart: the first start's note is gone.)
  again.PTap(kAlphabetIcon);
  again.PTap(kAddDeleteIcon);
  EXPECT_EQ(again.P(kRows)["rect"][1], listTop);
  again.PickerOk();
  again.Quit();
  PickerRun third(device, "2009-03-02T08:00", 0, kOlder);
  third.Send("command 40001");
  third.OpenPicker(kCategoriesField);
  EXPECT_EQ(third.PickerState()["abcbarshow"], 0);
  EXPECT_EQ(third.PickerState()["adddeletebarshow"], 0);
  third.Quit();
}

TEST(PickerCategoriesE2E, AddingAndRemovingLabelsOnTheOlderGenerations) {
  TempDevice device;
  ASSERT_TRUE(SetSetting(device, "adddeletebarshow", 1));
  ASSERT_TRUE(SetText(device, "strdefcategory", "Ideas"));
  ASSERT_EQ(Pimtool(device, "--os 3 contacts add --file-as Jane --email jane@work.org --categories Personal"),
            "1000");
  PickerRun app(device, "2009-03-02T08:00", 1, kOlder);
  app.Send("command 40001");
  app.OpenPicker(kCategoriesField);
  EXPECT_TRUE(app.PVisible(kDelete));
  EXPECT_FALSE(app.PEnabled(kAdd));
  app.TapRow(1);  // Holiday: ticked, and into the edit for removal
  EXPECT_EQ(app.P(kLabelEdit)["text"], "Holiday");
  EXPECT_TRUE(app.PEnabled(kDelete));

  EXPECT_FALSE(app.SipOn());
  app.TypeLabel("holiday");
  EXPECT_TRUE(app.SipOn());  // the edit raises the input panel
  EXPECT_TRUE(app.PEnabled(kAdd));
  app.PTap(kAdd);
  EXPECT_EQ(app.Messages(),
            (std::vector<std::string>{"Error: The category label you entered is already in the Category Database!"}));
  app.Answer("OK");
  app.TypeLabel("  Gym ");
  app.PTap(kAdd);
  EXPECT_TRUE(app.Messages().empty());
  EXPECT_EQ(app.Rows().back(), "Gym");
  // The ticks stay: the default category a new appointment starts with, and the one made.
  EXPECT_EQ(app.Ticked(), (std::vector<std::string>{"Holiday", "Ideas"}));
  EXPECT_EQ(app.P(kLabelEdit)["text"], "");
  EXPECT_NE(Pimtool(device, "--os 3 categories list").find("Gym\t7\t1\t0\t0\t0"), std::string::npos);

  app.TypeLabel("Ideas");  // the default category
  app.PTap(kDelete);
  EXPECT_EQ(app.Messages(), (std::vector<std::string>{
                                "Error: Cannot remove the selected category, since it is being used as the default "
                                "category in 'Settings->Options'"}));
  app.Answer("OK");
  EXPECT_NE(Pimtool(device, "--os 3 categories list").find("Ideas\t4\t1"), std::string::npos);

  app.TypeLabel("Phone Calls");  // unused: it goes
  app.PTap(kDelete);
  EXPECT_TRUE(app.Messages().empty());
  EXPECT_EQ(app.Rows(),
            (std::vector<std::string>{"Business", "Holiday", "Personal", "Ideas", "Miscellaneous", "Gym"}));
  EXPECT_FALSE(app.PEnabled(kDelete));
  app.TapRow(2);  // Personal, which Jane carries: asked, then only marked
  EXPECT_EQ(app.P(kLabelEdit)["text"], "Personal");
  app.PTap(kDelete);
  EXPECT_EQ(app.Messages(),
            (std::vector<std::string>{"Info: This category label is currently being referenced by an existing "
                                      "Appointment, Task, or Contact entry on your device, so the label will be "
                                      "marked for removal"}));
  app.Answer("OK");
  EXPECT_NE(Pimtool(device, "--os 3 categories list").find("Personal\t3\t0\t0\t0\t1"), std::string::npos);
  EXPECT_EQ(app.Rows()[2], "Personal");
  app.PickerOk();
  EXPECT_FALSE(app.SipOn());
  EXPECT_EQ(app.Text(kCategoriesField), "Holiday,Personal,Ideas");
  app.Quit();
}

TEST(PickerCategoriesE2E, OnTheNewestGenerationAnAddedLabelStaysInThePicker) {
  TempDevice device;
  ASSERT_TRUE(SetSetting(device, "adddeletebarshow", 1));
  Pimtool(device, "categories add Work");
  PickerRun app(device, "2009-03-02T08:00", 1, kNewest);
  app.Send("command 40001");
  app.OpenPicker(kCategoriesField);
  EXPECT_FALSE(app.PVisible(kDelete));
  EXPECT_TRUE(app.PVisible(kAdd));
  app.TypeLabel("work");
  app.PTap(kAdd);
  EXPECT_EQ(app.Messages(),
            (std::vector<std::string>{"Error: The category label you entered is already in the Category Database!"}));
  app.Answer("OK");
  app.TypeLabel("Gym");
  app.PTap(kAdd);
  // A long label is kept with its first 29 characters, and counts as there once it is.
  for (int i = 0; i < 2; i++) {
    app.TypeLabel("A label of thirty-five characters.");
    app.PTap(kAdd);
  }
  EXPECT_EQ(app.Messages(),
            (std::vector<std::string>{"Error: The category label you entered is already in the Category Database!"}));
  app.Answer("OK");
  EXPECT_EQ(app.Rows(), (std::vector<std::string>{"Work", "Gym", "A label of thirty-five charac"}));
  EXPECT_EQ(Pimtool(device, "categories list"), "Work");
  app.TapRow(1);
  app.PickerOk();
  EXPECT_EQ(app.Text(kCategoriesField), "Gym");
  app.Quit();
}

}  // namespace

namespace {

// The pixels of the Day view's first row.
std::vector<uint32_t> FirstRowPixels(PickerRun& app) {
  const json list = DayList(app.Dump());
  const int top = list["rect"][1].get<int>() + list["headerHeight"].get<int>();
  return app.Pixels(json::array({list["rect"][0], top, list["rect"][2], top + list["rowHeight"].get<int>()}));
}

TEST(PickerCategoriesE2E, PickedCategoriesAreStoredAndTheDayViewShowsTheirIcon) {
  TempDevice device;
  ASSERT_TRUE(SetSetting(device, "categoryiconflag", 1));
  ASSERT_TRUE(SetSetting(device, "displayicon0", 3));
  ASSERT_TRUE(SetText(device, "displayiconstring0", "Holiday"));
  const long oid = Add(device, "Trip", "2009-03-02 09:00", "2009-03-02 10:00");
  PickerRun app(device, "2009-03-02T08:00", 0, kOlder);
  OpenRow(app, "Trip");
  app.Ok();  // the row as a save leaves it, without a category
  const std::vector<uint32_t> plain = FirstRowPixels(app);
  OpenRow(app, "Trip");
  app.OpenPicker(kCategoriesField);
  app.TapRow(1);
  app.TapRow(3);
  app.PickerOk();
  EXPECT_EQ(app.Text(kCategoriesField), "Holiday,Ideas");
  app.Ok();
  EXPECT_EQ(Show(device, oid)["categories"], "Holiday,Ideas");
  EXPECT_EQ(List(device, "2009-03-02", "2009-03-02").size(), 1u);
  EXPECT_NE(FirstRowPixels(app), plain);  // the Holiday icon in the row
  EXPECT_NE(Pimtool(device, "--os 3 categories list").find("Holiday\t2\t1\t1\t0\t0"), std::string::npos);
  app.Quit();
}

// Stores a colour for the label in the settings volume, as the Category page would.
bool StoreCategoryColor(const TempDevice& device, const std::string& label, uint32_t color) {
  setenv("TBX_CATEGORY", label.c_str(), 1);
  setenv("TBX_CATEGORY_COLOR", std::to_string(color).c_str(), 1);
  const int code = RunProgram(TestApp("category_color_app"), "", device).exitCode;
  unsetenv("TBX_CATEGORY");
  unsetenv("TBX_CATEGORY_COLOR");
  return code == 0;
}

TEST(PickerCategoriesE2E, TheDayViewRowTakesThePickedCategorysColour) {
  TempDevice device;
  ASSERT_TRUE(SetSetting(device, "rowcolorindex", 2));  // rows coloured by their first category
  ASSERT_TRUE(StoreCategoryColor(device, "Travel", 0x00FFFF));  // RGB(255, 255, 0)
  Add(device, "Trip", "2009-03-02 09:00", "2009-03-02 10:00");
  Pimtool(device, "--os 3 categories add Travel");
  PickerRun app(device, "2009-03-02T08:00", 0, kOlder);
  auto rowColour = [&] {
    const json list = DayList(app.Dump());
    const int y = list["rect"][1].get<int>() + list["headerHeight"].get<int>() + list["rowHeight"].get<int>() / 2;
    return app.Pixels(json::array({list["rect"][2].get<int>() - 12, y, list["rect"][2].get<int>() - 11, y + 1}))[0];
  };
  OpenRow(app, "Trip");
  app.Ok();
  EXPECT_EQ(rowColour(), 0xFFFFFFu);
  OpenRow(app, "Trip");
  app.OpenPicker(kCategoriesField);
  ASSERT_EQ(app.Rows().back(), "Travel");
  app.TapRow((int)app.Rows().size() - 1);
  app.PickerOk();
  app.Ok();
  EXPECT_EQ(rowColour(), 0xFFFF00u);
  app.Quit();
}

}  // namespace
