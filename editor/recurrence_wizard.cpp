#include "editor/recurrence_wizard.h"

#include <span>

#include "calendar/date_text.h"
#include "common/dispatch.h"
#include "common/draw_helpers.h"
#include "common/shell_state.h"
#include "editor/editor_form.h"
#include "editor/editor_header.h"
#include "editor/first_occurrence.h"
#include "editor/wizard_rules.h"
#include "editor/wizard_state.h"
#include "platform/base/variant_time.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/shell/shell.h"
#include "platform/shell/sip.h"
#include "platform/user/dialog.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"
#include "resources/wizard_resources.h"
#include "settings/settings_record.h"
#include "store/day_query.h"

namespace {

constexpr COLORREF kToggleFill = RGB(0, 0, 150);
constexpr COLORREF kRangeLabelText = RGB(0, 0, 153);

// The controls of each step and screen, and the separator each screen hangs under.
constexpr int kTimesStep[] = {IDC_WIZARD_TIMES_HEADING, IDC_WIZARD_START_LABEL, IDC_WIZARD_START_TIME,
                              IDC_WIZARD_END_LABEL, IDC_WIZARD_END_TIME};
constexpr int kKindStep[] = {IDC_WIZARD_KIND_LABEL, IDC_WIZARD_KIND};
constexpr int kDailyScreen[] = {IDC_DAILY_EVERY, IDC_DAILY_INTERVAL, IDC_DAILY_DAYS_LABEL, IDC_DAILY_WEEKDAYS};
constexpr int kWeeklyScreen[] = {IDC_WEEKLY_EVERY_LABEL, IDC_WEEKLY_INTERVAL,  IDC_WEEKLY_WEEKS_LABEL,
                                 IDC_TOGGLE_MONDAY,      IDC_TOGGLE_TUESDAY,   IDC_TOGGLE_WEDNESDAY,
                                 IDC_TOGGLE_THURSDAY,    IDC_TOGGLE_FRIDAY,    IDC_TOGGLE_SATURDAY,
                                 IDC_TOGGLE_SUNDAY};
constexpr int kMonthlyScreen[] = {IDC_MONTHLY_DAY,          IDC_MONTHLY_DAY_LIST,        IDC_MONTHLY_DAY_EVERY_LABEL,
                                  IDC_MONTHLY_DAY_INTERVAL, IDC_MONTHLY_DAY_MONTHS_LABEL, IDC_MONTHLY_NTH,
                                  IDC_MONTHLY_INSTANCE,     IDC_MONTHLY_WEEKDAY_KIND,    IDC_MONTHLY_NTH_EVERY_LABEL,
                                  IDC_MONTHLY_NTH_INTERVAL, IDC_MONTHLY_NTH_MONTHS_LABEL};
constexpr int kYearlyScreen[] = {IDC_YEARLY_DATE,     IDC_YEARLY_MONTH,        IDC_YEARLY_DAY,
                                 IDC_YEARLY_NTH,      IDC_YEARLY_INSTANCE,     IDC_YEARLY_WEEKDAY_KIND,
                                 IDC_YEARLY_OF_LABEL, IDC_YEARLY_NTH_MONTH};
constexpr int kRangeStep[] = {IDC_RANGE_HEADING,      IDC_RANGE_START_LABEL, IDC_RANGE_START, IDC_RANGE_END_LABEL,
                              IDC_RANGE_NO_END,       IDC_RANGE_END_BY_DATE, IDC_RANGE_END,   IDC_RANGE_END_BY_COUNT,
                              IDC_RANGE_COUNT,        IDC_RANGE_COUNT_LABEL, IDC_WIZARD_DONE};

// A group of controls shown together, with the separator StackScreens measures them from. The span
// only points at its array, so that array must outlive it.
struct Screen {
  int separator;
  std::span<const int> controls;
};
// The kind screens in the kind list's order, then the range.
const Screen kKindScreens[] = {
    {IDC_DAILY_TOP, kDailyScreen},
    {IDC_WEEKLY_TOP, kWeeklyScreen},
    {IDC_MONTHLY_TOP, kMonthlyScreen},
    {IDC_YEARLY_TOP, kYearlyScreen},
};
const Screen kRangeScreen = {IDC_RANGE_TOP, kRangeStep};

constexpr int kBoldLabels[] = {IDC_WIZARD_KIND_LABEL, IDC_WIZARD_TIMES_HEADING, IDC_RANGE_HEADING};
constexpr int kDigitsOnly[] = {IDC_DAILY_INTERVAL, IDC_WEEKLY_INTERVAL, IDC_MONTHLY_DAY_INTERVAL,
                               IDC_MONTHLY_NTH_INTERVAL, IDC_RANGE_COUNT};

// An entry's position is the kind: KindChosen uses it as an index into kKindScreens, so the two
// arrays must keep one order.
const WCHAR* const kKinds[] = {u"Daily", u"Weekly", u"Monthly", u"Yearly"};
// Stored instances start at 1, so entry 0, first, is longInstance 1 and entry 4, last, is 5.
const WCHAR* const kInstances[] = {u"first", u"second", u"third", u"fourth", u"last"};
// FillLists puts the seven weekday names after these three, so weekday n is entry n + 3.
const WCHAR* const kWeekdayKinds[] = {u"Day", u"Weekday", u"Weekend Day"};
const WCHAR* const kDayCounts[] = {u"1", u"2", u"3", u"4", u"5", u"10", u"20"};
const WCHAR* const kMonthCounts[] = {u"1", u"2", u"3", u"4", u"6", u"12", u"18"};

RECT ItemRect(int id) { return ControlRectIn(wizardState.dialog, id); }

void MoveTo(int id, int x, int y) {
  SetWindowPos(WizardItem(id), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Show(int id, bool show) { ShowWindow(WizardItem(id), show ? SW_SHOW : SW_HIDE); }
void ShowAll(std::span<const int> ids, bool show) {
  for (int id : ids) Show(id, show);
}

void AddEntries(int id, std::span<const WCHAR* const> entries) {
  for (const WCHAR* entry : entries) SendMessageW(WizardItem(id), CB_ADDSTRING, 0, (LPARAM)entry);
}

void Select(int id, int32_t entry) { SendMessageW(WizardItem(id), CB_SETCURSEL, (WPARAM)entry, 0); }

// Sets this one button only: CheckDlgButton leaves the rest of a radio group alone, so moving a
// choice takes a second call to clear the old button.
void Check(int id, bool on) { CheckDlgButton(wizardState.dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// ---- opening ----

// Each screen's controls take their place below the header: their offset under their separator.
void StackScreens() {
  // Must run once per dialog, because the separators stay put and a second pass would subtract
  // their top again. A separator at 200 with a control at 230 gives 30; repeated, it would give 30
  // - 200 = -170.
  for (const Screen& screen : kKindScreens) {
    const int top = ItemRect(screen.separator).top;
    for (int id : screen.controls) MoveTo(id, ItemRect(id).left, ItemRect(id).top - top);
  }
  const int top = ItemRect(kRangeScreen.separator).top;
  for (int id : kRangeScreen.controls) MoveTo(id, ItemRect(id).left, ItemRect(id).top - top);
}

// Measures with the font the control holds at the time of the call. Text past 63 characters is cut
// off and not counted.
int TextWidth(int id) {
  WCHAR text[64];
  GetWindowTextW(WizardItem(id), text, 64);
  HDC dc = GetDC(WizardItem(id));
  HGDIOBJ old = SelectObject(dc, (HFONT)SendMessageW(WizardItem(id), WM_GETFONT, 0, 0));
  SIZE size = {};
  GetTextExtentPoint32W(dc, text, (int)WStrLen(text), &size);
  SelectObject(dc, old);
  ReleaseDC(WizardItem(id), dc);
  return size.cx;
}

// The count's label beside the count when the screen is wide enough, else
// on the line below, under the radio's caption.
void PlaceCountLabel(const RECT& client) {
  const int gap = shellState.lowDpi == 1 ? 4 : 8;
  const RECT count = ItemRect(IDC_RANGE_COUNT);
  const RECT radio = ItemRect(IDC_RANGE_END_BY_COUNT);
  const RECT label = ItemRect(IDC_RANGE_COUNT_LABEL);
  const int width = TextWidth(IDC_RANGE_COUNT_LABEL) + gap;
  // With gap 4, a count ending at 150 and a text 60 wide, width is 64 and the label would end at
  // 218. A client 240 wide allows 236, so the label sits beside at 154; one 200 wide allows 196,
  // so it drops to 2 below the count and 16 right of the radio's left edge.
  const bool beside = count.right + gap + width <= client.right - gap;
  const int x = beside ? count.right + gap : radio.left + 4 * gap;
  const int y = beside ? radio.top : count.bottom + gap / 2;
  SetWindowPos(WizardItem(IDC_RANGE_COUNT_LABEL), nullptr, x, y, width, label.bottom - label.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// The navigation buttons along the bottom, Done in Forward's place (on a
// screen turned on its side the template's place would be below it), and
// the count's label.
void FitToScreen() {
  RECT client;
  GetClientRect(wizardState.dialog, &client);
  PlaceCountLabel(client);
  // The buttons' new places depend only on their sizes and Back's left edge, so this can run again
  // after a screen change. In a 240 by 268 client, with Back at 8 and 20 high and Forward 60 wide,
  // y is 268 - 8 - 20 = 240 and x is 240 - 8 - 60 = 172.
  const RECT back = ItemRect(IDC_WIZARD_BACK);
  const RECT forward = ItemRect(IDC_WIZARD_FORWARD);
  const int margin = back.left;
  const int y = client.bottom - margin - (back.bottom - back.top);
  MoveTo(IDC_WIZARD_BACK, back.left, y);
  const int x = client.right - margin - (forward.right - forward.left);
  MoveTo(IDC_WIZARD_FORWARD, x, y);
  MoveTo(IDC_WIZARD_DONE, x, y);
}

void SetFonts() {
  const WPARAM medium = (WPARAM)shellState.fontMedium.font;
  for (HWND child = GetWindow(wizardState.dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    SendMessageW(child, WM_SETFONT, medium, FALSE);
  // Has to follow the loop above, which would set these labels back to the plain font.
  for (int id : kBoldLabels) SendMessageW(WizardItem(id), WM_SETFONT, (WPARAM)shellState.fontMediumBold.font, FALSE);
  for (int id : kDigitsOnly) {
    COMBOBOXINFO info = {};
    info.cbSize = sizeof(COMBOBOXINFO);
    // The digits style belongs to the edit field inside the combo, not to the combo itself. A
    // combo that reports no such field is passed over.
    if (!GetComboBoxInfo(WizardItem(id), &info) || !info.hwndItem) continue;
    SetWindowLongW(info.hwndItem, GWL_STYLE, GetWindowLongW(info.hwndItem, GWL_STYLE) | ES_NUMBER);
  }
}

void FillLists() {
  AddEntries(IDC_WIZARD_KIND, kKinds);
  for (int id : {IDC_DAILY_INTERVAL, IDC_WEEKLY_INTERVAL, IDC_RANGE_COUNT}) AddEntries(id, kDayCounts);
  for (int id : {IDC_MONTHLY_DAY_INTERVAL, IDC_MONTHLY_NTH_INTERVAL}) AddEntries(id, kMonthCounts);
  WCHAR entry[kWeekdayNameChars];
  for (int day = 1; day <= 31; day++) {
    wnsprintfW(entry, kWeekdayNameChars, u"%d", day);
    SendMessageW(WizardItem(IDC_MONTHLY_DAY_LIST), CB_ADDSTRING, 0, (LPARAM)entry);
  }
  for (int id : {IDC_MONTHLY_INSTANCE, IDC_YEARLY_INSTANCE}) AddEntries(id, kInstances);
  for (int id : {IDC_MONTHLY_WEEKDAY_KIND, IDC_YEARLY_WEEKDAY_KIND}) {
    AddEntries(id, kWeekdayKinds);
    for (int32_t weekday = 0; weekday < 7; weekday++) {
      WeekdayName(weekday, entry, 0);
      SendMessageW(WizardItem(id), CB_ADDSTRING, 0, (LPARAM)entry);
    }
  }
  for (int id : {IDC_YEARLY_MONTH, IDC_YEARLY_NTH_MONTH})
    for (const WCHAR* name : monthNames) SendMessageW(WizardItem(id), CB_ADDSTRING, 0, (LPARAM)name);
  for (int id : {IDC_WIZARD_START_TIME, IDC_WIZARD_END_TIME}) FillTimeList(WizardItem(id), settingsRecord.timeformat);
  WCHAR format[kPickerFormatChars];
  PickerDateFormat(format);
  for (int id : {IDC_RANGE_START, IDC_RANGE_END}) SendMessageW(WizardItem(id), DTM_SETFORMATW, 0, (LPARAM)format);
}

void SetDefaults() {
  Select(IDC_WIZARD_KIND, kWizardDaily);
  for (int id : kDigitsOnly) SetComboNumber(id, 1);
  for (int id : {IDC_DAILY_EVERY, IDC_MONTHLY_DAY, IDC_YEARLY_DATE, IDC_RANGE_NO_END}) Check(id, true);
}

int32_t StartWeekdayMask(const RecurrenceInfo& p) {
  SYSTEMTIME start = {};
  VariantTimeToSystemTime(WholeDay(p.patternStart), &start);
  return dayMaskFromWeekday(start.wDayOfWeek);
}

// The start date's day, month, weekday and week row preselect the monthly and yearly rules.
void SelectFromStart(const RecurrenceInfo& p) {
  SYSTEMTIME start = {};
  VariantTimeToSystemTime(WholeDay(p.patternStart), &start);
  // List entries count from 0 while days and months count from 1: the 15th of March selects entry
  // 14 here and entry 2 in the month lists.
  Select(IDC_MONTHLY_DAY_LIST, start.wDay - 1);
  const int32_t row = WeekOfMonthRow(WholeDay(p.patternStart), settingsRecord.firstdayofweek);
  Select(IDC_MONTHLY_INSTANCE, row - 1);
  Select(IDC_YEARLY_INSTANCE, row - 1);
  const int32_t kind = WeekdayKindEntry(StartWeekdayMask(p));
  Select(IDC_MONTHLY_WEEKDAY_KIND, kind);
  Select(IDC_YEARLY_WEEKDAY_KIND, kind);
  Select(IDC_YEARLY_MONTH, start.wMonth - 1);
  Select(IDC_YEARLY_NTH_MONTH, start.wMonth - 1);
  // The day goes in before the list is filled, since FillYearlyDays empties the combo and puts
  // back the number it found there.
  SetComboNumber(IDC_YEARLY_DAY, start.wDay);
  FillYearlyDays(start.wMonth);
}

// The pattern's own rule over the preselection. The kind decides between a
// month's day and its n-th weekday: a stored monthly-by-day pattern may
// carry an instance.
void SelectFromPattern(const RecurrenceInfo& p) {
  // longType picks the screen: 0 daily, 1 weekly, 2 and 3 monthly by day and by weekday, 5 and 6
  // yearly by date and by weekday. With another value the kind stays at the daily default.
  switch (p.longType) {
    case 0:
      Select(IDC_WIZARD_KIND, kWizardDaily);
      // 62 is 2 + 4 + 8 + 16 + 32, the bits of Monday to Friday.
      if (p.longDayOfWeek == 62) {
        Check(IDC_DAILY_EVERY, false);
        Check(IDC_DAILY_WEEKDAYS, true);
      } else {
        SetComboNumber(IDC_DAILY_INTERVAL, p.longInterval);
      }
      break;
    case 1:
      // GatherRule stores the daily screen's weekdays choice as type 1 too, so such a rule reopens
      // here, with its five toggles lit from the mask.
      Select(IDC_WIZARD_KIND, kWizardWeekly);
      SetComboNumber(IDC_WEEKLY_INTERVAL, p.longInterval);
      break;
    case 2:
      Select(IDC_WIZARD_KIND, kWizardMonthly);
      Select(IDC_MONTHLY_DAY_LIST, p.longDayOfMonth - 1);
      SetComboNumber(IDC_MONTHLY_DAY_INTERVAL, p.longInterval);
      break;
    case 3:
      Select(IDC_WIZARD_KIND, kWizardMonthly);
      Check(IDC_MONTHLY_DAY, false);
      Check(IDC_MONTHLY_NTH, true);
      Select(IDC_MONTHLY_INSTANCE, p.longInstance - 1);
      Select(IDC_MONTHLY_WEEKDAY_KIND, WeekdayKindEntry(p.longDayOfWeek));
      SetComboNumber(IDC_MONTHLY_NTH_INTERVAL, p.longInterval);
      break;
    case 5:
      Select(IDC_WIZARD_KIND, kWizardYearly);
      Select(IDC_YEARLY_MONTH, p.longMonthOfYear - 1);
      SetComboNumber(IDC_YEARLY_DAY, p.longDayOfMonth);
      FillYearlyDays(p.longMonthOfYear);
      break;
    case 6:
      Select(IDC_WIZARD_KIND, kWizardYearly);
      Check(IDC_YEARLY_DATE, false);
      Check(IDC_YEARLY_NTH, true);
      Select(IDC_YEARLY_INSTANCE, p.longInstance - 1);
      Select(IDC_YEARLY_WEEKDAY_KIND, WeekdayKindEntry(p.longDayOfWeek));
      Select(IDC_YEARLY_NTH_MONTH, p.longMonthOfYear - 1);
      break;
  }
  // Selecting by message sends no CBN_SELCHANGE, so KindChosen has not run, and the index ShowStep
  // needs is taken from the list here.
  wizardState.kindIndex = ComboSelection(IDC_WIZARD_KIND);
}

// A counted pattern opens with its count: the store reports its last day as
// its end date, which would otherwise turn it into a pattern ending by date.
void SelectRange(const RecurrenceInfo& p) {
  WritePickerDate(WizardItem(IDC_RANGE_START), p.patternStart);
  // An endless pattern shows its start date as the end, so the picker opens on a nearby day and
  // not on the stored marker for no end.
  WritePickerDate(WizardItem(IDC_RANGE_END), p.bNoEndDate == 1 ? p.patternStart : p.patternEnd);
  if (p.bNoEndDate == 1) return;
  Check(IDC_RANGE_NO_END, false);
  if (p.longOccurrences > 0) {
    SetComboNumber(IDC_RANGE_COUNT, p.longOccurrences);
    Check(IDC_RANGE_END_BY_COUNT, true);
  } else {
    Check(IDC_RANGE_END_BY_DATE, true);
  }
}

// ---- steps ----

void ShowStep(int32_t step) {
  // Hides the controls of all steps first and then shows one group, so it works from whatever was
  // visible before, be the move forward, back or a jump from Done.
  wizardState.step = step;
  ShowAll(kTimesStep, false);
  ShowAll(kKindStep, false);
  for (const Screen& screen : kKindScreens) ShowAll(screen.controls, false);
  ShowAll(kRangeStep, false);
  if (step == kStepTimes) ShowAll(kTimesStep, true);
  if (step == kStepKind) {
    ShowAll(kKindStep, true);
    ShowAll(kKindScreens[wizardState.kindIndex].controls, true);
  }
  if (step == kStepRange) ShowAll(kRangeStep, true);
  EnableWindow(WizardItem(IDC_WIZARD_BACK), step > kStepTimes);
  Show(IDC_WIZARD_FORWARD, step < kStepRange);
  InvalidateRect(wizardState.dialog, nullptr, TRUE);
  // Comes after the buttons are switched, since the control that had the focus may just have been
  // hidden. On the range step Done stands where Forward was.
  SetFocus(WizardItem(step < kStepRange ? IDC_WIZARD_FORWARD : IDC_WIZARD_DONE));
}

void KindChosen() {
  const int32_t kind = ComboSelection(IDC_WIZARD_KIND);
  // With no entry selected the present screen stays, as a negative kind would index outside
  // kKindScreens.
  if (kind < 0) return;
  for (const Screen& screen : kKindScreens) ShowAll(screen.controls, false);
  wizardState.kindIndex = kind;
  ShowAll(kKindScreens[kind].controls, true);
  InvalidateRect(wizardState.dialog, nullptr, TRUE);
}

void EndWizard(INT_PTR result) {
  SipShowIM(SIPF_OFF);
  EndDialog(wizardState.dialog, result);
}

void Done() {
  // Taking the focus leaves a combo being typed into, which reads its time.
  SetFocus(wizardState.dialog);
  // Gathered into a local, so a refused pattern leaves the caller's record untouched. The refusal
  // concerns the end date, so the range step is shown even when OK was tapped on an earlier one.
  RecurrenceInfo pattern;
  if (!GatherWizardPattern(&pattern)) {
    ShowStep(kStepRange);
    return;
  }
  *wizardState.result = pattern;
  EndWizard(1);
}

// ---- messages ----

LRESULT OnInitDialog(HWND dialog, UINT, WPARAM, LPARAM) {
  wizardState.dialog = dialog;
  SetWindowTextW(dialog, u"Appointment - Recurring");
  SizeEditorDialog(dialog);
  LoadHeaderIcons(dialog, IDC_WIZARD_OK, IDC_WIZARD_CANCEL, &wizardState.icons);
  PlaceHeaderIcons(dialog, IDC_WIZARD_OK, IDC_WIZARD_CANCEL, wizardState.icons);
  wizardState.toggleBrush = CreateSolidBrush(kToggleFill);
  SipShowIM(SIPF_ON);
  StackScreens();
  SetFonts();
  FitToScreen();
  FillLists();
  SetDefaults();
  RecurrenceInfo& p = wizardState.pattern;
  // The weekly screen always has a day selected: at first the start's weekday.
  if ((p.longDayOfWeek & 127) == 0) p.longDayOfWeek = StartWeekdayMask(p);
  wizardState.startTime = p.startTime;
  wizardState.endTime = p.endTime;
  SetTimeCombo(WizardItem(IDC_WIZARD_START_TIME), p.startTime, settingsRecord.timeformat);
  SetTimeCombo(WizardItem(IDC_WIZARD_END_TIME), p.endTime, settingsRecord.timeformat);
  SelectFromStart(p);
  SelectFromPattern(p);
  SelectRange(p);
  for (int id : {IDC_WIZARD_START_TIME, IDC_WIZARD_END_TIME, IDC_WIZARD_START_LABEL, IDC_WIZARD_END_LABEL})
    EnableWindow(WizardItem(id), p.allDay != 1);
  ShowStep(kStepTimes);
  return FALSE;
}

LRESULT OnPaint(HWND dialog, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  PaintHeader(dc, dialog, wizardState.icons);
  EndPaint(dialog, &ps);
  return TRUE;
}

LRESULT OnCtlColor(HWND, UINT, WPARAM wParam, LPARAM lParam) {
  HDC dc = (HDC)wParam;
  const int id = GetDlgCtrlID((HWND)lParam);
  SetBkMode(dc, TRANSPARENT);
  // A selected weekday toggle is white on the blue brush, the rest is drawn on white.
  // ToggleWeekday invalidates a tapped toggle, and its repaint comes back here and reads the new
  // mask.
  if (ToggleWeekdayOf(id) >= 0 && IsToggleSelected(id)) {
    SetTextColor(dc, RGB(255, 255, 255));
    // The brush is only lent to the system, which does not free it; OnDestroy does.
    return (INT_PTR)wizardState.toggleBrush;
  }
  SetTextColor(dc, id == IDC_RANGE_START_LABEL || id == IDC_RANGE_END_LABEL ? kRangeLabelText : RGB(0, 0, 0));
  return (INT_PTR)GetStockObject(WHITE_BRUSH);
}

LRESULT OnCommand(HWND, UINT, WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (ToggleWeekdayOf(id) >= 0) {
    if (code == STN_CLICKED) ToggleWeekday(id);
    return TRUE;
  }
  switch (id) {
    case IDC_WIZARD_OK:
      if (code == STN_CLICKED) Done();
      return TRUE;
    case IDC_WIZARD_DONE:
      if (code == BN_CLICKED) Done();
      return TRUE;
    case IDC_WIZARD_CANCEL:
      if (code == STN_CLICKED) EndWizard(0);
      return TRUE;
    case IDCANCEL:
      EndWizard(0);
      return TRUE;
    case IDC_WIZARD_FORWARD:
      if (code == BN_CLICKED && wizardState.step < kStepRange) ShowStep(wizardState.step + 1);
      return TRUE;
    case IDC_WIZARD_BACK:
      if (code == BN_CLICKED && wizardState.step > kStepTimes) ShowStep(wizardState.step - 1);
      return TRUE;
    case IDC_WIZARD_KIND:
      // The list closed on an entry, or the direction pad moved its selection.
      if (code == CBN_SELENDOK || code == CBN_SELCHANGE) KindChosen();
      return TRUE;
    case IDC_WIZARD_START_TIME:
      // The flag says whether the time comes from the chosen entry or from typed text. At
      // CBN_SELENDOK the edit field may still show the old text, so the two cases have to be told
      // apart.
      if (code == CBN_SELENDOK || code == CBN_KILLFOCUS) WizardStartTimeChosen(code == CBN_SELENDOK);
      return TRUE;
    case IDC_WIZARD_END_TIME:
      if (code == CBN_SELENDOK || code == CBN_KILLFOCUS) WizardEndTimeChosen(code == CBN_SELENDOK);
      return TRUE;
    case IDC_YEARLY_MONTH:
      if (code == CBN_SELENDOK) FillYearlyDays(ComboSelection(IDC_YEARLY_MONTH) + 1);
      return TRUE;
  }
  return FALSE;
}

LRESULT OnNotify(HWND, UINT, WPARAM, LPARAM lParam) {
  const NMHDR* header = (const NMHDR*)lParam;
  // One pick can send both codes. The second call changes nothing, because the start already
  // equals the picked date and the distance to the end is the same.
  if (header->code != DTN_CLOSEUP && header->code != DTN_DATETIMECHANGE) return TRUE;
  if (header->idFrom == IDC_RANGE_START) RangeStartChosen();
  else if (header->idFrom == IDC_RANGE_END) RangeEndChosen();
  return TRUE;
}

// The stylus on the dialog itself leaves a combo being typed into.
LRESULT OnStylusDown(HWND dialog, UINT, WPARAM, LPARAM) {
  SetFocus(dialog);
  return TRUE;
}

// Shared by OnActivate and OnSettingChange: the shell keeps input panel state in it between
// messages, so it must outlive each call, and its first field must hold the size.
SHACTIVATEINFO activateInfo = {sizeof(SHACTIVATEINFO), nullptr, 0, 0, 0, 0};

LRESULT OnSettingChange(HWND dialog, UINT, WPARAM wParam, LPARAM lParam) {
  FollowSettingChange(dialog, wParam, lParam, &activateInfo);
  // The screen may have a new size or orientation now, so the header icons and the bottom row are
  // placed again. The stacked controls stay where OnInitDialog put them.
  PlaceHeaderIcons(dialog, IDC_WIZARD_OK, IDC_WIZARD_CANCEL, wizardState.icons);
  FitToScreen();
  InvalidateRect(dialog, nullptr, TRUE);
  return TRUE;
}

LRESULT OnActivate(HWND dialog, UINT, WPARAM wParam, LPARAM lParam) {
  SHHandleWMActivate(dialog, wParam, lParam, &activateInfo, 0);
  return FALSE;
}

LRESULT OnDestroy(HWND, UINT, WPARAM, LPARAM) {
  FreeHeaderIcons(&wizardState.icons);
  if (wizardState.toggleBrush) DeleteObject(wizardState.toggleBrush);
  wizardState.toggleBrush = nullptr;
  wizardState.dialog = nullptr;
  return TRUE;
}

const MessageRow kWizardMessages[] = {
    {WM_INITDIALOG, OnInitDialog},   {WM_PAINT, OnPaint},         {WM_CTLCOLORSTATIC, OnCtlColor},
    {WM_CTLCOLORBTN, OnCtlColor},    {WM_COMMAND, OnCommand},     {WM_NOTIFY, OnNotify},
    {WM_LBUTTONDOWN, OnStylusDown},  {WM_SETTINGCHANGE, OnSettingChange}, {WM_ACTIVATE, OnActivate},
    {WM_DESTROY, OnDestroy},
};

INT_PTR WizardProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kWizardMessages, dialog, message, wParam, lParam);
}

}  // namespace

int32_t RunRecurrenceWizard(RecurrenceInfo* pattern) {
  // Clears what an earlier run left, then keeps both the caller's address and a copy. Edits go to
  // the copy and Done writes through the address, so the record must stay alive until this
  // returns.
  wizardState = {};
  wizardState.result = pattern;
  wizardState.pattern = *pattern;
  wizardState.openedYearly = pattern->longType == 5 || pattern->longType == 6;
  // The owner is disabled while the dialog is up, so the editor is preferred when it is open;
  // otherwise the main window takes that part.
  HWND owner = editorState.dialog ? editorState.dialog : shellState.hwndMain;
  const INT_PTR result =
      DialogBoxParamW(shellState.hInstance, MAKEINTRESOURCE(IDD_RECURRENCE_WIZARD), owner, WizardProc, 0);
  // DialogBoxParamW returns -1 when the dialog cannot be created, which has to read as cancelled
  // and not as a rule written.
  return result == 1 ? 1 : 0;
}

void RaiseRecurrenceWizard() {
  if (wizardState.dialog) SetWindowPos(wizardState.dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void DumpWizardState(DumpWriter* writer) {
  if (!wizardState.dialog) return;
  DumpBeginObject(writer, "wizard");
  DumpInt(writer, "step", wizardState.step);
  DumpInt(writer, "kindIndex", wizardState.kindIndex);
  // This mask is the working copy's: it follows the weekday toggles but not the weekday chosen in
  // the monthly or yearly lists, which is read only on Done.
  DumpInt(writer, "dayOfWeekMask", wizardState.pattern.longDayOfWeek);
  DumpNumber(writer, "startTime", wizardState.startTime);
  DumpNumber(writer, "endTime", wizardState.endTime);
  DumpEnd(writer);
}
