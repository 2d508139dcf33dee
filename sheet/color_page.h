// The settings sheet's "Color" page (template 105): the 38 colours of the
// views, edited item by item in their five groups with a live preview of
// the group's view; written to the registry when the sheet is applied.
#pragma once
#include "platform/base/types.h"

INT_PTR ColorPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
