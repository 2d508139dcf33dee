// Runs a device program (the app, a demo or a test app) headless with a
// script, in a fresh temporary device folder, and collects what it reports:
// exit code, output, every `dump` as parsed JSON and every `pixel` value.
//
//   TempDevice device;
//   ProgramResult r = RunProgram(TestApp("host_probe_app"), "tap 10 40\ndump\nquit\n", device);
//   EXPECT_EQ(r.exitCode, 0);
//   EXPECT_EQ(r.dumps[0]["app"]["taps"], 1);
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/temp_device.h"


struct ProgramResult {
  int exitCode = -1;       // the process's exit code; -1 if it was killed or did not start
  std::string out;         // standard output, whole
  std::string err;         // standard error, whole
  std::vector<nlohmann::json> dumps;  // each `dump` printed to standard output
  std::vector<uint32_t> pixels;       // each `pixel` line, as 0xRRGGBB
};

// The path of a program from a tests folder's *_app.cpp.
#ifdef TBX_BINARY_DIR
inline std::string TestApp(const char* name) { return std::string(TBX_BINARY_DIR) + "/apps/" + name; }
#endif

// Runs program --headless --device DIR --script FILE plus extraArgs. A run
// that outlives kRunLimitSeconds is killed (exitCode -1) so a hung program
// fails its test instead of stalling the suite.
ProgramResult RunProgram(const std::string& program, const std::string& script,
                         const TempDevice& device, const std::vector<std::string>& extraArgs = {});
constexpr int kRunLimitSeconds = 300;

// Runs a command-line program (argv[0] its path) to its end with the input
// on its standard input, killed after kRunLimitSeconds; its exit code and
// both outputs.
ProgramResult RunTool(const std::vector<std::string>& argv, const std::string& input = "");

#ifdef TBX_BINARY_DIR
inline std::string PimtoolPath() { return std::string(TBX_BINARY_DIR) + "/tools/pimtool/pimtool"; }
inline std::string RegtoolPath() { return std::string(TBX_BINARY_DIR) + "/regtool"; }
// Runs pimtool on the device with the arguments; true when it exits 0.
inline bool Pim(const TempDevice& device, std::vector<std::string> args) {
  args.insert(args.begin(), {PimtoolPath(), "--device", device.path()});
  return RunTool(args).exitCode == 0;
}
#endif

// A program kept running with its script on standard input, for tests that
// interleave it with other programs.
class RunningProgram {
 public:
  RunningProgram(const std::string& program, const TempDevice& device,
                 const std::vector<std::string>& extraArgs = {});
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  // Sends script lines (a newline is added).
  void Send(const std::string& lines);
  // The next line of standard output ("" at its end).
  std::string ReadLine();
  // Sends "dump" and returns the parsed report (null JSON if none came).
  nlohmann::json Dump();
  // Ends the script and waits for the program to exit.
  ProgramResult Finish();

 private:
  int pid_ = -1;
  int in_ = -1;
  int out_ = -1;
  int errFile_ = -1;
  std::string errPath_;
  std::string buffered_;
  std::string allOut_;
};

// The first window of a dump (searched depth first through "children") of
// that class, and with that text unless text is null; nullptr if none.
const nlohmann::json* FindDumpWindow(const nlohmann::json& dump, const std::string& cls,
                                     const char* text = nullptr);

// Parses the dumps and pixel lines of a program's output into result.
void ParseProgramOutput(ProgramResult* result);
