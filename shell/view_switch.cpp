#include "shell/view_switch.h"

#include "common/shell_state.h"
#include "platform/user/user.h"
#include "views/day_view.h"
#include "views/render.h"
#include "views/year_tip.h"
#include "views/year_view.h"

namespace {

void DestroyDayViewWindow() {
  if (shellState.hwndDayView) DestroyWindow(shellState.hwndDayView);
  shellState.hwndDayView = nullptr;
}

}  // namespace

void RenderWithBusyCursor() {
  ShowBusyCursor(TRUE);
  RequestRender();
  ShowBusyCursor(FALSE);
}

void ShowDayViewCommand(HWND hwnd) {
  if (shellState.viewMode == VIEW_DAY && shellState.hwndDayView) return;
  shellState.viewMode = VIEW_DAY;
  DestroyYearTip();
  DestroyDayViewWindow();
  CreateDayView(shellState.dayViewDate.day);
}

void ShowMonthViewCommand(HWND hwnd) {
  if (shellState.viewMode == VIEW_MONTH) return;
  DestroyYearTip();
  DestroyDayViewWindow();
  shellState.viewMode = VIEW_MONTH;
  RenderWithBusyCursor();
  InvalidateRect(hwnd, nullptr, FALSE);
}

void ShowYearViewCommand(HWND hwnd) {
  if (shellState.viewMode == VIEW_YEAR && shellState.hwndYearTip) return;
  DestroyDayViewWindow();
  shellState.viewMode = VIEW_YEAR;
  // The table must hold the shown year before the render is requested below.
  BuildYearTable(shellState.displayedDate.year);
  if (!shellState.hwndYearTip) CreateYearTip();
  RenderWithBusyCursor();
  InvalidateRect(hwnd, nullptr, FALSE);
}

int ViewCommandForMode(int32_t mode) {
  switch (mode) {
    case VIEW_DAY: return IDM_DAY_VIEW;
    case VIEW_MONTH: return IDM_MONTH_VIEW;
    case VIEW_YEAR: return IDM_YEAR_VIEW;
  }
  return 0;
}

void ReopenView(int32_t mode) {
  // A mode of no view (a bad startmode) would leave the screen blank.
  int command = ViewCommandForMode(mode);
  if (!command) command = IDM_MONTH_VIEW;
  shellState.viewMode = VIEW_NONE;
  SendMessageW(shellState.hwndMain, WM_COMMAND, (WPARAM)command, 0);
}
