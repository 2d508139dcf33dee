// The popup day schedule: dialog 124, a small rounded window in the middle
// of the screen listing one day's appointments under a header with the date.
// Left and Right step the day; a tap, the action key or OK closes it.
#pragma once
#include <cstdint>

#include "platform/base/types.h"

constexpr int IDD_POPUP_DAY = 124;
constexpr int IDC_POPUP_LIST = 1029;
constexpr int IDC_POPUP_OK = 1000;

// year * 100000 + month * 1000 + day code (1-31, or 100 + d for a day of a
// neighbouring month shown in the grid).
int32_t PackDate(int32_t year, int32_t month, int32_t dayCode);
void UnpackDate(int32_t packed, int32_t* year, int32_t* month, int32_t* dayCode);
// The calendar day of a packed date whose month and year are the displayed
// month's: a neighbouring day below 16 is in the month after, otherwise in
// the month before.
void PopupDayOfPackedDate(int32_t packed, int32_t* month, int32_t* day, int32_t* year);

// Opens the popup modally over owner; returns when it closes.
INT_PTR ShowPopupDay(HWND owner, int32_t packedDate);

INT_PTR PopupDayProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT PopupListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);
// Refills the list for the day and refits and re-centres the popup.
void ReloadPopupDay(HWND dialog, int32_t month, int32_t day, int32_t year);
