// The program's two threads through a scripted session: Month and Year
// passes requested while others run, rotations that rebuild the off-screen
// image during a pass, a day change by the minute timer. Run under
// ThreadSanitizer (ctest -L tsan in a -DTBX_TSAN=ON build), any report fails
// the run through the sanitizer's exit code and its message.
#include <gtest/gtest.h>

#include "tests/support/program_run.h"

namespace {

TEST(RenderSession, MonthAndYearStepsRaceNothing) {
  TempDevice device;
  for (const char* hour : {"06", "08", "10", "12", "14", "16", "18"})
    ASSERT_TRUE(Pim(device, {"add", "--subject", "Daily", "--start", std::string("2026-01-01 ") + hour + ":00",
                             "--end", std::string("2026-01-01 ") + hour + ":45", "--recur", "daily",
                             "--categories", "Work"}));
  ASSERT_TRUE(Pim(device, {"add", "--subject", "Away", "--start", "2026-12-07 00:00", "--end", "2026-12-09 00:00",
                           "--all-day"}));
  std::string script =
      "idle\nkey enter\nidle\n"
      "command 40033\ncommand 40035\ncommand 40033\ncommand 40035\ncommand 40033\n"
      "rotate\ncommand 40035\nrotate\nidle\n"
      "command 40033\nclock 2026-12-18T23:59\nwait 120000\ncommand 40035\ncommand 40033\nidle\n"
      "dump\nquit\n";
  ProgramResult r = RunProgram(std::string(TBX_BINARY_DIR) + "/tamberlinovex", script, device,
                               {"--clock", "2026-12-18T10:00"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("ThreadSanitizer"), std::string::npos) << r.err;
  ASSERT_EQ(r.dumps.size(), 1u);
  EXPECT_EQ(r.dumps[0]["app"]["viewMode"], 1);
  EXPECT_EQ(r.dumps[0]["app"]["renderState"], 102);
  EXPECT_EQ(r.dumps[0]["app"]["today"], "2026-12-19");
}

}  // namespace
