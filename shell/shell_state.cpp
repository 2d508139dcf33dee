#include "shell/shell_state.h"

#include "platform/user/user.h"

ShellState shellState;

void ShowBusyCursor(BOOL on) {
  SetCursor(on ? LoadCursorW(nullptr, IDC_WAIT) : nullptr);
}
