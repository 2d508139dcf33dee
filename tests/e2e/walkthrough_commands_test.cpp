// The README's walk-through, run as a test: docs/walkthrough/walkthrough.sh
// with its script, into a temporary folder. The program must end cleanly
// without a sanitizer report, make every snapshot, and pass through the
// views and dates the walk means to show.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "tests/e2e/commands_support.h"

namespace {

TEST(WalkthroughE2E, ANewUsersWalkEndsCleanlyThroughEveryView) {
  TempDevice out;
  const std::string command = std::string("sh '") + TBX_SOURCE_DIR + "/docs/walkthrough/walkthrough.sh' '" +
                              TBX_BINARY_DIR + "' '" + out.path() + "' 2>&1";
  ProgramResult result = RunTool({"/bin/sh", "-c", command});
  ParseProgramOutput(&result);
  EXPECT_EQ(result.exitCode, 0);
  for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error"})
    EXPECT_EQ(result.out.find(report), std::string::npos) << report;

  for (const char* snap : {"01_month", "02_day", "03_popup", "04_go_to_date", "05_year", "06_year_tip",
                           "07_profile", "08_landscape", "09_settings", "10_all_dates"}) {
    struct stat info = {};
    EXPECT_EQ(stat(out.File(std::string(snap) + ".png").c_str(), &info), 0) << snap;
    EXPECT_GT(info.st_size, 1000) << snap;
  }

  struct Step {
    int viewMode;
    const char* displayedDate;
    const char* dayViewDate;
    int workWidth;
  };
  const Step steps[] = {
      {1, "2008-12-15", "2008-12-15", 240},  // start
      {0, "2008-12-19", "2008-12-19", 240},  // a tapped day
      {1, "2009-01-19", "2008-12-12", 240},  // a held day: the popup, stepped once
      {1, "2009-02-09", "2009-02-09", 240},  // picked three weeks on
      {2, "2008-02-09", "2009-02-09", 240},  // the Year view a year back
      {0, "2008-05-26", "2008-05-26", 240},  // a day lifted on in the Year view
      {1, "2008-12-15", "2008-05-26", 240},  // today again, under the profile
      {1, "2008-12-15", "2008-05-26", 320},  // turned
      {1, "2008-12-15", "2008-05-26", 240},  // and back
      {1, "2008-12-15", "2008-05-26", 240},  // the settings sheet over the Month view
      {1, "2008-12-15", "2008-05-26", 240},  // and applied
  };
  ASSERT_EQ(result.dumps.size(), std::size(steps));
  for (size_t i = 0; i < std::size(steps); i++) {
    SCOPED_TRACE(i);
    const nlohmann::json& app = result.dumps[i]["app"];
    EXPECT_EQ(app["viewMode"], steps[i].viewMode);
    EXPECT_EQ(app["displayedDate"], steps[i].displayedDate);
    EXPECT_EQ(app["dayViewDate"], steps[i].dayViewDate);
    EXPECT_EQ(app["workWidth"], steps[i].workWidth);
  }
  // The popup was open on the 12th and stepped to the 13th, both with the ski trip.
  const nlohmann::json popup = PopupList(result.dumps[2]);
  ASSERT_FALSE(popup.is_null());
  EXPECT_EQ(Subjects(popup, 1).front(), "Ski trip");
  // The sheet showed its eight tabs; OK closed it.
  EXPECT_EQ(FindWindowIn(result.dumps[9], "SysTabControl32")["items"].size(), 8u);
  EXPECT_TRUE(FindWindowIn(result.dumps[10], "SysTabControl32").is_null());
}

}  // namespace
