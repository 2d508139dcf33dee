// Month and weekday names, date pictures and time texts in the user's
// locale. Names, the date-picker order and separator and the 24-hour default
// come from the user default locale; formatted times from the system default
// locale.
#pragma once
#include <cstdint>

#include "platform/base/types.h"

constexpr int kMonthNameChars = 20;      // terminator included; longer names are cut
constexpr int kWeekdayNameChars = 20;
constexpr int kDayHeaderFormatChars = 20;
constexpr int kPickerFormatChars = 48;   // "ddd " + three parts + two quoted separators
constexpr int kTimeTextChars = 11;
constexpr int kTimeListCount = 48;       // entry i is half-hour index i

// The Month view title's month names, entry m - 1 for month m.
extern WCHAR monthNames[12][kMonthNameChars];

// Fills all twelve entries with the locale's full month names.
void LoadMonthNames(WCHAR (*names)[kMonthNameChars]);

// The full weekday name shown in display column 0-6 under the first day of
// week; with cut 1 only its first three characters. out holds
// kWeekdayNameChars. A column outside 0-6 gives the empty text.
void WeekdayNameForColumn(int32_t column, WCHAR* out, int32_t cut);
// The same for weekday number 0 (Sunday) ... 6 (Saturday).
void WeekdayName(int32_t weekday, WCHAR* out, int32_t cut);

// The Day view header's date picture for dayviewheaderformat 0-5; any other
// value leaves out untouched. out holds kDayHeaderFormatChars.
void DayHeaderFormat(WCHAR* out, int32_t value);
// The date pickers' format: "ddd " and the short-date order of month, day
// and year with the locale's separator quoted. out holds kPickerFormatChars.
void PickerDateFormat(WCHAR* out);

// The time of day of a variant time, "H:mm" when use24 is 1, else
// "h':'mm tt"; out holds kTimeTextChars and longer texts are cut.
void FormatTime(DATE time, WCHAR* out, int32_t use24);
// Sets the combo box's text to the time and selects the equal list entry;
// with no equal entry none is selected.
void SetTimeCombo(HWND comboBox, DATE time, int32_t use24);
// Replaces the combo box's list with the 48 half-hour times.
void FillTimeList(HWND comboBox, int32_t use24);

// 1 when the user locale writes 24-hour times, else 0.
int32_t DefaultTimeFormat();
