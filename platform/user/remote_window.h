// Device-internal: windows of other programs on the same device folder.
// FindWindowW hands out proxy handles for them; these carry the few
// operations that work across programs.
#pragma once
#include "platform/base/types.h"

bool IsRemoteWindow(HWND hwnd);
// Posts a message with plain number parameters to the other program.
BOOL RemotePostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// Asks the other program to bring its window to the front.
BOOL RemoteSetForegroundWindow(HWND hwnd, bool activatePopup);
