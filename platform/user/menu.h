// Menus: item lists built in code or from RT_MENU templates (menu_template.h),
// and popup menus tracked with TrackPopupMenu(Ex).
#pragma once
#include "platform/base/types.h"
#include "platform/user/menu_template.h"

// Item flags.
#define MF_INSERT 0x00000000L
#define MF_STRING 0x00000000L
#define MF_ENABLED 0x00000000L
#define MF_UNCHECKED 0x00000000L
#define MF_BYCOMMAND 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_BITMAP 0x00000004L
#define MF_CHECKED 0x00000008L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_HILITE 0x00000080L
#define MF_OWNERDRAW 0x00000100L
#define MFT_RADIOCHECK 0x00000200L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MFS_GRAYED 0x00000003L
#define MFS_CHECKED MF_CHECKED

// TrackPopupMenu flags.
#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

struct TPMPARAMS {
  UINT cbSize;
  RECT rcExclude;  // the popup avoids this screen rectangle
};
typedef TPMPARAMS* LPTPMPARAMS;

#ifndef WM_INITMENUPOPUP
#define WM_INITMENUPOPUP 0x0117
#endif
#ifndef WM_ENTERMENULOOP
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
#endif

// The popup menu window class (it appears in dump with its items).
#define WC_POPUPMENU u"#32768"

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);   // destroys its submenus too
BOOL IsMenu(HMENU menu);
// A RT_MENU resource; the result is a menu bar whose popups are its items.
HMENU LoadMenuW(HINSTANCE module, LPCWSTR name);
HMENU LoadMenuIndirectW(const MenuTemplate* tmpl);
#define LoadMenu LoadMenuW
HMENU GetSubMenu(HMENU menu, int position);
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text);
#define AppendMenu AppendMenuW
#define InsertMenu InsertMenuW
#define ModifyMenu ModifyMenuW
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);  // destroys a popup item's submenu
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);  // keeps it
// Return the previous state (MF_GRAYED / MF_CHECKED) or (UINT)-1 when no such item.
UINT EnableMenuItem(HMENU menu, UINT item, UINT flags);
DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags);
BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);                 // -1 for a bad handle
UINT GetMenuItemID(HMENU menu, int position);     // (UINT)-1 for popups and bad positions
// Copies the caption (cut to capacity - 1); returns its length, 0 when no such item.
int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int capacity, UINT flags);
#define GetMenuString GetMenuStringW

// Shows `menu` at (x, y) in screen pixels and runs until a pick, a tap
// outside or Escape. With TPM_RETURNCMD returns the picked command (0 for
// none); otherwise posts WM_COMMAND to `owner` and returns TRUE on a pick.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored);
BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params);
