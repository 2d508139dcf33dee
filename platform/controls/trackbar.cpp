// The "msctls_trackbar32" class (horizontal). The press-and-drag machine
// (Tracking) is kept apart from the look (Draw*), and each part of the look
// may be left to the parent through custom draw.
#include "platform/controls/trackbar.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/controls/control_classes.h"
#include "platform/controls/control_common.h"
#include "platform/controls/trackbar_model.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

namespace {

// Holding the stylus beside the thumb pages again: first after a pause, then steadily.
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kRepeatDelayMs = 300;
constexpr UINT kRepeatRateMs = 100;

// One control's state. A tracking of -1 means idle; grab has meaning only during a drag and
// pageTowards only during paging.
struct Trackbar {
  TrackbarState state;
  int tracking = -1;  // TB_THUMBTRACK while the thumb is dragged, TB_PAGEUP/TB_PAGEDOWN while paging
  int grab = 0;       // stylus x less the thumb's centre, while dragging
  int pageTowards = 0;  // the stylus x, while paging
  bool focused = false;
  HFONT font = nullptr;  // kept for WM_GETFONT; the trackbar draws no text
};

Trackbar* Get(HWND hwnd) { return static_cast<Trackbar*>(ControlState(hwnd)); }

// Worked out afresh from the client size and style on each call, so a resize or style change
// leaves nothing stale.
TrackbarGeometry Geometry(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  const bool ticks = !(GetWindowLongW(hwnd, GWL_STYLE) & TBS_NOTICKS);
  return MakeTrackbarGeometry(client.right, client.bottom, Scaled(11), Scaled(21), ticks ? Scaled(4) : 0);
}

// The position travels in the high word, so only its low 16 bits arrive; TBM_GETPOS gives the full
// value.
void Notify(HWND hwnd, int code, int pos) {
  HWND parent = GetParent(hwnd);
  if (parent) SendMessageW(parent, WM_HSCROLL, MAKEWPARAM(code, pos), (LPARAM)hwnd);
}

// Moves the thumb; the parent hears of it as `code`.
void MoveTo(HWND hwnd, int pos, int code) {
  Trackbar* t = Get(hwnd);
  pos = t->state.Clamp(pos);
  if (pos != t->state.pos) {
    // Stored before the parent is told, so a handler that asks for TBM_GETPOS already reads the
    // new position.
    t->state.pos = pos;
    InvalidateRect(hwnd, nullptr, FALSE);
  }
  const bool carriesPos = code == TB_THUMBTRACK || code == TB_THUMBPOSITION;
  // Sent even when the position did not change, for example on an arrow key at the end of the
  // range.
  Notify(hwnd, code, carriesPos ? pos : 0);
}

// ---- Look ------------------------------------------------------------------

void FrameColor(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FrameRect(dc, &r, brush);
  DeleteObject(brush);
}

RECT PartRect(HWND hwnd, const TrackbarGeometry& g, DWORD part) {
  Trackbar* t = Get(hwnd);
  if (part == TBCD_CHANNEL) return g.channel;
  if (part == TBCD_THUMB) return TrackbarThumbRect(t->state, g);
  // The right edge is exclusive, so the extra 1 makes room for the one-pixel tick at travelRight.
  return RECT{g.travelLeft, g.tickTop, g.travelRight + 1, g.tickTop + g.tickLength};
}

void DrawPart(HDC dc, HWND hwnd, const TrackbarGeometry& g, DWORD part) {
  Trackbar* t = Get(hwnd);
  const RECT r = PartRect(hwnd, g, part);
  if (part == TBCD_CHANNEL) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_WINDOW));
    FrameColor(dc, r, GetSysColor(COLOR_BTNSHADOW));
  } else if (part == TBCD_THUMB) {
    const bool pressed = t->tracking == TB_THUMBTRACK;
    FillRect(dc, &r, GetSysColorBrush(pressed ? COLOR_BTNSHADOW : COLOR_BTNFACE));
    FrameColor(dc, r, IsWindowEnabled(hwnd) ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT));
  } else {
    for (int x : {g.travelLeft, g.travelRight}) {
      RECT tick = {x, r.top, x + 1, r.bottom};
      FillRect(dc, &tick, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
  }
}

// Custom draw runs in stages: the answer to CDDS_PREPAINT decides whether the default look is
// drawn, whether the parent is asked about each part, and whether it hears again at the end.
void Paint(HWND hwnd, Trackbar* t) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, ControlColors(hwnd, dc, WM_CTLCOLORSTATIC));
  const TrackbarGeometry g = Geometry(hwnd);
  NMCUSTOMDRAW cd = {};
  cd.hdc = dc;
  cd.rc = client;
  cd.dwDrawStage = CDDS_PREPAINT;
  const LRESULT whole = NotifyParent(hwnd, &cd.hdr, NM_CUSTOMDRAW);
  if (!(whole & CDRF_SKIPDEFAULT)) {
    // The thumb comes last because it overlaps the channel.
    for (DWORD part : {(DWORD)TBCD_TICS, (DWORD)TBCD_CHANNEL, (DWORD)TBCD_THUMB}) {
      if (part == TBCD_TICS && !g.tickLength) continue;
      cd.dwDrawStage = CDDS_ITEMPREPAINT;
      cd.dwItemSpec = part;
      cd.rc = PartRect(hwnd, g, part);
      cd.uItemState = (part == TBCD_THUMB && t->tracking == TB_THUMBTRACK ? CDIS_SELECTED : 0) |
                      (t->focused ? CDIS_FOCUS : 0) | (IsWindowEnabled(hwnd) ? 0 : CDIS_DISABLED);
      // Without CDRF_NOTIFYITEMDRAW the parent is not asked and the answer 0 means default
      // drawing.
      const LRESULT answer = (whole & CDRF_NOTIFYITEMDRAW) ? NotifyParent(hwnd, &cd.hdr, NM_CUSTOMDRAW) : 0;
      if (!(answer & CDRF_SKIPDEFAULT)) DrawPart(dc, hwnd, g, part);
      // Independent of CDRF_SKIPDEFAULT: a parent that drew the part itself can still ask for the
      // call after it.
      if (answer & CDRF_NOTIFYPOSTPAINT) {
        cd.dwDrawStage = CDDS_ITEMPOSTPAINT;
        NotifyParent(hwnd, &cd.hdr, NM_CUSTOMDRAW);
      }
    }
    // Belongs to the default look, so a parent that skips the whole default draws its own focus
    // mark.
    if (t->focused) DrawFocusRect(dc, &client);
  }
  if (whole & CDRF_NOTIFYPOSTPAINT) {
    // The loop left the last part's number and rectangle in cd, so both are set back to the whole
    // control.
    cd.dwDrawStage = CDDS_POSTPAINT;
    cd.dwItemSpec = 0;
    cd.rc = client;
    NotifyParent(hwnd, &cd.hdr, NM_CUSTOMDRAW);
  }
  EndPaint(hwnd, &ps);
}

// ---- Behaviour -------------------------------------------------------------

// A page step towards the stylus, while the thumb has not reached it.
void PageTowardsStylus(HWND hwnd) {
  // The direction was fixed at the press. Paging right with the stylus at 80, a centre at 50 steps
  // on, and a centre at 80 or more stays. Tracking remains set then, so moving the stylus further
  // out resumes the paging on a later timer tick.
  Trackbar* t = Get(hwnd);
  const int center = TrackbarCenter(t->state, Geometry(hwnd), t->state.pos);
  const bool left = t->tracking == TB_PAGEUP;
  if (left ? t->pageTowards >= center : t->pageTowards <= center) return;
  MoveTo(hwnd, t->state.Step(t->tracking), t->tracking);
}

void StylusDown(HWND hwnd, POINT pt) {
  Trackbar* t = Get(hwnd);
  SetFocus(hwnd);
  // With the capture, moves and the lift still arrive when the stylus leaves the control.
  SetCapture(hwnd);
  const TrackbarGeometry g = Geometry(hwnd);
  t->tracking = TrackbarHitTest(t->state, g, pt);
  if (t->tracking == TB_THUMBTRACK) {
    // Keeps the thumb from jumping to the stylus: pressed at 53 with the centre at 50, grab is 3,
    // and a move to 60 asks for a centre of 57.
    t->grab = pt.x - TrackbarCenter(t->state, g, t->state.pos);
    InvalidateRect(hwnd, nullptr, FALSE);
    return;
  }
  // Must be set before the first page step, which compares it with the thumb's centre.
  t->pageTowards = pt.x;
  PageTowardsStylus(hwnd);
  SetTimer(hwnd, kRepeatTimer, kRepeatDelayMs, nullptr);
}

// A drag notifies only when the pixel maps to a different position. While paging, the new x is
// merely noted and the next timer tick acts on it; when idle, nothing happens.
void StylusMove(HWND hwnd, POINT pt) {
  Trackbar* t = Get(hwnd);
  if (t->tracking == TB_THUMBTRACK) {
    const int pos = TrackbarPosFromCenter(t->state, Geometry(hwnd), pt.x - t->grab);
    if (pos != t->state.pos) MoveTo(hwnd, pos, TB_THUMBTRACK);
  } else if (t->tracking >= 0) {
    t->pageTowards = pt.x;
  }
}

// The end of a drag or of paging: the stylus lifted, or the capture lost.
void EndTracking(HWND hwnd) {
  Trackbar* t = Get(hwnd);
  const int tracking = t->tracking;
  if (tracking < 0) return;
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into this function; the
  // nested call then returns early and the parent gets the closing codes once.
  t->tracking = -1;
  KillTimer(hwnd, kRepeatTimer);
  if (GetCapture() == hwnd) ReleaseCapture();
  InvalidateRect(hwnd, nullptr, FALSE);
  // A drag ends with its final position followed by TB_ENDTRACK; paging ends with TB_ENDTRACK
  // alone.
  if (tracking == TB_THUMBTRACK) Notify(hwnd, TB_THUMBPOSITION, t->state.pos);
  Notify(hwnd, TB_ENDTRACK, 0);
}

// Returns -1 for keys the trackbar does not use, which the window procedure passes on to the
// default handling.
int KeyCode(WPARAM key) {
  switch (key) {
    case VK_LEFT:
    case VK_UP: return TB_LINEUP;
    case VK_RIGHT:
    case VK_DOWN: return TB_LINEDOWN;
    case VK_PRIOR: return TB_PAGEUP;
    case VK_NEXT: return TB_PAGEDOWN;
    case VK_HOME: return TB_TOP;
    case VK_END: return TB_BOTTOM;
  }
  return -1;
}

void SetRange(HWND hwnd, int min, int max, BOOL redraw) {
  Trackbar* t = Get(hwnd);
  t->state.min = min;
  t->state.max = max;
  // The old position may lie outside the new range, so it is pulled to the nearest end.
  t->state.pos = t->state.Clamp(t->state.pos);
  if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
}

const ControlBasics<Trackbar> kBasics = {Paint, nullptr, nullptr, false};

LRESULT TrackbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Trackbar* t = nullptr;
  LRESULT result = 0;
  // Runs first because it supplies t, which the cases below use without a check.
  if (CommonControlMessage(hwnd, message, wParam, lParam, &t, kBasics, &result)) return result;
  // Decoded for every message but meaningful only for the stylus ones, where lParam holds client
  // coordinates.
  const POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_CREATE:
      return 0;
    case WM_SIZE:
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      // Otherwise a dialog would take the arrow keys to move the focus between controls.
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      t->focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
    // A quick second tap may arrive as a double click and has to count as another press.
    case WM_LBUTTONDBLCLK:
      StylusDown(hwnd, pt);
      return 0;
    case WM_MOUSEMOVE:
      StylusMove(hwnd, pt);
      return 0;
    case WM_LBUTTONUP:
      EndTracking(hwnd);
      return 0;
    case WM_CAPTURECHANGED:
      // lParam is the window gaining the capture; losing it to another window ends the action just
      // as lifting the stylus does.
      if ((HWND)lParam != hwnd) EndTracking(hwnd);
      return 0;
    case WM_TIMER:
      if (wParam != kRepeatTimer) break;
      if (t->tracking == TB_PAGEUP || t->tracking == TB_PAGEDOWN) {
        PageTowardsStylus(hwnd);
        // Setting the same timer id replaces the running timer, so the first pause of 300 ms gives
        // way to a steady 100 ms.
        SetTimer(hwnd, kRepeatTimer, kRepeatRateMs, nullptr);
      } else {
        KillTimer(hwnd, kRepeatTimer);
      }
      return 0;
    case WM_KEYDOWN: {
      const int code = KeyCode(wParam);
      if (code < 0) break;
      MoveTo(hwnd, t->state.Step(code), code);
      return 0;
    }
    case WM_KEYUP:
      if (KeyCode(wParam) < 0) break;
      // A held key sends its code repeatedly, and the release closes the whole series with one
      // TB_ENDTRACK.
      Notify(hwnd, TB_ENDTRACK, 0);
      return 0;
    case TBM_GETPOS:
      return t->state.pos;
    case TBM_GETRANGEMIN:
      return t->state.min;
    case TBM_GETRANGEMAX:
      return t->state.max;
    case TBM_SETPOS:
      t->state.pos = t->state.Clamp((int)lParam);
      if (wParam) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case TBM_SETRANGE:
      // The SHORT casts keep the sign, so MAKELONG(-10, 10) gives a minimum of -10 rather than
      // 65526.
      SetRange(hwnd, (SHORT)LOWORD(lParam), (SHORT)HIWORD(lParam), (BOOL)wParam);
      return 0;
    case TBM_SETRANGEMIN:
      SetRange(hwnd, (int)lParam, t->state.max, (BOOL)wParam);
      return 0;
    case TBM_SETRANGEMAX:
      SetRange(hwnd, t->state.min, (int)lParam, (BOOL)wParam);
      return 0;
    case TBM_SETPAGESIZE: {
      // Reports the size in effect: for the range 0 to 100 with no page set, that is 20.
      const int old = t->state.PageSize();
      // A negative size becomes 0, which stops paging from moving the thumb; the default of a
      // fifth cannot be restored through this message.
      t->state.page = std::max(0, (int)lParam);
      return old;
    }
    case TBM_GETPAGESIZE:
      return t->state.PageSize();
    case TBM_SETLINESIZE: {
      const int old = t->state.line;
      t->state.line = std::max(0, (int)lParam);
      return old;
    }
    case TBM_GETLINESIZE:
      return t->state.line;
    case TBM_GETTHUMBRECT:
    case TBM_GETCHANNELRECT:
      if (lParam) *(RECT*)lParam = PartRect(hwnd, Geometry(hwnd), message == TBM_GETTHUMBRECT ? TBCD_THUMB : TBCD_CHANNEL);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// "pos", "min" and "max", and the thumb's screen rectangle.
void DumpTrackbar(HWND hwnd, nlohmann::json* object) {
  Trackbar* t = Get(hwnd);
  if (!t) return;
  (*object)["pos"] = t->state.pos;
  (*object)["min"] = t->state.min;
  (*object)["max"] = t->state.max;
  RECT thumb = PartRect(hwnd, Geometry(hwnd), TBCD_THUMB);
  // The rectangle is converted as two corner points, and a null target window means screen
  // coordinates.
  MapWindowPoints(hwnd, nullptr, (POINT*)&thumb, 2);
  (*object)["thumb"] = {thumb.left, thumb.top, thumb.right, thumb.bottom};
}

}  // namespace

void RegisterTrackbarClass() {
  RegisterControlClass(TRACKBAR_CLASS, TrackbarProc, false);
  RegisterDumpExtension(TRACKBAR_CLASS, DumpTrackbar);
}
