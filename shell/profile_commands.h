// The profile commands 60000 ... 60000 + N of the profile menu: 60000 is
// "Все" (no filter), the others the stored profiles in menu order.
#pragma once
#include "platform/base/types.h"

// Selects the profile of command id and rebuilds the current view when the
// active profile changed. FALSE when id is not a profile command.
BOOL RunProfileCommand(HWND hwnd, int id);
