// The property sheet: a modal full-screen dialog of pages built from dialog
// templates, one tab per page along the bottom, "ok" in the title row. The
// pages hear PSN_SETACTIVE and PSN_KILLACTIVE as the user moves between
// them, PSN_APPLY in tab order on OK and PSN_RESET on cancel.
// Constants and structures carry their standard names and values.
#pragma once
#include "platform/base/types.h"
#include "platform/controls/controls.h"  // NMHDR
#include "platform/user/dialog.h"

// Page flags.
#define PSP_DEFAULT 0x0000
#define PSP_USETITLE 0x0008    // the tab shows pszTitle, not the template's caption
#define PSP_PREMATURE 0x0400   // the page is created with the sheet, not on its first showing

struct PROPSHEETPAGEW {
  DWORD dwSize;          // sizeof(PROPSHEETPAGEW)
  DWORD dwFlags;         // PSP_*
  HINSTANCE hInstance;   // where the template lives
  LPCWSTR pszTemplate;   // MAKEINTRESOURCE(template number)
  LPCWSTR pszTitle;
  DLGPROC pfnDlgProc;
  LPARAM lParam;         // for the page: WM_INITDIALOG's lParam points at this page's copy of the record
};
typedef PROPSHEETPAGEW PROPSHEETPAGE;
typedef PROPSHEETPAGEW* LPPROPSHEETPAGEW;
typedef const PROPSHEETPAGEW* LPCPROPSHEETPAGEW;

// The sheet callback: hwnd is the sheet (none before it exists).
typedef int (*PFNPROPSHEETCALLBACK)(HWND hwnd, UINT message, LPARAM lParam);
#define PSCB_INITIALIZED 1  // the sheet and its first page exist
#define PSCB_PRECREATE 2    // lParam: the sheet's DialogTemplate*, which the callback may change
#define PSCB_GETVERSION 3   // the program answers the control version it was written for
#define COMCTL32_VERSION 0x020C

// Header flags.
#define PSH_DEFAULT 0x0000
#define PSH_PROPSHEETPAGE 0x0008  // ppsp is an array of PROPSHEETPAGEW (required)
#define PSH_USECALLBACK 0x0100
#define PSH_MAXIMIZE 0x2000       // full screen: the only way the handheld shows a sheet

struct PROPSHEETHEADERW {
  DWORD dwSize;            // sizeof(PROPSHEETHEADERW)
  DWORD dwFlags;           // PSH_*
  HWND hwndParent;         // the owner, disabled while the sheet shows
  HINSTANCE hInstance;
  LPCWSTR pszCaption;      // the sheet's title, shown in the title row
  UINT nPages;             // 1 … MAXPROPPAGES
  UINT nStartPage;         // out of range: the first page
  LPCPROPSHEETPAGEW ppsp;
  PFNPROPSHEETCALLBACK pfnCallback;
};
typedef PROPSHEETHEADERW PROPSHEETHEADER;
typedef const PROPSHEETHEADERW* LPCPROPSHEETHEADERW;
#define MAXPROPPAGES 100

// Runs the sheet modally. Returns 1 when the user closed it with OK and every
// page applied, 0 when cancelled, -1 when it could not be shown (a bad
// header, a missing template, a page that could not be created).
INT_PTR PropertySheetW(LPCPROPSHEETHEADERW header);
#define PropertySheet PropertySheetW

// Notifications to the pages: WM_NOTIFY with a PSHNOTIFY from the sheet.
#define PSN_FIRST (0U - 200U)
#define PSN_SETACTIVE (PSN_FIRST - 0)   // the page is about to show
#define PSN_KILLACTIVE (PSN_FIRST - 1)  // the page is about to go: answer TRUE in DWL_MSGRESULT to stay
#define PSN_APPLY (PSN_FIRST - 2)       // OK: answer a PSNRET_* in DWL_MSGRESULT
#define PSN_RESET (PSN_FIRST - 3)       // cancel

#define PSNRET_NOERROR 0
#define PSNRET_INVALID 1                // keep the sheet open and show this page
#define PSNRET_INVALID_NOCHANGEPAGE 2   // keep the sheet open on the page it showed

struct PSHNOTIFY {
  NMHDR hdr;      // hwndFrom: the sheet
  LPARAM lParam;  // TRUE for PSN_APPLY and PSN_RESET from the sheet's OK and cancel
};
typedef PSHNOTIFY* LPPSHNOTIFY;

// Messages to the sheet (the page's parent).
#define PSM_SETCURSEL (WM_USER + 101)           // wParam: page index; FALSE when the current page stays
#define PSM_PRESSBUTTON (WM_USER + 113)         // wParam: PSBTN_OK or PSBTN_CANCEL
#define PSM_GETTABCONTROL (WM_USER + 116)
#define PSM_GETCURRENTPAGEHWND (WM_USER + 118)

#define PSBTN_OK 3
#define PSBTN_CANCEL 5

inline BOOL PropSheet_SetCurSel(HWND sheet, int index) {
  return (BOOL)SendMessageW(sheet, PSM_SETCURSEL, (WPARAM)index, 0);
}
inline void PropSheet_PressButton(HWND sheet, int button) { PostMessageW(sheet, PSM_PRESSBUTTON, (WPARAM)button, 0); }
inline HWND PropSheet_GetTabControl(HWND sheet) { return (HWND)SendMessageW(sheet, PSM_GETTABCONTROL, 0, 0); }
inline HWND PropSheet_GetCurrentPageHwnd(HWND sheet) {
  return (HWND)SendMessageW(sheet, PSM_GETCURRENTPAGEHWND, 0, 0);
}

// The tab control's identifier in the sheet.
#define IDC_PROPSHEET_TABS 0x3020

// Device-internal: the shell's part of the sheet (its size above the menu
// bar, "ok" in the title row, the sheet's own menu bar), handed over when the
// shell starts and run again when the screen turns. Without it the sheet
// takes the work area and closes by its keys alone.
void SetPropertySheetChrome(void (*chrome)(HWND sheet));
