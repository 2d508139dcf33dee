// The main window's command table (WM_COMMAND).
#pragma once
#include "platform/base/types.h"

// WM_COMMAND of the main window: runs the row of the command's identifier;
// the profile menu takes the identifiers without a row.
LRESULT OnMainCommand(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
