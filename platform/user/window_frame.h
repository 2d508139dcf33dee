// Device-internal: drawing of the non-client frame (border, caption).
#pragma once
#include "platform/user/user_state.h"

// dc covers the whole window (window coordinates). Lock held.
void PaintWindowFrame(const Window* w, HDC dc);
// Paints the frame of a window now (DefWindowProc's WM_NCPAINT).
void PaintFrameNow(HWND hwnd);
