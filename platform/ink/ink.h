// The ink control: a page of notes that takes handwriting from the stylus
// and typed text from the keys and the input panel.
//
// "InkX" (inkx.dll) is the control a program places in its window. Inside it
// lies a "RichInk" editor (richink.dll), which holds the notes and takes the
// configuration messages; INKX_GETEDITOR gives its handle. The notes travel
// as one opaque block (INKX_GETDATA / INKX_SETDATA): a block the control
// cannot read loads as empty notes and is handed back unchanged until the
// notes change. WM_GETTEXT and WM_GETTEXTLENGTH, on either window, give the
// typed text. Every change of the notes reaches the control's parent as
// WM_COMMAND with EN_CHANGE.
//
//   InitInkX();  // once, before the first control
//   HWND pane = CreateWindowExW(0, WC_INKX, u"", WS_CHILD, x, y, w, h, parent, (HMENU)224, instance, nullptr);
//   HWND editor = (HWND)SendMessageW(pane, INKX_GETEDITOR, 0, 0);
//   SendMessageW(editor, RI_SETZOOM, 0, 150);
#pragma once
#include "platform/base/types.h"
#include "platform/controls/controls.h"  // EM_SETSEL, EN_CHANGE

#define WC_INKX u"InkX"
#define WC_RICHINK u"RichInk"

// Messages to the InkX control.
#define INKX_GETDATALEN 0x0602  // the block's size in bytes; 0 for empty notes
#define INKX_GETDATA 0x0603     // wParam capacity, lParam buffer: the bytes copied (0 when it is too small)
#define INKX_SETDATA 0x0604     // wParam count, lParam bytes: TRUE when the block was read, FALSE when it loads as empty
#define INKX_CLEARALL 0x0607    // empties the notes (text, strokes and any kept block)
#define INKX_GETEDITOR 0x0614   // the RichInk editor inside

// Configuration messages to the RichInk editor. Each returns TRUE when it
// took the value, FALSE (nothing changed) for a value it does not know.
#define RI_SETVIEW 0x051C       // wParam: RI_VIEW_*
#define RI_SETPAGESTYLE 0x051F  // wParam: RIPS_* flags
#define RI_SETPENMODE 0x0520    // wParam: RI_PEN_WRITE, the one pen mode
#define RI_SETZOOM 0x0522       // lParam: percent, 50 to 300
#define RI_SETTAPCARET 0x0549   // wParam 1: a tap without moving places the caret; 0: it writes a dot
// EM_SETSEL (0x00B1) and EM_GETSEL select typed text as in an edit control.

// The one view: text wraps at the window's width. 0 names the default.
#define RI_VIEW_DEFAULT 0
#define RI_VIEW_WRAP 2

// The page: plain, or ruled with a line under each line of text (the text
// sits on it), and a margin line on the left that the text starts after.
#define RIPS_PLAIN 0x0010
#define RIPS_RULED 0x0020
#define RIPS_MARGIN 0x0040

#define RI_PEN_WRITE 0  // the stylus writes ink

// The libraries' initialisation: registers the classes. FALSE, with nothing
// registered, while the library is absent (the host's --without-module);
// InitInkX needs richink.dll as well, since the control holds a RichInk
// editor. Safe to call more than once.
BOOL InitRichInkDLL();
BOOL InitInkX();
