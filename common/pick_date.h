// The go-to-date calendar: dialog 123 with a month calendar that closes on
// the first date the user picks.
#pragma once
#include <cstdint>

#include "platform/base/types.h"

constexpr int IDD_PICK_DATE = 123;
constexpr int IDC_PICK_CALENDAR = 1001;

// PickDate results.
constexpr int kPickedOther = 0;     // *outMonth, *outDay, *outYear hold the picked date
constexpr int kPickedSame = 1;      // the given date was picked, or the calendar did not open
constexpr int kPickedNothing = 2;   // closed without a date

// (year * 100 + month) * 100 + day; 0 when month is 0.
int32_t PackGoToDate(int32_t month, int32_t day, int32_t year);

int PickDate(HWND window, int32_t month, int32_t day, int32_t year, int32_t* outMonth, int32_t* outDay,
             int32_t* outYear);
