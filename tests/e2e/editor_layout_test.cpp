// The form's layout on every screen end to end: the rows follow each turn
// of the screen, both ways, the fields' text stands clear of the underlines
// upright and on the side, a question box stays centred over the turned
// form, and no control takes the focus while no field is open.
#include <cstdlib>
#include <map>

#include "tests/support/snapshot_png.h"

#include "tests/e2e/editor_support.h"

namespace {

using namespace editor_e2e;

// The form's own rectangle and every control's, by identifier.
std::map<int, json> FormRects(const EditorRun& app) {
  std::map<int, json> rects;
  const json form = app.Form();
  if (form.is_null()) return rects;
  rects[0] = form["rect"];
  for (const json& c : form["children"]) rects[c["id"].get<int>()] = c["rect"];
  return rects;
}

// Each visible control lies inside the form, and the form above the menu bar.
void ExpectOnTheScreen(const EditorRun& app, const char* phase) {
  const json form = app.Form();
  ASSERT_FALSE(form.is_null()) << phase;
  const json menuBar = FindWindowIn(app.Last(), "menu_worker");
  EXPECT_LE(form["rect"][3].get<int>(), menuBar["rect"][1].get<int>()) << phase;
  for (const json& c : form["children"]) {
    if (c.value("visible", false)) {
      EXPECT_LE(c["rect"][3].get<int>(), form["rect"][3].get<int>()) << phase << " " << c["id"];
    }
  }
}

TEST(EditorLayoutE2E, RowsFollowEveryTurnOfTheScreenBothWays) {
  // Started upright and started on the side, each turned three times: the
  // upright rows are the same every time, and so are the rows on the side.
  const struct {
    const char* upright;
    const char* side;
    const char* dpi;
  } screens[] = {{"240x320", "320x240", "96"}, {"480x640", "640x480", "192"}};
  for (const auto& screen : screens) {
    std::map<int, json> upright[2], side[2];
    for (int startSide = 0; startSide < 2; startSide++) {
      TempDevice device;
      EditorRun app(device, "2009-03-17T10:00", 1,
                    {"--screen", startSide ? screen.side : screen.upright, "--dpi", screen.dpi});
      app.Send("command 40001");
      std::map<int, json>* phases[2] = {&upright[startSide], &side[startSide]};
      for (int turn = 0; turn < 4; turn++) {
        app.Dump();
        const int onSide = (startSide + turn) % 2;
        const std::string phase = std::string(screen.upright) + (startSide ? " started on the side" : " started upright") +
                                  ", turn " + std::to_string(turn);
        ExpectOnTheScreen(app, phase.c_str());
        if (phases[onSide]->empty()) *phases[onSide] = FormRects(app);
        else EXPECT_EQ(FormRects(app), *phases[onSide]) << phase;
        app.Send("rotate");
      }
      app.Quit();
    }
    EXPECT_EQ(upright[0], upright[1]) << screen.upright;
    EXPECT_EQ(side[0], side[1]) << screen.side;
    // On the side the rows are closer together than upright.
    EXPECT_LT(side[0][kStatus][1].get<int>(), upright[0][kStatus][1].get<int>()) << screen.side;
  }
}

TEST(EditorLayoutE2E, TextStandsClearOfTheUnderlinesUprightAndOnTheSide) {
  // Texts with descenders in every field; each underline runs unbroken
  // under its text, and each date picker's shows below it.
  constexpr uint32_t kUnderline = 0x0000C8;
  for (const char* dpi : {"96", "192"}) {
    TempDevice device;
    Add(device, "Quarterly planning, every quarter", "2009-03-17 14:00", "2009-03-17 15:30",
        "--location 'Jogging ground' --categories 'Gym, Yoga' --reminder 120");
    EditorRun app(device, "2009-03-17T10:00", 0,
                  {"--screen", std::string(dpi) == "96" ? "240x320" : "480x640", "--dpi", dpi});
    const int pen = std::string(dpi) == "96" ? 1 : 2;
    OpenRow(app, "Quarterly planning, every quarter");
    for (const char* side : {"upright", "on the side"}) {
      app.Dump();
      const std::string path = device.File(std::string("form-") + side[0] + ".png");
      app.Send("snap " + path);
      app.Dump();  // answers once the snap is written
      const Snapshot snap = ReadSnapshot(path);
      ASSERT_TRUE(snap.ok);
      const auto underlined = [&](int id, int top) {
        const json r = app.Item(id)["rect"];
        int broken = 0;
        for (int y = top; y < top + pen; y++)
          for (int x = r[0].get<int>() + pen; x < (r[0].get<int>() + r[2].get<int>()) / 2; x++)
            broken += snap.Pixel(x, y) != kUnderline;
        return broken;
      };
      // A field's underline: the pen's rows centred one pen above its bottom.
      for (int id : {kSubject, kLocation, kStartTime, kEndTime, kAmount, kUnit, kCategories, kStatus})
        EXPECT_EQ(underlined(id, app.Item(id)["rect"][3].get<int>() - pen - pen / 2), 0)
            << dpi << " dpi " << side << " " << id;
      for (int id : {kStartDate, kEndDate})
        EXPECT_EQ(underlined(id, app.Item(id)["rect"][3].get<int>()), 0) << dpi << " dpi " << side << " " << id;
      app.Send("rotate");
    }
    app.Quit();
  }
}

TEST(EditorLayoutE2E, TheQuestionBoxStaysCentredOverTheTurnedForm) {
  // The platform's message box of the empty-subject question, turned on the
  // side and back: in the middle of the screen below the taskbar each time,
  // its buttons clear of the menu bar, and they answer.
  TempDevice device;
  EditorRun app(device, "2009-03-17T10:00");
  app.Send("command 40001");
  app.Dump();
  app.Ok();
  const auto box = [&] { return FindWindowIn(app.Dump(), "#32770", "Warning"); };
  const json upright = box();
  ASSERT_FALSE(upright.is_null());
  app.Send("rotate");
  const json side = box();
  ASSERT_FALSE(side.is_null());
  const json& r = side["rect"];
  EXPECT_EQ(r[0].get<int>() + r[2].get<int>(), 320);                 // centred across
  EXPECT_LE(std::abs(r[1].get<int>() - 26 - (240 - r[3].get<int>())), 1);  // and down, below the taskbar
  EXPECT_LE(r[3].get<int>(), FindWindowIn(app.Last(), "menu_worker")["rect"][1].get<int>());
  app.Send("rotate");
  EXPECT_EQ(box()["rect"], upright["rect"]);
  app.Answer("No");  // back to the form
  EXPECT_TRUE(box().is_null());
  EXPECT_FALSE(app.Form().is_null());
  app.Quit();
}

TEST(EditorLayoutE2E, NoControlHasTheFocusWhileNoFieldIsOpen) {
  // A focused date picker would show one of its fields selected.
  TempDevice device;
  Add(device, "Plan", "2009-03-17 14:00", "2009-03-17 15:00");
  EditorRun app(device, "2009-03-17T10:00", 0);
  OpenRow(app, "Plan");
  const auto formFocused = [&](const char* after) {
    EXPECT_TRUE(app.Form().value("focused", false)) << after;
    EXPECT_FALSE(app.Item(kStartDate).value("focused", true)) << after;
  };
  formFocused("opening");
  app.Tap(kSubject, 8);
  EXPECT_TRUE(app.Item(kSubjectCombo).value("visible", false));
  app.LeaveField();
  formFocused("leaving the subject");
  // The turned screen rebuilds the Day view under the form.
  app.Send("rotate");
  app.Dump();
  formFocused("a turn of the screen");
  app.Quit();
}

}  // namespace
