// Which appointments touch a calendar day, in start order, with their time
// labels: the Day view's three-column list with the per-row tables its
// drawing needs, and the popup day schedule's two-column list.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/base/types.h"

// Capacities of a Day row's texts, terminator included.
constexpr int kTimeLabelChars = 30;
constexpr int kIconCodeChars = 10;
constexpr int kSubjectChars = 300;
constexpr int kCategoryTextChars = 30;

// Wrapped lists taller than this many lines get a vertical scroll bar.
constexpr int kDayListMaxLines = 18;

// Per-row tables beside the list's own texts, indexed by row number: one
// end time and one category colour for every row, and the bands as
// ComputeBands last left them. Each table keeps its room from query to query:
// 32 rows at first, doubled whenever the rows outgrow it.
struct DayRowTables {
  std::vector<DATE> endTimes;
  std::vector<COLORREF> categoryColors;
  std::vector<int32_t> bands;
};

extern DayRowTables dayRowTables;

inline int32_t DayRowCount() { return (int32_t)dayRowTables.endTimes.size(); }
inline int32_t DayBandCount() { return (int32_t)dayRowTables.bands.size(); }

// The variant time's date at midnight (its whole days).
inline DATE WholeDay(DATE time) { return (DATE)(long long)time; }

void ResetDayRowTables();
void AppendDayRow(DATE endTime, COLORREF categoryColor);
// Releases the tables at shut-down.
void FreeDayRowTables();

// The clock text of the record's hour and minute: "%d:%.2d" with use24,
// else the 12-hour form with an 'a' or 'p'. out holds kTimeLabelChars.
void FormatClock(WCHAR* out, const SYSTEMTIME* time, int32_t use24);
// The text before the first comma, the whole text without one; out holds
// kCategoryTextChars (longer labels are cut).
void FirstCategory(const WCHAR* categories, WCHAR* out);
// 1 when one label of the comma- or line-feed-separated text (leading
// spaces removed) equals label exactly.
int HasCategory(const WCHAR* categories, const WCHAR* label);
// The icon number assigned to the label (case ignored), -1 when none.
int CategoryIconIndex(const WCHAR* label);

// Fills the Day view's list and the row tables with the day's rows.
void QueryDay(HWND list, int32_t month, int32_t day, int32_t year);
// Fills the popup's two-column list; the number of rows (at least 1).
int QueryPopupDay(HWND list, int32_t month, int32_t day, int32_t year);

// Splits subjects wider than the Subject column into continuation rows.
void WrapSubjects(HWND list);
// 1 when the list's subjects, wrapped, would exceed kDayListMaxLines lines.
int NeedsScrollBar(HWND list);
// Band of every row: flips at each row with a time text, so an
// appointment's location and continuation rows share its band.
void ComputeBands(HWND list);

// The row's column text; out holds capacity units.
void GetDayRowText(HWND list, int row, int column, WCHAR* out, int capacity);

// The Icon column's icons start kDayIconInset pixels into the column; each
// takes DayIconAdvance of its code ('n' notes, 'r' reminder, 'c' category):
// its drawn width and a quarter of that as the gap before the next, or the
// subject. The column is as wide as the kinds seen need.
constexpr int kDayIconInset = 2;
int DayIconAdvance(WCHAR code);
// The row's object identifier (-1 for the "No Appointments" row).
long GetDayRowOid(HWND list, int row);
