// The program's one message dialog (dialog 140): a dark blue title strip, a
// white body with the wrapped message, an optional exclamation icon, one to
// three buttons, rounded corners. Flags and results follow the platform
// message box: 0 OK, 1 OK/Cancel, 3 Yes/No/Cancel, 4 Yes/No, + 48 the icon,
// + 256 the second button is the default.
#pragma once
#include "platform/base/types.h"

constexpr int kMessageTextChars = 200;
constexpr int kMessageCaptionChars = 100;

// Modal; returns 1 OK, 2 Cancel, 6 Yes, 7 No (0 when it cannot be shown).
int ShowMessage(HWND owner, const WCHAR* message, const WCHAR* caption, unsigned int flags);

// When set, ShowMessage hands every call to it instead of opening the
// dialog and returns its result: tests that check only what would be shown
// record the calls here.
extern int (*messageRecorder)(HWND owner, const WCHAR* message, const WCHAR* caption, unsigned int flags);

// Removes the five-step corners (rows 0-4 from each corner: 5, 3, 2, 1, 1
// pixels) of a region covering the window; the caller sets it as the shape.
void RoundWindowRegion(HWND window, HRGN region);
// Black outline along that shape from (left, top) to (right, bottom).
void DrawRoundFrame(HDC dc, int left, int top, int right, int bottom, int penWidth);

// After the shell rebuilt its view under a popup (the screen turned): the
// popup goes back on top, and up above the menu bar where the lower screen
// would hide its bottom; never lower than top, where it first stood.
void RaisePopupOverView(HWND popup, int top);
// The same for every message dialog that is up, the newest last.
void RaiseMessageDialogs();
