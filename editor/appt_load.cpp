#include "editor/appt_load.h"

#include <cstring>

#include "calendar/calendar_math.h"
#include "platform/base/local_heap.h"
#include "platform/base/wstr.h"
#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "store/appt_ops.h"
#include "store/day_query.h"
#include "store/store_connection.h"

namespace {

constexpr unsigned int kErrorFlags = 48;  // exclamation icon, OK

void ReadText(IAppointment* appt, HRESULT (IAppointment::*getter)(BSTR*), WCHAR* out, int capacity) {
  // Stays null when the getter fails, which makes the result an empty string. The text is given
  // back through storeConnection.app, so the connection must still be open here.
  BSTR text = nullptr;
  (appt->*getter)(&text);
  WStrCopy(out, (size_t)capacity, text ? text : u"");
  storeConnection.app->SysFreeString(text);
}

int32_t Flag(IAppointment* appt, HRESULT (IAppointment::*getter)(VARIANT_BOOL*)) {
  VARIANT_BOOL value = VARIANT_FALSE;
  (appt->*getter)(&value);
  // VARIANT_TRUE is -1, so the value is compared and not copied; a failed getter counts as 0.
  return value == VARIANT_TRUE ? 1 : 0;
}

// Store BusyStatus 0 free, 1 tentative, 2 busy, 3 out of office to the
// status list's position; other values keep the index.
void MapBusyStatus(long status, int32_t* busyIndex) {
  static const int32_t kIndexOfStatus[4] = {kBusyFree, kBusyTentative, kBusyBusy, kBusyOutOfOffice};
  if (status >= 0 && status < 4) *busyIndex = kIndexOfStatus[status];
}

// The stored notes block, copied into a block of the caller's.
void ReadNotes(IAppointment* appt, NotesBlock* notes) {
  FreeNotesBlock(notes);
  BSTR ink = nullptr;
  if (FAILED(appt->get_BodyInk(&ink)) || !ink) return;
  const UINT bytes = SysStringByteLen(ink);
  if (bytes > 0) {
    notes->data = (BYTE*)LocalAlloc(LMEM_FIXED, bytes);
    if (notes->data) {
      std::memcpy(notes->data, (const void*)ink, bytes);
      notes->bytes = (int32_t)bytes;
    }
  }
  storeConnection.app->SysFreeString(ink);
}

// Everything but the attendees, in the order the store is asked.
void ReadFields(IAppointment* appt, AppointmentInfo* info, WCHAR** categories, NotesBlock* notes) {
  ReadText(appt, &IAppointment::get_Subject, info->subject, kEditorSubjectChars);
  ReadText(appt, &IAppointment::get_Location, info->location, kEditorLocationChars);
  BSTR text = nullptr;
  appt->get_Categories(&text);
  if (*categories) LocalFree(*categories);
  *categories = nullptr;
  if (text && text[0]) {
    const size_t chars = WStrLen(text) + 1;
    *categories = (WCHAR*)LocalAlloc(LMEM_FIXED, chars * sizeof(WCHAR));
    if (*categories) WStrCopy(*categories, chars, text);
  }
  storeConnection.app->SysFreeString(text);
  appt->get_Start(&info->start);
  appt->get_End(&info->end);
  info->allDay = Flag(appt, &IAppointment::get_AllDayEvent);
  long value = 0;
  if (SUCCEEDED(appt->get_BusyStatus(&value))) MapBusyStatus(value, &info->busyIndex);
  value = 0;
  appt->get_Sensitivity(&value);
  info->isPrivate = value != 0 ? 1 : 0;
  info->reminderSet = Flag(appt, &IAppointment::get_ReminderSet);
  info->recurring = Flag(appt, &IAppointment::get_IsRecurring);
  if (info->reminderSet) appt->get_ReminderMinutesBeforeStart(&info->reminderMinutes);
  ReadNotes(appt, notes);
}

// The recipients in order: names cut to 39 characters, addresses to 79
// (read only when withAddresses).
void ReadAttendees(IAppointment* appt, bool withAddresses, AttendeeEntry** attendees, int32_t* count) {
  IRecipients* recipients = nullptr;
  int total = 0;
  // When the collection cannot be had, total stays 0 and the old list is freed as if there were no
  // attendees.
  if (SUCCEEDED(appt->get_Recipients(&recipients)) && recipients) recipients->get_Count(&total);
  *count = 0;
  if (total < 1) {
    if (*attendees) LocalFree(*attendees);
    *attendees = nullptr;
  } else {
    const size_t bytes = (size_t)total * sizeof(AttendeeEntry);
    // The result goes into its own variable because a failed LocalReAlloc leaves the old block
    // valid. *attendees then still owns that block, while *count is already 0.
    AttendeeEntry* grown = *attendees ? (AttendeeEntry*)LocalReAlloc(*attendees, bytes, LMEM_MOVEABLE | LMEM_ZEROINIT)
                                      : (AttendeeEntry*)LocalAlloc(LPTR, bytes);
    if (grown) {
      *attendees = grown;
      *count = total;
      for (int i = 0; i < total; i++) {
        AttendeeEntry& entry = grown[i];
        // LMEM_ZEROINIT clears only the memory added by growing, so a reused entry would otherwise
        // keep the name and address of an earlier load.
        entry.name[0] = entry.address[0] = 0;
        IRecipient* recipient = nullptr;
        // The store counts recipients from 1. One that cannot be read leaves an empty entry, so
        // the later ones keep their positions.
        if (FAILED(recipients->Item(i + 1, &recipient)) || !recipient) continue;
        BSTR text = nullptr;
        recipient->get_Name(&text);
        WStrCopy(entry.name, kAttendeeNameChars, text ? text : u"");
        storeConnection.app->SysFreeString(text);
        if (withAddresses) {
          text = nullptr;
          recipient->get_Address(&text);
          WStrCopy(entry.address, kAttendeeAddressChars, text ? text : u"");
          storeConnection.app->SysFreeString(text);
        }
        recipient->Release();
      }
    }
  }
  if (recipients) recipients->Release();
}

}  // namespace

int loadAppointment(long oid, AppointmentInfo* info, AttendeeEntry** attendees, int32_t* count,
                    WCHAR** categories, NotesBlock* notes) {
  IAppointment* appt = FetchAppointment(oid);
  if (!appt) {
    RenewStore();
    return 0;
  }
  ReadFields(appt, info, categories, notes);
  // The newest generation keeps an all-day event's end as the following midnight.
  if (shellState.osKind == 3 && info->allDay) info->end -= 1.0;
  ReadAttendees(appt, true, attendees, count);
  if (info->recurring) {
    IRecurrencePattern* pattern = nullptr;
    if (SUCCEEDED(appt->GetRecurrencePattern(&pattern)) && pattern) {
      DATE first = 0;
      DATE last = 0;
      pattern->get_PatternStartDate(&first);
      pattern->get_PatternEndDate(&last);
      info->start = WholeDay(first) + TimeOfDayFraction(info->start);
      info->end = WholeDay(last) + TimeOfDayFraction(info->end);
      pattern->Release();
    }
  }
  appt->Release();
  return 1;
}

int loadOccurrence(long oid, AppointmentInfo* info, AttendeeEntry** attendees, int32_t* count,
                   WCHAR** categories, NotesBlock* notes, DATE day, long* marker) {
  IAppointment* series = FetchAppointment(oid);
  if (!series) return 0;
  IRecurrencePattern* pattern = nullptr;
  if (FAILED(series->GetRecurrencePattern(&pattern)) || !pattern) {
    ShowMessage(shellState.hwndMain, u"Failed GetRecurrencePattern", u"Error", kErrorFlags);
    series->Release();
    return 0;
  }
  const DATE target = WholeDay(day) + (info->start - WholeDay(info->start));
  IAppointment* occurrence = FindOccurrence(series, pattern, target, nullptr);
  pattern->Release();
  series->Release();
  if (!occurrence) {
    ShowMessage(shellState.hwndMain, u"Failed getOccurrence()", u"Error", kErrorFlags);
    return 0;
  }
  *marker = 0;
  occurrence->get_OccurrenceMarker(marker);
  ReadFields(occurrence, info, categories, notes);
  ReadAttendees(occurrence, false, attendees, count);
  occurrence->Release();
  return 1;
}

int readRecurrence(long oid, RecurrenceInfo* info) {
  IAppointment* appt = FetchAppointment(oid);
  if (!appt) return 0;
  VARIANT_BOOL recurring = VARIANT_FALSE;
  appt->get_IsRecurring(&recurring);
  IRecurrencePattern* pattern = nullptr;
  // The pattern is requested only when the item is recurring. A plain appointment returns 0 just
  // as a failed read does, and info is left untouched.
  if (recurring == VARIANT_FALSE || FAILED(appt->GetRecurrencePattern(&pattern)) || !pattern) {
    appt->Release();
    return 0;
  }
  // Zeroed because the getters' results are not checked: a value that cannot be read arrives in
  // info as 0.
  long kind = 0, occurrences = 0, duration = 0, interval = 0, mask = 0, dayOfMonth = 0, instance = 0, month = 0;
  DATE first = 0, last = 0, startTime = 0, endTime = 0;
  VARIANT_BOOL noEnd = VARIANT_FALSE;
  pattern->get_RecurrenceType(&kind);
  pattern->get_PatternStartDate(&first);
  pattern->get_PatternEndDate(&last);
  pattern->get_NoEndDate(&noEnd);
  pattern->get_Occurrences(&occurrences);
  pattern->get_StartTime(&startTime);
  pattern->get_Duration(&duration);
  pattern->get_EndTime(&endTime);
  IExceptions* exceptions = nullptr;
  if (SUCCEEDED(pattern->get_Exceptions(&exceptions)) && exceptions) exceptions->Release();
  pattern->get_Interval(&interval);
  pattern->get_DayOfWeekMask(&mask);
  pattern->get_DayOfMonth(&dayOfMonth);
  pattern->get_Instance(&instance);
  pattern->get_MonthOfYear(&month);
  pattern->Release();
  appt->Release();
  info->longType = (int32_t)kind;
  info->patternStart = first;
  info->patternEnd = last;
  // patternEnd is filled in either way, so a reader should look at this flag before using it.
  info->bNoEndDate = noEnd == VARIANT_TRUE ? 1 : 0;
  info->longOccurrences = (int32_t)occurrences;
  info->startTime = startTime;
  info->endTime = endTime;
  info->longDuration = (int32_t)duration;
  info->longInterval = (int32_t)interval;
  info->longDayOfWeek = (int32_t)mask;
  info->longDayOfMonth = (int32_t)dayOfMonth;
  info->longInstance = (int32_t)instance;
  info->longMonthOfYear = (int32_t)month;
  return 1;
}
