// Busy bars drawn into the off-screen image from a real store: segment
// positions, overlaps, all-day lines, free events, neighbouring days, icons.
#include "platform/base/wstr.h"
#include "settings/profiles.h"
#include "tests/views/render_test_support.h"
#include "views/month_busy.h"
#include "views/month_view.h"
#include "views/render.h"

namespace {

constexpr COLORREF kBusy = RGB(90, 131, 181);
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kOrange = RGB(255, 128, 0);
constexpr COLORREF kBarOutline = RGB(173, 163, 173);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class MonthBusyTest : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    ASSERT_TRUE(CreateRenderBuffer(shellState.workWidth, shellState.workHeight));
    settingsRecord.showindicator = 1;
    settingsRecord.showholiday = 0;
  }
  void TearDown() override {
    FreeRenderBuffer();
    ViewsTest::TearDown();
  }

  // Draws May 2026 (1 May is a Friday: cell 5 with Sunday weeks) the way a pass does.
  void DrawMay() {
    shellState.viewMode = VIEW_MONTH;
    shellState.displayedDate.month = 5;
    shellState.displayedDate.day = 1;
    shellState.displayedDate.year = 2026;
    renderState = RENDER_RUNNING;
    // The white ground makes undrawn pixels read as kWhite and wipes what an earlier pass of the
    // same test left.
    PatBlt(renderBuffer.dc, 0, 0, renderBuffer.width, renderBuffer.height, WHITENESS);
    ASSERT_EQ(DrawRenderPass(renderBuffer.dc), 1);
  }

  // The bar of the cell holding that May day (or 30 April for day 0).
  struct Bar {
    int x, y, width, height;
  };
  // Works out the bar's place from the cell size by itself, so it must change along with the
  // view's layout. 13 May is cell 17: column 3, row 2.
  Bar BarOf(int mayDay) {
    int cell = mayDay + 4;  // cell 5 is 1 May
    int cw = shellState.monthCellWidth, ch = shellState.monthCellHeight;
    int width = (int)(cw * 0.85);
    int height = ch / 8;
    // A cell 80 high gives a bar 10 high that starts 12 above the cell's bottom and so leaves 2
    // below it.
    return Bar{(cell % 7) * cw + (cw - width) / 2 + shellState.monthGridLeft,
               (cell / 7) * ch + ch - (int)(1.25 * height) + shellState.monthHeaderHeight, width, height};
  }
  BarScale Scale(const Bar& bar) {
    BarScale scale;
    ComputeBarScale(bar.width, &scale);
    return scale;
  }
  // The bar's colour at a time of day, in the middle of its height.
  COLORREF At(int mayDay, double hours) {
    Bar bar = BarOf(mayDay);
    // BarPosition takes a fraction of the day: 9.5 hours is 0.396. The result counts from the
    // bar's left edge.
    int x = bar.x + BarPosition((float)(hours / 24), false, Scale(bar));
    return GetPixel(renderBuffer.dc, x, bar.y + bar.height / 2);
  }
  COLORREF Pixel(int x, int y) { return GetPixel(renderBuffer.dc, x, y); }
};

TEST_F(MonthBusyTest, PositionsFollowTheFourBoundaries) {
  BarScale s;
  ComputeBarScale(30, &s);  // defaults 6:00, 12:00, 17:00, 21:00; a third is 10 pixels
  // Each third spans one pair of boundaries, however many hours that is. 10:00 is 4 of the 6 hours
  // from 6:00, so 6.67 cut to 6; 14:30 is 2.5 of 5 hours into the second third, so 15; 19:00 is
  // halfway through the last, so 25.
  EXPECT_EQ(BarPosition(10.0f / 24, false, s), (int)(s.third * 4 / 6));
  EXPECT_EQ(BarPosition(11.0f / 24, true, s), (int)(s.third * 5 / 6));
  EXPECT_EQ(BarPosition(14.5f / 24, false, s), (int)(s.third * 2.5f / 5 + s.third));
  EXPECT_EQ(BarPosition(19.0f / 24, false, s), (int)(s.third / 2 + 2 * s.third));
  // Before the day's first boundary and after its last: the two ends.
  EXPECT_EQ(BarPosition(3.0f / 24, false, s), 0);
  // With true the position lies one past that with false, so an appointment wholly outside the
  // boundaries still gets one pixel: 0 to 1, or 29 to 30.
  EXPECT_EQ(BarPosition(5.0f / 24, true, s), 1);
  EXPECT_EQ(BarPosition(23.0f / 24, false, s), 29);
  EXPECT_EQ(BarPosition(23.5f / 24, true, s), 30);
  // Hour 24 of the half-hour list is midnight.
  EXPECT_EQ(HalfHourFraction(0), 0.0f);
  EXPECT_EQ(HalfHourFraction(13), (float)(6.5 / 24));
}

TEST_F(MonthBusyTest, OverlapIsRedBetweenTheSecondStartAndTheFirstEnd) {
  AddAppointment(5, 13, 2026, 9, 11);
  AddAppointment(5, 13, 2026, 10, 12);
  DrawMay();
  EXPECT_EQ(At(13, 9.5), kBusy);
  EXPECT_EQ(At(13, 10), kRed);
  EXPECT_EQ(At(13, 11.5), kBusy);
  EXPECT_EQ(At(13, 14), kWhite);
  // Tick marks at the second and third boundaries, from both edges, inside the bar.
  Bar bar = BarOf(13);
  int tick = bar.x + (int)Scale(bar).third;
  EXPECT_EQ(Pixel(tick, bar.y), RGB(0, 0, 0));
  EXPECT_EQ(Pixel(tick, bar.y + bar.height - 1), RGB(0, 0, 0));
  EXPECT_NE(Pixel(tick, bar.y + bar.height), RGB(0, 0, 0));
}

TEST_F(MonthBusyTest, LateAndEarlyAppointmentsAreOnePixelAtTheEnds) {
  AddAppointment(5, 12, 2026, 23, 23.5);
  AddAppointment(5, 14, 2026, 3, 5);
  DrawMay();
  Bar late = BarOf(12), early = BarOf(14);
  // 12 and 14 May are cells 16 and 18, both in row 2, so one y serves both bars.
  int y = late.y + late.height / 2;
  EXPECT_EQ(Pixel(late.x + late.width - 1, y), kBusy);
  EXPECT_EQ(Pixel(late.x + late.width - 2, y), kWhite);
  EXPECT_EQ(Pixel(early.x, y), kBusy);
  EXPECT_EQ(Pixel(early.x + 1, y), kWhite);
}

TEST_F(MonthBusyTest, SeveralDaysFillFromTheStartToTheEnd) {
  AddAppointment(5, 19, 2026, 15, 9, 2);  // 15:00 on the 19th to 9:00 on the 21st
  DrawMay();
  EXPECT_EQ(At(19, 14), kWhite);
  EXPECT_EQ(At(19, 16), kBusy);
  // Midnight and 23:54 lie outside the boundaries and fall on the bar's first and last pixel, so
  // the middle day is checked at both ends.
  EXPECT_EQ(At(20, 0), kBusy);
  EXPECT_EQ(At(20, 23.9), kBusy);
  EXPECT_EQ(At(21, 8), kBusy);
  EXPECT_EQ(At(21, 10), kWhite);
}

TEST_F(MonthBusyTest, AllDayLinesAndFreeEvents) {
  AddAppointment(5, 6, 2026, 0, 0, 1, true, olBusy);
  AddAppointment(5, 7, 2026, 0, 0, 1, true, olFree);
  for (int showFree : {0, 1}) {
    SCOPED_TRACE(showFree);
    settingsRecord.showfree = showFree;
    DrawMay();
    Bar busy = BarOf(6), free = BarOf(7);
    EXPECT_EQ(Pixel(busy.x + busy.width / 2, busy.y - 2), kOrange);
    EXPECT_EQ(Pixel(busy.x, busy.y + busy.height / 2), kBarOutline);
    // Comparing two truth values also checks that the line is missing while showfree is 0.
    EXPECT_EQ(Pixel(free.x + free.width / 2, free.y - 2) == kOrange, showFree == 1);
    EXPECT_EQ(Pixel(free.x, free.y + free.height / 2) == kBarOutline, showFree == 1);
  }
}

TEST_F(MonthBusyTest, NeighbouringDaysGetBarsOnlyWithShowDays) {
  AddAppointment(4, 30, 2026, 9, 10);
  AddAppointment(6, 2, 2026, 9, 10);
  for (int showDays : {0, 1}) {
    SCOPED_TRACE(showDays);
    settingsRecord.showdays = showDays;
    DrawMay();
    Bar before = BarOf(0), after = BarOf(33);  // 30 April and 2 June
    EXPECT_EQ(Pixel(before.x, before.y + 1) == kBarOutline, showDays == 1);
    EXPECT_EQ(Pixel(after.x, after.y + 1) == kBarOutline, showDays == 1);
  }
}

TEST_F(MonthBusyTest, ProfileFilterHidesAppointmentsOfOtherCategories) {
  AddAppointment(5, 13, 2026, 9, 11, 0, false, olBusy, u"Work");
  settingsRecord.showholiday = 1;
  // This pass shows that the bar is there without a profile, so its absence later comes from the
  // filter.
  DrawMay();
  EXPECT_EQ(At(13, 10), kBusy);
  // A profile without "Work".
  static CategoryLabel holiday[1] = {u"Holiday"};
  WStrCopy(settingsRecord.activeprofilename, kProfileNameChars, u"Rest");
  activeCategories = holiday;
  activeCategoryCount = 1;
  DrawMay();
  // Cleared so that the filter does not stay set after this test.
  activeCategories = nullptr;
  activeCategoryCount = 0;
  EXPECT_NE(At(13, 10), kBusy);
}

TEST_F(MonthBusyTest, ACellHoldsAtMostThreeIconsAndEachSlotOnce) {
  int counts[kMonthCells] = {};
  int flags[kDisplayIconCount][kMonthCells] = {};
  const WCHAR* labels[] = {u"A", u"B", u"C", u"D"};
  // In the first round A, B and C fill the limit of 3 and D is refused; the second round may add
  // nothing. The category text mixes commas, a blank and a newline as separators.
  for (int round = 0; round < 2; round++)
    for (int k = 0; k < 4; k++)
      DrawCellIcon(renderBuffer.dc, u"A, B,C\nD", labels[k], counts, 9, 1, 2, flags[k], 0, 9, 9, 3);
  EXPECT_EQ(counts[9], 3);
  // The refused D left no mark in its flags, so the call below with a limit of 6 can still draw
  // it.
  EXPECT_EQ(flags[3][9], 0);
  DrawCellIcon(renderBuffer.dc, u"A, B,C\nD", u"D", counts, 9, 1, 2, flags[3], 0, 9, 9, 6);
  EXPECT_EQ(counts[9], 4);
  // Without categories only a "(None)" slot matches.
  DrawCellIcon(renderBuffer.dc, u"", u"None", counts, 10, 1, 3, flags[4], 0, 9, 9, 6);
  EXPECT_EQ(counts[10], 0);
  DrawCellIcon(renderBuffer.dc, u"", u"(None)", counts, 10, 1, 3, flags[4], 0, 9, 9, 6);
  EXPECT_EQ(counts[10], 1);
}

}  // namespace
