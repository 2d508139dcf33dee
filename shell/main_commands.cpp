#include "shell/main_commands.h"

#include "common/dispatch.h"
#include "common/shell_state.h"
#include "editor/new_command.h"
#include "platform/user/user.h"
#include "settings/settings_registry.h"
#include "sheet/settings_sheet.h"
#include "shell/about_dialog.h"
#include "shell/profile_commands.h"
#include "shell/view_switch.h"
#include "views/day_view.h"

namespace {

LRESULT OnAbout(HWND hwnd, UINT, WPARAM, LPARAM) {
  ShowAboutDialog(hwnd);
  return 0;
}

LRESULT OnExit(HWND hwnd, UINT, WPARAM, LPARAM) { return SendMessageW(hwnd, WM_CLOSE, 0, 0); }

LRESULT OnNew(HWND hwnd, UINT, WPARAM, LPARAM) {
  RunNewCommand(hwnd);
  return 0;
}

// After the sheet: the views redrawn with what it changed and the settings
// key flushed.
LRESULT OnSettings(HWND hwnd, UINT, WPARAM, LPARAM) {
  openSettingsSheet(hwnd);
  RenderWithBusyCursor();
  if (shellState.hwndDayView) {
    // Not only a new clock format: the Day view's rows and header show the
    // other pages' changes too, and the profiles stored at once even after cancel.
    SendMessageW(hwnd, MSG_REFRESH, 0, 0);
    InvalidateRect(shellState.hwndDayView, nullptr, TRUE);
    SetFocus(dayViewState.list);
  }
  ShowBusyCursor(TRUE);
  flushSettingsKey();
  ShowBusyCursor(FALSE);
  return 0;
}

LRESULT OnDayView(HWND hwnd, UINT, WPARAM, LPARAM) {
  ShowDayViewCommand(hwnd);
  return 0;
}

LRESULT OnMonthView(HWND hwnd, UINT, WPARAM, LPARAM) {
  ShowMonthViewCommand(hwnd);
  return 0;
}

LRESULT OnYearView(HWND hwnd, UINT, WPARAM, LPARAM) {
  ShowYearViewCommand(hwnd);
  return 0;
}

// A command without a row: one of the profile menu's, or ignored.
LRESULT OnOtherCommand(HWND hwnd, UINT id, WPARAM, LPARAM) {
  RunProfileCommand(hwnd, (int)id);
  return 0;
}

const MessageRow kCommands[] = {
    {IDM_ABOUT, OnAbout},
    {IDM_EXIT, OnExit},
    {IDM_SETTINGS, OnSettings},
    {IDM_NEW, OnNew},
    {IDM_DAY_VIEW, OnDayView},
    {IDM_MONTH_VIEW, OnMonthView},
    {IDM_YEAR_VIEW, OnYearView},
};

}  // namespace

LRESULT OnMainCommand(HWND hwnd, UINT, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kCommands, hwnd, LOWORD(wParam), wParam, lParam, OnOtherCommand);
}
