// The settings sheet's "Display" page (template 107): what the views show.
#pragma once
#include "platform/base/types.h"

INT_PTR DisplayPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
