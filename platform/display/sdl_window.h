// The SDL2 desktop window that shows the screen, scaled, and reads the mouse
// (as the stylus) and the keyboard (direction pad, action key, typing).
#pragma once
#include "platform/base/types.h"
#include "platform/display/screen.h"

struct Surface;

BOOL SdlWindowOpen(int width, int height, int scale);
void SdlWindowResize(int width, int height, int scale);
void SdlWindowClose();
void SdlWindowPresent(const Surface& surface);
BOOL SdlWindowPoll(ScreenEvent* event, int timeoutMs);
// The SDL window's id while it is open (for tests that push events), else 0.
unsigned SdlWindowId();
// Maps an SDL key code to a virtual-key code; 0 for keys that only type.
int SdlKeyToVirtualKey(int sdlKey);
