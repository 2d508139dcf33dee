// The program as a user meets it, run headless on a prepared store (see
// bench/run_all.sh) and driven through its script interface, beside what
// each figure should be measured against:
// - start-up to the first finished frame, beside an empty store's, and with
//   the busy bars and icons on, beside a start without them plus one pass;
// - one key press in the Month and in the Year view, from the key to the
//   finished pass, beside the pass alone (drawn in this process on the same
//   store) and beside a 16 ms frame;
// - resident memory while browsing 1,000 Month steps;
// - pimtool list of ten years beside one month: the memory it holds.
//   app_bench --device DIR --empty DIR --store LABEL --build BUILD_DIR
//             [--parts startup,keys,memory,list]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/bench_table.h"
#include "bench/support/child_process.h"
#include "bench/views/bench_device.h"
#include "common/shell_state.h"

namespace {

std::string build, device, emptyDevice, store;

const char kClock[] = "2025-05-15T09:00";  // the Month view opens on May 2025
const char kKey[] = "HKCR\\Mistraven\\Tamberlinovex";

void Fail(const std::string& what) {
  std::fprintf(stderr, "app_bench: %s\n", what.c_str());
  std::exit(1);
}

std::vector<std::string> ProgramArgs(const std::string& folder) {
  return {build + "/tamberlinovex", "--headless", "--device", folder, "--clock", kClock, "--script", "-"};
}

void Setting(const std::string& folder, const char* name, int value) {
  ChildProcess regtool({build + "/regtool", "--device", folder, "set", kKey, name, "--dword", std::to_string(value)});
  if (regtool.Wait() != 0) Fail(std::string("regtool could not set ") + name);
}

// Sends the lines and waits for the program to answer the pixel request at their end.
void Step(ChildProcess& program, const std::string& lines) {
  program.Write(lines + "pixel 1 1\n");
  if (program.ReadLine().empty()) Fail("the program stopped answering");
}

// Seconds from the start of the program to its first finished frame.
double StartUp(const std::string& folder) {
  double t0 = Seconds();
  ChildProcess program(ProgramArgs(folder));
  Step(program, "idle\n");
  double seconds = Seconds() - t0;
  program.Write("quit\n");
  if (program.Wait() != 0) Fail("the program did not end well");
  return seconds;
}

void StartUps() {
  Medians m = Interleaved(7, [] { StartUp(device); }, [] { StartUp(emptyDevice); });
  PrintRow("Start-up to the first finished frame", store, Milliseconds(m.figure),
           Milliseconds(m.floor) + " empty store", m.figure / m.floor, 1.3);
  // With the bars and icons on beside a start without them plus one pass.
  double pass = Interleaved(12, [] { RunMonthPass(5, 2025); }, [] {}).figure;
  Medians bars = Interleaved(
      7,
      [] {
        Setting(device, "showindicator", 1);
        Setting(device, "showholiday", 1);
        StartUp(device);
      },
      [] {
        Setting(device, "showindicator", 0);
        Setting(device, "showholiday", 0);
        StartUp(device);
      });
  Setting(device, "showindicator", 1);
  Setting(device, "showholiday", 1);
  PrintRow("Start-up, bars and icons on", store, Milliseconds(bars.figure),
           Milliseconds(bars.floor) + " off + " + Milliseconds(pass) + " pass", bars.figure / (bars.floor + pass), 1);
}

// Key presses in one view: the key to the finished pass, and the pass alone
// for the same month or year right after.
struct Press {
  const char* key;
  int month, year;  // shown after the press
};

void KeyPresses(const char* what, const std::string& open, const std::vector<Press>& presses, bool month) {
  ChildProcess program(ProgramArgs(device));
  Step(program, "idle\n" + open);
  std::vector<double> keys, passes;
  for (const Press& p : presses) {
    double t0 = Seconds();
    Step(program, std::string("key ") + p.key + "\n");
    double t1 = Seconds();
    month ? RunMonthPass(p.month, p.year) : RunYearPass(p.year);
    double t2 = Seconds();
    keys.push_back(t1 - t0);
    passes.push_back(t2 - t1);
  }
  program.Write("quit\n");
  program.Wait();
  double key = Median(keys), pass = Median(passes);
  PrintRow(std::string("Key press, ") + what + ", to the finished pass", store, Milliseconds(key),
           Milliseconds(pass) + " pass alone", key / pass, 1.5);
  PrintRow(std::string("Key press, ") + what + ", beside a frame", store, Milliseconds(key), "16 ms frame",
           key / 0.016, 0);
}

void MonthAndYearKeys() {
  std::vector<Press> months;
  int m = 5, y = 2025;
  for (int i = 0; i < 48; i++) {  // two years on, two years back
    const bool right = i < 24;
    m += right ? 1 : -1;
    if (m > 12) m = 1, y++;
    if (m < 1) m = 12, y--;
    months.push_back({right ? "right" : "left", m, y});
  }
  KeyPresses("Month view", "", months, true);
  std::vector<Press> years;
  y = 2025;
  bool right = true;
  for (int i = 0; i < 36; i++) {  // to and fro across the busy decade
    if (y == 2029) right = false;
    if (y == 2020) right = true;
    y += right ? 1 : -1;
    years.push_back({right ? "right" : "left", 1, y});
  }
  KeyPresses("Year view", "command " + std::to_string(IDM_YEAR_VIEW) + "\nidle\n", years, false);
}

void Browsing() {
  ChildProcess program(ProgramArgs(device));
  Step(program, "idle\n");
  // 50 months on, then back and forth over 100 months: the whole busy decade.
  int steps = 0;
  double warm = 0;
  for (int leg = 0; steps < 1000; leg++) {
    const int count = leg == 0 ? 50 : 100;
    const char* key = leg % 2 == 0 ? "key right\n" : "key left\n";
    for (int i = 0; i < count && steps < 1000; i++, steps++) Step(program, key);
    if (leg == 1) warm = program.ResidentBytes();
  }
  double end = program.ResidentBytes();
  program.Write("quit\n");
  program.Wait();
  PrintRow("Resident memory after 1,000 Month steps", store, Megabytes(end),
           Megabytes(warm) + " after the first 150", end / warm, 1.02);
  PrintRow("Resident memory while browsing", store, Megabytes(end), "40 MB", end / (40.0 * 1024 * 1024), 1);
}

// The memory pimtool list holds over the days, and how long it runs.
void PimtoolList() {
  auto run = [](const char* to, double* seconds) {
    double t0 = Seconds();
    ChildProcess list({build + "/tools/pimtool/pimtool", "--device", device, "list", "--from", "2020-01-01", "--to", to});
    list.CloseInput();
    size_t lines = 0;
    while (!list.ReadLine().empty()) lines++;
    double peak = 0;
    if (list.Wait(&peak) != 0 || lines == 0) Fail("pimtool list failed");
    *seconds = Seconds() - t0;
    return peak;
  };
  double tenYears = 0, oneMonth = 0, peakTen = 0, peakMonth = 0;
  for (int i = 0; i < 3; i++) {
    peakTen = run("2029-12-31", &tenYears);
    peakMonth = run("2020-01-31", &oneMonth);
  }
  PrintRow("pimtool list, ten years: peak memory", store, Megabytes(peakTen), Megabytes(peakMonth) + " one month",
           peakTen / peakMonth, 1.1);
  PrintRow("pimtool list, ten years: time", store, Milliseconds(tenYears), Milliseconds(oneMonth) + " one month",
           tenYears / oneMonth, 0);
}

}  // namespace

int main(int argc, char** argv) {
  build = Argument(argc, argv, "build");
  device = Argument(argc, argv, "device");
  emptyDevice = Argument(argc, argv, "empty");
  store = Argument(argc, argv, "store", device);
  if (build.empty() || device.empty() || emptyDevice.empty()) Fail("needs --device, --empty and --build");
  // --parts names the parts to run (all by default).
  const std::string parts = Argument(argc, argv, "parts", "startup,keys,memory,list");
  auto wanted = [&](const char* part) { return parts.find(part) != std::string::npos; };
  OpenBenchDevice(device);
  if (wanted("startup")) StartUps();
  if (wanted("keys")) MonthAndYearKeys();
  if (wanted("memory")) Browsing();
  if (wanted("list")) PimtoolList();
  CloseBenchDevice();
  return 0;
}
