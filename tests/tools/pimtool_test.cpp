// pimtool as a user runs it: the batch form of add and what list prints.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "tests/support/program_run.h"

namespace {

struct ToolRun {
  int exitCode = -1;
  std::string out;  // standard output and error, in order
};

// Runs pimtool on the device with the arguments (shell words).
ToolRun Pimtool(const TempDevice& device, const std::string& arguments) {
  // The shell sees the paths in single quotes but the arguments as written, so a test can quote
  // words or redirect input itself. popen hands over standard output alone; 2>&1 adds the error
  // text to it.
  std::string command = "'" + std::string(TBX_BINARY_DIR) + "/tools/pimtool/pimtool' --device '" +
                        device.path() + "' " + arguments + " 2>&1";
  ToolRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  char chunk[512];
  while (size_t n = fread(chunk, 1, sizeof chunk, pipe)) run.out.append(chunk, n);
  // pclose waits for the shell and returns its status as waitpid would, hence the macros below.
  int status = pclose(pipe);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

std::string WriteFile(const TempDevice& device, const std::string& name, const std::string& text) {
  // The temporary stream closes at the end of this statement, so pimtool finds the whole text.
  std::ofstream(device.File(name)) << text;
  return device.File(name);
}

int Lines(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

TEST(PimtoolAddFile, SavesEveryLineInOneGoAndPrintsTheirIdentifiers) {
  TempDevice device;
  std::string file = WriteFile(device, "batch.txt",
                               "# two plain appointments and a series\n"
                               "--subject \"Plan \\\"B\\\"\" --start \"2024-03-04 09:00\" --end \"2024-03-04 10:00\"\n"
                               "\n"
                               "   --subject Lunch --start \"2024-03-04 12:00\" --end \"2024-03-04 13:00\" --location \"Cafe 2\"\n"
                               "--subject Standup --start \"2024-03-05 09:00\" --end \"2024-03-05 09:15\" --recur weekly --count 2\n");
  ToolRun add = Pimtool(device, "add --file '" + file + "'");
  ASSERT_EQ(add.exitCode, 0) << add.out;
  // Three identifiers from five lines: the comment and the blank line count for nothing, and the
  // weekly series takes a single one. In the list that series fills two rows, 5 and 12 March, both
  // as 1002.
  EXPECT_EQ(add.out, "1000\n1001\n1002\n");
  ToolRun list = Pimtool(device, "list --from 2024-03-01 --to 2024-03-31");
  EXPECT_EQ(list.out,
            "1000\t2024-03-04 09:00\t2024-03-04 10:00\tPlan \"B\"\n"
            "1001\t2024-03-04 12:00\t2024-03-04 13:00\tLunch\n"
            "1002\t2024-03-05 09:00\t2024-03-05 09:15\tStandup\n"
            "1002\t2024-03-12 09:00\t2024-03-12 09:15\tStandup\n");
  // Standard input serves as the file too.
  ToolRun piped = Pimtool(device, "add --file - < '" + file + "'");
  EXPECT_EQ(piped.exitCode, 0) << piped.out;
  EXPECT_EQ(Lines(piped.out), 3);
}

TEST(PimtoolAddFile, ABadLineIsNamedAndNothingIsSaved) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The first batch has a good line before the bad one, so saving line by line would show up in
  // the list. In the second, the quotes pair up as "A --start " and leave the last one open.
  const Case cases[] = {
      {"--subject A --start \"2024-03-04 09:00\" --end \"2024-03-04 10:00\"\n--subject B --start tomorrow\n",
       "line 2: bad --start date \"tomorrow\""},
      {"--subject \"A --start \"2024-03-04 09:00\"\n", "line 1: a quote is not closed"},
      {"--subject A --start \"2024-03-04 09:00\" --end \"2024-03-04 10:00\" --colour red\n",
       "line 1: unknown option --colour"},
      {"# nothing but a comment\n", "holds no appointment"},
  };
  for (const Case& c : cases) {
    // A new device for each case keeps one case's appointments out of the next one's list.
    TempDevice device;
    ToolRun add = Pimtool(device, "add --file '" + WriteFile(device, "batch.txt", c.text) + "'");
    EXPECT_EQ(add.exitCode, 2) << c.text;
    EXPECT_NE(add.out.find(c.message), std::string::npos) << add.out;
    EXPECT_EQ(Pimtool(device, "list --from 2024-01-01 --to 2024-12-31").out, "") << c.text;
  }
}

}  // namespace
