// The Day view: the modeless dialog 106 owned by the main window, present
// exactly while viewMode is 0. A header strip (date, Julian date, today
// button, row-colour button) over the three-column list 222 that QueryDay
// fills; taps, keys, the notes bubble and the tap-and-hold context menu.
#pragma once
#include <cstdint>

#include "common/shell_state.h"
#include "platform/base/types.h"

constexpr int IDD_DAY_VIEW = 106;
constexpr int IDD_NOTES_BUBBLE = 108;
constexpr int IDR_DAY_MENU = 111;
constexpr int IDC_DAY_LIST = 222;

// Context-menu commands.
constexpr int IDM_DAY_COPY = 40015;
constexpr int IDM_DAY_DELETE = 40017;
constexpr int IDM_DAY_CUT = 40018;
constexpr int IDM_DAY_EDIT = 40019;
constexpr int IDM_DAY_PASTE = 40020;
constexpr int IDM_DAY_NEW = 40021;
constexpr int IDM_DAY_BEAM = 40027;

// Timer 2 on the Day view: tap-and-hold.
constexpr UINT_PTR TIMER_DAY_HOLD = 2;
constexpr UINT TIMER_DAY_HOLD_PERIOD = 300;

// selectedRow after a tap on the empty area.
constexpr int kEmptyTapWithClipboard = -1;
constexpr int kEmptyTapNoClipboard = -2;

struct DayViewState {
  HWND list;
  ShellFont dayFont;      // Tahoma dvfontsize, 400
  ShellFont dayBoldFont;  // Tahoma dvfontsize, 700: the "No Appointments" row
  HBRUSH headerBrush;
  int32_t headerHeight;   // H
  int32_t bitmapX;
  int32_t bitmapY;
  int32_t todayX0;
  int32_t todayX1;
  int32_t selectedRow;
  POINT tapPoint;         // last stylus-down in the list, list coordinates
  int32_t savedViewMode;  // viewMode when the view opened
};

extern DayViewState dayViewState;

// Creates the Day view with a day code (1-31 a day of displayedDate's month;
// 100 + d day d of the month before (d >= 16) or after (d <= 15)); sets
// hwndDayView. nullptr when it cannot be created.
HWND CreateDayView(int dayCode);
// The refresh group's Day view step: QueryDay for dayViewDate with the busy
// cursor. Nothing without a Day view.
void RefreshDayView();
