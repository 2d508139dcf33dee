// Full-screen dialog sizing and the activation and settings-change helpers.
#include "platform/shell/shell_dialog.h"

#include "platform/shell/menubar.h"
#include "platform/shell/shell_internal.h"
#include "platform/shell/sip.h"
#include "platform/shell/taskbar.h"
#include "platform/user/user.h"

// Helpers that fit a window into the shell: they size a dialog to the work area, set its done
// button, and show or hide the taskbar. Across activations, SHACTIVATEINFO carries the input-panel
// state, saved on deactivation and applied on the next activation.
BOOL SHInitDialog(PSHINITDLGINFO info) {
  if (!info || !IsWindow(info->hDlg)) return FALSE;
  ShellCreateTaskbar();
  if (!(info->dwMask & SHIDIM_FLAGS)) return TRUE;
  DWORD flags = info->dwFlags;
  if (flags & (SHIDIF_SIZEDLG | SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_FULLSCREENNOMENUBAR)) {
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // The space is reserved whether or not a bar exists yet: at 96 dpi the dialog ends 26 pixels
    // higher.
    if (!(flags & SHIDIF_FULLSCREENNOMENUBAR)) work.bottom -= MenuBarHeight();
    MoveWindow(info->hDlg, work.left, work.top, work.right - work.left, work.bottom - work.top, TRUE);
  }
  if (flags & SHIDIF_SIPDOWN) SipShowIM(SIPF_OFF);
  if (flags & SHIDIF_WANTSCROLLBAR) EnableDialogScroll(info->hDlg);
  SetDoneButton(info->hDlg, (flags & SHIDIF_DONEBUTTON) != 0);
  return TRUE;
}

BOOL SHHandleWMActivate(HWND window, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* info, DWORD flags) {
  if (!info) return FALSE;
  bool active = LOWORD(wParam) != WA_INACTIVE;
  if (active) {
    // Each window gets the input panel back as it left it.
    if (!info->fActive) SipShowIM(info->fSipUp ? SIPF_ON : SIPF_OFF);
  } else {
    info->fSipUp = SipIsOn() ? 1 : 0;
  }
  info->fActive = active ? 1 : 0;
  RepaintTaskbar();
  return TRUE;
}

BOOL SHHandleWMSettingChange(HWND window, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* info) {
  if (!info) return FALSE;
  // Keeps the saved state current between activations.
  info->fSipUp = SipIsOn() ? 1 : 0;
  return TRUE;
}

BOOL SHFullScreen(HWND window, DWORD state) {
  if (!IsWindow(window)) return FALSE;
  HWND taskbar = ShellCreateTaskbar();
  if (state & SHFS_HIDETASKBAR) ShowWindow(taskbar, SW_HIDE);
  if (state & SHFS_SHOWTASKBAR) ShowWindow(taskbar, SW_SHOWNA);
  return TRUE;
}
