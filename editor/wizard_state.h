// The recurrence wizard's process-wide state while dialog 147 is open, and
// the small helpers its dialog (recurrence_wizard) and its rules
// (wizard_rules) share.
#pragma once
#include <cstdint>

#include "editor/editor_header.h"
#include "editor/editor_state.h"
#include "platform/base/types.h"

// The kind list's entries.
enum WizardKind { kWizardDaily = 0, kWizardWeekly = 1, kWizardMonthly = 2, kWizardYearly = 3 };
// The steps.
enum WizardStep { kStepTimes = 0, kStepKind = 1, kStepRange = 2 };

struct WizardState {
  HWND dialog;
  RecurrenceInfo* result;    // the editor's record: written on done only
  RecurrenceInfo pattern;    // the values the wizard started from, and the toggled weekday mask
  int32_t openedYearly;      // 1 when it started from a yearly pattern (kinds 5, 6)
  double startTime;          // the times as the combos hold them; end may reach 1.0 and more
  double endTime;
  int32_t step;
  int32_t kindIndex;
  HeaderIcons icons;
  HBRUSH toggleBrush;        // a selected weekday's background
};

extern WizardState wizardState;

HWND WizardItem(int id);
bool IsWizardChecked(int id);
// An editable combo shows the number, with its equal entry selected.
void SetComboNumber(int id, long value);
// The number at the start of the combo's text (0 for none).
long ComboNumber(int id);
int32_t ComboSelection(int id);
// The weekday kinds of the lists 1036 and 1041: entry to mask, mask to entry (-1 for none).
int32_t WeekdayKindMask(int32_t entry);
int32_t WeekdayKindEntry(int32_t mask);
