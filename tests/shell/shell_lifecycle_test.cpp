// The menu bar's drop and re-creation and the release of everything at
// Exit, through the shell probe program.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"

namespace {

bool HasMenuBar(const nlohmann::json& dump) {
  for (const nlohmann::json& w : dump["windows"])
    if (w.contains("buttons") && w.value("visible", false)) return true;
  return false;
}

TEST(ShellLifecycle, MenuBarDropsOnlyUnderADialogAndReturnsOnActivation) {
  TempDevice device;
  ProgramResult r = RunProgram(TestApp("shell_probe_app"),
                               "idle\nkey enter\nidle\n"
                               "wait 1000\ndump\n"                    // the main window is active: kept
                               "command 40007\nidle\nwait 1000\ndump\n"  // under the About dialog: dropped
                               "key enter\nidle\ndump\n"              // the main window again: re-created
                               "command 40008\nidle\n",
                               device);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(r.dumps.size(), 3u);
  EXPECT_TRUE(HasMenuBar(r.dumps[0]));
  EXPECT_FALSE(HasMenuBar(r.dumps[1]));
  EXPECT_TRUE(HasMenuBar(r.dumps[2]));
  EXPECT_NE(r.out.find("made 12 of 12 objects, 0 alive after exit; main window 0, menu bar 0, ink 0"),
            std::string::npos)
      << r.out;
}

}  // namespace
