// The main window's timers: 3 (tap-and-hold on a Month cell) and 5 (the
// once-a-minute check for a new day).
#pragma once
#include "platform/base/types.h"

// WM_TIMER of the main window; every timer message counts as handled.
LRESULT OnTimer(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
