// The Day view end to end: appointments added by pimtool, the running
// program driven through the automation interface, its dump, pixels and
// the store contents checked.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/e2e_support.h"
#include "tests/support/small_disk.h"

namespace {

using nlohmann::json;

// Lines of `pimtool list` for one day.
std::vector<std::string> ListDay(const TempDevice& device, const std::string& day) { return List(device, day, day); }

// The program in the Day view of its clock's day, kept running so the test
// can read its dump before deciding where to tap.
class DayView {
 public:
  DayView(const TempDevice& device, const std::string& clock, const std::vector<std::string>& extra = {})
      : startMode_(SetSetting(device, "startmode", 0)), program_(AppPath(), device, Arguments(clock, extra)) {
    program_.Send(std::string(kCloseFirstStartNote) + "idle");
  }
  json Dump() {
    program_.Send("idle");
    return program_.Dump();
  }
  // Returns once the program has done the lines, so the store can be read
  // next (without the round trip a pimtool read raced the program's write).
  void Send(const std::string& lines) {
    program_.Send(lines);
    Pixel(0, 0);
  }
  uint32_t Pixel(int x, int y) {
    program_.Send("idle\npixel " + std::to_string(x) + " " + std::to_string(y));
    for (;;) {
      std::string line = program_.ReadLine();
      if (line.empty()) return 0xFFFFFFFF;
      if (line[0] == '#') return (uint32_t)std::stoul(line.substr(1), nullptr, 16);
    }
  }
  // Ends the program; a crash or a leak report fails the test.
  ProgramResult Quit() {
    program_.Send("quit");
    ProgramResult result = program_.Finish();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return result;
  }

 private:
  // Static because the constructor calls it while the members are still being initialised.
  static std::vector<std::string> Arguments(const std::string& clock, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--clock", clock};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
  // Must stay declared above program_: members are initialised in declaration order, whatever the
  // order of the initialiser list, and the program would otherwise start before the setting is
  // stored.
  bool startMode_;  // startmode 0 is stored before the program starts
  RunningProgram program_;
};

// The Day view window: the dialog that holds list 222.
json DayViewWindow(const json& dump) {
  // Prompts and message boxes share the dialog class #32770, so the class alone does not identify
  // the Day view; the list inside it does.
  for (const json& w : dump["windows"])
    if (w.value("class", "") == "#32770" && !DayList(w).is_null()) return w;
  return nullptr;
}

// The tests read column 0 as the time label, 1 as the icon and 2 as the subject. A null list gives
// an empty vector, so a comparison fails with a readable difference instead of a JSON exception.
std::vector<std::string> Column(const json& list, int column) {
  std::vector<std::string> out;
  if (list.is_null()) return out;
  for (const json& row : list["rows"]) out.push_back(row[column]);
  return out;
}

// The screen point of a row's cell: x inside the list, y at the row's middle.
struct Point {
  int x, y;
};
// The 1 added on both axes steps over the list's border. With the list's top at 50, a header of 20
// and rows of 18, row 2 is at y = 71 + 36 + 9 = 116. The row need not exist: a number past the
// last row gives a point in the empty area, which the hold and paste tests use. Scrolling is not
// taken into account.
Point RowPoint(const json& list, int row, int x) {
  const int top = list["rect"][1].get<int>() + 1 + list["headerHeight"].get<int>();
  const int height = list["rowHeight"];
  return {list["rect"][0].get<int>() + 1 + x, top + row * height + height / 2};
}

std::string At(Point p) { return std::to_string(p.x) + " " + std::to_string(p.y); }

// #32768 is the window class Windows gives popup menus; the result is null while no menu is open.
json PopupMenu(const json& dump) { return FindWindowIn(dump, "#32768"); }

TEST(DayViewE2E, LabelsOfTheEdgeCasesOnTheirDays) {
  TempDevice device;
  ASSERT_NE(Add(device, "overnight", "2024-03-05 23:00", "2024-03-06 01:00"), 0);
  Add(device, "three days", "2024-03-04 10:00", "2024-03-06 10:00");
  Add(device, "to midnight", "2024-03-05 20:00", "2024-03-06 00:00");
  Add(device, "holiday", "2024-03-05 00:00", "2024-03-05 00:00", "--all-day");
  Add(device, "work", "2024-03-05 09:05", "2024-03-05 17:30");
  DayView app(device, "2024-03-05T08:00");
  json list = DayList(app.Dump());
  ASSERT_FALSE(list.is_null());
  // In start order: the three-day appointment began the day before.
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"multiday", "All Day", "9:05a-5:30p", "8:00p-multiday",
                                                         "11:00p-multiday"}));
  app.Send("key right");
  json dump = app.Dump();
  EXPECT_EQ(dump["app"]["dayViewDate"], "2024-03-06");
  list = DayList(dump);
  EXPECT_EQ(Column(list, 0), (std::vector<std::string>{"multiday-10:00a", "multiday-12:00a", "multiday-1:00a"}));
  EXPECT_EQ(Column(list, 2), (std::vector<std::string>{"three days", "to midnight", "overnight"}));
  app.Send("key right");
  list = DayList(app.Dump());
  EXPECT_EQ(Column(list, 0), std::vector<std::string>{"No Appointments"});
  app.Quit();
}

TEST(DayViewE2E, TwentyFourHourLabels) {
  TempDevice device;
  ASSERT_TRUE(SetSetting(device, "timeformat", 1));
  Add(device, "work", "2024-03-05 09:05", "2024-03-05 17:30");
  DayView app(device, "2024-03-05T08:00");
  EXPECT_EQ(Column(DayList(app.Dump()), 0), std::vector<std::string>{"9:05-17:30"});
  app.Quit();
}

TEST(DayViewE2E, KeysMoveByDaysAndWeeksAndEnterGoesToToday) {
  TempDevice device;
  DayView app(device, "2024-03-05T08:00");
  // The steps build on each other, each starting from the date the last one reached. Two weeks up
  // from 12 March is 27 February because 2024 is a leap year, and Enter returns to the day of the
  // clock, not to the start of the step.
  const struct {
    const char* keys;
    const char* date;
  } steps[] = {{"key down", "2024-03-12"}, {"key up\nkey up", "2024-02-27"}, {"key left", "2024-02-26"},
               {"key right\nkey right", "2024-02-28"}, {"key enter", "2024-03-05"}};
  for (const auto& step : steps) {
    app.Send(step.keys);
    json dump = app.Dump();
    EXPECT_EQ(dump["app"]["dayViewDate"], step.date) << step.keys;
    EXPECT_EQ(dump["app"]["displayedDate"], step.date) << step.keys;
  }
  app.Quit();
}

TEST(DayViewE2E, WrappedSubjectIsSelectedWhole) {
  TempDevice device;
  ASSERT_TRUE(SetSetting(device, "wrapsubject", 1));
  Add(device, "first", "2024-03-05 08:00", "2024-03-05 08:30");
  Add(device, "a long subject that will never fit into a single row of this narrow list", "2024-03-05 09:00",
      "2024-03-05 10:00");
  DayView app(device, "2024-03-05T08:00");
  json list = DayList(app.Dump());
  const int rows = (int)list["rows"].size();
  // Row 0 is "first", so three rows mean that the long subject was split into at least two pieces;
  // with fewer, the tap below would prove nothing.
  ASSERT_GE(rows, 3);
  // Tap the last piece: every piece of that appointment is selected.
  app.Send("tap " + At(RowPoint(list, rows - 1, 150)));
  json dump = app.Dump();
  list = DayList(dump);
  std::vector<int> expected;
  for (int r = 1; r < rows; r++) expected.push_back(r);
  EXPECT_EQ(list["selected"].get<std::vector<int>>(), expected);
  // The program keeps the first row of the appointment, not the piece that was tapped.
  EXPECT_EQ(dump["app"]["selectedRow"], 1);
  app.Quit();
}

TEST(DayViewE2E, HoldOnTheEmptyAreaWithAnEmptyClipboard) {
  TempDevice device;
  Add(device, "only", "2024-03-05 08:00", "2024-03-05 08:30");
  DayView app(device, "2024-03-05T08:00");
  json list = DayList(app.Dump());
  // Row 6 lies below the only appointment. The stylus goes down and is not lifted, since it is the
  // wait that turns the press into a hold and opens the menu.
  app.Send("down " + At(RowPoint(list, 6, 100)) + "\nwait 400");
  json dump = app.Dump();
  // -2 is what the program reports after a hold outside the rows.
  EXPECT_EQ(dump["app"]["selectedRow"], -2);
  json menu = PopupMenu(dump);
  ASSERT_FALSE(menu.is_null());
  std::vector<std::string> enabled;
  for (const json& item : menu["items"])
    if (item.value("enabled", false)) enabled.push_back(item["text"]);
  // With no row under the stylus and nothing to paste, creating is the only command left enabled.
  EXPECT_EQ(enabled, std::vector<std::string>{"Создать"});
  // Opened at (100, 100) of the Day view's client area.
  json dayView = DayViewWindow(dump);
  EXPECT_EQ(menu["rect"][0].get<int>(), dayView["rect"][0].get<int>() + 100);
  EXPECT_EQ(menu["rect"][1].get<int>(), dayView["rect"][1].get<int>() + 100);
  // Closes the menu first and only then lifts the stylus that has been down since the hold.
  app.Send("key escape\nup " + At(RowPoint(list, 6, 100)));
  app.Quit();
}

// The menu of a hold on a row opens at the held point.
TEST(DayViewE2E, HoldOnARowOpensTheMenuAtThePoint) {
  TempDevice device;
  Add(device, "only", "2024-03-05 08:00", "2024-03-05 08:30");
  DayView app(device, "2024-03-05T08:00");
  const Point held = RowPoint(DayList(app.Dump()), 0, 100);
  app.Send("down " + At(held) + "\nwait 400");
  json menu = PopupMenu(app.Dump());
  ASSERT_FALSE(menu.is_null());
  EXPECT_EQ(menu["rect"][0].get<int>(), held.x);
  EXPECT_EQ(menu["rect"][1].get<int>(), held.y);
  app.Send("key escape\nup " + At(held));
  app.Quit();
}

// Holds the stylus on the row (or, past the rows, on the empty area) and
// picks the menu item with that text.
void MenuCommand(DayView& app, const json& list, int row, const std::string& text) {
  // The menu places itself, so the item's rectangle is read from a fresh dump and its middle
  // tapped. A missing menu or item is recorded as a failure, but ASSERT leaves only this function:
  // the calling test runs on.
  app.Send("down " + At(RowPoint(list, row, 150)) + "\nwait 400");
  json menu = PopupMenu(app.Dump());
  ASSERT_FALSE(menu.is_null()) << text;
  for (const json& item : menu["items"]) {
    if (item.value("text", "") != text) continue;
    const auto& r = item["rect"];
    app.Send("tap " + std::to_string((r[0].get<int>() + r[2].get<int>()) / 2) + " " +
             std::to_string((r[1].get<int>() + r[3].get<int>()) / 2));
    return;
  }
  ADD_FAILURE() << "no menu item " << text;
}

TEST(DayViewE2E, CopyPastesTwiceAndCutMovesOnce) {
  TempDevice device;
  const long oid = Add(device, "lunch", "2024-03-05 12:00", "2024-03-05 13:00");
  DayView app(device, "2024-03-05T08:00");
  json list = DayList(app.Dump());
  MenuCommand(app, list, 0, "Копировать");
  json dump = app.Dump();
  EXPECT_EQ(dump["app"]["copiedOid"].get<long>(), oid);
  EXPECT_EQ(dump["app"]["clipboardDate"], "2024-03-05");

  // Pasting on the same day is refused.
  MenuCommand(app, list, 0, "Вставить");
  dump = app.Dump();
  EXPECT_EQ(DialogMessages(dump), std::vector<std::string>{"Error: Cannot copy into same day"});
  app.Send("key enter");

  // The empty days take the paste through the empty area below their row.
  for (const char* key : {"key right", "key right"}) {
    app.Send(key);
    list = DayList(app.Dump());
    MenuCommand(app, list, 3, "Вставить");
  }
  EXPECT_EQ(Column(DayList(app.Dump()), 2), std::vector<std::string>{"lunch"});
  EXPECT_EQ(ListDay(device, "2024-03-06").size(), 1u);
  EXPECT_EQ(ListDay(device, "2024-03-07").size(), 1u);
  EXPECT_EQ(ListDay(device, "2024-03-05").size(), 1u);

  // Cut on the 7th, paste on the 9th: moved, the clipboard empty.
  MenuCommand(app, DayList(app.Dump()), 0, "Вырезать");
  app.Send("key right\nkey right");
  MenuCommand(app, DayList(app.Dump()), 3, "Вставить");
  dump = app.Dump();
  EXPECT_EQ(dump["app"]["cutOid"], 0);
  EXPECT_EQ(dump["app"]["copiedOid"], 0);
  EXPECT_EQ(Column(DayList(dump), 2), std::vector<std::string>{"lunch"});
  EXPECT_TRUE(ListDay(device, "2024-03-07").empty());
  EXPECT_EQ(ListDay(device, "2024-03-09").size(), 1u);
  app.Quit();
}

// The button of the open prompt with that text, as a tap.
std::string TapButton(const json& dump, const std::string& text) {
  // Returns the line instead of sending it, so a caller can join two taps taken from one dump. A
  // rectangle of 40, 100, 90, 120 gives "tap 65 110"; a button that is not there gives an empty
  // string, and nothing is tapped.
  json button = FindWindowIn(dump, "BUTTON", text);
  if (button.is_null()) return "";
  const auto& r = button["rect"];
  return "tap " + std::to_string((r[0].get<int>() + r[2].get<int>()) / 2) + " " +
         std::to_string((r[1].get<int>() + r[3].get<int>()) / 2);
}

TEST(DayViewE2E, DeletePromptAnswers) {
  TempDevice device;
  Add(device, "one-off", "2024-03-05 08:00", "2024-03-05 09:00");
  // Four weekly occurrences: 5, 12, 19 and 26 March. The later checks rely on these dates.
  Add(device, "weekly", "2024-03-05 10:00", "2024-03-05 11:00", "--recur weekly --count 4");
  DayView app(device, "2024-03-05T08:00");

  // A one-off: only the confirmation; Cancel keeps it, OK deletes it.
  MenuCommand(app, DayList(app.Dump()), 0, "Удалить");
  json dump = app.Dump();
  // The Day view takes no stylus while the prompt is up.
  EXPECT_FALSE(DayViewWindow(dump)["enabled"].get<bool>());
  EXPECT_FALSE(FindWindowIn(dump, "STATIC", "Delete this Appointment?").is_null());
  // The prompt holds the series button even for a one-off, only hidden. The default of true makes
  // a missing flag fail here, as the default of false does where the button has to be visible.
  EXPECT_FALSE(FindWindowIn(dump, "BUTTON", "Удалить серию").value("visible", true));
  app.Send(TapButton(dump, "Отмена"));
  EXPECT_EQ(ListDay(device, "2024-03-05").size(), 2u);
  MenuCommand(app, DayList(app.Dump()), 0, "Удалить");
  app.Send(TapButton(app.Dump(), "OK"));
  EXPECT_EQ(Column(DayList(app.Dump()), 2), std::vector<std::string>{"weekly"});

  // A recurring one: this occurrence only, then the series.
  MenuCommand(app, DayList(app.Dump()), 0, "Удалить");
  dump = app.Dump();
  EXPECT_FALSE(FindWindowIn(dump, "STATIC", "This is a recurring appointment").is_null());
  EXPECT_TRUE(FindWindowIn(dump, "BUTTON", "Удалить серию").value("visible", false));
  // OK without the series button deletes only the occurrence of the day shown, so the 12th keeps
  // its entry.
  app.Send(TapButton(dump, "OK"));
  EXPECT_TRUE(ListDay(device, "2024-03-05").empty());
  EXPECT_EQ(ListDay(device, "2024-03-12").size(), 1u);
  // One week on, to the next occurrence, from which the whole series is then deleted.
  app.Send("key down");
  MenuCommand(app, DayList(app.Dump()), 0, "Удалить");
  dump = app.Dump();
  // The series button only makes the choice; OK carries it out. Both taps come from the same dump,
  // as the prompt stays open between them.
  app.Send(TapButton(dump, "Удалить серию") + "\n" + TapButton(dump, "OK"));
  EXPECT_TRUE(ListDay(device, "2024-03-12").empty());
  EXPECT_TRUE(ListDay(device, "2024-03-19").empty());
  app.Quit();
}

// A write the store refuses (another program holds it) is reported, and the
// store and the clipboard stay as they were, so the user can try again.
// Cuts lunch, pastes it on the next day and deletes it while the store's
// writes are refused (refusing(true) until refusing(false)): each refusal is
// reported with its message and changes nothing; afterwards the paste works.
void RefusedPasteAndDelete(const TempDevice& device, const std::function<void(bool)>& refusing,
                           const std::string& saveMessage, const std::string& deleteMessage) {
  const long oid = Add(device, "lunch", "2024-03-05 12:00", "2024-03-05 13:00");
  DayView app(device, "2024-03-05T08:00");
  MenuCommand(app, DayList(app.Dump()), 0, "Вырезать");
  app.Send("key right");
  refusing(true);
  MenuCommand(app, DayList(app.Dump()), 3, "Вставить");
  json dump = app.Dump();
  EXPECT_EQ(DialogMessages(dump), std::vector<std::string>{saveMessage});
  EXPECT_EQ(dump["app"]["cutOid"].get<long>(), oid);
  app.Send("key enter\nkey left");
  MenuCommand(app, DayList(app.Dump()), 0, "Удалить");
  app.Send(TapButton(app.Dump(), "OK"));
  EXPECT_EQ(DialogMessages(app.Dump()), std::vector<std::string>{deleteMessage});
  app.Send("key enter");
  refusing(false);
  EXPECT_EQ(ListDay(device, "2024-03-05").size(), 1u);
  EXPECT_TRUE(ListDay(device, "2024-03-06").empty());
  app.Send("key right");
  MenuCommand(app, DayList(app.Dump()), 3, "Вставить");
  EXPECT_TRUE(DialogMessages(app.Dump()).empty());
  EXPECT_TRUE(ListDay(device, "2024-03-05").empty());
  EXPECT_EQ(ListDay(device, "2024-03-06").size(), 1u);
  app.Quit();
}

TEST(DayViewE2E, RefusedPasteAndDeleteAreReportedAndChangeNothing) {
  TempDevice device;
  RefusedPasteAndDelete(device, StoreLockedWhile(device), "Error: Could not save the appointment",
                        "Error: Could not delete the appointment");
}

TEST(DayViewE2E, OnAFullDiskPasteAndDeleteSaySo) {
  TempDevice device;
  SmallDisk disk(device.path(), 2048);
  if (!disk.problem().empty()) GTEST_SKIP() << disk.problem();
  RefusedPasteAndDelete(device, [&](bool on) { on ? disk.Fill() : disk.Empty(); }, "Error: Disk Full",
                        "Error: Disk Full");
}

// A failed fetch renews the store once. Here the store cannot be opened
// again: that is said once, and no view (Day, popup, Month, Year) tries
// again until the store-restart request.
TEST(DayViewE2E, AStoreThatCannotBeReopenedIsReportedOnceInEveryView) {
  TempDevice device;
  const long gone = Add(device, "gone", "2024-03-05 09:00", "2024-03-05 10:00");
  Add(device, "kept", "2024-03-05 12:00", "2024-03-05 13:00");
  // Without notifications the program does not hear of the delete below, and
  // nothing but its connection holds the store.
  DayView app(device, "2024-03-05T08:00", {"--os", "4.20"});
  ASSERT_EQ(Column(DayList(app.Dump()), 2), (std::vector<std::string>{"gone", "kept"}));
  ASSERT_TRUE(Pim(device, {"delete", std::to_string(gone)}));
  // The store's files moved away and another file put in their place: the
  // open connection reads on from the files it has, a new one finds this.
  const std::filesystem::path away = device.File("away");
  std::filesystem::create_directory(away);
  for (const char* name : {"pim.db", "pim.db-wal", "pim.db-shm"})
    if (std::filesystem::exists(device.File(name))) std::filesystem::rename(device.File(name), away / name);
  std::ofstream(device.File("pim.db")) << "not a calendar\n";

  MenuCommand(app, DayList(app.Dump()), 0, "Удалить");
  EXPECT_EQ(PlatformMessages(app.Dump()), std::vector<std::string>{"Error: Failure to logon to app object."});
  app.Send("key enter");
  EXPECT_EQ(DialogMessages(app.Dump()), std::vector<std::string>{"Error: Error in getting appointment info"});
  app.Send("key enter");
  for (const char* step : {"key right", "key left", "command 40033", "key enter", "key enter", "command 40035",
                           "command 40032"}) {
    app.Send(step);
    const json dump = app.Dump();
    EXPECT_TRUE(PlatformMessages(dump).empty()) << step;
    EXPECT_TRUE(DialogMessages(dump).empty()) << step;
  }
  EXPECT_EQ(Column(DayList(app.Dump()), 0), std::vector<std::string>{"No Appointments"});

  // The store's files back (its log with them: a moved file is not folded on close).
  for (const auto& entry : std::filesystem::directory_iterator(away))
    std::filesystem::rename(entry.path(), device.File(entry.path().filename().string()));
  ASSERT_TRUE(Post(device, "403"));
  EXPECT_EQ(Column(DayList(app.Dump()), 2), std::vector<std::string>{"kept"});
  app.Quit();
}

// A message up over the Day view does not keep the program from ending.
TEST(DayViewE2E, QuitWithAMessageOpenEndsTheProgram) {
  TempDevice device;
  Add(device, "lunch", "2024-03-05 12:00", "2024-03-05 13:00");
  DayView app(device, "2024-03-05T08:00");
  json list = DayList(app.Dump());
  MenuCommand(app, list, 0, "Копировать");
  MenuCommand(app, list, 0, "Вставить");
  ASSERT_EQ(DialogMessages(app.Dump()), std::vector<std::string>{"Error: Cannot copy into same day"});
  app.Quit();
}

TEST(DayViewE2E, OpenPromptAnswersForARecurringAppointment) {
  TempDevice device;
  Add(device, "weekly", "2024-03-05 10:00", "2024-03-05 11:00", "--recur weekly --count 4");
  DayView app(device, "2024-03-05T08:00");
  const struct {
    const char* button;
    // The editSeries value expected once the prompt is answered: 0 for the single occurrence, 1
    // for the series.
    int series;
  } answers[] = {{"Отмена", 0}, {"OK", 0}, {"Открыть серию", 1}};
  for (const auto& answer : answers) {
    json list = DayList(app.Dump());
    app.Send("dbltap " + At(RowPoint(list, 0, 150)));
    json dump = app.Dump();
    ASSERT_FALSE(FindWindowIn(dump, "STATIC", "Это всплывающее событие").is_null()) << answer.button;
    std::string taps = TapButton(dump, answer.button);
    // Choosing the series does not close the prompt, so OK has to follow; the other two buttons
    // close it by themselves.
    if (std::string(answer.button) == "Открыть серию") taps += "\n" + TapButton(dump, "OK");
    app.Send(taps);
    dump = app.Dump();
    EXPECT_TRUE(FindWindowIn(dump, "STATIC", "Это всплывающее событие").is_null());
    if (std::string(answer.button) != "Отмена") {
      // The editor is up on the occurrence or the series; its cancel icon closes it.
      EXPECT_EQ(dump["app"]["editSeries"], answer.series) << answer.button;
      ASSERT_TRUE(dump["app"].contains("editor")) << answer.button;
      // The editor reports the opposite flag: OK gives series 0 and occurrenceMode 1, the series
      // button gives 1 and 0.
      EXPECT_EQ(dump["app"]["editor"]["occurrenceMode"], 1 - answer.series) << answer.button;
      const json cancel = FindWindowIn(dump, "STATIC", "#143");
      ASSERT_FALSE(cancel.is_null());
      app.Send("tap " + std::to_string((cancel["rect"][0].get<int>() + cancel["rect"][2].get<int>()) / 2) + " " +
               std::to_string((cancel["rect"][1].get<int>() + cancel["rect"][3].get<int>()) / 2));
      dump = app.Dump();
      EXPECT_FALSE(dump["app"].contains("editor"));
    }
    // Both values must be back to 0 however the prompt or the editor was left, so the next round
    // starts from the same state.
    EXPECT_EQ(dump["app"]["editSeries"], 0) << answer.button;
    EXPECT_EQ(dump["app"]["editOid"], 0) << answer.button;
  }
  app.Quit();
}

TEST(DayViewE2E, NotesBubbleShowsTheFirst594Characters) {
  TempDevice device;
  std::string notes;
  for (int i = 0; i < 70; i++) notes += "abcdefghi ";
  Add(device, "noted", "2024-03-05 08:00", "2024-03-05 09:00", "--body '" + notes + "'");
  DayView app(device, "2024-03-05T08:00");
  json dump = app.Dump();
  json list = DayList(dump);
  ASSERT_EQ(Column(list, 1), std::vector<std::string>{"n"});
  const int timeWidth = dump["app"]["dayColumns"][0];
  const int iconWidth = dump["app"]["dayColumns"][1];
  const std::string shown = notes.substr(0, 594) + "...";
  // A tap on the Subject column only selects.
  app.Send("tap " + At(RowPoint(list, 0, timeWidth + iconWidth + 10)));
  dump = app.Dump();
  EXPECT_EQ(dump["app"]["notesBubble"], "");
  EXPECT_EQ(DayList(dump)["selected"], json::array({0}));
  // On the Icon column the bubble opens; the taskbar keeps the program's title.
  const std::string icon = At(RowPoint(list, 0, timeWidth + iconWidth / 2));
  app.Send("down " + icon);
  dump = app.Dump();
  EXPECT_EQ(dump["app"]["notesBubble"], shown);
  EXPECT_EQ(FindWindowIn(dump, "HHTaskBar")["title"], "Tamberlinovex");
  // The stylus-up of that press, a tap elsewhere, a lift elsewhere and Escape each close it.
  const char* closings[] = {"up $", "tap 120 300", "up 5 310", "key escape"};
  for (const char* closing : closings) {
    std::string line = closing;
    if (line == "up $") line = "up " + icon;
    app.Send("wait 1000\ndown " + icon);  // no double tap with the last press
    ASSERT_EQ(app.Dump()["app"]["notesBubble"], shown) << closing;
    app.Send(line);
    dump = app.Dump();
    EXPECT_EQ(dump["app"]["notesBubble"], "") << closing;
    EXPECT_TRUE(DayList(dump)["focused"].get<bool>()) << closing;
  }
  app.Send("up " + icon);
  EXPECT_EQ(FindWindowIn(app.Dump(), "HHTaskBar")["title"], "Tamberlinovex");
  app.Quit();
}

// A weekly appointment from Tuesday 23:00 to Wednesday 01:00: on the
// Wednesday its row reads its notes, opens and deletes that occurrence.
TEST(DayViewE2E, OvernightOccurrenceOnItsSecondDay) {
  TempDevice device;
  Add(device, "night shift", "2024-03-05 23:00", "2024-03-06 01:00", "--recur weekly --count 3 --body 'bring keys'");
  DayView app(device, "2024-03-06T08:00");
  json dump = app.Dump();
  json list = DayList(dump);
  ASSERT_EQ(Column(list, 2), std::vector<std::string>{"night shift"});
  const int timeWidth = dump["app"]["dayColumns"][0];
  const int iconWidth = dump["app"]["dayColumns"][1];
  const std::string icon = At(RowPoint(list, 0, timeWidth + iconWidth / 2));
  app.Send("down " + icon);
  dump = app.Dump();
  EXPECT_EQ(dump["app"]["notesBubble"], "bring keys");
  EXPECT_TRUE(DialogMessages(dump).empty());
  app.Send("up " + icon);

  // Open: the occurrence of the 5th.
  app.Send("dbltap " + At(RowPoint(list, 0, 150)));
  app.Send(TapButton(app.Dump(), "OK"));
  dump = app.Dump();
  EXPECT_TRUE(DialogMessages(dump).empty());
  ASSERT_TRUE(dump["app"].contains("editor"));
  EXPECT_EQ(dump["app"]["editor"]["occurrenceMode"], 1);
  const json cancel = FindWindowIn(dump, "STATIC", "#143");
  ASSERT_FALSE(cancel.is_null());
  app.Send("tap " + std::to_string((cancel["rect"][0].get<int>() + cancel["rect"][2].get<int>()) / 2) + " " +
           std::to_string((cancel["rect"][1].get<int>() + cancel["rect"][3].get<int>()) / 2));

  // Delete this occurrence: the 5th goes, the next week stays.
  MenuCommand(app, DayList(app.Dump()), 0, "Удалить");
  app.Send(TapButton(app.Dump(), "OK"));
  EXPECT_TRUE(ListDay(device, "2024-03-06").empty());
  EXPECT_EQ(ListDay(device, "2024-03-13").size(), 1u);
  app.Quit();
}

// A subject too long for the screen ends at the list's edge (where the list
// puts its "..."), and the Icon column holds its icons with room to spare
// before the subject, at both resolutions.
TEST(DayViewE2E, LongSubjectEndsAtTheEdgeAndIconsKeepClearOfIt) {
  for (const auto& [screen, dpi] : {std::pair{"240x320", "96"}, std::pair{"480x640", "192"}}) {
    SCOPED_TRACE(dpi);
    TempDevice device;
    Add(device, "Quarterly budget review with the regional finance team", "2009-09-30 09:00", "2009-09-30 11:00",
        "--body notes --reminder 15");
    DayView app(device, "2009-09-30T08:00", {"--screen", screen, "--dpi", dpi});
    const json dump = app.Dump();
    const json list = DayList(dump);
    const auto& columns = dump["app"]["dayColumns"];
    const int clientWidth = list["rect"][2].get<int>() - list["rect"][0].get<int>() - 2;
    EXPECT_LE(columns[0].get<int>() + columns[1].get<int>() + columns[2].get<int>(), clientWidth);
    // The Icon column's last pixel column is as bare as its first, all down the row.
    const int iconLeft = list["rect"][0].get<int>() + 1 + columns[0].get<int>();
    const int iconRight = iconLeft + columns[1].get<int>() - 1;
    const Point row = RowPoint(list, 0, 0);
    const int height = list["rowHeight"];
    for (int y = row.y - height / 2 + 1; y < row.y + height / 2 - 1; y++)
      EXPECT_EQ(app.Pixel(iconRight, y), app.Pixel(iconLeft, y)) << "y " << y;
    app.Quit();
  }
}

TEST(DayViewE2E, AnotherProgramsAddAppearsWithoutInput) {
  TempDevice device;
  DayView app(device, "2024-03-05T08:00");
  EXPECT_EQ(Column(DayList(app.Dump()), 0), std::vector<std::string>{"No Appointments"});
  Add(device, "from outside", "2024-03-05 14:00", "2024-03-05 15:00");
  json list;
  // The change comes from another process, so its arrival time is not fixed. The loop polls up to
  // 50 times, 100 ms apart, and stops at the first list that shows it; the check after the loop
  // reports the last list if it never came.
  for (int i = 0; i < 50; i++) {
    app.Send("wait 100");
    list = DayList(app.Dump());
    if (Column(list, 2) == std::vector<std::string>{"from outside"}) break;
  }
  EXPECT_EQ(Column(list, 2), std::vector<std::string>{"from outside"});
  app.Quit();
}

TEST(DayViewE2E, RowColourButtonCyclesAndSurvivesARestart) {
  TempDevice device;
  int index = -1;
  {
    DayView app(device, "2024-03-05T08:00");
    json dump = app.Dump();
    // The starting index is read, not assumed, and the expected values are counted from it modulo
    // 4: from 2, the taps give 3, 0, 1, 2.
    index = dump["app"]["rowcolorindex"];
    const int width = dump["app"]["workWidth"];
    json dayView = DayViewWindow(dump);
    const int y = dayView["rect"][1].get<int>() + 8;
    for (int i = 1; i <= 4; i++) {
      app.Send("tap " + std::to_string(width - 6) + " " + std::to_string(y));
      EXPECT_EQ(app.Dump()["app"]["rowcolorindex"], (index + i) % 4);
    }
    // Four taps have brought the index back to its start. This fifth one leaves a different value,
    // so the restarted program cannot pass by simply showing the one it began with.
    app.Send("tap " + std::to_string(width - 6) + " " + std::to_string(y));
    app.Quit();
  }
  // Starts on the same device folder after the first program has quit, so the index can only come
  // from the stored settings.
  DayView again(device, "2024-03-05T08:00");
  EXPECT_EQ(again.Dump()["app"]["rowcolorindex"], (index + 1) % 4);
  again.Quit();
}

TEST(DayViewE2E, RowColoursByRowColorIndex) {
  // Pixel answers are 0xRRGGBB, while the stored colours have red in the lowest byte: the setting
  // 0x0000FF is therefore expected on screen as 0xFF0000.
  constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kWhite = 0xFFFFFF;
  const struct {
    int index;
    std::vector<uint32_t> rows;
  } cases[] = {
      {0, {kRed, kGreen, kRed}},    // bands
      {1, {kRed, kGreen, kRed}},    // ends at 10:00, 14:00 (between timeB and timeC), 19:00
      {2, {kWhite, kWhite, kWhite}},  // no colour stored for the categories
      {3, {kRed, kRed, kRed}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("rowcolorindex " + std::to_string(c.index));
    // A new device for each case, so no setting or appointment carries over from the one before.
    TempDevice device;
    ASSERT_TRUE(SetSetting(device, "rowcolorindex", c.index));
    ASSERT_TRUE(SetSetting(device, "itemcolor18", 0x0000FF));  // Row color 1, RGB(255, 0, 0)
    ASSERT_TRUE(SetSetting(device, "itemcolor19", 0x00FF00));  // Row color 2, RGB(0, 255, 0)
    // The only one of the three with a category. No colour is stored for it, so index 2 shows it
    // as white as the two without a category.
    Add(device, "morning", "2024-03-05 09:00", "2024-03-05 10:00", "--categories Work");
    Add(device, "afternoon", "2024-03-05 13:00", "2024-03-05 14:00");
    Add(device, "evening", "2024-03-05 18:00", "2024-03-05 19:00");
    DayView app(device, "2024-03-05T08:00");
    json list = DayList(app.Dump());
    for (int row = 0; row < 3; row++) {
      // Two pixels from the left edge, to sample the row's background and not its text.
      Point p = RowPoint(list, row, 2);
      EXPECT_EQ(app.Pixel(p.x, p.y), c.rows[row]) << "row " << row;
    }
    app.Quit();
  }
}

TEST(DayViewE2E, NoAppointmentsRowIsBlackOnWhite) {
  TempDevice device;
  ASSERT_TRUE(SetSetting(device, "itemcolor18", 0x0000FF));
  DayView app(device, "2024-03-05T08:00");
  json list = DayList(app.Dump());
  Point p = RowPoint(list, 0, 2);
  // The placeholder row ignores Row color 1, which is set to red here so that the difference
  // shows.
  EXPECT_EQ(app.Pixel(p.x, p.y), 0xFFFFFFu);
  p = RowPoint(list, 3, 2);
  EXPECT_EQ(app.Pixel(p.x, p.y), 0xFF0000u);  // the list's own background below the rows
  app.Quit();
}

TEST(DayViewE2E, NextMonthCellOfADecemberGridOpensJanuary) {
  TempDevice device;
  ASSERT_TRUE(SetSetting(device, "showdays", 1));
  ASSERT_TRUE(SetSetting(device, "startmode", 1));
  ASSERT_TRUE(SetSetting(device, "firstdayofweek", 0));
  // DayView is not used because its constructor would store startmode 0, and this test has to
  // begin in the Month view.
  RunningProgram app(AppPath(), device, {"--clock", "2024-12-10T08:00"});
  app.Send(std::string(kCloseFirstStartNote) + "idle");
  json dump = app.Dump();
  // A reference into dump, so it must not be used after dump is assigned again below.
  const json& a = dump["app"];
  ASSERT_EQ(a["viewMode"], 1);
  // 1 December 2024 is a Sunday: 3 January is in the fifth row, sixth column.
  const int x = a["monthGridLeft"].get<int>() + 5 * a["monthCellWidth"].get<int>() + a["monthCellWidth"].get<int>() / 2;
  const int y = 26 + a["monthHeaderHeight"].get<int>() + 4 * a["monthCellHeight"].get<int>() +
                a["monthCellHeight"].get<int>() / 2;
  app.Send("tap " + std::to_string(x) + " " + std::to_string(y) + "\nidle");
  dump = app.Dump();
  EXPECT_EQ(dump["app"]["viewMode"], 0);
  EXPECT_EQ(dump["app"]["dayViewDate"], "2025-01-03");
  app.Send("command 40033\nidle");
  dump = app.Dump();
  EXPECT_EQ(dump["app"]["viewMode"], 1);
  // Only year and month are compared: going back to the Month view must stay in January and not
  // return to the December of the clock.
  EXPECT_EQ(dump["app"]["displayedDate"].get<std::string>().substr(0, 7), "2025-01");
  app.Send("quit");
  EXPECT_EQ(app.Finish().exitCode, 0);
}

TEST(DayViewE2E, HeaderDateOpensTheCalendarAndTodayReturns) {
  TempDevice device;
  Add(device, "later", "2024-03-26 09:00", "2024-03-26 10:00");
  DayView app(device, "2024-03-05T08:00");
  json dump = app.Dump();
  const int top = DayViewWindow(dump)["rect"][1].get<int>();
  app.Send("tap 10 " + std::to_string(top + 8));
  json calendar = FindWindowIn(app.Dump(), "SysMonthCal32");
  ASSERT_FALSE(calendar.is_null());
  EXPECT_EQ(calendar["date"], "2024-03-05");
  // Each down moves one week, so three lead from 5 to 26 March, the day that has the appointment;
  // Enter takes the date and closes the calendar.
  app.Send("key down\nkey down\nkey down\nkey enter");
  dump = app.Dump();
  EXPECT_TRUE(FindWindowIn(dump, "SysMonthCal32").is_null());
  EXPECT_EQ(dump["app"]["dayViewDate"], "2024-03-26");
  EXPECT_EQ(dump["app"]["displayedDate"], "2024-03-26");
  EXPECT_EQ(Column(DayList(dump), 2), std::vector<std::string>{"later"});
  // The today button: around the header bitmap.
  const int todayX = (dump["app"]["todayZone"][0].get<int>() + dump["app"]["todayZone"][1].get<int>()) / 2;
  app.Send("tap " + std::to_string(todayX) + " " + std::to_string(top + 8));
  dump = app.Dump();
  EXPECT_EQ(dump["app"]["dayViewDate"], "2024-03-05");
  EXPECT_EQ(dump["app"]["displayedDate"], "2024-03-05");
  // The button shares the header with the date, so this checks that the tap was not also taken as
  // one on the date.
  EXPECT_TRUE(FindWindowIn(dump, "SysMonthCal32").is_null());
  app.Quit();
}

TEST(DayViewE2E, DeletePromptCutsALongSubject) {
  TempDevice device;
  const std::string subject = "A subject far too long for the label of the delete prompt";
  Add(device, subject, "2024-03-05 08:00", "2024-03-05 09:00");
  DayView app(device, "2024-03-05T08:00");
  MenuCommand(app, DayList(app.Dump()), 0, "Удалить");
  json dump = app.Dump();
  std::string shown;
  for (const json& w : AllWindows(dump))
    if (w.value("class", "") == "STATIC" && w.value("id", 0) == 1083) shown = w["text"];
  // At least one character and the three dots. This also keeps size() - 3 below from wrapping
  // round, since an absent label leaves shown empty.
  ASSERT_GE(shown.size(), 4u);
  EXPECT_LT(shown.size(), subject.size());
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  // How much fits depends on the label's width, so no fixed length is expected: whatever stands
  // before the dots must be the start of the subject.
  EXPECT_EQ(shown.substr(0, shown.size() - 3), subject.substr(0, shown.size() - 3));
  app.Send("key escape");
  // Escape answers the prompt like Cancel, and the appointment stays.
  EXPECT_EQ(ListDay(device, "2024-03-05").size(), 1u);
  app.Quit();
}

// Where the first top-level window that match accepts lies in the dump's
// stack, bottom first; -1 when none.
int StackPlace(const json& dump, const std::function<bool(const json&)>& match) {
  for (size_t i = 0; i < dump["windows"].size(); i++)
    if (match(dump["windows"][i])) return (int)i;
  return -1;
}

TEST(DayViewE2E, PromptsStayOnTopAndAnswerAfterTheScreenTurns) {
  // The open prompt turned there and back, the delete prompt turned once:
  // each stays over the rebuilt Day view, which takes no stylus, clear of
  // the menu bar, and its buttons answer.
  const struct {
    const char* series;  // the radio of the series
    int turns;
  } prompts[] = {{"Открыть серию", 2}, {"Удалить серию", 1}};
  for (const auto& p : prompts) {
    TempDevice device;
    Add(device, "weekly", "2024-03-05 10:00", "2024-03-05 11:00", "--recur weekly --count 4");
    DayView app(device, "2024-03-05T08:00");
    const bool open = std::string(p.series) == "Открыть серию";
    if (open) app.Send("dbltap " + At(RowPoint(DayList(app.Dump()), 0, 150)));
    else MenuCommand(app, DayList(app.Dump()), 0, "Удалить");
    const auto isPrompt = [&](const json& w) { return !FindWindowIn(w, "BUTTON", p.series).is_null(); };
    const json before = app.Dump();
    ASSERT_GE(StackPlace(before, isPrompt), 0) << p.series;
    json dump;
    for (int turn = 0; turn < p.turns; turn++) {
      app.Send("rotate");
      dump = app.Dump();
      const int prompt = StackPlace(dump, isPrompt);
      EXPECT_GT(prompt, StackPlace(dump, [](const json& w) { return !DayList(w).is_null(); })) << p.series;
      EXPECT_FALSE(DayViewWindow(dump)["enabled"].get<bool>()) << p.series;
      EXPECT_LE(dump["windows"][prompt]["rect"][3].get<int>(),
                FindWindowIn(dump, "menu_worker")["rect"][1].get<int>())
          << p.series;
    }
    if (p.turns == 2) {
      EXPECT_EQ(dump["windows"][StackPlace(dump, isPrompt)]["rect"], before["windows"][StackPlace(before, isPrompt)]["rect"]);
    }
    app.Send(TapButton(dump, p.series) + "\n" + TapButton(dump, "OK"));
    dump = app.Dump();
    EXPECT_EQ(StackPlace(dump, isPrompt), -1) << p.series;
    if (open) {
      ASSERT_TRUE(dump["app"].contains("editor"));
      EXPECT_EQ(dump["app"]["editor"]["occurrenceMode"], 0);
    } else {
      EXPECT_TRUE(ListDay(device, "2024-03-12").empty());
    }
    app.Quit();
  }
}

TEST(DayViewE2E, AMessageOverTheDayViewStaysOnTopAfterTheScreenTurns) {
  TempDevice device;
  Add(device, "lunch", "2024-03-05 12:00", "2024-03-05 13:00");
  DayView app(device, "2024-03-05T08:00");
  MenuCommand(app, DayList(app.Dump()), 0, "Копировать");
  MenuCommand(app, DayList(app.Dump()), 0, "Вставить");
  const auto isMessage = [](const json& w) { return w.value("text", "") == "Error"; };
  app.Send("rotate");
  json dump = app.Dump();
  ASSERT_EQ(DialogMessages(dump), std::vector<std::string>{"Error: Cannot copy into same day"});
  const int message = StackPlace(dump, isMessage);
  EXPECT_GT(message, StackPlace(dump, [](const json& w) { return !DayList(w).is_null(); }));
  EXPECT_LE(dump["windows"][message]["rect"][3].get<int>(), FindWindowIn(dump, "menu_worker")["rect"][1].get<int>());
  // Its button answers the stylus.
  app.Send(TapButton(dump, "OK"));
  EXPECT_TRUE(DialogMessages(app.Dump()).empty());
  app.Quit();
}

TEST(DayViewE2E, BeamWritesToTheInfraredOutbox) {
  TempDevice device;
  Add(device, "beam me", "2024-03-05 08:00", "2024-03-05 09:00");
  DayView app(device, "2024-03-05T08:00");
  MenuCommand(app, DayList(app.Dump()), 0, "Передать");
  EXPECT_TRUE(DialogMessages(app.Dump()).empty());
  app.Quit();
  std::string listing = Pimtool(device, "list --from 2024-03-05 --to 2024-03-05");
  // Beaming sends a copy; the appointment itself stays in the store.
  EXPECT_NE(listing.find("beam me"), std::string::npos);
  // grep -l names each matching file once, so the count is of files and not of matches. The star
  // stands outside the quotes for the shell to expand, and a missing folder counts as 0 because
  // its error is discarded.
  const std::string count =
      RunTool({"/bin/sh", "-c", "grep -l 'beam me' '" + device.path() + "'/Infrared/* 2>/dev/null | wc -l"}).out;
  EXPECT_EQ(std::atoi(count.c_str()), 1);
}

}  // namespace
