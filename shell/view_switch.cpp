#include "shell/view_switch.h"

#include "platform/controls/button_static.h"
#include "platform/user/user.h"
#include "shell/shell_state.h"
#include "views/day_view.h"
#include "views/hit_test.h"
#include "views/render.h"
#include "views/year_view.h"

namespace {

void DestroyDayViewWindow() {
  if (shellState.hwndDayView) DestroyWindow(shellState.hwndDayView);
  shellState.hwndDayView = nullptr;
}

// The Year view's day tip: a bordered popup of centred text, hidden until a tap.
void CreateYearTip() {
  HWND tip = CreateWindowExW(0, u"STATIC", u"00", WS_POPUP | WS_BORDER | SS_CENTER, 0, 0,
                             hitRects.yearTipWidth, hitRects.yearTipHeight, shellState.hwndMain,
                             (HMENU)(intptr_t)IDC_YEAR_TIP, shellState.hInstance, nullptr);
  shellState.hwndYearTip = tip;
  if (!tip) return;
  ShowWindow(tip, SW_HIDE);
  SendMessageW(tip, WM_SETFONT, (WPARAM)shellState.fontMedium.font, 0);
}

void DestroyYearTip() {
  if (shellState.hwndYearTip) DestroyWindow(shellState.hwndYearTip);
  shellState.hwndYearTip = nullptr;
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
  int command = ViewCommandForMode(mode);
  if (!command) return;
  shellState.viewMode = VIEW_NONE;
  SendMessageW(shellState.hwndMain, WM_COMMAND, (WPARAM)command, 0);
}
