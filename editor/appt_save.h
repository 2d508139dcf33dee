// Writes the editor's appointment to the store: a new one, a one-off or a
// whole series, or one occurrence of a series (kept by the store as an
// exception).
#pragma once
#include <cstdint>

#include "editor/editor_state.h"
#include "platform/base/types.h"

// The gathered values, in the order the save takes them.
struct AppointmentSave {
  long itemOid;             // 0 for a new appointment
  long occurrenceMarker;    // non-zero: write only the occurrence
  DATE occurrenceStart;     // occurrences: the start it was loaded with, to find it again
  const WCHAR* subject;
  const WCHAR* location;
  DATE startDate;           // whole days
  DATE endDate;
  double startTime;         // fractions of a day
  double endTime;
  int32_t allDay;
  int32_t remind;
  int32_t isPrivate;
  int32_t recurring;
  long reminderMinutes;     // -1: leave the stored minutes as they are
  const WCHAR* categories;
  int32_t attendeesChanged; // 0: the stored recipients stay untouched
  int32_t attendeeCount;
  const AttendeeEntry* attendees;
  int32_t busyIndex;
  int32_t notesKept;        // 1: the stored notes stay untouched
  const BYTE* notes;        // the notes block to store (none and 0 bytes: no notes)
  int32_t notesBytes;
};

// Notes blocks above this many bytes are not written.
constexpr int32_t kMaxNotesBytes = 20480;

// 1 when the appointment was written (or an occurrence had nothing to
// change); 0 when the store refused or could not give the appointment, after
// a message. A series takes its pattern from pattern.
int saveAppointment(const AppointmentSave& save, const RecurrenceInfo& pattern);
// Appends text to "\diag.txt".
void writeDiagLine(const char* text);
