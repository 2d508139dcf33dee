// The stylus in the Month and Year views: the header areas, the grid taps
// that open the Day view, tap-and-hold for the popup day schedule, and the
// Year view's day tip that follows the stylus.
#pragma once
#include <cstdint>

#include "platform/base/types.h"

// Timer 3 on hwndMain: a stylus held this long on a Month cell opens the popup day schedule.
constexpr UINT_PTR TIMER_HOLD = 3;
constexpr UINT TIMER_HOLD_PERIOD = 200;

struct StylusInput {
  POINT tapPoint;      // the last stylus-down on a Month grid cell, main window coordinates
  int32_t stylusDown;  // 1 from a stylus-down in the main window to its release or a hold
};
extern StylusInput stylusInput;

// Main-window message handlers (WM_LBUTTONDOWN, WM_LBUTTONUP, WM_MOUSEMOVE).
LRESULT OnStylusDown(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnStylusUp(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT OnStylusMove(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Timer 3: when the stylus is still down, the popup day schedule of the held cell.
void OnHoldTimer(HWND hwnd);
