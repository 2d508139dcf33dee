// The tab control ("SysTabControl32"): one row of tabs, scrolled by arrow
// buttons when they do not fit; taps and the arrow keys change the
// selection with TCN_SELCHANGING (refusable) and TCN_SELCHANGE.
// Constants and structures carry their standard names and values.
#pragma once
#include "platform/base/types.h"
#include "platform/user/messages.h"

#define WC_TABCONTROL u"SysTabControl32"

// Styles.
#define TCS_TABS 0x0000
#define TCS_SINGLELINE 0x0000
#define TCS_BOTTOM 0x0002  // the tabs hang below the pages, as on the handheld

// Messages.
#define TCM_FIRST 0x1300
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_HITTEST (TCM_FIRST + 13)
#define TCM_GETITEMW (TCM_FIRST + 60)
#define TCM_SETITEMW (TCM_FIRST + 61)
#define TCM_INSERTITEMW (TCM_FIRST + 62)
#define TCM_GETITEM TCM_GETITEMW
#define TCM_SETITEM TCM_SETITEMW
#define TCM_INSERTITEM TCM_INSERTITEMW

#define TCIF_TEXT 0x0001
#define TCIF_PARAM 0x0008

struct TCITEMW {
  UINT mask;  // TCIF_*
  DWORD dwState;
  DWORD dwStateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};
typedef TCITEMW TCITEM;
typedef TCITEMW* LPTCITEMW;

#define TCHT_NOWHERE 0x0001
#define TCHT_ONITEMICON 0x0002
#define TCHT_ONITEMLABEL 0x0004
#define TCHT_ONITEM (TCHT_ONITEMICON | TCHT_ONITEMLABEL)

struct TCHITTESTINFO {
  POINT pt;    // client coordinates
  UINT flags;  // out: TCHT_*
};
typedef TCHITTESTINFO* LPTCHITTESTINFO;

// Notifications (WM_NOTIFY to the parent). TCN_SELCHANGING answered TRUE
// keeps the current tab.
#define TCN_FIRST (0U - 550U)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)

inline int TabCtrl_GetItemCount(HWND w) { return (int)SendMessageW(w, TCM_GETITEMCOUNT, 0, 0); }
inline int TabCtrl_InsertItem(HWND w, int i, const TCITEMW* item) {
  return (int)SendMessageW(w, TCM_INSERTITEMW, (WPARAM)i, (LPARAM)item);
}
inline BOOL TabCtrl_GetItem(HWND w, int i, TCITEMW* item) {
  return (BOOL)SendMessageW(w, TCM_GETITEMW, (WPARAM)i, (LPARAM)item);
}
inline BOOL TabCtrl_SetItem(HWND w, int i, const TCITEMW* item) {
  return (BOOL)SendMessageW(w, TCM_SETITEMW, (WPARAM)i, (LPARAM)item);
}
inline int TabCtrl_GetCurSel(HWND w) { return (int)SendMessageW(w, TCM_GETCURSEL, 0, 0); }
// No notifications; returns the previous selection or -1.
inline int TabCtrl_SetCurSel(HWND w, int i) { return (int)SendMessageW(w, TCM_SETCURSEL, (WPARAM)i, 0); }
inline BOOL TabCtrl_GetItemRect(HWND w, int i, RECT* rc) {
  return (BOOL)SendMessageW(w, TCM_GETITEMRECT, (WPARAM)i, (LPARAM)rc);
}
inline int TabCtrl_HitTest(HWND w, TCHITTESTINFO* info) { return (int)SendMessageW(w, TCM_HITTEST, 0, (LPARAM)info); }
