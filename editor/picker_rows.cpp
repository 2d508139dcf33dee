// The picker's rows: reading and ticking them, the category rows from the
// labels, and the labels added and removed through the add/delete bar.
#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "editor/picker_rules.h"
#include "editor/picker_state.h"
#include "platform/base/local_heap.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/user/message_box.h"
#include "platform/user/user.h"
#include "resources/picker_resources.h"
#include "settings/category_labels.h"
#include "settings/settings_record.h"
#include "store/device_categories.h"

namespace {

constexpr int kTypedLabelChars = 80;  // the edit's text: at most 79 characters

}  // namespace

bool RowTicked(int row) { return SendMessageW(pickerState.list, LVM_GETITEMSTATE, row, LVIS_SELECTED) != 0; }

void SetRowTicks(int row, bool on) {
  LVITEMW state = {};
  state.stateMask = LVIS_SELECTED;
  state.state = on ? LVIS_SELECTED : 0;
  SendMessageW(pickerState.list, LVM_SETITEMSTATE, (WPARAM)row, (LPARAM)&state);
}

void RowText(int row, int column, WCHAR* text, int capacity) {
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = capacity;
  text[0] = 0;
  SendMessageW(pickerState.list, LVM_GETITEMTEXTW, (WPARAM)row, (LPARAM)&item);
}

void FillCategoryRows(const WCHAR* keptTicks) {
  SendMessageW(pickerState.list, LVM_DELETEALLITEMS, 0, 0);
  pickerState.rowCount = 0;
  for (int32_t i = 0; i < pickerState.labelCount; i++) {
    const WCHAR* label = pickerState.labels[i];
    const WCHAR* texts[] = {u" ", label};
    AddPickerRow(texts, 2, 0,
                 TextHasCategoryLabel(pickerState.categories, label) || TextHasCategoryLabel(keptTicks, label));
  }
}

WCHAR* JoinTicked(int column) {
  WCHAR* joined = nullptr;
  WCHAR text[200];
  for (int row = 0; row < pickerState.rowCount; row++) {
    if (!RowTicked(row)) continue;
    RowText(row, column, text, 200);
    AppendJoined(&joined, text);
  }
  return joined;
}

void LoadCategoryRows() {
  int32_t deviceCount = 0;
  CategoryLabel* device = nullptr;
  LoadDeviceCategories(&deviceCount, &device);
  delete[] pickerState.labels;
  pickerState.labels = BuildCategoryList(device, deviceCount, pickerState.categories, &pickerState.labelCount);
  delete[] device;
}

namespace {

// The rows again, keeping the ticks.
void RebuildCategoryRows() {
  WCHAR* ticked = JoinTicked(1);
  FillCategoryRows(ticked);
  if (ticked) LocalFree(ticked);
}

// The edit's text without the spaces around it.
void TypedLabel(WCHAR* label) {
  WCHAR text[kTypedLabelChars];
  GetWindowTextW(PickerItem(IDC_PICKER_LABEL), text, kTypedLabelChars);
  const WCHAR* start = text;
  while (*start == u' ') start++;
  WStrCopy(label, kTypedLabelChars, start);
  size_t length = WStrLen(label);
  while (length > 0 && label[length - 1] == u' ') label[--length] = 0;
}

void ResetLabelEdit() {
  SetWindowTextW(PickerItem(IDC_PICKER_LABEL), u"");
  SetFocus(PickerItem(IDC_PICKER_LABEL));
}

}  // namespace

bool AddTypedLabel() {
  WCHAR typed[kTypedLabelChars];
  TypedLabel(typed);
  if (!typed[0]) return false;
  // Compared as it will be kept: a label holds 29 characters.
  WCHAR label[kCategoryLabelChars];
  WStrCopy(label, kCategoryLabelChars, typed);
  for (int32_t i = 0; i < pickerState.labelCount; i++)
    if (WStrCmpI(pickerState.labels[i], label) == 0) {
      ShowMessage(pickerState.dialog, u"The category label you entered is already in the Category Database!", u"Error",
                  MB_ICONEXCLAMATION);
      return false;
    }
  if (shellState.osKind == 3) {
    // The newest generation's list is the folders': the label lives in this list only.
    CategoryLabel* grown = new CategoryLabel[pickerState.labelCount + 1]();
    for (int32_t i = 0; i < pickerState.labelCount; i++) WStrCopy(grown[i], kCategoryLabelChars, pickerState.labels[i]);
    WStrCopy(grown[pickerState.labelCount], kCategoryLabelChars, label);
    delete[] pickerState.labels;
    pickerState.labels = grown;
    pickerState.labelCount++;
  } else {
    AddDeviceCategory(label);
    LoadCategoryRows();
  }
  RebuildCategoryRows();
  ResetLabelEdit();
  return true;
}

bool DeleteTypedLabel() {
  WCHAR label[kTypedLabelChars];
  TypedLabel(label);
  if (WStrCmp(label, settingsRecord.strdefcategory) == 0) {
    ShowMessage(pickerState.dialog,
                u"Cannot remove the selected category, since it is being used as the default category in "
                u"'Settings->Options'",
                u"Error", MB_ICONEXCLAMATION);
    return false;
  }
  const bool removed = RemoveDeviceCategory(label) == 1;
  if (removed) {
    LoadCategoryRows();
    RebuildCategoryRows();
  }
  ResetLabelEdit();
  EnableWindow(PickerItem(IDC_PICKER_ADD), FALSE);
  EnableWindow(PickerItem(IDC_PICKER_DELETE), FALSE);
  return removed;
}

void AddPickerRow(const WCHAR* const* texts, int columns, LPARAM value, bool ticked) {
  LVITEMW item = {};
  item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
  item.iItem = pickerState.rowCount;
  item.pszText = (LPWSTR)texts[0];
  item.lParam = value;
  item.stateMask = LVIS_SELECTED;
  item.state = ticked ? LVIS_SELECTED : 0;
  const int row = (int)SendMessageW(pickerState.list, LVM_INSERTITEMW, 0, (LPARAM)&item);
  if (row < 0) return;
  for (int column = 1; column < columns; column++) {
    LVITEMW cell = {};
    cell.iSubItem = column;
    cell.pszText = (LPWSTR)texts[column];
    SendMessageW(pickerState.list, LVM_SETITEMTEXTW, (WPARAM)row, (LPARAM)&cell);
  }
  pickerState.rowCount++;
}

