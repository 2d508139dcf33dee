// End to end through the automation interface: the dialogs demo run headless
// with a script, checked through dump and pixel.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"

namespace {

using nlohmann::json;

// Searches depth first, testing a window before its children, and returns the first match; an
// empty text matches on the class alone. The pointer leads into the json passed in, so it dies
// when that dump is reassigned. That is why the tests call Find again after each new dump they
// search.
const json* Find(const json& windows, const std::string& cls, const std::string& text = "") {
  for (const json& w : windows) {
    if (w.value("class", "") == cls && (text.empty() || w.value("text", "") == text)) return &w;
    if (w.contains("children"))
      if (const json* found = Find(w["children"], cls, text)) return found;
  }
  return nullptr;
}

// A copy of the window Find found; a test failure and an empty object when
// there is none (its fields then read as null).
json Must(const json* window) {
  // ADD_FAILURE does not stop the test, so the caller carries on with the empty object. Returning
  // a copy also lets callers search a temporary dump, as in Must(Find(Dump()["windows"], ...)).
  if (!window) ADD_FAILURE() << "window not in the dump";
  return window ? *window : json::object();
}

// A rect is left, top, right, bottom, and the tap goes to its middle: {0, 294, 240, 320} gives
// "tap 120 307". There is no newline at the end, so callers joining several commands put "\n"
// between them. A null rect, as from a button that was not found, throws here.
std::string TapAt(const json& rect) {
  int x = (rect[0].get<int>() + rect[2].get<int>()) / 2, y = (rect[1].get<int>() + rect[3].get<int>()) / 2;
  return "tap " + std::to_string(x) + " " + std::to_string(y);
}

std::string PixelAt(int x, int y) { return "pixel " + std::to_string(x) + " " + std::to_string(y); }

class DialogsDemo : public ::testing::Test {
 protected:
  // Each test gets its own program and device, so the counters and last results read from "app"
  // never carry over from another test.
  void SetUp() override { app = std::make_unique<RunningProgram>(TestApp("dialogs_demo_app"), device); }
  // Runs even when an ASSERT has left the test early, so the program is finished and its exit code
  // checked in that case too.
  void TearDown() override {
    ProgramResult r = app->Finish();
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }
  json Dump() { return app->Dump(); }
  // A `pixel` answer as 0xRRGGBB.
  uint32_t Pixel(int x, int y) {
    // Each pixel command is followed at once by reading its one line of answer, which keeps
    // questions and answers paired.
    app->Send(PixelAt(x, y));
    std::string line = app->ReadLine();
    size_t hash = line.find('#');
    EXPECT_NE(hash, std::string::npos) << line;
    // The digits after '#' are read as hexadecimal, so "#DC2828" becomes 0xDC2828. An answer
    // without '#' gives 0, the same as black; only the expectation above tells the two apart.
    return hash == std::string::npos ? 0 : static_cast<uint32_t>(std::stoul(line.substr(hash + 1), nullptr, 16));
  }
  // Looks up a menu bar button by command id in a dump already taken. An unknown id gives a null
  // json, whose fields read as null.
  json Button(const json& dump, int id) {
    // value() returns a copy of the array, so the loop does not depend on the temporary window
    // returned by Must.
    for (const json& b : Must(Find(dump["windows"], "menu_worker")).value("buttons", json::array()))
      if (b.value("id", 0) == id) return b;
    return json();
  }
  // Declared before app because members are destroyed in reverse order: the program goes first,
  // then the device it was given.
  TempDevice device;
  std::unique_ptr<RunningProgram> app;
};

TEST_F(DialogsDemo, ContextMenuPickDeliversItsCommandAndDisabledItemDoesNothing) {
  app->Send("tap 60 100");
  json d = Dump();
  const json* popup = Find(d["windows"], "#32768");
  ASSERT_TRUE(popup);
  // A copy, not a reference: d is reassigned below, which invalidates popup, while the item
  // rectangles are still needed for the later taps.
  const json items = (*popup)["items"];
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[2]["text"], "Disabled");
  EXPECT_EQ(items[2]["enabled"], false);
  // What dump says is what the screen shows: the frame lies on the dumped rectangle.
  EXPECT_EQ(Pixel((*popup)["rect"][0], (*popup)["rect"][1]), 0x000000u);

  app->Send(TapAt(items[2]["rect"]));  // disabled: the menu stays open, no command
  d = Dump();
  EXPECT_TRUE(Find(d["windows"], "#32768"));
  EXPECT_EQ(d["app"]["lastCommand"], 0);

  app->Send(TapAt(items[0]["rect"]));
  d = Dump();
  EXPECT_FALSE(Find(d["windows"], "#32768"));
  EXPECT_EQ(d["app"]["lastCommand"], 101);
  // Still one: the menu opened once, and the tap on the disabled item did not open it again.
  EXPECT_EQ(d["app"]["initMenuPopups"], 1);

  // A tap outside closes it without a command; TPM_RETURNCMD returns the pick.
  app->Send("tap 60 100\ntap 200 250");
  d = Dump();
  EXPECT_FALSE(Find(d["windows"], "#32768"));
  // 101 is left from the earlier pick, so an unchanged value shows that closing the menu sent
  // nothing.
  EXPECT_EQ(d["app"]["lastCommand"], 101);
  app->Send("command 601\nkey down\nkey down\nkey enter");
  d = Dump();
  EXPECT_EQ(d["app"]["returnedCommand"], 103);
}

TEST_F(DialogsDemo, MenuBarButtonSendsItsCommandAndDropDownOpens) {
  json d = Dump();
  const json* bar = Find(d["windows"], "menu_worker");
  ASSERT_TRUE(bar);
  // The bar spans the full width, and 320 - 294 = 26 is the height the program reports below.
  EXPECT_EQ((*bar)["rect"], json({0, 294, 240, 320}));
  EXPECT_EQ(d["app"]["menuBarHeight"], 26);
  EXPECT_EQ(Button(d, 40001)["tooltip"], "New Appt");
  // The image button shows its strip image (a red square).
  json day = Button(d, 40032);
  int cx = (day["rect"][0].get<int>() + day["rect"][2].get<int>()) / 2;
  int cy = (day["rect"][1].get<int>() + day["rect"][3].get<int>()) / 2;
  EXPECT_EQ(Pixel(cx, cy), 0xDC2828u);
  app->Send(TapAt(day["rect"]));
  EXPECT_EQ(Dump()["app"]["lastCommand"], 40032);

  app->Send(TapAt(Button(d, 40004)["rect"]));
  d = Dump();
  const json* popup = Find(d["windows"], "#32768");
  ASSERT_TRUE(popup);
  EXPECT_EQ((*popup)["items"][0]["text"], "Settings");
  EXPECT_EQ((*popup)["items"][2]["text"], "About");
  EXPECT_LE((*popup)["rect"][3].get<int>(), 294);  // above the bar
  app->Send(TapAt((*popup)["items"][2]["rect"]));
  EXPECT_EQ(Dump()["app"]["lastCommand"], 40007);

  // The owner fills the drop-down and greys a button; the bar can go and come back.
  app->Send("command 802");
  d = Dump();
  EXPECT_EQ(Button(d, 40001)["enabled"], false);
  app->Send(TapAt(Button(d, 40001)["rect"]));
  // 802 is the command that greyed the button, so finding it still in place shows that the tap
  // sent nothing.
  EXPECT_EQ(Dump()["app"]["lastCommand"], 802);
  app->Send(TapAt(Button(d, 40004)["rect"]));
  d = Dump();
  popup = Find(d["windows"], "#32768");
  ASSERT_TRUE(popup);
  ASSERT_EQ((*popup)["items"].size(), 4u);
  EXPECT_EQ((*popup)["items"][3]["text"], "Added");
  EXPECT_EQ((*popup)["items"][3]["checked"], true);
  // The menu must close first; the command then reaches the program outside the menu's loop.
  app->Send("key escape\ncommand 801");
  d = Dump();
  EXPECT_TRUE(Find(d["windows"], "menu_worker"));
  EXPECT_EQ(Button(d, 40001)["enabled"], true);
}

TEST_F(DialogsDemo, ModalDialogKeysClicksAndOwner) {
  json d = Dump();
  app->Send(TapAt(Button(d, 40001)["rect"]));
  d = Dump();
  const json* dialog = Find(d["windows"], "#32770", "Options");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(Must(Find(d["windows"], "DialogsDemo"))["enabled"], false);
  EXPECT_EQ(Must(Find(d["windows"], "HHTaskBar"))["title"], "Options");
  EXPECT_EQ(Must(Find((*dialog)["children"], "BUTTON", "Month"))["checked"], true);  // from WM_INITDIALOG's parameter

  // Escape cancels and gives the owner back.
  app->Send("key escape");
  d = Dump();
  EXPECT_FALSE(Find(d["windows"], "#32770"));
  // 2 is IDCANCEL; the OK path further down gives 1, IDOK.
  EXPECT_EQ(d["app"]["dialogResult"], 2);
  json main = Must(Find(d["windows"], "DialogsDemo"));
  EXPECT_EQ(main["enabled"], true);
  EXPECT_EQ(main["active"], true);

  // Stylus clicks on a check box, a radio button and a notifying static; Enter presses OK.
  app->Send(TapAt(Button(d, 40001)["rect"]));
  d = Dump();
  dialog = Find(d["windows"], "#32770", "Options");
  ASSERT_TRUE(dialog);
  // These are copies because d is replaced after the taps, while their rectangles serve both the
  // taps and the pixel checks.
  const json check = Must(Find((*dialog)["children"], "BUTTON", "Show week numbers"));
  const json year = Must(Find((*dialog)["children"], "BUTTON", "Year"));
  const json link = Must(Find((*dialog)["children"], "STATIC", "Tap here"));
  // The box and the dot as drawn: white before, black after.
  int boxLeft = check["rect"][0], boxTop = check["rect"][1].get<int>() + (check["rect"][3].get<int>() - check["rect"][1].get<int>() - 13) / 2;
  // Both marks are centred vertically in their controls, the box 13 pixels high and the dot 12. In
  // a control 20 high the dot starts (20 - 12) / 2 = 4 below the top, so probing 6 further down
  // reaches its middle.
  int dotLeft = year["rect"][0], dotTop = year["rect"][1].get<int>() + (year["rect"][3].get<int>() - year["rect"][1].get<int>() - 12) / 2;
  EXPECT_EQ(Pixel(boxLeft + 5, boxTop + 9), 0xFFFFFFu);
  EXPECT_EQ(Pixel(dotLeft + 6, dotTop + 6), 0xFFFFFFu);
  app->Send(TapAt(check["rect"]) + "\n" + TapAt(year["rect"]) + "\n" + TapAt(link["rect"]));
  d = Dump();
  dialog = Find(d["windows"], "#32770", "Options");
  ASSERT_TRUE(dialog);
  EXPECT_EQ(Must(Find((*dialog)["children"], "BUTTON", "Show week numbers"))["checked"], true);
  EXPECT_EQ(Must(Find((*dialog)["children"], "BUTTON", "Year"))["checked"], true);
  EXPECT_EQ(Must(Find((*dialog)["children"], "BUTTON", "Month"))["checked"], false);
  EXPECT_EQ(Pixel(boxLeft + 5, boxTop + 9), 0x000000u);
  EXPECT_EQ(Pixel(dotLeft + 6, dotTop + 6), 0x000000u);
  app->Send("key enter");
  d = Dump();
  EXPECT_FALSE(Find(d["windows"], "#32770"));
  EXPECT_EQ(d["app"]["dialogResult"], 1);
  EXPECT_EQ(d["app"]["dialogChecked"], 1);
  EXPECT_EQ(d["app"]["dialogRadio"], 322);
  EXPECT_EQ(d["app"]["linkClicks"], 1);

  // Keys only: Tab to the radio group, arrows pick, Tab to Apply and press it with space.
  app->Send(TapAt(Button(d, 40001)["rect"]));
  // The last Escape closes the dialog, as Apply leaves it open. The result therefore changes from
  // the 1 of the OK above to 2.
  app->Send("key tab\nkey down\nkey tab\nkey tab\nkey space\nkey escape");
  d = Dump();
  EXPECT_EQ(d["app"]["applyCount"], 1);
  EXPECT_EQ(d["app"]["dialogResult"], 2);
}

TEST_F(DialogsDemo, MessageBoxReturnsTheRightResultForEachButtonSet) {
  struct Case {
    int command;
    const char* keys;
    int result;
  };
  // The results are the Win32 ids: IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7. In the Yes/No case with
  // Escape, the following Enter must still find the box open to give 6.
  const Case cases[] = {
      {500, "key enter", 1},              // OK
      {500, "key escape", 1},             // a lone OK closes with Escape too
      {501, "key escape", 2},             // OK/Cancel
      {501, "key enter", 1},
      {502, "key enter", 6},              // Yes/No
      {502, "key tab\nkey enter", 7},
      {502, "key escape\nkey enter", 6},  // Yes/No has no Escape
      {503, "key enter", 7},              // Yes/No/Cancel with the second default
      {503, "key escape", 2},
  };
  for (const Case& c : cases) {
    app->Send("command " + std::to_string(c.command));
    json d = Dump();
    const json* box = Find(d["windows"], "#32770", "Warning");
    // Stops the whole test, since without a box the keys would go to another window.
    ASSERT_TRUE(box) << c.command;
    EXPECT_EQ(Must(Find(d["windows"], "DialogsDemo"))["enabled"], false);
    app->Send(c.keys);
    d = Dump();
    EXPECT_EQ(d["app"]["messageResult"], c.result) << c.command << " " << c.keys;
    // Needed beside the result, which persists between cases: the first two both expect 1, so the
    // value alone would not show that the second box was answered.
    EXPECT_FALSE(Find(d["windows"], "#32770"));
  }
  // A tap on a button answers too.
  app->Send("command 503");
  json d = Dump();
  const json* no = Find(d["windows"], "BUTTON", "No");
  ASSERT_TRUE(no);
  app->Send(TapAt((*no)["rect"]));
  EXPECT_EQ(Dump()["app"]["messageResult"], 7);
  app->Send("command 800");
  EXPECT_EQ(Must(Find(Dump()["windows"], "HHTaskBar"))["beeps"], 1);
}

// A modeless dialog has no message loop of its own, so Escape closes it only if the program's loop
// offers keys to the dialog first.
TEST_F(DialogsDemo, ModelessDialogTakesTheDialogKeys) {
  app->Send("command 700");
  json d = Dump();
  ASSERT_TRUE(Find(d["windows"], "#32770", "Modeless"));
  app->Send("key escape");
  EXPECT_FALSE(Find(Dump()["windows"], "#32770", "Modeless"));
}

// The 240 by 320 screen becomes 320 by 240. Both bars take the new width and keep their height of
// 26, the menu bar now starting at 240 - 26 = 214.
TEST_F(DialogsDemo, BarsFollowARotation) {
  app->Send("rotate");
  json d = Dump();
  EXPECT_EQ(Must(Find(d["windows"], "menu_worker"))["rect"], json({0, 214, 320, 240}));
  EXPECT_EQ(Must(Find(d["windows"], "HHTaskBar"))["rect"], json({0, 0, 320, 26}));
  app->Send(TapAt(Button(d, 40001)["rect"]));
  EXPECT_TRUE(Find(Dump()["windows"], "#32770", "Options"));
  app->Send("key escape");
}

// The clock starts at 9:41 exactly. After 59000 ms it must still show 9:41, and the next 1000 ms
// complete the minute. RunProgram is used because the fixture passes no options, and it returns
// the dumps in script order.
TEST(DialogsDemoClock, TaskbarClockTurnsWithTheMinute) {
  TempDevice device;
  ProgramResult r = RunProgram(TestApp("dialogs_demo_app"), "dump\nwait 59000\ndump\nwait 1000\ndump\nquit\n", device,
                               {"--clock", "2026-12-18T09:41"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 3u);
  EXPECT_EQ(Must(Find(r.dumps[0]["windows"], "HHTaskBar"))["clock"], "9:41");
  EXPECT_EQ(Must(Find(r.dumps[1]["windows"], "HHTaskBar"))["clock"], "9:41");
  EXPECT_EQ(Must(Find(r.dumps[2]["windows"], "HHTaskBar"))["clock"], "9:42");
}

// 192 dpi is twice the usual 96, so the bar height of 26 becomes 52, and the taskbar strip grows
// likewise.
TEST(DialogsDemoHighDpi, MenuBarIsTwiceAsHigh) {
  TempDevice device;
  ProgramResult r = RunProgram(TestApp("dialogs_demo_app"), "dump\nquit\n", device,
                               {"--dpi", "192", "--screen", "480x640"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 1u);
  EXPECT_EQ(r.dumps[0]["app"]["menuBarHeight"], 52);
  EXPECT_EQ(Must(Find(r.dumps[0]["windows"], "HHTaskBar"))["rect"], json({0, 0, 480, 52}));
}

}  // namespace
