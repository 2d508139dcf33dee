// End to end: the property sheet of the sheet demo, driven headless by the
// stylus and keys; what the pages heard shows in the dump's "events".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

using nlohmann::json;

class SheetDemo : public ::testing::Test {
 protected:
  explicit SheetDemo(std::vector<std::string> args = {}) : app(TestApp("sheet_demo_app"), device, args) {}
  void TearDown() override {
    ProgramResult r = app.Finish();
    EXPECT_EQ(r.exitCode, 0) << r.err;
  }

  json Dump() { return report = app.Dump(); }
  // The events logged since the last call.
  std::vector<std::string> NewEvents() {
    Dump();
    std::vector<std::string> all = report["app"]["events"];
    std::vector<std::string> fresh(all.begin() + std::min(seen, all.size()), all.end());
    seen = all.size();
    return fresh;
  }
  const json& Tabs() { return Must(FindDumpWindow(report, "SysTabControl32")); }
  // The page window of that title (visible or not); null when not created.
  json Page(const std::string& title) {
    const json* sheet = FindDumpWindow(report, "#32770", "Demo sheet");
    if (sheet)
      for (const json& c : (*sheet)["children"])
        if (c["class"] == "#32770" && c["text"] == title) return c;
    return json();
  }
  const json& Must(const json* w) {
    static const json none = json::object();
    if (!w) ADD_FAILURE() << "window missing from the dump";
    return w ? *w : none;
  }
  static std::string Center(const json& rect) {
    return std::to_string((rect[0].get<int>() + rect[2].get<int>()) / 2) + " " +
           std::to_string((rect[1].get<int>() + rect[3].get<int>()) / 2);
  }
  void TapTab(int i) { app.Send("tap " + Center(Tabs()["rects"][i])); }
  // A control of a page, from the last dump.
  json Control(const std::string& title, int id) {
    const json page = Page(title);
    for (const json& c : page["children"])
      if (c["id"] == id) return c;
    ADD_FAILURE() << "no control " << id << " on " << title;
    return json::object();
  }
  void TapId(const std::string& title, int id) { app.Send("tap " + Center(Control(title, id)["rect"])); }
  std::string Pixel(int x, int y) {
    app.Send("pixel " + std::to_string(x) + " " + std::to_string(y));
    return app.ReadLine();
  }
  static std::string At(int x, int y) { return std::to_string(x) + " " + std::to_string(y); }
  // The Colours page shown, its events cleared.
  void OpenColours() {
    Open();
    TapTab(1);
    NewEvents();
  }
  // The sheet's own menu bar button and the title row's "ok".
  void TapCancel() {
    for (const json& w : report["windows"])
      if (w["class"] == "menu_worker" && w["buttons"][0]["text"] == "Cancel")
        app.Send("tap " + Center(w["buttons"][0]["rect"]));
  }
  void TapOk() { app.Send("tap 182 13"); }
  void Open(int command = 1) {
    app.Send("command " + std::to_string(command));
    NewEvents();
  }

  TempDevice device;
  RunningProgram app;
  json report;
  size_t seen = 0;
};

TEST_F(SheetDemo, OpeningCreatesTheEarlyPagesAndShowsTheFirst) {
  app.Send("command 1");
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"callback 3", "callback 2", "init Names 201", "init Colours 202",
                                                   "setactive Names", "callback 1"}));
  const json& sheet = Must(FindDumpWindow(report, "#32770", "Demo sheet"));
  EXPECT_EQ(sheet["rect"], json({0, 26, 240, 294}));  // full screen between the title row and the menu bar
  EXPECT_EQ(Tabs()["items"], json({"Names", "Colours", "Later"}));
  EXPECT_EQ(Tabs()["selected"], 0);
  EXPECT_EQ(Tabs()["rect"][3], 294);  // the tabs along the bottom
  EXPECT_EQ(Page("Names")["visible"], true);
  EXPECT_EQ(Page("Colours")["visible"], false);
  EXPECT_TRUE(Page("Later").is_null());  // made when first shown
  EXPECT_EQ(Page("Names")["children"][1]["focused"], true);
  const json& title = Must(FindDumpWindow(report, "HHTaskBar"));
  EXPECT_EQ(title["title"], "Demo sheet");
  EXPECT_EQ(title["done"], true);
}

TEST_F(SheetDemo, TabTapsSwitchPagesAndTheLatePageIsMadeOnce) {
  Open();
  TapTab(1);
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"killactive Names", "setactive Colours"}));
  EXPECT_EQ(Tabs()["selected"], 1);
  EXPECT_EQ(Page("Colours")["visible"], true);
  EXPECT_EQ(Page("Names")["visible"], false);
  TapTab(2);
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"killactive Colours", "init Later 203", "setactive Later"}));
  TapTab(0);
  TapTab(2);
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"killactive Later", "setactive Names", "killactive Names",
                                                   "setactive Later"}));
  TapTab(2);  // the shown tab: nothing happens
  EXPECT_TRUE(NewEvents().empty());
}

TEST_F(SheetDemo, APageThatRefusesToLeaveKeepsItsTab) {
  Open();
  Dump();
  TapId("Names", 302);  // "Refuse to leave"
  TapTab(1);
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"killactive Names"}));
  EXPECT_EQ(Tabs()["selected"], 0);
  EXPECT_EQ(Page("Names")["visible"], true);
  // The keys are refused the same way: Tab from the last control reaches the tabs.
  app.Send("key tab");
  Dump();
  EXPECT_EQ(Tabs()["focused"], true);
  app.Send("key right");
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"killactive Names"}));
  EXPECT_EQ(Tabs()["selected"], 0);
  TapId("Names", 302);
  app.Send("key tab\nkey tab\nkey tab\nkey tab");  // round the page to the tabs again
  app.Send("key right");
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"killactive Names", "setactive Colours"}));
  EXPECT_EQ(Tabs()["focused"], true);  // moving through the tabs keeps the focus there
}

TEST_F(SheetDemo, OkAppliesEveryMadePageOnceInTabOrder) {
  Open();
  TapTab(1);
  NewEvents();
  TapOk();
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"killactive Colours", "apply Names", "apply Colours", "result 1"}));
  EXPECT_EQ(report["app"]["result"], 1);
  EXPECT_EQ(FindDumpWindow(report, "#32770", "Demo sheet"), nullptr);
  // With the late page made too, and OK from the Enter key.
  Open();
  TapTab(2);
  NewEvents();
  app.Send("key enter");
  EXPECT_EQ(NewEvents(),
            (std::vector<std::string>{"killactive Later", "apply Names", "apply Colours", "apply Later", "result 1"}));
}

TEST_F(SheetDemo, APageRefusingApplyKeepsTheSheetOpenOnIt) {
  Open();
  TapTab(1);
  Dump();
  TapId("Colours", 312);  // "Refuse OK"
  TapTab(0);
  NewEvents();
  TapOk();
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"killactive Names", "apply Names", "apply Colours",
                                                   "setactive Colours"}));
  EXPECT_EQ(Tabs()["selected"], 1);
  EXPECT_EQ(Page("Colours")["visible"], true);
  EXPECT_EQ(report["app"]["result"], 0);  // no sheet has ended yet
  TapId("Colours", 312);
  TapOk();
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"killactive Colours", "apply Names", "apply Colours", "result 1"}));
}

TEST_F(SheetDemo, CancelAppliesNothing) {
  Open();
  TapTab(1);
  NewEvents();
  TapCancel();
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"reset Names", "reset Colours", "result 0"}));
  Open();
  app.Send("key escape");
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"reset Names", "reset Colours", "result 0"}));
  EXPECT_EQ(report["app"]["sheets"], 2);
}

TEST_F(SheetDemo, ASheetWithAMissingTemplateFailsBeforeAnyPage) {
  app.Send("command 2");
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"result -1"}));
  EXPECT_EQ(FindDumpWindow(report, "SysTabControl32"), nullptr);
  EXPECT_EQ(Must(FindDumpWindow(report, "SheetDemo")).value("enabled", false), true);  // the owner is back
}

TEST_F(SheetDemo, LeavingAPageLowersTheInputPanel) {
  Open();
  app.Send("tap 230 307");  // the input-panel button at the sheet's menu bar's right end
  EXPECT_EQ(Must(FindDumpWindow(Dump(), "HHTaskBar"))["sip"], true);
  TapTab(1);
  EXPECT_EQ(Must(FindDumpWindow(Dump(), "HHTaskBar"))["sip"], false);
}

TEST_F(SheetDemo, ManyTabsScrollWithTheArrows) {
  Open(3);
  json tabs = Tabs();
  ASSERT_EQ(tabs["items"].size(), 8u);
  ASSERT_EQ(tabs["arrows"].size(), 2u);
  EXPECT_TRUE(tabs["rects"][7].is_null());
  const std::string forward = Center(tabs["arrows"][1]);
  for (int i = 0; i < 8; i++) app.Send("tap " + forward);
  Dump();
  EXPECT_TRUE(Tabs()["rects"][0].is_null());
  EXPECT_FALSE(Tabs()["rects"][7].is_null());
  EXPECT_EQ(Tabs()["selected"], 0);  // scrolling alone changes no page
  TapTab(7);
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"killactive Display", "setactive Icons"}));
  // The keys bring the selected tab into view.
  app.Send("key home");
  Dump();
  EXPECT_EQ(Tabs()["selected"], 0);
  EXPECT_FALSE(Tabs()["rects"][0].is_null());
}

TEST_F(SheetDemo, TurningTheScreenRefitsTheSheet) {
  Open();
  app.Send("rotate");
  Dump();
  EXPECT_EQ(Must(FindDumpWindow(report, "#32770", "Demo sheet"))["rect"], json({0, 26, 320, 214}));
  EXPECT_EQ(Tabs()["rect"][2], 320);
  EXPECT_EQ(Tabs()["rect"][3], 214);
  EXPECT_EQ(Page("Names")["rect"][2], 320);
  EXPECT_EQ(Page("Names")["rect"][3], Tabs()["rect"][1]);
}

// The Colours page's sliders and swatches: 313 lightness (0-240, at 120, its
// thumb drawn by the page), 314 plain (0-100, at 0), swatches 315-318.
TEST_F(SheetDemo, DraggingTheThumbTracksAndEndsTheMove) {
  OpenColours();
  const json thumb = Control("Colours", 313)["thumb"];
  const int x = (thumb[0].get<int>() + thumb[2].get<int>()) / 2, y = (thumb[1].get<int>() + thumb[3].get<int>()) / 2;
  app.Send("down " + At(x, y) + "\nmove " + At(x + 40, y) + "\nmove " + At(239, y) + "\nup " + At(239, y));
  const std::vector<std::string> events = NewEvents();
  ASSERT_EQ(events.size(), 4u);
  const int first = std::stoi(events[0].substr(events[0].rfind(' ')));
  EXPECT_EQ(events[0], "hscroll 313 thumbtrack " + std::to_string(first));
  EXPECT_GT(first, 150);  // 40 pixels of 213 make about 45 positions
  EXPECT_LT(first, 175);
  EXPECT_EQ(std::vector<std::string>(events.begin() + 1, events.end()),
            (std::vector<std::string>{"hscroll 313 thumbtrack 240", "hscroll 313 thumbposition 240",
                                      "hscroll 313 endtrack 240"}));
  const json slider = Control("Colours", 313);
  EXPECT_EQ(slider["pos"], 240);  // held at the end of the range
  EXPECT_EQ(slider["thumb"][2], slider["rect"][2]);
  // Back past the start; a move that changes no position tells nothing.
  const int right = slider["thumb"][2].get<int>() - 3;
  app.Send("down " + At(right, y) + "\nmove " + At(right, y) + "\nmove " + At(0, y) + "\nup " + At(0, y));
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"hscroll 313 thumbtrack 0", "hscroll 313 thumbposition 0",
                                                   "hscroll 313 endtrack 0"}));
}

TEST_F(SheetDemo, KeysMoveTheSliderAndEachKeyEndsItsMove) {
  OpenColours();
  TapId("Colours", 313);  // on the thumb: the focus, and no change
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"hscroll 313 thumbposition 120", "hscroll 313 endtrack 120"}));
  app.Send("key right\nkey end\nkey home\nkey left");
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"hscroll 313 linedown 121", "hscroll 313 endtrack 121",
                                                   "hscroll 313 bottom 240", "hscroll 313 endtrack 240",
                                                   "hscroll 313 top 0", "hscroll 313 endtrack 0",
                                                   "hscroll 313 lineup 0", "hscroll 313 endtrack 0"}));
  EXPECT_EQ(Control("Colours", 313)["focused"], true);
}

TEST_F(SheetDemo, HoldingTheStylusBesideTheThumbPagesUntilTheThumbPassesIt) {
  OpenColours();
  const json slider = Control("Colours", 314);
  const int left = slider["rect"][0], right = slider["rect"][2];
  const int y = (slider["thumb"][1].get<int>() + slider["thumb"][3].get<int>()) / 2;
  const std::string middle = At((left + right) / 2, y);
  app.Send("down " + middle + "\nwait 1000\nup " + middle);
  // Pages of a fifth of the range; the third passes the middle and the repeats stop.
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"hscroll 314 pagedown 20", "hscroll 314 pagedown 40",
                                                   "hscroll 314 pagedown 60", "hscroll 314 endtrack 60"}));
  EXPECT_EQ(Control("Colours", 314)["pos"], 60);
}

TEST_F(SheetDemo, ThePageDrawsTheLightnessThumbAndThePlainOneIsTheSliders) {
  OpenColours();
  const json own = Control("Colours", 313)["thumb"], plain = Control("Colours", 314)["thumb"];
  const int cx = (own[0].get<int>() + own[2].get<int>()) / 2, cy = (own[1].get<int>() + own[3].get<int>()) / 2;
  EXPECT_EQ(Pixel(cx, cy), "#FAFAFA");
  EXPECT_EQ(Pixel(own[0], cy), "#000000");
  EXPECT_EQ(Pixel(own[2].get<int>() - 2, cy), "#000000");  // the outline a pixel short of the right
  EXPECT_EQ(Pixel(own[2].get<int>() - 1, own[1].get<int>()), "#FFFFFF");
  EXPECT_EQ(Pixel((plain[0].get<int>() + plain[2].get<int>()) / 2, (plain[1].get<int>() + plain[3].get<int>()) / 2),
            "#C0C0C0");
}

TEST_F(SheetDemo, SwatchesArePaintedByThePageAndPressLikeButtons) {
  OpenColours();
  EXPECT_GE(report["app"]["drawItems"].get<int>(), 4);
  const char* colours[] = {"#FF0000", "#00A000", "#0000FF", "#FFFF00"};
  for (int i = 0; i < 4; i++) {
    const json r = Control("Colours", 315 + i)["rect"];
    EXPECT_EQ(Pixel((r[0].get<int>() + r[2].get<int>()) / 2, (r[1].get<int>() + r[3].get<int>()) / 2), colours[i])
        << "swatch " << 315 + i;
  }
  const json red = Control("Colours", 315)["rect"];
  const int x = red[0].get<int>() + 1, y = red[1].get<int>() + 1;
  EXPECT_EQ(Pixel(x, y), "#FF0000");
  app.Send("down " + Center(red));
  EXPECT_EQ(Pixel(x, y), "#000000");  // pressed: the owner draws a thicker frame
  app.Send("up " + Center(red));
  EXPECT_EQ(Pixel(x, y), "#FF0000");
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"swatch 315"}));
  EXPECT_EQ(Control("Colours", 319)["text"], "Red");
}

class SheetDemoHighDpi : public SheetDemo {
 protected:
  SheetDemoHighDpi() : SheetDemo({"--screen", "480x640", "--dpi", "192"}) {}
};

TEST_F(SheetDemoHighDpi, TheSheetScalesWithTheScreen) {
  Open();
  EXPECT_EQ(Must(FindDumpWindow(report, "#32770", "Demo sheet"))["rect"], json({0, 52, 480, 588}));
  const json& tab = Tabs()["rects"][1];
  EXPECT_NEAR(tab[3].get<int>() - tab[1].get<int>(), 42, 1);  // twice the 21 pixels at 96 dpi, but for the font's rounding
  TapTab(1);
  EXPECT_EQ(NewEvents(), (std::vector<std::string>{"killactive Names", "setactive Colours"}));
}

}  // namespace
