#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

struct ToolResult {
  int exitCode;
  std::string out;
};

// Runs regtool on a device folder; standard error is dropped.
ToolResult Regtool(const std::string& folder, const std::string& args) {
  std::string command = std::string(TBX_BINARY_DIR) + "/regtool --device '" + folder + "' " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  char buffer[256];
  while (size_t n = fread(buffer, 1, sizeof(buffer), pipe)) out.append(buffer, n);
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

TEST(Regtool, SetsListsGetsAndDeletesValues) {
  char pattern[] = "/tmp/tbx-regtool-XXXXXX";
  std::string folder = mkdtemp(pattern);
  const std::string key = "'HKCR\\Mistraven\\Tamberlinovex'";
  EXPECT_EQ(Regtool(folder, "set " + key + " dvfontsize --dword 0x0f").exitCode, 0);
  EXPECT_EQ(Regtool(folder, "set " + key + " activeprofilename --sz 'Работа'").exitCode, 0);
  EXPECT_EQ(Regtool(folder, "list " + key).out,
            "activeprofilename\tREG_SZ\tРабота\ndvfontsize\tREG_DWORD\t15\n");
  EXPECT_EQ(Regtool(folder, "list 'HKCR\\Mistraven'").out, "Tamberlinovex\\\n");
  EXPECT_EQ(Regtool(folder, "get 'hklm\\SOFTWARE\\Microsoft\\Shell\\RAI\\:MSCALENDAR' 1").out,
            ":MSPOUTLOOK calendar\n");
  EXPECT_EQ(Regtool(folder, "delete " + key + " dvfontsize").exitCode, 0);
  ToolResult missing = Regtool(folder, "get " + key + " dvfontsize");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "");

  // Bad input is refused before anything is written.
  for (const char* bad : {"", "frobnicate", "set HKXX\\a b --dword 1", "set HKCR\\a b --dword 12x",
                          "set HKCR\\a b --text x", "get HKCR\\a", "delete HKCR"})
    EXPECT_EQ(Regtool(folder, bad).exitCode, 2) << bad;
  EXPECT_EQ(Regtool(folder, "list 'HKCR\\a'").exitCode, 1);
  EXPECT_EQ(Regtool(folder + "/missing", "list HKCR").exitCode, 2);
  std::filesystem::remove_all(folder);
}

}  // namespace
