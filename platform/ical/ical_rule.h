// RRULEs and the store's recurrence patterns, both ways.
#pragma once
#include <libical/ical.h>

#include <string>

#include "platform/pim/recurrence.h"

namespace ical {

// False with what is wrong for a rule iCalendar does not allow: a value out
// of its range, a part with a frequency it does not go with. (libical takes
// some of them, and can search for years for a day they never give.)
bool RuleIsValid(const icalrecurrencetype& recur, std::string* why);

// The kind, interval, days and months of the store's pattern that repeats
// like recur for a series whose first start falls on the given date (of its
// own wall clock). False with the reason when no pattern of the device
// repeats like it. Times and the end are the caller's.
bool PatternOf(const icalrecurrencetype& recur, int year, int month, int day, pim::RecurrenceRule* rule,
               std::string* why);

// The RRULE of a pattern; until is its last start (by date) or a null time
// (by count, or no end).
icalrecurrencetype RecurOf(const pim::RecurrenceRule& rule, icaltimetype until);

}  // namespace ical
