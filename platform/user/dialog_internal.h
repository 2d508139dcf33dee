// Device-internal helpers shared by the dialog files.
#pragma once
#include <vector>
#include "platform/user/dialog.h"

// Template pixels (96 dpi) to screen pixels.
int DialogScale(int templatePixels);
// The dialog font: Tahoma 8 points at the screen's dpi; shared, never deleted.
HFONT DialogFont();
// The dialog's child windows in tab order (creation order).
std::vector<HWND> DialogControls(HWND dialog);
// Every control of the WS_GROUP run that holds `control` (a direct child
// of `parent`), in order; empty when it is not a child.
std::vector<HWND> DialogGroup(HWND parent, HWND control);
// Remembers the control that had the focus, to restore it on reactivation.
void RememberDialogFocus(HWND dialog, HWND control);
// Called whenever a dialog is activated or deactivated or its title
// changes, so the shell's taskbar strip can show the active window's title.
void SetDialogActivationHook(void (*hook)());
// Called after every change of the keyboard focus with the window that has
// it now, so the shell can scroll a scrolling dialog to its focused control.
void SetFocusChangeHook(void (*hook)(HWND focused));
// A modal dialog whose loop hands each message to `filter` in place of
// IsDialogMessageW (a property sheet routes the keys to its pages).
INT_PTR ModalDialogBox(HINSTANCE module, const DialogTemplate* tmpl, HWND owner, DLGPROC proc, LPARAM param,
                       BOOL (*filter)(HWND dialog, MSG* msg));
