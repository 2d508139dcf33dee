// The settings sheet's "Profiles" page (template 128): named sets of the
// device's category labels, saved and deleted at once by its buttons.
#pragma once
#include "platform/base/types.h"

INT_PTR ProfilesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
