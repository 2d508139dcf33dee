#include "platform/controls/control_common.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <mutex>
#include <set>
#include <utility>

#include "platform/base/device.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

// Null until SetControlState runs, because extra bytes start as zero; CommonControlMessage uses
// that to recognise a window that has no record yet.
void* ControlState(HWND hwnd) { return (void*)GetWindowLongW(hwnd, 0); }
void SetControlState(HWND hwnd, void* state) { SetWindowLongW(hwnd, 0, (LONG_PTR)state); }

// An existing class of the same name is kept, which makes repeated registration harmless. The
// background brush is a system colour index plus one, the form WNDCLASS expects, so that index 0
// is not mistaken for no brush.
void RegisterControlClass(const WCHAR* name, LRESULT (*proc)(HWND, UINT, WPARAM, LPARAM), bool doubleClicks) {
  WNDCLASSW wc = {};
  wc.style = CS_GLOBALCLASS | (doubleClicks ? CS_DBLCLKS : 0);
  wc.lpfnWndProc = proc;
  wc.cbWndExtra = kControlExtraBytes;
  wc.hbrBackground = (HBRUSH)(uintptr_t)(COLOR_WINDOW + 1);
  wc.lpszClassName = name;
  WNDCLASSW existing;
  if (!GetClassInfoW(nullptr, name, &existing)) RegisterClassW(&wc);
}

void NotifyCommand(HWND hwnd, int code) {
  HWND parent = GetParent(hwnd);
  if (parent) SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), (LPARAM)hwnd);
}

// Only the header's address is sent, so a control may pass the header at the start of a larger
// record and the parent can cast back to it. Returns the parent's answer, or 0 without a parent.
LRESULT NotifyParent(HWND hwnd, NMHDR* header, UINT code) {
  header->hwndFrom = hwnd;
  header->idFrom = (UINT_PTR)GetDlgCtrlID(hwnd);
  header->code = code;
  HWND parent = GetParent(hwnd);
  return parent ? SendMessageW(parent, WM_NOTIFY, header->idFrom, (LPARAM)header) : 0;
}

TextMeasurer::TextMeasurer(HFONT font) {
  dc_ = CreateCompatibleDC(nullptr);
  old_ = SelectObject(dc_, ControlFont(font));
  TEXTMETRICW tm = {};
  if (GetTextMetricsW(dc_, &tm)) {
    height_ = tm.tmHeight;
    ascent_ = tm.tmAscent;
  }
  if (height_ <= 0) height_ = 13;
  ascent_ = std::clamp(ascent_, 0, height_);
}

// The old font goes back first, because the control's font must not be selected in a DC that is
// being deleted.
TextMeasurer::~TextMeasurer() {
  SelectObject(dc_, old_);
  DeleteDC(dc_);
}

int TextMeasurer::Width(const WCHAR* text, int count) const {
  if (count <= 0) return 0;
  SIZE size = {};
  GetTextExtentPoint32W(dc_, text, count, &size);
  return size.cx;
}

std::string DumpDateText(int year, int month, int day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

// MapWindowPoints treats the rectangle as two points, its top left and bottom right corners. The
// argument is a copy, so the caller's rectangle is unchanged.
RECT ScreenRectOf(HWND hwnd, RECT client) {
  MapWindowPoints(hwnd, nullptr, (POINT*)&client, 2);
  return client;
}

std::u16string_view MessageText(LPARAM lParam) {
  const WCHAR* text = (const WCHAR*)lParam;
  return text ? std::u16string_view(text) : std::u16string_view();
}

// Returns the characters copied, without the terminator: "hello" with capacity 4 writes "hel" and
// a zero, and returns 3. Capacity 1 writes just the terminator.
int CopyOut(std::u16string_view text, WCHAR* buffer, int capacity) {
  if (!buffer || capacity <= 0) return 0;
  int n = std::min((int)text.size(), capacity - 1);
  text.copy(buffer, n);
  buffer[n] = 0;
  return n;
}

// The pointers receive full values, while each half of the result holds 16 bits. Clamping makes a
// start of 70000 read as 65535 instead of wrapping to 4464.
LRESULT AnswerGetSel(const EditText& text, WPARAM wParam, LPARAM lParam) {
  const int start = text.SelStart(), end = text.SelEnd();
  if (wParam) *(DWORD*)wParam = (DWORD)start;
  if (lParam) *(DWORD*)lParam = (DWORD)end;
  return MAKELONG(std::min(start, 0xffff), std::min(end, 0xffff));
}

// Integer division drops the fraction: 5 pixels at 120 dpi give 600 / 96 = 6.
int Scaled(int pixels) { return pixels * Device().dpi / 96; }

bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }
bool ControlDown() { return GetKeyState(VK_CONTROL) < 0; }

// ---- built-in scroll bars ----

namespace {

std::mutex barsLock;
// Allocated once and never destroyed, so it stays usable while other statics are torn down at
// exit. Map nodes do not move when others are added, which keeps the pointers from
// BuiltInScrollState valid until the entry is erased.
std::map<std::pair<HWND, int>, ScrollState>& Bars() {
  static auto* bars = new std::map<std::pair<HWND, int>, ScrollState>;
  return *bars;
}
std::set<HWND>& RedrawOff() {
  static auto* off = new std::set<HWND>;
  return *off;
}

// The bar being pressed or dragged; stylus input has one thread.
struct Tracking {
  // Null means no bar is held on this thread.
  HWND hwnd = nullptr;
  int bar = SB_VERT;
  // The SB_* code of the pressed part, or -1 for none.
  int part = -1;
  int grab = 0;  // stylus offset inside the thumb
  bool hadCapture = false;  // a combo's drop-down keeps its capture afterwards
  int along = 0;            // where the stylus is along the bar
};

// Holding an arrow or the track repeats the step: first after a pause, then quickly.
constexpr UINT_PTR kRepeatTimer = 0x5C01;
constexpr UINT kRepeatDelayMs = 300;
constexpr UINT kRepeatRateMs = 50;
thread_local Tracking tracking;

// The client rectangle in window coordinates.
RECT ClientInWindowRect(HWND hwnd) {
  RECT wr, cr;
  GetWindowRect(hwnd, &wr);
  GetClientRect(hwnd, &cr);
  POINT origin = {0, 0};
  ClientToScreen(hwnd, &origin);
  const int x = origin.x - wr.left, y = origin.y - wr.top;
  return RECT{x, y, x + cr.right, y + cr.bottom};
}

bool BarShown(HWND hwnd, int bar) {
  return (GetWindowLongW(hwnd, GWL_STYLE) & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
}

// The strip of a bar, in window coordinates.
RECT BarRect(HWND hwnd, int bar) {
  RECT c = ClientInWindowRect(hwnd);
  if (bar == SB_VERT) return RECT{c.right, c.top, c.right + GetSystemMetrics(SM_CXVSCROLL), c.bottom};
  return RECT{c.left, c.bottom, c.right, c.bottom + GetSystemMetrics(SM_CYHSCROLL)};
}

ScrollGeometry BarGeometry(const RECT& r, const ScrollState& s, bool vertical) {
  const int length = vertical ? r.bottom - r.top : r.right - r.left;
  const int thickness = vertical ? r.right - r.left : r.bottom - r.top;
  return MakeScrollGeometry(s, length, thickness);
}

// The position shares wParam with the code and keeps just 16 bits, so larger positions have to be
// read from trackPos. A zero lParam marks the message as coming from a built-in bar, not from a
// scroll bar control.
void SendScroll(HWND hwnd, int bar, int code, int pos) {
  SendMessageW(hwnd, bar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), 0);
}

void FillColor(HDC dc, const RECT& r, int sysColor) { FillRect(dc, &r, GetSysColorBrush(sysColor)); }

}  // namespace

// The triangle is sized from the shorter side. A 16 by 16 button has s = 4 and centre (8, 8), so a
// down arrow gets the points (4, 6), (12, 6) and (8, 11).
void DrawArrowButton(HDC dc, const RECT& r, bool vertical, bool forward, bool enabled) {
  FillColor(dc, r, COLOR_BTNFACE);
  FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
  const int w = r.right - r.left, h = r.bottom - r.top;
  const int s = std::max(2, std::min(w, h) / 4);
  const int cx = r.left + w / 2, cy = r.top + h / 2;
  POINT p[3];
  if (vertical) {
    const int d = forward ? 1 : -1;
    p[0] = {cx - s, cy - d * s / 2};
    p[1] = {cx + s, cy - d * s / 2};
    p[2] = {cx, cy + d * s / 2 + d};
  } else {
    const int d = forward ? 1 : -1;
    p[0] = {cx - d * s / 2, cy - s};
    p[1] = {cx - d * s / 2, cy + s};
    p[2] = {cx + d * s / 2 + d, cy};
  }
  const COLORREF color = enabled ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT);
  HBRUSH brush = CreateSolidBrush(color);
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  Polygon(dc, p, 3);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

// Creates a default state on first use, unlike FindBuiltInScrollState, which leaves the map alone.
ScrollState* BuiltInScrollState(HWND hwnd, int bar) {
  std::lock_guard<std::mutex> guard(barsLock);
  return &Bars()[{hwnd, bar}];
}

bool FindBuiltInScrollState(HWND hwnd, int bar, ScrollState* state) {
  std::lock_guard<std::mutex> guard(barsLock);
  auto it = Bars().find({hwnd, bar});
  if (it == Bars().end()) return false;
  *state = it->second;
  return true;
}

void SetBuiltInScrollRedraw(HWND hwnd, bool on) {
  std::lock_guard<std::mutex> guard(barsLock);
  if (on) RedrawOff().erase(hwnd);
  else RedrawOff().insert(hwnd);
}

void ForgetBuiltInScrollBars(HWND hwnd) {
  std::lock_guard<std::mutex> guard(barsLock);
  Bars().erase({hwnd, SB_VERT});
  Bars().erase({hwnd, SB_HORZ});
  RedrawOff().erase(hwnd);
  // A leftover record would match a later window that was given the same handle.
  if (tracking.hwnd == hwnd) tracking = Tracking();
}

void DrawScrollBarShape(HDC dc, const RECT& rect, const ScrollState& state, bool vertical, int pressedPart) {
  const ScrollGeometry g = BarGeometry(rect, state, vertical);
  auto span = [&](int from, int to) {
    return vertical ? RECT{rect.left, rect.top + from, rect.right, rect.top + to}
                    : RECT{rect.left + from, rect.top, rect.left + to, rect.bottom};
  };
  FillColor(dc, rect, COLOR_SCROLLBAR);
  DrawArrowButton(dc, span(0, g.arrow), vertical, false);
  DrawArrowButton(dc, span(g.length - g.arrow, g.length), vertical, true);
  if (g.thumbLength > 0) {
    RECT thumb = span(g.thumbStart, g.thumbStart + g.thumbLength);
    FillColor(dc, thumb, pressedPart == SB_THUMBTRACK ? COLOR_BTNSHADOW : COLOR_BTNFACE);
    FrameRect(dc, &thumb, GetSysColorBrush(COLOR_WINDOWFRAME));
  }
}

void PaintBuiltInScrollBars(HWND hwnd) {
  {
    // The block ends the lock before the loop, since BuiltInScrollState takes the same
    // non-recursive mutex and would deadlock.
    std::lock_guard<std::mutex> guard(barsLock);
    if (RedrawOff().count(hwnd)) return;
  }
  for (int bar : {SB_VERT, SB_HORZ}) {
    if (!BarShown(hwnd, bar)) continue;
    const ScrollState state = *BuiltInScrollState(hwnd, bar);
    HDC dc = GetWindowDC(hwnd);
    if (!dc) continue;
    const int pressed = tracking.hwnd == hwnd && tracking.bar == bar ? tracking.part : -1;
    DrawScrollBarShape(dc, BarRect(hwnd, bar), state, bar == SB_VERT, pressed);
    ReleaseDC(hwnd, dc);
  }
}

// A page size of 0 still moves by 1. With pos 10 and page 5, SB_PAGEDOWN asks for 15, subject to
// Clamp. Codes without a movement, such as SB_ENDSCROLL, return the current position.
int ScrollRequestPos(const ScrollState& s, int request, int thumbPos) {
  const int page = std::max(1, s.page);
  switch (request) {
    case SB_LINEUP: return s.Clamp(s.pos - 1);
    case SB_LINEDOWN: return s.Clamp(s.pos + 1);
    case SB_PAGEUP: return s.Clamp(s.pos - page);
    case SB_PAGEDOWN: return s.Clamp(s.pos + page);
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: return s.Clamp(thumbPos);
    case SB_TOP: return s.min;
    case SB_BOTTOM: return s.MaxPos();
    default: return s.pos;
  }
}

bool BuiltInScrollMouse(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  const bool nonClient = IsNonClientStylus(message);
  // Non-client messages carry screen coordinates and client messages carry client ones; both are
  // brought to window coordinates, which BarRect uses.
  if (nonClient) {
    RECT wr;
    GetWindowRect(hwnd, &wr);
    pt.x -= wr.left;
    pt.y -= wr.top;
  } else {
    RECT c = ClientInWindowRect(hwnd);
    pt.x += c.left;
    pt.y += c.top;
  }
  const bool down = message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK || message == WM_NCLBUTTONDOWN ||
                    message == WM_NCLBUTTONDBLCLK;
  const bool up = message == WM_LBUTTONUP || message == WM_NCLBUTTONUP;
  const bool move = message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE;

  if (tracking.hwnd == hwnd) {
    const int bar = tracking.bar;
    const ScrollState state = *BuiltInScrollState(hwnd, bar);
    const RECT r = BarRect(hwnd, bar);
    const ScrollGeometry g = BarGeometry(r, state, bar == SB_VERT);
    const int along = bar == SB_VERT ? pt.y - r.top : pt.x - r.left;
    if (move) tracking.along = along;
    if (move && tracking.part == SB_THUMBTRACK) {
      // Subtracting grab keeps the thumb under the same spot of the stylus: pressed at 46 on a
      // thumb starting at 40, grab is 6, and a move to 60 asks for a thumb start of 54.
      const int pos = ScrollPosFromThumb(state, g, along - tracking.grab);
      // Stored before the message goes out, so the handler can read the full position.
      BuiltInScrollState(hwnd, bar)->trackPos = pos;
      SendScroll(hwnd, bar, SB_THUMBTRACK, pos);
    } else if (up) {
      const int part = tracking.part;
      const int trackPos = BuiltInScrollState(hwnd, bar)->trackPos;
      const bool keep = tracking.hadCapture;
      // Cleared before the capture is released and messages are sent, because these can re-enter
      // the window procedure, which must no longer see a held bar.
      tracking = Tracking();
      KillTimer(hwnd, kRepeatTimer);
      if (!keep && GetCapture() == hwnd) ReleaseCapture();
      if (part == SB_THUMBTRACK) SendScroll(hwnd, bar, SB_THUMBPOSITION, trackPos);
      SendScroll(hwnd, bar, SB_ENDSCROLL, 0);
      PaintBuiltInScrollBars(hwnd);
    }
    return move || up || down;
  }
  if (!down) return false;
  for (int bar : {SB_VERT, SB_HORZ}) {
    if (!BarShown(hwnd, bar)) continue;
    const RECT r = BarRect(hwnd, bar);
    if (!PtInRect(&r, pt)) continue;
    const ScrollState state = *BuiltInScrollState(hwnd, bar);
    // A tap on a disabled bar is consumed, so it does not reach the control's content.
    if (!state.enabled) return true;
    const ScrollGeometry g = BarGeometry(r, state, bar == SB_VERT);
    const int along = bar == SB_VERT ? pt.y - r.top : pt.x - r.left;
    const int part = ScrollHitPart(g, along);
    if (part < 0) return true;
    tracking.hwnd = hwnd;
    tracking.bar = bar;
    tracking.part = part;
    tracking.grab = along - g.thumbStart;
    tracking.hadCapture = GetCapture() == hwnd;
    // A thumb released without moving then reports the position it already had.
    BuiltInScrollState(hwnd, bar)->trackPos = state.pos;
    if (!tracking.hadCapture) SetCapture(hwnd);
    tracking.along = along;
    if (part != SB_THUMBTRACK) {
      SendScroll(hwnd, bar, part, 0);
      SetTimer(hwnd, kRepeatTimer, kRepeatDelayMs, nullptr);
    }
    PaintBuiltInScrollBars(hwnd);
    return true;
  }
  return false;
}

bool BuiltInScrollTimer(HWND hwnd, WPARAM id) {
  if (id != kRepeatTimer) return false;
  // A tick left over after the release, or one during a thumb drag, just stops the timer.
  if (tracking.hwnd != hwnd || tracking.part == SB_THUMBTRACK) {
    KillTimer(hwnd, kRepeatTimer);
    return true;
  }
  const int bar = tracking.bar;
  ScrollState state;
  if (!FindBuiltInScrollState(hwnd, bar, &state)) return true;
  const ScrollGeometry g = BarGeometry(BarRect(hwnd, bar), state, bar == SB_VERT);
  // Paging stops once the thumb has come to the stylus.
  if (ScrollHitPart(g, tracking.along) == tracking.part) SendScroll(hwnd, bar, tracking.part, 0);
  // Setting the same timer id replaces the 300 ms pause with the 50 ms rate. It is set even when
  // no step was sent, so repeating resumes if the stylus returns to the pressed part.
  SetTimer(hwnd, kRepeatTimer, kRepeatRateMs, nullptr);
  return true;
}
thread_local HWND creatingComboList = nullptr;
thread_local HWND focusGoingTo = nullptr;
