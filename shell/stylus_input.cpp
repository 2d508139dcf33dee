#include "shell/stylus_input.h"

#include "common/pick_date.h"
#include "common/shell_state.h"
#include "platform/user/user.h"
#include "shell/view_dates.h"
#include "shell/view_switch.h"
#include "views/day_view.h"
#include "views/hit_test.h"
#include "views/popup_schedule.h"
#include "views/render.h"
#include "views/year_tip.h"

StylusInput stylusInput = {};

namespace {

// A tap stops a pass that is drawing; the handler asks for the next one itself.
void StopRunningPass() {
  int32_t running = RENDER_RUNNING;
  renderState.compare_exchange_strong(running, RENDER_REQUESTED);
}

bool In(const RECT& rect, int x, int y) { return PtInRect(&rect, POINT{x, y}) != FALSE; }

// The day code of the Month grid cell under (x, y); 0 off the grid or on a
// cell without a day.
int MonthDayCodeAt(int x, int y) {
  int row, column, anchorX, anchorY, dayCode = 0;
  if (!MonthHitTest(x, y, &row, &column, &anchorX, &anchorY, &dayCode)) return 0;
  return dayCode;
}

// The go-to-date calendar on the shown date; a different pick moves both views' dates.
void GoToPickedDate(HWND hwnd) {
  stylusInput.stylusDown = 0;  // the calendar takes the stylus from here
  int32_t month, day, year;
  const ShellDate& shown = shellState.displayedDate;
  if (PickDate(hwnd, shown.month, shown.day, shown.year, &month, &day, &year) != kPickedOther) return;
  SetDisplayedDate(month, day, year);
  shellState.dayViewDate.month = month;
  shellState.dayViewDate.day = day;
  shellState.dayViewDate.year = year;
  RenderWithBusyCursor();
}

void MonthStylusDown(HWND hwnd, int x, int y) {
  StopRunningPass();
  ShellDate& shown = shellState.displayedDate;
  const RECT& strip = hitRects.monthStripFirst;
  if (y > strip.top && y < strip.bottom) {
    RECT cell = strip;
    const int step = strip.right - strip.left;
    for (int month = 1; month <= 12; month++, OffsetRect(&cell, step, 0)) {
      if (In(cell, x, y)) {
        shown.month = month;
        break;
      }
    }
  } else if (In(hitRects.monthPreviousYear, x, y)) {
    shown.year = shown.year - 1;
  } else if (In(hitRects.monthNextYear, x, y)) {
    shown.year = shown.year + 1;
  } else if (In(hitRects.monthToday, x, y)) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    SetDisplayedDate(now.wMonth, now.wDay, now.wYear);
  } else if (In(hitRects.monthTitle, x, y)) {
    GoToPickedDate(hwnd);
    return;
  } else {
    const int dayCode = MonthDayCodeAt(x, y);
    // A cell without a day leaves the last tapped day as it was.
    if (dayCode == 0) return;
    shellState.dayViewDate.day = dayCode;
    stylusInput.tapPoint = {x, y};
    SetTimer(hwnd, TIMER_HOLD, TIMER_HOLD_PERIOD, nullptr);
    return;
  }
  RenderWithBusyCursor();
}

void MonthStylusUp(HWND hwnd, int x, int y) {
  KillTimer(hwnd, TIMER_HOLD);
  const int dayCode = MonthDayCodeAt(x, y);
  if (dayCode != 0) {
    shellState.dayViewDate.day = dayCode;
    shellState.viewMode = VIEW_DAY;
    CreateDayView(dayCode);
  }
  if (renderState != RENDER_DONE) {
    RequestRender();
    InvalidateRect(hwnd, nullptr, FALSE);
  }
}

// The tip follows the stylus over the Year grid's days.
void TrackYearTip(int x, int y) {
  int month, tipX = 0, tipY = 0;
  const int day = YearHitTest(x, y, &month, &tipX, &tipY);
  if (day > 0) ShowYearTip(day, tipX, tipY);
  else HideYearTip();
}

void YearStylusDown(int x, int y) {
  StopRunningPass();
  ShellDate& shown = shellState.displayedDate;
  const int32_t year = shown.year;
  if (In(hitRects.yearPrevious, x, y)) {
    shown.year = year - 1;
  } else if (In(hitRects.yearNext, x, y)) {
    shown.year = year + 1;
  } else if (In(hitRects.yearTitle, x, y)) {
    SYSTEMTIME now;
    GetLocalTime(&now);
    shown.year = now.wYear;
  } else {
    if (y > hitRects.yearTitle.bottom) TrackYearTip(x, y);
    return;
  }
  if (shown.year != year) RebuildYearView();
}

void YearStylusUp(int x, int y) {
  HideYearTip();
  int month, tipX, tipY;
  const int day = YearHitTest(x, y, &month, &tipX, &tipY);
  if (day < 1) return;  // the shown month stays
  shellState.displayedDate.month = month;
  shellState.dayViewDate.day = day;
  shellState.viewMode = VIEW_DAY;
  CreateDayView(day);
}

}  // namespace

LRESULT OnStylusDown(HWND hwnd, UINT, WPARAM, LPARAM lParam) {
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  stylusInput.stylusDown = 1;
  if (shellState.viewMode == VIEW_MONTH) MonthStylusDown(hwnd, x, y);
  else if (shellState.viewMode == VIEW_YEAR) YearStylusDown(x, y);
  return 0;
}

LRESULT OnStylusUp(HWND hwnd, UINT, WPARAM, LPARAM lParam) {
  // Only the release of a press made here counts: not one after a hold
  // opened the popup schedule, nor one that a dialog left behind.
  if (!stylusInput.stylusDown) return 0;
  stylusInput.stylusDown = 0;
  const int x = GET_X_LPARAM(lParam);
  const int y = GET_Y_LPARAM(lParam);
  if (shellState.viewMode == VIEW_MONTH) MonthStylusUp(hwnd, x, y);
  else if (shellState.viewMode == VIEW_YEAR) YearStylusUp(x, y);
  return 0;
}

LRESULT OnStylusMove(HWND, UINT, WPARAM, LPARAM lParam) {
  if (stylusInput.stylusDown && shellState.viewMode == VIEW_YEAR) {
    const int y = GET_Y_LPARAM(lParam);
    if (y > hitRects.yearTitle.bottom) TrackYearTip(GET_X_LPARAM(lParam), y);
  }
  return 0;
}

void OnHoldTimer(HWND hwnd) {
  KillTimer(hwnd, TIMER_HOLD);
  if (!stylusInput.stylusDown || shellState.viewMode != VIEW_MONTH) return;
  const int dayCode = MonthDayCodeAt(stylusInput.tapPoint.x, stylusInput.tapPoint.y);
  if (dayCode == 0) return;
  shellState.dayViewDate.day = dayCode;
  // The hold is used up: its release must not open the Day view.
  stylusInput.stylusDown = 0;
  const ShellDate& shown = shellState.displayedDate;
  ShowPopupDay(hwnd, PackDate(shown.year, shown.month, dayCode));
}
