// The editor form's shared pieces: the field pairs, the dates in the
// pickers, the time fields, the occurs list, the reminder amounts and the
// row layout rule. Everything works on editorState.dialog.
#pragma once
#include <cstdint>

#include "platform/base/types.h"

// A value field and the control that edits it (0: the picker opens instead).
struct FieldPair {
  int field;
  int control;
};
constexpr int kFieldPairCount = 10;
extern const FieldPair kFieldPairs[kFieldPairCount];

// Positions in the occurs list.
enum OccursEntry { kOccursOnce = 0, kOccursWeekly = 1, kOccursMonthly = 2, kOccursYearly = 3, kOccursPattern = 4 };

constexpr WCHAR kNoCategories[] = u"No Categories...";
constexpr WCHAR kNoAttendees[] = u"No Attendees...";

HWND EditorItem(int id);
// A time combo's picked entry (fromList) or typed text as a time of day;
// false when it reads none.
bool ReadComboTime(HWND combo, bool fromList, double* time);
// The editing control of a value field, 0 when none.
int EditingControlOf(int field);

// The editor picker's date (time of day 0), or the date shown it.
DATE PickerDate(int id);
void SetPickerDate(int id, DATE date);
// The same for any date picker: its date (0 when it holds none), and a date shown it.
DATE ReadPickerDate(HWND picker);
void WritePickerDate(HWND picker, DATE date);

// The field shows the time and its combo holds it, with the equal list entry selected.
void ShowTime(int field, int combo, double time);
// Both time fields and combos from editorState.startTime and endTime.
void ShowTimes();
// The time fields and their combos go to the pickers' x (a series) or back
// to the time column.
void PlaceTimeFields(bool atPickers);
// Entries 1-3 of the occurs list for the start date: "Every %s" (weekday),
// "Every %d of the month", "Every %s %d" (month, day).
void FillOccursEntries(DATE start);
// The occurs entry that a loaded series' pattern stands for, -1 for none.
int OccursEntryForPattern();
// Shows the pickers or the "All day recurring" labels and the time fields
// for the all-day flag and the selected occurs entry.
void ApplyRowLayout();
// The amounts offered for the unit; after a load with the zero first.
void FillReminderAmounts(int32_t unit, bool withZero);
// Shows or hides the reminder label, amount and unit fields.
void ShowReminderFields(bool show);
// The control's text into the value field.
void CopyTextToField(int control, int field);
// The rows at a field's bottom that its underline takes: a line of the thin
// pen's width drawn one pen above the bottom edge, centred on that row.
int UnderlineRows();
