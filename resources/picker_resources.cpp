#include "resources/picker_resources.h"

#include "platform/controls/button_static.h"
#include "platform/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"

namespace {

constexpr DWORD kIcon = SS_BITMAP | SS_NOTIFY | WS_VISIBLE;
// Ticks are the rows' selected state, painted by the picker: several at once.
constexpr DWORD kList = LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_SHOWSELALWAYS | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE;

const DialogItemTemplate kPickerItems[] = {
    {u"STATIC", u"#146", IDC_PICKER_OK, kIcon, 0, 196, 1, 16, 14},
    {u"STATIC", u"#143", IDC_PICKER_CANCEL, kIcon, 0, 220, 1, 16, 14},
    {u"STATIC", u"#182", IDC_PICKER_ADD_DELETE_BAR, kIcon, 0, 111, 2, 14, 12},
    {u"STATIC", u"#184", IDC_PICKER_TICK_ALL, kIcon, 0, 131, 2, 11, 11},
    {u"STATIC", u"#186", IDC_PICKER_UNTICK_ALL, kIcon, 0, 148, 2, 11, 11},
    {u"STATIC", u"#180", IDC_PICKER_ALPHABET_BAR, kIcon, 0, 165, 2, 16, 12},
    {u"SysListView32", u"", IDC_PICKER_LIST, kList, 0, 0, 18, 240, 250},
    {u"EDIT", u"", IDC_PICKER_LABEL, ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 0, 4, 21, 136, 20},
    {u"BUTTON", u"Добав", IDC_PICKER_ADD, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 0, 144, 21, 44, 20},
    {u"BUTTON", u"Удал", IDC_PICKER_DELETE, BS_PUSHBUTTON | WS_TABSTOP | WS_DISABLED, 0, 192, 21, 44, 20},
};
const DialogTemplate kPickerDialog = {WS_POPUP | WS_VISIBLE, 0, 0, 0, 240, 268, u"", kPickerItems,
                                      sizeof(kPickerItems) / sizeof(kPickerItems[0])};

const ResourceEntry kPickerEntries[] = {
    {RT_DIALOG, IDD_PICKER, &kPickerDialog, sizeof(kPickerDialog)},
};

}  // namespace

const ResourceEntry* PickerResourceEntries(size_t* count) {
  *count = sizeof(kPickerEntries) / sizeof(kPickerEntries[0]);
  return kPickerEntries;
}
