// Default handling of window messages.
#include "platform/base/wstr.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/user_state.h"
#include "platform/user/window.h"
#include "platform/user/window_frame.h"

namespace {

// Null for an unknown window as well as for a class without a brush. The user lock is released on
// return, so the caller fills without holding it.
HBRUSH ClassBrush(HWND hwnd) {
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  return w ? w->cls->wc.hbrBackground : nullptr;
}

// Edit and list boxes get the window colours, the rest the static ones. The brush matches the text
// background, so no differently coloured box shows around the text.
LRESULT CtlColor(UINT message, HDC dc) {
  bool field = message == WM_CTLCOLOREDIT || message == WM_CTLCOLORLISTBOX;
  int text = field ? COLOR_WINDOWTEXT : COLOR_STATICTEXT;
  int back = field ? COLOR_WINDOW : COLOR_STATIC;
  SetTextColor(dc, GetSysColor(text));
  SetBkColor(dc, GetSysColor(back));
  return (LRESULT)GetSysColorBrush(back);
}

}  // namespace

LRESULT DefWindowProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCCREATE:
      // Zero here would refuse the window's creation.
      return TRUE;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // The empty paint validates the window; without it WM_PAINT would keep coming back.
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: {
      HBRUSH brush = ClassBrush(hwnd);
      // Zero tells the sender that the background was not erased.
      if (!brush) return 0;
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect((HDC)wParam, &r, brush);
      return 1;
    }
    case WM_SETTEXT: {
      UserGuard guard(UserLock());
      Window* w = FindWindowRecord(hwnd);
      if (!w) return FALSE;
      // A null text is stored as an empty one.
      w->text = lParam ? (LPCWSTR)lParam : u"";
      // WS_CAPTION is made of two style bits, so both must be compared: a window with just
      // WS_BORDER would pass a plain nonzero test.
      if ((w->style & WS_CAPTION) == WS_CAPTION && IsVisibleRecord(w)) w->frame = true;
      UserNotifyAll();
      return TRUE;
    }
    case WM_GETTEXT: {
      UserGuard guard(UserLock());
      Window* w = FindWindowRecord(hwnd);
      // wParam is the buffer's size in characters; with no room or no buffer nothing is written.
      if (!w || !lParam || !wParam) return 0;
      return (LRESULT)WStrCopy((LPWSTR)lParam, (size_t)wParam, w->text.c_str());
    }
    case WM_GETTEXTLENGTH: {
      UserGuard guard(UserLock());
      Window* w = FindWindowRecord(hwnd);
      // Counts characters without the terminator, so a buffer for WM_GETTEXT needs one more.
      return w ? (LRESULT)w->text.size() : 0;
    }
    case WM_SETFONT: {
      {
        UserGuard guard(UserLock());
        Window* w = FindWindowRecord(hwnd);
        if (!w) return 0;
        w->font = (HFONT)wParam;
      }
      // The low word asks for a redraw. The lock's block has ended by now.
      if (LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    }
    case WM_GETFONT: {
      UserGuard guard(UserLock());
      Window* w = FindWindowRecord(hwnd);
      return w ? (LRESULT)w->font : 0;
    }
    case WM_SETREDRAW: {
      UserGuard guard(UserLock());
      Window* w = FindWindowRecord(hwnd);
      // Turning redraw back on only clears the flag; nothing is invalidated here.
      if (w) w->redrawOff = !wParam;
      return 0;
    }
    case WM_NCPAINT:
      PaintFrameNow(hwnd);
      return 0;
    case WM_NCHITTEST:
      // The whole window takes taps unless its own procedure answers HTTRANSPARENT, which
      // StylusTarget looks for.
      return HTCLIENT;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        // Keep the focus inside the window being activated.
        HWND focus = GetFocus();
        if (!focus || (focus != hwnd && !IsChild(hwnd, focus))) SetFocus(hwnd);
      }
      return 0;
    case WM_WINDOWPOSCHANGED: {
      // WM_MOVE and WM_SIZE are made here, so a procedure that keeps this message to itself gets
      // neither from it.
      const WINDOWPOS* pos = (const WINDOWPOS*)lParam;
      if (!pos) return 0;
      RECT client;
      GetClientRect(hwnd, &client);
      if (!(pos->flags & SWP_NOMOVE)) {
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        HWND parent = (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) ? GetParent(hwnd) : nullptr;
        // A child's position is relative to its parent's client area: screen (30, 50) in a parent
        // at (10, 20) becomes (20, 30). A top-level window keeps screen coordinates.
        if (parent) ScreenToClient(parent, &origin);
        SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
      }
      if (!(pos->flags & SWP_NOSIZE))
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
      return 0;
    }
    case WM_MOUSEACTIVATE:
      return 1;  // MA_ACTIVATE
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
      return CtlColor(message, (HDC)wParam);
  }
  // Messages without a case above are answered with 0.
  return 0;
}
