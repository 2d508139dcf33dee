#include "shell/main_commands.h"

#include "common/shell_state.h"
#include "editor/new_command.h"
#include "platform/user/user.h"
#include "settings/settings_record.h"
#include "settings/settings_registry.h"
#include "shell/about_dialog.h"
#include "shell/profile_commands.h"
#include "shell/view_switch.h"
#include "views/day_view.h"

namespace {

void OnAbout(HWND hwnd, int, HWND, int) { ShowAboutDialog(hwnd); }

void OnExit(HWND hwnd, int, HWND, int) { SendMessageW(hwnd, WM_CLOSE, 0, 0); }

void OnNew(HWND hwnd, int, HWND, int) { RunNewCommand(hwnd); }

// The settings sheet opens here once it exists; what follows it already runs.
void OnSettings(HWND hwnd, int, HWND, int) {
  const int32_t timeFormat = settingsRecord.timeformat;
  RenderWithBusyCursor();
  if (shellState.hwndDayView) {
    if (settingsRecord.timeformat != timeFormat) SendMessageW(hwnd, MSG_REFRESH, 0, 0);
    SetFocus(dayViewState.list);
  }
  ShowBusyCursor(TRUE);
  flushSettingsKey();
  ShowBusyCursor(FALSE);
}

void OnDayView(HWND hwnd, int, HWND, int) { ShowDayViewCommand(hwnd); }

void OnMonthView(HWND hwnd, int, HWND, int) { ShowMonthViewCommand(hwnd); }

void OnYearView(HWND hwnd, int, HWND, int) { ShowYearViewCommand(hwnd); }

struct CommandRow {
  int command;
  void (*handler)(HWND hwnd, int id, HWND control, int code);
};

const CommandRow kCommands[] = {
    {IDM_ABOUT, OnAbout},
    {IDM_EXIT, OnExit},
    {IDM_SETTINGS, OnSettings},
    {IDM_NEW, OnNew},
    {IDM_DAY_VIEW, OnDayView},
    {IDM_MONTH_VIEW, OnMonthView},
    {IDM_YEAR_VIEW, OnYearView},
};

}  // namespace

void HandleMainCommand(HWND hwnd, int id, HWND control, int code) {
  for (const CommandRow& row : kCommands) {
    if (row.command == id) {
      row.handler(hwnd, id, control, code);
      return;
    }
  }
  RunProfileCommand(hwnd, id);
}
