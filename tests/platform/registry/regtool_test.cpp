/*
 * Runs the regtool program through a shell and checks its exit code and printed output. The
 * commands work on one temporary device folder, so their order matters: values set first are later
 * listed, deleted and then found missing. Exit code 0 means done, 1 means not found, and 2 means a
 * refused command or device folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

#include "tests/support/program_run.h"

namespace {

// Runs regtool on a device folder; args are shell words (quoted as a shell
// would take them).
ProgramResult Regtool(const std::string& folder, const std::string& args) {
  return RunTool({"/bin/sh", "-c", "'" + RegtoolPath() + "' --device '" + folder + "' " + args});
}

TEST(Regtool, SetsListsGetsAndDeletesValues) {
  TempDevice device;
  const std::string& folder = device.path();
  const std::string key = "'HKCR\\Mistraven\\Tamberlinovex'";
  EXPECT_EQ(Regtool(folder, "set " + key + " dvfontsize --dword 0x0f").exitCode, 0);
  EXPECT_EQ(Regtool(folder, "set " + key + " activeprofilename --sz 'Работа'").exitCode, 0);
  // Values come back sorted by name, not in the order they were set, and 0x0f is printed in
  // decimal as 15.
  EXPECT_EQ(Regtool(folder, "list " + key).out,
            "activeprofilename\tREG_SZ\tРабота\ndvfontsize\tREG_DWORD\t15\n");
  EXPECT_EQ(Regtool(folder, "list 'HKCR\\Mistraven'").out, "Tamberlinovex\\\n");
  // The test never sets this value, so it has to come with the device folder; the root name is
  // matched in lower case too.
  EXPECT_EQ(Regtool(folder, "get 'hklm\\SOFTWARE\\Microsoft\\Shell\\RAI\\:MSCALENDAR' 1").out,
            ":MSPOUTLOOK calendar\n");
  EXPECT_EQ(Regtool(folder, "delete " + key + " dvfontsize").exitCode, 0);
  ProgramResult missing = Regtool(folder, "get " + key + " dvfontsize");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");

  // Bad input is refused before anything is written.
  for (const char* bad : {"", "frobnicate", "set HKXX\\a b --dword 1", "set HKCR\\a b --dword 12x",
                          "set HKCR\\a b --text x", "get HKCR\\a", "delete HKCR"})
    EXPECT_EQ(Regtool(folder, bad).exitCode, 2) << bad;
  EXPECT_EQ(Regtool(folder, "list 'HKCR\\a'").exitCode, 1);
  EXPECT_EQ(Regtool(folder + "/missing", "list HKCR").exitCode, 2);
}

}  // namespace
