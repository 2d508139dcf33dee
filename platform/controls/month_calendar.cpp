// The "SysMonthCal32" class: one month as a 6 x 7 grid under a title with
// arrows, the weekday letters of the locale, an optional today line; a tap on
// a day selects it (MCN_SELCHANGE) and picks it (MCN_SELECT).
#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/wstr.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/control_common.h"
#include "platform/controls/month_grid.h"
#include "platform/gdi/gdi.h"
#include "platform/locale/locale.h"
#include "platform/user/dialog.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

namespace {

// Keeps one calendar window's state and answers its messages, with the date arithmetic and
// geometry coming from month_grid. User input changes the selection through Select or
// StepShownMonth, which repaint and notify; MCM_SETCURSEL and MCM_SETRANGE change it without
// notifying. Paint, the tap handler and the dump each rebuild the same Layout and ask
// MonthCellDate what a cell holds, so a tap lands on the day that was drawn. A pick takes two
// messages: the press selects and captures, the release sends MCN_SELECT. A non-null picker
// redirects notifications and changes the focus and capture handling.
struct MonthCalControl {
  HFONT font = nullptr;
  SYSTEMTIME selected = {};
  SYSTEMTIME today = {};
  // Kept apart from the selection, because paging can show a month whose days the range does not
  // allow to be selected.
  int year = 0;  // the month shown
  int month = 0;
  int firstDay = 0;  // 0 Sunday .. 6 Saturday
  // The GDTR_MIN and GDTR_MAX bits say whether minDate and maxDate count; without its bit a date
  // is ignored.
  DWORD rangeFlags = 0;
  SYSTEMTIME minDate = {};
  SYSTEMTIME maxDate = {};
  bool focused = false;
  bool picking = false;  // stylus down on a day: the pick comes on release
  HWND picker = nullptr;  // a date picker's drop-down: see MakeDropDownCalendar
};

MonthCalControl* Get(HWND hwnd) { return (MonthCalControl*)ControlState(hwnd); }
DWORD Style(HWND hwnd) { return (DWORD)GetWindowLongW(hwnd, GWL_STYLE); }

// Packs a date so that plain comparison orders it: 5 December 2026 becomes 20261205. The time of
// day takes no part.
long DateKey(int y, int m, int d) { return (long)y * 10000 + m * 100 + d; }
long DateKey(const SYSTEMTIME& st) { return DateKey(st.wYear, st.wMonth, st.wDay); }

// Both limits are inclusive and compare by day only, so a time stored in minDate cannot exclude
// that day.
bool InRange(const MonthCalControl* c, int y, int m, int d) {
  if (!IsShowableDate(y, m, d)) return false;
  const long key = DateKey(y, m, d);
  if ((c->rangeFlags & GDTR_MIN) && key < DateKey(c->minDate)) return false;
  if ((c->rangeFlags & GDTR_MAX) && key > DateKey(c->maxDate)) return false;
  return true;
}

std::u16string LocaleText(LCTYPE item);

// Measures all twelve month names with room for a four-digit year, so the cell width does not
// change as the user pages. Nothing is cached: a new font or style takes effect at the next call.
MonthLayout Layout(HWND hwnd, const MonthCalControl* c) {
  TextMeasurer m(c->font);
  int title = 0;
  for (int month = 0; month < 12; month++)
    title = std::max(title, m.Width(LocaleText(LOCALE_SMONTHNAME1 + month) + u" 0000"));
  return MakeMonthLayout(m.Height(), m.Width(u"0", 1), title, !(Style(hwnd) & MCS_NOTODAY));
}

int ClientWidth(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  return r.right;
}

std::u16string LocaleText(LCTYPE item) {
  WCHAR buffer[80] = {};
  // The call returns 0 on failure, which becomes an empty string that callers must accept.
  return GetLocaleInfoW(LOCALE_USER_DEFAULT, item, buffer, 80) > 0 ? std::u16string(buffer) : std::u16string();
}

void SetDate(SYSTEMTIME* st, int y, int m, int d) {
  st->wYear = (WORD)y;
  st->wMonth = (WORD)m;
  st->wDay = (WORD)d;
  // The weekday is worked out from the date; the time fields of st keep what they held.
  st->wDayOfWeek = (WORD)WeekdayOf(y, m, d);
}

// Start and end carry the same date because one day is the largest selection. The owner gets a
// copy of the selection as it is now, so update c before calling.
void Notify(HWND hwnd, MonthCalControl* c, UINT code) {
  NMSELCHANGE nm = {};
  nm.stSelStart = c->selected;
  nm.stSelEnd = c->selected;
  if (!c->picker) {
    NotifyParent(hwnd, &nm.nmhdr, code);
    return;
  }
  // A pop-up's parent is its dialog; a drop-down answers to its picker.
  nm.nmhdr = NMHDR{hwnd, 0, code};
  SendMessageW(c->picker, WM_NOTIFY, 0, (LPARAM)&nm);
}

// Selects a date by the user's hand: shows its month and tells the owner.
void Select(HWND hwnd, MonthCalControl* c, int y, int m, int d) {
  // A refused date leaves both the selection and the shown month as they were.
  if (!InRange(c, y, m, d)) return;
  // Must be compared before SetDate overwrites the old selection.
  const bool changed = DateKey(c->selected) != DateKey(y, m, d);
  SetDate(&c->selected, y, m, d);
  c->year = y;
  c->month = m;
  InvalidateRect(hwnd, nullptr, FALSE);
  // Comes last, so the owner's handler finds the new state in place. Choosing the selected day
  // again still brings its month into view but sends nothing.
  if (changed) Notify(hwnd, c, MCN_SELCHANGE);
}

void StepShownMonth(HWND hwnd, MonthCalControl* c, int delta) {
  int y = c->year, m = c->month;
  // At either end of the calendar the step fails and nothing changes, not even the picture.
  if (!StepMonth(&y, &m, delta)) return;
  // The selection follows to the same day of the new month when it may.
  const int d = std::min((int)c->selected.wDay, MonthGridLength(y, m));
  if (InRange(c, y, m, d)) {
    Select(hwnd, c, y, m, d);
  } else {
    // Only the view moves here. The selection stays in its own month, so no cell is highlighted
    // and the owner is not told.
    c->year = y;
    c->month = m;
    InvalidateRect(hwnd, nullptr, FALSE);
  }
}

// "December 2026" in the locale's month names.
std::u16string Title(const MonthCalControl* c) {
  WCHAR year[5];
  // Fills the digits from the right, so 2026 is written 6, 2, 0, 2 and a shorter year would get
  // leading zeros.
  for (int v = c->year, i = 3; i >= 0; i--, v /= 10) year[i] = (WCHAR)(u'0' + v % 10);
  year[4] = 0;
  return LocaleText(LOCALE_SMONTHNAME1 + c->month - 1) + u" " + year;
}

void DrawCentered(HDC dc, const std::u16string& text, RECT r) {
  // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in
  // locale text from turning into an underline.
  DrawTextW(dc, text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void Paint(HWND hwnd, MonthCalControl* c) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  // Repaints are requested without erasing, so this fill is what removes the previous month.
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  const MonthLayout l = Layout(hwnd, c);
  const int width = client.right;
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(c->font));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));

  // Title: month name and year between the arrows.
  DrawCentered(dc, Title(c), RECT{0, 0, width, l.titleHeight});
  for (bool next : {false, true}) {
    RECT a = MonthArrowRect(l, width, next);
    // The arrow's tap area includes the outer margin, but the drawn button leaves it out. With a
    // title height of 32 and a margin of 5 the inset is 6, and the left button runs from x 11 to
    // 31 and y 6 to 26, a square of 20.
    const int inset = l.titleHeight / 5;
    RECT button = {a.left + (next ? 0 : l.margin) + inset, a.top + inset, a.right - (next ? l.margin : 0) - inset,
                   a.bottom - inset};
    DrawArrowButton(dc, button, false, next);
  }

  // Weekday letters, then a rule.
  for (int col = 0; col < 7; col++) {
    const int weekday = (c->firstDay + col) % 7;  // 0 Sunday
    // The locale's day names begin with Monday while weekday begins with Sunday: Sunday, 0,
    // becomes offset 6, the seventh name.
    const std::u16string name = LocaleText(LOCALE_SABBREVDAYNAME1 + (weekday + 6) % 7);
    RECT cell = MonthCellRect(l, width, 0, col);
    // Taking the first character of an empty name is allowed and draws nothing.
    DrawCentered(dc, name.substr(0, 1), RECT{cell.left, l.titleHeight, cell.right, l.titleHeight + l.weekdayHeight});
  }
  RECT rule = {MonthCellRect(l, width, 0, 0).left, l.titleHeight + l.weekdayHeight - 2,
               MonthCellRect(l, width, 0, 6).right, l.titleHeight + l.weekdayHeight - 1};
  FillRect(dc, &rule, GetSysColorBrush(COLOR_BTNSHADOW));

  // Days.
  const bool circleToday = !(Style(hwnd) & MCS_NOTODAYCIRCLE);
  HBRUSH todayBrush = CreateSolidBrush(RGB(255, 0, 0));
  for (int row = 0; row < 6; row++) {
    for (int col = 0; col < 7; col++) {
      const GridDate d = MonthCellDate(c->year, c->month, c->firstDay, row, col);
      if (!IsShowableDate(d.year, d.month, d.day)) continue;
      const RECT cell = MonthCellRect(l, width, row, col);
      // Days of the neighbouring months are drawn grey and without highlight, even when they could
      // be selected; a tap on one selects it and turns to its month.
      const bool inMonth = d.month == c->month;
      const bool isSelected = inMonth && DateKey(d.year, d.month, d.day) == DateKey(c->selected);
      if (isSelected) FillRect(dc, &cell, GetSysColorBrush(COLOR_HIGHLIGHT));
      const int color = isSelected ? COLOR_HIGHLIGHTTEXT
                        : (inMonth && InRange(c, d.year, d.month, d.day)) ? COLOR_WINDOWTEXT
                                                                          : COLOR_GRAYTEXT;
      SetTextColor(dc, GetSysColor(color));
      // The third element stays 0 and ends the string for one digit as well as two.
      WCHAR number[3] = {0, 0, 0};
      if (d.day >= 10) {
        number[0] = (WCHAR)(u'0' + d.day / 10);
        number[1] = (WCHAR)(u'0' + d.day % 10);
      } else {
        number[0] = (WCHAR)(u'0' + d.day);
      }
      DrawCentered(dc, number, cell);
      // Drawn after the highlight and the number, so the frame stays visible when today is also
      // selected. It does not test inMonth, so today is framed in a neighbouring month's grid too.
      if (circleToday && DateKey(d.year, d.month, d.day) == DateKey(c->today)) FrameRect(dc, &cell, todayBrush);
    }
  }
  if (l.todayHeight > 0) {
    WCHAR date[64] = {};
    GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &c->today, nullptr, date, 64);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    // This band must match the one MonthHitTest treats as Today, directly under the sixth row.
    const int top = l.titleHeight + l.weekdayHeight + 6 * l.cellHeight;
    DrawCentered(dc, std::u16string(u"Today: ") + date, RECT{0, top, width, top + l.todayHeight});
  }
  // FrameRect took the brush as an argument and it was never selected into dc, so it can be
  // deleted here.
  DeleteObject(todayBrush);
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

// Adds the selection, the shown month and the 42 cells, row by row, to object. Cell dates are
// listed whether or not the range allows them; a window without state adds nothing.
void DumpMonthCal(HWND hwnd, nlohmann::json* object) {
  MonthCalControl* c = Get(hwnd);
  if (!c) return;
  (*object)["date"] = DumpDateText(c->selected.wYear, c->selected.wMonth, c->selected.wDay);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d", c->year, c->month);
  (*object)["month"] = text;
  (*object)["title"] = WideToUtf8(Title(c));
  // The grid as shown: each cell's date and screen rectangle.
  const MonthLayout l = Layout(hwnd, c);
  const int width = ClientWidth(hwnd);
  nlohmann::json cells = nlohmann::json::array();
  for (int row = 0; row < 6; row++)
    for (int col = 0; col < 7; col++) {
      const GridDate d = MonthCellDate(c->year, c->month, c->firstDay, row, col);
      // Uses the same layout as Paint, then converts to screen coordinates, so a tap aimed at this
      // rectangle reaches the listed date.
      const RECT r = ScreenRectOf(hwnd, MonthCellRect(l, width, row, col));
      cells.push_back({{"date", DumpDateText(d.year, d.month, d.day)}, {"rect", {r.left, r.top, r.right, r.bottom}}});
    }
  (*object)["cells"] = cells;
}

// MonthCalProc has no WM_PAINT case of its own; Paint is handed over through this table.
const ControlBasics<MonthCalControl> kBasics = {Paint, nullptr, nullptr, false};

LRESULT MonthCalProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  MonthCalControl* c = nullptr;
  LRESULT result = 0;
  // Runs first because it also fills in c, which the cases below use without testing it.
  if (CommonControlMessage(hwnd, message, wParam, lParam, &c, kBasics, &result)) return result;
  switch (message) {
    case WM_CREATE: {
      GetLocalTime(&c->today);
      c->selected = c->today;
      c->year = c->today.wYear;
      c->month = c->today.wMonth;
      const std::u16string first = LocaleText(LOCALE_IFIRSTDAYOFWEEK);  // "0" Monday .. "6" Sunday
      // Shifts the locale's Monday-based number to the Sunday-based one: "0" gives 1 and "6" gives
      // 0. Missing or unexpected text leaves firstDay at Sunday.
      if (!first.empty() && first[0] >= u'0' && first[0] <= u'6') c->firstDay = (first[0] - u'0' + 1) % 7;
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      c->focused = message == WM_SETFOCUS;
      return 0;
    case WM_GETDLGCODE:
      // Without this a dialog would use the arrow keys to move between controls, and they would
      // not reach WM_KEYDOWN.
      return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The signed macros matter: under capture a point left of or above the window has negative
      // coordinates.
      const POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      // A drop-down holding the capture also receives taps outside itself, and those cancel it. It
      // leaves the focus alone, whereas a calendar without a picker takes it.
      if (c->picker) {
        RECT client;
        GetClientRect(hwnd, &client);
        if (!PtInRect(&client, pt)) {
          Notify(hwnd, c, MCN_DROPCANCEL);
          return 0;
        }
      } else if (GetFocus() != hwnd) {
        SetFocus(hwnd);
      }
      const MonthLayout l = Layout(hwnd, c);
      const MonthHit hit = MonthHitTest(l, ClientWidth(hwnd), pt);
      switch (hit.part) {
        case MonthPart::PrevArrow: StepShownMonth(hwnd, c, -1); break;
        case MonthPart::NextArrow: StepShownMonth(hwnd, c, 1); break;
        case MonthPart::Day: {
          const GridDate d = MonthCellDate(c->year, c->month, c->firstDay, hit.row, hit.column);
          // Select would ignore this day silently, so it is tested here too; otherwise the release
          // would pick the old selection.
          if (!InRange(c, d.year, d.month, d.day)) break;
          Select(hwnd, c, d.year, d.month, d.day);
          c->picking = true;
          SetCapture(hwnd);
          break;
        }
        case MonthPart::Today:
          if (!InRange(c, c->today.wYear, c->today.wMonth, c->today.wDay)) break;
          Select(hwnd, c, c->today.wYear, c->today.wMonth, c->today.wDay);
          c->picking = true;
          SetCapture(hwnd);
          break;
        default: break;
      }
      return 0;
    }
    case WM_LBUTTONUP:
      // Where the stylus lifts is not examined: the day chosen on the press is the one picked.
      if (c->picking) {
        // Cleared before the capture is released and the owner is told, so messages arising from
        // either find no pick pending.
        c->picking = false;
        // A drop-down keeps the stylus until its picker closes it.
        if (!c->picker && GetCapture() == hwnd) ReleaseCapture();
        Notify(hwnd, c, MCN_SELECT);
      }
      return 0;
    case WM_SETTINGCHANGE:  // the screen turned: the drop-down no longer sits by its picker
      if (c->picker && IsWindowVisible(hwnd)) Notify(hwnd, c, MCN_DROPCANCEL);
      return 0;
    case WM_CAPTURECHANGED:
      // Taking the capture again while already holding it names this same window. That is no loss,
      // and the pending pick must survive it.
      if ((HWND)lParam == hwnd) return 0;
      // Once the capture has gone elsewhere, a later release must not count as a pick. A hidden
      // drop-down has nothing left to cancel.
      c->picking = false;
      if (c->picker && IsWindowVisible(hwnd)) Notify(hwnd, c, MCN_DROPCANCEL);
      return 0;
    case WM_KEYDOWN: {
      // The keys move copies of the date, so Select can still refuse the result and leave the
      // selection intact.
      int y = c->selected.wYear, m = c->selected.wMonth, d = c->selected.wDay;
      switch (wParam) {
        case VK_LEFT: StepDays(&y, &m, &d, -1); break;
        case VK_RIGHT: StepDays(&y, &m, &d, 1); break;
        // A grid column is one weekday, so up and down move by seven days.
        case VK_UP: StepDays(&y, &m, &d, -7); break;
        case VK_DOWN: StepDays(&y, &m, &d, 7); break;
        case VK_PRIOR: StepShownMonth(hwnd, c, -1); return 0;
        case VK_NEXT: StepShownMonth(hwnd, c, 1); return 0;
        // Picks the current selection without changing it, so no MCN_SELCHANGE comes first.
        case VK_RETURN: Notify(hwnd, c, MCN_SELECT); return 0;
        default: return 0;
      }
      Select(hwnd, c, y, m, d);
      return 0;
    }
    case MCM_SETCURSEL: {
      const SYSTEMTIME* st = (const SYSTEMTIME*)lParam;
      if (!st || !InRange(c, st->wYear, st->wMonth, st->wDay)) return FALSE;
      // Copies the caller's time fields as well, but recomputes the weekday instead of relying on
      // the one passed in.
      c->selected = *st;
      c->selected.wDayOfWeek = (WORD)WeekdayOf(st->wYear, st->wMonth, st->wDay);
      c->year = st->wYear;
      c->month = st->wMonth;
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    }
    case MCM_GETCURSEL:
      if (!lParam) return FALSE;
      *(SYSTEMTIME*)lParam = c->selected;
      return TRUE;
    case MCM_GETMINREQRECT: {
      if (!lParam) return FALSE;
      const SIZE size = MonthMinSize(Layout(hwnd, c));
      *(RECT*)lParam = RECT{0, 0, size.cx, size.cy};
      return TRUE;
    }
    case MCM_SETRANGE: {
      const SYSTEMTIME* range = (const SYSTEMTIME*)lParam;
      // With neither bit set the call removes both limits, and then range may be null.
      const DWORD flags = (DWORD)wParam & (GDTR_MIN | GDTR_MAX);
      if (flags && !range) return FALSE;
      // Both ends are checked before any field is written, so a refused call keeps the old range
      // whole.
      if ((flags & GDTR_MIN) && !IsShowableDate(range[0].wYear, range[0].wMonth, range[0].wDay)) return FALSE;
      if ((flags & GDTR_MAX) && !IsShowableDate(range[1].wYear, range[1].wMonth, range[1].wDay)) return FALSE;
      // Replaces both bits at once: setting only a minimum drops an earlier maximum.
      c->rangeFlags = flags;
      if (flags & GDTR_MIN) c->minDate = range[0];
      if (flags & GDTR_MAX) c->maxDate = range[1];
      // A selection outside the new range moves to its nearest end.
      if ((flags & GDTR_MIN) && DateKey(c->selected) < DateKey(c->minDate))
        SetDate(&c->selected, c->minDate.wYear, c->minDate.wMonth, c->minDate.wDay);
      if ((flags & GDTR_MAX) && DateKey(c->selected) > DateKey(c->maxDate))
        SetDate(&c->selected, c->maxDate.wYear, c->maxDate.wMonth, c->maxDate.wDay);
      // The view returns to the selection even if the user had paged elsewhere.
      c->year = c->selected.wYear;
      c->month = c->selected.wMonth;
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    }
    case MCM_GETRANGE: {
      SYSTEMTIME* range = (SYSTEMTIME*)lParam;
      if (range) {
        // An unset limit is returned as all zeros; the flags in the result say which entries
        // count.
        range[0] = (c->rangeFlags & GDTR_MIN) ? c->minDate : SYSTEMTIME{};
        range[1] = (c->rangeFlags & GDTR_MAX) ? c->maxDate : SYSTEMTIME{};
      }
      return c->rangeFlags;
    }
    case MCM_SETTODAY:
      // A null pointer goes back to the system clock. The frame, the today line and a tap on that
      // line all follow this date.
      if (lParam) c->today = *(const SYSTEMTIME*)lParam;
      else GetLocalTime(&c->today);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case MCM_GETTODAY:
      if (!lParam) return FALSE;
      *(SYSTEMTIME*)lParam = c->today;
      return TRUE;
    case MCM_SETFIRSTDAYOFWEEK: {
      // The messages count from Monday and firstDay from Sunday, so a stored 1 is reported as 0.
      // The old value is read before the next line may replace it.
      const int old = (c->firstDay + 6) % 7;  // 0 Monday .. 6 Sunday
      // A value outside 0 to 6 leaves the first day unchanged.
      if (lParam >= 0 && lParam <= 6) c->firstDay = (int)(lParam + 1) % 7;
      InvalidateRect(hwnd, nullptr, FALSE);
      return MAKELONG(old, TRUE);
    }
    case MCM_GETFIRSTDAYOFWEEK:
      return MAKELONG((c->firstDay + 6) % 7, FALSE);
    case MCM_GETMAXSELCOUNT:
      return 1;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

// The calendar window must exist already, since the picker is stored in its state; without that
// state the call does nothing.
void MakeDropDownCalendar(HWND calendar, HWND picker) {
  if (MonthCalControl* c = Get(calendar)) c->picker = picker;
}

// Must run before the first window of this class is created.
void RegisterMonthCalendarClass() {
  RegisterControlClass(MONTHCAL_CLASS, MonthCalProc, true);
  RegisterDumpExtension(MONTHCAL_CLASS, DumpMonthCal);
}
