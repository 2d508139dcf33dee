#include "editor/editor_form.h"

#include "calendar/date_text.h"
#include "common/draw_helpers.h"
#include "common/shell_state.h"
#include "editor/editor_state.h"
#include "editor/editor_text.h"
#include "platform/base/variant_time.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/locale/locale.h"
#include "platform/user/user.h"
#include "resources/editor_resources.h"
#include "settings/settings_record.h"
#include "store/day_query.h"

// A control of 0 marks a field without an in-place editor. The array's size is fixed by
// kFieldPairCount, so a new pair needs that constant raised too.
const FieldPair kFieldPairs[kFieldPairCount] = {
    {IDC_FIELD_SUBJECT, IDC_EDIT_SUBJECT},
    {IDC_FIELD_LOCATION, IDC_EDIT_LOCATION},
    {IDC_FIELD_START_TIME, IDC_EDIT_START_TIME},
    {IDC_FIELD_END_TIME, IDC_EDIT_END_TIME},
    {IDC_FIELD_OCCURS, IDC_EDIT_OCCURS},
    {IDC_FIELD_REMIND_AMOUNT, IDC_EDIT_REMIND_AMOUNT},
    {IDC_FIELD_REMIND_UNIT, IDC_EDIT_REMIND_UNIT},
    {IDC_FIELD_CATEGORIES, 0},
    {IDC_FIELD_ATTENDEES, 0},
    {IDC_FIELD_STATUS, IDC_EDIT_STATUS},
};

namespace {

constexpr int kEntryChars = 80;

RECT ItemRect(int id) { return ControlRectIn(editorState.dialog, id); }

void MoveToX(int id, int x) {
  const RECT rect = ItemRect(id);
  SetWindowPos(EditorItem(id), nullptr, x, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Show(int id, bool show) { ShowWindow(EditorItem(id), show ? SW_SHOW : SW_HIDE); }

// The locale's text of the date in a picture such as "dddd" or "MMMM".
void DateText(DATE date, const WCHAR* picture, WCHAR* out) {
  SYSTEMTIME time = {};
  VariantTimeToSystemTime(date, &time);
  out[0] = 0;
  GetDateFormatW(LOCALE_SYSTEM_DEFAULT, 0, &time, picture, out, kEntryChars);
}

}  // namespace

HWND EditorItem(int id) { return GetDlgItem(editorState.dialog, id); }

// With fromList the selected entry's own text is read, because during a selection-change
// notification the combo's edit part still holds the previous text. Without a selection the edit
// text is used after all.
bool ReadComboTime(HWND combo, bool fromList, double* time) {
  WCHAR text[kEditorLocationChars];
  const int selected = (int)SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (fromList && selected >= 0) SendMessageW(combo, CB_GETLBTEXT, selected, (LPARAM)text);
  else GetWindowTextW(combo, text, kEditorLocationChars);
  return parseTimeText(text, time) == 1;
}

int EditingControlOf(int field) {
  for (const FieldPair& pair : kFieldPairs)
    if (pair.field == field) return pair.control;
  return 0;
}

DATE ReadPickerDate(HWND picker) {
  SYSTEMTIME time = {};
  if (SendMessageW(picker, DTM_GETSYSTEMTIME, 0, (LPARAM)&time) != GDT_VALID) return 0;
  // The control carries a time of day as well. Clearing it gives a whole date, which can be
  // compared with others and added to a day fraction.
  time.wHour = time.wMinute = time.wSecond = time.wMilliseconds = 0;
  DATE date = 0;
  SystemTimeToVariantTime(&time, &date);
  return date;
}

void WritePickerDate(HWND picker, DATE date) {
  SYSTEMTIME time = {};
  VariantTimeToSystemTime(WholeDay(date), &time);
  SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, (LPARAM)&time);
}

DATE PickerDate(int id) { return ReadPickerDate(EditorItem(id)); }

void SetPickerDate(int id, DATE date) {
  // The flag covers just the synchronous send, so code that runs inside it can tell this change
  // from the user's.
  editorState.settingPicker = 1;
  WritePickerDate(EditorItem(id), date);
  editorState.settingPicker = 0;
}

void ShowTime(int field, int combo, double time) {
  WCHAR text[kTimeTextChars];
  FormatTime(time, text, settingsRecord.timeformat);
  SetWindowTextW(EditorItem(field), text);
  SetTimeCombo(EditorItem(combo), time, settingsRecord.timeformat);
}

void ShowTimes() {
  ShowTime(IDC_FIELD_START_TIME, IDC_EDIT_START_TIME, editorState.startTime);
  ShowTime(IDC_FIELD_END_TIME, IDC_EDIT_END_TIME, editorState.endTime);
}

void PlaceTimeFields(bool atPickers) {
  const int startX = atPickers ? ItemRect(IDC_START_DATE).left : editorState.timeColumnX;
  const int endX = atPickers ? ItemRect(IDC_END_DATE).left : editorState.timeColumnX;
  MoveToX(IDC_FIELD_START_TIME, startX);
  MoveToX(IDC_EDIT_START_TIME, startX);
  MoveToX(IDC_FIELD_END_TIME, endX);
  MoveToX(IDC_EDIT_END_TIME, endX);
}

void FillOccursEntries(DATE start) {
  HWND occurs = EditorItem(IDC_EDIT_OCCURS);
  // Deleting and reinserting entries can drop the selection, so its position is kept and set again
  // at the end; each kind of entry comes back at the same position.
  const int selected = (int)SendMessageW(occurs, CB_GETCURSEL, 0, 0);
  // The first call finds just the two fixed entries and deletes nothing. A later call finds five
  // and deletes position 1 three times, which leaves the first and the last. The inserts at 1, 2
  // and 3 then push the last entry back to position 4.
  for (int i = 0; i < 3 && SendMessageW(occurs, CB_GETCOUNT, 0, 0) > 2; i++)
    SendMessageW(occurs, CB_DELETESTRING, kOccursWeekly, 0);
  SYSTEMTIME date = {};
  VariantTimeToSystemTime(start, &date);
  WCHAR name[kEntryChars];
  WCHAR entry[kEntryChars];
  DateText(start, u"dddd", name);
  wnsprintfW(entry, kEntryChars, u"Every %s", name);
  SendMessageW(occurs, CB_INSERTSTRING, kOccursWeekly, (LPARAM)entry);
  wnsprintfW(entry, kEntryChars, u"Every %d of the month", (int)date.wDay);
  SendMessageW(occurs, CB_INSERTSTRING, kOccursMonthly, (LPARAM)entry);
  DateText(start, u"MMMM", name);
  wnsprintfW(entry, kEntryChars, u"Every %s %d", name, (int)date.wDay);
  SendMessageW(occurs, CB_INSERTSTRING, kOccursYearly, (LPARAM)entry);
  if (selected >= 0) SendMessageW(occurs, CB_SETCURSEL, selected, 0);
}

// A weekly pattern with mask 2, interval 1 and no end gives kOccursWeekly. Mask 10 (two days),
// interval 2 or an end date gives kOccursPattern instead, because the short entries can't express
// them.
int OccursEntryForPattern() {
  const RecurrenceInfo& p = editorState.pattern;
  int entry = -1;
  switch (p.longType) {
    case 0: entry = isSingleDayMask(p.longDayOfWeek) ? kOccursOnce : kOccursPattern; break;
    case 1: entry = isSingleDayMask(p.longDayOfWeek) && p.longInterval == 1 ? kOccursWeekly : kOccursPattern; break;
    case 2: entry = p.longInterval <= 1 ? kOccursMonthly : kOccursPattern; break;
    case 5: entry = p.bNoEndDate == 1 ? kOccursYearly : kOccursPattern; break;
    case 3:
    case 6: return kOccursPattern;
    default: return -1;
  }
  return p.bNoEndDate == 0 ? kOccursPattern : entry;
}

// The occurs entry must be selected before this runs. No selection (-1) is laid out like a series,
// with the pickers hidden.
void ApplyRowLayout() {
  const int entry = (int)SendMessageW(EditorItem(IDC_EDIT_OCCURS), CB_GETCURSEL, 0, 0);
  const bool once = entry == kOccursOnce;
  const bool allDay = editorState.allDay == 1;
  Show(IDC_LABEL_ALLDAY_START, allDay && !once);
  Show(IDC_LABEL_ALLDAY_END, allDay && !once);
  Show(IDC_START_DATE, once);
  Show(IDC_END_DATE, once);
  Show(IDC_FIELD_START_TIME, !allDay);
  Show(IDC_FIELD_END_TIME, !allDay);
  InvalidateRect(editorState.dialog, nullptr, TRUE);
}

void FillReminderAmounts(int32_t unit, bool withZero) {
  static const WCHAR* const kMinutes[] = {u"0", u"1", u"5", u"10", u"15", u"30", u"45"};
  HWND amount = EditorItem(IDC_EDIT_REMIND_AMOUNT);
  WCHAR typed[kEntryChars];
  // CB_RESETCONTENT also clears the edit part, so the typed amount is kept and put back, even when
  // the new list doesn't offer it.
  GetWindowTextW(amount, typed, kEntryChars);
  SendMessageW(amount, CB_RESETCONTENT, 0, 0);
  if (unit == kUnitMinutes) {
    for (size_t i = withZero ? 0 : 1; i < sizeof(kMinutes) / sizeof(kMinutes[0]); i++)
      SendMessageW(amount, CB_ADDSTRING, 0, (LPARAM)kMinutes[i]);
  } else {
    const int last = unit == kUnitWeeks ? 3 : 6;
    WCHAR entry[8];
    for (int n = withZero ? 0 : 1; n <= last; n++) {
      wnsprintfW(entry, 8, u"%d", n);
      SendMessageW(amount, CB_ADDSTRING, 0, (LPARAM)entry);
    }
  }
  SetWindowTextW(amount, typed);
}

void ShowReminderFields(bool show) {
  Show(IDC_LABEL_REMINDER, show);
  Show(IDC_FIELD_REMIND_AMOUNT, show);
  Show(IDC_FIELD_REMIND_UNIT, show);
  // Hiding takes the editing combos along. Showing brings back only the value fields and leaves
  // the combos as they are.
  if (!show) {
    Show(IDC_EDIT_REMIND_AMOUNT, false);
    Show(IDC_EDIT_REMIND_UNIT, false);
  }
}

void CopyTextToField(int control, int field) {
  WCHAR text[kEditorSubjectChars];
  GetWindowTextW(EditorItem(control), text, kEditorSubjectChars);
  SetWindowTextW(EditorItem(field), text);
}

int UnderlineRows() { return shellState.thinPenWidth + shellState.thinPenWidth / 2; }
