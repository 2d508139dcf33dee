/*
 * Shows a modal box with the version text and closes it on OK or cancel, both handled through a
 * small message table.
 */
#include "shell/about_dialog.h"

#include "common/dispatch.h"
#include "common/shell_state.h"
#include "platform/base/resources.h"
#include "platform/base/wstr.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "resources/shell_resources.h"

namespace {

INT_PTR OnAboutInit(HWND dialog, UINT, WPARAM, LPARAM) {
  WCHAR version[40];
  // The 40 characters include the terminator: "Version " takes 8, so a version longer than 31
  // characters is cut off.
  wnsprintfW(version, 40, u"Version %s", u"" TBX_VERSION);
  SetDlgItemTextW(dialog, IDC_ABOUT_VERSION, version);
  return TRUE;
}

INT_PTR OnAboutCommand(HWND dialog, UINT, WPARAM wParam, LPARAM) {
  int id = LOWORD(wParam);
  // Other commands return FALSE, which tells the dialog manager that they were not handled.
  if (id != IDOK && id != IDCANCEL) return FALSE;
  EndDialog(dialog, id);
  return TRUE;
}

const MessageRow kAboutMessages[] = {
    {WM_INITDIALOG, OnAboutInit},
    {WM_COMMAND, OnAboutCommand},
};

INT_PTR AboutDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kAboutMessages, dialog, message, wParam, lParam);
}

}  // namespace

void ShowAboutDialog(HWND owner) {
  DialogBoxParamW(shellState.hInstance, MAKEINTRESOURCE(IDD_ABOUT), owner, AboutDialogProc, 0);
}
