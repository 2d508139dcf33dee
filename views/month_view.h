// The Month view: the strip of month names, the header with the neighbouring
// years and the today button, the weekday row and the six-week grid. The
// busy-time bars and icons go on top (month_busy.h).
#pragma once
#include <cstdint>

#include "platform/base/types.h"

// Heights of the Month view's regions, from the shell's fonts.
struct MonthRegions {
  int stripHeight;    // trunc(1.5 h9)
  int headerHeight;   // trunc(1.375 h11b)
  int headerBottom;   // strip + header
  int weekdayHeight;  // trunc(1.15 h9)
  int gridTop;        // where the grid is drawn: header bottom + weekday row
};
void ComputeMonthRegions(MonthRegions* regions);
// The grid cell of row 0-5, column 0-6 as it is drawn, in view coordinates;
// the taps on the grid are tested against the same rectangles.
RECT MonthCellRect(const MonthRegions& regions, int row, int column);
// Where the day number of that cell stands: its top-right corner, as wide
// as two digits and as high as the number font.
RECT MonthDayNumberRect(HDC dc, const RECT& cell);

// Month lengths and the neighbours of a shown month.
int32_t MonthLength(int32_t month, int32_t year);
void PreviousMonth(int32_t month, int32_t year, int32_t* outMonth, int32_t* outYear);
void NextMonth(int32_t month, int32_t year, int32_t* outMonth, int32_t* outYear);

// The week number drawn in grid row 0-5 of the month under the current
// `weeknumberformat`, `showdays` and week settings; 0 when the row shows none.
int32_t MonthRowWeekNumber(int32_t month, int32_t year, int32_t row);

// The twelve abbreviated month names across the top; the shown month is
// underlined in yellow.
void DrawMonthStrip(HDC dc, int32_t month);
// Header, weekday row and grid, then the busy bars or icons. 1 when the pass
// completed, 0 when renderState became 100. The day is not used.
int DrawMonthView(HDC dc, int32_t month, int32_t day, int32_t year);
