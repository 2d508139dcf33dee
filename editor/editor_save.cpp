#include "editor/editor_save.h"

#include <cmath>

#include "editor/appt_save.h"
#include "editor/editor_dialog.h"
#include "editor/editor_form.h"
#include "editor/editor_state.h"
#include "editor/editor_text.h"
#include "editor/notes_pane.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/user/message_box.h"
#include "platform/user/user.h"
#include "resources/editor_resources.h"
#include "settings/pretext.h"
#include "settings/settings_record.h"
#include "settings/settings_registry.h"
#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "store/day_query.h"

namespace {

constexpr int kMaxLengthDays = 31;
constexpr long kMaxReminderMinutes = 64800;  // 45 days
constexpr double kAllDayEndTime = 0.0208333;  // half an hour, as the store's all-day form expects
constexpr unsigned int kCheckFlags = 48;      // exclamation icon, OK
constexpr unsigned int kQuestionFlags = 51;   // exclamation icon, Yes, No and Cancel

// The gathered texts: the save points into them.
struct GatheredTexts {
  WCHAR subject[kEditorSubjectChars];
  WCHAR location[kEditorLocationChars];
  WCHAR categories[kEditorCategoriesChars];
};
// Static storage keeps the pointers in the save valid after Gather returns, until the next Gather
// overwrites the texts.
GatheredTexts gathered;

bool IsChecked(int id) { return IsDlgButtonChecked(editorState.dialog, id) == BST_CHECKED; }

// The combo's text as a time, or the time the editor holds when it reads none.
double GatherTime(int combo, double held) {
  WCHAR text[kEditorLocationChars];
  GetWindowTextW(EditorItem(combo), text, kEditorLocationChars);
  double time = 0;
  // The held time can lie past midnight, so only its fraction is used: 1.25 becomes 0.25.
  return parseTimeText(text, &time) ? time : held - std::floor(held);
}

// Without the comparison with the loaded values, a stored 10100 minutes shown as 7 days would be
// saved as 10080.
long GatherReminderMinutes() {
  WCHAR text[200];
  GetWindowTextW(EditorItem(IDC_EDIT_REMIND_AMOUNT), text, 200);
  const long amount = ReadLeadingNumber(text);
  const int32_t unit = (int32_t)SendMessageW(EditorItem(IDC_EDIT_REMIND_UNIT), CB_GETCURSEL, 0, 0);
  // Amount and unit as loaded keep the stored minutes (10100 shows as 7 days).
  if (editorState.loadedReminderMinutes >= 0 && amount == editorState.loadedReminderAmount &&
      unit == editorState.loadedReminderUnit)
    return editorState.loadedReminderMinutes;
  return amount * ReminderUnitFactor(unit);
}

void Gather(AppointmentSave* save) {
  EditorState& e = editorState;
  GetWindowTextW(EditorItem(IDC_FIELD_SUBJECT), gathered.subject, kEditorSubjectChars);
  if (!gathered.subject[0]) WStrCopy(gathered.subject, kEditorSubjectChars, u"No Subject");
  GetWindowTextW(EditorItem(IDC_EDIT_LOCATION), gathered.location, kEditorLocationChars);
  save->itemOid = e.itemOid;
  save->occurrenceMarker = e.occurrenceMarker;
  save->occurrenceStart = e.occurrenceStart;
  save->subject = gathered.subject;
  save->location = gathered.location;
  save->startTime = GatherTime(IDC_EDIT_START_TIME, e.startTime);
  save->endTime = GatherTime(IDC_EDIT_END_TIME, e.endTime);
  if (e.occurrenceMode == 1) {
    save->startDate = WholeDay(e.start);
    save->endDate = WholeDay(e.end);
  } else {
    save->startDate = PickerDate(IDC_START_DATE);
    save->endDate = PickerDate(IDC_END_DATE);
    if (e.working.noEnd == 1 && e.recurring == 1) save->endDate = kNoEndDate;
  }
  e.allDay = IsChecked(IDC_ALL_DAY) ? 1 : 0;
  if (e.allDay == 1) {
    save->startTime = 0.0;
    save->endTime = kAllDayEndTime;
  }
  if (e.recurring == 1) {
    e.pattern.startTime = save->startTime;
    e.pattern.endTime = save->endTime;
  }
  save->allDay = e.allDay;
  save->remind = IsChecked(IDC_REMIND) ? 1 : 0;
  save->isPrivate = IsChecked(IDC_PRIVATE) ? 1 : 0;
  save->recurring = e.recurring;
  // A reminder turned off leaves the stored minutes alone.
  save->reminderMinutes = save->remind ? GatherReminderMinutes() : -1;
  GetWindowTextW(EditorItem(IDC_FIELD_CATEGORIES), gathered.categories, kEditorCategoriesChars);
  if (WStrCmp(gathered.categories, kNoCategories) == 0) gathered.categories[0] = 0;
  save->categories = gathered.categories;
  save->attendeesChanged = e.attendeesChanged;
  save->attendeeCount = e.attendeeCount;
  save->attendees = e.attendees;
  save->busyIndex = (int32_t)SendMessageW(EditorItem(IDC_EDIT_STATUS), CB_GETCURSEL, 0, 0);
  if (save->busyIndex < 0) save->busyIndex = e.busyIndex;
}

// The pane's notes for the save. False when the editor went back to the
// form or closed instead; without a pane, or without a block to read, the
// stored notes stay as they are.
bool GatherNotes(AppointmentSave* save) {
  EditorState& e = editorState;
  save->notesKept = 1;
  if (!e.notesPane || !getNotesWindowRI(e.notesPane, &e.notes)) return true;
  if (e.notes.bytes > kMaxNotesBytes) {
    ShowBusyCursor(FALSE);
    const int answer = ShowMessage(shellState.hwndMain,
                                   u"The amount of data in the Notes section is greater than 20k and cannot be "
                                   u"saved. Do you want to change it?",
                                   u"Warning", kQuestionFlags);
    if (answer == IDNO) {
      ShowBusyCursor(TRUE);
      return true;
    }
    FreeNotesBlock(&e.notes);
    if (answer == IDCANCEL) {
      ClearNotesPane();
      CloseEditor();
    }
    return false;
  }
  save->notesKept = 0;
  save->notes = e.notes.data;
  save->notesBytes = e.notes.bytes;
  return true;
}

// An empty location is not added to the quick texts but still replaces the remembered one, which
// FillNewAppointment looks up for the next new appointment.
void RememberLocation(const WCHAR* location) {
  if (location[0]) savePreTextToDB(location, kLocationPretextDB);
  WStrCopy(settingsRecord.strprevlocation, kPrevLocationChars, location);
  setRegString(u"strprevlocation", settingsRecord.strprevlocation);
  flushSettingsKey();
}

}  // namespace

const WCHAR* FirstFailedCheck(const AppointmentSave& save) {
  // Only a one-off appointment has a length to check: a series' dates bound its pattern.
  if ((long long)(save.endDate - save.startDate) > kMaxLengthDays && save.recurring != 1)
    return u"Duration of appointment must be less than 31 days!";
  // Exactly 64800 passes, and so does the -1 of a reminder that is turned off.
  if (save.reminderMinutes > kMaxReminderMinutes) return u"Reminder time cannot be greater than than 45 days!";
  // A series compares dates alone, so times from 22:00 to 01:00 are accepted. A one-off adds the
  // times: from 22:00 on day d to 01:00 on the next day compares d + 1.042 with d + 0.917 and
  // passes, but with both on day d it is refused.
  const bool endBefore = save.recurring == 1 ? save.endDate < save.startDate
                                             : save.endDate + save.endTime < save.startDate + save.startTime;
  if (endBefore) return u"The defined start date must be before the end date!";
  return nullptr;
}

void RunEditorOk() {
  EditorState& e = editorState;
  // The form of a failed load holds nothing of the stored appointment.
  if (e.loadFailed == 1) {
    CloseEditor();
    return;
  }
  if (GetWindowTextLengthW(EditorItem(IDC_FIELD_SUBJECT)) == 0) {
    const int answer = MessageBoxW(e.dialog, u"There is no subject text defined. Do you want to save this appointment as is?",
                                   u"Warning", MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDNO) return;
    if (answer == IDCANCEL) {
      CloseEditor();
      return;
    }
  }
  ShowBusyCursor(TRUE);
  static AppointmentSave save;
  save = {};
  Gather(&save);
  if (const WCHAR* failed = FirstFailedCheck(save)) {
    ShowBusyCursor(FALSE);
    ShowMessage(e.dialog, failed, u"Error Warning", kCheckFlags);
    return;
  }
  if (!GatherNotes(&save)) return;
  if (!saveAppointment(save, e.pattern)) {
    ShowBusyCursor(FALSE);
    return;
  }
  RememberLocation(gathered.location);
  CloseEditor();
  ShowBusyCursor(FALSE);
}
