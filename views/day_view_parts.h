// Pieces of the Day view shared by its window, its row drawing and its
// context menu (not for use outside the Day view).
#pragma once
#include "platform/base/types.h"

// Row drawing: the list's NM_CUSTOMDRAW answer.
LRESULT DrawDayRow(void* customDraw);
// Tap-and-hold: the context menu at the tap point (or at (100, 100) after a
// tap on the empty area).
void OpenDayMenu(HWND dayView);
// The context menu's commands; FALSE for any other command.
BOOL RunDayCommand(HWND dayView, int command);
// Re-runs QueryDay for dayViewDate with the busy cursor.
void QueryDayViewDate();
