/*
 * Edits four day boundaries, the default start and end times and the default reminder. Times are
 * list positions counting half hours, and the record also holds the two defaults as hours and
 * minutes, which must follow their indexes. The time lists are refilled on each activation because
 * the Options page can change the clock format while the sheet is open. Choosing a start or end
 * only adjusts the lists; Apply stores the choices. A bracket diagram is painted from the
 * controls' own positions.
 */
#include "sheet/times_page.h"

#include <algorithm>
#include <cstdlib>

#include "calendar/calendar_math.h"
#include "calendar/date_text.h"
#include "common/dispatch.h"
#include "common/draw_helpers.h"
#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "resources/sheet_resources.h"
#include "settings/settings_record.h"
#include "settings/settings_registry.h"
#include "sheet/page_support.h"

namespace {

// Half hours count from midnight as 0, so the day has 48 of them and 47 is 23:30.
constexpr int32_t kLastHalfHour = 47;
// Both default indexes fall back to noon here (the loader's end default is 12:30).
constexpr int32_t kPageDefaultIndex = 24;
constexpr COLORREF kBracketColor = 0xC80000;
constexpr int kLeadTimeChars = 80;

// Suggestions only: the number is stored, not its position, and another can be typed. The units
// below are stored by position, so their order must stay.
const WCHAR* const kLeadTimes[] = {u"0", u"1", u"2", u"3", u"4", u"5", u"6", u"10", u"15", u"30", u"45"};
const WCHAR* const kLeadUnits[] = {u"minute(s)", u"hours(s)", u"days(s)", u"weeks(s)"};

// Ties a list to its record field and registry name, so filling, applying and painting go through
// the same rows. DrawBrackets takes them in order, first boundary to last.
struct Boundary {
  int id;
  SettingInt SettingsRecord::*field;
  const WCHAR* name;
};
const Boundary kBoundaries[] = {
    {IDC_TIME_A, &SettingsRecord::timeA, u"timeA"},
    {IDC_TIME_B, &SettingsRecord::timeB, u"timeB"},
    {IDC_TIME_C, &SettingsRecord::timeC, u"timeC"},
    {IDC_TIME_D, &SettingsRecord::timeD, u"timeD"},
};

// The half-hour after index, wrapping past the day's last to 1.
int32_t NextHalfHour(int32_t index) { return index + 1 > kLastHalfHour ? 1 : index + 1; }

// Keeps the record's hour and minute in step with the index; noon, index 24, becomes 12 and 0.
void SetDefaultStart(int32_t index) {
  int32_t hour = 0, minute = 0;
  HalfHourToTime(index, &hour, &minute);
  settingsRecord.defaultStartHour = hour;
  settingsRecord.defaultStartMinute = minute;
}

void SetDefaultEnd(int32_t index) {
  int32_t hour = 0, minute = 0;
  HalfHourToTime(index, &hour, &minute);
  settingsRecord.defaultEndHour = hour;
  settingsRecord.defaultEndMinute = minute;
}

// Every opening and activation: the six lists in the current clock format,
// selected from the settings as stored.
void FillTimeLists(HWND page) {
  const int32_t use24 = settingsRecord.timeformat;
  for (const Boundary& b : kBoundaries) {
    FillTimeList(GetDlgItem(page, b.id), use24);
    SendDlgItemMessageW(page, b.id, CB_SETCURSEL, (WPARAM)(int32_t)(settingsRecord.*b.field), 0);
  }
  FillTimeList(GetDlgItem(page, IDC_DEFAULT_START), use24);
  FillTimeList(GetDlgItem(page, IDC_DEFAULT_END), use24);
  // The two defaults are read from the registry, not from the record. Refreshing the lists
  // therefore also rewrites the record's hours and minutes to match what is selected.
  int32_t start = kPageDefaultIndex, end = kPageDefaultIndex;
  getRegDword(u"defaultStartTimeIndex", &start);
  SendDlgItemMessageW(page, IDC_DEFAULT_START, CB_SETCURSEL, (WPARAM)start, 0);
  SetDefaultStart(start);
  getRegDword(u"defaultEndTimeIndex", &end);
  SendDlgItemMessageW(page, IDC_DEFAULT_END, CB_SETCURSEL, (WPARAM)end, 0);
  SetDefaultEnd(end);
}

LRESULT OnInitDialog(HWND page, UINT, WPARAM, LPARAM) {
  InitPage(page);
  SettingsRecord& s = settingsRecord;
  FillTimeLists(page);
  FillCombo(page, IDC_DEFREMINDUNITS, kLeadUnits, 4, s.defremindunits);
  // Starts with no selection, because the stored number need not be among the suggestions.
  FillCombo(page, IDC_DEFREMINDTIME, kLeadTimes, sizeof(kLeadTimes) / sizeof(kLeadTimes[0]), -1);
  SendDlgItemMessageW(page, IDC_DEFREMINDTIME, CB_LIMITTEXT, kLeadTimeChars - 1, 0);
  SetCheck(page, IDC_DEFREMINDME, s.defremindme);
  WCHAR lead[16];
  wnsprintfW(lead, 16, u"%d", (int32_t)s.defremindtime);
  HWND leadTimes = GetDlgItem(page, IDC_DEFREMINDTIME);
  // The number is shown as text whether or not it is listed, and a matching entry is then
  // selected: 15 selects index 8, while 20 remains plain text.
  SetWindowTextW(leadTimes, lead);
  for (size_t i = 0; i < sizeof(kLeadTimes) / sizeof(kLeadTimes[0]); i++)
    if (WStrCmp(kLeadTimes[i], lead) == 0) SendMessageW(leadTimes, CB_SETCURSEL, i, 0);
  return TRUE;
}

void OnStartChange(HWND page) {
  // The end follows the start whatever it was before: a start at index 18 puts the end at 19.
  // CB_SETCURSEL sends no CBN_SELCHANGE, so OnEndChange does not run as a result.
  const int32_t start = ComboSelection(page, IDC_DEFAULT_START, 0);
  SendDlgItemMessageW(page, IDC_DEFAULT_END, CB_SETCURSEL, (WPARAM)NextHalfHour(start), 0);
}

void OnEndChange(HWND page) {
  const int32_t start = ComboSelection(page, IDC_DEFAULT_START, 0);
  // Equal times are accepted. With the start at 20, an end of 18 brings the message and is moved
  // to 21.
  if (start <= ComboSelection(page, IDC_DEFAULT_END, 0)) return;
  ShowMessage(page, u"Default End time must be greater or equal to the Start time!", u"Error", 0);
  SendDlgItemMessageW(page, IDC_DEFAULT_END, CB_SETCURSEL, (WPARAM)NextHalfHour(start), 0);
}

LRESULT OnCommand(HWND page, UINT, WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != CBN_SELCHANGE) return FALSE;
  if (LOWORD(wParam) == IDC_DEFAULT_START) OnStartChange(page);
  else if (LOWORD(wParam) == IDC_DEFAULT_END) OnEndChange(page);
  else return FALSE;
  return TRUE;
}

// The typed lead time as a decimal number; text that is no number gives 0.
int32_t LeadTimeNumber(const WCHAR* text) {
  // strtol skips leading white space and stops at the first character that is no digit, so "15
  // min" gives 15.
  const long value = std::strtol(WideToUtf8(text).c_str(), nullptr, 10);
  // Where long is wider than 32 bits, a huge number ends at INT32_MAX instead of losing its upper
  // bits in the cast.
  return (int32_t)std::clamp<long>(value, INT32_MIN, INT32_MAX);
}

void Apply(HWND page) {
  SettingsRecord& s = settingsRecord;
  // The period boundaries take effect at the next render pass.
  for (const Boundary& b : kBoundaries) {
    // A list with nothing selected keeps the boundary's present value.
    s.*b.field = ComboSelection(page, b.id, s.*b.field);
    setRegDword(b.name, s.*b.field);
  }
  s.defaultStartTimeIndex = ComboSelection(page, IDC_DEFAULT_START, s.defaultStartTimeIndex);
  setRegDword(u"defaultStartTimeIndex", s.defaultStartTimeIndex);
  // Needs the index just taken from the list, so it follows that assignment; the same holds for
  // the end below.
  SetDefaultStart(s.defaultStartTimeIndex);
  s.defaultEndTimeIndex = ComboSelection(page, IDC_DEFAULT_END, s.defaultEndTimeIndex);
  setRegDword(u"defaultEndTimeIndex", s.defaultEndTimeIndex);
  SetDefaultEnd(s.defaultEndTimeIndex);
  s.defremindunits = ComboSelection(page, IDC_DEFREMINDUNITS, s.defremindunits);
  setRegDword(u"defremindunits", s.defremindunits);
  s.defremindme = IsChecked(page, IDC_DEFREMINDME);
  setRegDword(u"defremindme", s.defremindme);
  // Read as text because the user may have typed a number that no list entry holds.
  WCHAR lead[kLeadTimeChars] = {};
  GetDlgItemTextW(page, IDC_DEFREMINDTIME, lead, kLeadTimeChars);
  s.defremindtime = LeadTimeNumber(lead);
  setRegDword(u"defremindtime", s.defremindtime);
}

LRESULT OnNotify(HWND page, UINT, WPARAM, LPARAM lParam) {
  switch (NotifyCode(lParam)) {
    case PSN_SETACTIVE:
      FillTimeLists(page);
      return AnswerSheet(page, 0);
    case PSN_KILLACTIVE:
      return LeavePage(page);
    case PSN_APPLY:
      Apply(page);
      return AnswerSheet(page, PSNRET_NOERROR);
  }
  return FALSE;
}

// The bracket diagram: each boundary list joined to the period labels, one
// bracket per period between two boundaries.
void DrawBrackets(HDC dc, HWND page) {
  const RECT a = ControlRectIn(page, IDC_TIME_A);
  // The gaps are fractions of a list's height, so the diagram scales with the controls. The
  // horizontal lines run from h / 4 right of the lists to h / 4 left of the labels.
  const int h = a.bottom - a.top;
  const int x1 = a.right + h / 4;
  const int x2 = ControlRectIn(page, IDC_MORNING_LABEL).left - h / 4;
  int y[4];
  for (int i = 0; i < 4; i++) {
    RECT r = ControlRectIn(page, kBoundaries[i].id);
    y[i] = (r.top + r.bottom) / 2;
  }
  const int pen = shellState.thinPenWidth;
  // An inner boundary ends one period and begins the next, so it gets two rows, h / 8 above and
  // below its middle. With middles at 20, 60, 100 and 140 and h = 16 the rows are 20, 58, 62, 98,
  // 102 and 140.
  const int rows[6] = {y[0], y[1] - h / 8, y[1] + h / 8, y[2] - h / 8, y[2] + h / 8, y[3]};
  for (int row : rows) DrawColorLine(dc, x1, row, x2, row, kBracketColor, pen);
  // Rows 0 and 1, 2 and 3, 4 and 5 are joined by a vertical line at x2, which closes the three
  // brackets.
  for (int i = 0; i < 6; i += 2) DrawColorLine(dc, x2, rows[i], x2, rows[i + 1], kBracketColor, pen);
}

LRESULT OnPaint(HWND page, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT paint;
  // BeginPaint also marks the window as drawn; without it Windows would go on sending WM_PAINT. It
  // must be paired with EndPaint.
  HDC dc = BeginPaint(page, &paint);
  drawSeparatorRule(dc, GetDlgItem(page, IDC_TIMES_RULE), shellState.thickPenWidth, kSeparatorRuleColor, 0);
  DrawBrackets(dc, page);
  EndPaint(page, &paint);
  return TRUE;
}

LRESULT OnCtlColorStatic(HWND page, UINT, WPARAM wParam, LPARAM lParam) {
  const int id = GetDlgCtrlID((HWND)lParam);
  // Labels other than these two headings get FALSE and keep the default colours.
  if (id == IDC_TIMES_INDICATOR_HEADING || id == IDC_TIMES_DEFAULTS_HEADING)
    return ColorLabel((HDC)wParam, kHeadingColor);
  return FALSE;
}

const MessageRow kTimesMessages[] = {
    {WM_INITDIALOG, OnInitDialog},
    {WM_COMMAND, OnCommand},
    {WM_NOTIFY, OnNotify},
    {WM_PAINT, OnPaint},
    {WM_CTLCOLORSTATIC, OnCtlColorStatic},
};

}  // namespace

INT_PTR TimesPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kTimesMessages, page, message, wParam, lParam);
}
