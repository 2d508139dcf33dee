#include "common/prompts.h"

#include "common/dispatch.h"
#include "common/draw_helpers.h"
#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "platform/base/resources.h"
#include "platform/base/wstr.h"
#include "platform/controls/button_static.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "resources/day_view_resources.h"

namespace {

constexpr COLORREF kTitleBand = RGB(0, 0, 150);

// The prompt on the screen; one at a time, both are modal.
struct Prompt {
  int id;            // IDD_OPEN_PROMPT or IDD_DELETE_PROMPT
  HWND dialog;       // while it is up
  int top;           // where the template put it, screen pixels
  WCHAR subject[kPromptSubjectChars];  // the delete prompt's appointment
  int recurring;
  HBRUSH titleBrush;
  HBRUSH bodyBrush;
};

Prompt prompt = {};

// The subject cut to what fits the label, ending "..." when cut.
void FitSubject(HWND dialog, WCHAR* subject) {
  HWND label = GetDlgItem(dialog, IDC_PROMPT_SUBJECT);
  RECT rect;
  GetClientRect(label, &rect);
  HDC dc = GetDC(label);
  // A fresh device context holds the system font, so the label's own font is selected for
  // measuring, and the old one goes back before the release.
  HGDIOBJ old = SelectObject(dc, shellState.fontMedium.font);
  FitTextWithDots(dc, subject, rect.right);
  SelectObject(dc, old);
  ReleaseDC(label, dc);
}

// A one-off appointment: only the confirmation, with the buttons moved up
// to where the radios would be and the popup shortened.
void ShowConfirmationOnly(HWND dialog) {
  SetDlgItemTextW(dialog, IDC_PROMPT_RECURRING, u"Delete this Appointment?");
  const RECT radio = ControlRectIn(dialog, IDC_PROMPT_THIS);
  int buttonHeight = 0;
  for (int id : {IDC_PROMPT_OK, IDC_PROMPT_CANCEL}) {
    RECT button = ControlRectIn(dialog, id);
    buttonHeight = button.bottom - button.top;
    SetWindowPos(GetDlgItem(dialog, id), nullptr, button.left, radio.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  RECT frame;
  GetWindowRect(dialog, &frame);
  // Only the height changes. With the radios' top at 100 and buttons 20 high it becomes 100 + 30 =
  // 130, which leaves half a button's height below the moved row.
  SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, radio.top + (int)(1.5 * buttonHeight),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void OpenDeletePrompt(HWND dialog) {
  // Shortens prompt.subject in place, so the label must be set after it.
  FitSubject(dialog, prompt.subject);
  SetDlgItemTextW(dialog, IDC_PROMPT_SUBJECT, prompt.subject);
  if (!prompt.recurring) {
    ShowConfirmationOnly(dialog);
    return;
  }
  ShowWindow(GetDlgItem(dialog, IDC_PROMPT_THIS), SW_SHOW);
  ShowWindow(GetDlgItem(dialog, IDC_PROMPT_SERIES), SW_SHOW);
}

void SetShape(HWND dialog) {
  RECT frame;
  GetWindowRect(dialog, &frame);
  HRGN shape = CreateRectRgn(0, 0, frame.right - frame.left, frame.bottom - frame.top);
  RoundWindowRegion(dialog, shape);
  // After a successful call the system owns the region, so it is not deleted here.
  SetWindowRgn(dialog, shape, TRUE);
}

INT_PTR OnInitDialog(HWND dialog, UINT, WPARAM, LPARAM) {
  SendDlgItemMessageW(dialog, IDC_PROMPT_TITLE, WM_SETFONT, (WPARAM)shellState.fontMediumBold.font, FALSE);
  for (int id : {IDC_PROMPT_MESSAGE, IDC_PROMPT_RECURRING, IDC_PROMPT_SUBJECT, IDC_PROMPT_THIS, IDC_PROMPT_SERIES})
    if (HWND item = GetDlgItem(dialog, id)) SendMessageW(item, WM_SETFONT, (WPARAM)shellState.fontMedium.font, FALSE);
  prompt.titleBrush = CreateSolidBrush(kTitleBand);
  prompt.bodyBrush = CreateSolidBrush(RGB(255, 255, 255));
  CheckRadioButton(dialog, IDC_PROMPT_THIS, IDC_PROMPT_SERIES, IDC_PROMPT_THIS);
  if (shellState.hwndDayView) EnableWindow(shellState.hwndDayView, FALSE);
  if (prompt.id == IDD_DELETE_PROMPT) OpenDeletePrompt(dialog);
  SetShape(dialog);
  RECT frame;
  GetWindowRect(dialog, &frame);
  prompt.dialog = dialog;
  prompt.top = frame.top;
  return TRUE;
}

INT_PTR OnPaint(HWND dialog, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  RECT client;
  GetClientRect(dialog, &client);
  // Painted from back to front: body, title band over it, outline last so that neither fill covers
  // it.
  FillRect(dc, &client, prompt.bodyBrush);
  RECT band = {0, 0, client.right, ControlRectIn(dialog, IDC_PROMPT_TITLE).bottom};
  FillRect(dc, &band, prompt.titleBrush);
  DrawRoundFrame(dc, 0, 0, client.right, client.bottom, 1);
  EndPaint(dialog, &ps);
  return TRUE;
}

INT_PTR OnCtlColorStatic(HWND dialog, UINT, WPARAM wParam, LPARAM lParam) {
  HDC dc = (HDC)wParam;
  const int id = GetDlgCtrlID((HWND)lParam);
  SetBkMode(dc, TRANSPARENT);
  if (id == IDC_PROMPT_TITLE) {
    SetTextColor(dc, RGB(255, 255, 255));
    // The hollow brush leaves the band drawn by OnPaint visible behind the title text.
    return (INT_PTR)GetStockObject(NULL_BRUSH);
  }
  const int message = prompt.id == IDD_OPEN_PROMPT ? IDC_PROMPT_MESSAGE : IDC_PROMPT_SUBJECT;
  SetTextColor(dc, id == message ? kTitleBand : RGB(0, 0, 0));
  return (INT_PTR)prompt.bodyBrush;
}

INT_PTR OnCommand(HWND dialog, UINT, WPARAM wParam, LPARAM) {
  const bool occurrence = IsDlgButtonChecked(dialog, IDC_PROMPT_THIS) == BST_CHECKED;
  const bool open = prompt.id == IDD_OPEN_PROMPT;
  switch (LOWORD(wParam)) {
    case IDC_PROMPT_OK:
      EndDialog(dialog, open ? (occurrence ? kOpenOccurrence : kOpenSeries)
                             : (occurrence ? kDeleteOccurrence : kDeleteSeries));
      return TRUE;
    // The dialog manager sends IDCANCEL for Escape, so it shares the cancel button's path.
    case IDC_PROMPT_CANCEL:
    case IDCANCEL:
      EndDialog(dialog, open ? kOpenCancelled : kDeleteCancelled);
      return TRUE;
  }
  return FALSE;
}

INT_PTR OnDestroy(HWND, UINT, WPARAM, LPARAM) {
  prompt.dialog = nullptr;
  if (shellState.hwndDayView) EnableWindow(shellState.hwndDayView, TRUE);
  DeleteObject(prompt.titleBrush);
  DeleteObject(prompt.bodyBrush);
  prompt.titleBrush = nullptr;
  prompt.bodyBrush = nullptr;
  return TRUE;
}

const MessageRow kPromptMessages[] = {
    {WM_INITDIALOG, OnInitDialog}, {WM_PAINT, OnPaint},     {WM_CTLCOLORSTATIC, OnCtlColorStatic},
    {WM_COMMAND, OnCommand},       {WM_DESTROY, OnDestroy},
};

INT_PTR PromptProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kPromptMessages, dialog, message, wParam, lParam);
}

int RunPrompt(int id, const WCHAR* subject, int recurring) {
  // The record must be complete before DialogBoxParamW, since WM_INITDIALOG arrives inside that
  // call. The subject is copied because FitSubject edits it and the caller's text is const.
  prompt = {};
  prompt.id = id;
  WStrCopy(prompt.subject, kPromptSubjectChars, subject);
  prompt.recurring = recurring;
  return (int)DialogBoxParamW(shellState.hInstance, MAKEINTRESOURCE(id), shellState.hwndMain, PromptProc, 0);
}

}  // namespace

void RaisePrompt() {
  if (!prompt.dialog) return;
  if (shellState.hwndDayView) EnableWindow(shellState.hwndDayView, FALSE);
  RaisePopupOverView(prompt.dialog, prompt.top);
}

int ShowOpenPrompt() { return RunPrompt(IDD_OPEN_PROMPT, u"", 0); }

int ShowDeletePrompt(const WCHAR* subject, int recurring) {
  return RunPrompt(IDD_DELETE_PROMPT, subject, recurring);
}
