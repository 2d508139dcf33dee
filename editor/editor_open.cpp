#include "editor/editor_open.h"

#include "calendar/calendar_math.h"
#include "calendar/date_text.h"
#include "editor/appt_load.h"
#include "editor/editor_form.h"
#include "editor/editor_state.h"
#include "editor/editor_text.h"
#include "editor/notes_pane.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "resources/editor_resources.h"
#include "settings/pretext.h"
#include "settings/settings_record.h"
#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "store/day_query.h"

namespace {

// The order must match BusyIndex, and that of kUnitTexts must match ReminderUnit, because the
// selected position is itself used as the value.
const WCHAR* const kStatusTexts[4] = {u"Busy", u"Free", u"Out of Office", u"Tentative"};
const WCHAR* const kUnitTexts[4] = {u"minute(s)", u"hour(s)", u"day(s)", u"week(s)"};

void AddTexts(int id, const WCHAR* const* texts, int count) {
  for (int i = 0; i < count; i++) SendMessageW(EditorItem(id), CB_ADDSTRING, 0, (LPARAM)texts[i]);
}

// The list selects the entry and the field shows it.
void SelectListEntry(int control, int field, int index) {
  // CB_SETCURSEL puts the entry's text into the combo, where CopyTextToField picks it up.
  SendMessageW(EditorItem(control), CB_SETCURSEL, (WPARAM)index, 0);
  CopyTextToField(control, field);
}

// The field and the combo show the text; the combo's equal entry is selected.
void ShowComboText(int control, int field, const WCHAR* text) {
  HWND combo = EditorItem(control);
  const LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text);
  // The search ignores case and changing the selection rewrites the combo's text, so the text is
  // set afterwards to appear exactly as given.
  SendMessageW(combo, CB_SETCURSEL, index == CB_ERR ? (WPARAM)-1 : (WPARAM)index, 0);
  SetWindowTextW(combo, text);
  SetWindowTextW(EditorItem(field), text);
}

void ShowReminderAmount(int32_t amount) {
  WCHAR text[12];
  wnsprintfW(text, 12, u"%d", (int)amount);
  ShowComboText(IDC_EDIT_REMIND_AMOUNT, IDC_FIELD_REMIND_AMOUNT, text);
}

// The state's start and end must be set before this runs. The day fractions are derived first
// because ShowTimes reads them.
void ShowDates() {
  editorState.startTime = TimeOfDayFraction(editorState.start);
  editorState.endTime = TimeOfDayFraction(editorState.end);
  SetPickerDate(IDC_START_DATE, editorState.start);
  SetPickerDate(IDC_END_DATE, editorState.end);
  ShowTimes();
}

}  // namespace

void ShowCategories() {
  SetWindowTextW(EditorItem(IDC_FIELD_CATEGORIES), editorState.categories ? editorState.categories : kNoCategories);
}

// Joining stops at the first name that joinAttendeeName refuses. That shortens the shown text
// only; the entries in editorState.attendees stay as they are.
void ShowAttendees() {
  WCHAR names[kAttendeeFieldChars] = {};
  for (int i = 0; i < editorState.attendeeCount; i++)
    if (!joinAttendeeName(names, kAttendeeFieldChars, editorState.attendees[i].name)) break;
  SetWindowTextW(EditorItem(IDC_FIELD_ATTENDEES), editorState.attendeeCount == 0 ? kNoAttendees : names);
}

void FillEditorLists() {
  FillTimeList(EditorItem(IDC_EDIT_START_TIME), settingsRecord.timeformat);
  FillTimeList(EditorItem(IDC_EDIT_END_TIME), settingsRecord.timeformat);
  AddTexts(IDC_EDIT_STATUS, kStatusTexts, 4);
  AddTexts(IDC_EDIT_REMIND_UNIT, kUnitTexts, 4);
  FillReminderAmounts(kUnitMinutes, true);
  loadPreTextToCB(EditorItem(IDC_EDIT_SUBJECT), kSubjectPretextDB);
  loadPreTextToCB(EditorItem(IDC_EDIT_LOCATION), kLocationPretextDB);
}

void FillNewAppointment() {
  EditorState& e = editorState;
  e.attendeeCount = 0;
  e.recurring = 0;
  e.busyIndex = kBusyBusy;
  e.allDay = 0;
  e.isPrivate = 0;
  e.reminderUnit = settingsRecord.defremindunits;
  e.remind = settingsRecord.defremindme;
  ClearNotesPane();
  e.start = WholeDay(e.dayShown) + (settingsRecord.defaultStartHour * 60 + settingsRecord.defaultStartMinute) / 1440.0;
  e.end = WholeDay(e.dayShown) + (settingsRecord.defaultEndHour * 60 + settingsRecord.defaultEndMinute) / 1440.0;
  ShowReminderAmount(settingsRecord.defremindtime);
  DeriveWorkingRecurrence(e.start, &e.working);
  ShowDates();
  SelectListEntry(IDC_EDIT_REMIND_UNIT, IDC_FIELD_REMIND_UNIT, e.reminderUnit);
  const WCHAR* category = settingsRecord.strdefcategory;
  const bool none = !category[0] || WStrCmp(category, u"(None)") == 0;
  SetEditorCategories(none ? nullptr : category);
  ShowCategories();
  ShowAttendees();
  SelectListEntry(IDC_EDIT_STATUS, IDC_FIELD_STATUS, kBusyBusy);
  HWND location = EditorItem(IDC_EDIT_LOCATION);
  const LRESULT previous = SendMessageW(location, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)settingsRecord.strprevlocation);
  SendMessageW(location, CB_SETCURSEL, previous == CB_ERR ? 0 : (WPARAM)previous, 0);
  CopyTextToField(IDC_EDIT_LOCATION, IDC_FIELD_LOCATION);
}

int FillExistingAppointment(int32_t editSeries) {
  EditorState& e = editorState;
  static AppointmentInfo info;  // 10 KB of texts: kept off the stack
  info = {};
  info.busyIndex = kBusyBusy;
  if (!loadAppointment(e.itemOid, &info, &e.attendees, &e.attendeeCount, &e.categories, &e.notes)) {
    ShowMessage(e.dialog, u"Error getting appointment info", u"Error", 0);
    return 0;
  }
  if (info.recurring && editSeries == 0) {
    if (!loadOccurrence(e.itemOid, &info, &e.attendees, &e.attendeeCount, &e.categories, &e.notes, e.dayShown,
                        &e.occurrenceMarker)) {
      ShowMessage(e.dialog, u"Error getting single occurrence appointment info", u"Error", 0);
      return 0;
    }
    e.occurrenceMode = 1;
    e.occurrenceStart = info.start;
  }
  if (e.notes.data) {
    setNotesData(e.notesPane, e.notes.data, e.notes.bytes);
    FreeNotesBlock(&e.notes);
  }
  e.busyIndex = info.busyIndex;
  e.remind = info.reminderSet;
  e.start = info.start;
  e.allDay = info.allDay;
  e.isPrivate = info.isPrivate;
  e.recurring = info.recurring;
  e.end = info.end;
  int32_t amount = 0;
  SplitReminderMinutes(info.reminderMinutes, &amount, &e.reminderUnit);
  e.loadedReminderMinutes = info.reminderSet ? info.reminderMinutes : -1;
  e.loadedReminderAmount = amount;
  e.loadedReminderUnit = e.reminderUnit;
  FillReminderAmounts(e.reminderUnit, true);
  ShowReminderAmount(amount);
  SelectListEntry(IDC_EDIT_REMIND_UNIT, IDC_FIELD_REMIND_UNIT, e.reminderUnit);
  ShowComboText(IDC_EDIT_SUBJECT, IDC_FIELD_SUBJECT, info.subject);
  ShowComboText(IDC_EDIT_LOCATION, IDC_FIELD_LOCATION, info.location);
  ShowDates();
  ShowCategories();
  ShowAttendees();
  SelectListEntry(IDC_EDIT_STATUS, IDC_FIELD_STATUS, e.busyIndex);
  if (e.recurring && readRecurrence(e.itemOid, &e.pattern)) {
    e.seriesLoaded = 1;
    const RecurrenceInfo& p = e.pattern;
    e.working = {p.longType,     p.longDayOfWeek, p.longDayOfMonth, p.longMonthOfYear,
                 p.longInterval, p.longInstance,  p.bNoEndDate,     p.longOccurrences};
  } else {
    DeriveWorkingRecurrence(e.start, &e.working);
  }
  return 1;
}

void ApplyLoadedState() {
  EditorState& e = editorState;
  HWND dialog = e.dialog;
  if (e.allDay == 1) CheckDlgButton(dialog, IDC_ALL_DAY, BST_CHECKED);
  if (e.remind == 1) CheckDlgButton(dialog, IDC_REMIND, BST_CHECKED);
  ShowReminderFields(e.remind == 1);
  if (e.isPrivate == 1) CheckDlgButton(dialog, IDC_PRIVATE, BST_CHECKED);
  HWND occurs = EditorItem(IDC_EDIT_OCCURS);
  // These two must be the only entries when FillOccursEntries runs, since it inserts its three
  // between them.
  SendMessageW(occurs, CB_ADDSTRING, 0, (LPARAM)u"Once");
  SendMessageW(occurs, CB_ADDSTRING, 0, (LPARAM)u"<Edit pattern...>");
  FillOccursEntries(e.start);
  if (e.recurring == 0) {
    SelectListEntry(IDC_EDIT_OCCURS, IDC_FIELD_OCCURS, kOccursOnce);
  } else {
    const int entry = OccursEntryForPattern();
    if (entry >= 0) SelectListEntry(IDC_EDIT_OCCURS, IDC_FIELD_OCCURS, entry);
    // A daily series shown as "Once" keeps its pickers, so its times stay in their column.
    PlaceTimeFields(entry != kOccursOnce);
  }
  // Comes after the selection above, which it reads back from the occurs list.
  ApplyRowLayout();
  // For a single occurrence these controls are locked, while the subject, location, time and
  // status fields are left alone.
  if (e.occurrenceMode == 1) {
    for (int id : {IDC_REMIND, IDC_PRIVATE, IDC_FIELD_OCCURS, IDC_FIELD_REMIND_AMOUNT, IDC_FIELD_REMIND_UNIT,
                   IDC_FIELD_CATEGORIES, IDC_FIELD_ATTENDEES})
      EnableWindow(EditorItem(id), FALSE);
  }
}
