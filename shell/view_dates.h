// Moves of the dates the Month and Year views show, followed by the redraw
// they need.
#pragma once
#include <cstdint>

// The Year view after displayedDate.year changed: the year table, then a
// render with the busy cursor.
void RebuildYearView();
