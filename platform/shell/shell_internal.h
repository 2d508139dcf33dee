// State the shell's windows share (device-internal).
#pragma once
#include "platform/base/types.h"

// Shell-drawn colours.
#define SHELL_BAR_COLOR RGB(0, 40, 110)
#define SHELL_BAR_PRESSED RGB(70, 120, 200)
#define SHELL_BAR_TEXT RGB(255, 255, 255)
#define SHELL_BAR_GRAYED RGB(120, 140, 180)

bool SipIsOn();
// Repaints every menu bar (their input-panel button shows the state).
void RepaintMenuBars();
// Dialogs whose taskbar strip shows an "ok" button (SHIDIF_DONEBUTTON).
void SetDoneButton(HWND dialog, bool on);
bool HasDoneButton(HWND dialog);
void RepaintTaskbar();
// SHIDIF_WANTSCROLLBAR: the dialog scrolls when its controls do not fit (dialog_scroll.cpp).
void EnableDialogScroll(HWND dialog);
// The property sheet's shell parts (the chrome the controls layer asks for).
void FitPropertySheet(HWND sheet);
