// The settings sheet's "Pretext" page (template 150): the ready-made
// subject and location texts of the editor, stored as soon as they change.
#pragma once
#include "platform/base/types.h"

INT_PTR PretextPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
