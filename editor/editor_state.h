// The appointment editor's process-wide state: there is only ever one
// editor, and it is modal. Reset each time the editor opens.
#pragma once
#include <cstdint>

#include "platform/base/types.h"

// Capacities, terminator included.
constexpr int kEditorSubjectChars = 4097;   // a subject is saved with at most 4096 characters
constexpr int kEditorLocationChars = 1025;  // a location with at most 1024
constexpr int kEditorCategoriesChars = 1025;
constexpr int kAttendeeNameChars = 40;
constexpr int kAttendeeAddressChars = 80;
constexpr int kAttendeeFieldChars = 80;  // the joined names the attendees field shows

// The store's date of a pattern without end: 1 January 4501.
constexpr DATE kNoEndDate = 949998.0;

// The form's title, in its header and on the taskbar, and the title while
// the notes pane shows.
constexpr const WCHAR* kEditorTitle = u"Appointment";
constexpr const WCHAR* kEditorNotesTitle = u"Appointment - Notes";

// Busy index: position in the status list.
enum BusyIndex { kBusyBusy = 0, kBusyFree = 1, kBusyOutOfOffice = 2, kBusyTentative = 3 };
// Reminder unit: position in the unit list.
enum ReminderUnit { kUnitMinutes = 0, kUnitHours = 1, kUnitDays = 2, kUnitWeeks = 3 };

// A recurrence pattern as the store keeps it (kinds 0 daily, 1 weekly,
// 2 monthly by day, 3 monthly by weekday, 5 yearly by day, 6 yearly by
// weekday). Shared with the recurrence wizard.
struct RecurrenceInfo {
  int32_t longType;
  DATE patternStart;       // whole day
  DATE patternEnd;         // kNoEndDate when the pattern never ends
  int32_t bNoEndDate;
  int32_t longOccurrences;  // -1 without a count
  double startTime;        // time of day of every occurrence
  double endTime;
  int32_t longDuration;    // minutes, as read; never written
  int32_t longInterval;
  int32_t longDayOfWeek;   // weekday mask
  int32_t longDayOfMonth;
  int32_t longInstance;    // 1-4, 5 the last
  int32_t longMonthOfYear;
  int32_t allDay;          // for the wizard only
};

struct AttendeeEntry {
  WCHAR name[kAttendeeNameChars];
  WCHAR address[kAttendeeAddressChars];
};

// The values the occurs list and the wizard start from.
struct WorkingRecurrence {
  int32_t kind;
  int32_t dayOfWeekMask;
  int32_t dayOfMonth;
  int32_t monthOfYear;
  int32_t interval;
  int32_t instance;
  int32_t noEnd;
  int32_t occurrences;
};

// Serialized notes of the notes pane: LocalAlloc'd, none for no notes.
struct NotesBlock {
  BYTE* data;
  int32_t bytes;
};

struct EditorState {
  HWND dialog;
  long itemOid;              // 0 for a new appointment
  int32_t occurrenceMode;    // 1 while one occurrence of a series is edited
  long occurrenceMarker;     // non-zero exactly in occurrence mode
  DATE occurrenceStart;      // the occurrence's start as loaded: how the save finds it again
  int32_t loadFailed;        // 1 after a failed load: OK then closes without writing
  DATE dayShown;             // the Day view's date, picks the occurrence

  DATE start;                // date and time
  DATE end;
  double startTime;          // fractions of a day; endTime may reach 1.0 and more
  double endTime;
  int32_t allDay;
  int32_t remind;
  int32_t isPrivate;
  int32_t recurring;
  int32_t busyIndex;
  int32_t reminderUnit;
  long loadedReminderMinutes;  // as stored, kept while amount and unit stay as loaded
  int32_t loadedReminderAmount;
  int32_t loadedReminderUnit;

  int32_t attendeeCount;
  AttendeeEntry* attendees;  // LocalAlloc'd, none for no attendees
  int32_t attendeesChanged;  // 1 once the picker replaced them: only then are recipients rewritten
  WCHAR* categories;         // the categories text, none when there is none

  NotesBlock notes;          // as loaded, then as read from the pane for a save
  HWND notesPane;            // the ink control; none without inkx.dll
  int32_t notesMode;         // input mode of the pane: 0 at every opening, 1 written with the pen

  RecurrenceInfo pattern;
  int32_t seriesLoaded;      // 1 when pattern was read from a stored series
  WorkingRecurrence working;

  POINT tapPoint;            // last stylus-down in a value field, field coordinates
  HWND caretTarget;          // the combo whose caret the 100 ms timer moves to the end
  int32_t timeColumnX;       // the start-time field's x in the template layout
  int32_t settingPicker;     // 1 while the editor itself sets a picker's date
};

extern EditorState editorState;

// Weekday 0 (Sunday) ... 6 (Saturday) to its mask bit.
int32_t dayMaskFromWeekday(int32_t weekday);
bool weekdayInMask(int32_t mask, int32_t weekday);
// True for exactly one of 1, 2, 4, ..., 64.
bool isSingleDayMask(int32_t mask);

// The working fields of a one-off appointment: the start's month, day and
// weekday, interval 1, instance 0, no end, kind 0, count 0.
void DeriveWorkingRecurrence(DATE start, WorkingRecurrence* working);
// Frees the attendees, the categories text and the notes block; the state
// is then empty.
void FreeEditorBuffers();
void FreeNotesBlock(NotesBlock* block);
// Replaces the categories text with a copy of text (none for null or "").
void SetEditorCategories(const WCHAR* text);
