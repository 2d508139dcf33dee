#include "editor/appt_save.h"

#include <cmath>
#include <cstring>

#include "platform/base/file.h"
#include "platform/base/wstr.h"
#include "platform/user/message_box.h"
#include "platform/user/user.h"
#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "store/appt_ops.h"
#include "store/day_query.h"
#include "store/store_connection.h"

namespace {

constexpr unsigned int kErrorFlags = 48;  // exclamation icon, OK
constexpr unsigned int kYesNo = 4;
constexpr int kYes = 6;
// Two times closer than half a second are the same moment.
constexpr double kSameMoment = 0.5 / 86400.0;

// Busy index to BusyStatus: busy, free, out of office, tentative.
const long kStatusOfIndex[4] = {olBusy, olFree, olOutOfOffice, olTentative};

// Automation's true is -1, not 1, so the form's 1 has to become VARIANT_TRUE before it is written
// or compared with a stored flag.
VARIANT_BOOL Flag(int32_t value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }

// A null text is written as an empty string. The BSTR belongs to this function and is freed after
// the call, whatever the call returned.
void PutText(IAppointment* appt, HRESULT (IAppointment::*put)(BSTR), const WCHAR* text) {
  BSTR value = SysAllocString(text ? text : u"");
  (appt->*put)(value);
  SysFreeString(value);
}

bool SameText(IAppointment* appt, HRESULT (IAppointment::*get)(BSTR*), const WCHAR* text) {
  BSTR stored = nullptr;
  (appt->*get)(&stored);
  const bool same = WStrCmp(stored ? stored : u"", text ? text : u"") == 0;
  // This string came from the store, so it goes back through the store's application object and
  // not through the local SysFreeString, which serves the strings made here.
  storeConnection.app->SysFreeString(stored);
  return same;
}

void ReportRefusedSave(HRESULT hr) {
  MessageBeep(0);
  ShowMessage(shellState.hwndMain, RefusedText(hr, u"Could not save the appointment"), u"Error", kErrorFlags);
}

// A pattern property is written only when it changes, so that saving an
// unchanged series leaves its pattern, and so its exceptions, as stored.
template <class T>
void PutChanged(IRecurrencePattern* pattern, HRESULT (IRecurrencePattern::*get)(T*),
                HRESULT (IRecurrencePattern::*put)(T), T value) {
  T stored{};
  if (SUCCEEDED((pattern->*get)(&stored)) && stored == value) return;
  (pattern->*put)(value);
}

void PutChangedTime(IRecurrencePattern* pattern, HRESULT (IRecurrencePattern::*get)(DATE*),
                    HRESULT (IRecurrencePattern::*put)(DATE), DATE value) {
  DATE stored = 0;
  // Times are day fractions, where an exact comparison could see a change that is only rounding.
  // Half a second is about 0.0000058 of a day: 0.375 and 0.375001 match, while 09:00 and 09:01,
  // about 0.00069 apart, do not.
  if (SUCCEEDED((pattern->*get)(&stored)) && std::fabs(stored - value) < kSameMoment) return;
  (pattern->*put)(value);
}

void WritePattern(IRecurrencePattern* pattern, const RecurrenceInfo& info) {
  // The recurrence type goes first, since it decides which of the other pattern properties have a
  // meaning.
  PutChanged<long>(pattern, &IRecurrencePattern::get_RecurrenceType, &IRecurrencePattern::put_RecurrenceType,
                   info.longType);
  PutChanged<DATE>(pattern, &IRecurrencePattern::get_PatternStartDate, &IRecurrencePattern::put_PatternStartDate,
                   WholeDay(info.patternStart));
  PutChanged<DATE>(pattern, &IRecurrencePattern::get_PatternEndDate, &IRecurrencePattern::put_PatternEndDate,
                   WholeDay(info.patternEnd));
  PutChanged<VARIANT_BOOL>(pattern, &IRecurrencePattern::get_NoEndDate, &IRecurrencePattern::put_NoEndDate,
                           Flag(info.bNoEndDate));
  PutChanged<long>(pattern, &IRecurrencePattern::get_Occurrences, &IRecurrencePattern::put_Occurrences,
                   info.longOccurrences);
  PutChangedTime(pattern, &IRecurrencePattern::get_StartTime, &IRecurrencePattern::put_StartTime, info.startTime);
  // Only the time of day is kept of the end: 1.0 (the midnight that closes the day) becomes 0.0,
  // and 1.0625 (01:30 on the next day) becomes 0.0625.
  PutChangedTime(pattern, &IRecurrencePattern::get_EndTime, &IRecurrencePattern::put_EndTime,
                 info.endTime - std::floor(info.endTime));
  PutChanged<long>(pattern, &IRecurrencePattern::get_DayOfWeekMask, &IRecurrencePattern::put_DayOfWeekMask,
                   info.longDayOfWeek);
  PutChanged<long>(pattern, &IRecurrencePattern::get_DayOfMonth, &IRecurrencePattern::put_DayOfMonth,
                   info.longDayOfMonth);
  PutChanged<long>(pattern, &IRecurrencePattern::get_Interval, &IRecurrencePattern::put_Interval, info.longInterval);
  PutChanged<long>(pattern, &IRecurrencePattern::get_Instance, &IRecurrencePattern::put_Instance, info.longInstance);
  PutChanged<long>(pattern, &IRecurrencePattern::get_MonthOfYear, &IRecurrencePattern::put_MonthOfYear,
                   info.longMonthOfYear);
}

void WriteNotes(IAppointment* appt, const AppointmentSave& save) {
  if (save.notesKept || save.notesBytes > kMaxNotesBytes) return;
  BSTR block = SysAllocStringByteLen((const char*)save.notes, (UINT)save.notesBytes);
  if (FAILED(appt->put_BodyInk(block)))
    ShowMessage(shellState.hwndMain, u"Failed to save BodyInk!", u"Error", kErrorFlags);
  SysFreeString(block);
}

bool SameNotes(IAppointment* appt, const AppointmentSave& save) {
  if (save.notesKept) return true;
  BSTR stored = nullptr;
  appt->get_BodyInk(&stored);
  const UINT bytes = SysStringByteLen(stored);
  const bool same = bytes == (UINT)save.notesBytes && (bytes == 0 || std::memcmp(stored, save.notes, bytes) == 0);
  storeConnection.app->SysFreeString(stored);
  return same;
}

// True when the occurrence already holds what the form gathered: saving it
// would only add an exception equal to the occurrence it replaces.
bool OccurrenceUnchanged(IAppointment* occurrence, const AppointmentSave& save, DATE start, DATE end) {
  DATE storedStart = 0, storedEnd = 0;
  VARIANT_BOOL allDay = VARIANT_FALSE, reminder = VARIANT_FALSE;
  long status = 0;
  occurrence->get_Start(&storedStart);
  occurrence->get_End(&storedEnd);
  occurrence->get_AllDayEvent(&allDay);
  occurrence->get_ReminderSet(&reminder);
  occurrence->get_BusyStatus(&status);
  if (save.allDay) storedEnd = end;  // the store keeps its own form of an all-day end
  return SameText(occurrence, &IAppointment::get_Subject, save.subject) &&
         SameText(occurrence, &IAppointment::get_Location, save.location) &&
         std::fabs(storedStart - start) < kSameMoment && std::fabs(storedEnd - end) < kSameMoment &&
         (allDay != VARIANT_FALSE) == (save.allDay != 0) && (reminder != VARIANT_FALSE) == (save.remind != 0) &&
         status == kStatusOfIndex[save.busyIndex & 3] && SameNotes(occurrence, save);
}

int SaveOccurrence(IAppointment* series, const AppointmentSave& save) {
  IRecurrencePattern* pattern = nullptr;
  if (FAILED(series->GetRecurrencePattern(&pattern)) || !pattern) {
    ShowMessage(shellState.hwndMain, u"Failed GetRecurrencePattern", u"Error", kErrorFlags);
    return 0;
  }
  IAppointment* occurrence = FindOccurrence(series, pattern, save.occurrenceStart, nullptr);
  pattern->Release();
  if (!occurrence) {
    ShowMessage(shellState.hwndMain, u"Failed getOccurrence()", u"Error", kErrorFlags);
    return 0;
  }
  const DATE start = WholeDay(save.startDate) + save.startTime;
  const DATE end = WholeDay(save.endDate) + save.endTime;
  int result = 1;
  if (!OccurrenceUnchanged(occurrence, save, start, end)) {
    PutText(occurrence, &IAppointment::put_Subject, save.subject);
    PutText(occurrence, &IAppointment::put_Location, save.location);
    occurrence->put_Start(start);
    occurrence->put_End(end);
    occurrence->put_AllDayEvent(Flag(save.allDay));
    occurrence->put_ReminderSet(Flag(save.remind));
    WriteNotes(occurrence, save);
    occurrence->put_BusyStatus(kStatusOfIndex[save.busyIndex & 3]);
    const HRESULT hr = occurrence->Save();
    if (FAILED(hr)) {
      writeDiagLine("Could not save single occurrence appt!\n");
      ReportRefusedSave(hr);
      result = 0;
    }
  }
  occurrence->Release();
  return result;
}

// Replaces the recipients with the attendees, then asks whether to send
// them the change (sending saves the appointment).
void WriteAttendees(IAppointment* appt, const AppointmentSave& save) {
  IRecipients* recipients = nullptr;
  if (FAILED(appt->get_Recipients(&recipients)) || !recipients) return;
  int count = 0;
  recipients->get_Count(&count);
  // Recipients are numbered from 1 and a removal closes the gap, so the loop runs from the end: of
  // three it removes 3, 2, 1. Going upwards would skip entries.
  for (int i = count; i >= 1; i--) recipients->Remove(i);
  if (save.attendeeCount != 0) {
    for (int i = 0; i < save.attendeeCount; i++) {
      BSTR name = SysAllocString(save.attendees[i].name);
      IRecipient* recipient = nullptr;
      if (SUCCEEDED(recipients->Add(name, &recipient)) && recipient) {
        BSTR address = SysAllocString(save.attendees[i].address);
        recipient->put_Address(address);
        SysFreeString(address);
        recipient->Release();
      }
      SysFreeString(name);
    }
    // SaveWhole has the busy cursor up; it is taken away while the question waits, and SaveWhole
    // puts it back afterwards.
    ShowBusyCursor(FALSE);
    const int answer = ShowMessage(shellState.hwndMain, u"Inform attendees about this appointment change?",
                                       u"Appointment Notification", kYesNo);
    // Counted again because an Add can fail: with no recipient accepted, a yes sends nothing.
    count = 0;
    recipients->get_Count(&count);
    if (answer == kYes && count >= 1) appt->Send();
  }
  recipients->Release();
}

// A new appointment, a one-off or a whole series: 0 when the pattern
// cannot be had.
int SaveWhole(IAppointment* appt, const AppointmentSave& save, const RecurrenceInfo& pattern) {
  ShowBusyCursor(TRUE);
  PutText(appt, &IAppointment::put_Subject, save.subject);
  PutText(appt, &IAppointment::put_Location, save.location);
  PutText(appt, &IAppointment::put_Categories, save.categories);
  if (!save.recurring) {
    appt->put_Start(WholeDay(save.startDate) + save.startTime);
    appt->put_End(WholeDay(save.endDate) + save.endTime);
  }
  appt->put_AllDayEvent(Flag(save.allDay));
  appt->put_ReminderSet(Flag(save.remind));
  if (save.reminderMinutes >= 0) appt->put_ReminderMinutesBeforeStart(save.reminderMinutes);
  WriteNotes(appt, save);
  // Another program's personal or confidential mark reads as private here
  // and is kept while the box stays as it was.
  long sensitivity = olNormal;
  appt->get_Sensitivity(&sensitivity);
  if ((sensitivity != olNormal) != (save.isPrivate != 0)) appt->put_Sensitivity(save.isPrivate ? olPrivate : olNormal);
  appt->put_BusyStatus(kStatusOfIndex[save.busyIndex & 3]);
  if (save.attendeesChanged) WriteAttendees(appt, save);
  ShowBusyCursor(TRUE);
  VARIANT_BOOL stored = VARIANT_FALSE;
  appt->get_IsRecurring(&stored);
  if (save.recurring) {
    IRecurrencePattern* recurrence = nullptr;
    if (FAILED(appt->GetRecurrencePattern(&recurrence)) || !recurrence) {
      ShowBusyCursor(FALSE);
      ShowMessage(shellState.hwndMain, u"Could not get recurrence pattern!", u"Error", kErrorFlags);
      return 0;
    }
    WritePattern(recurrence, pattern);
    recurrence->Release();
  } else if (save.itemOid != 0 && stored != VARIANT_FALSE) {
    appt->ClearRecurrencePattern();
  }
  const HRESULT hr = appt->Save();
  if (FAILED(hr)) {
    ReportRefusedSave(hr);
    return 0;
  }
  return 1;
}

IAppointment* CreateAppointment() {
  if (!storeConnection.isOpen || !storeConnection.app) return nullptr;
  IDispatch* item = nullptr;
  if (FAILED(storeConnection.app->CreateItem(olAppointmentItem, &item))) return nullptr;
  return AppointmentOf(item);
}

}  // namespace

int saveAppointment(const AppointmentSave& save, const RecurrenceInfo& pattern) {
  IAppointment* appt = save.itemOid == 0 ? CreateAppointment() : FetchAppointment(save.itemOid);
  if (!appt) {
    ReportRefusedSave(E_FAIL);
    return 0;
  }
  const int result = save.occurrenceMarker != 0 ? SaveOccurrence(appt, save) : SaveWhole(appt, save, pattern);
  appt->Release();
  SendMessageW(shellState.hwndMain, MSG_REFRESH, 0, 0);
  ShowBusyCursor(FALSE);
  return result;
}

void writeDiagLine(const char* text) {
  // OPEN_ALWAYS creates a missing file and keeps the contents of an existing one; the move to the
  // end then makes the write an append. No line break is added, so the caller's text brings its
  // own.
  HANDLE file = CreateFileW(u"\\diag.txt", GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  SetFilePointer(file, 0, nullptr, FILE_END);
  DWORD written = 0;
  WriteFile(file, text, (DWORD)std::strlen(text), &written, nullptr);
  CloseHandle(file);
}
