#include <gtest/gtest.h>

#include <cstdio>

#include "tests/support/program_run.h"
#include "tests/support/snapshot_png.h"

namespace {

const std::string kProbe = TestApp("host_probe_app");

TEST(HostScript, WritesAPngAndADumpWithTheWindowFields) {
  TempDevice device;
  std::string snap = device.File("screen.png");
  ProgramResult r = RunProgram(kProbe, "# a comment\ntap 100 150\nsnap " + snap +
                                           "\npixel 5 30\npixel 5 100\ndump\nquit\n", device);
  ASSERT_EQ(r.exitCode, 7) << r.err;
  Snapshot png = ReadSnapshot(snap);
  ASSERT_TRUE(png.ok);
  EXPECT_EQ(png.width, 240);
  EXPECT_EQ(png.height, 320);
  EXPECT_EQ(png.Pixel(5, 30), 0x0000FFu);  // the band the window paints below the taskbar strip
  EXPECT_EQ(r.pixels, (std::vector<uint32_t>{0x0000FF, 0xFFFFFF}));
  ASSERT_EQ(r.dumps.size(), 1u);
  const nlohmann::json& d = r.dumps[0];
  ASSERT_TRUE(d["windows"].is_array());
  const nlohmann::json& w = d["windows"][0];
  for (const char* field : {"class", "id", "text", "rect", "visible", "enabled", "focused", "children"})
    EXPECT_TRUE(w.contains(field)) << field;
  EXPECT_EQ(w["class"], "HostProbe");
  EXPECT_EQ(w["rect"], nlohmann::json({0, 26, 240, 320}));
  EXPECT_EQ(w["visible"], true);
  EXPECT_EQ(d["app"]["taps"], 1);
  EXPECT_EQ(d["app"]["lastX"], 100);
  EXPECT_EQ(d["app"]["lastY"], 150 - 26);
}

TEST(HostScript, KeysTypingClockAndPlatformOptions) {
  TempDevice device;
  ProgramResult r = RunProgram(kProbe, "key right\nkey enter\ntype Ab é\nclock 2009-01-02T03:04\ndump\nquit\n",
                               device, {"--clock", "2008-12-15T23:59", "--os", "4.20", "--dpi", "192",
                                        "--screen", "480x640"});
  ASSERT_EQ(r.exitCode, 7) << r.err;
  ASSERT_EQ(r.dumps.size(), 1u);
  const nlohmann::json& app = r.dumps[0]["app"];
  EXPECT_EQ(app["typed"], "[39][13]\rAb é");  // Enter also types a carriage return
  // The script's clock line has replaced the date given by --clock.
  EXPECT_EQ(app["today"], "2009-01-02");
  EXPECT_EQ(app["minute"], 3 * 60 + 4);
  EXPECT_EQ(app["osMajor"], 4);
  EXPECT_EQ(app["osMinor"], 20);
  // At 192 dpi the strip above the window is twice as high, 52 pixels instead of 26.
  EXPECT_EQ(r.dumps[0]["windows"][0]["rect"], nlohmann::json({0, 52, 480, 640}));
}

TEST(HostScript, TimersRunOnVirtualTimeAndRotationReachesTheWindow) {
  TempDevice device;
  ProgramResult r = RunProgram(kProbe,
                               "command 100\nwait 1000\ndump\ncommand 101\nwait 5000\ncommand 102\n"
                               "rotate\ndump\nquit\n",
                               device, {"--clock", "2008-12-15T10:00"});
  ASSERT_EQ(r.exitCode, 7) << r.err;
  ASSERT_EQ(r.dumps.size(), 2u);
  // 1000 ms of waiting at 250 ms a tick.
  EXPECT_EQ(r.dumps[0]["app"]["timerTicks"], 4);
  EXPECT_EQ(r.dumps[0]["app"]["minute"], 10 * 60);  // one second later, still 10:00
  // Still 4, because command 101 killed the timer before the 5000 ms wait, which would have added
  // 20 ticks.
  EXPECT_EQ(r.dumps[1]["app"]["timerTicks"], 4);
  EXPECT_EQ(r.dumps[1]["app"]["settingChanges"], 1);
  EXPECT_EQ(r.dumps[1]["app"]["screen"], nlohmann::json({320, 240}));
  // The window has this size because the probe moved itself on the setting change; the strip stays
  // 26 high.
  EXPECT_EQ(r.dumps[1]["windows"][0]["rect"], nlohmann::json({0, 26, 320, 240}));
  EXPECT_EQ(r.dumps[1]["cursor"], "wait");
}

TEST(HostScript, ABadLineStopsTheRunNamingTheLine) {
  const struct {
    const char* line;
    const char* message;
  } cases[] = {
      {"jump 1 2", "unknown command jump"},
      {"tap 10", "tap needs X Y"},
      {"tap 10 9999", "point 10 9999 is off the screen"},
      {"key hyper", "unknown key hyper"},
      {"wait soon", "wait needs MS"},
      {"clock 2009-02-30T10:00", "clock needs"},
  };
  for (const auto& c : cases) {
    TempDevice device;
    // The idle line and the blank one put the bad line third, which proves that blank lines count
    // in the reported number.
    ProgramResult r = RunProgram(kProbe, std::string("idle\n\n") + c.line + "\ndump\n", device);
    EXPECT_EQ(r.exitCode, 2) << c.line;
    EXPECT_NE(r.err.find(std::string("line 3: ") + c.message), std::string::npos) << r.err;
    EXPECT_TRUE(r.dumps.empty()) << c.line;  // nothing after the bad line ran
  }
}

// A script with nothing to do ends the program at once, even before its
// window is up; a folder given as the script is refused.
TEST(HostScript, AnEmptyScriptEndsAtOnceAndAFolderIsRefused) {
  for (const char* script : {"", "# nothing\n\n   # still nothing\n"}) {
    TempDevice device;
    ProgramResult r = RunProgram(kProbe, script, device);
    EXPECT_EQ(r.exitCode, 7) << script << r.err;  // the probe's code once its window is closed
  }
  TempDevice device;
  ProgramResult r = RunTool({kProbe, "--headless", "--device", device.path(), "--script", device.path()});
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("is a folder"), std::string::npos) << r.err;
}

TEST(HostScript, BadOptionsExitWithTwo) {
  // The first element names its type so that the list's element type can be deduced; bare braces
  // alone would give nothing to deduce it from.
  for (std::vector<std::string> args : {std::vector<std::string>{"--dpi", "100"},
                                        {"--os", "6"},
                                        {"--screen", "big"},
                                        {"--clock", "2008-13-01T00:00"},
                                        {"--frobnicate"}}) {
    TempDevice device;
    ProgramResult r = RunProgram(kProbe, "quit\n", device, args);
    EXPECT_EQ(r.exitCode, 2) << args[0];
    EXPECT_NE(r.err.find("usage:"), std::string::npos);
  }
}

TEST(HostProcesses, ASecondCopyBringsTheFirstForwardAndExits) {
  TempDevice device;
  // Both copies must use the same device for the second to find the first one's window.
  RunningProgram first(kProbe, device);
  first.Send("command 103");  // a second window of the first copy takes the activation
  nlohmann::json before = first.Dump();
  ASSERT_TRUE(before.is_object());
  EXPECT_EQ(before["windows"].size(), 2u);
  // The single activation dates from start-up; the side window's own goes to another procedure and
  // is not counted.
  EXPECT_EQ(before["app"]["activations"], 1);

  ProgramResult second = RunProgram(kProbe, "quit\n", device);
  // A 16 rather than 7 shows that this copy left at the start-up check, before its quit line could
  // end it.
  EXPECT_EQ(second.exitCode, 16) << second.err;

  nlohmann::json after = first.Dump();
  // Up from 1, so the main window was activated again by the second copy.
  EXPECT_EQ(after["app"]["activations"], 2);
  const nlohmann::json* main = FindDumpWindow(after, "HostProbe", "HostProbe");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ((*main)["active"], true);
  EXPECT_EQ((*FindDumpWindow(after, "HostProbeSide"))["active"], false);
  first.Send("quit");
  ProgramResult end = first.Finish();
  // The first copy has kept running through all this and still ends in the normal way.
  EXPECT_EQ(end.exitCode, 7) << end.err;
}

}  // namespace
