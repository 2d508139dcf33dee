// Variant times: the platform's OLE Automation dates. The integer part counts
// days from 30 December 1899 (day 0) and the fraction is the time of day.
// Before day 0 the integer part is negative but the fraction still counts
// forward from midnight: -1.25 is 29 December 1899 06:00, and -0.5 is the same
// moment as 0.5.
//
// Supported: 1 January 100 00:00:00 (-657434.0) to 31 December 9999 23:59:59.
// The precision is one second: wMilliseconds must be 0-999 and is ignored on
// input, and is 0 on output.
#pragma once
#include "platform/base/types.h"

// Fails (FALSE, ERROR_INVALID_PARAMETER, *variantTime untouched) when a pointer
// is null or a field is out of range: year 100-9999, month 1-12, day within the
// month (Gregorian), hour 0-23, minute 0-59, second 0-59. wDayOfWeek is ignored.
INT SystemTimeToVariantTime(const SYSTEMTIME* systemTime, double* variantTime);

// Rounds to the nearest second and fills every field, wDayOfWeek included.
// Fails (FALSE, ERROR_INVALID_PARAMETER, *systemTime untouched) when the time is
// not a number or falls outside the supported range after rounding.
INT VariantTimeToSystemTime(double variantTime, SYSTEMTIME* systemTime);
