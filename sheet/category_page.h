// The settings sheet's "Category" page (template 119): a colour for each of
// the device's category labels, stored when the sheet is applied, and the
// labels themselves added and removed at once.
#pragma once
#include "platform/base/types.h"

INT_PTR CategoryPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
