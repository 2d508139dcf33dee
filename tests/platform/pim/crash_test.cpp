// A process killed in the middle of a burst of saves loses none of the
// saves that reported success, and the store opens cleanly afterwards.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "platform/base/device.h"
#include "platform/base/sqlite_db.h"
#include "tests/platform/pim/pim_fixture.h"

namespace {

// The child: saves until killed, printing each identifier once Save said S_OK.
TEST(CrashChild, DISABLED_SaveUntilKilled) {
  const char* folder = std::getenv("PIM_CRASH_DEVICE");
  if (!folder) GTEST_SKIP() << "run only by Crash.KilledDuringSavesKeepsEverySavedOne";
  Device().folder = folder;
  StoreSession s;
  for (int i = 0;; i++) {
    long oid = s.Add(u"burst", Day(2024, 1, 1) + i / 24.0, Day(2024, 1, 1) + i / 24.0 + 0.01);
    if (oid <= 0) return;  // the parent sees the output end and fails
    std::printf("saved %ld\n", oid);
    std::fflush(stdout);
  }
}

TEST(Crash, KilledDuringSavesKeepsEverySavedOne) {
  TempDevice device;
  const std::string env = "PIM_CRASH_DEVICE=" + device.path();
  int output = -1;
  pid_t child = SpawnSelf("CrashChild.*", {env}, &output);
  ASSERT_GT(child, 0);
  FILE* lines = fdopen(output, "r");
  std::vector<long> saved;
  char line[256];
  long oid = 0;
  bool killed = false;
  while (std::fgets(line, sizeof line, lines)) {  // to the end: lines reported before the kill count
    if (std::sscanf(line, "saved %ld", &oid) == 1) saved.push_back(oid);
    if (!killed && saved.size() >= 40) {
      kill(child, SIGKILL);
      killed = true;
    }
  }
  std::fclose(lines);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_GE(saved.size(), 40u);

  {
    SqliteDb db;
    ASSERT_EQ(db.open(device.path() + "/pim.db", false), SQLITE_OK);
    SqliteStatement check(db.handle(), "PRAGMA integrity_check");
    ASSERT_EQ(check.step(), SQLITE_ROW);
    EXPECT_EQ(check.columnText(0), "ok");
  }
  StoreSession s;
  for (long id : saved) EXPECT_TRUE(s.Get(id)) << id;
  // The reopened store takes new saves with new identifiers.
  long next = s.Add(u"after", Day(2024, 2, 1), Day(2024, 2, 1) + 0.1);
  EXPECT_GT(next, saved.back());
}

}  // namespace
