// The settings sheet's "Options" page (template 141): start view, week
// numbers, week start, colourings, header format, default category, time
// format and the main-calendar choice.
#pragma once
#include "platform/base/types.h"

INT_PTR OptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
