/*
 * Moves preferences between a dialog page, settingsRecord and the registry. The controls are
 * filled from the record when the page is created, and the sheet's apply notification reads them
 * back and stores them. First day of week, month colouring and time format go into the record as
 * soon as their selection changes, so their opening values wait in optionsPage in case the user
 * cancels. List positions are the stored values, which makes the order of the text arrays part of
 * the settings format.
 */
#include "sheet/options_page.h"

#include "calendar/calendar_math.h"
#include "common/dispatch.h"
#include "platform/base/clock.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/locale/locale.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "resources/sheet_resources.h"
#include "settings/settings_record.h"
#include "settings/settings_registry.h"
#include "sheet/page_support.h"
#include "store/device_categories.h"

namespace {

// The position of "US Format" in kWeekNumberFormats. The week-start picker is shown, and its date
// saved, for this choice alone.
constexpr int32_t kUsWeekNumbers = 2;
const WCHAR kNoCategory[] = u"(None)";

// An entry's index is what the record and the registry hold. Add new texts at the end of a list: a
// reordering would give values already stored another meaning.
const WCHAR* const kStartModes[] = {u"Day View", u"Month View", u"Year View"};
const WCHAR* const kWeekNumberFormats[] = {u"None", u"ISO-8601 Format", u"US Format"};
const WCHAR* const kRowColorings[] = {u"by rows", u"by times", u"by category", u"none"};
const WCHAR* const kMonthColorings[] = {u"Alternate rows", u"Weekend days"};
const WCHAR* const kHeaderFormats[] = {u"m d, y", u"d m y", u"y m d", u"day, m d, y", u"day, d m y", u"day, y m d"};
const WCHAR* const kTimeFormats[] = {u"12-Hour", u"24-Hour"};

// Takes the count from the array's type, so a list and its length cannot drift apart.
template <size_t N>
void Fill(HWND page, int id, const WCHAR* const (&texts)[N], int32_t selected) {
  FillCombo(page, id, texts, (int)N, selected);
}

// The changes the page makes before apply, as they were when it opened:
// cancel puts them back.
struct OptionsPageState {
  int32_t firstdayofweek;
  int32_t calendarcolorstyle;
  int32_t timeformat;
};
OptionsPageState optionsPage = {};

// The calendar arithmetic keeps its own copy of the first day of week.
void SetFirstDay(int32_t first) {
  settingsRecord.firstdayofweek = first;
  SetFirstDayOfWeek(first);
}

void ShowWeekStart(HWND page, bool show) {
  ShowWindow(GetDlgItem(page, IDC_WEEKSTART), show ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(page, IDC_WEEKSTART_LABEL), show ? SW_SHOW : SW_HIDE);
}

// The stored value is the list index, Sunday 0 and Monday 1, while Windows numbers the day names
// from Monday, hence DAYNAME7 before DAYNAME1. The names come in the user's language.
void FillFirstDays(HWND page) {
  WCHAR sunday[64] = {}, monday[64] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDAYNAME7, sunday, 64);
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDAYNAME1, monday, 64);
  const WCHAR* const days[] = {sunday, monday};
  Fill(page, IDC_FIRSTDAYOFWEEK, days, settingsRecord.firstdayofweek);
}

// Adds to the combo without clearing it, so it runs once per page, from OnInitDialog. The label
// array is this function's to free; with a count of 0 and a null pointer the loop and the delete[]
// do nothing.
void FillCategories(HWND page) {
  HWND combo = GetDlgItem(page, IDC_STRDEFCATEGORY);
  SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)kNoCategory);
  int32_t count = 0;
  CategoryLabel* labels = nullptr;
  LoadDeviceCategories(&count, &labels);
  for (int32_t i = 0; i < count; i++) SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)labels[i]);
  delete[] labels;
  // One place is left for the ending zero in the buffer that ApplyDefaultCategory reads into.
  SendMessageW(combo, CB_LIMITTEXT, kDefCategoryChars - 1, 0);
  // Set as text, not as a selection, so a stored category that is missing from the list still
  // shows.
  SetWindowTextW(combo, settingsRecord.strdefcategory);
}

void SetUpWeekStart(HWND page) {
  HWND picker = GetDlgItem(page, IDC_WEEKSTART);
  DateTime_SetFormat(picker, u"MMMM,dd");
  // Only the month and day are stored; today's date supplies the year and the other fields the
  // picker needs.
  SYSTEMTIME date = {};
  GetLocalTime(&date);
  date.wMonth = (WORD)settingsRecord.weekstartmonth;
  date.wDay = (WORD)settingsRecord.weekstartday;
  DateTime_SetSystemtime(picker, GDT_VALID, &date);
  ShowWeekStart(page, settingsRecord.weeknumberformat == kUsWeekNumbers);
}

LRESULT OnInitDialog(HWND page, UINT, WPARAM, LPARAM) {
  InitPage(page);
  SettingsRecord& s = settingsRecord;
  Fill(page, IDC_STARTMODE, kStartModes, s.startmode);
  Fill(page, IDC_WEEKNUMBERFORMAT, kWeekNumberFormats, s.weeknumberformat);
  FillFirstDays(page);
  Fill(page, IDC_ROWCOLORINDEX, kRowColorings, s.rowcolorindex);
  Fill(page, IDC_CALENDARCOLORSTYLE, kMonthColorings, s.calendarcolorstyle);
  Fill(page, IDC_DAYVIEWHEADERFORMAT, kHeaderFormats, s.dayviewheaderformat);
  FillCategories(page);
  Fill(page, IDC_TIMEFORMAT, kTimeFormats, s.timeformat);
  SetUpWeekStart(page);
  SetCheck(page, IDC_DEFAULTSCALENDAR, s.defaultscalendar);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so filling the lists has not touched the record and this
  // copy holds the opening values.
  optionsPage = {s.firstdayofweek, s.calendarcolorstyle, s.timeformat};
  return TRUE;
}

// The lists that change a setting at once, so the other pages (the Times
// page's lists, the colour previews) show the choice before apply.
LRESULT OnCommand(HWND page, UINT, WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != CBN_SELCHANGE) return FALSE;
  SettingsRecord& s = settingsRecord;
  switch (LOWORD(wParam)) {
    case IDC_WEEKNUMBERFORMAT:
      // Only the picker's visibility follows at once; the format itself is stored by Apply. With
      // nothing selected the fallback 0 hides the picker.
      ShowWeekStart(page, ComboSelection(page, IDC_WEEKNUMBERFORMAT, 0) == kUsWeekNumbers);
      return TRUE;
    case IDC_FIRSTDAYOFWEEK:
      SetFirstDay(ComboSelection(page, IDC_FIRSTDAYOFWEEK, s.firstdayofweek));
      return TRUE;
    case IDC_CALENDARCOLORSTYLE:
      s.calendarcolorstyle = ComboSelection(page, IDC_CALENDARCOLORSTYLE, s.calendarcolorstyle);
      return TRUE;
    case IDC_TIMEFORMAT:
      s.timeformat = ComboSelection(page, IDC_TIMEFORMAT, s.timeformat);
      return TRUE;
  }
  return FALSE;
}

// An empty selection keeps the field's present value, which is then written out again, so the
// record and the registry agree afterwards.
void ApplyList(HWND page, int id, SettingInt* field, const WCHAR* name) {
  *field = ComboSelection(page, id, *field);
  setRegDword(name, *field);
}

void ApplyDefaultCategory(HWND page) {
  WCHAR text[kDefCategoryChars];
  TrimmedControlText(page, IDC_STRDEFCATEGORY, text, kDefCategoryChars);
  // A blank box is stored as "(None)", which never becomes a device category. Typing "  Work "
  // stores "Work" and adds it to the device's categories; typing only spaces stores "(None)" and
  // adds nothing.
  if (!text[0]) WStrCopy(text, kDefCategoryChars, kNoCategory);
  WStrCopy(settingsRecord.strdefcategory, kDefCategoryChars, text);
  setRegString(u"strdefcategory", text);
  if (WStrCmp(text, kNoCategory) != 0) AddDeviceCategory(text);
}

void Apply(HWND page) {
  SettingsRecord& s = settingsRecord;
  ApplyList(page, IDC_STARTMODE, &s.startmode, u"startmode");
  ApplyList(page, IDC_WEEKNUMBERFORMAT, &s.weeknumberformat, u"weeknumberformat");
  // Tests the format applied on the line before, so the order matters. With another format the
  // stored week start stays as it was.
  if (s.weeknumberformat == kUsWeekNumbers) {
    SYSTEMTIME date = {};
    // Without a valid date from the picker, the record keeps its month and day.
    if (DateTime_GetSystemtime(GetDlgItem(page, IDC_WEEKSTART), &date) == GDT_VALID) {
      s.weekstartmonth = date.wMonth;
      s.weekstartday = date.wDay;
    }
    setRegDword(u"weekstartmonth", s.weekstartmonth);
    setRegDword(u"weekstartday", s.weekstartday);
  }
  ApplyList(page, IDC_FIRSTDAYOFWEEK, &s.firstdayofweek, u"firstdayofweek");
  // ApplyList has set only the record and the registry; this brings the calendar arithmetic's copy
  // into step.
  SetFirstDay(s.firstdayofweek);
  ApplyList(page, IDC_ROWCOLORINDEX, &s.rowcolorindex, u"rowcolorindex");
  ApplyList(page, IDC_CALENDARCOLORSTYLE, &s.calendarcolorstyle, u"calendarcolorstyle");
  ApplyList(page, IDC_DAYVIEWHEADERFORMAT, &s.dayviewheaderformat, u"dayviewheaderformat");
  ApplyDefaultCategory(page);
  // The old value is kept because setMainCalendar is called only when the choice has really
  // changed.
  const int32_t wasMainCalendar = s.defaultscalendar;
  s.defaultscalendar = IsChecked(page, IDC_DEFAULTSCALENDAR);
  setRegDword(u"defaultscalendar", s.defaultscalendar);
  if (s.defaultscalendar != wasMainCalendar) setMainCalendar(s.defaultscalendar);
  ApplyList(page, IDC_TIMEFORMAT, &s.timeformat, u"timeformat");
}

LRESULT OnNotify(HWND page, UINT, WPARAM, LPARAM lParam) {
  switch (NotifyCode(lParam)) {
    case PSN_APPLY:
      Apply(page);
      return AnswerSheet(page, PSNRET_NOERROR);
    case PSN_KILLACTIVE:
      return LeavePage(page);
    case PSN_RESET:
      // Goes through SetFirstDay so the calendar arithmetic gets the old day back too. OnCommand
      // does not write to the registry, so its changes need no undoing there.
      SetFirstDay(optionsPage.firstdayofweek);
      settingsRecord.calendarcolorstyle = optionsPage.calendarcolorstyle;
      settingsRecord.timeformat = optionsPage.timeformat;
      return AnswerSheet(page, 0);
  }
  return FALSE;
}

// The result is the brush for the label's background; FALSE leaves the label to the default
// colours. Headings are recognised by an id range, so their ids must stay together with no other
// label's id between them.
LRESULT OnCtlColorStatic(HWND page, UINT, WPARAM wParam, LPARAM lParam) {
  const int id = GetDlgCtrlID((HWND)lParam);
  if (id == IDC_WEEKSTART_LABEL) return ColorLabel((HDC)wParam, RGB(0, 0, 0));
  if (id >= IDC_OPTIONS_FIRST_HEADING && id <= IDC_OPTIONS_LAST_HEADING) return ColorLabel((HDC)wParam, kHeadingColor);
  return FALSE;
}

const MessageRow kOptionsMessages[] = {
    {WM_INITDIALOG, OnInitDialog},
    {WM_COMMAND, OnCommand},
    {WM_NOTIFY, OnNotify},
    {WM_CTLCOLORSTATIC, OnCtlColorStatic},
};

}  // namespace

INT_PTR OptionsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kOptionsMessages, page, message, wParam, lParam);
}
