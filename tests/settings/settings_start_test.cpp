// The settings at start-up, end to end: the program runs headless with a
// script on a fresh device folder, with the real message dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/support/program_run.h"

namespace {

// Runs the program on a new TempDevice for each case and judges it by its exit code and the JSON
// dumps it answers with. A dump holds a tree of windows, which FindWindow searches by class and
// text, and an "app" object with the settings in force. Two tests hand over the whole script at
// once. The corner test keeps the program running instead, because the pixels it asks for depend
// on the note's rectangle in an earlier answer.
const std::string kApp = TestApp("settings_app");

// The window of that class and text anywhere in the dump, or null.
const nlohmann::json* FindWindow(const nlohmann::json& windows, const std::string& className,
                                 const std::string& text) {
  // The search goes depth first and tests a window before its children, so the outermost match of
  // a branch wins. An empty text matches any window of the class. The result points into the dump
  // passed in and is valid only as long as that dump lives.
  for (const auto& window : windows) {
    if (window.value("class", "") == className && (text.empty() || window.value("text", "") == text)) return &window;
    if (window.contains("children"))
      if (const nlohmann::json* found = FindWindow(window["children"], className, text)) return found;
  }
  return nullptr;
}

TEST(SettingsStart, FirstStartShowsTheNoteOnceAndSeedsTheSubjects) {
  TempDevice device;
  // The first dump is taken while the note is open; Enter closes it, and the second dump shows
  // what is left.
  ProgramResult first = RunProgram(kApp, "idle\ndump\nkey enter\nidle\ndump\nquit\n", device);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  ASSERT_EQ(first.dumps.size(), 2u);
  const nlohmann::json* note = FindWindow(first.dumps[0]["windows"], "#32770", "First Time Use");
  ASSERT_TRUE(note) << first.dumps[0].dump();
  // The search starts at the note's own children, so the same text in another window would not
  // count.
  EXPECT_TRUE(FindWindow((*note)["children"], "STATIC",
                         "Note: To see the month view icons, you will need to assign icons to existing category "
                         "labels in the 'Options->Settings->Icons' screen"));
  // The empty text makes this cover every dialog of the class, not just the note.
  EXPECT_FALSE(FindWindow(first.dumps[1]["windows"], "#32770", ""));
  const nlohmann::json* list = FindWindow(first.dumps[1]["windows"], "LISTBOX", "");
  ASSERT_TRUE(list) << first.dumps[1].dump();
  std::vector<std::string> items = (*list)["items"].get<std::vector<std::string>>();
  std::vector<std::string> expected = {"Meet with ", "Lunch with ", "Dinner with ", "Visit ", "Birthday ",
                                       "Call ", "Conference ", "Business Trip ", "Flight to ", "Anniversary",
                                       "Appointment", "To Do List", "Task", "Note", "Phone Call", "Travel",
                                       "Business", "Vacation", "School", "Medical"};
  // Sorting compares whole strings, so "Business" comes before "Business Trip ". The trailing
  // blanks belong to the texts and must survive.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(items, expected);
  EXPECT_TRUE(std::ifstream(device.File("Program Files/Tamberlinovex/settings.vol")).good());

  // The same device goes in again, so this run finds the settings saved by the first. The script
  // has no Enter because no note is expected.
  ProgramResult second = RunProgram(kApp, "idle\ndump\nquit\n", device);
  ASSERT_EQ(second.exitCode, 0) << second.err;
  ASSERT_EQ(second.dumps.size(), 1u);
  EXPECT_FALSE(FindWindow(second.dumps[0]["windows"], "#32770", ""));
  list = FindWindow(second.dumps[0]["windows"], "LISTBOX", "");
  ASSERT_TRUE(list);
  EXPECT_EQ((*list)["items"].size(), 20u);
}

TEST(SettingsStart, ClockAndHeaderDefaultsFollowTheLocale) {
  struct Case {
    const char* locale;
    int timeformat;  // -1: not checked
    int dayviewheaderformat;
  };
  const Case cases[] = {{"en-US", 0, 3}, {"de-DE", 1, 4}, {"ja-JP", -1, 5}};
  for (const Case& c : cases) {
    // A new folder per locale keeps settings saved under one locale from reaching the next.
    TempDevice device;
    ProgramResult r = RunProgram(kApp, "idle\nkey enter\nidle\ndump\nquit\n", device, {"--locale", c.locale});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 1u);
    const nlohmann::json& app = r.dumps[0]["app"];
    if (c.timeformat >= 0) {
      EXPECT_EQ(app["timeformat"], c.timeformat) << c.locale;
    }
    EXPECT_EQ(app["dayviewheaderformat"], c.dayviewheaderformat) << c.locale;
    EXPECT_EQ(app["startmode"], 1);
    EXPECT_EQ(app["activeprofilename"], "All");
  }
}

}  // namespace

namespace {

// On a 192-dpi screen the note has the thick 4-pixel frame; its corners are
// still cut in the five-step pattern.
TEST(SettingsStart, NoteCornersOnAHighResolutionScreen) {
  TempDevice device;
  RunningProgram app(kApp, device, {"--dpi", "192", "--screen", "480x640"});
  app.Send("idle");
  nlohmann::json report = app.Dump();
  const nlohmann::json* note = FindWindow(report["windows"], "#32770", "First Time Use");
  ASSERT_TRUE(note) << report.dump();
  // The order is left, top, right, bottom, with right and bottom one past the last pixel.
  std::vector<int> r = (*note)["rect"].get<std::vector<int>>();
  // Every request is answered by one line, which must be read before the next request is sent.
  auto pixel = [&](int x, int y) {
    app.Send("pixel " + std::to_string(x) + " " + std::to_string(y));
    return app.ReadLine();
  };
  // Number of pixels missing at the end of each row, counted from the edge: in row 0 the offsets 0
  // to 4 are cut and the frame starts at offset 5.
  const int cut[5] = {5, 3, 2, 1, 1};
  for (int row = 0; row < 5; row++) {
    SCOPED_TRACE("row " + std::to_string(row));
    EXPECT_NE(pixel(r[0] + cut[row] - 1, r[1] + row), "#000000");   // cut: what lies behind
    EXPECT_EQ(pixel(r[0] + cut[row], r[1] + row), "#000000");       // the frame
    // The opposite corner is mirrored. In row 0 the last cut pixel is right - 5 and the frame
    // begins at right - 6.
    EXPECT_NE(pixel(r[2] - cut[row], r[3] - 1 - row), "#000000");
    EXPECT_EQ(pixel(r[2] - 1 - cut[row], r[3] - 1 - row), "#000000");
  }
  // The frame is four pixels thick along the top, then the blue title strip.
  for (int y = 0; y < 4; y++) EXPECT_EQ(pixel((r[0] + r[2]) / 2, r[1] + y), "#000000");
  EXPECT_EQ(pixel((r[0] + r[2]) / 2, r[1] + 4), "#000096");
  app.Send("key enter\nidle\nquit");
  EXPECT_EQ(app.Finish().exitCode, 0);
}

}  // namespace
