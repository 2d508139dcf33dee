// The main window's command table (WM_COMMAND).
#pragma once
#include "platform/base/types.h"

// Runs the handler of the command's row; identifiers without a row are ignored.
void HandleMainCommand(HWND hwnd, int id, HWND control, int code);
