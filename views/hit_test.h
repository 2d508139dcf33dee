// Where stylus taps land in the Month and Year views: the hit rectangles of
// both views' headers and grids, recomputed with the layout, and the grid
// hit tests that turn a point into a day.
#pragma once
#include <cstdint>

#include "platform/base/types.h"

struct HitRects {
  RECT yearNext;         // Year view: next-year arrow
  RECT yearPrevious;     // Year view: previous-year arrow
  RECT yearTitle;        // Year view: back to the current year
  RECT monthStripFirst;  // Month view: the strip's first name; the others step by W/12
  RECT monthPreviousYear;
  RECT monthNextYear;
  RECT monthToday;
  RECT monthTitle;       // go to a date
  int yearTipWidth;
  int yearTipHeight;
};
extern HitRects hitRects;

// Recomputes hitRects from the work size and the shell's fonts and bitmaps.
void ComputeHitRects();

// The grid cell (as drawn, MonthCellRect) of displayedDate's month under (x, y): 1 with row, column,
// the anchor point and the day code (1-31, 100 + d for a neighbouring day,
// 0 for a cell without a day); 0 when the point is on no cell.
int MonthHitTest(int x, int y, int* row, int* column, int* anchorX, int* anchorY, int* dayCode);

// The day of the Year view under (x, y): the day number with *month set to
// the block's month and the tip position, or 0 (and *month 0 when the point
// is in no month block).
int YearHitTest(int x, int y, int* month, int* tipX, int* tipY);
