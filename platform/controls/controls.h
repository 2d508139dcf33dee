// The built-in control classes: edit, list box, combo box, list view, month
// calendar, date picker and scroll bar (static and button come from
// button_static.h, the tab control, the trackbar and the property sheet from
// their own headers, included here).
// Constants and structures carry their standard names and values.
#pragma once
#include "platform/base/types.h"
#include "platform/controls/button_static.h"
#include "platform/controls/scroll_bar.h"
#include "platform/controls/tab_control.h"
#include "platform/controls/trackbar.h"
#include "platform/user/messages.h"

// Pointer-wide in spite of its name, so it can carry a handle or a pointer as well as a number.
typedef ULONG_PTR DWORD_PTR;

// Registers every built-in control class ("STATIC", "BUTTON", "EDIT",
// "LISTBOX", "COMBOBOX", "SysListView32", "SysMonthCal32",
// "SysDateTimePick32", "SCROLLBAR", "SysTabControl32", "msctls_trackbar32").
// Safe to call more than once.
void RegisterControlClasses();

struct INITCOMMONCONTROLSEX {
  // Must equal sizeof(INITCOMMONCONTROLSEX) before the call; any other value makes
  // InitCommonControlsEx return FALSE and register nothing.
  DWORD dwSize;
  DWORD dwICC;
};
#define ICC_LISTVIEW_CLASSES 0x0001
#define ICC_TREEVIEW_CLASSES 0x0002
#define ICC_BAR_CLASSES 0x0004
#define ICC_TAB_CLASSES 0x0008
#define ICC_UPDOWN_CLASS 0x0010
#define ICC_PROGRESS_CLASS 0x0020
#define ICC_HOTKEY_CLASS 0x0040
#define ICC_ANIMATE_CLASS 0x0080
// The union of the eight single-bit values above it, 0x0001 to 0x0080.
#define ICC_WIN95_CLASSES 0x00FF
#define ICC_DATE_CLASSES 0x0100
#define ICC_USEREX_CLASSES 0x0200
#define ICC_COOL_CLASSES 0x0400
#define ICC_INTERNET_CLASSES 0x0800
#define ICC_PAGESCROLLER_CLASS 0x1000
#define ICC_NATIVEFNTCTL_CLASS 0x2000
// Has the same value as ICC_NATIVEFNTCTL_CLASS, so the two requests cannot be told apart.
#define ICC_CAPEDIT_CLASS 0x2000
// The classes are always registered; these only check their argument.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
void InitCommonControls();

// These names are UTF-16 literals, matching WCHAR, and must stay equal to the names the classes
// are registered under.
#define WC_EDIT u"EDIT"
#define WC_LISTBOX u"LISTBOX"
#define WC_COMBOBOX u"COMBOBOX"
#define WC_LISTVIEW u"SysListView32"
#define MONTHCAL_CLASS u"SysMonthCal32"
#define DATETIMEPICK_CLASS u"SysDateTimePick32"
#define WC_SCROLLBAR u"SCROLLBAR"

// ---- WM_NOTIFY ----
struct NMHDR {
  // NotifyParent fills all three fields just before sending, so anything a control stored in them
  // earlier is overwritten.
  HWND hwndFrom;
  // Also sent as the wParam of WM_NOTIFY. Identifiers are unique only within one parent, so
  // hwndFrom is the surer way to recognise a sender.
  UINT_PTR idFrom;
  UINT code;
};
typedef NMHDR* LPNMHDR;

// Unsigned, so the codes below it wrap round to the top of the range: NM_CLICK is 0xFFFFFFFE.
// Compare them as UINT; a widened signed -2 would not match.
#define NM_FIRST 0U
#define NM_OUTOFMEMORY (NM_FIRST - 1)
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_RDBLCLK (NM_FIRST - 6)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)
#define NM_CUSTOMDRAW (NM_FIRST - 12)
#define NM_HOVER (NM_FIRST - 13)
#define NM_RECOGNIZEGESTURE (NM_FIRST - 16)

// ---- custom draw ----
#define CDDS_PREPAINT 0x00000001
// The four basic stages are numbers, not flags: CDDS_PREERASE (3) has the bits of both
// CDDS_PREPAINT and CDDS_POSTPAINT. Compare the whole stage for equality.
#define CDDS_POSTPAINT 0x00000002
#define CDDS_PREERASE 0x00000003
#define CDDS_POSTERASE 0x00000004
// This one is a flag added to a basic stage, which makes CDDS_ITEMPREPAINT 0x00010001. With
// CDDS_SUBITEM added as well, the stage for one cell is 0x00030001.
#define CDDS_ITEM 0x00010000
#define CDDS_ITEMPREPAINT (CDDS_ITEM | CDDS_PREPAINT)
#define CDDS_ITEMPOSTPAINT (CDDS_ITEM | CDDS_POSTPAINT)
#define CDDS_SUBITEM 0x00020000

// The CDRF_* values are what the parent returns from NM_CUSTOMDRAW, and the non-zero ones can be
// combined. NotifyParent gives 0 when there is no parent, which reads as this default.
#define CDRF_DODEFAULT 0x00000000
#define CDRF_NEWFONT 0x00000002
#define CDRF_SKIPDEFAULT 0x00000004
#define CDRF_NOTIFYPOSTPAINT 0x00000010
#define CDRF_NOTIFYITEMDRAW 0x00000020
// Shares its value with CDRF_NOTIFYITEMDRAW; the stage being answered decides the meaning.
// Returned for CDDS_PREPAINT it asks for items, and returned for CDDS_ITEMPREPAINT it asks for
// sub-items.
#define CDRF_NOTIFYSUBITEMDRAW 0x00000020
#define CDRF_NOTIFYPOSTERASE 0x00000040

// These are bits that combine in uItemState: a selected item with the focus has 0x0011.
#define CDIS_SELECTED 0x0001
#define CDIS_GRAYED 0x0002
#define CDIS_DISABLED 0x0004
#define CDIS_CHECKED 0x0008
#define CDIS_FOCUS 0x0010
#define CDIS_DEFAULT 0x0020
#define CDIS_HOT 0x0040

// The header has to stay the first member, because receivers get an NMHDR pointer in lParam and
// cast it to this type once they have checked the code.
struct NMCUSTOMDRAW {
  NMHDR hdr;
  DWORD dwDrawStage;
  HDC hdc;
  RECT rc;
  DWORD_PTR dwItemSpec;
  UINT uItemState;
  LPARAM lItemlParam;
};
typedef NMCUSTOMDRAW* LPNMCUSTOMDRAW;

// Extends NMCUSTOMDRAW by nesting it first, so one lParam can be read as NMHDR, NMCUSTOMDRAW or
// this record. The fields after nmcd exist only when the sender is a list view, so check hwndFrom
// or idFrom before touching them.
struct NMLVCUSTOMDRAW {
  NMCUSTOMDRAW nmcd;
  // Both colours are in-out: the owner changes them in the record during a prepaint stage, and the
  // list view draws with what it finds there afterwards.
  COLORREF clrText;
  COLORREF clrTextBk;
  // Meaningful only when the stage includes CDDS_SUBITEM.
  int iSubItem;
};
typedef NMLVCUSTOMDRAW* LPNMLVCUSTOMDRAW;

// RGB() leaves the top byte zero, so neither this value nor CLR_DEFAULT can equal a real colour.
// White is 0x00FFFFFF, which differs from CLR_NONE in that byte alone.
#define CLR_NONE 0xFFFFFFFFU
#define CLR_DEFAULT 0xFF000000U

// ---- edit ----
#define ES_LEFT 0x0000
// ES_LEFT is 0 and cannot be tested with a mask: left alignment is the absence of both ES_CENTER
// and ES_RIGHT.
#define ES_CENTER 0x0001
#define ES_RIGHT 0x0002
#define ES_MULTILINE 0x0004
#define ES_UPPERCASE 0x0008
#define ES_LOWERCASE 0x0010
#define ES_PASSWORD 0x0020
#define ES_AUTOVSCROLL 0x0040
#define ES_AUTOHSCROLL 0x0080
#define ES_NOHIDESEL 0x0100
#define ES_OEMCONVERT 0x0400
#define ES_READONLY 0x0800
#define ES_WANTRETURN 0x1000
#define ES_NUMBER 0x2000

// The result has 16 bits for each end, so a text longer than 65535 characters needs the pointers
// in wParam and lParam.
#define EM_GETSEL 0x00B0
#define EM_SETSEL 0x00B1
#define EM_GETRECT 0x00B2
#define EM_SCROLL 0x00B5
#define EM_LINESCROLL 0x00B6
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_LINEINDEX 0x00BB
#define EM_LINELENGTH 0x00C1
#define EM_REPLACESEL 0x00C2
#define EM_GETLINE 0x00C4
#define EM_LIMITTEXT 0x00C5
// The same number as EM_LIMITTEXT, so a switch can have a case for only one of the two names.
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_LINEFROMCHAR 0x00C9
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_GETFIRSTVISIBLELINE 0x00CE
#define EM_SETREADONLY 0x00CF
#define EM_SETMARGINS 0x00D3
#define EM_GETMARGINS 0x00D4
#define EM_GETLIMITTEXT 0x00D5
#define EM_POSFROMCHAR 0x00D6
#define EM_CHARFROMPOS 0x00D7

#define EC_LEFTMARGIN 0x0001
#define EC_RIGHTMARGIN 0x0002
// Contains the bits of both margin flags, so test for it by equality before testing those flags
// singly.
#define EC_USEFONTINFO 0xFFFF

// Notification codes for WM_COMMAND travel in the high word of wParam, which limits them to 16
// bits.
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

// ---- list box ----
#define LBS_NOTIFY 0x0001
#define LBS_SORT 0x0002
#define LBS_NOREDRAW 0x0004
// With this, LBS_EXTENDEDSEL and LBS_NOSEL all absent, the list holds a single selection, the case
// LB_GETCURSEL and LB_SETCURSEL are meant for.
#define LBS_MULTIPLESEL 0x0008
#define LBS_HASSTRINGS 0x0040
#define LBS_USETABSTOPS 0x0080
#define LBS_NOINTEGRALHEIGHT 0x0100
#define LBS_WANTKEYBOARDINPUT 0x0400
#define LBS_EXTENDEDSEL 0x0800
#define LBS_DISABLENOSCROLL 0x1000
#define LBS_NOSEL 0x4000

#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_RESETCONTENT 0x0184
#define LB_SETSEL 0x0185
#define LB_SETCURSEL 0x0186
#define LB_GETSEL 0x0187
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_SELECTSTRING 0x018C
#define LB_GETTOPINDEX 0x018E
#define LB_FINDSTRING 0x018F
#define LB_GETSELCOUNT 0x0190
#define LB_GETSELITEMS 0x0191
#define LB_SETTOPINDEX 0x0197
#define LB_GETITEMRECT 0x0198
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_SETCARETINDEX 0x019E
#define LB_GETCARETINDEX 0x019F
#define LB_SETITEMHEIGHT 0x01A0
#define LB_GETITEMHEIGHT 0x01A1
#define LB_FINDSTRINGEXACT 0x01A2
#define LB_ITEMFROMPOINT 0x01A9

#define LB_OKAY 0
// Errors are negative because 0 is a valid index as well as LB_OKAY. A caller that expects an
// index or a count should test for a result below 0, not for a zero or non-zero one.
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)

// NotifyCommand packs the code into 16 bits, so the parent sees 0xFFFE in the high word and has to
// compare it as a WORD. CBN_ERRSPACE arrives as 0xFFFF in the same way.
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

// ---- combo box ----
#define CBS_SIMPLE 0x0001
#define CBS_DROPDOWN 0x0002
// The three combo types are numbers in the low two bits, and this one has the bits of both others.
// Mask with 0x0003 and compare: a plain test for CBS_DROPDOWN is also true for a drop-down list.
#define CBS_DROPDOWNLIST 0x0003
#define CBS_AUTOHSCROLL 0x0040
#define CBS_SORT 0x0100
#define CBS_HASSTRINGS 0x0200
#define CBS_NOINTEGRALHEIGHT 0x0400
#define CBS_DISABLENOSCROLL 0x0800
#define CBS_UPPERCASE 0x2000
#define CBS_LOWERCASE 0x4000

#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDCONTROLRECT 0x0152
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
#define CB_GETTOPINDEX 0x015B
#define CB_SETTOPINDEX 0x015C
#define CB_GETDROPPEDWIDTH 0x015F
#define CB_SETDROPPEDWIDTH 0x0160
#define CB_GETCOMBOBOXINFO 0x0164

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
// Combo codes do not line up with list box codes: 3 is a focus gain here but LBN_SELCANCEL in a
// list box. A combo therefore has to translate its list's notifications, not pass them on.
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// The control identifier of a drop-down combo's edit part.
#define IDC_COMBO_EDIT 1001

struct COMBOBOXINFO {
  DWORD cbSize;
  RECT rcItem;    // the edit (or text) part, in combo client coordinates
  RECT rcButton;  // the arrow
  DWORD stateButton;
  HWND hwndCombo;
  HWND hwndItem;  // the edit part, or the combo itself for a drop-down list
  HWND hwndList;  // the drop-down list
};
typedef COMBOBOXINFO* PCOMBOBOXINFO;
BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info);

// ---- list view ----
#define LVS_ICON 0x0000
#define LVS_REPORT 0x0001
#define LVS_SMALLICON 0x0002
#define LVS_LIST 0x0003
// The view type is a number in the low two bits, so a test reads (style & LVS_TYPEMASK) ==
// LVS_REPORT. Testing the LVS_REPORT bit alone would also accept LVS_LIST, which is 3.
#define LVS_TYPEMASK 0x0003
#define LVS_SINGLESEL 0x0004
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_SORTASCENDING 0x0010
#define LVS_SORTDESCENDING 0x0020
#define LVS_SHAREIMAGELISTS 0x0040
#define LVS_NOLABELWRAP 0x0080
#define LVS_AUTOARRANGE 0x0100
#define LVS_EDITLABELS 0x0200
#define LVS_OWNERDATA 0x1000
#define LVS_NOSCROLL 0x2000
#define LVS_NOCOLUMNHEADER 0x4000
#define LVS_NOSORTHEADER 0x8000

// Extended styles are a separate set, given through LVM_SETEXTENDEDLISTVIEWSTYLE and not at window
// creation. Their values overlap the ordinary styles: LVS_EX_GRIDLINES equals LVS_REPORT, so
// mixing the two sets changes the view without any compile error.
#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_SUBITEMIMAGES 0x00000002
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_TRACKSELECT 0x00000008
#define LVS_EX_HEADERDRAGDROP 0x00000010
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVS_EX_ONECLICKACTIVATE 0x00000040

// MCM_FIRST and DTM_FIRST have this same value, so a number has a meaning only together with the
// class of the window. 0x1001 is LVM_SETBKCOLOR to a list view, MCM_GETCURSEL to a calendar and
// DTM_GETSYSTEMTIME to a date picker.
#define LVM_FIRST 0x1000
#define LVM_GETBKCOLOR (LVM_FIRST + 0)
#define LVM_SETBKCOLOR (LVM_FIRST + 1)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_GETITEMRECT (LVM_FIRST + 14)
#define LVM_HITTEST (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_SCROLL (LVM_FIRST + 20)
#define LVM_REDRAWITEMS (LVM_FIRST + 21)
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)
#define LVM_GETVIEWRECT (LVM_FIRST + 34)
#define LVM_GETTEXTCOLOR (LVM_FIRST + 35)
#define LVM_SETTEXTCOLOR (LVM_FIRST + 36)
#define LVM_GETTEXTBKCOLOR (LVM_FIRST + 37)
#define LVM_SETTEXTBKCOLOR (LVM_FIRST + 38)
#define LVM_GETTOPINDEX (LVM_FIRST + 39)
#define LVM_GETCOUNTPERPAGE (LVM_FIRST + 40)
#define LVM_GETORIGIN (LVM_FIRST + 41)
#define LVM_UPDATE (LVM_FIRST + 42)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_SETITEMCOUNT (LVM_FIRST + 47)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETSUBITEMRECT (LVM_FIRST + 56)
#define LVM_SUBITEMHITTEST (LVM_FIRST + 57)
#define LVM_APPROXIMATEVIEWRECT (LVM_FIRST + 64)
#define LVM_GETSELECTIONMARK (LVM_FIRST + 66)
#define LVM_SETSELECTIONMARK (LVM_FIRST + 67)
#define LVM_GETITEMW (LVM_FIRST + 75)
#define LVM_SETITEMW (LVM_FIRST + 76)
#define LVM_INSERTITEMW (LVM_FIRST + 77)
#define LVM_FINDITEMW (LVM_FIRST + 83)
#define LVM_GETSTRINGWIDTHW (LVM_FIRST + 87)
#define LVM_GETCOLUMNW (LVM_FIRST + 95)
#define LVM_SETCOLUMNW (LVM_FIRST + 96)
#define LVM_INSERTCOLUMNW (LVM_FIRST + 97)
#define LVM_GETITEMTEXTW (LVM_FIRST + 115)
#define LVM_SETITEMTEXTW (LVM_FIRST + 116)
// The names without a suffix stand for the wide messages; there is no separate narrow form here.
#define LVM_GETITEM LVM_GETITEMW
#define LVM_SETITEM LVM_SETITEMW
#define LVM_INSERTITEM LVM_INSERTITEMW
#define LVM_FINDITEM LVM_FINDITEMW
#define LVM_GETSTRINGWIDTH LVM_GETSTRINGWIDTHW
#define LVM_GETCOLUMN LVM_GETCOLUMNW
#define LVM_SETCOLUMN LVM_SETCOLUMNW
#define LVM_INSERTCOLUMN LVM_INSERTCOLUMNW
#define LVM_GETITEMTEXT LVM_GETITEMTEXTW
#define LVM_SETITEMTEXT LVM_SETITEMTEXTW

// Bits of LVITEMW::mask, saying which fields of the record count. A field set without its bit is
// ignored.
#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIF_INDENT 0x0010
#define LVIF_NORECOMPUTE 0x0800

#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_CUT 0x0004
#define LVIS_DROPHILITED 0x0008
#define LVIS_OVERLAYMASK 0x0F00
// Not flags but a four-bit number, the one-based index of the state image, stored from bit 12 up:
// 0x2000 means image 2 and 0 means none. LVIS_OVERLAYMASK holds a number from bit 8 up in the same
// manner.
#define LVIS_STATEIMAGEMASK 0xF000

#define LVNI_ALL 0x0000
// The four state filters have the same values as the matching LVIS_* bits, so they can be compared
// with an item's state directly. LVNI_ALL is 0, meaning no filter.
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVNI_CUT 0x0004
#define LVNI_DROPHILITED 0x0008
#define LVNI_ABOVE 0x0100
#define LVNI_BELOW 0x0200
#define LVNI_TOLEFT 0x0400
#define LVNI_TORIGHT 0x0800

#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVIR_SELECTBOUNDS 3

#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEMSTATEICON 0x0008
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)
// Shares 0x0008 with LVHT_ONITEMSTATEICON, so a test against LVHT_ONITEM (0x000E) also matches a
// point above the items. iItem settles it: it is -1 when no item was hit.
#define LVHT_ABOVE 0x0008
#define LVHT_BELOW 0x0010
#define LVHT_TORIGHT 0x0020
#define LVHT_TOLEFT 0x0040

#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCF_IMAGE 0x0010
#define LVCF_ORDER 0x0020

#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
// Alignment is a number in the low two bits of fmt, so mask before comparing: LVCFMT_LEFT is 0 and
// has no bit of its own.
#define LVCFMT_JUSTIFYMASK 0x0003

// Negative, so that the special widths cannot be confused with a width in pixels.
#define LVSCW_AUTOSIZE (-1)
#define LVSCW_AUTOSIZE_USEHEADER (-2)

#define LVFI_PARAM 0x0001
#define LVFI_STRING 0x0002
#define LVFI_PARTIAL 0x0008
#define LVFI_WRAP 0x0020

// A marker, not an address: all bits are set and it must never be dereferenced. Code that reads
// pszText has to compare with it first; the text is then asked of the owner when needed.
#define LPSTR_TEXTCALLBACKW ((LPWSTR)(intptr_t)-1)
#define I_IMAGECALLBACK (-1)

// One record serves for setting and for reading. Start from a zeroed one, so that fields outside
// mask hold no stray values.
struct LVITEMW {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  // Names the bits of state that count. With state 0 and stateMask LVIS_SELECTED, an item loses
  // its selection but keeps its focus.
  UINT stateMask;
  // Input when an item is set, and the caller's buffer when one is read; cchTextMax gives the
  // buffer's size in characters and matters only for reading.
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
};
typedef LVITEMW LVITEM;
typedef LVITEMW* LPLVITEMW;
typedef LVITEMW* LPLVITEM;

// Only the fields named by mask are read, so a caller may pass a shorter
// record holding just mask and fmt.
struct LVCOLUMNW {
  UINT mask;
  int fmt;
  int cx;
  LPWSTR pszText;
  int cchTextMax;
  int iSubItem;
  int iImage;
  int iOrder;
};
typedef LVCOLUMNW LVCOLUMN;
typedef LVCOLUMNW* LPLVCOLUMNW;
typedef LVCOLUMNW* LPLVCOLUMN;

struct LVHITTESTINFO {
  // The one input, in client coordinates; the fields below it are the answer.
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
};
typedef LVHITTESTINFO* LPLVHITTESTINFO;

struct LVFINDINFOW {
  // Decides which of the other fields are used: LVFI_STRING compares psz, LVFI_PARAM compares
  // lParam.
  UINT flags;
  LPCWSTR psz;
  LPARAM lParam;
  POINT pt;
  UINT vkDirection;
};
typedef LVFINDINFOW LVFINDINFO;

// Unsigned wrap-around again: this is 0xFFFFFF9C, and the codes count down from it, so
// LVN_ITEMCHANGED is 0xFFFFFF9B.
#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_INSERTITEM (LVN_FIRST - 2)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_COLUMNCLICK (LVN_FIRST - 8)
#define LVN_ITEMACTIVATE (LVN_FIRST - 14)
#define LVN_KEYDOWN (LVN_FIRST - 55)

struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  // Compare with uOldState to find what happened: an item was just selected when LVIS_SELECTED is
  // in the new state and not in the old one. Looking at the new state alone would also react to a
  // focus change on an item already selected.
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;  // LVIF_* of what changed
  POINT ptAction;
  LPARAM lParam;
};
typedef NMLISTVIEW* LPNMLISTVIEW;

// Repeats the fields of NMLISTVIEW in the same order and adds uKeyFlags at the end, so a handler
// that knows just the shorter record can read this one too. Keep the two in step.
struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};
typedef NMITEMACTIVATE* LPNMITEMACTIVATE;

struct NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};

// ---- month calendar ----
#define MCS_DAYSTATE 0x0001
#define MCS_MULTISELECT 0x0002
#define MCS_WEEKNUMBERS 0x0004
#define MCS_NOTODAYCIRCLE 0x0008
#define MCS_NOTODAY 0x0010

#define MCM_FIRST 0x1000
#define MCM_GETCURSEL (MCM_FIRST + 1)
#define MCM_SETCURSEL (MCM_FIRST + 2)
#define MCM_GETMAXSELCOUNT (MCM_FIRST + 3)
#define MCM_SETMAXSELCOUNT (MCM_FIRST + 4)
#define MCM_GETSELRANGE (MCM_FIRST + 5)
#define MCM_SETSELRANGE (MCM_FIRST + 6)
#define MCM_GETMONTHRANGE (MCM_FIRST + 7)
#define MCM_GETMINREQRECT (MCM_FIRST + 9)
#define MCM_SETCOLOR (MCM_FIRST + 10)
#define MCM_GETCOLOR (MCM_FIRST + 11)
#define MCM_SETTODAY (MCM_FIRST + 12)
#define MCM_GETTODAY (MCM_FIRST + 13)
#define MCM_HITTEST (MCM_FIRST + 14)
#define MCM_SETFIRSTDAYOFWEEK (MCM_FIRST + 15)
#define MCM_GETFIRSTDAYOFWEEK (MCM_FIRST + 16)
#define MCM_GETRANGE (MCM_FIRST + 17)
#define MCM_SETRANGE (MCM_FIRST + 18)

// Says which ends of a range are present. Ranges are passed as an array of two SYSTEMTIME values,
// the minimum at index 0 and the maximum at index 1, whichever bits are set.
#define GDTR_MIN 0x0001
#define GDTR_MAX 0x0002
// A wrapper returning DWORD, such as DateTime_GetSystemtime, delivers this as 0xFFFFFFFF, so a
// test for a result below 0 would never be true there.
#define GDT_ERROR (-1)
#define GDT_VALID 0
#define GDT_NONE 1

// Calendar codes count up from their base, unlike the list view's: MCN_SELCHANGE is 0 - 749, or
// 0xFFFFFD13.
#define MCN_FIRST (0U - 750U)
#define MCN_SELCHANGE (MCN_FIRST + 1)
#define MCN_GETDAYSTATE (MCN_FIRST + 3)
#define MCN_SELECT (MCN_FIRST + 4)

struct NMSELCHANGE {
  NMHDR nmhdr;
  SYSTEMTIME stSelStart;
  SYSTEMTIME stSelEnd;
};
typedef NMSELCHANGE* LPNMSELCHANGE;
// The same record under a second name, for MCN_SELECT; the code in nmhdr tells which notification
// it is.
typedef NMSELCHANGE NMSELECT;
typedef NMSELCHANGE* LPNMSELECT;

// ---- date picker ----
// A date in a display format, field by field, with a drop-down month
// calendar. Dates run from 1601-01-01 to 9999-12-31; the time of day the
// owner sets is kept and handed back.
#define DTS_SHORTDATEFORMAT 0x0000  // the locale's short date (the default)
#define DTS_LONGDATEFORMAT 0x0004   // the locale's long date
#define DTS_RIGHTALIGN 0x0020       // the calendar drops with its right edge under the picker's

#define DTM_FIRST 0x1000
#define DTM_GETSYSTEMTIME (DTM_FIRST + 1)  // lParam SYSTEMTIME* -> GDT_VALID
#define DTM_SETSYSTEMTIME (DTM_FIRST + 2)  // wParam GDT_VALID, lParam SYSTEMTIME* -> FALSE for a bad date
#define DTM_GETMONTHCAL (DTM_FIRST + 8)    // -> the calendar while it is dropped, else none
#define DTM_SETMCFONT (DTM_FIRST + 9)      // wParam HFONT, lParam redraw: the calendar's font
#define DTM_GETMCFONT (DTM_FIRST + 10)
#define DTM_SETFORMATW (DTM_FIRST + 50)    // lParam the format, or none for the style's
#define DTM_SETFORMAT DTM_SETFORMATW

// WM_NOTIFY codes. A date picked in the calendar arrives as
// DTN_DATETIMECHANGE (when it differs) and then DTN_CLOSEUP, so the date is
// already the new one when the owner hears the calendar close.
#define DTN_FIRST (0U - 760U)
#define DTN_DATETIMECHANGE (DTN_FIRST + 1)  // NMDATETIMECHANGE: the user changed the date
#define DTN_DROPDOWN (DTN_FIRST + 6)        // the calendar is about to show
#define DTN_CLOSEUP (DTN_FIRST + 7)         // the calendar closed, picked or not

struct NMDATETIMECHANGE {
  NMHDR nmhdr;
  DWORD dwFlags;  // GDT_VALID
  SYSTEMTIME st;
};
typedef NMDATETIMECHANGE* LPNMDATETIMECHANGE;

// ---- message wrappers ----
inline int ListView_GetItemCount(HWND w) { return (int)SendMessageW(w, LVM_GETITEMCOUNT, 0, 0); }
inline int ListView_InsertColumn(HWND w, int i, const LVCOLUMNW* col) {
  return (int)SendMessageW(w, LVM_INSERTCOLUMNW, (WPARAM)i, (LPARAM)col);
}
inline BOOL ListView_SetColumn(HWND w, int i, const LVCOLUMNW* col) {
  return (BOOL)SendMessageW(w, LVM_SETCOLUMNW, (WPARAM)i, (LPARAM)col);
}
inline BOOL ListView_DeleteColumn(HWND w, int i) { return (BOOL)SendMessageW(w, LVM_DELETECOLUMN, (WPARAM)i, 0); }
// MAKELPARAM keeps 16 bits of the width, so LVSCW_AUTOSIZE (-1) arrives as 0xFFFF in the low word
// and the receiver has to sign-extend it.
inline BOOL ListView_SetColumnWidth(HWND w, int i, int cx) {
  return (BOOL)SendMessageW(w, LVM_SETCOLUMNWIDTH, (WPARAM)i, MAKELPARAM(cx, 0));
}
inline int ListView_GetColumnWidth(HWND w, int i) { return (int)SendMessageW(w, LVM_GETCOLUMNWIDTH, (WPARAM)i, 0); }
// The position comes from item->iItem, not from wParam, and the result is the index of the new
// item.
inline int ListView_InsertItem(HWND w, const LVITEMW* item) {
  return (int)SendMessageW(w, LVM_INSERTITEMW, 0, (LPARAM)item);
}
inline BOOL ListView_SetItem(HWND w, const LVITEMW* item) { return (BOOL)SendMessageW(w, LVM_SETITEMW, 0, (LPARAM)item); }
inline BOOL ListView_GetItem(HWND w, LVITEMW* item) { return (BOOL)SendMessageW(w, LVM_GETITEMW, 0, (LPARAM)item); }
inline BOOL ListView_DeleteItem(HWND w, int i) { return (BOOL)SendMessageW(w, LVM_DELETEITEM, (WPARAM)i, 0); }
inline BOOL ListView_DeleteAllItems(HWND w) { return (BOOL)SendMessageW(w, LVM_DELETEALLITEMS, 0, 0); }
// The search starts after item i, so -1 begins at the first one. To visit the selected items,
// start with -1 and feed each result back in until it is negative.
inline int ListView_GetNextItem(HWND w, int i, UINT flags) {
  return (int)SendMessageW(w, LVM_GETNEXTITEM, (WPARAM)i, MAKELPARAM(flags, 0));
}
inline BOOL ListView_EnsureVisible(HWND w, int i, BOOL partial) {
  return (BOOL)SendMessageW(w, LVM_ENSUREVISIBLE, (WPARAM)i, MAKELPARAM(partial, 0));
}
// Each distance has a parameter to itself, so negative and large values are not cut to 16 bits.
inline BOOL ListView_Scroll(HWND w, int dx, int dy) { return (BOOL)SendMessageW(w, LVM_SCROLL, (WPARAM)dx, (LPARAM)dy); }
inline int ListView_GetTopIndex(HWND w) { return (int)SendMessageW(w, LVM_GETTOPINDEX, 0, 0); }
inline int ListView_GetCountPerPage(HWND w) { return (int)SendMessageW(w, LVM_GETCOUNTPERPAGE, 0, 0); }
inline BOOL ListView_SetBkColor(HWND w, COLORREF c) { return (BOOL)SendMessageW(w, LVM_SETBKCOLOR, 0, (LPARAM)c); }
inline BOOL ListView_SetTextBkColor(HWND w, COLORREF c) {
  return (BOOL)SendMessageW(w, LVM_SETTEXTBKCOLOR, 0, (LPARAM)c);
}
inline BOOL ListView_SetTextColor(HWND w, COLORREF c) { return (BOOL)SendMessageW(w, LVM_SETTEXTCOLOR, 0, (LPARAM)c); }
// The zero wParam means no mask: the whole set of extended styles is replaced. To add one, read
// the current set with ListView_GetExtendedListViewStyle and combine it with the new bit.
inline DWORD ListView_SetExtendedListViewStyle(HWND w, DWORD ex) {
  return (DWORD)SendMessageW(w, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, (LPARAM)ex);
}
inline DWORD ListView_GetExtendedListViewStyle(HWND w) {
  return (DWORD)SendMessageW(w, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0);
}
inline int ListView_HitTest(HWND w, LVHITTESTINFO* info) { return (int)SendMessageW(w, LVM_HITTEST, 0, (LPARAM)info); }
inline int ListView_SubItemHitTest(HWND w, LVHITTESTINFO* info) {
  return (int)SendMessageW(w, LVM_SUBITEMHITTEST, 0, (LPARAM)info);
}
// The result packs the width in the low word and the height in the high word. cx and cy are cut to
// 16 bits on the way in.
inline DWORD ListView_ApproximateViewRect(HWND w, int cx, int cy, int count) {
  return (DWORD)SendMessageW(w, LVM_APPROXIMATEVIEWRECT, (WPARAM)count, MAKELPARAM(cx, cy));
}
// rc->left carries the LVIR_* code in, as the message expects.
inline BOOL ListView_GetItemRect(HWND w, int i, RECT* rc, int code) {
  // The answer overwrites this field, so the code has to be stored again before each call; a
  // rectangle left from the last call would pass a coordinate as the code.
  rc->left = code;
  return (BOOL)SendMessageW(w, LVM_GETITEMRECT, (WPARAM)i, (LPARAM)rc);
}
// rc->top carries the sub-item and rc->left the LVIR_* code in.
inline BOOL ListView_GetSubItemRect(HWND w, int i, int sub, int code, RECT* rc) {
  rc->top = sub;
  rc->left = code;
  return (BOOL)SendMessageW(w, LVM_GETSUBITEMRECT, (WPARAM)i, (LPARAM)rc);
}
// The item index travels in wParam and the column in the record. mask can stay 0, since the
// message is about the text alone.
inline void ListView_SetItemText(HWND w, int i, int sub, const WCHAR* text) {
  LVITEMW item = {};
  item.iSubItem = sub;
  item.pszText = (LPWSTR)text;
  SendMessageW(w, LVM_SETITEMTEXTW, (WPARAM)i, (LPARAM)&item);
}
// Bits outside mask are left as they are. Passing LVIS_SELECTED | LVIS_FOCUSED for both arguments
// selects the item and gives it the focus; state 0 with the same mask takes both away.
inline void ListView_SetItemState(HWND w, int i, UINT state, UINT mask) {
  LVITEMW item = {};
  item.state = state;
  item.stateMask = mask;
  SendMessageW(w, LVM_SETITEMSTATE, (WPARAM)i, (LPARAM)&item);
}
inline UINT ListView_GetItemState(HWND w, int i, UINT mask) {
  return (UINT)SendMessageW(w, LVM_GETITEMSTATE, (WPARAM)i, (LPARAM)mask);
}

inline BOOL MonthCal_GetCurSel(HWND w, SYSTEMTIME* st) { return (BOOL)SendMessageW(w, MCM_GETCURSEL, 0, (LPARAM)st); }
inline BOOL MonthCal_SetCurSel(HWND w, const SYSTEMTIME* st) {
  return (BOOL)SendMessageW(w, MCM_SETCURSEL, 0, (LPARAM)st);
}
inline BOOL MonthCal_GetMinReqRect(HWND w, RECT* rc) { return (BOOL)SendMessageW(w, MCM_GETMINREQRECT, 0, (LPARAM)rc); }
// st points to two SYSTEMTIME values even when flags names just one end, and the maximum is always
// the second.
inline BOOL MonthCal_SetRange(HWND w, DWORD flags, const SYSTEMTIME* st) {
  return (BOOL)SendMessageW(w, MCM_SETRANGE, (WPARAM)flags, (LPARAM)st);
}
// Needs room for two SYSTEMTIME values. The result holds the GDTR_* bits of the ends that are set,
// so check it before using either.
inline DWORD MonthCal_GetRange(HWND w, SYSTEMTIME* st) { return (DWORD)SendMessageW(w, MCM_GETRANGE, 0, (LPARAM)st); }

inline DWORD DateTime_GetSystemtime(HWND w, SYSTEMTIME* st) {
  return (DWORD)SendMessageW(w, DTM_GETSYSTEMTIME, 0, (LPARAM)st);
}
inline BOOL DateTime_SetSystemtime(HWND w, DWORD flag, const SYSTEMTIME* st) {
  return (BOOL)SendMessageW(w, DTM_SETSYSTEMTIME, (WPARAM)flag, (LPARAM)st);
}
inline BOOL DateTime_SetFormat(HWND w, const WCHAR* format) {
  return (BOOL)SendMessageW(w, DTM_SETFORMATW, 0, (LPARAM)format);
}
inline HWND DateTime_GetMonthCal(HWND w) { return (HWND)SendMessageW(w, DTM_GETMONTHCAL, 0, 0); }
inline void DateTime_SetMonthCalFont(HWND w, HFONT font, BOOL redraw) {
  SendMessageW(w, DTM_SETMCFONT, (WPARAM)font, (LPARAM)redraw);
}
inline HFONT DateTime_GetMonthCalFont(HWND w) { return (HFONT)SendMessageW(w, DTM_GETMCFONT, 0, 0); }

// The property sheet uses NMHDR above.
#include "platform/controls/property_sheet.h"
