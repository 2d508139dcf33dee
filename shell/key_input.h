// The direction pad and the action key in the Month and Year views. The
// Month view moves one month per press (key-up seen guards the repeat); a
// held key keeps stepping years in the Year view.
#pragma once
#include "platform/base/types.h"

// Main-window message handlers (WM_KEYDOWN, WM_KEYUP).
LRESULT OnKeyDown(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnKeyUp(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
