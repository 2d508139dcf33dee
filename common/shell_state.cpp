/*
 * Holds the single shellState record and the functions that give it its first dates and today
 * stamp.
 */
#include "common/shell_state.h"

#include "platform/user/user.h"

ShellState shellState;

void ShowBusyCursor(BOOL on) {
  SetCursor(on ? LoadCursorW(nullptr, IDC_WAIT) : nullptr);
}

void SetTodayStamp(const SYSTEMTIME& now) {
  ShellToday& t = shellState.today;
  t.wYear = now.wYear;
  t.wMonth = now.wMonth;
  t.wDayOfWeek = now.wDayOfWeek;
  t.wDay = now.wDay;
  t.wHour = now.wHour;
  t.wMinute = now.wMinute;
  t.wSecond = now.wSecond;
  t.wMilliseconds = now.wMilliseconds;
}

void StartShellState() {
  // The clock is read once, so the stamp and both dates agree even when midnight passes during the
  // call.
  SYSTEMTIME now;
  GetLocalTime(&now);
  SetTodayStamp(now);
  for (ShellDate* date : {&shellState.displayedDate, &shellState.dayViewDate}) {
    date->month = now.wMonth;
    date->day = now.wDay;
    date->year = now.wYear;
  }
  shellState.viewMode = VIEW_MONTH;
}
