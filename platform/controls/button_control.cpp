// The "BUTTON" class: push and default push buttons, check boxes, radio
// buttons, group boxes and owner-drawn buttons. Behaviour (PressTracker,
// check state, notifications) is kept apart from the look (Draw*).
#include "platform/controls/button_control.h"

#include <nlohmann/json.hpp>

#include "platform/base/device.h"
#include "platform/base/wstr.h"
#include "platform/controls/button_static.h"
#include "platform/controls/control_common.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

namespace {

// State of one button, kept by pointer in the window's extra bytes at offset 0. A press by stylus
// or key and a highlight set by message are held apart, so ending one does not clear the other;
// painting and BM_GETSTATE combine them.
struct Button {
  PressTracker press;
  UINT check = BST_UNCHECKED;
  bool focused = false;
  bool highlighted = false;  // BM_SETSTATE
  HFONT font = nullptr;
};

Button* Get(HWND hwnd) { return reinterpret_cast<Button*>(GetWindowLongW(hwnd, 0)); }
DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)); }
DWORD Kind(HWND hwnd) { return Style(hwnd) & BS_TYPEMASK; }
// Sizes are written for 96 dpi and rounded down: 3 pixels become 6 at 192 dpi, and 1 stays 1 at
// 120 dpi.
int Scale(int pixels) { return pixels * Device().dpi / 96; }

bool IsRadio(DWORD kind) { return kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON; }
bool IsCheckBox(DWORD kind) {
  return kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE;
}
bool IsPush(DWORD kind) { return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON; }

// The buffer includes the terminator, so a caption is drawn with at most 255 characters.
std::u16string Text(HWND hwnd) {
  WCHAR buffer[256];
  GetWindowTextW(hwnd, buffer, 256);
  return buffer;
}

// ---- Look ------------------------------------------------------------------

struct Look {
  RECT rect;
  std::u16string text;
  DWORD style;
  UINT check;
  bool pushed, focused, enabled;
};

// Sets the text colour only for a disabled control; otherwise the caller's colour stands. That is
// why callers set theirs first.
void DrawLabel(HDC dc, const Look& look, RECT box, UINT format) {
  if (!look.enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawTextW(dc, look.text.c_str(), -1, &box, format | DT_NOPREFIX);
  if (look.focused && !look.text.empty()) {
    RECT measure = box;
    // DT_CALCRECT draws nothing and only sizes the text. The alignment flags are dropped so that
    // the result is a plain width and height, which the lines below place again.
    DrawTextW(dc, look.text.c_str(), -1, &measure, (format & ~(DT_CENTER | DT_RIGHT | DT_VCENTER)) | DT_CALCRECT);
    int w = measure.right - measure.left, h = measure.bottom - measure.top;
    RECT focus = box;
    // Centring by hand: text 40 wide in a box 100 wide starts 30 from the left edge.
    if (format & DT_CENTER) focus.left = box.left + (box.right - box.left - w) / 2;
    focus.right = focus.left + w;
    if (format & DT_VCENTER) focus.top = box.top + (box.bottom - box.top - h) / 2;
    focus.bottom = focus.top + h;
    InflateRect(&focus, 1, 1);
    DrawFocusRect(dc, &focus);
  }
}

void FrameWidth(HDC dc, RECT r, int width, HBRUSH brush) {
  // Each pass draws a one-pixel frame and steps inward, so the border grows into the control and
  // stays inside its rectangle. The rectangle is a copy, and the caller's is unchanged.
  for (int i = 0; i < width; i++) {
    FrameRect(dc, &r, brush);
    InflateRect(&r, -1, -1);
  }
}

// A pressed button is shown inverted, with white text on black. The default button differs only in
// its border, 2 pixels instead of 1 before scaling.
void DrawPush(HDC dc, const Look& look) {
  RECT r = look.rect;
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  FillRect(dc, &r, look.pushed ? black : GetSysColorBrush(COLOR_BTNFACE));
  bool isDefault = (look.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
  FrameWidth(dc, r, Scale(isDefault ? 2 : 1), black);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, look.pushed ? RGB(255, 255, 255) : GetSysColor(COLOR_BTNTEXT));
  InflateRect(&r, -Scale(3), -Scale(2));
  // DT_VCENTER works only with a single line, so a multi-line label wraps and starts at the top.
  UINT format = (look.style & BS_MULTILINE) ? DT_CENTER | DT_WORDBREAK : DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  DrawLabel(dc, look, r, format);
}

// The mark (box or circle) and the label beside it.
void DrawMarked(HDC dc, const Look& look, bool radio) {
  int size = Scale(radio ? 12 : 13);
  RECT r = look.rect;
  bool leftText = (look.style & BS_LEFTTEXT) != 0;
  // Centres the mark vertically: a 13-pixel box in a control 21 high starts 4 down.
  int top = r.top + (r.bottom - r.top - size) / 2;
  int left = leftText ? r.right - size : r.left;
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  HBRUSH face = look.pushed ? GetSysColorBrush(COLOR_BTNFACE) : static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  COLORREF markColor = look.enabled ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT);
  // The pen and brush are put back before the pen is deleted, because a GDI object must not be
  // deleted while it is selected.
  if (radio) {
    HPEN pen = CreatePen(PS_SOLID, Scale(1), markColor);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, face);
    Ellipse(dc, left, top, left + size, top + size);
    if (look.check == BST_CHECKED) {
      SelectObject(dc, black);
      // An inset of 3 on each side of the 12-pixel circle leaves a dot 6 across.
      int inset = Scale(3);
      Ellipse(dc, left + inset, top + inset, left + size - inset, top + size - inset);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
  } else {
    RECT box = {left, top, left + size, top + size};
    // The third state has a grey box and also gets the tick below, since its check value is not
    // BST_UNCHECKED.
    FillRect(dc, &box, look.check == BST_INDETERMINATE ? GetSysColorBrush(COLOR_BTNFACE) : face);
    HBRUSH frame = CreateSolidBrush(markColor);
    FrameWidth(dc, box, Scale(1), frame);
    DeleteObject(frame);
    if (look.check != BST_UNCHECKED) {
      HPEN pen = CreatePen(PS_SOLID, Scale(2), markColor);
      HGDIOBJ oldPen = SelectObject(dc, pen);
      // Down from the left to the low point, then up to the right. The furthest point, 10 across
      // and 9 down, stays within the 13-pixel box.
      POINT tick[3] = {{left + Scale(3), top + Scale(6)}, {left + Scale(5), top + Scale(9)},
                       {left + Scale(10), top + Scale(3)}};
      Polyline(dc, tick, 3);
      SelectObject(dc, oldPen);
      DeleteObject(pen);
    }
  }
  RECT label = r;
  if (leftText)
    label.right = left - Scale(4);
  else
    label.left = left + size + Scale(4);
  UINT format = (look.style & BS_MULTILINE) ? DT_WORDBREAK : DT_VCENTER | DT_SINGLELINE;
  if (leftText) format |= DT_RIGHT;
  DrawLabel(dc, look, label, format);
}

void DrawGroup(HDC dc, const Look& look, HBRUSH background) {
  RECT r = look.rect;
  SIZE extent = {0, 0};
  // Measured with the font selected in the device context, so Paint must select the control's font
  // before calling this.
  GetTextExtentPoint32W(dc, look.text.c_str(), static_cast<int>(look.text.size()), &extent);
  RECT frame = r;
  // The top line runs through the middle of the label: with text 14 high it is drawn 7 down.
  frame.top += extent.cy / 2;
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  FrameRect(dc, &frame, black);
  if (!look.text.empty()) {
    // The fill wipes out the part of the frame behind the label, so it must come after FrameRect.
    // It starts 6 in and is 4 wider than the text, which leaves a gap of 2 on either side once the
    // text is moved in.
    RECT label = {r.left + Scale(6), r.top, r.left + Scale(6) + extent.cx + Scale(4), r.top + extent.cy};
    FillRect(dc, &label, background);
    label.left += Scale(2);
    // A group box shows no focus rectangle, so its label is drawn from a copy with the focus taken
    // out.
    Look plain = look;
    plain.focused = false;
    DrawLabel(dc, plain, label, DT_LEFT | DT_SINGLELINE);
  }
}

// Takes a snapshot of the window and its state, then either passes the drawing to the parent or
// picks the function for the button's kind. Both ways out must call EndPaint, or the window stays
// invalid and is asked to paint again.
void Paint(HWND hwnd) {
  Button* b = Get(hwnd);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  Look look;
  GetClientRect(hwnd, &look.rect);
  look.text = Text(hwnd);
  look.style = Style(hwnd);
  look.check = b->check;
  look.pushed = b->press.Pushed() || b->highlighted;
  look.focused = b->focused;
  look.enabled = IsWindowEnabled(hwnd) != 0;
  DWORD kind = look.style & BS_TYPEMASK;
  if (kind == BS_OWNERDRAW) {
    // The parent draws the whole control during this SendMessageW. The structure lives on the
    // stack and the device context ends with EndPaint, so the parent can keep neither.
    DRAWITEMSTRUCT item = {};
    item.CtlType = ODT_BUTTON;
    item.CtlID = static_cast<UINT>(GetDlgCtrlID(hwnd));
    item.itemAction = ODA_DRAWENTIRE;
    item.itemState = (look.pushed ? ODS_SELECTED : 0) | (look.focused ? ODS_FOCUS : 0) |
                     (look.enabled ? 0 : ODS_DISABLED);
    item.hwndItem = hwnd;
    item.hDC = dc;
    item.rcItem = look.rect;
    SendMessageW(GetParent(hwnd), WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
    EndPaint(hwnd, &ps);
    return;
  }
  // Selected before anything is measured or drawn, and put back before EndPaint.
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(b->font));
  HBRUSH background = ControlColors(hwnd, dc, IsPush(kind) ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC);
  // Push buttons fill their own face in DrawPush; for the others the parent's brush goes down
  // first, under the mark or frame.
  if (!IsPush(kind)) FillRect(dc, &look.rect, background);
  if (IsPush(kind))
    DrawPush(dc, look);
  else if (kind == BS_GROUPBOX)
    DrawGroup(dc, look, background);
  else
    DrawMarked(dc, look, IsRadio(kind));
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

// ---- Behaviour -------------------------------------------------------------

// A group box's shape is its frame and label only, so taps inside it reach
// the buttons it frames.
void ShapeGroupBox(HWND hwnd, int width, int height) {
  int band = Scale(14), edge = Scale(3);
  HRGN shape = CreateRectRgn(0, 0, width, height);
  // A box too small for a hole keeps its full rectangle as its shape. At 96 dpi a box 100 by 60
  // gets a hole from (3, 14) to (97, 57).
  if (width > 2 * edge && height > band + edge) {
    HRGN inner = CreateRectRgn(edge, band, width - edge, height - edge);
    CombineRgn(shape, shape, inner, RGN_DIFF);
    DeleteObject(inner);
  }
  // The system owns the region after this call, so it must not be deleted here, unlike the inner
  // one.
  SetWindowRgn(hwnd, shape, TRUE);
}

// Ignores kinds that have no check state. Values are forced into range: the third state becomes
// checked on a two-state button, and so does anything above 2. An unchanged value causes no
// repaint.
void SetCheck(HWND hwnd, UINT check) {
  Button* b = Get(hwnd);
  DWORD kind = Kind(hwnd);
  if (!IsCheckBox(kind) && !IsRadio(kind)) return;
  if (check == BST_INDETERMINATE && kind != BS_3STATE && kind != BS_AUTO3STATE) check = BST_CHECKED;
  if (check > BST_INDETERMINATE) check = BST_CHECKED;
  if (b->check == check) return;
  b->check = check;
  InvalidateRect(hwnd, nullptr, FALSE);
}

// A completed click: auto buttons change their state first, then the parent hears.
void Click(HWND hwnd) {
  DWORD kind = Kind(hwnd);
  Button* b = Get(hwnd);
  if (kind == BS_AUTOCHECKBOX) SetCheck(hwnd, b->check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  // Steps from unchecked to checked to indeterminate and back: 0, 1, 2, 0.
  if (kind == BS_AUTO3STATE) SetCheck(hwnd, (b->check + 1) % 3);
  if (kind == BS_AUTORADIOBUTTON) {
    // Clears the other radio buttons of the group by message, so that each updates and repaints
    // itself, before this one is set.
    for (HWND other : DialogGroup(GetParent(hwnd), hwnd))
      if (other != hwnd && IsRadio(Kind(other))) SendMessageW(other, BM_SETCHECK, BST_UNCHECKED, 0);
    SetCheck(hwnd, BST_CHECKED);
  }
  // Keep this last. The parent's handler may destroy the window, and nothing on the way back reads
  // the button's state.
  SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), BN_CLICKED), reinterpret_cast<LPARAM>(hwnd));
}

// The click is decided before the capture goes, as losing the capture
// cancels a press.
void Release(HWND hwnd) {
  Button* b = Get(hwnd);
  bool click = b->press.Release();
  // A press by key never took the capture, hence the test. Giving it up sends WM_CAPTURECHANGED,
  // which finds the press already over and does nothing.
  if (GetCapture() == hwnd) ReleaseCapture();
  InvalidateRect(hwnd, nullptr, FALSE);
  if (click) Click(hwnd);
}

bool InsideClient(HWND hwnd, LPARAM lParam) {
  RECT client;
  GetClientRect(hwnd, &client);
  // The coordinates are signed: while the mouse is captured, a point left of or above the control
  // is negative.
  POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return PtInRect(&client, pt) != 0;
}

void PaintButton(HWND hwnd, Button*) { Paint(hwnd); }

const ControlBasics<Button> kBasics = {PaintButton, nullptr, nullptr, false};

LRESULT ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Button* b = nullptr;
  LRESULT result = 0;
  // Common handling comes first and fills in b; the cases below rely on it and run only for
  // messages not dealt with there.
  if (CommonControlMessage(hwnd, message, wParam, lParam, &b, kBasics, &result)) return result;
  DWORD kind = Kind(hwnd);
  switch (message) {
    case WM_CREATE: {
      const CREATESTRUCTW* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
      if ((static_cast<DWORD>(create->style) & BS_TYPEMASK) == BS_GROUPBOX) ShapeGroupBox(hwnd, create->cx, create->cy);
      return 0;
    }
    case WM_SIZE:
      if (kind == BS_GROUPBOX) ShapeGroupBox(hwnd, LOWORD(lParam), HIWORD(lParam));
      break;
    case WM_SETTEXT: {
      // The default procedure stores the new text first, so the repaint finds it.
      LRESULT r = DefWindowProcW(hwnd, message, wParam, lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
    case WM_ENABLE:
      // Disabling in the middle of a press drops it, so the later release does not click.
      if (!wParam) b->press.Cancel();
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    // Tells the dialog code how to treat the button, such as which one may become the default. An
    // owner-drawn button answers as an ordinary push button.
    case WM_GETDLGCODE:
      if (kind == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (kind == BS_PUSHBUTTON || kind == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (IsRadio(kind)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (kind == BS_GROUPBOX) return DLGC_STATIC;
      return DLGC_BUTTON;
    case WM_LBUTTONDOWN:
    // Handled like a first press, so each of two quick taps counts as a click.
    case WM_LBUTTONDBLCLK:
      if (kind == BS_GROUPBOX) return 0;
      SetFocus(hwnd);
      SetCapture(hwnd);
      b->press.Press();
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_MOUSEMOVE:
      // Repaints only when the stylus crosses the edge during a press, not on every move.
      if (b->press.Move(InsideClient(hwnd, lParam))) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_LBUTTONUP:
      if (!b->press.Down()) return 0;
      // The release may come at a point no move message reported, so the position is updated
      // before the click is decided.
      b->press.Move(InsideClient(hwnd, lParam));
      Release(hwnd);
      return 0;
    case WM_CAPTURECHANGED:
      // The capture went to this same window, so nothing was lost and the press goes on.
      if (reinterpret_cast<HWND>(lParam) == hwnd) return 0;
      [[fallthrough]];
    case WM_CANCELMODE:
      if (b->press.Down()) {
        b->press.Cancel();
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_KEYDOWN:
      // Auto-repeat just sets the same pressed state again; the click comes when the key goes up.
      if (wParam == VK_SPACE && kind != BS_GROUPBOX) {
        b->press.Press();
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
      }
      if (wParam == VK_RETURN && kind != BS_GROUPBOX) {  // the action key outside a dialog
        Click(hwnd);
        return 0;
      }
      break;
    case WM_KEYUP:
      if (wParam == VK_SPACE && b->press.Down()) {
        Release(hwnd);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      b->focused = true;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_KILLFOCUS:
      b->focused = false;
      // A key press holds no capture and ends here, since its key-up will go to another window. A
      // stylus press holds the capture and carries on.
      if (b->press.Down() && GetCapture() != hwnd) b->press.Cancel();
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case BM_GETCHECK:
      return b->check;
    case BM_SETCHECK:
      SetCheck(hwnd, static_cast<UINT>(wParam));
      return 0;
    case BM_GETSTATE:
      // Check value and flags in one number: checked, pushed and focused gives 1 + 4 + 8 = 13.
      return b->check | (b->press.Pushed() || b->highlighted ? BST_PUSHED : 0) | (b->focused ? BST_FOCUS : 0);
    case BM_SETSTATE:
      b->highlighted = wParam != 0;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case BM_SETSTYLE:
      // Only the type bits change; the rest of the style stays as it was.
      SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG_PTR>((Style(hwnd) & ~BS_TYPEMASK) | (wParam & BS_TYPEMASK)));
      if (lParam) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case BM_CLICK:
      if (IsWindowEnabled(hwnd) && kind != BS_GROUPBOX) Click(hwnd);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void DumpButton(HWND hwnd, nlohmann::json* object) {
  // Indexed by the four type bits, so it needs all sixteen entries: type 9 gives "radio", type 11
  // "ownerdraw".
  static const char* const kKinds[] = {"push", "default", "checkbox", "checkbox", "radio", "checkbox", "checkbox",
                                       "group", "push", "radio", "push", "ownerdraw", "push", "push", "push", "push"};
  DWORD kind = Kind(hwnd);
  (*object)["kind"] = kKinds[kind];
  if (IsCheckBox(kind) || IsRadio(kind)) {
    // A checked or unchecked button is written as true or false, the third state as the number 2.
    UINT check = static_cast<UINT>(SendMessageW(hwnd, BM_GETCHECK, 0, 0));
    (*object)["checked"] = check == BST_INDETERMINATE ? nlohmann::json(2) : nlohmann::json(check == BST_CHECKED);
  }
}

}  // namespace

HBRUSH ControlColors(HWND control, HDC dc, UINT message) {
  HWND parent = GetParent(control);
  // The parent sets the text and background colours on dc while it handles the message. The brush
  // remains the parent's, so callers must not delete it.
  HBRUSH brush = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc),
                                                                reinterpret_cast<LPARAM>(control)))
                        : nullptr;
  if (brush) return brush;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_WINDOW));
  return GetSysColorBrush(COLOR_WINDOW);
}

HFONT ControlFont(HFONT font) { return font ? font : DialogFont(); }

void RegisterButtonClass() {
  RegisterControlClass(u"BUTTON", ButtonProc, true);
  RegisterDumpExtension(u"BUTTON", DumpButton);
}
