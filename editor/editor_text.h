// The editor's text rules that need no window: reading a typed time, the
// reminder amount's digits check, splitting reminder minutes into an amount
// and a unit, and joining attendee names into the attendees field.
#pragma once
#include <cstdint>

#include "platform/base/types.h"

// Time of day as a fraction of a day: "9", "9:30", "9.30 p.m.", "12 AM".
// 1 when a time was read; 0 (and *time 0.0) for text without digits, an
// hour above 23 or a minute above 59.
int parseTimeText(const WCHAR* text, double* time);
// Trims spaces at both ends of text in place; true when what is left is a
// non-empty run of decimal digits.
bool IsDigitsText(WCHAR* text);
// The decimal number at the start of text (after spaces); 0 when there is
// none. Digits past 100000000 are not added.
long ReadLeadingNumber(const WCHAR* text);

// Reminder minutes as the amount and unit the form shows (from the largest
// unit down: whole weeks, else days; whole days, else hours; whole hours;
// else minutes).
void SplitReminderMinutes(long minutes, int32_t* amount, int32_t* unit);
// Minutes per unit: 1, 60, 1440, 10080.
long ReminderUnitFactor(int32_t unit);

// Appends "," and name to the text of capacity units while it has room and
// returns 1; once the text is full it ends in "..." and 0 is returned.
int joinAttendeeName(WCHAR* text, int capacity, const WCHAR* name);
