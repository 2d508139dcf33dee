/*
 * Handles the main window's timers: the hold timer is passed to the stylus code, and the minute
 * timer checks for a new date.
 */
#include "shell/shell_timers.h"

#include "calendar/calendar_math.h"
#include "common/shell_state.h"
#include "platform/user/user.h"
#include "shell/stylus_input.h"
#include "views/render.h"

namespace {

// Timer 5: when the date has changed, today moves and the Month view redraws.
void CheckDateRollOver(HWND hwnd) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  ShellToday& today = shellState.today;
  // Comparing day serials ignores the time of day and catches a change of month or year as well.
  if (DaySerial(now.wMonth, now.wDay, now.wYear) == DaySerial(today.wMonth, today.wDay, today.wYear)) return;
  // Stored in every view, so a view opened later finds the new date.
  SetTodayStamp(now);
  if (shellState.viewMode == VIEW_MONTH) {
    RequestRender();
    // No erase is asked for, which avoids a white flash before the buffer is painted.
    InvalidateRect(hwnd, nullptr, FALSE);
  }
}

}  // namespace

LRESULT OnTimer(HWND hwnd, UINT, WPARAM wParam, LPARAM) {
  if (wParam == TIMER_HOLD) OnHoldTimer(hwnd);
  else if (wParam == TIMER_MINUTE) CheckDateRollOver(hwnd);
  return 0;
}
