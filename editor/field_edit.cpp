#include "editor/field_edit.h"

#include <cmath>

#include "editor/editor_form.h"
#include "editor/editor_open.h"
#include "editor/editor_state.h"
#include "editor/editor_text.h"
#include "editor/picker.h"
#include "editor/recurrence_wizard.h"
#include "platform/base/local_heap.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/shell/sip.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "resources/editor_resources.h"
#include "common/dispatch.h"
#include "common/draw_helpers.h"
#include "common/shell_state.h"
#include "store/day_query.h"

namespace {

constexpr int kFieldPaintChars = 200;  // a field shows at most 199 characters
constexpr COLORREF kUnderlineOn = RGB(0, 0, 200);
constexpr COLORREF kGrey = RGB(128, 128, 128);

// Each subclassed window's own procedure, by control identifier.
struct BaseProc {
  int id;
  WNDPROC proc;
};
// Filled by SubclassEditorField and searched by control identifier, so two subclassed windows with
// the same identifier would share one entry.
BaseProc baseProcs[16];
int baseProcCount = 0;

WNDPROC BaseProcOf(HWND hwnd) {
  const int id = GetDlgCtrlID(hwnd);
  for (int i = 0; i < baseProcCount; i++)
    if (baseProcs[i].id == id) return baseProcs[i].proc;
  // Also reached by messages that arrive after the window procedure is replaced but before its
  // entry is stored.
  return DefWindowProcW;
}

bool IsDrawnField(int id) { return id != IDC_START_DATE && id != IDC_END_DATE; }
bool IsAllDayLabel(int id) { return id == IDC_LABEL_ALLDAY_START || id == IDC_LABEL_ALLDAY_END; }

void PaintField(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, (HBRUSH)GetStockObject(WHITE_BRUSH));
  const bool enabled = IsWindowEnabled(hwnd) != FALSE;
  const int pen = shellState.thinPenWidth;
  DrawColorLine(dc, 0, client.bottom - pen, client.right, client.bottom - pen, enabled ? kUnderlineOn : kGrey, pen);
  const int s = shellState.lowDpi == 1 ? 3 : 8;
  const int c = (int)(1.5 * s);
  const int id = GetDlgCtrlID(hwnd);
  if (!IsAllDayLabel(id)) {
    const int y0 = (client.bottom - s) / 2 - 2;
    const POINT corners[3] = {{client.right - c - s, y0}, {client.right - c, y0 + s}, {client.right - c + s, y0}};
    const COLORREF arrow = enabled ? RGB(0, 0, 0) : kGrey;
    HBRUSH brush = CreateSolidBrush(arrow);
    HPEN outline = CreatePen(PS_SOLID, 1, arrow);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, outline);
    Polygon(dc, corners, 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    DeleteObject(outline);
  }
  WCHAR text[kFieldPaintChars];
  GetWindowTextW(hwnd, text, kFieldPaintChars);
  HGDIOBJ oldFont = SelectObject(dc, (HFONT)SendMessageW(hwnd, WM_GETFONT, 0, 0));
  // The text may run up to the arrow: at 192 dpi a wider gap would cut a time like "10:00 AM".
  // It stands above the underline: a low row leaves no room below it.
  RECT area = {shellState.lowDpi == 1 ? 0 : 1, 0, IsAllDayLabel(id) ? client.right : client.right - c - s - 1,
               client.bottom - UnderlineRows()};
  FitTextWithDots(dc, text, area.right - area.left);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, enabled ? RGB(0, 0, 0) : kGrey);
  DrawTextW(dc, text, -1, &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

// ---- the tap on a field ----

bool IsListOnly(int field) {
  return field == IDC_FIELD_OCCURS || field == IDC_FIELD_REMIND_UNIT || field == IDC_FIELD_STATUS;
}

// The categories field takes the picked labels, or none.
void PickCategories() {
  const PickerRequest request = {kPickCategories, editorState.categories, 0, nullptr};
  if (RunPicker(request) != 1) return;
  SetEditorCategories(pickerResults.text);
  ShowCategories();
}

// The attendees become the picked contacts, each at its first address;
// only then does the save rewrite the recipients.
void PickAttendees() {
  const PickerRequest request = {kPickAttendees, nullptr, editorState.attendeeCount, editorState.attendees};
  if (RunPicker(request) != 1) return;
  AttendeeEntry* attendees = nullptr;
  const int32_t count = BuildAttendees(pickerResults.contacts, pickerResults.contactCount, &attendees);
  if (editorState.attendees) LocalFree(editorState.attendees);
  editorState.attendees = attendees;
  editorState.attendeeCount = count;
  editorState.attendeesChanged = 1;
  ShowAttendees();
}

void OpenField(int field) {
  if (field == IDC_FIELD_CATEGORIES) return PickCategories();
  if (field == IDC_FIELD_ATTENDEES) return PickAttendees();
  const int id = EditingControlOf(field);
  if (id == 0) return;
  HWND control = EditorItem(id);
  ShowWindow(EditorItem(field), SW_HIDE);
  ShowWindow(control, SW_SHOW);
  SetFocus(control);
  if (IsListOnly(field)) {
    SendMessageW(control, CB_SHOWDROPDOWN, TRUE, 0);
    return;
  }
  SendMessageW(control, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  COMBOBOXINFO info = {};
    info.cbSize = sizeof(COMBOBOXINFO);
  GetComboBoxInfo(control, &info);
  if (editorState.tapPoint.x > info.rcItem.right) SendMessageW(control, CB_SHOWDROPDOWN, TRUE, 0);
  else SipShowIM(SIPF_ON);
}

// Only swaps visibility, so a second call for the same pair, as when focus leaves after the list
// has closed, changes nothing. Copying the value is left to the caller.
void CloseControl(int id, int field) {
  ShowWindow(EditorItem(field), SW_SHOW);
  ShowWindow(EditorItem(id), SW_HIDE);
}

int FieldOf(int control) {
  for (const FieldPair& pair : kFieldPairs)
    if (pair.control == control) return pair.field;
  return 0;
}

// ---- times and dates ----

// The entry's time, or the combo's text read as a time; false when neither reads.
bool ComboTime(int id, bool fromSelection, double* time) { return ReadComboTime(EditorItem(id), fromSelection, time); }

// Keeps start and end equal to their dates plus the two times.
void SyncStartEnd() {
  editorState.start = WholeDay(editorState.start) + editorState.startTime;
  // endTime can be 1.0 or more after StartTimeChosen carries an appointment past midnight. Only
  // its fraction is added here, because the extra day is already in the end date.
  editorState.end = WholeDay(editorState.end) + (editorState.endTime - std::floor(editorState.endTime));
}

void SetEndDate(DATE day) {
  editorState.end = WholeDay(day);
  SyncStartEnd();
  SetPickerDate(IDC_END_DATE, editorState.end);
}

// Commits a typed time when focus leaves the combo, then rewrites both field and combo from the
// stored value, so the text is shown in the standard form.
void LeaveTimeCombo(int id) {
  const bool start = id == IDC_EDIT_START_TIME;
  double time = 0;
  // A text that reads no time puts back the time the combo held.
  if (ComboTime(id, false, &time)) (start ? editorState.startTime : editorState.endTime) = time;
  SyncStartEnd();
  ShowTime(FieldOf(id), id, start ? editorState.startTime : editorState.endTime);
}

// Moves the end along with the start so that the length stays the same. For 22:00 to 01:00 the
// difference is -21 hours, plus one day gives 3 hours; choosing 20:00 then ends at 23:00.
void StartTimeChosen(bool picked) {
  double time = 0;
  if (!picked || !ComboTime(IDC_EDIT_START_TIME, true, &time)) {
    ShowTime(IDC_FIELD_START_TIME, IDC_EDIT_START_TIME, editorState.startTime);
    return;
  }
  double length = editorState.endTime - editorState.startTime;
  if (editorState.endTime < editorState.startTime) length += 1.0;
  editorState.startTime = time;
  editorState.endTime = time + length;
  editorState.pattern.startTime = editorState.startTime;
  editorState.pattern.endTime = editorState.endTime;
  ShowTimes();
  // An endTime of 1.0 or more lies past midnight: 23:00 plus 2 hours gives about 1.04, so the end
  // date becomes the day after the start.
  SetEndDate(WholeDay(editorState.start) + (editorState.endTime < 1.0 ? 0 : 1));
}

void EndTimeChosen(bool picked) {
  double time = 0;
  // Takes over the start combo's current text first, since the comparison below depends on the
  // start time.
  if (ComboTime(IDC_EDIT_START_TIME, false, &time)) editorState.startTime = time;
  if (!picked || !ComboTime(IDC_EDIT_END_TIME, true, &time)) {
    ShowTime(IDC_FIELD_END_TIME, IDC_EDIT_END_TIME, editorState.endTime);
    return;
  }
  editorState.endTime = time;
  // An end earlier than the start means the next day, unless the end date is already later: 22:00
  // to 01:00 on one date moves the end date on by one.
  if (editorState.endTime < editorState.startTime && WholeDay(editorState.end) <= WholeDay(editorState.start))
    SetEndDate(WholeDay(editorState.start) + 1);
  // Needed when the branch above is not taken; SetEndDate has its own call.
  SyncStartEnd();
  ShowTime(IDC_FIELD_END_TIME, IDC_EDIT_END_TIME, editorState.endTime);
  editorState.pattern.startTime = editorState.startTime;
  editorState.pattern.endTime = editorState.endTime;
}

void StartDateChosen() {
  const DATE picked = PickerDate(IDC_START_DATE);
  if (picked == 0) return;
  // Measured before start is overwritten, so the span in days survives: the 3rd to the 5th, moved
  // to the 10th, ends on the 12th.
  const DATE days = WholeDay(editorState.end) - WholeDay(editorState.start);
  editorState.start = picked;
  SetEndDate(picked + days);
  FillOccursEntries(picked);
  WorkingRecurrence derived;
  DeriveWorkingRecurrence(picked, &derived);
  // Only the fields that follow from the date are copied. Interval, instance, kind and occurrence
  // count keep the values in working.
  editorState.working.monthOfYear = derived.monthOfYear;
  editorState.working.dayOfWeekMask = derived.dayOfWeekMask;
  editorState.working.dayOfMonth = derived.dayOfMonth;
  InvalidateRect(EditorItem(IDC_START_DATE), nullptr, FALSE);
}

void EndDateChosen() {
  const DATE picked = PickerDate(IDC_END_DATE);
  if (picked == 0) return;
  editorState.end = picked;
  // An end date before the start pulls the start back to the same day, so the dates never stay in
  // reverse order here.
  if (WholeDay(picked) < WholeDay(editorState.start)) {
    editorState.start = WholeDay(picked);
    SetPickerDate(IDC_START_DATE, editorState.start);
  }
  SyncStartEnd();
  InvalidateRect(EditorItem(IDC_END_DATE), nullptr, FALSE);
}

// ---- occurs ----

void QuickPattern(int32_t kind) {
  RecurrenceInfo& p = editorState.pattern;
  const WorkingRecurrence& w = editorState.working;
  p.longType = kind;
  p.patternStart = WholeDay(editorState.start);
  // Type 1 repeats by weekday mask, the other types by day of month, and only type 5 also needs a
  // month. Fields that a type does not use are zeroed, so nothing remains from an earlier pattern.
  p.longDayOfWeek = kind == 1 ? w.dayOfWeekMask : 0;
  p.longDayOfMonth = kind == 1 ? 0 : w.dayOfMonth;
  p.longMonthOfYear = kind == 5 ? w.monthOfYear : 0;
  p.patternEnd = kNoEndDate;
  p.bNoEndDate = 1;
  p.longOccurrences = -1;
  p.longInterval = 1;
  p.longInstance = 0;
  p.startTime = editorState.startTime;
  p.endTime = editorState.endTime;
}

// Loads the pattern before the wizard opens; TakeWizardPattern copies the same rule fields back
// afterwards. A rule field added to one belongs in the other too.
void PatternFromWorkingFields() {
  RecurrenceInfo& p = editorState.pattern;
  const WorkingRecurrence& w = editorState.working;
  p.patternStart = WholeDay(editorState.start);
  p.patternEnd = WholeDay(editorState.end);
  p.startTime = editorState.startTime;
  p.endTime = editorState.endTime;
  p.longInterval = w.interval;
  p.longDayOfWeek = w.dayOfWeekMask;
  p.longInstance = w.instance;
  p.longType = w.kind;
  p.longDayOfMonth = w.dayOfMonth;
  p.longMonthOfYear = w.monthOfYear;
  p.longOccurrences = w.occurrences;
  p.bNoEndDate = w.noEnd;
  p.allDay = editorState.allDay;
}

// The wizard's pattern into the working fields, the dates and the times.
void TakeWizardPattern() {
  const RecurrenceInfo& p = editorState.pattern;
  WorkingRecurrence& w = editorState.working;
  w.noEnd = p.bNoEndDate;
  w.interval = p.longInterval;
  w.dayOfWeekMask = p.longDayOfWeek;
  w.instance = p.longInstance;
  w.kind = p.longType;
  w.dayOfMonth = p.longDayOfMonth;
  w.monthOfYear = p.longMonthOfYear;
  w.occurrences = p.longOccurrences;
  editorState.startTime = p.startTime;
  editorState.endTime = p.endTime;
  // The dates are rebuilt from the pattern, because the wizard may change its first and last day
  // as well as the times.
  editorState.start = WholeDay(p.patternStart) + p.startTime;
  editorState.end = WholeDay(p.patternEnd) + p.endTime;
  SetPickerDate(IDC_START_DATE, editorState.start);
  SetPickerDate(IDC_END_DATE, editorState.end);
  ShowTimes();
  FillOccursEntries(editorState.start);
}

// "<Edit pattern...>": the wizard starts from the working fields. False when
// it was cancelled: the pattern is then as it was before the choice.
bool EditPattern() {
  // The wizard edits editorState.pattern in place and the next call overwrites it too, so the copy
  // has to be taken before both. The working fields are written only after the wizard returns 1.
  const RecurrenceInfo before = editorState.pattern;
  PatternFromWorkingFields();
  if (RunRecurrenceWizard(&editorState.pattern) != 1) {
    editorState.pattern = before;
    return false;
  }
  TakeWizardPattern();
  return true;
}

// A cancelled wizard leaves the occurs field, its list and the recurring
// flag as they were before the choice.
void RestoreOccurs(const WCHAR* shown, int32_t recurring) {
  editorState.recurring = recurring;
  SetWindowTextW(EditorItem(IDC_FIELD_OCCURS), shown);
  HWND occurs = EditorItem(IDC_EDIT_OCCURS);
  int entry = (int)SendMessageW(occurs, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)shown);
  // When the list has no entry with the old text, the entry is chosen from the restored recurring
  // flag. CB_SETCURSEL sends no selection notification, so this does not start another choice.
  if (entry < 0) entry = recurring == 1 ? OccursEntryForPattern() : kOccursOnce;
  SendMessageW(occurs, CB_SETCURSEL, (WPARAM)entry, 0);
}

// A stored series shows the last day of its pattern as its end; made a
// single appointment it ends as one occurrence would.
void EndAsOneOccurrence() {
  // Whole days past the start date: 23:00 is 1380 minutes, plus 120 gives 1500, and 1500 / 1440 is
  // 1, the next day. Rounding keeps a fraction just below a full minute from losing that minute.
  const long minutes = (long)std::lround(editorState.startTime * 1440.0) + editorState.pattern.longDuration;
  SetEndDate(WholeDay(editorState.start) + minutes / 1440);
}

// shown: what the occurs field showed before the choice.
void OccursChosen(const WCHAR* shown) {
  const int entry = (int)SendMessageW(EditorItem(IDC_EDIT_OCCURS), CB_GETCURSEL, 0, 0);
  if (entry < 0) return;
  // Has to run while editorState.recurring still holds the old value, which the lines below save
  // and replace.
  if (entry == kOccursOnce && editorState.recurring == 1 && editorState.seriesLoaded == 1) EndAsOneOccurrence();
  const int32_t recurring = editorState.recurring;
  editorState.recurring = entry == kOccursOnce ? 0 : 1;
  switch (entry) {
    case kOccursWeekly: QuickPattern(1); break;
    case kOccursMonthly: QuickPattern(2); break;
    case kOccursYearly: QuickPattern(5); break;
    case kOccursPattern:
      if (!EditPattern()) {
        // The early return skips the layout calls, because the restored flag matches the layout
        // already on screen.
        RestoreOccurs(shown, recurring);
        return;
      }
      break;
  }
  PlaceTimeFields(entry != kOccursOnce);
  ApplyRowLayout();
}

// ---- list choices and leaving ----

void ListClosed(int id, bool picked) {
  HWND combo = EditorItem(id);
  const int field = FieldOf(id);
  // A list can close with OK and no entry selected (CB_GETCURSEL is then negative), which counts
  // as no choice.
  const bool selected = picked && SendMessageW(combo, CB_GETCURSEL, 0, 0) >= 0;
  switch (id) {
    case IDC_EDIT_SUBJECT:
    case IDC_EDIT_LOCATION:
      if (!selected) return;
      CopyTextToField(id, field);
      editorState.caretTarget = combo;
      // The combo is still closing its list when this notification arrives and sets its own text
      // selection afterwards. The caret is therefore moved later, by HandleCaretTimer.
      SetTimer(editorState.dialog, TIMER_EDITOR_CARET, TIMER_EDITOR_CARET_PERIOD, nullptr);
      return;
    // The time combos stay open after a choice, like subject and location; ControlLeft closes them
    // when focus moves on.
    case IDC_EDIT_START_TIME: StartTimeChosen(selected); return;
    case IDC_EDIT_END_TIME: EndTimeChosen(selected); return;
    case IDC_EDIT_REMIND_AMOUNT:
      if (selected) CopyTextToField(id, field);
      CloseControl(id, field);
      return;
    case IDC_EDIT_REMIND_UNIT:
      CloseControl(id, field);
      if (!selected) return;
      CopyTextToField(id, field);
      // The list index is stored as the unit, so the order of the entries must match the unit
      // numbering.
      editorState.reminderUnit = (int32_t)SendMessageW(combo, CB_GETCURSEL, 0, 0);
      FillReminderAmounts(editorState.reminderUnit, false);
      return;
    case IDC_EDIT_STATUS:
      CloseControl(id, field);
      if (selected) CopyTextToField(id, field);
      return;
    case IDC_EDIT_OCCURS: {
      CloseControl(id, field);
      if (!selected) return;
      WCHAR shown[kFieldPaintChars];
      // The old text must be read before CopyTextToField replaces it, as a cancelled wizard needs
      // it to restore the field.
      GetWindowTextW(EditorItem(field), shown, kFieldPaintChars);
      CopyTextToField(id, field);
      OccursChosen(shown);
      return;
    }
  }
}

void ControlLeft(int id) {
  const int field = FieldOf(id);
  switch (id) {
    case IDC_EDIT_SUBJECT:
    case IDC_EDIT_LOCATION: CopyTextToField(id, field); break;
    case IDC_EDIT_REMIND_AMOUNT: {
      WCHAR text[kEditorLocationChars];
      GetWindowTextW(EditorItem(id), text, kEditorLocationChars);
      // IsDigitsText also trims the text in place, so " 15 " is written back as "15"; empty or
      // non-numeric text becomes "1". The combo is updated first because the field is copied from
      // it.
      if (!IsDigitsText(text)) WStrCopy(text, kEditorLocationChars, u"1");
      SetWindowTextW(EditorItem(id), text);
      CopyTextToField(id, field);
      break;
    }
    case IDC_EDIT_START_TIME:
    case IDC_EDIT_END_TIME: LeaveTimeCombo(id); break;
  }
  // Controls without a case above have nothing to commit on leaving and are only hidden.
  CloseControl(id, field);
}

bool IsFieldId(int id) { return EditingControlOf(id) != 0 || id == IDC_FIELD_CATEGORIES || id == IDC_FIELD_ATTENDEES; }

// ---- the value fields' own messages ----

LRESULT PassOn(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(BaseProcOf(hwnd), hwnd, message, wParam, lParam);
}

// Enabling and disabling only repaint: the field draws its own grey.
LRESULT OnFieldEnable(HWND hwnd, UINT, WPARAM, LPARAM) {
  // The message is not passed on, so the base procedure does not draw its own disabled look over
  // the field.
  InvalidateRect(hwnd, nullptr, FALSE);
  return 0;
}

LRESULT OnFieldPaint(HWND hwnd, UINT, WPARAM, LPARAM) {
  PaintField(hwnd);
  return 0;
}

// Reports the background as erased, since PaintField fills the whole client area itself; a
// separate erase would only flicker.
LRESULT OnFieldErase(HWND, UINT, WPARAM, LPARAM) { return 1; }

// The tap position decides between the list and the input panel.
LRESULT OnFieldStylusDown(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Stored before the base procedure runs, because that is what sends the click notification, and
  // OpenField then reads the point. The casts to short keep negative coordinates negative.
  editorState.tapPoint = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
  return PassOn(hwnd, message, wParam, lParam);
}

const MessageRow kFieldMessages[] = {
    {WM_ENABLE, OnFieldEnable},
    {WM_PAINT, OnFieldPaint},
    {WM_ERASEBKGND, OnFieldErase},
    {WM_LBUTTONDOWN, OnFieldStylusDown},
};

}  // namespace

// Call this once per window: a second call would store fieldWindowProc as its own base procedure,
// and PassOn would then recurse without end.
void SubclassEditorField(HWND field) {
  if (baseProcCount >= 16) return;
  const int id = GetDlgCtrlID(field);
  WNDPROC base = (WNDPROC)SetWindowLongPtrW(field, GWL_WNDPROC, (LONG_PTR)fieldWindowProc);
  for (int i = 0; i < baseProcCount; i++)
    if (baseProcs[i].id == id) {
      // A window created again under a known identifier replaces the old entry instead of taking
      // another of the 16.
      baseProcs[i].proc = base;
      return;
    }
  baseProcs[baseProcCount++] = {id, base};
}

LRESULT fieldWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!IsDrawnField(GetDlgCtrlID(hwnd))) return CallWindowProcW(BaseProcOf(hwnd), hwnd, message, wParam, lParam);
  // Messages without a row in kFieldMessages go to PassOn and so to the control's own procedure.
  return Dispatch(kFieldMessages, hwnd, message, wParam, lParam, PassOn);
}

bool HandleFieldCommand(int id, int code) {
  if (IsFieldId(id)) {
    if (code == STN_CLICKED) OpenField(id);
    return true;
  }
  // A nonzero field marks id as an editing control. Its other notifications are reported as
  // handled without any action.
  if (FieldOf(id) != 0) {
    switch (code) {
      case CBN_SELENDOK: ListClosed(id, true); break;
      case CBN_SELENDCANCEL: ListClosed(id, false); break;
      case CBN_KILLFOCUS: ControlLeft(id); break;
    }
    return true;
  }
  switch (id) {
    case IDC_ALL_DAY:
      if (code != BN_CLICKED) return true;
      editorState.allDay = IsDlgButtonChecked(editorState.dialog, IDC_ALL_DAY) == BST_CHECKED ? 1 : 0;
      ApplyRowLayout();
      return true;
    case IDC_REMIND:
      if (code != BN_CLICKED) return true;
      editorState.remind = IsDlgButtonChecked(editorState.dialog, IDC_REMIND) == BST_CHECKED ? 1 : 0;
      ShowReminderFields(editorState.remind == 1);
      return true;
    case IDC_PRIVATE:
      return true;  // read when saving
  }
  return false;
}

void HandlePickerNotify(int id, UINT code) {
  // The date handlers call SetPickerDate themselves, and notifications that arrive while this flag
  // is set must not run those handlers again.
  if (editorState.settingPicker) return;
  if (code == DTN_DROPDOWN) {
    InvalidateRect(EditorItem(id), nullptr, FALSE);
    return;
  }
  // A date changed from the keys, or picked in the calendar as it closes.
  if (code != DTN_CLOSEUP && code != DTN_DATETIMECHANGE) return;
  if (id == IDC_START_DATE) StartDateChosen();
  else if (id == IDC_END_DATE) EndDateChosen();
}

void HandleCaretTimer() {
  // A window timer repeats until it is killed, so stopping it first makes this run once for each
  // list choice.
  KillTimer(editorState.dialog, TIMER_EDITOR_CARET);
  if (!editorState.caretTarget) return;
  const int length = GetWindowTextLengthW(editorState.caretTarget);
  // The selection starts at the text's length and so is empty, which leaves the caret after the
  // last character and the text unselected.
  SendMessageW(editorState.caretTarget, CB_SETEDITSEL, 0, MAKELPARAM(length, -1));
  editorState.caretTarget = nullptr;
}
