// The "STATIC" class: left, centred or right text (word-wrapped unless
// SS_LEFTNOWORDWRAP), bitmaps (SS_BITMAP), and STN_CLICKED with SS_NOTIFY.
#include <nlohmann/json.hpp>

#include "platform/base/device.h"
#include "platform/base/resources.h"
#include "platform/controls/button_control.h"
#include "platform/controls/button_static.h"
#include "platform/controls/control_common.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

namespace {

// One per window, its pointer kept in the window's extra bytes at offset 0, where Get finds it.
struct Static {
  PressTracker press;
  HFONT font = nullptr;
  HBITMAP bitmap = nullptr;
  bool ownsBitmap = false;  // loaded from the "#N" text, so deleted with the control
};

Static* Get(HWND hwnd) { return reinterpret_cast<Static*>(GetWindowLongW(hwnd, 0)); }
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }

void Paint(HWND hwnd) {
  Static* s = Get(hwnd);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH background = ControlColors(hwnd, dc, WM_CTLCOLORSTATIC);
  FillRect(dc, &client, background);
  DWORD style = Style(hwnd), type = style & SS_TYPEMASK;
  if (type == SS_BITMAP) {
    BITMAP info = {};
    // A handle that GetObjectW does not know yields 0, and then only the background is drawn.
    if (s->bitmap && GetObjectW(s->bitmap, sizeof(info), &info)) {
      HDC source = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(source, s->bitmap);
      int x = 0, y = 0;
      if (style & SS_CENTERIMAGE) {
        // A client 100 wide with a bitmap of 60 starts it at 20. A bitmap of 140 starts at -20 and
        // so loses the same amount on both sides.
        x = (client.right - info.bmWidth) / 2;
        y = (client.bottom - info.bmHeight) / 2;
      }
      BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source, 0, 0, SRCCOPY);
      // The bitmap has to leave the memory DC before it can be selected elsewhere or deleted.
      SelectObject(source, old);
      DeleteDC(source);
    }
  } else {
    // Room for 511 characters and the terminator, so longer text is drawn cut off.
    WCHAR text[512];
    GetWindowTextW(hwnd, text, 512);
    // Ampersands are drawn as they stand instead of underlining the next letter.
    UINT format = DT_NOPREFIX;
    if (type == SS_CENTER)
      format |= DT_CENTER | DT_WORDBREAK;
    else if (type == SS_RIGHT)
      format |= DT_RIGHT | DT_WORDBREAK;
    else if (type == SS_LEFTNOWORDWRAP)
      format |= DT_SINGLELINE;
    else
      format |= DT_WORDBREAK;
    // DT_VCENTER works only on a single line, so centring vertically gives up word wrapping.
    if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    // Comes after ControlColors so that grey wins over a text colour set there.
    if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    HGDIOBJ old = SelectObject(dc, ControlFont(s->font));
    DrawTextW(dc, text, -1, &client, format);
    SelectObject(dc, old);
  }
  EndPaint(hwnd, &ps);
}

// The old bitmap is deleted only if the control owned it. The owns argument settles who deletes
// the new one: the control when true, the caller when false.
void SetBitmap(HWND hwnd, HBITMAP bitmap, bool owns) {
  Static* s = Get(hwnd);
  if (s->ownsBitmap && s->bitmap) DeleteObject(s->bitmap);
  s->bitmap = bitmap;
  s->ownsBitmap = owns;
  InvalidateRect(hwnd, nullptr, TRUE);
}

// SS_BITMAP statics of templates name their bitmap as "#number".
void LoadNamedBitmap(HWND hwnd, const CREATESTRUCTW* create) {
  // Statics of other types keep a text such as "#5" as plain text.
  if ((static_cast<DWORD>(create->style) & SS_TYPEMASK) != SS_BITMAP || !create->lpszName ||
      create->lpszName[0] != u'#')
    return;
  int id = 0;
  // Testing id before each digit keeps it from overflowing: the largest value it can reach is
  // 65535 * 10 + 9. Reading stops at the first character that is no digit, so "#12x" means 12.
  for (const WCHAR* p = create->lpszName + 1; *p >= u'0' && *p <= u'9' && id < 65536; p++) id = id * 10 + (*p - u'0');
  // "#" alone, "#0" and numbers above 65535 load nothing, since resource numbers are 16-bit and
  // start at 1.
  if (id > 0 && id < 65536) SetBitmap(hwnd, LoadBitmapW(create->hInstance, MAKEINTRESOURCE(id)), true);
}

bool InsideClient(HWND hwnd, LPARAM lParam) {
  RECT client;
  GetClientRect(hwnd, &client);
  POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return PtInRect(&client, pt) != 0;
}

void Notify(HWND hwnd, WORD code) {
  SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), reinterpret_cast<LPARAM>(hwnd));
}

void PaintStatic(HWND hwnd, Static*) { Paint(hwnd); }

// Bitmaps handed in through STM_SETIMAGE are left alone, as they still belong to the caller.
void Destroyed(HWND, Static* s) {
  if (s->ownsBitmap && s->bitmap) DeleteObject(s->bitmap);
}

const ControlBasics<Static> kBasics = {PaintStatic, nullptr, Destroyed, false};

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Static* s = nullptr;
  LRESULT result = 0;
  // The shared handling sees every message first and fills in s, which the cases below use without
  // checking it.
  if (CommonControlMessage(hwnd, message, wParam, lParam, &s, kBasics, &result)) return result;
  const bool notify = Style(hwnd) & SS_NOTIFY;
  switch (message) {
    case WM_CREATE:
      LoadNamedBitmap(hwnd, reinterpret_cast<const CREATESTRUCTW*>(lParam));
      return 0;
    case WM_SETTEXT: {
      LRESULT r = DefWindowProcW(hwnd, message, wParam, lParam);
      // Follows the default handling, which stores the text, so that the repaint shows the new
      // one.
      InvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      // Without SS_NOTIFY a static is only a label: taps reach what lies below.
      if (!notify) return HTTRANSPARENT;
      break;
    case WM_LBUTTONDOWN:
      if (!notify) return 0;
      // Capture brings the release here even when the stylus is lifted outside, where it must not
      // count as a click.
      SetCapture(hwnd);
      s->press.Press();
      return 0;
    case WM_LBUTTONDBLCLK:
      if (notify) Notify(hwnd, STN_DBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      s->press.Move(InsideClient(hwnd, lParam));
      return 0;
    case WM_LBUTTONUP:
      if (!s->press.Down()) return 0;
      // The stylus may have crossed the edge since the last move, so the release point decides
      // whether this is a click.
      s->press.Move(InsideClient(hwnd, lParam));
      {
        bool click = s->press.Release();  // before the capture goes: losing it cancels
        if (GetCapture() == hwnd) ReleaseCapture();
        if (click) Notify(hwnd, STN_CLICKED);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // Capture that passes to this same window is no loss, so the press goes on.
      if (reinterpret_cast<HWND>(lParam) == hwnd) return 0;
      [[fallthrough]];
    case WM_CANCELMODE:
      s->press.Cancel();
      return 0;
    case STM_SETIMAGE: {
      if (wParam != IMAGE_BITMAP) return 0;
      // SetBitmap is about to delete an owned bitmap, so the caller gets null instead of a dead
      // handle.
      HBITMAP previous = s->ownsBitmap ? nullptr : s->bitmap;
      SetBitmap(hwnd, reinterpret_cast<HBITMAP>(lParam), false);
      return reinterpret_cast<LRESULT>(previous);
    }
    case STM_GETIMAGE:
      return wParam == IMAGE_BITMAP ? reinterpret_cast<LRESULT>(s->bitmap) : 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void DumpStatic(HWND hwnd, nlohmann::json* object) {
  DWORD type = Style(hwnd) & SS_TYPEMASK;
  // Types without a name of their own here, SS_LEFTNOWORDWRAP among them, are reported as "left".
  const char* align = type == SS_CENTER ? "center" : type == SS_RIGHT ? "right" : type == SS_BITMAP ? "bitmap" : "left";
  (*object)["align"] = align;
}

}  // namespace

void RegisterStaticClass() {
  RegisterControlClass(u"STATIC", StaticProc, true);
  RegisterDumpExtension(u"STATIC", DumpStatic);
}
