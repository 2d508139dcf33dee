#include "platform/controls/scroll_bar.h"

#include <nlohmann/json.hpp>

#include "platform/controls/control_common.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

void RegisterScrollBarClass();

namespace {

// One per bar window, made at WM_CREATE and deleted at WM_NCDESTROY. A part of -1 means that no
// press is in progress, and grab then has no meaning.
struct ScrollBarControl {
  ScrollState state;
  int part = -1;  // pressed part while the stylus is down
  // The distance from the thumb's start to the point pressed, which keeps the thumb from jumping
  // to the stylus. A thumb at 40 pressed at 47 gives 7, so a stylus at 60 puts the thumb's start
  // at 53.
  int grab = 0;
  int along = 0;  // the stylus, along the bar
};

// Holding an arrow or the track repeats the step: first after a pause, then quickly.
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kRepeatDelayMs = 300;
constexpr UINT kRepeatRateMs = 50;

ScrollBarControl* Get(HWND hwnd) { return (ScrollBarControl*)ControlState(hwnd); }

bool Vertical(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & SBS_VERT) != 0; }

// Applies the fields of info that its mask names.
void Apply(ScrollState* s, const SCROLLINFO* info) {
  if (info->fMask & SIF_RANGE) {
    s->min = info->nMin;
    // A reversed range collapses to nMin alone: 10 to 5 is stored as 10 to 10, which leaves
    // nothing to scroll.
    s->max = info->nMax < info->nMin ? info->nMin : info->nMax;
  }
  // nPage is unsigned. Without the cap a huge page would turn negative as an int, and MaxPos would
  // take it for no page at all.
  if (info->fMask & SIF_PAGE) s->page = (int)std::min<UINT>(info->nPage, 0x7fffffff);
  if (info->fMask & SIF_POS) s->pos = info->nPos;
  // Runs even without SIF_POS and after the range and page are stored, since either can push the
  // old position out. With a range of 0 to 100 and position 90, a new page of 20 lowers the limit
  // to 81 and the position follows.
  s->pos = s->Clamp(s->pos);
}

// The reverse of Apply: fields that the mask does not name keep the caller's values. The track
// position can only be read, as Apply ignores SIF_TRACKPOS.
void Read(const ScrollState& s, SCROLLINFO* info) {
  if (info->fMask & SIF_RANGE) {
    info->nMin = s.min;
    info->nMax = s.max;
  }
  if (info->fMask & SIF_PAGE) info->nPage = (UINT)s.page;
  if (info->fMask & SIF_POS) info->nPos = s.pos;
  if (info->fMask & SIF_TRACKPOS) info->nTrackPos = s.trackPos;
}

// SetScrollInfo comes here on every range or page change of a built-in bar, so the early return
// spares the window a frame change and a redraw when the bits already stand.
void SetStyleBits(HWND hwnd, DWORD bits, bool on) {
  const DWORD style = (DWORD)GetWindowLongW(hwnd, GWL_STYLE);
  const DWORD next = on ? (style | bits) : (style & ~bits);
  if (next == style) return;
  SetWindowLongW(hwnd, GWL_STYLE, (LONG_PTR)next);
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  RedrawWindow(hwnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_ERASE);
}

// The position travels in 16 bits of wParam, so 70000 arrives as 4464. A parent with a longer
// range asks for the whole value with SIF_TRACKPOS.
void Notify(HWND hwnd, int code, int pos) {
  HWND parent = GetParent(hwnd);
  if (parent) SendMessageW(parent, Vertical(hwnd) ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, pos), (LPARAM)hwnd);
}

// Worked out afresh from the client area on each call, so it follows resizing and any position the
// parent has just set.
ScrollGeometry Geometry(HWND hwnd, const ScrollState& s) {
  RECT r;
  GetClientRect(hwnd, &r);
  const bool v = Vertical(hwnd);
  return MakeScrollGeometry(s, v ? r.bottom : r.right, v ? r.right : r.bottom);
}

void DumpScrollBar(HWND hwnd, nlohmann::json* object) {
  ScrollBarControl* c = Get(hwnd);
  if (!c) return;
  (*object)["pos"] = c->state.pos;
  (*object)["min"] = c->state.min;
  (*object)["max"] = c->state.max;
  (*object)["page"] = c->state.page;
}

LRESULT ScrollBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ScrollBarControl* c = Get(hwnd);
  switch (message) {
    case WM_CREATE:
      c = new ScrollBarControl();
      SetControlState(hwnd, c);
      return 0;
    case WM_NCDESTROY:
      delete c;
      SetControlState(hwnd, nullptr);
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      DrawScrollBarShape(dc, r, c->state, Vertical(hwnd), c->part);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;
    case WM_LBUTTONDOWN:
    // The second of two quick taps can arrive as a double click. Taking it as a press gives one
    // step per tap.
    case WM_LBUTTONDBLCLK: {
      if (!c->state.enabled) return 0;
      const int along = Vertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
      const ScrollGeometry g = Geometry(hwnd, c->state);
      c->part = ScrollHitPart(g, along);
      if (c->part < 0) return 0;
      c->grab = along - g.thumbStart;
      c->along = along;
      // A tap on the thumb without any movement then still reports the present position in
      // SB_THUMBPOSITION.
      c->state.trackPos = c->state.pos;
      // Capture keeps the moves and the release coming here when the stylus slides off the bar.
      SetCapture(hwnd);
      InvalidateRect(hwnd, nullptr, FALSE);
      // Part numbers are the SB_ codes themselves, so an arrow or track press is sent as it is.
      // The thumb sends nothing until it moves.
      if (c->part != SB_THUMBTRACK) {
        Notify(hwnd, c->part, 0);
        SetTimer(hwnd, kRepeatTimer, kRepeatDelayMs, nullptr);
      }
      return 0;
    }
    case WM_TIMER:
      if (wParam != kRepeatTimer) break;
      // Losing the capture clears part but leaves the timer running, so the next tick ends it
      // here.
      if (c->part < 0 || c->part == SB_THUMBTRACK) {
        KillTimer(hwnd, kRepeatTimer);
        return 0;
      }
      // Paging stops once the thumb has come to the stylus.
      if (ScrollHitPart(Geometry(hwnd, c->state), c->along) == c->part) Notify(hwnd, c->part, 0);
      // Setting the same timer again replaces it, which turns the first pause of 300 ms into steps
      // of 50 ms.
      SetTimer(hwnd, kRepeatTimer, kRepeatRateMs, nullptr);
      return 0;
    case WM_MOUSEMOVE:
      // Kept up to date for arrows and track too, because the timer compares this point with the
      // pressed part.
      c->along = Vertical(hwnd) ? GET_Y_LPARAM(lParam) : GET_X_LPARAM(lParam);
      if (c->part == SB_THUMBTRACK) {
        const int along = c->along;
        c->state.trackPos = ScrollPosFromThumb(c->state, Geometry(hwnd, c->state), along - c->grab);
        Notify(hwnd, SB_THUMBTRACK, c->state.trackPos);
      }
      return 0;
    case WM_LBUTTONUP:
      if (c->part >= 0) {
        // Copied and cleared before anything else: ReleaseCapture sends WM_CAPTURECHANGED, and the
        // parent may send messages back while it handles the notifications. They find the press
        // already over.
        const int part = c->part;
        c->part = -1;
        KillTimer(hwnd, kRepeatTimer);
        if (GetCapture() == hwnd) ReleaseCapture();
        InvalidateRect(hwnd, nullptr, FALSE);
        if (part == SB_THUMBTRACK) Notify(hwnd, SB_THUMBPOSITION, c->state.trackPos);
        Notify(hwnd, SB_ENDSCROLL, 0);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Capture taken by another window ends the press without a final notification to the parent.
      if ((HWND)lParam != hwnd && c) c->part = -1;
      return 0;
    case SBM_SETSCROLLINFO: {
      const SCROLLINFO* info = (const SCROLLINFO*)lParam;
      if (!info) return c->state.pos;
      Apply(&c->state, info);
      if (wParam) InvalidateRect(hwnd, nullptr, FALSE);
      return c->state.pos;
    }
    case SBM_GETSCROLLINFO: {
      SCROLLINFO* info = (SCROLLINFO*)lParam;
      if (!info) return FALSE;
      Read(c->state, info);
      return TRUE;
    }
    case SBM_SETPOS: {
      const int old = c->state.pos;
      c->state.pos = c->state.Clamp((int)wParam);
      if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
      return old;
    }
    case SBM_GETPOS:
      return c->state.pos;
    case SBM_SETRANGE:
    case SBM_SETRANGEREDRAW: {
      const int old = c->state.pos;
      c->state.min = (int)wParam;
      c->state.max = std::max((int)lParam, (int)wParam);
      c->state.pos = c->state.Clamp(c->state.pos);
      if (message == SBM_SETRANGEREDRAW) InvalidateRect(hwnd, nullptr, FALSE);
      return old;
    }
    case SBM_GETRANGE:
      if (wParam) *(int*)wParam = c->state.min;
      if (lParam) *(int*)lParam = c->state.max;
      return 0;
    case SBM_ENABLE_ARROWS:
      // There is one flag for the whole bar, so a value that names a single arrow leaves both
      // enabled.
      c->state.enabled = wParam != ESB_DISABLE_BOTH;
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterScrollBarClass() {
  RegisterControlClass(WC_SCROLLBAR, ScrollBarProc, false);
  RegisterDumpExtension(WC_SCROLLBAR, DumpScrollBar);
}

int SetScrollInfo(HWND window, int bar, LPCSCROLLINFO info, BOOL redraw) {
  if (!info || !IsWindow(window)) return 0;
  if (bar == SB_CTL) return (int)SendMessageW(window, SBM_SETSCROLLINFO, redraw, (LPARAM)info);
  if (bar != SB_VERT && bar != SB_HORZ) return 0;
  ScrollState* s = BuiltInScrollState(window, bar);
  Apply(s, info);
  const int pos = s->pos;
  if (info->fMask & (SIF_RANGE | SIF_PAGE)) {
    // Nothing to scroll: the bar goes away, or greys out when asked to stay.
    const bool scrollable = s->Scrollable();
    s->enabled = scrollable;
    SetStyleBits(window, bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL, scrollable || (info->fMask & SIF_DISABLENOSCROLL));
  }
  if (redraw) PaintBuiltInScrollBars(window);
  return pos;
}

// Fails, leaving info untouched, when the window has no state for a built-in bar.
BOOL GetScrollInfo(HWND window, int bar, LPSCROLLINFO info) {
  if (!info || !IsWindow(window)) return FALSE;
  if (bar == SB_CTL) return (BOOL)SendMessageW(window, SBM_GETSCROLLINFO, 0, (LPARAM)info);
  ScrollState state;
  if ((bar != SB_VERT && bar != SB_HORZ) || !FindBuiltInScrollState(window, bar, &state)) return FALSE;
  Read(state, info);
  return TRUE;
}

int SetScrollPos(HWND window, int bar, int pos, BOOL redraw) {
  SCROLLINFO old = {sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  if (!IsWindow(window)) return 0;
  GetScrollInfo(window, bar, &old);  // a bar never set up starts at 0
  SCROLLINFO info = {sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, pos, 0};
  SetScrollInfo(window, bar, &info, redraw);
  return old.nPos;
}

// A result of 0 can mean failure as well as position 0.
int GetScrollPos(HWND window, int bar) {
  SCROLLINFO info = {sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
  return GetScrollInfo(window, bar, &info) ? info.nPos : 0;
}

// The page stays as it was. Since SIF_DISABLENOSCROLL is not passed, a range that leaves nothing
// to scroll hides a built-in bar.
BOOL SetScrollRange(HWND window, int bar, int minPos, int maxPos, BOOL redraw) {
  SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE, minPos, maxPos, 0, 0, 0};
  if (!IsWindow(window)) return FALSE;
  SetScrollInfo(window, bar, &info, redraw);
  return TRUE;
}

BOOL GetScrollRange(HWND window, int bar, int* minPos, int* maxPos) {
  SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
  if (!GetScrollInfo(window, bar, &info)) return FALSE;
  if (minPos) *minPos = info.nMin;
  if (maxPos) *maxPos = info.nMax;
  return TRUE;
}

// A built-in bar is visible through its window style alone, so hiding it keeps its range and
// position. For SB_CTL the bar window itself is shown or hidden.
BOOL ShowScrollBar(HWND window, int bar, BOOL show) {
  if (!IsWindow(window)) return FALSE;
  switch (bar) {
    case SB_CTL: ShowWindow(window, show ? SW_SHOW : SW_HIDE); return TRUE;
    case SB_VERT: SetStyleBits(window, WS_VSCROLL, show); return TRUE;
    case SB_HORZ: SetStyleBits(window, WS_HSCROLL, show); return TRUE;
    case SB_BOTH: SetStyleBits(window, WS_VSCROLL | WS_HSCROLL, show); return TRUE;
  }
  return FALSE;
}

BOOL EnableScrollBar(HWND window, UINT bar, UINT arrows) {
  if (!IsWindow(window)) return FALSE;
  if (bar == SB_CTL) return (BOOL)SendMessageW(window, SBM_ENABLE_ARROWS, arrows, 0);
  for (int b : {SB_VERT, SB_HORZ})
    if (bar == (UINT)b || bar == SB_BOTH) BuiltInScrollState(window, b)->enabled = arrows != ESB_DISABLE_BOTH;
  PaintBuiltInScrollBars(window);
  return TRUE;
}
