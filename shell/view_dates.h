// Moves of the dates the Month and Year views show, followed by the redraw
// they need.
#pragma once
#include <cstdint>

// displayedDate = month, day, year; the year is stored first so the
// renderer never pairs the new month with the old year across a year end.
void SetDisplayedDate(int32_t month, int32_t day, int32_t year);
// The Year view after displayedDate.year changed: the year table, then a
// render with the busy cursor.
void RebuildYearView();
