#include "sheet/profiles_page.h"

#include "common/dispatch.h"
#include "common/draw_helpers.h"
#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/user.h"
#include "resources/sheet_resources.h"
#include "settings/profiles.h"
#include "settings/settings_registry.h"
#include "settings/settings_volume.h"
#include "sheet/page_support.h"
#include "store/device_categories.h"

namespace {

// A name as the page saves it (24 characters) and as it reads one back (25).
constexpr int kSavedNameChars = 25;
constexpr int kReadNameChars = 26;
// The id Windows gives the edit field inside a combo box; OnInitDialog needs it to set the
// margins.
constexpr int kComboEditId = 1001;

HWND Combo(HWND page) { return GetDlgItem(page, IDC_PROFILE_NAME); }
HWND Labels(HWND page) { return GetDlgItem(page, IDC_PROFILE_LABELS); }
void FocusCombo(HWND page) { SetFocus(Combo(page)); }

// Appends to the list without clearing it, so it is called once, when the page is created. The
// array is freed here.
void FillDeviceLabels(HWND page) {
  int32_t count = 0;
  CategoryLabel* labels = nullptr;
  LoadDeviceCategories(&count, &labels);
  for (int32_t i = 0; i < count; i++) SendMessageW(Labels(page), LB_ADDSTRING, 0, (LPARAM)labels[i]);
  delete[] labels;
}

// Selects every list entry that the named profile holds.
void SelectProfileLabels(HWND page, const WCHAR* name) {
  // Without a name there is no database to look up, and the selection stays as it is.
  if (!name[0]) return;
  WCHAR database[kProfileDatabaseChars];
  BuildProfileDatabaseName(name, database);
  CategoryLabel* labels = nullptr;
  int32_t count = 0;
  loadProfileCategories(database, &labels, &count);
  HWND list = Labels(page);
  const LRESULT entries = SendMessageW(list, LB_GETCOUNT, 0, 0);
  // Goes through the list's entries, so a label the profile holds but the list lacks is passed
  // over. A profile with "Work" and "Gym" against the entries "Home" and "Work" selects index 1
  // only. Nothing is deselected here; a caller that switches profiles clears the selection first.
  for (LRESULT i = 0; i < entries; i++) {
    WCHAR entry[kCategoryLabelChars] = {};
    // LB_GETTEXT writes without knowing the buffer's size, so an entry too long for it is skipped.
    if (SendMessageW(list, LB_GETTEXTLEN, (WPARAM)i, 0) >= kCategoryLabelChars) continue;
    SendMessageW(list, LB_GETTEXT, (WPARAM)i, (LPARAM)entry);
    for (int32_t k = 0; k < count; k++)
      if (WStrCmp(entry, labels[k]) == 0) SendMessageW(list, LB_SETSEL, TRUE, (LPARAM)i);
  }
  delete[] labels;
}

// For LB_SETSEL the index -1 means every entry.
void ClearSelection(HWND page) { SendMessageW(Labels(page), LB_SETSEL, FALSE, -1); }

// The chosen profile's labels, selected afresh.
void ShowChosenProfile(HWND page) {
  // Comes before the early returns, so that no choice, or a name that cannot be read, leaves
  // nothing selected.
  ClearSelection(page);
  HWND combo = Combo(page);
  // The name is taken from the list by index because during CBN_SELCHANGE the edit field still
  // holds the previous text.
  const LRESULT chosen = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (SendMessageW(combo, CB_GETCOUNT, 0, 0) <= 0 || chosen == CB_ERR) return;
  if (SendMessageW(combo, CB_GETLBTEXTLEN, (WPARAM)chosen, 0) >= kReadNameChars) return;
  WCHAR name[kReadNameChars] = {};
  SendMessageW(combo, CB_GETLBTEXT, (WPARAM)chosen, (LPARAM)name);
  TrimSpaces(name);
  SelectProfileLabels(page, name);
}

LRESULT OnInitDialog(HWND page, UINT, WPARAM, LPARAM) {
  InitPage(page);
  HWND combo = Combo(page);
  fillProfileCombo(combo);
  // Puts the first profile's name into the edit field, from where it is read back below to select
  // its labels.
  SendMessageW(combo, CB_SETCURSEL, 0, 0);
  SendMessageW(combo, CB_LIMITTEXT, kSavedNameChars - 1, 0);
  SendDlgItemMessageW(combo, kComboEditId, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(1, 1));
  // Must come before SelectProfileLabels, which can only select entries already in the list.
  FillDeviceLabels(page);
  WCHAR name[kReadNameChars];
  TrimmedControlText(page, IDC_PROFILE_NAME, name, kReadNameChars);
  SelectProfileLabels(page, name);
  FocusCombo(page);
  return FALSE;  // the focus is set
}

void OnApplyButton(HWND page) {
  WCHAR name[kSavedNameChars];
  TrimmedControlText(page, IDC_PROFILE_NAME, name, kSavedNameChars);
  // kAllProfile is the name OnDeleteButton falls back to, so a saved set may not take it. The text
  // is already trimmed, so a name of spaces counts as none.
  if (!name[0] || WStrCmp(name, kAllProfile) == 0) {
    ShowMessage(page, name[0] ? u"Profile name cannot be \"All\"! Please use a different name." : u"Must enter a profile name!",
                u"Error", MB_ICONEXCLAMATION);
    FocusCombo(page);
    return;
  }
  WCHAR database[kProfileDatabaseChars];
  BuildProfileDatabaseName(name, database);
  // The set is replaced as a whole: the old database goes before the present selection is written.
  deleteDatabaseByName(database);
  saveProfileInfoToDatabase(database, Labels(page));
  HWND combo = Combo(page);
  // The search starts at the top and ignores case, so saving under a listed name adds no second
  // entry. For a new name the index comes from CB_ADDSTRING, since a sorted combo may put it
  // anywhere.
  if (SendMessageW(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name) == CB_ERR) {
    const LRESULT added = SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)name);
    SendMessageW(combo, CB_SETCURSEL, (WPARAM)added, 0);
  }
  MessageBeep(MB_ICONHAND);
}

void OnDeleteButton(HWND page) {
  WCHAR name[kReadNameChars];
  TrimmedControlText(page, IDC_PROFILE_NAME, name, kReadNameChars);
  if (!name[0]) {
    FocusCombo(page);
    return;
  }
  WCHAR database[kProfileDatabaseChars];
  BuildProfileDatabaseName(name, database);
  deleteDatabaseByName(database);
  fillProfileCombo(Combo(page));
  SendMessageW(Combo(page), CB_SETCURSEL, 0, 0);
  ShowChosenProfile(page);
  if (WStrCmp(name, settingsRecord.activeprofilename) == 0) {
    SetActiveProfileName(kAllProfile);
    checkProfileMenuItem(IDM_PROFILES, IDM_PROFILE_FIRST, 1);
    setRegString(u"activeprofilename", kAllProfile);
  }
  MessageBeep(MB_ICONHAND);
}

LRESULT OnCommand(HWND page, UINT, WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_PROFILE_NAME) {
    // On focus, an empty selection at position 0 keeps the name from being highlighted.
    if (code == CBN_SELCHANGE) ShowChosenProfile(page);
    else if (code == CBN_SETFOCUS) SendMessageW(Combo(page), CB_SETEDITSEL, 0, MAKELPARAM(0, 0));
    else if (code == CBN_KILLFOCUS) LowerInputPanel(page);
    else return FALSE;
    return TRUE;
  }
  if (code != BN_CLICKED) return FALSE;
  if (id == IDC_PROFILE_APPLY) OnApplyButton(page);
  else if (id == IDC_PROFILE_DELETE) OnDeleteButton(page);
  else if (id == IDC_PROFILE_CLEAR) ClearSelection(page);
  else return FALSE;
  return TRUE;
}

// The buttons store at once, so the menu shows what the volume holds after
// the sheet closes, whichever way it closes.
void RebuildProfileMenu() { profileMenuCount = buildProfileMenu(settingsRecord.activeprofilename); }

LRESULT OnNotify(HWND page, UINT, WPARAM, LPARAM lParam) {
  switch (NotifyCode(lParam)) {
    case PSN_KILLACTIVE:
      return LeavePage(page);
    case PSN_APPLY:
      RebuildProfileMenu();
      return AnswerSheet(page, PSNRET_NOERROR);
    case PSN_RESET:
      RebuildProfileMenu();
      return AnswerSheet(page, 0);
  }
  return FALSE;
}

LRESULT OnSize(HWND page, UINT, WPARAM, LPARAM lParam) {
  return FitListToPage(page, IDC_PROFILE_LABELS, HIWORD(lParam), 4);
}

const MessageRow kProfilesMessages[] = {
    {WM_INITDIALOG, OnInitDialog},
    {WM_COMMAND, OnCommand},
    {WM_NOTIFY, OnNotify},
    {WM_SIZE, OnSize},
};

}  // namespace

INT_PTR ProfilesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kProfilesMessages, page, message, wParam, lParam);
}
