// Full-screen dialogs and the activation and settings-change helpers.
#pragma once
#include "platform/base/types.h"

#define SHIDIM_FLAGS 0x0001

#define SHIDIF_DONEBUTTON 0x0001
#define SHIDIF_SIZEDLG 0x0002
#define SHIDIF_SIZEDLGFULLSCREEN 0x0004
#define SHIDIF_SIPDOWN 0x0008
#define SHIDIF_FULLSCREENNOMENUBAR 0x0010
#define SHIDIF_EMPTYMENU 0x0020
#define SHIDIF_WANTSCROLLBAR 0x0040

struct SHINITDLGINFO {
  DWORD dwMask;
  HWND hDlg;
  DWORD dwFlags;
};
typedef SHINITDLGINFO* PSHINITDLGINFO;

// Sizes the dialog: SHIDIF_SIZEDLG / SHIDIF_SIZEDLGFULLSCREEN take the work
// area above the menu bar (FULLSCREENNOMENUBAR: the whole work area).
// SHIDIF_WANTSCROLLBAR: whenever its controls reach below its client area
// the dialog scrolls, with a bar along its right edge, and keeps the
// focused control in view.
BOOL SHInitDialog(PSHINITDLGINFO info);

// Remembers and restores the input-panel state across activations.
struct SHACTIVATEINFO {
  DWORD cbSize;
  HWND hwndLastFocus;
  UINT fSipUp : 1;
  UINT fSipOnDeactivation : 1;
  UINT fActive : 1;
  UINT fReserved : 29;
};
typedef SHACTIVATEINFO* PSHACTIVATEINFO;

#define SHA_INPUTDIALOG 0x00000001

BOOL SHHandleWMActivate(HWND window, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* info, DWORD flags);
BOOL SHHandleWMSettingChange(HWND window, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* info);
// Registers the shell's extra control class, the input-panel preference
// control (sip_pref.cpp). Safe to call more than once.
#define WC_SIPPREF u"SIPPREF"
BOOL SHInitExtraControls();

#define SHFS_SHOWTASKBAR 0x0001
#define SHFS_HIDETASKBAR 0x0002
#define SHFS_SHOWSIPBUTTON 0x0004
#define SHFS_HIDESIPBUTTON 0x0008
#define SHFS_SHOWSTARTICON 0x0010
#define SHFS_HIDESTARTICON 0x0020
BOOL SHFullScreen(HWND window, DWORD state);

// WM_SETTINGCHANGE wParam sent when the screen was rotated or resized.
#ifndef SETTINGCHANGE_RESET
#define SETTINGCHANGE_RESET 0x3002
#endif
