// What the command and input tests share: the program kept running in a
// device folder, screen points of Month grid cells worked out from the
// layout the program reports, and snapshots compared as files.
#pragma once
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/e2e/month_year_probe.h"

class Calendar {
 public:
  // Starts in the start view (Month), with the note of a first start closed:
  // a device whose settings volume exists shows none.
  Calendar(const TempDevice& device, const std::string& clock, const std::vector<std::string>& extra = {},
           bool firstStart = true)
      : device_(device), program_(AppPath(), device, Arguments(clock, extra)) {
    program_.Send(firstStart ? kCloseFirstStartNote : "idle");
  }
  void Send(const std::string& lines) { program_.Send(lines + "\nidle"); }
  nlohmann::json Dump() {
    program_.Send("idle");
    return program_.Dump();
  }
  nlohmann::json App() { return Dump()["app"]; }
  // The whole screen as PNG bytes.
  std::string Snap() {
    const std::string path = device_.File("snap-" + std::to_string(snaps_++) + ".png");
    program_.Send("idle\nsnap " + path);
    program_.Dump();  // answers once the snap is written
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The answers of `pixel` lines, as 0xRRGGBB.
  std::vector<uint32_t> Pixels(const std::string& pixelLines) {
    program_.Send("idle\n" + pixelLines + "quit");
    ProgramResult result = program_.Finish();
    finished_ = true;
    return result.pixels;
  }
  int Quit() {
    if (finished_) return 0;
    program_.Send("quit");
    return program_.Finish().exitCode;
  }

 private:
  static std::vector<std::string> Arguments(const std::string& clock, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--clock", clock};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
  }
  const TempDevice& device_;
  RunningProgram program_;
  int snaps_ = 0;
  bool finished_ = false;
};

// The visible windows of a class in a dump.
inline std::vector<nlohmann::json> Visible(const nlohmann::json& dump, const std::string& cls) {
  std::vector<nlohmann::json> out;
  for (const nlohmann::json& w : AllWindows(dump))
    if (w.value("class", "") == cls && w.value("visible", false)) out.push_back(w);
  return out;
}

// The popup schedule's list (1029), or null when the popup is closed.
inline nlohmann::json PopupList(const nlohmann::json& dump) {
  for (const nlohmann::json& w : Visible(dump, "SysListView32"))
    if (w.value("id", 0) == 1029) return w;
  return nullptr;
}

inline std::vector<std::string> Subjects(const nlohmann::json& list, int column) {
  std::vector<std::string> out;
  if (!list.is_null())
    for (const nlohmann::json& row : list["rows"]) out.push_back(row[column]);
  return out;
}

// The Day view's subjects once they are want, or as they are after twenty
// seconds of device time: another program's change reaches the running one
// through the change log, read every fifth of a second of device time.
inline std::vector<std::string> DaySubjectsOnceShown(Calendar& app, const std::vector<std::string>& want) {
  std::vector<std::string> subjects;
  for (int i = 0; i < 100 && subjects != want; i++) {
    app.Send("wait 200");
    subjects = Subjects(FindWindowIn(app.Dump(), "SysListView32"), 2);
  }
  return subjects;
}

// "X Y" of the middle of Month grid cell (row, column), from the main
// window's place and the fonts the grid is laid out with.
inline std::string MonthCell(const nlohmann::json& dump, int row, int column) {
  const nlohmann::json& app = dump["app"];
  const nlohmann::json main = FindWindowIn(dump, "Tamberlinovex");
  const std::vector<int> h = app["fontHeights"];  // 8, 9, 10, 8b, 9b, 10b, 11b, 12b points
  const int gridTop = (int)(1.5 * h[5]) + (int)(1.5 * h[0]) + 2 * h[0];
  const int cellHeight = (app["workHeight"].get<int>() - gridTop) / 6;
  const int cellWidth = app["workWidth"].get<int>() / 7;
  const int x = column * cellWidth + cellWidth / 2;
  const int y = main["rect"][1].get<int>() + gridTop + row * cellHeight + cellHeight / 2;
  return std::to_string(x) + " " + std::to_string(y);
}
