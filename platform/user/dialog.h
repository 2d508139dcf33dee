// Dialogs: modal and modeless dialogs built from templates (dialog_template.h),
// the dialog manager's keyboard handling and the dialog item helpers.
#pragma once
#include "platform/base/types.h"
#include "platform/user/dialog_template.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"

typedef INT_PTR (*DLGPROC)(HWND, UINT, WPARAM, LPARAM);

// Results of dialogs and message boxes.
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Dialog styles.
#define DS_ABSALIGN 0x01L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_SETFOREGROUND 0x200L
#define DS_CONTROL 0x400L
#define DS_CENTER 0x800L

// Messages of the dialog manager (WM_INITDIALOG, WM_CTLCOLOR*, WM_GETDLGCODE,
// WM_NEXTDLGCTL and the DWL_* window words come with the windows layer).
#define DM_GETDEFID 0x0400
#define DM_SETDEFID 0x0401
#define DC_HASDEFID 0x534B

// WM_GETDLGCODE answers.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// The dialog window class.
#define WC_DIALOG u"#32770"

// Modal: disables the owner, runs a nested message loop until EndDialog and
// returns its value (-1 when the template is missing or the dialog cannot be
// created). The owner is re-enabled and re-activated afterwards.
INT_PTR DialogBoxParamW(HINSTANCE module, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
INT_PTR DialogBoxIndirectParamW(HINSTANCE module, const DialogTemplate* tmpl, HWND owner, DLGPROC proc,
                                LPARAM param);
// Modeless: returns the dialog window; the caller's loop passes messages
// through IsDialogMessageW.
HWND CreateDialogParamW(HINSTANCE module, LPCWSTR templateName, HWND owner, DLGPROC proc, LPARAM param);
HWND CreateDialogIndirectParamW(HINSTANCE module, const DialogTemplate* tmpl, HWND owner, DLGPROC proc,
                                LPARAM param);
inline INT_PTR DialogBoxW(HINSTANCE m, LPCWSTR t, HWND o, DLGPROC p) { return DialogBoxParamW(m, t, o, p, 0); }
inline HWND CreateDialogW(HINSTANCE m, LPCWSTR t, HWND o, DLGPROC p) { return CreateDialogParamW(m, t, o, p, 0); }
#define DialogBoxParam DialogBoxParamW
#define DialogBox DialogBoxW
#define CreateDialogParam CreateDialogParamW
#define CreateDialog CreateDialogW

BOOL EndDialog(HWND dialog, INT_PTR result);
// Handles the dialog manager's keys (Tab, arrows, Enter, Escape) for
// `dialog`; TRUE when the message was consumed.
BOOL IsDialogMessageW(HWND dialog, MSG* msg);
#define IsDialogMessage IsDialogMessageW
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
#define DefDlgProc DefDlgProcW

LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
#define SendDlgItemMessage SendDlgItemMessageW
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int capacity);
#define SetDlgItemText SetDlgItemTextW
#define GetDlgItemText GetDlgItemTextW
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// *translated (optional) is FALSE when the text is not a number in range.
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
// Checks `check` and unchecks the other buttons with ids first..last.
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);
// The next (or previous) WS_TABSTOP control, or the next radio of a WS_GROUP.
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Template pixels (96 dpi) to screen pixels.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
