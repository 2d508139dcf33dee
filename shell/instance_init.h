// Instance initialisation: the single-instance check, the main window and
// everything the views need before the start view opens.
#pragma once
#include "platform/base/types.h"

// The main window, or none when another copy runs or the window could not be
// created.
HWND InitInstance(HINSTANCE instance, int showCommand);
