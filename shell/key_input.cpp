/*
 * Turns key presses into date steps in the Month and Year views, and opens today's popup from the
 * Month view. OnKeyDown picks the handler by view mode and ignores presses while keyUpSeen is not
 * 1. A month step clears that flag and OnKeyUp sets it again.
 */
#include "shell/key_input.h"

#include "calendar/calendar_math.h"
#include "common/shell_state.h"
#include "platform/user/user.h"
#include "shell/stylus_input.h"
#include "shell/view_dates.h"
#include "shell/view_switch.h"
#include "views/month_view.h"
#include "views/popup_schedule.h"

namespace {

// Where today's cell of the shown month lies in the fixed 34-pixel grid.
void SetTapPointToToday(int32_t day) {
  const ShellDate& shown = shellState.displayedDate;
  // Cells count from 0 at the top left. If the 1st falls in column 3, day 15 is cell 3 + 15 - 1 =
  // 17, so column 3 and row 2, and the point is (120, 142).
  const int32_t cell = WeekColumn(shown.month, 1, shown.year) + day - 1;
  stylusInput.tapPoint = {18 + 34 * (cell % 7), 74 + 34 * (cell / 7)};
}

void MonthKeyDown(HWND hwnd, WPARAM key) {
  ShellDate& shown = shellState.displayedDate;
  int32_t month = shown.month;
  int32_t year = shown.year;
  switch (key) {
    case VK_RETURN: {
      SYSTEMTIME now;
      GetLocalTime(&now);
      SetTapPointToToday(now.wDay);
      ShowPopupDay(hwnd, PackDate(now.wYear, now.wMonth, now.wDay));
      return;
    }
    case VK_LEFT:
    // The result goes into locals, so the shown date stays whole until SetDisplayedDate takes the
    // new one.
    case VK_UP: PreviousMonth(shown.month, shown.year, &month, &year); break;
    case VK_RIGHT:
    case VK_DOWN: NextMonth(shown.month, shown.year, &month, &year); break;
    default: return;
  }
  SetDisplayedDate(month, shown.day, year);
  RenderWithBusyCursor();
  // Auto-repeat presses now stop at the test in OnKeyDown until the key is released.
  shellState.keyUpSeen = 0;
}

void YearKeyDown(WPARAM key) {
  ShellDate& shown = shellState.displayedDate;
  switch (key) {
    case VK_LEFT:
    case VK_UP: shown.year = shown.year - 1; break;
    case VK_RIGHT:
    case VK_DOWN: shown.year = shown.year + 1; break;
    default: return;
  }
  RebuildYearView();
}

}  // namespace

LRESULT OnKeyDown(HWND hwnd, UINT, WPARAM wParam, LPARAM) {
  if (shellState.keyUpSeen != 1) return 0;
  if (shellState.viewMode == VIEW_MONTH) MonthKeyDown(hwnd, wParam);
  else if (shellState.viewMode == VIEW_YEAR) YearKeyDown(wParam);
  return 0;
}

LRESULT OnKeyUp(HWND, UINT, WPARAM, LPARAM) {
  // Any release ends the press that the Month view waits on, even when the
  // view changed while the key was held.
  shellState.keyUpSeen = 1;
  return 0;
}
