// Start-up, the main window and shut-down, through the automation interface.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <cstdlib>

#include "tests/e2e/e2e_support.h"
#include "tests/support/snapshot_png.h"

namespace {

using nlohmann::json;

// One row holds a screen and everything the program should derive from it. The rows come in pairs
// that are each other's rotation.
struct Layout {
  int width, height, dpi;
  // The flag follows the orientation, while the strip and the header bitmap change with the dpi
  // alone.
  int landscape, strip, header;
  std::vector<int> fonts;
  // The work height is the screen less the task bar and the menu bar: 320 - 26 - 28 = 266. Seven
  // day columns share the width and half of the remainder goes to the left: 320 / 7 gives 45, 7 *
  // 45 = 315 leaves 5, and the grid starts at 2.
  int workWidth, workHeight, menuBarHeight, cellWidth, gridLeft, headerHeight, cellHeight;
};

// Taskbar 26 and menu bar 26 + 2 at 96 dpi, 52 and 52 + 4 at 192.
const Layout kLayouts[] = {
    {240, 320, 96, 0, 129, 188, {10, 12, 13, 10, 12, 13, 14, 16}, 240, 266, 28, 34, 1, 49, 35},
    {320, 240, 96, 1, 129, 188, {10, 12, 13, 10, 12, 13, 14, 16}, 320, 186, 28, 45, 2, 49, 22},
    {480, 640, 192, 0, 1590, 187, {21, 24, 26, 21, 24, 26, 29, 32}, 480, 532, 56, 68, 2, 100, 71},
    {640, 480, 192, 1, 1590, 187, {21, 24, 26, 21, 24, 26, 29, 32}, 640, 372, 56, 91, 1, 100, 45},
};

// Compares the program's reported state with one row. Pens and icons have no column of their own
// because they follow from the dpi: each of them doubles from 96 to 192.
void ExpectLayout(const json& app, const Layout& l) {
  SCOPED_TRACE(std::to_string(l.width) + "x" + std::to_string(l.height) + " at " + std::to_string(l.dpi));
  EXPECT_EQ(app["lowDpi"], l.dpi == 96 ? 1 : 0);
  EXPECT_EQ(app["landscape"], l.landscape);
  EXPECT_EQ(app["menuBarStrip"], l.strip);
  EXPECT_EQ(app["headerBitmap"], l.header);
  EXPECT_EQ(app["headerBitmapLoaded"], true);
  EXPECT_EQ(app["fontHeights"], json(l.fonts));
  EXPECT_EQ(app["thinPenWidth"], l.dpi == 96 ? 1 : 2);
  EXPECT_EQ(app["thickPenWidth"], l.dpi == 96 ? 2 : 4);
  EXPECT_EQ(app["smallIconSize"], l.dpi == 96 ? 8 : 16);
  EXPECT_EQ(app["workWidth"], l.workWidth);
  EXPECT_EQ(app["workHeight"], l.workHeight);
  EXPECT_EQ(app["menuBarHeight"], l.menuBarHeight);
  EXPECT_EQ(app["monthCellWidth"], l.cellWidth);
  EXPECT_EQ(app["monthGridLeft"], l.gridLeft);
  EXPECT_EQ(app["monthHeaderHeight"], l.headerHeight);
  EXPECT_EQ(app["monthCellHeight"], l.cellHeight);
  // The off-screen bitmap must match the work area exactly, so it has to be made again when a
  // rotation changes that area.
  EXPECT_EQ(app["offscreenWidth"], l.workWidth);
  EXPECT_EQ(app["offscreenHeight"], l.workHeight);
}

TEST(Startup, LayoutFollowsTheScreenAndRotationReopensTheSameView) {
  // Each start also rotates once: portrait rows become the landscape rows and back.
  const int rotatedOf[] = {1, 0, 3, 2};
  // Row 0, 240x320, is compared with row 1 after the turn, and row 1 with row 0, so both
  // directions are tried at both resolutions.
  for (int i = 0; i < 4; i++) {
    const Layout& l = kLayouts[i];
    TempDevice device;
    // The Year view is not the default, so a rotation that fell back to the Month view would be
    // noticed.
    ASSERT_TRUE(SetSetting(device, "startmode", 2));
    std::string screen = std::to_string(l.width) + "x" + std::to_string(l.height);
    // The script dumps once before and once after the rotation. The idle lets the program finish
    // with the turn first, and the fixed clock makes the displayed date predictable.
    ProgramResult r = RunProgram(AppPath(), std::string(kCloseFirstStartNote) + "dump\nrotate\nidle\ndump\nquit\n",
                                 device, {"--screen", screen, "--dpi", std::to_string(l.dpi),
                                          "--clock", "2009-03-15T09:00"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 2u);
    ExpectLayout(r.dumps[0]["app"], l);
    ExpectLayout(r.dumps[1]["app"], kLayouts[rotatedOf[i]]);
    // The Year view is drawn again for the new size, on the same date.
    for (const json& d : r.dumps) {
      EXPECT_EQ(d["app"]["viewMode"], 2);
      EXPECT_EQ(d["app"]["displayedDate"], "2009-03-15");
      EXPECT_EQ(d["app"]["renderState"], 102);
    }
    json main = FindWindowIn(r.dumps[1], "Tamberlinovex");
    ASSERT_FALSE(main.is_null());
    // The main window itself must have been resized, not just the numbers the program reports; its
    // width and height are right less left and bottom less top.
    EXPECT_EQ(main["rect"][2].get<int>() - main["rect"][0].get<int>(), kLayouts[rotatedOf[i]].workWidth);
    EXPECT_EQ(main["rect"][3].get<int>() - main["rect"][1].get<int>(), kLayouts[rotatedOf[i]].workHeight);
  }
}

TEST(Startup, StartModeChoosesTheFirstView) {
  struct Case {
    int startmode;  // -1: no stored value
    int viewMode;
  };
  // Another value opens the Month view, drawn as startmode 1 draws it.
  const Case cases[] = {{-1, 1}, {0, 0}, {1, 1}, {2, 2}, {7, 1}};
  // Points on the strip, the header, the weekday row and the grid.
  const char* probes = "pixel 30 30\npixel 120 45\npixel 5 70\npixel 60 100\npixel 200 200\n";
  std::vector<uint32_t> monthPixels;
  for (const Case& c : cases) {
    TempDevice device;
    if (c.startmode >= 0) {
      ASSERT_TRUE(SetSetting(device, "startmode", c.startmode));
    }
    ProgramResult r = RunProgram(AppPath(), std::string(kCloseFirstStartNote) + "dump\n" + probes + "quit\n",
                                 device, {"--clock", "2009-03-15T09:00"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 1u);
    const json& app = r.dumps[0]["app"];
    EXPECT_EQ(app["viewMode"], c.viewMode) << "startmode " << c.startmode;
    EXPECT_EQ(app["displayedDate"], "2009-03-15");
    EXPECT_EQ(app["dayViewDate"], "2009-03-15");
    EXPECT_EQ(app["today"], "2009-03-15");
    // The Day view's list exists exactly in the Day view; the other views were drawn.
    bool dayList = false;
    for (const json& w : AllWindows(r.dumps[0])) dayList = dayList || w.value("id", 0) == 222;
    EXPECT_EQ(dayList, c.viewMode == 0) << "startmode " << c.startmode;
    if (c.viewMode != 0) {
      EXPECT_EQ(app["renderState"], 102) << "startmode " << c.startmode;
    }
    if (c.startmode == 1) monthPixels = r.pixels;
    if (c.startmode == 7) {
      EXPECT_EQ(r.pixels, monthPixels);
    }
  }
}

TEST(Startup, PlatformGenerationGivesOsKind) {
  // Each pair is the platform generation on the command line and the kind the program must report
  // for it.
  const std::pair<const char*, int> cases[] = {{"3", 1}, {"4.20", 2}, {"5", 3}};
  for (const auto& [os, kind] : cases) {
    TempDevice device;
    ProgramResult r = RunProgram(AppPath(), std::string(kCloseFirstStartNote) + "dump\nquit\n", device,
                                 {"--os", os});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), 1u);
    EXPECT_EQ(r.dumps[0]["app"]["osKind"], kind) << "--os " << os;
    // The script has closed the first start's note, so a dialog found here would be another one,
    // such as an error.
    EXPECT_TRUE(DialogMessages(r.dumps[0]).empty());
  }
}

TEST(Startup, InkLibrariesMissingAreReportedAndStartUpGoesOn) {
  // The loaded flags are expected per library: one that is missing must not keep the other from
  // loading.
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> messages;  // the dialogs in the order they appear
    bool richInkLoaded;
    bool inkXLoaded;
  };
  const std::string note =
      "First Time Use: Note: To see the month view icons, you will need to assign icons to existing "
      "category labels in the 'Options->Settings->Icons' screen";
  const Case cases[] = {
      {{}, {note}, true, true},
      {{"--without-module", "richink.dll"}, {"Error: Unable to load richink.dll", note}, false, true},
      {{"--without-module", "inkx.dll"}, {"Error: Unable to load inkx.dll", note}, true, false},
      {{"--without-module", "richink.dll", "--without-module", "inkx.dll"},
       {"Error: Unable to load richink.dll", "Error: Unable to load inkx.dll", note}, false, false},
  };
  for (const Case& c : cases) {
    TempDevice device;
    std::string script = "idle\n";
    // Makes one dump more than there are messages. With both libraries missing there are three
    // dialogs and four dumps; each Enter closes the dialog just recorded, and the last dump must
    // show none. The usual script for closing the note is left out because the note is one of the
    // messages tested.
    for (size_t i = 0; i <= c.messages.size(); i++) script += "dump\nkey enter\nidle\n";
    script += "quit\n";
    ProgramResult r = RunProgram(AppPath(), script, device, c.args);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.dumps.size(), c.messages.size() + 1);
    // One dialog at a time: the next message may appear only after the one before it was closed.
    for (size_t i = 0; i < c.messages.size(); i++)
      EXPECT_EQ(DialogMessages(r.dumps[i]), std::vector<std::string>{c.messages[i]});
    const json& last = r.dumps.back();
    EXPECT_TRUE(DialogMessages(last).empty());
    EXPECT_EQ(last["app"]["richInkLoaded"], c.richInkLoaded);
    EXPECT_EQ(last["app"]["inkXLoaded"], c.inkXLoaded);
    // The missing libraries do not stop the start from reaching the Month view.
    EXPECT_EQ(last["app"]["viewMode"], 1);
  }
}

TEST(Startup, SecondStartExitsSixteenAndTheFirstStaysInFront) {
  TempDevice device;
  // The first copy is kept running and is driven piece by piece, so that a second one can be
  // started beside it.
  RunningProgram first(AppPath(), device);
  first.Send(kCloseFirstStartNote);
  first.Send("command 40007\nidle");  // the About dialog is the first copy's last active popup
  json before = first.Dump();
  // The dialog must be open before the second start, or the check that it is still in front
  // afterwards would prove nothing.
  ASSERT_FALSE(FindWindowIn(before, "#32770", "О программе").is_null());

  // The same device is passed, so that the two copies can find each other. The quit is for a copy
  // that starts after all: it would then end with 0 and not with 16.
  ProgramResult second = RunProgram(AppPath(), "quit\n", device);
  EXPECT_EQ(second.exitCode, 16) << second.err;

  first.Send("idle");
  json after = first.Dump();
  json about = FindWindowIn(after, "#32770", "О программе");
  ASSERT_FALSE(about.is_null());
  // The popup must be the active window, not just the main window behind it.
  EXPECT_EQ(about["active"], true);
  // The whole reported state is compared, so the second start may not change the view, the date or
  // anything else in it.
  EXPECT_EQ(after["app"], before["app"]);
  // Enter closes the About dialog first, so that the quit reaches the main window.
  first.Send("key enter\nidle\nquit");
  EXPECT_EQ(first.Finish().exitCode, 0);
}

// The first copy's instance-link socket (the only one on the device).
std::string InstanceSocket(const TempDevice& device) {
  for (const auto& e : std::filesystem::directory_iterator(device.path()))
    if (e.path().filename().string().rfind(".instance-", 0) == 0) return e.path().string();
  return "";
}

int Connect(const std::string& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (connect(fd, (sockaddr*)&addr, sizeof addr) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// Other programs of the user may hang up early, say nothing, or send endless
// lines: the first copy lives on and a second start still finds it.
TEST(Startup, HostilePeersOnTheInstanceLinkNeitherKillNorBlockTheFirstCopy) {
  TempDevice device;
  RunningProgram first(AppPath(), device);
  first.Send(kCloseFirstStartNote);
  ASSERT_FALSE(first.Dump().is_null());
  std::string path = InstanceSocket(device);
  ASSERT_FALSE(path.empty());

  for (int i = 0; i < 20; i++) {  // hung up before the answer comes
    int fd = Connect(path);
    ASSERT_GE(fd, 0);
    const char request[] = "find\t0\t\t0\t\n";
    send(fd, request, sizeof request - 1, MSG_NOSIGNAL);
    close(fd);
  }
  int silent = Connect(path);
  ASSERT_GE(silent, 0);
  int endless = Connect(path);
  ASSERT_GE(endless, 0);
  std::string noLineEnd(64 * 1024, 'x');
  send(endless, noLineEnd.data(), noLineEnd.size(), MSG_NOSIGNAL | MSG_DONTWAIT);

  ProgramResult second = RunProgram(AppPath(), "quit\n", device);
  EXPECT_EQ(second.exitCode, 16) << second.err;
  close(silent);
  close(endless);
  EXPECT_FALSE(first.Dump().is_null());
  first.Send("quit");
  EXPECT_EQ(first.Finish().exitCode, 0);
}

// A device folder must be a folder of files this user can write; the
// program and pimtool both refuse anything else before touching it.
TEST(Startup, ADeviceFolderThatIsNotAFolderIsRefused) {
  TempDevice device;
  const std::string file = device.File("plain");
  std::ofstream(file) << "text";
  for (const std::string& folder : {file, std::string("/dev/null"), std::string("/proc/self")}) {
    ProgramResult app = RunTool({AppPath(), "--headless", "--device", folder, "--script", "-"}, "quit\n");
    EXPECT_EQ(app.exitCode, 2) << folder;
    EXPECT_NE(app.err.find("the device folder " + folder), std::string::npos) << app.err;
    ProgramResult tool = RunTool({PimtoolPath(), "--device", folder, "list", "--from", "2024-01-01", "--to", "2024-01-02"});
    EXPECT_EQ(tool.exitCode, 2) << folder;
    EXPECT_NE(tool.err.find("device folder " + folder), std::string::npos) << tool.err;
  }
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "text");
}

TEST(Startup, MenuBarButtonsAndTooltips) {
  TempDevice device;
  ProgramResult r = RunProgram(AppPath(), std::string(kCloseFirstStartNote) + "dump\nquit\n", device);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json bar;
  // The menu bar is recognised by having buttons at all, so the test needs no window class or id
  // for it.
  for (const json& w : AllWindows(r.dumps.at(0)))
    if (w.contains("buttons")) bar = w;
  ASSERT_FALSE(bar.is_null());
  // A text button has no image and an image button no caption; the unused field is a placeholder
  // that is not compared.
  struct Button {
    const char* kind;
    int id;
    const char* text;  // caption of text buttons
    int image;
    bool dropdown;
    const char* tooltip;
  };
  const Button expected[] = {
      {"text", 40001, "Новое", -1, false, "New Appt"},
      {"text", 40004, "Опции", -1, true, ""},
      {"text", 40008, "Выход", -1, false, "Exit Program"},
      {"separator", 0, "", -1, false, ""},
      {"image", 40032, "", 0, false, "Day View"},
      {"image", 40033, "", 1, false, "Month View"},
      {"image", 40035, "", 2, false, "Year View"},
      {"image", 40031, "", 3, true, ""},
  };
  // The count is asserted first because the loop and the last check index up to button 7.
  ASSERT_EQ(bar["buttons"].size(), 8u);
  for (size_t i = 0; i < 8; i++) {
    const json& b = bar["buttons"][i];
    const Button& e = expected[i];
    SCOPED_TRACE("button " + std::to_string(i + 1));
    EXPECT_EQ(b["kind"], e.kind);
    // A separator has only its kind to compare.
    if (std::string(e.kind) == "separator") continue;
    EXPECT_EQ(b["id"], e.id);
    if (std::string(e.kind) == "text") {
      EXPECT_EQ(b["text"], e.text);
    } else {
      EXPECT_EQ(b["image"], e.image);
    }
    EXPECT_EQ(b["dropdown"], e.dropdown);
    EXPECT_EQ(b["tooltip"], e.tooltip);
  }
  // Every button fits on the 240-pixel bar, left of the input-panel button.
  EXPECT_LE(bar["buttons"][7]["rect"][2].get<int>(), 240 - 24);
}

TEST(Startup, MenuBarButtonsTakeNoTapsWhileAMessageOrADialogIsUp) {
  // The first start's note, then the About dialog: a tap on "Новое" opens no
  // editor behind them; the input-panel button still works. With neither up
  // the same tap opens the editor.
  TempDevice device;
  RunningProgram app(AppPath(), device, {"--clock", "2009-03-17T10:00"});
  // Taps the text button, or for "sip" the input-panel button at the bar's right end.
  const auto tap = [&](const json& dump, const std::string& what) {
    for (const json& w : AllWindows(dump)) {
      if (!w.contains("buttons")) continue;
      const json& bar = w["rect"];
      int x = bar[2].get<int>() - 4, y = (bar[1].get<int>() + bar[3].get<int>()) / 2;
      for (const json& b : w["buttons"])
        if (b.value("text", "") == what) x = (b["rect"][0].get<int>() + b["rect"][2].get<int>()) / 2;
      app.Send("tap " + std::to_string(x) + " " + std::to_string(y) + "\nidle");
      return;
    }
    ADD_FAILURE() << "no menu bar";
  };
  const auto sipOn = [](const json& dump) {
    for (const json& w : AllWindows(dump))
      if (w.contains("sip")) return w["sip"].get<bool>();
    return false;
  };
  for (const char* open : {"", "command 40007"}) {
    app.Send(std::string(open) + "\nidle");
    json dump = app.Dump();
    ASSERT_EQ(DialogMessages(dump).size() + !FindWindowIn(dump, "#32770", "О программе").is_null(), 1u) << open;
    tap(dump, "Новое");
    dump = app.Dump();
    EXPECT_FALSE(dump["app"].contains("editor")) << open;
    tap(dump, "sip");
    EXPECT_TRUE(sipOn(app.Dump())) << open;
    tap(dump, "sip");
    app.Send("key enter\nidle");
  }
  tap(app.Dump(), "Новое");
  EXPECT_TRUE(app.Dump()["app"].contains("editor"));
  app.Send("quit");
  EXPECT_EQ(app.Finish().exitCode, 0);
}

// Each image button stands out from the bar: a good part of it is white or
// near it, as on the page images (a navy glyph on the navy bar would not).
TEST(Startup, MenuBarImagesReadOnTheBar) {
  for (const char* dpi : {"96", "192"}) {
    SCOPED_TRACE(dpi);
    TempDevice device;
    const std::string snap = device.File("bar.png");
    ProgramResult r = RunProgram(AppPath(), std::string(kCloseFirstStartNote) + "snap " + snap + "\ndump\nquit\n",
                                 device, {"--dpi", dpi, "--screen", std::string(dpi) == "96" ? "240x320" : "480x640"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const Snapshot png = ReadSnapshot(snap);
    ASSERT_TRUE(png.ok);
    const json bar = FindWindowIn(r.dumps.at(0), "menu_worker");
    for (const json& b : bar["buttons"]) {
      if (b["kind"] != "image") continue;
      const auto& rect = b["rect"];
      int light = 0, all = 0;
      for (int y = rect[1]; y < rect[3].get<int>(); y++)
        for (int x = rect[0]; x < rect[2].get<int>(); x++, all++) {
          const uint32_t p = png.Pixel(x, y);
          if ((p >> 16) > 0xC0 && ((p >> 8) & 0xFF) > 0xC0 && (p & 0xFF) > 0xC0) light++;
        }
      EXPECT_GT(light * 20, all) << b["id"];
    }
  }
}

// The three programs a user meets first explain themselves and exit 0.
TEST(Startup, EachProgramPrintsItsUsageWithHelp) {
  const std::pair<std::string, const char*> programs[] = {
      {AppPath(), "usage: tamberlinovex [--device DIR]"},
      {PimtoolPath(), "usage: pimtool [--device DIR]"},
      {RegtoolPath(), "usage: regtool [--device DIR]"},
  };
  for (const auto& [path, usage] : programs) {
    ProgramResult r = RunTool({path, "--help"});
    EXPECT_EQ(r.exitCode, 0) << path << r.err;
    EXPECT_EQ(r.out.rfind(usage, 0), 0u) << r.out;
    EXPECT_NE(r.out.find("--device"), std::string::npos) << path;
  }
}

// Without a desktop the window cannot open: the program says so at once and
// points to the headless way instead of waiting for nothing.
TEST(Startup, WithoutADisplayTheProgramSaysSoAndEnds) {
  TempDevice device;
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
  ProgramResult r = RunTool({AppPath(), "--device", device.path()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

// The commands are two unknown numbers, the id of the button that only drops down a menu, and
// zero. Each must pass without a dialog, a new window or a change of state.
TEST(Startup, UnknownCommandsChangeNothingAndExitEndsWithZero) {
  TempDevice device;
  // 60001 lies past the profile commands of a device without profiles.
  ProgramResult r = RunProgram(AppPath(),
                               std::string(kCloseFirstStartNote) +
                                   "dump\ncommand 12345\ncommand 60001\ncommand 40004\ncommand 0\nidle\n"
                                   "dump\ncommand 40008\nidle\n",
                               device);
  // The script has no quit, so this zero is the exit code of the Exit command that ends it.
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 2u);
  EXPECT_EQ(r.dumps[1]["app"], r.dumps[0]["app"]);
  // The state does not list windows, so their number is compared separately.
  EXPECT_EQ(AllWindows(r.dumps[1]).size(), AllWindows(r.dumps[0]).size());
  EXPECT_TRUE(DialogMessages(r.dumps[1]).empty());
}

TEST(Startup, AboutShowsTheNameAndVersion) {
  TempDevice device;
  // The first dump is taken while the dialog is open, the second after Enter has closed it.
  ProgramResult r = RunProgram(
      AppPath(), std::string(kCloseFirstStartNote) + "command 40007\nidle\ndump\nkey enter\nidle\ndump\nquit\n",
      device);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 2u);
  json about = FindWindowIn(r.dumps[0], "#32770", "О программе");
  ASSERT_FALSE(about.is_null());
  // Searched inside the dialog only, because the main window carries the same name.
  EXPECT_FALSE(FindWindowIn(about, "STATIC", "Tamberlinovex").is_null());
  // The version text is joined at compile time from the macro, so the test follows the version
  // without being edited.
  EXPECT_FALSE(FindWindowIn(about, "STATIC", "Version " TBX_VERSION_TEXT).is_null());
  EXPECT_TRUE(FindWindowIn(r.dumps[1], "#32770", "О программе").is_null());
}

}  // namespace
