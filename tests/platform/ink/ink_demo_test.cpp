// End to end: the ink demo runs headless with a script; what the stylus and
// the keys write shows in the dump, in the block the control hands out and
// in the pixels of the screen.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/program_run.h"

namespace {

const nlohmann::json& Pane(const nlohmann::json& dump) {
  static const nlohmann::json none;
  const nlohmann::json* pane = FindDumpWindow(dump, "InkX");
  return pane ? *pane : none;
}

const nlohmann::json& Editor(const nlohmann::json& dump) {
  static const nlohmann::json none;
  const nlohmann::json* editor = FindDumpWindow(dump, "RichInk");
  return editor ? *editor : none;
}

// The editor's configuration, as the input modes set it.
nlohmann::json Configuration(const nlohmann::json& dump) {
  const nlohmann::json& e = Editor(dump);
  nlohmann::json c;
  for (const char* key : {"view", "tapCaret", "pageStyle", "zoom", "selection", "scrollY"}) c[key] = e[key];
  return c;
}

struct Screen {
  int dpi;
  const char* size;
};
void PrintTo(const Screen& s, std::ostream* out) { *out << s.size << " at " << s.dpi << " dpi"; }

class InkDemo : public ::testing::TestWithParam<Screen> {
 protected:
  // Screen pixels for a position given at 96 dpi.
  int At(int pixels) const { return pixels * GetParam().dpi / 96; }
  std::string Point(int x, int y) const { return std::to_string(At(x)) + " " + std::to_string(At(y)); }
  ProgramResult Run(const std::string& script) {
    return RunProgram(TestApp("ink_demo_app"), script + "quit\n", device,
                      {"--dpi", std::to_string(GetParam().dpi), "--screen", GetParam().size});
  }
  TempDevice device;
};

TEST_P(InkDemo, StrokesAndTypedTextSurviveTheBlockAndShowWhereDrawn) {
  std::string script;
  script += "down " + Point(40, 150) + "\n";
  for (int x = 60; x <= 200; x += 20) script += "move " + Point(x, 150) + "\n";
  script += "up " + Point(200, 150) + "\n";
  script += "type Milk\nkey enter\ntype bread!\nkey backspace\n";
  script += "tap " + Point(1, 26) + "\ntype >\n";  // a tap puts the caret before the first line
  script += "dump\npixel " + Point(120, 150) + "\npixel " + Point(120, 156) + "\npixel " + Point(30, 150) + "\n";
  script += "command 1\ncommand 2\ndump\ncommand 3\ndump\ncommand 1\ndump\n";
  const ProgramResult r = Run(script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 4u);

  const nlohmann::json& written = Pane(r.dumps[0]);
  EXPECT_EQ(written["text"], ">Milk\r\nbread");
  EXPECT_EQ(r.dumps[0]["app"]["paneText"], written["text"]);
  EXPECT_EQ(written["strokes"], 1);
  EXPECT_GT(written["blockSize"].get<int>(), 0);
  EXPECT_EQ(Editor(r.dumps[0])["selection"], nlohmann::json({1, 1}));
  // On the stroke, beside it and before its start.
  ASSERT_EQ(r.pixels.size(), 3u);
  EXPECT_EQ(r.pixels[0], 0x000000u);
  EXPECT_EQ(r.pixels[1], 0xFFFFFFu);
  EXPECT_EQ(r.pixels[2], 0xFFFFFFu);

  const nlohmann::json& cleared = Pane(r.dumps[1]);
  EXPECT_EQ(cleared["text"], "");
  EXPECT_EQ(cleared["strokes"], 0);
  EXPECT_EQ(cleared["blockSize"], 0);

  const nlohmann::json& loaded = Pane(r.dumps[2]);
  EXPECT_EQ(r.dumps[2]["app"]["lastLoad"], 1);
  EXPECT_EQ(loaded["text"], written["text"]);
  EXPECT_EQ(loaded["strokes"], 1);
  EXPECT_EQ(Editor(r.dumps[2])["selection"], nlohmann::json({0, 0}));
  // Copied out again, the block is the one that went in, byte for byte.
  const std::string first = r.dumps[1]["app"]["block"];
  EXPECT_EQ(first.size(), 2 * written["blockSize"].get<size_t>());
  EXPECT_EQ(r.dumps[3]["app"]["block"], first);
  // The parent heard of every change: the stroke, 13 keys, the clear and the load.
  EXPECT_EQ(r.dumps[3]["app"]["changes"], 16);
}

TEST_P(InkDemo, ADamagedBlockLoadsAsEmptyNotesAndIsHandedBackUnchanged) {
  const ProgramResult r = Run("type Call Anna\ncommand 1\ncommand 5\ndump\ncommand 1\ndump\ntype x\ndump\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 3u);
  EXPECT_EQ(r.dumps[0]["app"]["lastLoad"], 0);
  const nlohmann::json& damaged = Pane(r.dumps[0]);
  EXPECT_EQ(damaged["text"], "");
  EXPECT_EQ(damaged["strokes"], 0);
  const std::string good = r.dumps[0]["app"]["block"], back = r.dumps[1]["app"]["block"];
  ASSERT_EQ(back.size(), good.size());
  EXPECT_NE(back, good);  // the damaged bytes themselves, one byte apart
  EXPECT_EQ(back.substr(0, good.size() / 2), good.substr(0, good.size() / 2));
  EXPECT_EQ(damaged["blockSize"].get<size_t>() * 2, good.size());
  // Once the user writes, the notes are a block of their own again.
  EXPECT_EQ(Pane(r.dumps[2])["text"], "x");
  EXPECT_LT(Pane(r.dumps[2])["blockSize"].get<size_t>() * 2, good.size());
}

TEST_P(InkDemo, TheSecondInputModeAndBackRestoreTheFirstExactly) {
  std::string script = "dump\ntype abc\ncommand 4\ndump\n";
  // In the second mode a tap writes a dot instead of moving the caret.
  script += "tap " + Point(120, 200) + "\ncommand 4\ndump\ncommand 6\ntype Z\ndump\n";
  const ProgramResult r = Run(script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 4u);
  const nlohmann::json opening = Configuration(r.dumps[0]);
  EXPECT_EQ(opening["zoom"], 100);
  EXPECT_EQ(opening["tapCaret"], true);
  const nlohmann::json second = Configuration(r.dumps[1]);
  EXPECT_EQ(second["zoom"], 150);
  EXPECT_EQ(second["pageStyle"], 96);
  EXPECT_EQ(second["tapCaret"], false);
  EXPECT_EQ(second["selection"], nlohmann::json({3, 3}));
  EXPECT_EQ(Configuration(r.dumps[2]), opening);  // caret at the start included
  EXPECT_EQ(Pane(r.dumps[2])["strokes"], 1);
  // A selection is replaced by what is typed next.
  EXPECT_EQ(Pane(r.dumps[3])["text"], "Z");
}

TEST_P(InkDemo, KeysMoveTheCaretAndLongTextScrollsWithIt) {
  std::string script = "type ab\nkey enter\ntype cd\nkey up\ntype X\nkey end\nkey delete\ndump\n";
  script += "key home\n";
  for (int line = 0; line < 30; line++) script += "key enter\ntype line " + std::to_string(line) + "\n";
  script += "dump\ncommand 4\ncommand 4\ndump\n";
  const ProgramResult r = Run(script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 3u);
  // Up keeps the column; Delete at the end of a line takes the line break.
  EXPECT_EQ(Pane(r.dumps[0])["text"], "abXcd");
  EXPECT_EQ(Editor(r.dumps[0])["selection"], nlohmann::json({3, 3}));
  // Thirty lines more than the pane shows: the caret's line is scrolled in,
  // and the caret at the start brings the top back.
  EXPECT_GT(Editor(r.dumps[1])["scrollY"].get<int>(), 0);
  EXPECT_EQ(Editor(r.dumps[2])["scrollY"], 0);
  EXPECT_EQ(Editor(r.dumps[2])["selection"], nlohmann::json({0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Resolutions, InkDemo, ::testing::Values(Screen{96, "240x320"}, Screen{192, "480x640"}),
                         [](const auto& info) { return "dpi" + std::to_string(info.param.dpi); });

TEST(InkDemoWithoutLibrary, NoInkxMeansNoControl) {
  TempDevice device;
  const ProgramResult r = RunProgram(TestApp("ink_demo_app"), "type abc\ndump\nquit\n", device,
                                     {"--without-module", "inkx.dll"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 1u);
  EXPECT_EQ(r.dumps[0]["app"]["inkReady"], false);
  EXPECT_EQ(FindDumpWindow(r.dumps[0], "InkX"), nullptr);
}

}  // namespace
