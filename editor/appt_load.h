// Brings a stored appointment into the editor: the appointment or whole
// series by its object identifier, the one occurrence of a series on a day,
// and a series' recurrence pattern.
#pragma once
#include <cstdint>

#include "editor/editor_state.h"
#include "platform/base/types.h"

struct AppointmentInfo {
  DATE start;
  DATE end;
  WCHAR subject[kEditorSubjectChars];    // whole, up to what a save keeps
  WCHAR location[kEditorLocationChars];
  int32_t allDay;
  int32_t reminderSet;
  int32_t isPrivate;
  int32_t recurring;
  long reminderMinutes;  // read only when the reminder is set
  int32_t busyIndex;     // 0 Busy, 1 Free, 2 Out of Office, 3 Tentative
};

// 1 on success; 0 when the appointment cannot be fetched (the store
// connection is then closed). A series is seen from the first day to the
// last day of its pattern, with the appointment's times. The attendee array
// (LocalAlloc'd), the categories text and the notes block replace the caller's.
int loadAppointment(long oid, AppointmentInfo* info, AttendeeEntry** attendees, int32_t* count,
                    WCHAR** categories, NotesBlock* notes);
// The occurrence of the series on day (a variant time; info->start holds
// the series start): 1 with its own fields and marker, 0 after a message.
// Attendees come with their names only.
int loadOccurrence(long oid, AppointmentInfo* info, AttendeeEntry** attendees, int32_t* count,
                   WCHAR** categories, NotesBlock* notes, DATE day, long* marker);
// 1 when the series' pattern was read into info, 0 otherwise (info untouched).
int readRecurrence(long oid, RecurrenceInfo* info);
