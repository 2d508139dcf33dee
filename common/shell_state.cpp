#include "common/shell_state.h"

#include "platform/user/sync.h"
#include "platform/user/user.h"

ShellState shellState;

namespace {

LPCRITICAL_SECTION DisplayedDateLock() {
  static CRITICAL_SECTION lock;
  static bool ready = (InitializeCriticalSection(&lock), true);
  (void)ready;
  return &lock;
}

}  // namespace

void SetDisplayedDate(int32_t month, int32_t day, int32_t year) {
  EnterCriticalSection(DisplayedDateLock());
  shellState.displayedDate.month = month;
  shellState.displayedDate.day = day;
  shellState.displayedDate.year = year;
  LeaveCriticalSection(DisplayedDateLock());
}

DateValue DisplayedDate() {
  EnterCriticalSection(DisplayedDateLock());
  const ShellDate& shown = shellState.displayedDate;
  DateValue date = {shown.month, shown.day, shown.year};
  LeaveCriticalSection(DisplayedDateLock());
  return date;
}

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
