// Month-calendar arithmetic and geometry: which date each of the 6 x 7 cells
// shows, what a point hits, and the smallest size that shows a month.
// Pure, so it tests without a window.
#pragma once
#include "platform/base/types.h"

// Gregorian dates the calendar can show: 1601-01-01 .. 9999-12-31.
bool IsShowableDate(int year, int month, int day);
int MonthGridLength(int year, int month);
// 0 Sunday .. 6 Saturday.
int WeekdayOf(int year, int month, int day);

struct GridDate {
  int year;
  int month;
  int day;
};

// The date in cell (row 0..5, column 0..6) of the grid of year/month whose
// first column is firstDay (0 Sunday .. 6 Saturday). The 1st sits in row 0.
GridDate MonthCellDate(int year, int month, int firstDay, int row, int column);
// Steps whole months; false when the result leaves 1601-01 .. 9999-12.
bool StepMonth(int* year, int* month, int delta);
// Moves a date by whole days; it stops at 1601-01-01 and 9999-12-31.
void StepDays(int* year, int* month, int* day, int days);

// Geometry from the font: cells hold two digits with room around them.
struct MonthLayout {
  int cellWidth;
  int cellHeight;
  int titleHeight;    // month name, year and the two arrows
  int weekdayHeight;  // the row of weekday letters
  int todayHeight;    // 0 with MCS_NOTODAY
  int margin;
};
// titleWidth: the widest "month year" title, so the arrows never cover it.
MonthLayout MakeMonthLayout(int fontHeight, int digitWidth, int titleWidth, bool showToday);
SIZE MonthMinSize(const MonthLayout& layout);

enum class MonthPart { None, PrevArrow, NextArrow, Title, Day, Today };
struct MonthHit {
  MonthPart part;
  int row;
  int column;
};
// pt in the control's client coordinates; the grid sits at the top left.
MonthHit MonthHitTest(const MonthLayout& layout, int clientWidth, POINT pt);
RECT MonthCellRect(const MonthLayout& layout, int clientWidth, int row, int column);
RECT MonthArrowRect(const MonthLayout& layout, int clientWidth, bool next);
