// Invalidation and painting. A window's update region collects invalidated
// areas (from any thread); its thread gets WM_PAINT once nothing else is
// queued. Device contexts draw straight onto the screen, clipped to the
// window's visible part (and, in BeginPaint, to the update region).
#pragma once
#include "platform/base/types.h"

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;     // TRUE when the background still needs erasing
  RECT rcPaint;    // bounds of the update region, client coordinates
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[32];
};
typedef PAINTSTRUCT* LPPAINTSTRUCT;

// Sends WM_ERASEBKGND first when the invalidation asked for it.
HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint);
BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint);
// The client area (GetDC) or the whole window (GetWindowDC), visible part only.
HDC GetDC(HWND hwnd);
HDC GetWindowDC(HWND hwnd);
int ReleaseDC(HWND hwnd, HDC dc);

// rect in client coordinates; nullptr = the whole client area.
BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
BOOL ValidateRect(HWND hwnd, const RECT* rect);
BOOL ValidateRgn(HWND hwnd, HRGN region);
// Sends WM_PAINT now when the update region is not empty.
BOOL UpdateWindow(HWND hwnd);
BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase);
int GetUpdateRgn(HWND hwnd, HRGN region, BOOL erase);

// RedrawWindow flags.
#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800
BOOL RedrawWindow(HWND hwnd, const RECT* rect, HRGN region, UINT flags);

// The window's shape, in window coordinates; the window takes ownership of
// the region (nullptr = rectangular again). Shapes clip painting and hit-testing.
int SetWindowRgn(HWND hwnd, HRGN region, BOOL redraw);
// Copies the shape into region; ERROR (0) when the window has none.
int GetWindowRgn(HWND hwnd, HRGN region);
