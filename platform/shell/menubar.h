// The menu bar along the bottom of the screen, built from a RT_MENUBAR
// resource (menubar_template.h). Its buttons are addressed like toolbar
// buttons, by command identifier.
#pragma once
#include "platform/base/types.h"
#include "platform/shell/menubar_template.h"

#define SHCMBF_EMPTYBAR 0x0001
#define SHCMBF_HIDDEN 0x0002
#define SHCMBF_HIDESIPBUTTON 0x0004
#define SHCMBF_COLORBK 0x0008
#define SHCMBF_HMENU 0x0010  // nToolBarId is a menu resource: one drop-down button per popup

struct SHMENUBARINFO {
  DWORD cbSize;
  HWND hwndParent;     // the owner: receives WM_COMMAND
  DWORD dwFlags;
  UINT nToolBarId;     // RT_MENUBAR resource number
  HINSTANCE hInstRes;
  int nBmpId;          // RT_BITMAP image strip of the image buttons
  int cBmpImages;      // images in the strip (laid side by side)
  HWND hwndMB;         // out: the menu bar window
  COLORREF clrBk;
};
typedef SHMENUBARINFO* PSHMENUBARINFO;

// Creates the menu bar; FALSE (and hwndMB none) when the resource is missing.
BOOL SHCreateMenuBar(SHMENUBARINFO* info);
// The menu bar of a window, or none.
HWND SHFindMenuBar(HWND owner);

// Messages to the menu bar.
#define SHCMBM_SETSUBMENU 0x0590  // wParam = button command, lParam = HMENU -> the previous drop-down
#define SHCMBM_GETSUBMENU 0x0591  // lParam = button command -> the drop-down HMENU
#define SHCMBM_GETMENU 0x0592     // -> the menu (resource menuId) holding the drop-downs
#define SHCMBM_OVERRIDEKEY 0x0593

// Toolbar messages the menu bar answers (wParam = button command).
#define TB_ENABLEBUTTON 0x0401       // lParam TRUE/FALSE
#define TB_CHECKBUTTON 0x0402        // lParam TRUE/FALSE
#define TB_PRESSBUTTON 0x0403
#define TB_HIDEBUTTON 0x0404
#define TB_INDETERMINATE 0x0405
#define TB_ISBUTTONENABLED 0x0409
#define TB_ISBUTTONCHECKED 0x040A
#define TB_ISBUTTONPRESSED 0x040B
#define TB_ISBUTTONHIDDEN 0x040C
#define TB_ISBUTTONINDETERMINATE 0x040D
#define TB_SETSTATE 0x0411           // lParam = TBSTATE_*
#define TB_GETSTATE 0x0412
#define TB_BUTTONCOUNT 0x0418
#define TB_GETBUTTONINFOW 0x043F     // lParam = TBBUTTONINFOW*; returns the button's index or -1
#define TB_SETBUTTONINFOW 0x0440
#define TB_SETTOOLTIPS 0x0451        // wParam = count, lParam = const WCHAR** (one per non-separator button)
#define TB_GETBUTTONINFO TB_GETBUTTONINFOW
#define TB_SETBUTTONINFO TB_SETBUTTONINFOW

#define TBSTATE_CHECKED 0x01
#define TBSTATE_PRESSED 0x02
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08
#define TBSTATE_INDETERMINATE 0x10

#define TBSTYLE_BUTTON 0x00
#define TBSTYLE_SEP 0x01
#define TBSTYLE_CHECK 0x02
#define TBSTYLE_DROPDOWN 0x08
#define TBSTYLE_AUTOSIZE 0x10

#define TBIF_IMAGE 0x00000001
#define TBIF_TEXT 0x00000002
#define TBIF_STATE 0x00000004
#define TBIF_STYLE 0x00000008
#define TBIF_LPARAM 0x00000010
#define TBIF_COMMAND 0x00000020
#define TBIF_SIZE 0x00000040

struct TBBUTTONINFOW {
  UINT cbSize;
  DWORD dwMask;
  int idCommand;
  int iImage;
  BYTE fsState;
  BYTE fsStyle;
  WORD cx;
  DWORD_PTR_T lParam;
  LPWSTR pszText;
  int cchText;
};
typedef TBBUTTONINFOW TBBUTTONINFO;

// Height of the menu bar in pixels: 26 at 96 dpi, 52 at 192.
int MenuBarHeight();
