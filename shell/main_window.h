// The main window: its class and its message table.
#pragma once
#include "platform/base/types.h"

// Registers the class; FALSE when the platform refuses.
BOOL RegisterMainWindowClass(HINSTANCE instance);
LRESULT MainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
