// The shell's resources: the About dialog 101, the menu 103 with the menu
// bar's drop-down popups and the menu bar 103.
#pragma once
#include <cstddef>

#include "platform/base/resources.h"

// Controls of the About dialog.
constexpr int IDC_ABOUT_NAME = 1001;
constexpr int IDC_ABOUT_VERSION = 1002;

const ResourceEntry* ShellResourceEntries(size_t* count);
