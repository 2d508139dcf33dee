/*
 * Turns typed text into numbers and splits stored minutes for display, without touching a window
 * or the editor's state. parseTimeText cleans a scratch copy, then takes hour and minute from two
 * ReadNumber calls that share one position. SplitReminderMinutes chooses a unit and divides by
 * ReminderUnitFactor, so the two must keep the same unit numbering.
 */
#include "editor/editor_text.h"

#include "platform/base/wstr.h"

namespace {

constexpr int kTimeScratchChars = 64;

bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

// The next run of digits from *at, or -1 when there is none.
long ReadNumber(const WCHAR* text, size_t* at) {
  while (text[*at] && !IsDigit(text[*at])) (*at)++;
  if (!text[*at]) return -1;
  long value = 0;
  while (IsDigit(text[*at])) {
    // From 1000 on, further digits are consumed but not added, so a long run cannot overflow and
    // still fails the hour and minute limits.
    if (value < 1000) value = value * 10 + (text[*at] - u'0');
    (*at)++;
  }
  return value;
}

}  // namespace

int parseTimeText(const WCHAR* text, double* time) {
  *time = 0.0;
  if (!text || !text[0]) return 0;
  WCHAR scratch[kTimeScratchChars];
  WStrCopy(scratch, kTimeScratchChars, text);
  for (WCHAR* c = scratch; *c; c++) {
    if (*c >= u'a' && *c <= u'z') *c = (WCHAR)(*c - u'a' + u'A');
    // With dots and M blanked, "9.30 p.m." becomes "9 30 P" after the trim below, so one trailing
    // letter decides the half of the day.
    if (*c == u'.' || *c == u'M') *c = u' ';
  }
  size_t length = WStrLen(scratch);
  while (length > 0 && scratch[length - 1] == u' ') scratch[--length] = 0;
  const bool afternoon = length > 0 && scratch[length - 1] == u'P';
  const bool morning = length > 0 && scratch[length - 1] == u'A';
  size_t at = 0;
  long hour = ReadNumber(scratch, &at);
  if (hour < 0) return 0;
  long minute = ReadNumber(scratch, &at);
  if (minute < 0) minute = 0;
  // 12 is the exception in both halves: 12 PM stays 12 and 12 AM becomes 0. 13 PM becomes 25 and
  // fails the range check.
  if (afternoon && hour != 12) hour += 12;
  if (morning && hour == 12) hour = 0;
  if (hour > 23 || minute > 59) return 0;
  *time = hour / 24.0 + minute / 1440.0;
  return 1;
}

bool IsDigitsText(WCHAR* text) {
  size_t start = 0;
  while (text[start] == u' ') start++;
  size_t length = WStrLen(text + start);
  while (length > 0 && text[start + length - 1] == u' ') length--;
  for (size_t i = 0; i < length; i++) text[i] = text[start + i];
  text[length] = 0;
  if (length == 0) return false;
  for (size_t i = 0; i < length; i++)
    if (!IsDigit(text[i])) return false;
  return true;
}

long ReadLeadingNumber(const WCHAR* text) {
  const WCHAR* c = text;
  while (*c == u' ') c++;
  long value = 0;
  // The test comes before the multiplication, so value stays below 1000000000 and fits a 32-bit
  // long.
  for (; IsDigit(*c) && value < 100000000; c++) value = value * 10 + (*c - u'0');
  return value;
}

void SplitReminderMinutes(long minutes, int32_t* amount, int32_t* unit) {
  if (minutes >= 10080) {
    *unit = minutes % 10080 == 0 ? 3 : 2;
  } else if (minutes >= 1440) {
    *unit = minutes % 1440 == 0 ? 2 : 1;
  } else if (minutes >= 60 && minutes % 60 == 0) {
    *unit = 1;
  } else {
    *unit = 0;
  }
  *amount = (int32_t)(minutes / ReminderUnitFactor(*unit));
}

long ReminderUnitFactor(int32_t unit) {
  static const long kFactors[4] = {1, 60, 1440, 10080};
  return unit >= 0 && unit < 4 ? kFactors[unit] : 1;
}

int joinAttendeeName(WCHAR* text, int capacity, const WCHAR* name) {
  const int length = (int)WStrLen(text);
  if (length + 1 < capacity) {
    if (length > 0) WStrAppend(text, (size_t)capacity, u",");
    WStrAppend(text, (size_t)capacity, name);
    return 1;
  }
  text[capacity - 1] = 0;
  // The dots take the last three places before the terminator: 4, 5 and 6 for a capacity of 8.
  for (int i = capacity - 4; i < capacity - 1; i++)
    if (i >= 0) text[i] = u'.';
  return 0;
}
