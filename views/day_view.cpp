#include "views/day_view.h"

#include "calendar/calendar_math.h"
#include "calendar/date_text.h"
#include "common/dispatch.h"
#include "common/draw_helpers.h"
#include "common/pick_date.h"
#include "platform/base/clock.h"
#include "platform/base/resources.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/locale/locale.h"
#include "platform/shell/shell_dialog.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "settings/settings_record.h"
#include "settings/settings_registry.h"
#include "store/day_query.h"
#include "views/clipboard.h"
#include "views/day_view_parts.h"
#include "views/notes_bubble.h"

DayViewState dayViewState = {};

namespace {

constexpr int kDateTextChars = 150;
// Gives the indexes 0 to 3. RowBackground has cases for 0 to 2; 3 reaches its last return, one
// colour for the whole list.
constexpr int kRowColorCount = 4;

// The list's own window procedure, saved when CreateDayList installs DayListProc. Messages that
// the list table does not handle go on to it.
WNDPROC listBaseProc = nullptr;

// What the list view itself does with a message its table leaves.
LRESULT CallListBase(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(listBaseProc, list, message, wParam, lParam);
}

// True from a press on the list until its release, the opening of the notes bubble or the end of
// the view. OnTimer opens the menu only while it is set.
bool stylusDown = false;
// Only an Enter pressed on the list jumps to today: the release of an Enter
// that closed a dialog or picked a date arrives here too.
bool enterDownSeen = false;

int MediumBoldHeight() { return shellState.fontMediumBold.height; }

// ---- dates ----

void SetBothDates(int32_t month, int32_t day, int32_t year) {
  shellState.dayViewDate.month = month;
  shellState.dayViewDate.day = day;
  shellState.dayViewDate.year = year;
  SetDisplayedDate(month, day, year);
}

// Day code to a date around displayedDate's month.
void ApplyDayCode(int code) {
  // With displayedDate in December 2024, code 103 gives day 3 and month 13, which wraps to 3
  // January 2025. With January 2025, code 130 gives day 30 and month 0, which wraps to 30 December
  // 2024. Codes up to 100 keep the month.
  int32_t month = shellState.displayedDate.month;
  int32_t year = shellState.displayedDate.year;
  int32_t day = code;
  if (code > 100) {
    day = code - 100;
    if (day <= 15) {
      if (++month > 12) {
        month = 1;
        year++;
      }
    } else if (--month < 1) {
      month = 12;
      year--;
    }
  }
  SetBothDates(month, day, year);
}

void InvalidateHeader() {
  // No background erase is asked for, because OnPaint fills the strip itself.
  RECT strip = {0, 0, shellState.workWidth, dayViewState.headerHeight};
  InvalidateRect(shellState.hwndDayView, &strip, FALSE);
}

// After dayViewDate changed: the list, displayedDate and the header follow.
void ShowNewDay() {
  QueryDayViewDate();
  const ShellDate& day = shellState.dayViewDate;
  SetDisplayedDate(day.month, day.day, day.year);
  InvalidateHeader();
}

// AddDays works on local copies, so when it fails the shown date, the list and the header all stay
// as they were.
void MoveDay(int32_t days) {
  int32_t month = shellState.dayViewDate.month;
  int32_t day = shellState.dayViewDate.day;
  int32_t year = shellState.dayViewDate.year;
  if (!AddDays(&month, &day, &year, days)) return;
  shellState.dayViewDate.month = month;
  shellState.dayViewDate.day = day;
  shellState.dayViewDate.year = year;
  ShowNewDay();
}

void GoToToday() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  SetBothDates(now.wMonth, now.wDay, now.wYear);
  ShowNewDay();
}

// ---- opening ----

void CreateDayFonts() {
  // Must run before CreateDayList, which hands dayFont to the list. The view owns both fonts and
  // the brush until OnDestroy deletes them; height is only a carrier for each font's measured
  // height.
  int32_t height = 0;
  dayViewState.dayFont.font = CreateTahomaFont(settingsRecord.dvfontsize, 400, &height);
  dayViewState.dayFont.height = height;
  dayViewState.dayBoldFont.font = CreateTahomaFont(settingsRecord.dvfontsize, 700, &height);
  dayViewState.dayBoldFont.height = height;
  dayViewState.headerBrush = CreateSolidBrush(DayItemColor(kDayViewHeaderBackground));
}

void AddColumn(HWND list, int index, const WCHAR* title, int format) {
  LVCOLUMNW column = {};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  column.fmt = format;
  column.cx = 75;
  column.pszText = (LPWSTR)title;
  column.iSubItem = index;
  SendMessageW(list, LVM_INSERTCOLUMNW, (WPARAM)index, (LPARAM)&column);
}

LRESULT DayListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam);

void CreateDayList(HWND dialog) {
  RECT client;
  GetClientRect(dialog, &client);
  const int top = (int)(1.5 * shellState.fontSmallMediumBold.height);
  HWND list = CreateWindowExW(0, u"SysListView32", u"",
                              WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER, 0, top,
                              client.right, client.bottom - top, dialog, (HMENU)(intptr_t)IDC_DAY_LIST,
                              shellState.hInstance, nullptr);
  // Stored even when creation failed: a null list makes QueryDayViewDate return early.
  dayViewState.list = list;
  if (!list) return;
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  SendMessageW(list, WM_SETFONT, (WPARAM)dayViewState.dayFont.font, FALSE);
  // From here on each list message reaches DayListProc first. The value returned is the previous
  // procedure, which CallListBase needs to pass messages on.
  listBaseProc = (WNDPROC)SetWindowLongPtrW(list, GWL_WNDPROC, (LONG_PTR)DayListProc);
  AddColumn(list, 0, u"Time", LVCFMT_RIGHT);
  AddColumn(list, 1, u"Icon", LVCFMT_CENTER);
  AddColumn(list, 2, u"Subject", LVCFMT_LEFT);
  // These colours show where no row is drawn, such as below the last one; the rows get theirs from
  // BeforeRow.
  SendMessageW(list, LVM_SETBKCOLOR, 0, (LPARAM)DayItemColor(kDayViewRowColor1));
  SendMessageW(list, LVM_SETTEXTBKCOLOR, 0, (LPARAM)DayItemColor(kDayViewRowColor1));
}

// Lays out the header from the right edge: a margin, room for the row-colour button, then the
// bitmap. With a font height of 16, a work width of 240 and a 16 by 16 bitmap, headerHeight is 24,
// q is 22, bitmapX is 240 - 9 - 22 - 16 = 193 and bitmapY is 4. The today button spans twice the
// bitmap's width, from 185 to 217. Without a bitmap its size counts as 0, so todayX0 equals
// todayX1 and no tap falls between them.
void ComputeHeaderLayout() {
  const int mbh = MediumBoldHeight();
  dayViewState.headerHeight = (int)(1.5 * mbh);
  BITMAP bitmap = {};
  if (shellState.headerBitmap) GetObjectW(shellState.headerBitmap, sizeof(bitmap), &bitmap);
  const int q = (int)((int)(1.5 * mbh * 0.625) * 1.5);
  const int work = shellState.workWidth;
  dayViewState.bitmapX = work - work / 25 - q - bitmap.bmWidth;
  dayViewState.bitmapY = (int)(1.5 * mbh - bitmap.bmHeight) / 2;
  dayViewState.todayX0 = dayViewState.bitmapX - bitmap.bmWidth / 2;
  dayViewState.todayX1 = dayViewState.todayX0 + 2 * bitmap.bmWidth;
}

// ---- header painting ----

// The header's text ends left of the Julian date (when shown) and the buttons.
int HeaderTextRight(HDC dc) {
  int right = dayViewState.bitmapX - 2 * shellState.thickPenWidth;
  if (settingsRecord.juliandate != 1) return right;
  HGDIOBJ old = SelectObject(dc, shellState.fontMedium.font);
  SIZE julian = {};
  GetTextExtentPoint32W(dc, u"00000", 5, &julian);
  SelectObject(dc, old);
  return right - julian.cx - MediumBoldHeight() / 4;
}

void PaintDate(HDC dc) {
  SYSTEMTIME date = {};
  date.wYear = (WORD)shellState.dayViewDate.year;
  date.wMonth = (WORD)shellState.dayViewDate.month;
  date.wDay = (WORD)shellState.dayViewDate.day;
  date.wDayOfWeek = (WORD)DayOfWeek(date.wMonth, date.wDay, date.wYear);
  WCHAR picture[kDayHeaderFormatChars] = u"dddd, MMMM d";
  DayHeaderFormat(picture, settingsRecord.dayviewheaderformat);
  WCHAR text[kDateTextChars] = {};
  GetDateFormatW(LOCALE_SYSTEM_DEFAULT, 0, &date, picture, text, kDateTextChars);
  HGDIOBJ old = SelectObject(dc, shellState.fontMediumBold.font);
  RECT rect = {MediumBoldHeight() / 4, 0, HeaderTextRight(dc), dayViewState.headerHeight};
  DrawTextW(dc, text, -1, &rect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, old);
}

// Draws a two-by-two block of coloured cells, sized from the header font. With a font height of 16
// and a width of 240, q is 15, each cell is 7 pixels wide and the block starts at 240 - 22 = 218,
// just right of the 217 where the today button ends in the ComputeHeaderLayout example. Keep the
// two formulas in step, or the button moves out of its tap zone.
void PaintRowColorButton(HDC dc, int width) {
  const int q = (int)(1.5 * MediumBoldHeight() * 0.625);
  const int s = q / 2;
  const int left = width - (int)(1.5 * q);
  const int top = (dayViewState.headerHeight - q) / 2;
  const COLORREF black = RGB(0, 0, 0);
  DrawFilledCell(dc, left, top, left + s, top + s, RGB(255, 0, 0), black);
  DrawFilledCell(dc, left + s, top, left + 2 * s, top + s, RGB(0, 255, 0), black);
  DrawFilledCell(dc, left + s, top + s, left + 2 * s, top + 2 * s, RGB(255, 255, 0), black);
  DrawFilledCell(dc, left, top + s, left + s, top + 2 * s, RGB(0, 255, 255), black);
}

void PaintJulianDate(HDC dc) {
  const int32_t month = shellState.dayViewDate.month;
  const int32_t day = shellState.dayViewDate.day;
  const int32_t year = shellState.dayViewDate.year;
  WCHAR text[8];
  // Two digits of the year, then three for the day: if DayOfYear returns 31 in 2025, the text is
  // 25032. Five characters and the terminator fit in the 8.
  wnsprintfW(text, 8, u"%.2d%.3d", year % 100, DayOfYear(month, day, year) + 1);
  HGDIOBJ old = SelectObject(dc, shellState.fontMedium.font);
  // Right-aligned to end two thick pen widths before the bitmap, so it depends on
  // ComputeHeaderLayout having run.
  RECT rect = {0, 0, dayViewState.bitmapX - 2 * shellState.thickPenWidth, dayViewState.headerHeight};
  DrawTextW(dc, text, -1, &rect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
}

// ---- window messages ----

INT_PTR OnInitDialog(HWND dialog, UINT, WPARAM, LPARAM code) {
  shellState.hwndDayView = dialog;
  SetWindowTextW(dialog, kProgramTitle);  // the taskbar's title, as in the other views
  dayViewState.savedViewMode = shellState.viewMode;
  shellState.viewMode = VIEW_DAY;
  ApplyDayCode((int)code);
  SHINITDLGINFO info = {};
  info.dwMask = SHIDIM_FLAGS;
  info.dwFlags = SHIDIF_SIZEDLGFULLSCREEN;
  info.hDlg = dialog;
  SHInitDialog(&info);
  CreateDayFonts();
  CreateDayList(dialog);
  QueryDayViewDate();
  SetFocus(dayViewState.list);
  ComputeHeaderLayout();
  return FALSE;  // the focus is set
}

INT_PTR OnPaint(HWND dialog, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  RECT client;
  GetClientRect(dialog, &client);
  FillRect(dc, &client, (HBRUSH)GetStockObject(WHITE_BRUSH));
  RECT strip = {0, 0, client.right, dayViewState.headerHeight};
  FillRect(dc, &strip, dayViewState.headerBrush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, DayItemColor(kDayViewHeaderText));
  PaintDate(dc);
  PaintRowColorButton(dc, client.right);
  if (shellState.headerBitmap) {
    BITMAP bitmap = {};
    GetObjectW(shellState.headerBitmap, sizeof(bitmap), &bitmap);
    DrawTransparentBitmap(dc, shellState.headerBitmap, dayViewState.bitmapX, dayViewState.bitmapY,
                          bitmap.bmWidth, bitmap.bmHeight, 0, 0);
  }
  if (settingsRecord.juliandate == 1) PaintJulianDate(dc);
  EndPaint(dialog, &ps);
  return TRUE;
}

// Steps 0, 1, 2, 3 and back to 0. Only the list is repainted, since the button's own colours are
// fixed; the new index is also written to the registry.
void CycleRowColor() {
  int32_t index = (settingsRecord.rowcolorindex + 1) % kRowColorCount;
  settingsRecord.rowcolorindex = index;
  InvalidateRect(dayViewState.list, nullptr, TRUE);
  setRegDword(u"rowcolorindex", index);
  flushSettingsKey();
}

void PickDayViewDate(HWND dialog) {
  // These have no initial value and are read only after kPickedOther; any other answer leaves the
  // view untouched, focus included.
  int32_t month, day, year;
  if (PickDate(dialog, shellState.dayViewDate.month, shellState.dayViewDate.day, shellState.dayViewDate.year,
               &month, &day, &year) != kPickedOther)
    return;
  SetBothDates(month, day, year);
  QueryDayViewDate();
  InvalidateHeader();
  SetFocus(dayViewState.list);
}

// Header taps: the date, the today button, the row-colour button.
INT_PTR OnLButtonDown(HWND dialog, UINT, WPARAM, LPARAM lParam) {
  // The cast to short keeps the sign of the coordinates packed into lParam.
  const int x = (short)LOWORD(lParam);
  const int y = (short)HIWORD(lParam);
  if (y >= dayViewState.headerHeight) return FALSE;
  // With todayX0 at 185 and todayX1 at 217, x up to 184 picks a date, 186 to 216 goes to today,
  // and 218 onwards cycles the row colours. A tap exactly on 185 or 217 is taken but does nothing.
  if (x < dayViewState.todayX0) {
    PickDayViewDate(dialog);
  } else if (x > dayViewState.todayX0 && x < dayViewState.todayX1) {
    GoToToday();
    SetFocus(dayViewState.list);
  } else if (x > dayViewState.todayX1) {
    CycleRowColor();
  }
  return TRUE;
}

INT_PTR OnTimer(HWND dialog, UINT, WPARAM id, LPARAM) {
  if (id != TIMER_DAY_HOLD) return FALSE;
  // Windows timers repeat, so this one is stopped at its first tick. It has to be stopped before
  // the menu opens, because the menu runs its own message loop, where the timer would fire again.
  KillTimer(dialog, TIMER_DAY_HOLD);
  if (stylusDown) OpenDayMenu(dialog);
  return TRUE;
}

INT_PTR OnCommand(HWND dialog, UINT, WPARAM wParam, LPARAM) { return RunDayCommand(dialog, LOWORD(wParam)); }

INT_PTR OnNotify(HWND dialog, UINT, WPARAM, LPARAM lParam) {
  NMHDR* header = (NMHDR*)lParam;
  if (header->idFrom != IDC_DAY_LIST || header->code != NM_CUSTOMDRAW) return FALSE;
  // A dialog procedure's return value only says that the message was handled. The drawing answer
  // the list waits for has to go through DWL_MSGRESULT.
  SetWindowLongPtrW(dialog, DWL_MSGRESULT, (LONG_PTR)DrawDayRow(header));
  return TRUE;
}

INT_PTR OnDestroy(HWND dialog, UINT, WPARAM, LPARAM) {
  KillTimer(dialog, TIMER_DAY_HOLD);
  stylusDown = false;
  DeleteObject(dayViewState.dayFont.font);
  DeleteObject(dayViewState.dayBoldFont.font);
  DeleteObject(dayViewState.headerBrush);
  dayViewState.dayFont = {};
  dayViewState.dayBoldFont = {};
  dayViewState.headerBrush = nullptr;
  // A null list turns later queries and focus changes into no-ops.
  dayViewState.list = nullptr;
  shellState.viewMode = dayViewState.savedViewMode;
  // Cleared only if it still names this dialog, so that another Day view's handle would survive.
  if (shellState.hwndDayView == dialog) shellState.hwndDayView = nullptr;
  return TRUE;
}

const MessageRow kDayViewMessages[] = {
    {WM_INITDIALOG, OnInitDialog}, {WM_PAINT, OnPaint},     {WM_LBUTTONDOWN, OnLButtonDown},
    {WM_TIMER, OnTimer},           {WM_COMMAND, OnCommand}, {WM_NOTIFY, OnNotify},
    {WM_DESTROY, OnDestroy},
};

INT_PTR DayViewProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kDayViewMessages, dialog, message, wParam, lParam);
}

// ---- list messages ----

int RowAt(HWND list, int x, int y) {
  LVHITTESTINFO hit = {};
  hit.pt.x = x;
  hit.pt.y = y;
  return (int)SendMessageW(list, LVM_HITTEST, 0, (LPARAM)&hit);
}

// Row -1 applies the change to every row, which is how the callers clear the whole selection. The
// mask limits the change to the selected bit.
void SetRowSelected(HWND list, int row, bool selected) {
  LVITEMW item = {};
  item.stateMask = LVIS_SELECTED;
  item.state = selected ? LVIS_SELECTED : 0;
  SendMessageW(list, LVM_SETITEMSTATE, (WPARAM)row, (LPARAM)&item);
}

// Selects the row alone, or with wrapping or locations every row of its
// appointment; selectedRow becomes the tapped row or the appointment's first.
void SelectAppointmentRows(HWND list, int row) {
  SetRowSelected(list, -1, false);
  SetRowSelected(list, row, true);
  dayViewState.selectedRow = row;
  if (settingsRecord.wrapsubject != 1 && settingsRecord.showlocation != 1) return;
  // If rows 0, 1 and 2 carry oids 7, 9 and 9, a tap on row 2 selects rows 1 and 2 and sets
  // selectedRow to 1.
  const long oid = GetDayRowOid(list, row);
  const int rows = (int)SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
  bool first = true;
  for (int r = 0; r < rows; r++) {
    if (GetDayRowOid(list, r) != oid) continue;
    SetRowSelected(list, r, true);
    if (first) dayViewState.selectedRow = r;
    first = false;
  }
}

// An oid of -1 in the first row marks the placeholder shown for a day without appointments; it
// must not be selected or edited.
bool IsNoAppointmentsRow(HWND list, int row) { return row == 0 && GetDayRowOid(list, 0) == -1; }

LRESULT OnListKeyDown(HWND list, UINT, WPARAM key, LPARAM lParam) {
  if (key == VK_RETURN) enterDownSeen = true;
  // Left and right move by a day, up and down by a week. These keys are kept from the list, which
  // would otherwise move its own selection.
  switch (key) {
    case VK_LEFT: MoveDay(-1); return 0;
    case VK_RIGHT: MoveDay(1); return 0;
    case VK_UP: MoveDay(-7); return 0;
    case VK_DOWN: MoveDay(7); return 0;
  }
  return CallListBase(list, WM_KEYDOWN, key, lParam);
}

LRESULT OnListKeyUp(HWND list, UINT, WPARAM key, LPARAM lParam) {
  if (key != VK_RETURN) return CallListBase(list, WM_KEYUP, key, lParam);
  // The flag is cleared after each release, so one press gives at most one jump.
  if (enterDownSeen) GoToToday();
  enterDownSeen = false;
  return 0;
}

// No branch passes the press to the list's own procedure, so focus, selection and the hold timer
// are all handled here.
LRESULT OnListButtonDown(HWND list, UINT, WPARAM, LPARAM lParam) {
  const int x = (short)LOWORD(lParam);
  const int y = (short)HIWORD(lParam);
  SetFocus(list);
  stylusDown = true;
  dayViewState.tapPoint = {x, y};
  const int row = RowAt(list, x, y);
  if (row < 0) {
    // The two negative values tell the menu whether Paste may be offered. With something to paste,
    // the highlighted rows stay highlighted, though selectedRow no longer points at them.
    if (ClipboardIsEmpty()) {
      dayViewState.selectedRow = kEmptyTapNoClipboard;
      SetRowSelected(list, -1, false);
    } else {
      dayViewState.selectedRow = kEmptyTapWithClipboard;
    }
    // The timer belongs to the dialog, so its ticks reach OnTimer and not the list's table.
    SetTimer(shellState.hwndDayView, TIMER_DAY_HOLD, TIMER_DAY_HOLD_PERIOD, nullptr);
    return 0;
  }
  // No timer is started here, so holding on the placeholder row opens no menu, and selectedRow
  // keeps its earlier value.
  if (IsNoAppointmentsRow(list, row)) return 0;
  SelectAppointmentRows(list, row);
  WCHAR icons[kIconCodeChars];
  GetDayRowText(list, row, 1, icons, kIconCodeChars);
  const int timeWidth = (int)SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0);
  const int iconWidth = (int)SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0);
  // The bubble opens only if the first icon code is 'n' and the tap is inside the Icon column:
  // with widths 50 and 30, x from 51 to 79.
  if (icons[0] == u'n' && x > timeWidth && x < timeWidth + iconWidth) {
    // The bubble takes the stylus; its closing ends this press.
    stylusDown = false;
    ShowNotesBubble(list, row);
    return 0;
  }
  SetTimer(shellState.hwndDayView, TIMER_DAY_HOLD, TIMER_DAY_HOLD_PERIOD, nullptr);
  return 0;
}

LRESULT OnListButtonUp(HWND list, UINT, WPARAM, LPARAM) {
  stylusDown = false;
  // A release before the period ends stops the timer, so a short tap only selects.
  KillTimer(shellState.hwndDayView, TIMER_DAY_HOLD);
  return 0;
}

LRESULT OnListDoubleTap(HWND list, UINT, WPARAM, LPARAM lParam) {
  const int row = RowAt(list, (short)LOWORD(lParam), (short)HIWORD(lParam));
  if (row < 0 || IsNoAppointmentsRow(list, row)) return 0;
  SelectAppointmentRows(list, row);
  // Must be set before the send, as SendMessageW returns only once the main window has handled the
  // New command.
  dayClipboard.editOid = GetDayRowOid(list, row);
  SendMessageW(shellState.hwndMain, WM_COMMAND, (WPARAM)IDM_NEW, 0);
  return 0;
}

const MessageRow kDayListMessages[] = {
    {WM_KEYDOWN, OnListKeyDown},       {WM_KEYUP, OnListKeyUp},
    {WM_LBUTTONDOWN, OnListButtonDown}, {WM_LBUTTONUP, OnListButtonUp},
    {WM_LBUTTONDBLCLK, OnListDoubleTap},
};

LRESULT DayListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kDayListMessages, list, message, wParam, lParam, CallListBase);
}

}  // namespace

void QueryDayViewDate() {
  // Returns before the busy cursor is shown, so each TRUE is matched by a FALSE.
  if (!dayViewState.list) return;
  ShowBusyCursor(TRUE);
  QueryDay(dayViewState.list, shellState.dayViewDate.month, shellState.dayViewDate.day,
           shellState.dayViewDate.year);
  ShowBusyCursor(FALSE);
}

// WM_INITDIALOG is handled inside this call, so on return the list exists and has been queried.
// The day code travels as that message's lParam.
HWND CreateDayView(int dayCode) {
  return CreateDialogParamW(shellState.hInstance, MAKEINTRESOURCE(IDD_DAY_VIEW), shellState.hwndMain, DayViewProc,
                            (LPARAM)dayCode);
}

void RefreshDayView() {
  if (shellState.hwndDayView) QueryDayViewDate();
}
