// The categories and attendees picker, dialog 142: a full-screen list the
// editor opens twice, to tick the appointment's categories among the
// device's labels (adding and removing labels on the way) or its attendees
// among the contacts' e-mail addresses, with an optional alphabet bar that
// jumps through the list.
#pragma once
#include <cstdint>

#include "editor/editor_state.h"

struct DumpWriter;

enum PickerMode { kPickCategories = 0, kPickAttendees = 1 };

struct PickerRequest {
  int32_t mode;
  const WCHAR* categories;         // categories: the appointment's text, or none
  int32_t attendeeCount;           // attendees: the current ones
  const AttendeeEntry* attendees;
};

// What the picker chose, valid after it ended with 1: the ticked labels (or
// the ticked contacts' file-as names) joined with ",", and for attendees
// the contact identifier of every ticked row in row order. LocalAlloc'd,
// replaced at each opening.
struct PickerResults {
  WCHAR* text;
  long* contacts;
  int32_t contactCount;
};
extern PickerResults pickerResults;

// Modal over the editor: 1 (OK) or 0 (cancel).
int32_t RunPicker(const PickerRequest& request);
// Puts the open picker back on top (the shell rebuilds the view for a new screen).
void RaisePicker();
// The `picker` object of the editor's dump section while the picker is open.
void DumpPickerState(DumpWriter* writer);

// One attendee per contact identifier, in order, for the contacts that can
// still be fetched: the first, middle and last name joined by spaces, and
// the first of the three e-mail addresses that is not empty. A LocalAlloc'd
// array in *attendees (none for none); the number of entries.
int32_t BuildAttendees(const long* contacts, int32_t count, AttendeeEntry** attendees);
