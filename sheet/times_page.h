// The settings sheet's "Times" page (template 109): the four boundaries of
// the day-period indicator, the default start and end of a new appointment
// and its default reminder.
#pragma once
#include "platform/base/types.h"

INT_PTR TimesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
