// The handheld shell's programming interface in one include.
#pragma once
#include "platform/shell/menubar.h"
#include "platform/shell/shell_dialog.h"
#include "platform/shell/sip.h"
#include "platform/shell/taskbar.h"
