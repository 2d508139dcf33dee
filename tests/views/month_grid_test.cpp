// The Month grid's geometry seen from outside: which day code every drawn
// cell gives, and which week number each drawn row carries.
#include "tests/views/render_test_support.h"
#include "views/month_view.h"

namespace {

struct GridCase {
  int32_t month, year, firstDay;
};

// The day code the cell at row r, column c must give; -1 for no hit.
int ExpectedCode(const GridCase& g, int r, int c, bool showDays) {
  int32_t length = MonthLength(g.month, g.year);
  int32_t prevMonth, prevYear;
  PreviousMonth(g.month, g.year, &prevMonth, &prevYear);
  int32_t first = (DayOfWeek(g.month, 1, g.year) - g.firstDay + 7) % 7;
  int32_t d = 7 * r + c - first + 1;
  if (!showDays && r > 0 && 7 * r - first + 1 > length) return -1;
  if (d >= 1 && d <= length) return d;
  if (!showDays) return 0;
  return d < 1 ? 100 + MonthLength(prevMonth, prevYear) + d : 100 + d - length;
}

class MonthGridTest : public ViewsTest {};

TEST_F(MonthGridTest, EveryCellGivesItsDayCode) {
  const GridCase cases[] = {
      {2, 2009, 0},   // starts in column 0, four rows
      {12, 2021, 0},  // starts in column 3
      {3, 2026, 1},   // Monday-first weeks, starts in column 6
      {1, 2010, 1},
      {12, 2026, 0},
  };
  MonthRegions regions;
  ComputeMonthRegions(&regions);
  int w = shellState.monthCellWidth, h = shellState.monthCellHeight;
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  for (const GridCase& g : cases) {
    SetFirstDay(g.firstDay);
    shellState.displayedDate.month = g.month;
    shellState.displayedDate.year = g.year;
    for (int showDays : {0, 1}) {
      settingsRecord.showdays = showDays;
      for (int r = 0; r < 6; r++) {
        for (int c = 0; c < 7; c++) {
          const RECT cell = MonthCellRect(regions, r, c);
          POINT points[] = {{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2},
                            {cell.left, cell.top},
                            {cell.right - 1, cell.bottom - 1}};
          for (POINT p : points) {
            SCOPED_TRACE(testing::Message() << g.month << "/" << g.year << " showdays " << showDays
                                            << " cell " << r << "," << c << " at " << p.x << "," << p.y);
            int row = -1, column = -1, ax = 0, ay = 0, code = -1;
            int hit = MonthHitTest(p.x, p.y, &row, &column, &ax, &ay, &code);
            int expected = ExpectedCode(g, r, c, showDays == 1);
            if (expected < 0) {
              EXPECT_EQ(hit, 0);
              EXPECT_EQ(code, 0);
              continue;
            }
            EXPECT_EQ(hit, 1);
            EXPECT_EQ(row, r);
            EXPECT_EQ(column, c);
            EXPECT_EQ(code, expected);
            EXPECT_EQ(ax, (w - 1) * c + 1);
            EXPECT_EQ(ay, (h - 1) * r + 57);
          }
        }
      }
    }
  }
}

TEST_F(MonthGridTest, PointsOutsideTheGridMissIt) {
  shellState.displayedDate.month = 5;
  shellState.displayedDate.year = 2026;
  settingsRecord.showdays = 1;
  MonthRegions regions;
  ComputeMonthRegions(&regions);
  const RECT first = MonthCellRect(regions, 0, 0);
  const RECT last = MonthCellRect(regions, 5, 6);
  int row, column, ax, ay, code = 7;
  EXPECT_EQ(MonthHitTest(first.left + 1, first.top - 1, &row, &column, &ax, &ay, &code), 0);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(MonthHitTest(last.right, first.top + 1, &row, &column, &ax, &ay, &code), 0);
  EXPECT_EQ(MonthHitTest(first.left + 1, last.bottom, &row, &column, &ax, &ay, &code), 0);
}

struct WeekCase {
  int32_t month, year, firstDay, format, row, showDays, expected;
};

TEST_F(MonthGridTest, RowWeekNumbersFollowBothRules) {
  const WeekCase cases[] = {
      // Rule A, Monday weeks: ISO 8601.
      {1, 2010, 1, 1, 0, 0, 53},
      {1, 2005, 1, 1, 0, 0, 53},
      {1, 2006, 1, 1, 0, 0, 52},
      {12, 2008, 1, 1, 4, 0, 1},   // the row of 29-31 December 2008
      // Rule A, Sunday weeks.
      {1, 2006, 0, 1, 0, 0, 1},
      {12, 2008, 0, 1, 4, 0, 53},  // 28-31 December 2008
      // Rule B, anchor 1 January, Sunday weeks.
      {12, 2008, 0, 2, 3, 0, 52},  // 21-27 December 2008
      {12, 2008, 0, 2, 4, 0, 1},   // 28 December 2008
      {1, 2009, 0, 2, 0, 0, 1},
      {12, 2011, 0, 2, 4, 0, 53},  // 25 December 2011
      // No week numbers with format 0, none on rows past the month without showdays.
      {1, 2010, 1, 0, 0, 0, 0},
      {2, 2009, 0, 1, 4, 0, 0},
      {2, 2009, 0, 1, 5, 0, 0},
  };
  for (const WeekCase& w : cases) {
    SCOPED_TRACE(testing::Message() << w.month << "/" << w.year << " K " << w.firstDay << " format "
                                    << w.format << " row " << w.row);
    SetFirstDay(w.firstDay);
    settingsRecord.weeknumberformat = w.format;
    settingsRecord.showdays = w.showDays;
    EXPECT_EQ(MonthRowWeekNumber(w.month, w.year, w.row), w.expected);
  }
}

TEST_F(MonthGridTest, RowsPastTheMonthTakeTheNextMonthsDateWithShowDays) {
  SetFirstDay(0);
  settingsRecord.weeknumberformat = 1;
  settingsRecord.showdays = 1;
  // February 2009 fills four rows; rows 4 and 5 show 1-7 and 8-14 March.
  EXPECT_EQ(MonthRowWeekNumber(2, 2009, 4), WeekNumberIso(3, 1, 2009, 0));
  EXPECT_EQ(MonthRowWeekNumber(2, 2009, 5), WeekNumberIso(3, 8, 2009, 0));
  EXPECT_EQ(MonthRowWeekNumber(2, 2009, 5) - MonthRowWeekNumber(2, 2009, 4), 1);
}

}  // namespace
