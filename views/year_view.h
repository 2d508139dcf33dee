// The Year view: twelve small five-week months under a header with the year
// and two arrows; today highlighted and, with `coloryearview`, the days that
// hold appointments redrawn in their own colour.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/base/types.h"

constexpr int kYearTableCells = 12 * 35;
constexpr int32_t kYearTwoDays = -100;  // a fifth-row cell that also stands for the sixth row's day

// Month by month, row by row: d a day, -d today, 0 empty, -100 two days.
// Written by BuildYearTable, read by the renderer and the hit test.
extern std::atomic<int32_t> yearTable[kYearTableCells];
// 1 for each day (month - 1) * 31 + (day - 1) with an appointment shown
// under the active profile.
extern int32_t yearBusyDays[12 * 31];
// 1 after a completed pass, 0 while one runs or after an abandoned one.
extern std::atomic<int32_t> yearComplete;

// The geometry of the view for the current work size and fonts: three months
// across and four down, or on a screen wider than high four across and three
// down (four rows of months leave no room for readable days there).
struct YearLayout {
  int blockColumns;     // months across: 3, or 4 on a wide screen
  int columnWidth;
  int headerHeight;
  int rowHeight;
  int blockStride;      // the month name and five rows of days
  int monthNameHeight;  // h9b
};
void ComputeYearLayout(YearLayout* layout);
// The block of month 1-12: its left and top.
void YearBlockOrigin(const YearLayout& layout, int month, int* left, int* top);
// Cell row 0-4, column 0-6 of a block at (left, top): the rows start below
// the month name and fill the block's stride.
RECT YearCellRect(const YearLayout& layout, int left, int top, int row, int column);

void BuildYearTable(int32_t year);
// 1 when completed, 0 when renderState became 100.
int QueryYearBusyDays(int32_t year);

// The header with the year and the arrows.
void DrawYearHeader(HDC dc, int32_t year);
// 1 when completed, 0 when renderState became 100.
int DrawYearView(HDC dc, int32_t year);
// The dark red dot at the header's left after a completed pass.
void DrawYearCompleteMark(HDC dc);
