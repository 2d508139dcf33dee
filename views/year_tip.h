// The Year view's tip: a small bordered popup text (control 223, owned by
// the main window) that shows the day under the stylus. Its colours come
// from the main window's WM_CTLCOLORSTATIC.
#pragma once
#include "platform/base/types.h"

// Creates the hidden tip with the medium font when there is none; sets hwndYearTip.
void CreateYearTip();
void DestroyYearTip();
// Shows day at (x, y), main window coordinates, without resizing.
void ShowYearTip(int day, int x, int y);
void HideYearTip();
