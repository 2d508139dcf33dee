#include "sheet/page_support.h"

#include "common/draw_helpers.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/shell/shell_dialog.h"
#include "platform/shell/sip.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"

void InitPage(HWND page) {
  SHINITDLGINFO info = {SHIDIM_FLAGS, page, SHIDIF_WANTSCROLLBAR};
  SHInitDialog(&info);
}

UINT NotifyCode(LPARAM lParam) { return ((const NMHDR*)lParam)->code; }

LRESULT AnswerSheet(HWND page, LRESULT result) {
  SetWindowLongW(page, DWL_MSGRESULT, result);
  return TRUE;
}

void LowerInputPanel(HWND page) { SHSipPreference(page, SIP_DOWN); }

LRESULT LeavePage(HWND page) {
  LowerInputPanel(page);
  // FALSE as the answer lets the page lose activation; TRUE would hold the user on it.
  return AnswerSheet(page, FALSE);
}

LRESULT ColorLabel(HDC dc, COLORREF color) {
  SetTextColor(dc, color);
  SetBkMode(dc, TRANSPARENT);
  return (LRESULT)GetStockObject(WHITE_BRUSH);
}

void drawSeparatorRule(HDC dc, HWND control, int penWidth, COLORREF color, int testOnly) {
  if (testOnly) return;
  RECT r = ControlRectIn(GetParent(control), GetDlgCtrlID(control));
  // A control 200 wide whose left edge is at 10 gets a line from 20 to 200.
  const int w = r.right - r.left;
  const int y = (r.top + r.bottom) / 2;
  DrawColorLine(dc, r.left + w / 20, y, r.left + w - w / 20, y, color, penWidth);
}

BOOL FitListToPage(HWND page, int id, int pageHeight, int steps) {
  HWND list = GetDlgItem(page, id);
  if (!list) return FALSE;
  const RECT r = ControlRectIn(page, id);
  const int bottom = pageHeight - steps * (pageHeight / 50);
  MoveWindow(list, r.left, r.top, r.right - r.left, bottom - r.top, TRUE);
  return TRUE;
}

void FillCombo(HWND page, int id, const WCHAR* const* texts, int count, int selected) {
  HWND combo = GetDlgItem(page, id);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  for (int i = 0; i < count; i++) SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)texts[i]);
  SendMessageW(combo, CB_SETCURSEL, (WPARAM)selected, 0);
}

int32_t ComboSelection(HWND page, int id, int32_t fallback) {
  LRESULT selected = SendDlgItemMessageW(page, id, CB_GETCURSEL, 0, 0);
  return selected == CB_ERR ? fallback : (int32_t)selected;
}

void SetCheck(HWND page, int id, int32_t on) {
  // Only exactly 1 ticks the box; other values show it cleared.
  SendDlgItemMessageW(page, id, BM_SETCHECK, on == 1 ? BST_CHECKED : BST_UNCHECKED, 0);
}

int32_t IsChecked(HWND page, int id) {
  return SendDlgItemMessageW(page, id, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void TrimSpaces(WCHAR* text) {
  int start = 0;
  while (text[start] == u' ') start++;
  // Ends up one past the last character that is not a space, so inner spaces survive: "  a b "
  // gives start 2, end 5 and the text "a b". Text of spaces alone leaves end equal to start and
  // becomes empty.
  int end = start;
  for (int i = start; text[i]; i++)
    if (text[i] != u' ') end = i + 1;
  int n = 0;
  for (int i = start; i < end; i++) text[n++] = text[i];
  text[n] = 0;
}

void TrimmedControlText(HWND page, int id, WCHAR* text, int capacity) {
  text[0] = 0;
  GetDlgItemTextW(page, id, text, capacity);
  TrimSpaces(text);
}
