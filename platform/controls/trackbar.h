// The trackbar ("msctls_trackbar32"): a horizontal slider over a range of
// positions, moved by dragging its thumb, by taps beside the thumb (a page
// at a time, repeated while held) and by the arrow, Home and End keys. Each
// move reaches the parent as WM_HSCROLL (lParam: the trackbar) and each
// action ends with TB_ENDTRACK. The parent may draw the parts itself through
// NM_CUSTOMDRAW (dwItemSpec TBCD_*).
// Constants and structures carry their standard names and values.
#pragma once
#include "platform/base/types.h"
#include "platform/user/messages.h"

#define TRACKBAR_CLASS u"msctls_trackbar32"

// Styles.
#define TBS_HORZ 0x0000
#define TBS_BOTTOM 0x0000
#define TBS_NOTICKS 0x0010  // without it, a tick marks each end of the range

// Messages. TBM_SETPOS, TBM_SETRANGE, TBM_SETRANGEMIN and TBM_SETRANGEMAX take
// a redraw flag in wParam; none of them notifies the parent.
#define TBM_GETPOS (WM_USER)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_SETPOS (WM_USER + 5)           // lParam: the position
#define TBM_SETRANGE (WM_USER + 6)         // lParam: MAKELONG(min, max)
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_SETPAGESIZE (WM_USER + 21)     // returns the previous size
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23)     // returns the previous size
#define TBM_GETLINESIZE (WM_USER + 24)
#define TBM_GETTHUMBRECT (WM_USER + 25)    // lParam: RECT*, client coordinates
#define TBM_GETCHANNELRECT (WM_USER + 26)  // lParam: RECT*, client coordinates

// WM_HSCROLL codes (low word of wParam; the high word is the position for
// TB_THUMBTRACK and TB_THUMBPOSITION, else 0: read TBM_GETPOS).
#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

// Custom-draw parts (NMCUSTOMDRAW dwItemSpec).
#define TBCD_TICS 0x0001
#define TBCD_THUMB 0x0002
#define TBCD_CHANNEL 0x0003
