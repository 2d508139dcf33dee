// The two recurring-item prompts: the open prompt (dialog 148) asked before
// a recurring appointment is edited, and the delete prompt (dialog 149)
// asked before the Day view deletes an appointment.
#pragma once

// Open prompt results.
constexpr int kOpenCancelled = 0;
constexpr int kOpenOccurrence = 1;
constexpr int kOpenSeries = 2;

// Delete prompt results (2 and 3 are DeleteAppt's modes).
constexpr int kDeleteUnreadable = 0;
constexpr int kDeleteCancelled = 1;

// Modal over the main window; the Day view is disabled while it is up.
int ShowOpenPrompt();
// The subject of oid, and for a recurring one the choice of this
// occurrence (2) or the series (3); 1 on cancel, 0 when oid cannot be read.
int ShowDeletePrompt(long oid);
