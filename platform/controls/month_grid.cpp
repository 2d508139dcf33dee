/*
 * Works out which date each cell of a month grid shows and where the grid's parts lie, from plain
 * numbers and without any window. MakeMonthLayout turns font measurements into sizes, and the
 * rectangle and hit-test functions derive positions from that one layout, so they agree as long as
 * callers pass the same layout and client width. Date steps rest on StepMonth, which holds the
 * limits of the calendar.
 */
#include "platform/controls/month_grid.h"

#include <algorithm>

#include "platform/base/civil_date.h"

namespace {

// The grid spans the client width; cells are centred in it.
int GridLeft(const MonthLayout& l, int clientWidth) {
  // With cells 24 wide in a client width of 240 the grid starts at 36. A client too narrow for the
  // grid keeps the left margin and lets the right side run over.
  return std::max(l.margin, (clientWidth - 7 * l.cellWidth) / 2);
}
int GridTop(const MonthLayout& l) { return l.titleHeight + l.weekdayHeight; }

}  // namespace

int MonthGridLength(int year, int month) { return civil::DaysInMonth(year, month); }

bool IsShowableDate(int year, int month, int day) {
  // The month is tested before the last condition asks for its length, so MonthGridLength gets
  // only months 1 to 12 from here.
  return year >= 1601 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= MonthGridLength(year, month);
}

int WeekdayOf(int year, int month, int day) { return civil::WeekdayOf(year, month, day); }

bool StepMonth(int* year, int* month, int delta) {
  // One running count of months makes year changes plain division: December 2026 plus 1 is 24324,
  // which gives year 2027 and month 1.
  const int index = *year * 12 + (*month - 1) + delta;  // months since year 0
  const int y = index / 12, m = index % 12 + 1;
  // Tested before the results are stored, so a failed step leaves the caller's year and month
  // untouched.
  if (index < 0 || y < 1601 || y > 9999) return false;
  *year = y;
  *month = m;
  return true;
}

void StepDays(int* y, int* m, int* d, int days) {
  *d += days;
  // A day below 1 borrows the length of the month before: 3 March 2026 less 7 is -4, and
  // February's 28 makes it the 24th.
  while (*d < 1) {
    if (!StepMonth(y, m, -1)) { *d = 1; return; }
    *d += MonthGridLength(*y, *m);
  }
  while (*d > MonthGridLength(*y, *m)) {
    // Taken before StepMonth moves y and m on, because the days to remove are those of the month
    // being left.
    const int len = MonthGridLength(*y, *m);
    if (!StepMonth(y, m, 1)) { *d = len; return; }
    *d -= len;
  }
}

GridDate MonthCellDate(int year, int month, int firstDay, int row, int column) {
  // Adding 7 keeps the remainder from going negative. For December 2026, which begins on a
  // Tuesday, with Monday first, lead is 1: the first cell gets day 0 and becomes 30 November, and
  // row 4, column 4 gets day 32 and becomes 1 January 2027.
  const int lead = (WeekdayOf(year, month, 1) - firstDay + 7) % 7;  // 0..6 cells before the 1st
  int day = row * 7 + column - lead + 1;                              // -5 .. 42
  int y = year, m = month;
  if (day < 1) {
    StepMonth(&y, &m, -1);
    day += MonthGridLength(y, m);
  } else if (day > MonthGridLength(year, month)) {
    day -= MonthGridLength(year, month);
    StepMonth(&y, &m, 1);
  }
  return {y, m, day};
}

MonthLayout MakeMonthLayout(int fontHeight, int digitWidth, int titleWidth, bool showToday) {
  MonthLayout l;
  l.cellHeight = fontHeight + fontHeight / 3 + 2;
  l.titleHeight = fontHeight * 2;
  l.weekdayHeight = fontHeight + 4;
  l.todayHeight = showToday ? fontHeight + 6 : 0;
  l.margin = std::max(2, fontHeight / 3);
  // Two digits with room around them, and the title between the arrows.
  const int titleRoom = titleWidth + 2 * (l.titleHeight + l.margin) + digitWidth;
  // The widest need wins, and adding 6 rounds the division up. With font height 16, digit width 8
  // and title width 120, titleRoom is 202, so cells are 29 wide rather than 24 or 20.
  l.cellWidth = std::max({3 * digitWidth, fontHeight + 4, (titleRoom + 6) / 7});
  return l;
}

SIZE MonthMinSize(const MonthLayout& l) {
  // At exactly this width GridLeft comes out as the margin, so both sides match.
  return SIZE{7 * l.cellWidth + 2 * l.margin,
              GridTop(l) + 6 * l.cellHeight + l.todayHeight + l.margin};
}

RECT MonthCellRect(const MonthLayout& l, int clientWidth, int row, int column) {
  const int left = GridLeft(l, clientWidth) + column * l.cellWidth;
  const int top = GridTop(l) + row * l.cellHeight;
  // Right and bottom are exclusive, so neighbouring cells touch without overlapping.
  return RECT{left, top, left + l.cellWidth, top + l.cellHeight};
}

RECT MonthArrowRect(const MonthLayout& l, int clientWidth, bool next) {
  // The margin belongs to the arrow, so a tap at the very edge still steps.
  const int size = l.titleHeight + l.margin;
  return next ? RECT{clientWidth - size, 0, clientWidth, l.titleHeight} : RECT{0, 0, size, l.titleHeight};
}

MonthHit MonthHitTest(const MonthLayout& l, int clientWidth, POINT pt) {
  auto inside = [&](const RECT& r) { return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom; };
  // The arrows lie inside the title band, so they must be tested before it.
  if (inside(MonthArrowRect(l, clientWidth, false))) return {MonthPart::PrevArrow, -1, -1};
  if (inside(MonthArrowRect(l, clientWidth, true))) return {MonthPart::NextArrow, -1, -1};
  if (pt.y >= 0 && pt.y < l.titleHeight) return {MonthPart::Title, -1, -1};
  const int left = GridLeft(l, clientWidth), top = GridTop(l);
  // The bounds are checked before the divisions, which keeps row within 0 to 5 and column within 0
  // to 6. The weekday row lies above top and falls through to None.
  if (pt.x >= left && pt.x < left + 7 * l.cellWidth && pt.y >= top && pt.y < top + 6 * l.cellHeight)
    return {MonthPart::Day, (pt.y - top) / l.cellHeight, (pt.x - left) / l.cellWidth};
  const int todayTop = top + 6 * l.cellHeight;
  // Only the height counts here, so the today line answers across its whole width.
  if (l.todayHeight > 0 && pt.y >= todayTop && pt.y < todayTop + l.todayHeight) return {MonthPart::Today, -1, -1};
  return {MonthPart::None, -1, -1};
}
