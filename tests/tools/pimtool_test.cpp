// pimtool as a user runs it: the batch form of add and what list prints;
// the device's category labels and contacts on both platform generations.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/faulty_disk.h"
#include "tests/support/program_run.h"
#include "tests/support/small_disk.h"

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

// The start field of each line, in order.
std::vector<std::string> Starts(const std::string& out) {
  std::vector<std::string> starts;
  for (size_t at = 0; at < out.size();) {
    const size_t tab = out.find('\t', at), end = out.find('\n', at);
    starts.push_back(out.substr(tab + 1, 16));
    at = end + 1;
  }
  return starts;
}

TEST(PimtoolList, EveryRangeGivesEveryItemOnceInStartOrder) {
  TempDevice device;
  std::string file = WriteFile(device, "batch.txt",
                               "--subject Daily --start \"4495-01-01 09:00\" --end \"4495-01-01 10:00\" --recur daily\n"
                               "--subject Trip --start \"4495-01-30 22:00\" --end \"4495-02-02 01:00\"\n");
  ASSERT_EQ(Pimtool(device, "add --file '" + file + "'").exitCode, 0);
  const struct {
    const char* range;
    int lines;  // every day of the series up to the end of the range, and the trip
  } cases[] = {
      {"--from 4495-01-01 --to 4500-12-31", 2191 + 1},  // the last day the store has
      {"--from 4495-01-01 --to 4500-12-30", 2190 + 1},
      {"--from 4495-02-01 --to 4495-02-01", 1 + 1},  // the trip began before the range
      {"--from 4495-02-03 --to 4495-02-09", 7},
  };
  for (const auto& c : cases) {
    ToolRun list = Pimtool(device, std::string("list ") + c.range);
    ASSERT_EQ(list.exitCode, 0) << c.range << list.out;
    EXPECT_EQ(Lines(list.out), c.lines) << c.range;
    const std::vector<std::string> starts = Starts(list.out);
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end())) << c.range;
  }
  const std::string all = Pimtool(device, "list --from 4495-01-01 --to 4500-12-31").out;
  EXPECT_NE(all.find("\t4495-01-30 09:00\t4495-01-30 10:00\tDaily\n"), std::string::npos);
  EXPECT_NE(all.find("\t4495-01-30 22:00\t4495-02-02 01:00\tTrip\n"), std::string::npos);
  EXPECT_NE(all.find("\t4500-12-31 09:00\t4500-12-31 10:00\tDaily\n"), std::string::npos);
}

TEST(PimtoolCategories, TheNewestGenerationKeepsTheLabelsInTheFolders) {
  TempDevice device;
  EXPECT_EQ(Pimtool(device, "categories add B").exitCode, 0);
  EXPECT_EQ(Pimtool(device, "categories add H").exitCode, 0);
  // A contact's labels go into the contacts folder's text, as the device's contacts program keeps them.
  ToolRun contact = Pimtool(device,
                            "contacts add --file-as 'Doe, Jane' --first Jane --last Doe --email jane@work.org "
                            "--email2 jane@home.org --company Acme --categories 'B, P'");
  ASSERT_EQ(contact.exitCode, 0) << contact.out;
  EXPECT_EQ(Pimtool(device, "contacts list").out,
            contact.out.substr(0, contact.out.size() - 1) +
                "\tDoe, Jane\tjane@work.org\tAcme\tjane@home.org\t\tJane\t\tDoe\tB, P\n");
  EXPECT_EQ(Pimtool(device, "categories list").out, "B\nH\nP\n");  // the contacts' B is a repeat
  EXPECT_EQ(Pimtool(device, "categories add P").exitCode, 0);
  EXPECT_EQ(Pimtool(device, "categories list").out, "B\nH\nP\n");
  EXPECT_EQ(Pimtool(device, "categories remove B").exitCode, 0);  // from every folder
  EXPECT_EQ(Pimtool(device, "--os 5 categories list").out, "H\nP\n");
  ToolRun missing = Pimtool(device, "categories remove B");
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_EQ(missing.out, "pimtool: no label B\n");
}

TEST(PimtoolCategories, OlderGenerationsKeepTheRecordsWithTheirCounts) {
  TempDevice device;
  const std::string stock =
      "Business\t1\t1\t0\t0\t0\nHoliday\t2\t1\t0\t0\t0\nPersonal\t3\t1\t0\t0\t0\nIdeas\t4\t1\t0\t0\t0\n"
      "Phone Calls\t5\t1\t0\t0\t0\nMiscellaneous\t6\t1\t0\t0\t0\n";
  EXPECT_EQ(Pimtool(device, "--os 3 categories list").out, stock);
  ASSERT_EQ(Pimtool(device, "--os 3 add --subject Trip --start '2009-03-02 09:00' --end '2009-03-02 10:00' "
                            "--categories 'Holiday, Business'").exitCode, 0);
  ASSERT_EQ(Pimtool(device, "--os 3 contacts add --file-as Jane --categories 'Personal, Club'").exitCode, 0);
  EXPECT_EQ(Pimtool(device, "--os 4.20 categories add Holiday").exitCode, 0);  // there already: nothing
  ToolRun list = Pimtool(device, "--os 3 categories list");
  EXPECT_EQ(list.out,
            "Business\t1\t1\t1\t0\t0\nHoliday\t2\t1\t1\t0\t0\nPersonal\t3\t1\t0\t0\t1\nIdeas\t4\t1\t0\t0\t0\n"
            "Phone Calls\t5\t1\t0\t0\t0\nMiscellaneous\t6\t1\t0\t0\t0\nClub\t7\t1\t0\t0\t1\n");
  // A label items carry is only marked; an unused one goes.
  ToolRun marked = Pimtool(device, "--os 3 categories remove Club");
  EXPECT_EQ(marked.exitCode, 0);
  EXPECT_EQ(marked.out, "Club is still in use: marked for removal\n");
  for (const char* label : {"Business", "Holiday", "Personal", "Ideas", "'Phone Calls'", "Miscellaneous"})
    EXPECT_EQ(Pimtool(device, std::string("--os 3 categories remove ") + label).exitCode, 0) << label;
  EXPECT_EQ(Pimtool(device, "--os 3 categories list").out,
            "Business\t1\t0\t1\t0\t0\nHoliday\t2\t0\t1\t0\t0\nPersonal\t3\t0\t0\t0\t1\nClub\t7\t0\t0\t0\t1\n");
  // The folders' list is the newest generation's and is untouched.
  EXPECT_EQ(Pimtool(device, "categories list").out, "");
  // A label added later counts the items that carry it already.
  ASSERT_EQ(Pimtool(device, "add --subject Plan --start '2009-03-03 09:00' --end '2009-03-03 10:00' "
                            "--categories Work").exitCode, 0);
  EXPECT_EQ(Pimtool(device, "--os 3 categories add Work").exitCode, 0);
  EXPECT_NE(Pimtool(device, "--os 3 categories list").out.find("Work\t8\t1\t1\t0\t0\n"), std::string::npos);

  // The first label of an empty database is number 20.
  TempDevice empty;
  for (const char* label : {"Business", "Holiday", "Personal", "Ideas", "'Phone Calls'", "Miscellaneous"})
    Pimtool(empty, std::string("--os 3 categories remove ") + label);
  EXPECT_EQ(Pimtool(empty, "--os 3 categories list").out, "");
  EXPECT_EQ(Pimtool(empty, "--os 3 categories add Work").exitCode, 0);
  EXPECT_EQ(Pimtool(empty, "--os 3 categories list").out, "Work\t20\t1\t0\t0\t0\n");
}

TEST(PimtoolCategories, BadLabelsAndGenerationsAreRefusedUntouched) {
  TempDevice device;
  const char* bad[] = {"--os 3 categories add 'A label of thirty-five characters.'", "categories add 'A,B'",
                       "categories add ' B'", "--os 6 categories list",
                       "contacts add --file-as X --categories 'A label of thirty-five characters.'"};
  for (const char* arguments : bad) EXPECT_EQ(Pimtool(device, arguments).exitCode, 2) << arguments;
  EXPECT_EQ(Pimtool(device, "categories list").out, "");
  EXPECT_EQ(Pimtool(device, "contacts list").out, "");
  EXPECT_EQ(Lines(Pimtool(device, "--os 3 categories list").out), 6);
}

// Programs adding labels side by side, two of them each label, each read the
// list, add theirs and write it back in one write: every label is listed
// once, none is lost to another's write, and in the older generations'
// category database each has a number of its own.
TEST(PimtoolCategories, LabelsAddedSideBySideAreAllKept) {
  for (const std::vector<std::string>& generation :
       {std::vector<std::string>{}, std::vector<std::string>{"--os", "3"}, std::vector<std::string>{"--os", "4.20"}}) {
    SCOPED_TRACE(generation.empty() ? "newest" : generation[1]);
    TempDevice device;
    auto pimtool = [&](const std::vector<std::string>& args) {
      std::vector<std::string> command = {PimtoolPath(), "--device", device.path()};
      command.insert(command.end(), generation.begin(), generation.end());
      command.insert(command.end(), args.begin(), args.end());
      return command;
    };
    // The labels listed, sorted, and the numbers of the older generations'
    // lines ("label TAB number TAB ...").
    std::set<std::string> numbers;
    auto listed = [&] {
      std::vector<std::string> labels;
      numbers.clear();
      const std::string out = RunTool(pimtool({"categories", "list"})).out;
      for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = out.substr(at, end - at);
        const size_t tab = line.find('\t');
        labels.push_back(line.substr(0, tab));
        if (tab != std::string::npos) numbers.insert(line.substr(tab + 1, line.find('\t', tab + 1) - tab - 1));
      }
      std::sort(labels.begin(), labels.end());
      return labels;
    };
    std::vector<std::string> expected = listed();  // the older generations' stock labels
    for (int round = 0; round < 4; round++) {
      std::vector<std::thread> writers;
      std::vector<int> codes(8, -1);
      for (int i = 0; i < 8; i++) {
        const std::string label = "R" + std::to_string(round) + "W" + std::to_string(i / 2);
        if (i % 2 == 0) expected.push_back(label);
        writers.emplace_back(
            [&codes, i, add = pimtool({"categories", "add", label})] { codes[i] = RunTool(add).exitCode; });
      }
      for (std::thread& w : writers) w.join();
      for (int code : codes) EXPECT_EQ(code, 0);
    }
    std::sort(expected.begin(), expected.end());
    const std::vector<std::string> labels = listed();
    EXPECT_EQ(labels, expected);
    if (!generation.empty()) {
      EXPECT_EQ(numbers.size(), labels.size());
    }
  }
}

// Texts reach the store whole and as given, or are refused before anything
// is touched; what list prints cannot drive the terminal.
TEST(PimtoolTexts, BadUtf8AndOverlongTextsAreRefusedAndControlsAreNotPrinted) {
  TempDevice device;
  const std::vector<std::string> start = {"--start", "2024-03-04 09:00", "--end", "2024-03-04 10:00"};
  const struct {
    std::vector<std::string> args;
    const char* message;
  } refused[] = {
      {{"add", "--subject", "caf\xC3"}, "the value of --subject is not valid UTF-8"},
      {{"add", "--subject", "x", "--location", "\xFF\xFE"}, "the value of --location is not valid UTF-8"},
      {{"add", "--subject", "\xC0\xAF"}, "not valid UTF-8"},  // an overlong "/"
      {{"add", "--subject", std::string(4097, 's')}, "--subject is longer than 4096 characters"},
      {{"add", "--subject", "x", "--location", std::string(1025, 'l')}, "--location is longer than 1024 characters"},
      {{"add", "--subject", "x", "--categories", std::string(1025, 'c')}, "--categories is longer than 1024 characters"},
      {{"categories", "add", "\xE2\x82"}, "the label is not valid UTF-8"},
  };
  for (const auto& c : refused) {
    std::vector<std::string> argv = {PimtoolPath(), "--device", device.path()};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    if (c.args[0] == "add") argv.insert(argv.end(), start.begin(), start.end());
    ProgramResult r = RunTool(argv);
    EXPECT_EQ(r.exitCode, 2) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  EXPECT_EQ(Pimtool(device, "list --from 2024-03-04 --to 2024-03-04").out, "");
  EXPECT_EQ(Pimtool(device, "categories list").out, "");

  std::vector<std::string> longest = {PimtoolPath(), "--device", device.path(), "add", "--subject", std::string(4096, 's')};
  longest.insert(longest.end(), start.begin(), start.end());
  EXPECT_EQ(RunTool(longest).exitCode, 0);
  std::vector<std::string> controls = {PimtoolPath(), "--device", device.path(), "add", "--subject",
                                       "\x1B[31mred\x07 \xC2\x9B" "2J"};
  controls.insert(controls.end(), start.begin(), start.end());
  ASSERT_EQ(RunTool(controls).exitCode, 0);
  const std::string listed = Pimtool(device, "list --from 2024-03-04 --to 2024-03-04").out;
  EXPECT_NE(listed.find("\t [31mred   2J\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find(std::string(4096, 's')), std::string::npos);
}

// A real full disk, given back a page at a time until an add fits: every
// refusal on the way says the disk is full, whether it meets the open or the
// save, and the store keeps exactly the saves that were reported.
TEST(PimtoolDiskFull, EveryRefusalSaysSoAndTheStoreKeepsWhatWasSaved) {
  TempDevice device;
  SmallDisk disk(device.path(), 512);
  if (!disk.problem().empty()) GTEST_SKIP() << disk.problem();
  auto add = [&](const std::string& subject) {
    return RunTool({PimtoolPath(), "--device", device.path(), "add", "--subject", subject, "--start",
                    "2024-03-04 09:00", "--end", "2024-03-04 10:00"});
  };
  ASSERT_EQ(add("kept").exitCode, 0);
  disk.Fill();
  std::string refusals, saved;
  for (int n = 0; saved.empty(); n++) {
    ProgramResult r = add("try" + std::to_string(n));
    if (r.exitCode == 0) {
      saved = "try" + std::to_string(n);
    } else {
      EXPECT_EQ(r.exitCode, 1);
      refusals += r.err;
      ASSERT_TRUE(disk.GiveBack()) << refusals;
    }
  }
  disk.Empty();
  EXPECT_NE(refusals.find("pimtool: disk full: cannot open the appointment store"), std::string::npos) << refusals;
  EXPECT_NE(refusals.find("pimtool: disk full: the store refused the appointment"), std::string::npos) << refusals;
  // Every message of pimtool's own names the cause.
  for (size_t at = 0; (at = refusals.find("pimtool: ", at)) != std::string::npos; at++)
    EXPECT_EQ(refusals.compare(at, 20, "pimtool: disk full: "), 0) << refusals.substr(at, 80);
  const std::string listed = Pimtool(device, "list --from 2024-03-04 --to 2024-03-04").out;
  EXPECT_EQ(Lines(listed), 2) << listed;
  EXPECT_NE(listed.find("\tkept\n"), std::string::npos) << listed;
  EXPECT_NE(listed.find("\t" + saved + "\n"), std::string::npos) << listed;
  EXPECT_EQ(IntegrityCheck(device.File("pim.db")), "ok");
}

}  // namespace
