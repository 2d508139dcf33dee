// The app folders are one-way floors: a file includes only its own folder
// and those below it (TBX_APP_FLOORS, lowest first, space-separated: the one list CMake
// builds the floors from). The device layer includes no app folder. Tests
// and benchmarks of a floor follow the same rule, so each links only what
// its floor's library brings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Floors() {
  std::vector<std::string> floors;
  std::string list = TBX_APP_FLOORS;
  size_t start = 0;
  while (start <= list.size()) {
    size_t end = list.find(' ', start);
    if (end == std::string::npos) end = list.size();
    if (end > start) floors.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return floors;
}

// The floor's place in the order; -1 for the device layer, -2 for a folder
// that is no floor.
int Rank(const std::vector<std::string>& floors, const std::string& folder) {
  if (folder == "platform") return -1;
  for (size_t i = 0; i < floors.size(); i++)
    if (floors[i] == folder) return (int)i;
  return -2;
}

// The first folder of a quoted include ("views" of "views/render.h"), or "".
std::string IncludedFolder(const std::string& line) {
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line.compare(at, 8, "#include") != 0) return "";
  size_t open = line.find('"', at + 8);
  if (open == std::string::npos) return "";
  size_t slash = line.find('/', open + 1);
  size_t close = line.find('"', open + 1);
  if (slash == std::string::npos || close == std::string::npos || slash > close) return "";
  return line.substr(open + 1, slash - open - 1);
}

// "file:line includes folder/..." for every include of a higher floor in the
// sources under root/folder, where the sources belong to floor `own`.
void CheckFolder(const fs::path& root, const fs::path& folder, int own, const std::vector<std::string>& floors,
                 std::vector<std::string>* found) {
  if (!fs::is_directory(root / folder)) return;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string line;
    for (int number = 1; std::getline(in, line); number++) {
      const std::string included = IncludedFolder(line);
      const int rank = Rank(floors, included);
      if (rank >= 0 && rank > own)
        found->push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(number) + " includes " +
                         included + "/");
    }
  }
}

// Every include of a folder above the including file's own floor.
std::vector<std::string> UpwardIncludes(const fs::path& root, const std::vector<std::string>& floors) {
  std::vector<std::string> found;
  CheckFolder(root, "platform", -1, floors, &found);
  for (size_t i = 0; i < floors.size(); i++)
    for (const char* prefix : {"", "tests/", "bench/"})
      CheckFolder(root, fs::path(prefix) / floors[i], (int)i, floors, &found);
  return found;
}

TEST(AppFloors, EveryFileIncludesOnlyItsOwnFloorAndThoseBelow) {
  const std::vector<std::string> floors = Floors();
  ASSERT_GE(floors.size(), 9u) << TBX_APP_FLOORS;
  std::string report;
  for (const std::string& line : UpwardIncludes(TBX_SOURCE_DIR, floors)) report += line + "\n";
  EXPECT_EQ(report, "");
}

// The check itself: a planted include of a higher floor is found, in an app
// folder, in a floor's tests and in the device layer; includes of the same
// or a lower floor are not.
TEST(AppFloors, APlantedUpwardIncludeIsFound) {
  char pattern[] = "/tmp/tbx-floors-XXXXXX";
  const fs::path root = mkdtemp(pattern);
  auto plant = [&](const char* file, const char* text) {
    fs::create_directories((root / file).parent_path());
    std::ofstream(root / file) << text;
  };
  plant("store/day_query.cpp", "#include \"store/day_query.h\"\n#include \"common/shell_state.h\"\n");
  plant("views/render.cpp", "#include \"store/day_query.h\"\n\n  #include \"editor/prompts.h\"\n");
  plant("tests/store/day_query_test.cpp", "#include <gtest/gtest.h>\n#include \"shell/main_window.h\"\n");
  plant("platform/user/window.cpp", "#include \"platform/user/user.h\"\n#include \"settings/settings_record.h\"\n");
  plant("shell/main_window.cpp", "#include \"editor/new_command.h\"\n#include \"tests/support/program_run.h\"\n");
  std::vector<std::string> found = UpwardIncludes(root, Floors());
  fs::remove_all(root);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{
                       "platform/user/window.cpp:2 includes settings/",
                       "tests/store/day_query_test.cpp:2 includes shell/",
                       "views/render.cpp:3 includes editor/",
                   }));
}

}  // namespace
