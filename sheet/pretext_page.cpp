/*
 * Maintains two lists of ready-made texts, subjects and locations, and shows one of them at a
 * time. pretextChoice decides which database is loaded, added to or deleted from, so it must
 * change before the list box is refilled. Adding and deleting go to the database first and then to
 * the same entry in the list box, which saves a reload; only switching lists loads again.
 */
#include "sheet/pretext_page.h"

#include <vector>

#include "common/dispatch.h"
#include "common/draw_helpers.h"
#include "platform/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "resources/sheet_resources.h"
#include "settings/pretext.h"
#include "settings/settings_volume.h"
#include "sheet/page_support.h"

namespace {

// Paired by index with kPretextDatabases, so both arrays must keep the same order and length.
// OnInitDialog passes that length as 2.
const WCHAR* const kPretextLists[] = {u"Subject text", u"Location text"};
const WCHAR* const kPretextDatabases[] = {kSubjectPretextDB, kLocationPretextDB};

// The list being edited: 0 subjects, 1 locations; every opening starts on subjects.
int pretextChoice = 0;

HWND List(HWND page) { return GetDlgItem(page, IDC_PRETEXT_LIST); }
void FocusEdit(HWND page) { SetFocus(GetDlgItem(page, IDC_PRETEXT_EDIT)); }

LRESULT OnInitDialog(HWND page, UINT, WPARAM, LPARAM) {
  InitPage(page);
  // Keeps typed text, with its ending zero, within the kPretextChars buffer that OnAdd reads into.
  SendDlgItemMessageW(page, IDC_PRETEXT_EDIT, EM_LIMITTEXT, kPretextChars - 1, 0);
  pretextChoice = 0;
  FillCombo(page, IDC_PRETEXT_LIST_CHOICE, kPretextLists, 2, pretextChoice);
  loadPreTextToLB(List(page), kPretextDatabases[pretextChoice]);
  return TRUE;
}

void OnListChoice(HWND page) {
  pretextChoice = ComboSelection(page, IDC_PRETEXT_LIST_CHOICE, pretextChoice);
  // The entries of the previous list go before those of the other database are loaded.
  SendMessageW(List(page), LB_RESETCONTENT, 0, 0);
  loadPreTextToLB(List(page), kPretextDatabases[pretextChoice]);
}

void OnAdd(HWND page) {
  WCHAR text[kPretextChars] = {};
  GetDlgItemTextW(page, IDC_PRETEXT_EDIT, text, kPretextChars);
  if (!text[0]) return;
  // Only a result of 1 puts the text into the list box. The edit box is emptied for the next entry
  // whatever the result.
  if (savePreTextToDB(text, kPretextDatabases[pretextChoice]) == 1)
    SendMessageW(List(page), LB_ADDSTRING, 0, (LPARAM)text);
  SetDlgItemTextW(page, IDC_PRETEXT_EDIT, u"");
  FocusEdit(page);
}

void OnDelete(HWND page) {
  HWND list = List(page);
  const LRESULT count = SendMessageW(list, LB_GETSELCOUNT, 0, 0);
  // Also covers LB_ERR, which is negative and would otherwise become a huge vector size.
  if (count <= 0) return;
  std::vector<int> selected((size_t)count);
  // The loop runs on the number of indexes really copied. If the call fails, got is -1 and the
  // loop body is not entered.
  const LRESULT got = SendMessageW(list, LB_GETSELITEMS, (WPARAM)count, (LPARAM)selected.data());
  // From the last so the indexes still to come keep their places.
  for (LRESULT i = got - 1; i >= 0; i--) {
    WCHAR text[kPretextChars] = {};
    // LB_GETTEXT takes no buffer size, so the length is checked first. An entry that would not fit
    // with its ending zero stays in both the list and the database.
    if (SendMessageW(list, LB_GETTEXTLEN, (WPARAM)selected[i], 0) >= kPretextChars) continue;
    SendMessageW(list, LB_GETTEXT, (WPARAM)selected[i], (LPARAM)text);
    deletePreTextFromDB(text, kPretextDatabases[pretextChoice]);
    SendMessageW(list, LB_DELETESTRING, (WPARAM)selected[i], 0);
  }
  FocusEdit(page);
}

LRESULT OnCommand(HWND page, UINT, WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_PRETEXT_LIST_CHOICE && code == CBN_SELCHANGE) OnListChoice(page);
  else if (id == IDC_PRETEXT_ADD && code == BN_CLICKED) OnAdd(page);
  else if (id == IDC_PRETEXT_DELETE && code == BN_CLICKED) OnDelete(page);
  else return FALSE;
  return TRUE;
}

// Every change is stored at once: apply has nothing to write.
LRESULT OnNotify(HWND page, UINT, WPARAM, LPARAM lParam) {
  switch (NotifyCode(lParam)) {
    case PSN_SETACTIVE:
      // The user can type a new text as soon as the page comes up.
      FocusEdit(page);
      return AnswerSheet(page, 0);
    case PSN_KILLACTIVE:
      FocusEdit(page);
      return LeavePage(page);
    case PSN_RESET:
      LowerInputPanel(page);
      return AnswerSheet(page, 0);
    case PSN_APPLY:
      return AnswerSheet(page, PSNRET_NOERROR);
  }
  return FALSE;
}

// The list keeps its width and top and reaches down to a quarter of the
// edit box's height above the page's bottom.
LRESULT OnSize(HWND page, UINT, WPARAM, LPARAM lParam) {
  if (!List(page)) return FALSE;  // not made yet
  const RECT edit = ControlRectIn(page, IDC_PRETEXT_EDIT);
  const RECT list = ControlRectIn(page, IDC_PRETEXT_LIST);
  // On a page 400 high with an edit box 24 high, the list ends at 400 - 6 = 394; its height is
  // that less its top.
  const int bottom = HIWORD(lParam) - (edit.bottom - edit.top) / 4;
  MoveWindow(List(page), list.left, list.top, list.right - list.left, bottom - list.top, TRUE);
  return TRUE;
}

const MessageRow kPretextMessages[] = {
    {WM_INITDIALOG, OnInitDialog},
    {WM_COMMAND, OnCommand},
    {WM_NOTIFY, OnNotify},
    {WM_SIZE, OnSize},
};

}  // namespace

INT_PTR PretextPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kPretextMessages, page, message, wParam, lParam);
}
