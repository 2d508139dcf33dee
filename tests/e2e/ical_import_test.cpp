// A calendar imported by pimtool while the program runs shows at once: the
// store's notifications reach the running program, which queries again.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/e2e/commands_support.h"

namespace {

TEST(IcalImportE2E, TheRunningProgramShowsAnImportAtOnce) {
  TempDevice device;
  Calendar app(device, "2024-03-15T10:00");
  app.Send("command 40032");  // the Day view of today
  ASSERT_EQ(Subjects(FindWindowIn(app.Dump(), "SysListView32"), 0), std::vector<std::string>{"No Appointments"});
  const std::string calendar = std::string(TBX_SOURCE_DIR) + "/tests/platform/pim/ical/google.ics";
  ASSERT_TRUE(Pim(device, {"import", "--tz", "Europe/Berlin", calendar}));
  // The change log is read every fifth of a second, in real time.
  std::vector<std::string> subjects;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (subjects != std::vector<std::string>{"Арзт — Termin"} && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    subjects = Subjects(FindWindowIn(app.Dump(), "SysListView32"), 2);
  }
  EXPECT_EQ(subjects, std::vector<std::string>{"Арзт — Termin"});
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
