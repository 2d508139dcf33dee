#include "shell/main_commands.h"

#include "platform/user/user.h"
#include "shell/about_dialog.h"
#include "shell/shell_state.h"
#include "shell/view_switch.h"

namespace {

void OnAbout(HWND hwnd, int, HWND, int) { ShowAboutDialog(hwnd); }

void OnExit(HWND hwnd, int, HWND, int) { SendMessageW(hwnd, WM_CLOSE, 0, 0); }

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
}
