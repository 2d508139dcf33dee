// The go-to-date calendar in process: what it starts on, and PickDate's
// three results — another date (with the date), the same date, no date —
// and the beep for a date the calendar refuses.
#include <gtest/gtest.h>

#include <functional>

#include "common/pick_date.h"
#include "common/shell_state.h"
#include "platform/base/clock.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "resources/dialog_resources.h"
#include "tests/common/records.h"
#include "tests/platform/shell/shell_test_util.h"

namespace {

struct Picked {
  int result = -1;
  int32_t month = 0, day = 0, year = 0;
  SYSTEMTIME shown = {};  // the calendar's selection when it opened
  RECT frame = {};
};

class PickDateTest : public OwnedByWindowTest {
 protected:
  void SetUp() override {
    static bool once = [] {
      UseShellDevice();
      RegisterMonthCalendarClass();
      RegisterProgramResources();
      return true;
    }();
    (void)once;
    ResetCommonRecords();
    OwnedByWindowTest::SetUp();
  }
  // Opens the calendar on the date, then posts the keys to it.
  Picked Run(int32_t month, int32_t day, int32_t year, std::vector<WPARAM> keys) {
    Picked picked;
    StepDriver driver;
    driver.Start({[&] {
      HWND dialog = GetActiveWindow();
      HWND calendar = GetDlgItem(dialog, IDC_PICK_CALENDAR);
      MonthCal_GetCurSel(calendar, &picked.shown);
      GetWindowRect(dialog, &picked.frame);
      for (WPARAM key : keys) PostMessageW(calendar, WM_KEYDOWN, key, 0);
    }});
    picked.result = PickDate(owner, month, day, year, &picked.month, &picked.day, &picked.year);
    Pump();
    return picked;
  }
};

TEST_F(PickDateTest, ResultsForAnotherDateTheSameDateAndNoDate) {
  Picked other = Run(12, 15, 2008, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_EQ(other.shown.wYear, 2008);
  EXPECT_EQ(other.shown.wMonth, 12);
  EXPECT_EQ(other.shown.wDay, 15);
  EXPECT_EQ(other.result, kPickedOther);
  EXPECT_EQ(other.year, 2009);
  EXPECT_EQ(other.month, 1);
  EXPECT_EQ(other.day, 5);
  // Centred across the screen, 50 pixels from its top.
  EXPECT_EQ(other.frame.top, 50);
  EXPECT_NEAR(other.frame.left, 240 - other.frame.right, 1);

  Picked same = Run(2, 29, 2008, {VK_RETURN});
  EXPECT_EQ(same.result, kPickedSame);
  EXPECT_EQ(same.month, 0) << "the outs are left alone";

  Picked nothing = Run(2, 29, 2008, {VK_RIGHT, VK_ESCAPE});
  EXPECT_EQ(nothing.result, kPickedNothing);
  EXPECT_EQ(nothing.month, 0);
}

TEST_F(PickDateTest, ARefusedDateBeepsAndKeepsTheCalendarsOwnSelection) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  const int beeps = MessageBeepCount();
  Picked picked = Run(2, 30, 2009, {VK_RETURN});
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
  EXPECT_EQ(picked.result, kPickedOther);
  EXPECT_EQ(picked.year, now.wYear);
  EXPECT_EQ(picked.month, now.wMonth);
  EXPECT_EQ(picked.day, now.wDay);
}

TEST(PackGoToDate, PacksYearMonthDayAndNoMonthAsZero) {
  EXPECT_EQ(PackGoToDate(12, 15, 2008), 20081215);
  EXPECT_EQ(PackGoToDate(1, 1, 100), 1000101);
  EXPECT_EQ(PackGoToDate(0, 15, 2008), 0);
}

}  // namespace
