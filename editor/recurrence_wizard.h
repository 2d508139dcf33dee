// The recurrence wizard, dialog 147: a full-screen dialog over the editor
// that steps through the times, the kind of recurrence with its rule and
// the range, and on done writes a complete pattern with the first day the
// rule falls on.
#pragma once
#include <cstdint>

#include "editor/editor_state.h"

struct DumpWriter;

// Opens the wizard modally on the pattern (allDay included). 1 (done): the
// pattern holds the new rule; 0 (cancelled): it is left as it was.
int32_t RunRecurrenceWizard(RecurrenceInfo* pattern);

// Puts the open wizard back on top (the shell rebuilds the view for a new screen).
void RaiseRecurrenceWizard();

// The `wizard` object of the editor's dump section while the wizard is open.
void DumpWizardState(DumpWriter* writer);
