// A calendar imported by pimtool while the program runs shows at once: the
// store's notifications reach the running program, which queries again.
#include <gtest/gtest.h>

#include "tests/e2e/commands_support.h"

namespace {

TEST(IcalImportE2E, TheRunningProgramShowsAnImportAtOnce) {
  TempDevice device;
  Calendar app(device, "2024-03-15T10:00");
  app.Send("command 40032");  // the Day view of today
  ASSERT_EQ(Subjects(FindWindowIn(app.Dump(), "SysListView32"), 0), std::vector<std::string>{"No Appointments"});
  const std::string calendar = std::string(TBX_SOURCE_DIR) + "/tests/platform/pim/ical/google.ics";
  ASSERT_TRUE(Pim(device, {"import", "--tz", "Europe/Berlin", calendar}));
  EXPECT_EQ(DaySubjectsOnceShown(app, {"Арзт — Termin"}), std::vector<std::string>{"Арзт — Termin"});
  EXPECT_EQ(app.Quit(), 0);
}

}  // namespace
