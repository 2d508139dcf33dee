// The taskbar strip along the top of the screen: the active window's title
// and the device clock. 26 pixels high (52 at 192 dpi).
#pragma once
#include "platform/base/types.h"
#include "platform/user/metrics.h"  // TaskbarHeight()

#define WC_TASKBAR u"HHTaskBar"

// Creates the strip once (later calls return the same window).
HWND ShellCreateTaskbar();
