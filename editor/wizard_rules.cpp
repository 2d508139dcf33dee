/*
 * Turns the wizard's controls into a recurrence pattern and applies the choices that must take
 * effect at once. The handlers for times, weekday toggles and range dates update wizardState as
 * the user acts, while GatherWizardPattern reads the remaining controls at the end. It copies the
 * working pattern, lets GatherRule fill in the rule of the chosen kind and GatherRange the end,
 * then checks the end date against the first occurrence. Gathering leaves the working pattern as
 * it was, so after a refusal the user can correct the range and try again.
 */
#include "editor/wizard_rules.h"

#include <algorithm>
#include <cmath>

#include "calendar/calendar_math.h"
#include "calendar/date_text.h"
#include "common/message_dialog.h"
#include "editor/editor_form.h"
#include "editor/editor_text.h"
#include "editor/first_occurrence.h"
#include "editor/wizard_state.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/user/user.h"
#include "resources/wizard_resources.h"
#include "settings/settings_record.h"
#include "store/day_query.h"

namespace {

constexpr unsigned int kWarningFlags = 48;  // exclamation icon, OK
constexpr int kTimeChars = 64;
// The yearly day list offers 29 days for February whatever the year.
constexpr int32_t kYearlyMonthLength[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

struct Toggle {
  int id;
  int32_t weekday;
};
constexpr Toggle kToggles[] = {
    {IDC_TOGGLE_SUNDAY, 0},   {IDC_TOGGLE_MONDAY, 1}, {IDC_TOGGLE_TUESDAY, 2},  {IDC_TOGGLE_WEDNESDAY, 3},
    {IDC_TOGGLE_THURSDAY, 4}, {IDC_TOGGLE_FRIDAY, 5}, {IDC_TOGGLE_SATURDAY, 6},
};

bool ComboTime(int id, bool fromList, double* time) { return ReadComboTime(WizardItem(id), fromList, time); }

void ShowWizardTime(int id, double time) { SetTimeCombo(WizardItem(id), time, settingsRecord.timeformat); }

void Warn(const WCHAR* text) { ShowMessage(wizardState.dialog, text, u"Warning", kWarningFlags); }

int32_t YearlyMonthLength(int32_t month) { return month >= 1 && month <= 12 ? kYearlyMonthLength[month - 1] : 31; }

// The end picker's day when the pattern ends by date (no count decides it).
bool EndsByDate(const RecurrenceInfo& p) { return p.bNoEndDate == 0 && p.longOccurrences < 1; }

void GatherRule(RecurrenceInfo* p) {
  const DATE start = WholeDay(p->patternStart);
  switch (wizardState.kindIndex) {
    case kWizardDaily:
      p->longInstance = 0;
      p->longOccurrences = -1;
      p->longDayOfMonth = 0;
      if (IsWizardChecked(IDC_DAILY_WEEKDAYS)) {
        // Every weekday is a weekly pattern on Monday to Friday; the store reads interval 0 as 1.
        p->longType = 1;
        p->longDayOfWeek = 62;
        p->longInterval = 0;
      } else {
        p->longType = 0;
        p->longInterval = (int32_t)ComboNumber(IDC_DAILY_INTERVAL);
        p->longDayOfWeek = 0;
      }
      return;
    case kWizardWeekly:
      p->longType = 1;
      p->longInterval = (int32_t)ComboNumber(IDC_WEEKLY_INTERVAL);
      // OnInitDialog makes sure this mask starts with a day and ToggleWeekday never lets it become
      // empty, so it names at least one weekday here.
      p->longDayOfWeek = wizardState.pattern.longDayOfWeek;
      p->longInstance = 0;
      p->longOccurrences = -1;
      p->longDayOfMonth = 0;
      // The picked start need not be one of the rule's days, so the pattern's start moves to the
      // first day that is.
      p->patternStart = FirstWeeklyDay(start, p->longInterval, p->longDayOfWeek);
      return;
    case kWizardMonthly:
      if (IsWizardChecked(IDC_MONTHLY_NTH)) {
        p->longType = 3;
        // With nothing selected, the instance copied from the working pattern stays. Entry 2,
        // third, is stored as 3.
        if (ComboSelection(IDC_MONTHLY_INSTANCE) >= 0) p->longInstance = ComboSelection(IDC_MONTHLY_INSTANCE) + 1;
        if (WeekdayKindMask(ComboSelection(IDC_MONTHLY_WEEKDAY_KIND)) > 0)
          p->longDayOfWeek = WeekdayKindMask(ComboSelection(IDC_MONTHLY_WEEKDAY_KIND));
        p->longInterval = (int32_t)ComboNumber(IDC_MONTHLY_NTH_INTERVAL);
      } else {
        p->longType = 2;
        p->longDayOfMonth = (int32_t)ComboNumber(IDC_MONTHLY_DAY_LIST);
        p->longInterval = (int32_t)ComboNumber(IDC_MONTHLY_DAY_INTERVAL);
        p->patternStart = FirstMonthlyDay(start, p->longInterval, p->longDayOfMonth);
      }
      return;
    case kWizardYearly:
      // The yearly screen shows no interval: a pattern that becomes yearly
      // occurs every year, one that was yearly keeps its interval.
      if (!wizardState.openedYearly) p->longInterval = 1;
      if (IsWizardChecked(IDC_YEARLY_NTH)) {
        p->longType = 6;
        if (ComboSelection(IDC_YEARLY_INSTANCE) >= 0) p->longInstance = ComboSelection(IDC_YEARLY_INSTANCE) + 1;
        if (WeekdayKindMask(ComboSelection(IDC_YEARLY_WEEKDAY_KIND)) > 0)
          p->longDayOfWeek = WeekdayKindMask(ComboSelection(IDC_YEARLY_WEEKDAY_KIND));
        if (ComboSelection(IDC_YEARLY_NTH_MONTH) >= 0) p->longMonthOfYear = ComboSelection(IDC_YEARLY_NTH_MONTH) + 1;
        p->patternStart = FirstYearlyDayByWeekday(start, p->longInstance, p->longDayOfWeek, p->longMonthOfYear);
      } else {
        p->longType = 5;
        if (ComboSelection(IDC_YEARLY_MONTH) >= 0) p->longMonthOfYear = ComboSelection(IDC_YEARLY_MONTH) + 1;
        // A typed day past the month's end is its last day, as the store reads it.
        p->longDayOfMonth = std::min((int32_t)ComboNumber(IDC_YEARLY_DAY), YearlyMonthLength(p->longMonthOfYear));
        p->patternStart = FirstYearlyDayByDate(start, p->longMonthOfYear, p->longDayOfMonth);
      }
      return;
  }
}

void GatherRange(RecurrenceInfo* p) {
  if (IsWizardChecked(IDC_RANGE_NO_END)) {
    p->bNoEndDate = 1;
    p->patternEnd = kNoEndDate;
    p->longOccurrences = -1;
  } else if (IsWizardChecked(IDC_RANGE_END_BY_COUNT)) {
    p->bNoEndDate = 0;
    // patternEnd still holds the end picker's date here, but the count decides where the series
    // ends.
    p->longOccurrences = (int32_t)ComboNumber(IDC_RANGE_COUNT);
  } else {
    p->bNoEndDate = 0;
    p->longOccurrences = -1;
  }
}

}  // namespace

void WizardStartTimeChosen(bool fromList) {
  double time = 0;
  // A text that reads no time puts back the time the combo held.
  if (ComboTime(IDC_WIZARD_START_TIME, fromList, &time)) {
    // An end that reads earlier than the start lies on the next day. From 18:00 to 06:00, 0.25 -
    // 0.75 = -0.5 becomes 0.5; moving the start to 21:00, 0.875, gives an end of 1.375, which
    // GatherWizardPattern cuts to 0.375, 09:00.
    double length = wizardState.endTime - wizardState.startTime;
    if (length < 0) length += 1.0;
    wizardState.startTime = time;
    wizardState.endTime = time + length;
  }
  ShowWizardTime(IDC_WIZARD_START_TIME, wizardState.startTime);
  ShowWizardTime(IDC_WIZARD_END_TIME, wizardState.endTime);
}

void WizardEndTimeChosen(bool fromList) {
  double time = 0;
  // Unlike a new start, a new end moves nothing else, so it changes the length.
  if (ComboTime(IDC_WIZARD_END_TIME, fromList, &time)) wizardState.endTime = time;
  ShowWizardTime(IDC_WIZARD_END_TIME, wizardState.endTime);
}

int32_t ToggleWeekdayOf(int id) {
  for (const Toggle& t : kToggles)
    if (t.id == id) return t.weekday;
  // -1 marks an id that is no toggle, which lets OnCommand and OnCtlColor use this lookup as a
  // test.
  return -1;
}

bool IsToggleSelected(int toggleId) {
  const int32_t weekday = ToggleWeekdayOf(toggleId);
  return weekday >= 0 && weekdayInMask(wizardState.pattern.longDayOfWeek, weekday);
}

void ToggleWeekday(int toggleId) {
  const int32_t weekday = ToggleWeekdayOf(toggleId);
  // OnCommand passes clicks on without checking the step, so the test that the weekly screen is on
  // show is made here.
  if (weekday < 0 || wizardState.step != kStepKind || wizardState.kindIndex != kWizardWeekly) return;
  int32_t& mask = wizardState.pattern.longDayOfWeek;
  // Flips the bit and puts it back if it was the last one: with only Monday set the mask is 2, the
  // flip gives 0, and after the warning it is 2 again.
  mask ^= dayMaskFromWeekday(weekday);
  if ((mask & 127) == 0) {
    Warn(u"You must have at least one day selected!");
    mask |= dayMaskFromWeekday(weekday);
  }
  InvalidateRect(WizardItem(toggleId), nullptr, TRUE);
}

void FillYearlyDays(int32_t month) {
  HWND days = WizardItem(IDC_YEARLY_DAY);
  WCHAR typed[kTimeChars];
  // Saved first, because CB_RESETCONTENT empties the edit field along with the list.
  GetWindowTextW(days, typed, kTimeChars);
  SendMessageW(days, CB_RESETCONTENT, 0, 0);
  WCHAR entry[8];
  for (int32_t day = 1; day <= YearlyMonthLength(month); day++) {
    wnsprintfW(entry, 8, u"%d", day);
    SendMessageW(days, CB_ADDSTRING, 0, (LPARAM)entry);
  }
  SetComboNumber(IDC_YEARLY_DAY, ReadLeadingNumber(typed));
}

void RangeStartChosen() {
  const DATE picked = ReadPickerDate(WizardItem(IDC_RANGE_START));
  if (picked == 0) return;
  RecurrenceInfo& p = wizardState.pattern;
  if (IsWizardChecked(IDC_RANGE_NO_END)) {
    p.patternStart = picked;
    p.patternEnd = picked;
  } else {
    // Keeps the length of the range: with the 3rd to the 10th, 7 days, a new start on the 5th
    // moves the end to the 12th.
    const DATE days = WholeDay(p.patternEnd) - WholeDay(p.patternStart);
    p.patternStart = picked;
    p.patternEnd = picked + days;
  }
  WritePickerDate(WizardItem(IDC_RANGE_END), p.patternEnd);
}

void RangeEndChosen() {
  const DATE picked = ReadPickerDate(WizardItem(IDC_RANGE_END));
  // An end before the start is accepted for now; GatherWizardPattern judges it once the rule is
  // known.
  if (picked != 0) wizardState.pattern.patternEnd = picked;
}

bool GatherWizardPattern(RecurrenceInfo* p) {
  *p = wizardState.pattern;
  p->startTime = TimeOfDayFraction(wizardState.startTime);
  p->endTime = TimeOfDayFraction(wizardState.endTime);
  p->patternStart = ReadPickerDate(WizardItem(IDC_RANGE_START));
  p->patternEnd = ReadPickerDate(WizardItem(IDC_RANGE_END));
  // GatherRange must come second: the daily and weekly rules set longOccurrences to -1, which
  // would wipe out a count chosen on the range step.
  GatherRule(p);
  GatherRange(p);
  // A series that ends before its first occurrence would have none at all.
  if (EndsByDate(*p) && WholeDay(p->patternEnd) < FirstOccurrenceDay(*p)) {
    Warn(u"The end date must not be before the start date!");
    return false;
  }
  // A count ends the pattern; its end date must still not read as before its start.
  if (p->bNoEndDate == 0 && p->patternEnd < p->patternStart) p->patternEnd = p->patternStart;
  return true;
}
