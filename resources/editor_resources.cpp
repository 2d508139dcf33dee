/*
 * Describes the appointment editor as one static dialog template and offers it through a one-entry
 * resource table. A value appears twice in the item list: as a read-only static that reports taps,
 * and as a hidden combo box at the same place, to be shown over it for editing. The date pickers
 * and check boxes have no such static and are visible from the start. A caller gets the table from
 * EditorResourceEntries, whose entry leads to the template and from there to the items.
 */
#include "resources/editor_resources.h"

#include "platform/controls/button_static.h"
#include "platform/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/window.h"

namespace {

// Rows of 20 pixels below the 17-pixel header: a label at the left, its
// value field from x 70. The start and end rows, whose labels are short,
// begin at x 52 so that a date and a 12-hour time both fit. Every editing control starts hidden; the dialog
// lays it over its field when it opens, and fits the rows to a screen that
// is too low for them.
constexpr DWORD kLabel = SS_LEFT | SS_NOPREFIX | WS_VISIBLE;
// SS_NOTIFY makes a static send its clicks to the dialog; without it a tap on a value would go
// unnoticed. SS_NOPREFIX shows an ampersand in a subject or place as it is, not as an underline.
constexpr DWORD kField = SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_NOTIFY | WS_VISIBLE;
// Leaves out WS_VISIBLE, which is what keeps these combo boxes hidden at first. CBS_DROPDOWN also
// accepts typed text that is not in the list.
constexpr DWORD kTextCombo = CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP;
// Only a listed entry can be chosen here, so the selected index is enough to tell the value.
constexpr DWORD kListCombo = CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP;
constexpr DWORD kCheck = BS_AUTOCHECKBOX | WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kPicker = WS_VISIBLE | WS_TABSTOP;

// A field and its combo box share x, y and width, so a change to one needs the same change to the
// other: the subject has 70, 20, 168 in both. The combo's height of 120 includes its dropped list.
// Labels stand 2 pixels lower than their field, 22 against 20. The reminder's label and two fields
// lack WS_VISIBLE because they show only while the reminder is on. Item order is also the tab
// order.
const DialogItemTemplate kEditorItems[] = {
    {u"STATIC", u"#146", IDC_EDITOR_OK, SS_BITMAP | SS_NOTIFY | WS_VISIBLE, 0, 200, 1, 16, 14},
    {u"STATIC", u"#143", IDC_EDITOR_CANCEL, SS_BITMAP | SS_NOTIFY | WS_VISIBLE, 0, 220, 1, 16, 14},
    {u"STATIC", u"#163", IDC_EDITOR_NOTES_MODE, SS_BITMAP | SS_NOTIFY, 0, 170, 1, 18, 14},

    {u"STATIC", u"Заголовок:", IDC_LABEL_SUBJECT, kLabel, 0, 2, 22, 68, 16},
    {u"STATIC", u"Место:", IDC_LABEL_LOCATION, kLabel, 0, 2, 42, 68, 16},
    {u"STATIC", u"Начало:", IDC_LABEL_START, kLabel, 0, 2, 62, 48, 16},
    {u"STATIC", u"Конец:", IDC_LABEL_END, kLabel, 0, 2, 82, 48, 16},
    {u"STATIC", u"Событие:", IDC_LABEL_OCCURS, kLabel, 0, 2, 102, 68, 16},
    {u"STATIC", u"Напомин.:", IDC_LABEL_REMINDER, SS_LEFT | SS_NOPREFIX, 0, 2, 142, 68, 16},
    {u"STATIC", u"Категории:", IDC_LABEL_CATEGORIES, kLabel, 0, 2, 162, 68, 16},
    {u"STATIC", u"Люди:", IDC_LABEL_PEOPLE, kLabel, 0, 2, 182, 68, 16},
    {u"STATIC", u"Статус:", IDC_LABEL_STATUS, kLabel, 0, 2, 202, 68, 16},

    {u"STATIC", u"", IDC_FIELD_SUBJECT, kField, 0, 70, 20, 168, 18},
    {u"STATIC", u"", IDC_FIELD_LOCATION, kField, 0, 70, 40, 168, 18},
    {u"STATIC", u"", IDC_FIELD_START_TIME, kField, 0, 160, 60, 78, 18},
    {u"STATIC", u"", IDC_FIELD_END_TIME, kField, 0, 160, 80, 78, 18},
    {u"STATIC", u"", IDC_FIELD_OCCURS, kField, 0, 70, 100, 168, 18},
    {u"STATIC", u"", IDC_FIELD_REMIND_AMOUNT, kField & ~WS_VISIBLE, 0, 70, 140, 50, 18},
    {u"STATIC", u"", IDC_FIELD_REMIND_UNIT, kField & ~WS_VISIBLE, 0, 124, 140, 114, 18},
    {u"STATIC", u"", IDC_FIELD_CATEGORIES, kField, 0, 70, 160, 168, 18},
    {u"STATIC", u"", IDC_FIELD_ATTENDEES, kField, 0, 70, 180, 168, 18},
    {u"STATIC", u"", IDC_FIELD_STATUS, kField, 0, 70, 200, 98, 18},
    {u"STATIC", u"All day recurring", IDC_LABEL_ALLDAY_START, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 70, 60, 102, 18},
    {u"STATIC", u"All day recurring", IDC_LABEL_ALLDAY_END, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 70, 80, 102, 18},

    {u"COMBOBOX", u"", IDC_EDIT_SUBJECT, kTextCombo | CBS_SORT, 0, 70, 20, 168, 120},
    {u"COMBOBOX", u"", IDC_EDIT_LOCATION, kTextCombo | CBS_SORT, 0, 70, 40, 168, 120},
    {u"COMBOBOX", u"", IDC_EDIT_START_TIME, kTextCombo, 0, 160, 60, 78, 120},
    {u"COMBOBOX", u"", IDC_EDIT_END_TIME, kTextCombo, 0, 160, 80, 78, 120},
    {u"COMBOBOX", u"", IDC_EDIT_OCCURS, kListCombo, 0, 70, 100, 168, 100},
    {u"COMBOBOX", u"", IDC_EDIT_REMIND_AMOUNT, kTextCombo, 0, 70, 140, 50, 120},
    {u"COMBOBOX", u"", IDC_EDIT_REMIND_UNIT, kListCombo, 0, 124, 140, 114, 80},
    {u"COMBOBOX", u"", IDC_EDIT_STATUS, kListCombo, 0, 70, 200, 98, 80},

    {u"SysDateTimePick32", u"", IDC_START_DATE, kPicker, 0, 52, 60, 106, 18},
    {u"SysDateTimePick32", u"", IDC_END_DATE, kPicker, 0, 52, 80, 106, 18},
    {u"BUTTON", u"На весь день", IDC_ALL_DAY, kCheck, 0, 2, 121, 114, 16},
    {u"BUTTON", u"Напомнить", IDC_REMIND, kCheck, 0, 122, 121, 114, 16},
    {u"BUTTON", u"Приват", IDC_PRIVATE, kCheck, 0, 176, 201, 62, 16},
    {u"BUTTON", u"Заметки", IDC_EDITOR_NOTES, BS_PUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 2, 224, 64, 20},
};
// A borderless popup without a caption; the header with its icons is part of the dialog's own
// area, above the first row at y 20.
const DialogTemplate kEditorDialog = {WS_POPUP | WS_VISIBLE, 0, 0, 0, 240, 268, u"", kEditorItems,
                                      sizeof(kEditorItems) / sizeof(kEditorItems[0])};

const ResourceEntry kEditorEntries[] = {
    {RT_DIALOG, IDD_EDITOR, &kEditorDialog, sizeof(kEditorDialog)},
};

}  // namespace

// Sets count to 1 and returns static storage, which the caller must not free.
const ResourceEntry* EditorResourceEntries(size_t* count) {
  *count = sizeof(kEditorEntries) / sizeof(kEditorEntries[0]);
  return kEditorEntries;
}
