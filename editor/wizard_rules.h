// The recurrence wizard's rules: the two times, the weekday toggles, the
// yearly day list, the range's start date, and what Done makes of the
// controls. Everything works on wizardState.
#pragma once
#include <cstdint>

#include "editor/editor_state.h"
#include "platform/base/types.h"

// The start time's list closed (picked) or its combo left: the end keeps the length.
void WizardStartTimeChosen(bool fromList);
// The end time's list closed or its combo left.
void WizardEndTimeChosen(bool fromList);

// Toggles the weekday of the label; the last selected day stays, with a warning.
void ToggleWeekday(int toggleId);
// 1600-1613 to the weekday 0 (Sunday) ... 6, -1 for any other control.
int32_t ToggleWeekdayOf(int id);
// White on dark blue for a selected day, black on white otherwise.
bool IsToggleSelected(int toggleId);

// Refills the yearly day list with 1 .. the month's length (29 for February),
// keeping the typed day.
void FillYearlyDays(int32_t month);

// The range's start date picked: the end follows by the same number of days
// unless the pattern does not end.
void RangeStartChosen();
void RangeEndChosen();

// The pattern the controls hold. False, with the warning shown, when it
// ends by date before its first occurrence.
bool GatherWizardPattern(RecurrenceInfo* pattern);
