// What the Month and Year view tests share: a fresh headless device folder
// per test, the program's resources, the shell's fonts and layout at
// 240 x 320 / 96 dpi, the store for filling in appointments, and a bounded
// wait for the renderer thread.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "calendar/calendar_math.h"
#include "calendar/date_text.h"
#include "common/shell_fonts.h"
#include "common/shell_layout.h"
#include "common/shell_state.h"
#include "platform/base/device.h"
#include "platform/base/resources.h"
#include "platform/gdi/gdi.h"
#include "platform/pim/pimstore.h"
#include "platform/user/sync.h"
#include "resources/dialog_resources.h"
#include "settings/item_colors.h"
#include "settings/settings_record.h"
#include "store/store_connection.h"
#include "tests/platform/user/window_test_util.h"
#include "tests/support/appointment_builder.h"
#include "tests/support/temp_device.h"
#include "tests/views/records.h"
#include "views/hit_test.h"

// Bounded waits for the renderer thread; a wait that runs out fails the test.
constexpr int kWaitLimitMs = 300000;

template <class Done>
bool WaitFor(Done done) {
  for (int waited = 0; waited < kWaitLimitMs; waited++) {
    if (done()) return true;
    Sleep(1);
  }
  return false;
}

class ViewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool once = [] {
      UseHeadlessDevice();
      RegisterProgramResources();
      return true;
    }();
    (void)once;
    device.emplace();
    Device().locale = "en-US";
    ResetViewsRecords();
    LoadMonthNames(monthNames);
    ComputeScreenClass();
    ComputeOsKind();  // 3: all-day appointments end at the next midnight
    CreateShellFonts();
    ComputeLayoutMetrics();
    shellState.headerBitmap = LoadBitmapW(nullptr, MAKEINTRESOURCE(HeaderBitmapId()));
    ComputeHitRects();
  }
  void TearDown() override {
    DeleteObject(shellState.headerBitmap);
    DeleteShellFonts();
    ResetViewsRecords();
    device.reset();
  }

  void SetFirstDay(int32_t firstDay) {
    settingsRecord.firstdayofweek = firstDay;
    SetFirstDayOfWeek(firstDay);
  }

  // A timed appointment "YYYY-MM-DD" hh:mm to hh:mm (end on endDate when given).
  void AddAppointment(int32_t month, int32_t day, int32_t year, double startHours, double endHours,
                      int endDayOffset = 0, bool allDay = false, long busy = olBusy,
                      const WCHAR* categories = u"") {
    ASSERT_TRUE(storeConnection.isOpen || StartStore(nullptr));
    const double serial = DaySerial(month, day, year);
    NewAppt a = {u"Test", serial + startHours / 24.0, serial + endDayOffset + endHours / 24.0};
    a.categories = categories;
    a.allDay = allDay;
    a.busy = busy;
    EXPECT_NE(StoreAppointment(storeConnection.app, a), 0);
  }

  std::optional<TempDevice> device;
};
