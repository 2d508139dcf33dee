// What the store holds for each Month cell, drawn over the grid: a time bar
// of three periods (timeA-timeD) with busy segments, red overlaps, an orange
// all-day line and tick marks, and up to three (with bars) or six (icons
// only) category icons. Runs on the render thread into the off-screen image.
#pragma once
#include <cstdint>

#include "platform/base/types.h"

constexpr int kMonthCells = 42;

// 1 when the pass completed, 0 when renderState became 100.
int DrawMonthBusyBars(int32_t month, int32_t year);
int DrawMonthIcons(int32_t month, int32_t year);

// Places the icon of one slot in the cell when the appointment's categories
// carry the slot's label (or it has none and the slot is "(None)") and the
// slot is not there yet. iconCounts has a count per cell, slotFlags the
// slot's flag per cell; mode 3 (above the bar) or 6 (icons only).
void DrawCellIcon(HDC dc, const WCHAR* categories, const WCHAR* slotCategory, int* iconCounts,
                  int cell, int row, int column, int* slotFlags, int iconNumber, int iconWidth,
                  int iconHeight, int mode);

// The period boundaries as fractions of a day and the bar width they divide.
struct BarScale {
  float a, b, c, d;
  float third;  // bar width / 3
  int width;
};
// timeA-timeD of the settings record.
void ComputeBarScale(int barWidth, BarScale* scale);
// Half-hour index to a fraction of a day (hour 24 counts as 0).
float HalfHourFraction(int32_t halfHourIndex);
// Pixel offset of a time of day on the bar; an end maps past what a start does.
int BarPosition(float timeOfDay, bool isEnd, const BarScale& scale);
