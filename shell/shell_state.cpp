/*
 * Defines the one shellState object that the shell's code shares, with helpers for the wait cursor
 * and today's stamp.
 */
#include "shell/shell_state.h"

#include "platform/user/user.h"

ShellState shellState;

void ShowBusyCursor(BOOL on) {
  // A null cursor removes the wait cursor from the screen.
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
