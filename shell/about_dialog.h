// The About dialog (resource 101): the program's name and version.
#pragma once
#include "platform/base/types.h"

void ShowAboutDialog(HWND owner);
