// The Year view's table and hit test: every cell of every month of a few
// years gives its day, two-day cells give the day by the half tapped, and
// taps between the month blocks give nothing.
#include "platform/base/clock.h"
#include "tests/views/render_test_support.h"
#include "views/month_view.h"
#include "views/year_view.h"

namespace {

class YearGridTest : public ViewsTest {};

int32_t FirstColumn(int32_t month, int32_t year, int32_t firstDay) {
  return (DayOfWeek(month, 1, year) - firstDay + 7) % 7;
}

TEST_F(YearGridTest, EveryCellCentreGivesItsDay) {
  YearLayout layout;
  ComputeYearLayout(&layout);
  for (int32_t firstDay : {0, 1}) {
    SetFirstDay(firstDay);
    for (int32_t year : {2009, 2012, 2026}) {
      BuildYearTable(year);
      for (int m = 1; m <= 12; m++) {
        int left, top;
        YearBlockOrigin(layout, m, &left, &top);
        int32_t length = MonthLength(m, year);
        int32_t first = FirstColumn(m, year, firstDay);
        for (int r = 0; r < 5; r++) {
          for (int c = 0; c < 7; c++) {
            SCOPED_TRACE(testing::Message() << year << "-" << m << " K " << firstDay << " cell " << r << "," << c);
            RECT cell = YearCellRect(layout, left, top, r, c);
            int32_t d = 7 * r + c - first + 1;
            bool twoDays = r == 4 && d + 7 <= length;
            int month = -1, tipX = 0, tipY = 0;
            int leftX = cell.left + 1, rightX = cell.right - 2;
            int y = (cell.top + cell.bottom) / 2 + 1;
            int got = YearHitTest(twoDays ? leftX : (cell.left + cell.right) / 2 + 1, y, &month, &tipX, &tipY);
            EXPECT_EQ(month, m);
            EXPECT_EQ(tipX, cell.left);
            EXPECT_EQ(tipY, cell.top + 2 * shellState.fontLargeBold.height - layout.rowHeight);
            if (twoDays) {
              EXPECT_EQ(yearTable[(m - 1) * 35 + 28 + c], kYearTwoDays);
              EXPECT_EQ(got, d);
              EXPECT_EQ(YearHitTest(rightX, y, &month, &tipX, &tipY), d + 7);
            } else {
              EXPECT_EQ(got, d >= 1 && d <= length ? d : 0);
            }
          }
        }
      }
    }
  }
}

TEST_F(YearGridTest, TodayIsNegativeAndTapsBetweenBlocksGiveNothing) {
  SetFirstDay(0);
  SYSTEMTIME now = {};
  now.wYear = 2026;
  now.wMonth = 5;
  now.wDay = 13;
  now.wHour = 9;
  ASSERT_TRUE(SetLocalTime(&now));
  BuildYearTable(2026);
  EXPECT_EQ(yearTable[4 * 35 + 17], -13);  // 1 May 2026 is a Friday
  now.wDay = 24;  // the first doubled cell (24 and 31 May) is never marked as today
  ASSERT_TRUE(SetLocalTime(&now));
  BuildYearTable(2026);
  EXPECT_EQ(yearTable[4 * 35 + 28], kYearTwoDays);
  EXPECT_EQ(yearTable[4 * 35 + 17], 13);

  YearLayout layout;
  ComputeYearLayout(&layout);
  int left, top;
  YearBlockOrigin(layout, 2, &left, &top);
  int month = 5, tipX = 0, tipY = 0;
  // Above the days of February, in its name row: no cell.
  EXPECT_EQ(YearHitTest(left + 3, top + 1, &month, &tipX, &tipY), 0);
  EXPECT_EQ(month, 0);
  // Beyond the seven columns of January, before February's block starts.
  YearBlockOrigin(layout, 1, &left, &top);
  int gapX = left + 7 * layout.columnWidth + 1;
  int febLeft, febTop;
  YearBlockOrigin(layout, 2, &febLeft, &febTop);
  if (gapX < febLeft) {
    month = 5;
    EXPECT_EQ(YearHitTest(gapX, top + 2 * layout.rowHeight, &month, &tipX, &tipY), 0);
    EXPECT_EQ(month, 0);
  }
}

TEST_F(YearGridTest, ShortFebruaryLeavesItsFifthRowEmptyAfterALongerYear) {
  SetFirstDay(0);
  BuildYearTable(2004);  // February 2004 has 29 days, one in row 4
  EXPECT_EQ(yearTable[35 + 28], 29);
  BuildYearTable(2015);  // 1 February 2015 is a Sunday: exactly four rows
  for (int c = 0; c < 7; c++) EXPECT_EQ(yearTable[35 + 28 + c], 0) << c;
}

TEST_F(YearGridTest, LongMonthsStartingLateDoubleTheirFirstFifthRowCells) {
  SetFirstDay(0);
  BuildYearTable(2026);  // 1 May 2026 is a Friday, 1 August 2026 a Saturday
  EXPECT_EQ(yearTable[4 * 35 + 28], kYearTwoDays);
  EXPECT_EQ(yearTable[4 * 35 + 29], 25);
  EXPECT_EQ(yearTable[7 * 35 + 28], kYearTwoDays);
  EXPECT_EQ(yearTable[7 * 35 + 29], kYearTwoDays);
  EXPECT_EQ(yearTable[7 * 35 + 30], 25);
}

}  // namespace
