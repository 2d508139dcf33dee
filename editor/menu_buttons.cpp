/*
 * Sends each menu command's new state to the toolbar held in shellState, if that window exists.
 */
#include "editor/menu_buttons.h"

#include "platform/shell/shell.h"
#include "platform/user/user.h"
#include "common/shell_state.h"

void setMenuButtonState(int command, bool on) {
  if (!shellState.hwndMenuBar) return;
  // TB_SETSTATE replaces the whole state, so greying also drops TBSTATE_ENABLED and the button
  // takes no presses.
  SendMessageW(shellState.hwndMenuBar, TB_SETSTATE, (WPARAM)command,
               MAKELPARAM(on ? TBSTATE_INDETERMINATE : TBSTATE_ENABLED, 0));
}

void SetMenuButtonsGreyed(bool on) {
  static const int kButtons[7] = {IDM_NEW,        IDM_OPTIONS,    IDM_EXIT,    IDM_DAY_VIEW,
                                  IDM_MONTH_VIEW, IDM_YEAR_VIEW, IDM_PROFILES};
  for (int command : kButtons) setMenuButtonState(command, on);
}
