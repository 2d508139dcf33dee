// Switching between the Day, Month and Year views (commands 40032, 40033,
// 40035), and the command that re-opens a view mode.
#pragma once
#include <cstdint>

#include "platform/base/types.h"

void ShowDayViewCommand(HWND hwnd);
void ShowMonthViewCommand(HWND hwnd);
void ShowYearViewCommand(HWND hwnd);

// RequestRender bracketed by the busy cursor.
void RenderWithBusyCursor();

// 40032, 40033 or 40035 for viewMode 0, 1 or 2; 0 for any other mode.
int ViewCommandForMode(int32_t mode);
// Forces a rebuild of the view of that mode: viewMode 99, then its command.
// Any other mode opens the Month view.
void ReopenView(int32_t mode);
