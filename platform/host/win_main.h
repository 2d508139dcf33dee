// The entry point every program on the device defines; the host's main()
// sets up the device and calls it on the UI thread.
#pragma once
#include "platform/base/types.h"

int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);
