// The "SysDateTimePick32" class: a date shown in a display format, one field
// at a time selectable (tap or Left/Right) and changed by Up/Down or typed
// digits, and an arrow that drops a month calendar below (or above) it.
#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/base/clock.h"
#include "platform/base/wstr.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/control_common.h"
#include "platform/controls/date_picker_model.h"
#include "platform/controls/month_grid.h"
#include "platform/gdi/gdi.h"
#include "platform/locale/locale.h"
#include "platform/user/dialog.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

namespace {

// Keeps one date per window and shows it as a row of text segments, some of which are fields that
// can be selected and edited. PickerProc receives the messages and hands them to the key, digit,
// mouse and DTM_ handlers, which work on the shared PickerControl. Edits by the user go through
// UserDate, which tells the owner, while the owner's own settings go through Changed alone.
// DropDown and CloseUp bracket the calendar's time on screen, and its choice comes back as
// WM_NOTIFY. Notifications run owner code that may destroy the picker, so a handler must test
// IsWindow before touching the state again.
struct PickerControl {
  HFONT font = nullptr;
  HFONT calendarFont = nullptr;  // none: the picker's own
  SYSTEMTIME time = {};          // the date shown, with the owner's time of day
  std::u16string format;         // the owner's; empty for the style's locale pattern
  PickerFormat picture{u""};
  // Stays 0 when the format has no fields at all, so readers compare it with Fields().size()
  // before using it.
  size_t field = 0;  // the selected one, an index into picture.Fields()
  // Digits typed into the selected field but not yet settled; cleared when the selection, the
  // format or the focus changes, or the date is set another way.
  DigitEntry entry;
  HWND calendar = nullptr;  // made at the first drop, then kept hidden between drops
  bool dropped = false;
  bool focused = false;
};

PickerControl* Get(HWND hwnd) { return (PickerControl*)ControlState(hwnd); }
DWORD Style(HWND hwnd) { return (DWORD)GetWindowLongW(hwnd, GWL_STYLE); }

PickerDate DateOf(const SYSTEMTIME& st) { return PickerDate{st.wYear, st.wMonth, st.wDay}; }

void PutDate(SYSTEMTIME* st, const PickerDate& d) {
  st->wYear = (WORD)d.year;
  st->wMonth = (WORD)d.month;
  st->wDay = (WORD)d.day;
  st->wDayOfWeek = (WORD)WeekdayOf(d.year, d.month, d.day);
}

// The weekday is not checked, because DTM_SETSYSTEMTIME recomputes it through PutDate.
bool ValidTime(const SYSTEMTIME& st) {
  return IsPickerDate(DateOf(st)) && st.wHour < 24 && st.wMinute < 60 && st.wSecond < 60 && st.wMilliseconds < 1000;
}

std::u16string StyleFormat(HWND hwnd) {
  // Zeroed, so a failed locale call yields an empty format and not stray characters.
  WCHAR picture[80] = {};
  const LCTYPE item = (Style(hwnd) & DTS_LONGDATEFORMAT) ? LOCALE_SLONGDATE : LOCALE_SSHORTDATE;
  GetLocaleInfoW(LOCALE_USER_DEFAULT, item, picture, 80);
  return picture;
}

// One segment of the shown text and where it lies, in client pixels.
struct Segment {
  std::u16string text;
  int left;
  // Exclusive: the next segment's left has the same value.
  int right;
};

// Takes an index into the segments, separators included, whereas c->field counts the editable
// fields only; Fields() maps one to the other.
bool IsSelected(const PickerControl* c, size_t segment) {
  const auto& fields = c->picture.Fields();
  return c->field < fields.size() && fields[c->field] == segment;
}

// Painting, hit testing, the window text and the dump all use this layout, so they agree on what
// is where. With a start of 2 and widths of 20 and 5, the segments span 2 to 22 and 22 to 27.
std::vector<Segment> Segments(HWND hwnd, const PickerControl* c) {
  TextMeasurer m(c->font);
  std::vector<Segment> segments;
  int x = Scaled(2);
  for (size_t i = 0; i < c->picture.Size(); i++) {
    std::u16string text = c->picture.Text(i, DateOf(c->time));
    if (IsSelected(c, i)) {
      // Half-typed digits stand in for the field's text before it is measured, so the segments
      // after it shift with their width.
      const std::u16string typed = PendingDigits(DateOf(c->time), c->picture.Token(i), c->entry);
      if (!typed.empty()) text = typed;
    }
    const int width = m.Width(text);
    segments.push_back(Segment{text, x, x + width});
    x += width;
  }
  return segments;
}

std::u16string ShownText(HWND hwnd, const PickerControl* c) {
  std::u16string text;
  for (const Segment& s : Segments(hwnd, c)) text += s.text;
  return text;
}

RECT ButtonRect(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  // In a client area narrower than the arrow the left edge stops at r.left: 10 wide with a 17
  // pixel arrow gives 0, not -7.
  return RECT{std::max(r.left, r.right - GetSystemMetrics(SM_CXVSCROLL)), r.top, r.right, r.bottom};
}

// The window text mirrors what the picker shows, so the dump and
// GetWindowText read the date as the user sees it.
void Changed(HWND hwnd, PickerControl* c) {
  // Goes straight to DefWindowProcW, since PickerProc refuses WM_SETTEXT.
  DefWindowProcW(hwnd, WM_SETTEXT, 0, (LPARAM)ShownText(hwnd, c).c_str());
  InvalidateRect(hwnd, nullptr, FALSE);
}

void SetFormat(HWND hwnd, PickerControl* c, const WCHAR* format) {
  // Null and empty both select the style's locale pattern; c->format then stays empty.
  c->format = format ? format : u"";
  c->picture = PickerFormat(c->format.empty() ? StyleFormat(hwnd) : c->format);
  // The old index could lie beyond the new format's fields.
  c->field = 0;
  c->entry = DigitEntry{};
  Changed(hwnd, c);
}

void NotifyChange(HWND hwnd, PickerControl* c) {
  NMDATETIMECHANGE nm = {};
  nm.dwFlags = GDT_VALID;
  nm.st = c->time;
  NotifyParent(hwnd, &nm.nmhdr, DTN_DATETIMECHANGE);
}

// A date by the user's hand: shown, and told to the owner when it is new.
void UserDate(HWND hwnd, PickerControl* c, const PickerDate& date) {
  if (!IsPickerDate(date)) return;
  // Compared before PutDate overwrites the old date.
  const bool changed = !(date == DateOf(c->time));
  PutDate(&c->time, date);
  Changed(hwnd, c);
  // Comes last, as the owner may destroy the picker while handling it.
  if (changed) NotifyChange(hwnd, c);
}

void NotifyPlain(HWND hwnd, UINT code) {
  NMHDR nm = {};
  NotifyParent(hwnd, &nm, code);
}

// Where the calendar drops: under the picker when it fits, else above it,
// else on the side with more room, kept on the screen.
RECT DropRect(HWND hwnd, SIZE size) {
  RECT wr, work;
  GetWindowRect(hwnd, &wr);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  int x = (Style(hwnd) & DTS_RIGHTALIGN) ? wr.right - size.cx : wr.left;
  // The left edge wins: a calendar wider than the work area starts at its left and runs over on
  // the right.
  x = std::max((int)work.left, std::min(x, (int)work.right - (int)size.cx));
  int y;
  const int below = work.bottom - wr.bottom, above = wr.top - work.top;
  // For a work area from 0 to 1000, a picker from 900 to 930 and a calendar 200 high, below is 70
  // and above is 900, so it drops above, at 700.
  if (size.cy <= below) y = wr.bottom;
  else if (size.cy <= above) y = wr.top - size.cy;
  else y = below >= above ? work.bottom - size.cy : work.top;
  y = std::max((int)work.top, y);
  return RECT{x, y, x + size.cx, y + size.cy};
}

void CloseUp(HWND hwnd, PickerControl* c, const SYSTEMTIME* picked);

void DropDown(HWND hwnd, PickerControl* c) {
  if (c->dropped || !IsWindowEnabled(hwnd)) return;
  c->entry = DigitEntry{};
  if (!c->calendar) {
    // Created at a token size; each drop measures and places it anew. The picker is its owner
    // window.
    c->calendar = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, MONTHCAL_CLASS, u"", WS_POPUP | WS_BORDER, 0, 0,
                                  1, 1, hwnd, nullptr, nullptr, nullptr);
    if (!c->calendar) return;
    MakeDropDownCalendar(c->calendar, hwnd);
  }
  // Set before the size is asked for, because the space a month needs depends on the font.
  SendMessageW(c->calendar, WM_SETFONT, (WPARAM)(c->calendarFont ? c->calendarFont : c->font), FALSE);
  SendMessageW(c->calendar, MCM_SETTODAY, 0, 0);  // the clock may have passed midnight since the last drop
  MonthCal_SetCurSel(c->calendar, &c->time);
  RECT need;
  MonthCal_GetMinReqRect(c->calendar, &need);
  // Room for the WS_BORDER frame on both sides: a need of 220 by 160 with a 1 pixel border makes a
  // window of 222 by 162.
  const int border = 2 * GetSystemMetrics(SM_CXBORDER);
  const RECT r = DropRect(hwnd, SIZE{need.right + border, need.bottom + border});
  SetWindowPos(c->calendar, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOACTIVATE);
  // Set before the notification, so that DTM_GETMONTHCAL already returns the calendar while the
  // owner handles DTN_DROPDOWN.
  c->dropped = true;
  NotifyPlain(hwnd, DTN_DROPDOWN);  // the owner may look at the calendar first
  // The owner may have destroyed the picker, or closed the drop by disabling or hiding it.
  // IsWindow is tested first, since c must not be read once the window is gone.
  if (!IsWindow(hwnd) || !c->dropped) return;
  ShowWindow(c->calendar, SW_SHOWNA);
  // Sends mouse input to the calendar even when the pointer is outside it.
  SetCapture(c->calendar);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// A null picked closes without changing the date. With a pick, the owner hears of the date change
// before DTN_CLOSEUP.
void CloseUp(HWND hwnd, PickerControl* c, const SYSTEMTIME* picked) {
  if (!c->dropped) return;
  // Cleared first, so that a call that leads back here from the steps below returns at once and
  // DTN_CLOSEUP is sent once per drop.
  c->dropped = false;
  ShowWindow(c->calendar, SW_HIDE);
  if (GetCapture() == c->calendar) ReleaseCapture();
  InvalidateRect(hwnd, nullptr, FALSE);
  if (picked) UserDate(hwnd, c, DateOf(*picked));
  // The date notification just above may have destroyed the picker.
  if (IsWindow(hwnd)) NotifyPlain(hwnd, DTN_CLOSEUP);
}

void SelectField(HWND hwnd, PickerControl* c, size_t field) {
  const size_t count = c->picture.Fields().size();
  if (count == 0) return;
  // Callers may overshoot: with three fields, Right on field 2 asks for 3 and stays on 2.
  c->field = std::min(field, count - 1);
  c->entry = DigitEntry{};
  Changed(hwnd, c);
}

// The field a tap at x means: the one under it, else the nearest.
size_t FieldAt(HWND hwnd, const PickerControl* c, int x) {
  const std::vector<Segment> segments = Segments(hwnd, c);
  const auto& fields = c->picture.Fields();
  size_t best = 0;
  int bestDistance = -1;
  for (size_t f = 0; f < fields.size(); f++) {
    const Segment& s = segments[fields[f]];
    const int distance = x < s.left ? s.left - x : x >= s.right ? x - s.right + 1 : 0;
    if (bestDistance < 0 || distance < bestDistance) best = f, bestDistance = distance;
  }
  return best;
}

// Text stands for "nothing selected" when the format has no fields.
PickerField SelectedKind(const PickerControl* c) {
  const auto& fields = c->picture.Fields();
  return c->field < fields.size() ? c->picture.Field(fields[c->field]) : PickerField::Text;
}

void OnKey(HWND hwnd, PickerControl* c, WPARAM key, LPARAM lParam) {
  // While dropped, the calendar gets the navigation keys and the rest are swallowed, so the field
  // selection can't move behind it.
  if (c->dropped) {
    switch (key) {
      case VK_ESCAPE:
      case VK_F4:
        CloseUp(hwnd, c, nullptr);
        break;
      case VK_LEFT:
      case VK_RIGHT:
      case VK_UP:
      case VK_DOWN:
      case VK_PRIOR:
      case VK_NEXT:
      case VK_RETURN:  // the calendar picks its day
        SendMessageW(c->calendar, WM_KEYDOWN, key, lParam);
        break;
    }
    return;
  }
  const size_t count = c->picture.Fields().size();
  switch (key) {
    case VK_LEFT:
      // The index is unsigned: 0 - 1 would wrap to a huge value, and SelectField would clamp that
      // to the last field.
      if (c->field > 0) SelectField(hwnd, c, c->field - 1);
      break;
    case VK_RIGHT:
      SelectField(hwnd, c, c->field + 1);
      break;
    case VK_HOME:
      SelectField(hwnd, c, 0);
      break;
    case VK_END:
      if (count) SelectField(hwnd, c, count - 1);
      break;
    case VK_UP:
    case VK_DOWN:
      // Otherwise the half-typed digits would still cover the stepped value.
      c->entry = DigitEntry{};
      UserDate(hwnd, c, StepField(DateOf(c->time), SelectedKind(c), key == VK_UP ? 1 : -1));
      break;
    case VK_F4:
      DropDown(hwnd, c);
      break;
  }
}

void OnChar(HWND hwnd, PickerControl* c, WCHAR ch) {
  const auto& fields = c->picture.Fields();
  if (c->dropped || ch < u'0' || ch > u'9' || c->field >= fields.size()) return;
  PickerDate date = DateOf(c->time);
  bool complete = false;
  // Updates the date and the pending entry together; false means the digit had no effect to show.
  if (!TypeDigit(&date, c->picture.Token(fields[c->field]), &c->entry, ch - u'0', &complete)) return;
  UserDate(hwnd, c, date);
  if (complete && c->field + 1 < fields.size()) c->field++;
  Changed(hwnd, c);
}

void Paint(HWND hwnd, PickerControl* c) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  const RECT button = ButtonRect(hwnd);
  const bool enabled = IsWindowEnabled(hwnd);
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(c->font));
  SetBkMode(dc, TRANSPARENT);
  // The text stops short of the arrow.
  HRGN clip = CreateRectRgn(0, 0, button.left, client.bottom);
  // The DC keeps its own copy of the region, so clip still has to be deleted below.
  SelectClipRgn(dc, clip);
  const std::vector<Segment> segments = Segments(hwnd, c);
  for (size_t i = 0; i < segments.size(); i++) {
    const Segment& s = segments[i];
    RECT box = {s.left, client.top + 2, s.right, client.bottom - 2};
    // The selection shows only while the picker itself takes the keys, hence not while the
    // calendar is down.
    const bool highlight = enabled && c->focused && !c->dropped && IsSelected(c, i);
    if (highlight) FillRect(dc, &box, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(!enabled ? COLOR_GRAYTEXT : highlight ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT line = {s.left, client.top, s.right, client.bottom};
    DrawTextW(dc, s.text.c_str(), (int)s.text.size(), &line, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  // Lifted before the arrow is drawn, which lies wholly outside the clipped area.
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  SelectObject(dc, oldFont);
  DrawArrowButton(dc, button, true, true);
  EndPaint(hwnd, &ps);
}

void DumpPicker(HWND hwnd, nlohmann::json* object) {
  PickerControl* c = Get(hwnd);
  if (!c) return;
  (*object)["date"] = DumpDateText(c->time.wYear, c->time.wMonth, c->time.wDay);
  (*object)["dropped"] = c->dropped;
  (*object)["format"] = WideToUtf8(c->format);
  (*object)["field"] = (int)c->field;
  // Layout works in client pixels, while the dump reports screen coordinates.
  auto onScreen = [&](RECT client) {
    const RECT r = ScreenRectOf(hwnd, client);
    return nlohmann::json{r.left, r.top, r.right, r.bottom};
  };
  RECT client;
  GetClientRect(hwnd, &client);
  const std::vector<Segment> segments = Segments(hwnd, c);
  nlohmann::json fields = nlohmann::json::array();
  for (size_t index : c->picture.Fields()) {
    const Segment& s = segments[index];
    fields.push_back({{"text", WideToUtf8(s.text)}, {"rect", onScreen(RECT{s.left, 0, s.right, client.bottom})}});
  }
  (*object)["fields"] = fields;
  (*object)["arrow"] = onScreen(ButtonRect(hwnd));
}

LRESULT PickerMessage(HWND hwnd, PickerControl* c, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case DTM_GETSYSTEMTIME:
      if (!lParam) return GDT_ERROR;
      *(SYSTEMTIME*)lParam = c->time;
      return GDT_VALID;
    case DTM_SETSYSTEMTIME: {
      const SYSTEMTIME* st = (const SYSTEMTIME*)lParam;
      // GDT_NONE is refused like a bad date, so the picker is never without one.
      if (wParam != GDT_VALID || !st || !ValidTime(*st)) return FALSE;
      c->time = *st;
      // Replaces the weekday the owner passed with the one the date really has; the time of day
      // stays as given.
      PutDate(&c->time, DateOf(*st));
      c->entry = DigitEntry{};
      if (c->dropped) MonthCal_SetCurSel(c->calendar, &c->time);
      Changed(hwnd, c);
      return TRUE;
    }
    case DTM_SETFORMATW:
      SetFormat(hwnd, c, (const WCHAR*)lParam);
      return TRUE;
    case DTM_GETMONTHCAL:
      // The hidden calendar kept between drops is not handed out.
      return (LRESULT)(c->dropped ? c->calendar : nullptr);
    case DTM_SETMCFONT:
      // With the calendar closed it is only stored, and the next drop applies it.
      c->calendarFont = (HFONT)wParam;
      if (c->dropped) SendMessageW(c->calendar, WM_SETFONT, wParam, lParam);
      return 0;
    case DTM_GETMCFONT:
      return (LRESULT)c->calendarFont;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The fields' places follow the font.
void FontChanged(HWND hwnd, PickerControl* c, LPARAM) { Changed(hwnd, c); }

const ControlBasics<PickerControl> kBasics = {Paint, FontChanged, nullptr, false};

LRESULT PickerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  PickerControl* c = nullptr;
  LRESULT result = 0;
  // Runs first because it also fills in c, which everything below relies on.
  if (CommonControlMessage(hwnd, message, wParam, lParam, &c, kBasics, &result)) return result;
  switch (message) {
    case WM_CREATE:
      // Must precede SetFormat, which builds the window text from this date.
      GetLocalTime(&c->time);
      SetFormat(hwnd, c, nullptr);
      return 0;
    case WM_DESTROY:
      // Cleared before the calendar goes, so that CloseUp does nothing and sends no notification
      // during destruction.
      c->dropped = false;
      if (c->calendar) DestroyWindow(c->calendar);
      c->calendar = nullptr;
      break;
    case WM_SETTEXT:
      return FALSE;  // the text is the date's
    case WM_SETFOCUS:
      c->focused = true;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      c->focused = false;
      c->entry = DigitEntry{};
      CloseUp(hwnd, c, nullptr);
      // Shows the real value again in place of abandoned digits, unless the DTN_CLOSEUP handler
      // destroyed the picker.
      if (IsWindow(hwnd)) Changed(hwnd, c);
      return 0;
    case WM_ENABLE:
      if (!wParam) CloseUp(hwnd, c, nullptr);
      if (IsWindow(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SHOWWINDOW:
      if (!wParam) CloseUp(hwnd, c, nullptr);
      return 0;
    case WM_GETDLGCODE:
      // With the calendar down, Return and Escape must reach OnKey and not the dialog's default
      // and cancel buttons.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (c->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (GetFocus() != hwnd) SetFocus(hwnd);
      // Moving the focus runs other windows' handlers, which may destroy this one.
      if (!IsWindow(hwnd)) return 0;
      const POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const RECT button = ButtonRect(hwnd);
      if (PtInRect(&button, pt)) DropDown(hwnd, c);
      else SelectField(hwnd, c, FieldAt(hwnd, c, pt.x));
      return 0;
    }
    case WM_KEYDOWN:
      OnKey(hwnd, c, wParam, lParam);
      return 0;
    case WM_CHAR:
      OnChar(hwnd, c, (WCHAR)wParam);
      return 0;
    case WM_NOTIFY: {
      const NMHDR* h = (const NMHDR*)lParam;
      if (!h || h->hwndFrom != c->calendar) return 0;
      // The date pointer leads into the notification itself, which stays valid until this message
      // returns.
      if (h->code == MCN_SELECT) CloseUp(hwnd, c, &((const NMSELCHANGE*)lParam)->stSelStart);
      else if (h->code == MCN_DROPCANCEL) CloseUp(hwnd, c, nullptr);
      return 0;
    }
  }
  if (message >= DTM_FIRST && message <= DTM_SETFORMATW) return PickerMessage(hwnd, c, message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

// Has to run before any picker is created; the dump handler is tied to the same class name.
void RegisterDatePickerClass() {
  RegisterControlClass(DATETIMEPICK_CLASS, PickerProc, true);
  RegisterDumpExtension(DATETIMEPICK_CLASS, DumpPicker);
}
