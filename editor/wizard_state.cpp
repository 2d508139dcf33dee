/*
 * Holds the single wizardState record and the helpers that move values between it and the dialog's
 * controls. Helpers that take a control id look it up in wizardState.dialog, so that handle must
 * be set before they are called.
 */
#include "editor/wizard_state.h"

#include "editor/editor_text.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"

WizardState wizardState;

namespace {

constexpr int kNumberChars = 32;

// "Day", "Weekday", "Weekend Day", then Sunday ... Saturday.
constexpr int32_t kWeekdayKindMasks[] = {127, 62, 65, 1, 2, 4, 8, 16, 32, 64};

}  // namespace

HWND WizardItem(int id) { return GetDlgItem(wizardState.dialog, id); }

bool IsWizardChecked(int id) { return IsDlgButtonChecked(wizardState.dialog, id) == BST_CHECKED; }

void SetComboNumber(int id, long value) {
  WCHAR text[kNumberChars];
  wnsprintfW(text, kNumberChars, u"%ld", value);
  HWND combo = WizardItem(id);
  // The search from -1 covers the whole list. Without a match, CB_SETCURSEL gets -1 and clears the
  // edit text, so the text must be set after it.
  SendMessageW(combo, CB_SETCURSEL, (WPARAM)SendMessageW(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text), 0);
  SetWindowTextW(combo, text);
}

long ComboNumber(int id) {
  WCHAR text[kNumberChars];
  GetWindowTextW(WizardItem(id), text, kNumberChars);
  return ReadLeadingNumber(text);
}

int32_t ComboSelection(int id) { return (int32_t)SendMessageW(WizardItem(id), CB_GETCURSEL, 0, 0); }

int32_t WeekdayKindMask(int32_t entry) {
  return entry >= 0 && entry < (int32_t)(sizeof(kWeekdayKindMasks) / sizeof(kWeekdayKindMasks[0]))
             ? kWeekdayKindMasks[entry]
             : -1;
}

// Only exact masks match: 62 gives entry 1, a mixed mask such as 3 gives -1.
int32_t WeekdayKindEntry(int32_t mask) {
  for (int32_t entry = 0; entry < (int32_t)(sizeof(kWeekdayKindMasks) / sizeof(kWeekdayKindMasks[0])); entry++)
    if (kWeekdayKindMasks[entry] == mask) return entry;
  return -1;
}
