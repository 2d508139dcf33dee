// Table dispatch for every window of the program: each window keeps a
// `static const` table of {message, handler} rows searched in order, and the
// main window and the Day view a table of {command, handler} rows. Handlers
// have the window procedure's shape, so one row type serves them all.
#pragma once
#include <span>

#include "platform/base/types.h"
#include "platform/user/messages.h"

struct MessageRow {
  UINT message;     // or, in a command table, the command identifier
  WNDPROC handler;  // gets the window, the message (or command) and its parameters
};

// Runs the first row that names the message and returns what it returns.
// When no row does, `otherwise` runs (the platform's default handling, a
// subclassed control's own procedure) or, without one, the result is 0:
// FALSE, "not handled", for a dialog procedure or a command table.
LRESULT Dispatch(std::span<const MessageRow> table, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                 WNDPROC otherwise = nullptr);
