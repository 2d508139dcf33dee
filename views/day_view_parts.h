// Pieces of the Day view shared by its window, its row drawing and its
// context menu (not for use outside the Day view).
#pragma once
#include "platform/base/types.h"
#include "settings/item_colors.h"

// Colour items of the Day view.
constexpr int kDayViewHeaderBackground = 14;
constexpr int kDayViewHeaderText = 15;
constexpr int kDayViewAllDayText = 16;
constexpr int kDayViewAppointmentText = 17;
constexpr int kDayViewRowColor1 = 18;
constexpr int kDayViewRowColor2 = 19;
constexpr int kDayViewLineColor = 20;
constexpr int kDayViewLocationText = 21;
constexpr int kDayViewExpiredText = 22;

inline COLORREF DayItemColor(int item) { return (COLORREF)itemColors[item].load(); }

// Row drawing: the list's NM_CUSTOMDRAW answer.
LRESULT DrawDayRow(void* customDraw);
// Tap-and-hold: the context menu at the tap point (or at (100, 100) after a
// tap on the empty area).
void OpenDayMenu(HWND dayView);
// The context menu's commands; FALSE for any other command.
BOOL RunDayCommand(HWND dayView, int command);
// Re-runs QueryDay for dayViewDate with the busy cursor.
void QueryDayViewDate();
