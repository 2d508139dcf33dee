// Operations on single appointments, each starting from an object
// identifier kept in a Day row or in editOid. A fetch that fails closes the
// store connection, so no later operation uses a released object.
#pragma once
#include "common/prompts.h"
#include "platform/base/types.h"
#include "platform/pim/pimstore.h"

// Delete modes are the delete prompt's answers, kDeleteOccurrence and
// kDeleteSeries (common/prompts.h). Paste modes:
constexpr int kPasteCopy = 0;
constexpr int kPasteMove = 1;

// 1 when the appointment recurs; 0 for identifier 0, a plain appointment
// and after a failure.
int isApptRecurring(long oid);
// 1 with the subject (cut to size - 1 characters) and the recurring flag;
// 0 when the appointment cannot be fetched.
int GetApptSubject(long oid, WCHAR* text, int size, int* recurring);
// The appointment's first category, or "(None)"; "" when it cannot be fetched.
void GetFirstCategory(long oid, WCHAR* text, int size);
// What the message dialog says of a write the store refused (hr its
// result): "Disk Full" when that was why, else the refused text.
const WCHAR* RefusedText(HRESULT hr, const WCHAR* refused);
// A refused delete is reported with the message dialog.
void DeleteAppt(long oid, int mode);
// Copies (or moves) the appointment, or its occurrence on the source day,
// to the destination day keeping its times of day and duration. 1 when done;
// 0 when not, with the message shown and the store as it was.
int PasteAppt(long oid, int mode, int destMonth, int destDay, int destYear, int srcMonth, int srcDay,
              int srcYear);
// 1 when the appointment was handed to the infrared outbox.
int BeamAppt(long oid);
// 0 when the series has no exceptions, else 1; a changed occurrence on the
// day of *start replaces *start with its new start.
int FindExceptionStart(IRecurrencePattern* pattern, DATE* start);

// The series' occurrence that starts at start, or, when a changed occurrence
// of that day moved, at its new start; else one that began on an earlier day
// and still runs on start's day. nullptr when there is none, with the
// store's last answer in *failure (may be null).
IAppointment* FindOccurrence(IAppointment* series, IRecurrencePattern* pattern, DATE start, HRESULT* failure);

// The fetched appointment (the caller releases it), or nullptr.
IAppointment* FetchAppointment(long oid);
// The appointment interface of a store item, which it releases; nullptr when
// the item is none or no appointment.
IAppointment* AppointmentOf(IDispatch* item);
// The series' start with its date replaced by the day, time of day kept.
DATE OccurrenceStartOnDay(IAppointment* series, int month, int day, int year);
