// The two recurring-item prompts: the open prompt (dialog 148) asked before
// a recurring appointment is edited, and the delete prompt (dialog 149)
// asked before the Day view deletes an appointment.
#pragma once
#include "platform/base/types.h"

// Open prompt results.
constexpr int kOpenCancelled = 0;
constexpr int kOpenOccurrence = 1;
constexpr int kOpenSeries = 2;

// Delete prompt results; the last two are DeleteAppt's modes.
constexpr int kDeleteUnreadable = 0;  // the caller could not read the appointment
constexpr int kDeleteCancelled = 1;
constexpr int kDeleteOccurrence = 2;  // the occurrence on dayViewDate, or a plain appointment
constexpr int kDeleteSeries = 3;

// The subject the delete prompt shows: 99 characters.
constexpr int kPromptSubjectChars = 100;

// Modal over the main window; the Day view is disabled while it is up.
int ShowOpenPrompt();
// The appointment's subject, and for a recurring one the choice of this
// occurrence or the series; kDeleteCancelled on cancel. The caller reads the
// subject (the store lies above this floor).
int ShowDeletePrompt(const WCHAR* subject, int recurring);
// After the screen turned and the shell rebuilt its view: the prompt that
// is up goes back on top of the new Day view, which it keeps disabled, and
// up above the menu bar where the lower screen would hide its buttons.
void RaisePrompt();
