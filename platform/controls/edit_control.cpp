// The "EDIT" class: single-line (scrolls sideways) and multi-line (wraps
// and scrolls down) text entry with caret, selection and the EM_ messages.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/controls/control_classes.h"
#include "platform/controls/control_common.h"
#include "platform/controls/edit_text.h"
#include "platform/controls/list_items.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

namespace {

// State of one edit window. The lines are a cache of the layout, good only while linesValid is
// set: whatever changes the text, font, margins, size or style must clear the flag, or painting
// and hit testing work with old positions. Positions are indexes into the text in UTF-16 units.
struct EditControl {
  EditText text;
  HFONT font = nullptr;
  int marginLeft = 1;
  int marginRight = 1;
  int scrollX = 0;  // single-line: pixels hidden at the left
  int topLine = 0;  // multi-line: the first shown line
  bool focused = false;
  bool dragging = false;
  bool modified = false;
  std::vector<EditLine> lines;
  bool linesValid = false;
};

EditControl* Get(HWND hwnd) { return (EditControl*)ControlState(hwnd); }
DWORD Style(HWND hwnd) { return (DWORD)GetWindowLongW(hwnd, GWL_STYLE); }
bool Multiline(HWND hwnd) { return (Style(hwnd) & ES_MULTILINE) != 0; }

// The client area less the margins. The right edge is held at or beyond the left one, so margins
// wider than the window give a width of zero, not a negative one.
RECT TextArea(HWND hwnd, const EditControl* c) {
  RECT r;
  GetClientRect(hwnd, &r);
  r.left += c->marginLeft;
  r.right = std::max(r.left, r.right - c->marginRight);
  if (Multiline(hwnd)) r.top += 1;
  return r;
}

// Lays the text out on the first call after linesValid was cleared and returns the cached lines
// otherwise. The result refers to the cache itself, so line indexes taken from it mean nothing
// after the next change of text.
const std::vector<EditLine>& Lines(HWND hwnd, EditControl* c, const TextMeasurer& m) {
  if (!c->linesValid) {
    const DWORD style = Style(hwnd);
    const int size = (int)c->text.Text().size();
    if (style & ES_MULTILINE) {
      const RECT area = TextArea(hwnd, c);
      // A wrap of 0 means no wrapping, so a window with no room for text is given a width of 1
      // instead.
      const int wrap = (style & ES_AUTOHSCROLL) ? 0 : std::max(1, (int)(area.right - area.left));
      c->lines = LayoutEditLines(c->text.Text(), wrap, [&](const char16_t* t, int n) { return m.Width(t, n); });
    } else {
      c->lines = {EditLine{0, size, size}};
    }
    c->linesValid = true;
  }
  return c->lines;
}

int VisibleLines(HWND hwnd, const EditControl* c, const TextMeasurer& m) {
  const RECT area = TextArea(hwnd, c);
  // Counts whole lines only, but at least one, so that paging still moves in a window lower than a
  // line.
  return std::max(1, (int)(area.bottom - area.top) / m.Height());
}

// Extra left offset of a line for centred and right-aligned text.
int AlignOffset(HWND hwnd, const EditControl* c, const TextMeasurer& m, const EditLine& line) {
  const DWORD style = Style(hwnd);
  if (!(style & (ES_CENTER | ES_RIGHT))) return 0;
  const RECT area = TextArea(hwnd, c);
  // In an area of 100 pixels a line of 60 leaves room for 40: right-aligned text starts at 40,
  // centred text at 20. A line wider than the area starts at the left, where scrollX can reach all
  // of it.
  const int room = (area.right - area.left) - m.Width(c->text.Text().data() + line.start, line.end - line.start);
  if (room <= 0) return 0;
  return (style & ES_RIGHT) ? room : room / 2;
}

// Where a character position is drawn, in client coordinates (top of its line).
POINT PosToPoint(HWND hwnd, EditControl* c, const TextMeasurer& m, int pos) {
  const auto& lines = Lines(hwnd, c, m);
  const int li = EditLineOf(lines, pos);
  const EditLine& line = lines[li];
  const RECT area = TextArea(hwnd, c);
  // A position within the line break, past the line's visible end, is drawn at that end.
  const int inLine = std::min(pos, line.end) - line.start;
  const int x = area.left + AlignOffset(hwnd, c, m, line) + m.Width(c->text.Text().data() + line.start, inLine) - c->scrollX;
  const int y = area.top + (li - c->topLine) * m.Height();
  return POINT{x, y};
}

// The reverse of PosToPoint: it takes off the same alignment and adds the same scroll offset, so a
// change to one must be made in the other.
int PointToPos(HWND hwnd, EditControl* c, const TextMeasurer& m, int x, int y) {
  const auto& lines = Lines(hwnd, c, m);
  const RECT area = TextArea(hwnd, c);
  // Division rounds toward zero, so a point just above the area would count as the top line; the
  // explicit -1 picks the line before it. Dragging above the text thus moves the caret up and
  // scrolls.
  int li = c->topLine + (y >= area.top ? (y - area.top) / m.Height() : -1);
  li = std::clamp(li, 0, (int)lines.size() - 1);
  const EditLine& line = lines[li];
  const int lineX = x - area.left - AlignOffset(hwnd, c, m, line) + c->scrollX;
  return EditPosAtX(c->text.Text(), line, lineX, [&](const char16_t* t, int n) { return m.Width(t, n); });
}

void UpdateScrollBar(HWND hwnd, EditControl* c, const TextMeasurer& m) {
  if (!Multiline(hwnd)) return;
  if (!(Style(hwnd) & WS_VSCROLL)) return;
  // The range ends at the last line and the page is the visible count, so the bar stops at the
  // same top line as the clamps elsewhere: with 20 lines and 5 visible, 19 - 5 + 1 = 15.
  SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL, 0,
                   (int)Lines(hwnd, c, m).size() - 1, (UINT)VisibleLines(hwnd, c, m), c->topLine, 0};
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

// Moves topLine and scrollX as little as needed to show the caret. It lays out the text if
// necessary, so linesValid must be cleared before the call when something has changed.
void ScrollCaretIntoView(HWND hwnd, EditControl* c, const TextMeasurer& m) {
  const auto& lines = Lines(hwnd, c, m);
  const RECT area = TextArea(hwnd, c);
  if (Multiline(hwnd)) {
    const int visible = VisibleLines(hwnd, c, m);
    const int li = EditLineOf(lines, c->text.Caret());
    if (li < c->topLine) c->topLine = li;
    if (li >= c->topLine + visible) c->topLine = li - visible + 1;
    // After a deletion topLine may lie too far down; this pulls it back so the last page stays
    // filled.
    c->topLine = std::clamp(c->topLine, 0, std::max(0, (int)lines.size() - visible));
    UpdateScrollBar(hwnd, c, m);
  }
  // Sideways: keep the caret inside the area, and no blank run after the text.
  const int width = area.right - area.left;
  // Measures the caret's own line, which in multi-line text without wrapping can also be wider
  // than the area.
  const EditLine& line = lines[EditLineOf(lines, c->text.Caret())];
  const int caretX = m.Width(c->text.Text().data() + line.start, std::min(c->text.Caret(), line.end) - line.start);
  const int lineWidth = m.Width(c->text.Text().data() + line.start, line.end - line.start);
  // One pixel is kept for the caret: with a width of 100 and the caret at 250, scrollX becomes 151
  // and the caret shows at 99.
  if (caretX - c->scrollX > width - 1) c->scrollX = caretX - width + 1;
  // Going left, a quarter of the width is shown before the caret, so that the next steps left need
  // no scrolling. Caret at 40 and width 100 give 15.
  if (caretX < c->scrollX) c->scrollX = std::max(0, caretX - width / 4);
  // When the line got shorter, the text is drawn back to the right edge: a line of 180 in a width
  // of 100 scrolls to 81 at most.
  if (lineWidth - c->scrollX < width - 1) c->scrollX = std::max(0, lineWidth - width + 1);
  if (lineWidth < width) c->scrollX = 0;
}

// Calls the default procedure directly to store the window's text. Sending WM_SETTEXT would come
// back to EditProc, which resets the scroll position and the modified flag.
void SyncWindowText(HWND hwnd, EditControl* c) {
  DefWindowProcW(hwnd, WM_SETTEXT, 0, (LPARAM)c->text.Text().c_str());
}

// After every change of the text: layout, scroll, tell the parent.
void TextChanged(HWND hwnd, EditControl* c, bool byUser) {
  // Must come first, since ScrollCaretIntoView below would otherwise measure the old lines.
  c->linesValid = false;
  if (byUser) c->modified = true;
  {
    TextMeasurer m(c->font);
    ScrollCaretIntoView(hwnd, c, m);
  }
  SyncWindowText(hwnd, c);
  // EN_UPDATE goes out before the repaint is requested and EN_CHANGE after it. The window text is
  // already in step by then, so a parent that reads it from either notification gets the new text.
  NotifyCommand(hwnd, EN_UPDATE);
  InvalidateRect(hwnd, nullptr, FALSE);
  NotifyCommand(hwnd, EN_CHANGE);
}

void CaretMoved(HWND hwnd, EditControl* c) {
  TextMeasurer m(c->font);
  ScrollCaretIntoView(hwnd, c, m);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The id alone is not enough, as a control in an ordinary dialog may have the same one; the parent
// must be a combo box too.
bool InCombo(HWND hwnd) {
  WCHAR name[16];
  return GetDlgCtrlID(hwnd) == IDC_COMBO_EDIT && GetClassNameW(GetParent(hwnd), name, 16) > 0 &&
         CompareTextNoCase(name, WC_COMBOBOX) == 0;
}

bool ReadOnly(HWND hwnd) { return (Style(hwnd) & ES_READONLY) != 0; }

void Insert(HWND hwnd, EditControl* c, std::u16string_view s) {
  // The length without the selection, so that growth is measured against what stays. Replacing 4
  // of 10 characters with 3 gives 9 - 6 = 3, nothing cut, though the text got shorter. If only 2
  // of 5 characters fit under the limit, the growth is 2 and EN_MAXTEXT follows.
  const size_t before = c->text.Text().size() - (c->text.SelEnd() - c->text.SelStart());
  const bool changed = c->text.ReplaceSel(s);
  const bool cut = c->text.Text().size() - before < s.size();
  if (changed) TextChanged(hwnd, c, true);
  if (cut) NotifyCommand(hwnd, EN_MAXTEXT);
}

void OnChar(HWND hwnd, EditControl* c, WCHAR ch) {
  // Comes before the read-only test, because selecting does not change the text.
  if (ch == 1) {  // Ctrl+A
    c->text.SetSel(0, -1);
    CaretMoved(hwnd, c);
    return;
  }
  if (ReadOnly(hwnd)) return;
  const DWORD style = Style(hwnd);
  if (ch == VK_BACK) {
    if (c->text.Backspace()) TextChanged(hwnd, c, true);
    return;
  }
  if (ch == u'\r' || ch == u'\n') {
    // Stored as a pair whichever of the two characters came in; a single-line control drops it.
    if (style & ES_MULTILINE) Insert(hwnd, c, u"\r\n");
    return;
  }
  // Control characters do not become text. Tab is let through here and then kept for multi-line
  // controls only.
  if (ch < 0x20 && ch != u'\t') return;
  if (ch == u'\t' && !(style & ES_MULTILINE)) return;
  // Filters typing only: text set or inserted by message does not pass through OnChar, so neither
  // digits-only nor the case styles apply to it.
  if ((style & ES_NUMBER) && (ch < u'0' || ch > u'9')) return;
  if ((style & ES_UPPERCASE) && ch >= u'a' && ch <= u'z') ch = ch - u'a' + u'A';
  if ((style & ES_LOWERCASE) && ch >= u'A' && ch <= u'Z') ch = ch - u'A' + u'a';
  Insert(hwnd, c, std::u16string_view(&ch, 1));
}

// Movement keys only work out a target position; the shared end moves the caret there, with Shift
// extending the selection. Keys that do not move the caret return from inside the switch.
void OnKeyDown(HWND hwnd, EditControl* c, int key) {
  TextMeasurer m(c->font);
  const std::u16string& t = c->text.Text();
  const bool shift = ShiftDown(), ctrl = ControlDown();
  const auto& lines = Lines(hwnd, c, m);
  const int li = EditLineOf(lines, c->text.Caret());
  // Keeps the caret's horizontal place by pixels, not by character count, as widths differ. The
  // place is measured afresh on each key press. Targets beyond the text go to the first or last
  // line, which Page Up and Page Down rely on.
  auto moveToLine = [&](int target) {
    target = std::clamp(target, 0, (int)lines.size() - 1);
    const POINT p = PosToPoint(hwnd, c, m, c->text.Caret());
    const RECT area = TextArea(hwnd, c);
    // p.x is where the caret shows; the target line may be aligned differently.
    const int x = p.x - area.left + c->scrollX - AlignOffset(hwnd, c, m, lines[target]);
    return EditPosAtX(t, lines[target], x, [&](const char16_t* s, int n) { return m.Width(s, n); });
  };
  int pos;
  switch (key) {
    case VK_LEFT:
      // Without Shift an arrow key first collapses the selection to the edge on its side, without
      // moving a character further.
      if (c->text.HasSelection() && !shift) pos = c->text.SelStart();
      else pos = ctrl ? c->text.PrevWord(c->text.Caret()) : EditStepChar(t, c->text.Caret(), -1);
      break;
    case VK_RIGHT:
      if (c->text.HasSelection() && !shift) pos = c->text.SelEnd();
      else pos = ctrl ? c->text.NextWord(c->text.Caret()) : EditStepChar(t, c->text.Caret(), 1);
      break;
    case VK_HOME: pos = ctrl ? 0 : lines[li].start; break;
    case VK_END: pos = ctrl ? (int)t.size() : lines[li].end; break;
    case VK_UP:
      if (!Multiline(hwnd)) { pos = EditStepChar(t, c->text.Caret(), -1); break; }
      pos = li > 0 ? moveToLine(li - 1) : c->text.Caret();
      break;
    case VK_DOWN:
      if (!Multiline(hwnd)) { pos = EditStepChar(t, c->text.Caret(), 1); break; }
      pos = li + 1 < (int)lines.size() ? moveToLine(li + 1) : c->text.Caret();
      break;
    case VK_PRIOR:
    case VK_NEXT: {
      if (!Multiline(hwnd)) return;
      const int page = VisibleLines(hwnd, c, m);
      pos = moveToLine(li + (key == VK_NEXT ? page : -page));
      break;
    }
    // Returns at once, because TextChanged has laid the text out again and li may no longer be the
    // caret's line.
    case VK_DELETE:
      if (!ReadOnly(hwnd) && c->text.Delete()) TextChanged(hwnd, c, true);
      return;
    default:
      return;
  }
  c->text.MoveCaret(pos, shift);
  CaretMoved(hwnd, c);
}

// Draws in layers: background, each line in the normal colour, the selected part again over it,
// and the caret last. It reads topLine and scrollX but does not change them, so scrolling must be
// settled before the repaint.
void Paint(HWND hwnd, EditControl* c) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  const bool grey = ReadOnly(hwnd) || !IsWindowEnabled(hwnd);
  // Read-only and disabled edits ask for the colours of a static control, as Windows does.
  HBRUSH brush = ControlColors(hwnd, dc, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, brush);
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(c->font));
  SetBkMode(dc, TRANSPARENT);
  // Read after ControlColors, which may have set another colour in the DC. It is needed again for
  // every line, since drawing a selection changes the DC's text colour.
  const COLORREF textColor = GetTextColor(dc);
  TextMeasurer m(c->font);
  const auto& lines = Lines(hwnd, c, m);
  const RECT area = TextArea(hwnd, c);
  const std::u16string& t = c->text.Text();
  const bool showSel = c->text.HasSelection() && (c->focused || (Style(hwnd) & ES_NOHIDESEL));
  // One more than fits whole, for the line cut off at the bottom.
  const int visible = VisibleLines(hwnd, c, m) + 1;
  for (int li = c->topLine; li < (int)lines.size() && li < c->topLine + visible; li++) {
    const EditLine& line = lines[li];
    const POINT p = PosToPoint(hwnd, c, m, line.start);
    RECT clip = {area.left, p.y, area.right, p.y + m.Height()};
    SetTextColor(dc, textColor);
    ExtTextOutW(dc, p.x, p.y, ETO_CLIPPED, &clip, t.data() + line.start, line.end - line.start, nullptr);
    if (!showSel) continue;
    // The part of the selection on this line. A line outside the selection gives from >= to and is
    // skipped, as is one of which only the line break is selected.
    const int from = std::max(c->text.SelStart(), line.start), to = std::min(c->text.SelEnd(), line.end);
    if (from >= to) continue;
    const int x1 = PosToPoint(hwnd, c, m, from).x, x2 = PosToPoint(hwnd, c, m, to).x;
    // The highlight is cut to the text area, but the text still starts at x1, even left of it, so
    // the characters fall exactly on those drawn before.
    RECT sel = {std::max(x1, (int)area.left), p.y, std::min(x2, (int)area.right), p.y + m.Height()};
    FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    ExtTextOutW(dc, x1, p.y, ETO_CLIPPED, &sel, t.data() + from, to - from, nullptr);
  }
  // The caret is a one-pixel bar painted with the text, so each move of it needs a repaint, which
  // CaretMoved requests. Scrolled out sideways, it is not drawn.
  if (c->focused) {
    const POINT p = PosToPoint(hwnd, c, m, c->text.Caret());
    if (p.x >= area.left - 1 && p.x <= area.right) {
      HBRUSH caret = CreateSolidBrush(textColor);
      RECT r = {std::max(p.x, (LONG)area.left), p.y, std::max(p.x, (LONG)area.left) + 1, p.y + m.Height()};
      FillRect(dc, &r, caret);
      DeleteObject(caret);
    }
  }
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
  PaintBuiltInScrollBars(hwnd);
}

// Adds the edit's state to the window dump. Asking for the line count may lay the text out, but
// nothing is scrolled.
void DumpEdit(HWND hwnd, nlohmann::json* object) {
  EditControl* c = Get(hwnd);
  if (!c) return;
  (*object)["selection"] = {c->text.SelStart(), c->text.SelEnd()};
  (*object)["readOnly"] = ReadOnly(hwnd);
  if (Multiline(hwnd)) {
    TextMeasurer m(c->font);
    (*object)["lines"] = (int)Lines(hwnd, c, m).size();
    (*object)["topLine"] = c->topLine;
  }
}

// Another font changes the widths and with them the wrapping, so the layout goes even when no
// redraw is asked for.
void FontChanged(HWND hwnd, EditControl* c, LPARAM redraw) {
  c->linesValid = false;
  if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
}

const ControlBasics<EditControl> kBasics = {Paint, FontChanged, nullptr, true};

// CommonControlMessage runs first: it fills in c and answers what the control classes share, with
// Paint and FontChanged passed in through kBasics. The switch handles the rest; line queries fall
// through to a second switch, and what is left goes to DefWindowProcW.
LRESULT EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  EditControl* c = nullptr;
  LRESULT result = 0;
  if (CommonControlMessage(hwnd, message, wParam, lParam, &c, kBasics, &result)) return result;
  switch (message) {
    case WM_CREATE: {
      const CREATESTRUCTW* cs = (const CREATESTRUCTW*)lParam;
      // Set without TextChanged, so the parent gets no EN_CHANGE while the control is being
      // created.
      if (cs && cs->lpszName) c->text.SetText(cs->lpszName);
      return 0;
    }
    case WM_SIZE:
      c->linesValid = false;
      // A new width wraps the text differently, so the caret may have moved to another line and is
      // brought back into view.
      CaretMoved(hwnd, c);
      return 0;
    case WM_SETTEXT:
      c->text.SetText(MessageText(lParam));
      // Reset before TextChanged, which then scrolls from the start only as far as the caret
      // needs. Passing false keeps modified clear, while the parent is still notified.
      c->scrollX = 0;
      c->topLine = 0;
      c->modified = false;
      TextChanged(hwnd, c, false);
      return TRUE;
    case WM_GETTEXT:
      return CopyOut(c->text.Text(), (WCHAR*)lParam, (int)wParam);
    case WM_GETTEXTLENGTH:
      return (LRESULT)c->text.Text().size();
    case WM_SETFOCUS:
      c->focused = true;
      InvalidateRect(hwnd, nullptr, FALSE);
      NotifyCommand(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      c->focused = false;
      c->dragging = false;
      InvalidateRect(hwnd, nullptr, FALSE);
      // Set only around the notification, so that code it runs can see which window gets the
      // focus; EN_KILLFOCUS itself does not carry that.
      focusGoingTo = (HWND)wParam;
      NotifyCommand(hwnd, EN_KILLFOCUS);
      focusGoingTo = nullptr;
      return 0;
    case WM_ENABLE:
    case WM_STYLECHANGED:
      // Styles decide on wrapping, so the layout cannot outlive a change of them.
      c->linesValid = false;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // Without this code a dialog takes Enter for its default button. Both styles are required,
      // so a plain multi-line edit leaves Enter to the dialog.
      if ((Style(hwnd) & (ES_MULTILINE | ES_WANTRETURN)) == (ES_MULTILINE | ES_WANTRETURN)) code |= DLGC_WANTALLKEYS;
      // An open drop-down takes Enter and Escape.
      if (InCombo(hwnd) && SendMessageW(GetParent(hwnd), CB_GETDROPPEDSTATE, 0, 0)) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      // The scroll bar lies in the same window and gets each mouse message first, or a click on it
      // would move the caret.
      if (BuiltInScrollMouse(hwnd, message, wParam, lParam)) return 0;
      if (GetFocus() != hwnd) SetFocus(hwnd);
      TextMeasurer m(c->font);
      const int pos = PointToPos(hwnd, c, m, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      if (message == WM_LBUTTONDBLCLK) {
        // The search for the word's start begins one character after the click, so that the
        // clicked character itself is included.
        c->text.SetSel(c->text.PrevWord(EditStepChar(c->text.Text(), pos, 1)), c->text.NextWord(pos));
      } else {
        c->text.MoveCaret(pos, (wParam & MK_SHIFT) || ShiftDown());
        c->dragging = true;
        // With the capture, moves keep arriving when the pointer leaves the window, and PointToPos
        // turns such points into the nearest line.
        SetCapture(hwnd);
      }
      CaretMoved(hwnd, c);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (BuiltInScrollMouse(hwnd, message, wParam, lParam)) return 0;
      if (c->dragging) {
        TextMeasurer m(c->font);
        c->text.MoveCaret(PointToPos(hwnd, c, m, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)), true);
        CaretMoved(hwnd, c);
      }
      return 0;
    case WM_LBUTTONUP:
      if (BuiltInScrollMouse(hwnd, message, wParam, lParam)) return 0;
      if (c->dragging) {
        // Cleared before the release, which itself sends WM_CAPTURECHANGED to this window.
        c->dragging = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      if ((HWND)lParam != hwnd) c->dragging = false;
      return 0;
    case WM_KEYDOWN:
      // A combo's edit leaves the list keys to the combo.
      if (InCombo(hwnd) && (wParam == VK_UP || wParam == VK_DOWN || wParam == VK_F4 || wParam == VK_RETURN ||
                            wParam == VK_ESCAPE || wParam == VK_PRIOR || wParam == VK_NEXT))
        return SendMessageW(GetParent(hwnd), message, wParam, lParam);
      OnKeyDown(hwnd, c, (int)wParam);
      return 0;
    case WM_CHAR:
      OnChar(hwnd, c, (WCHAR)wParam);
      return 0;
    case WM_VSCROLL: {
      if (!Multiline(hwnd)) return 0;
      TextMeasurer m(c->font);
      ScrollState s = *BuiltInScrollState(hwnd, SB_VERT);
      // Filled in from the current layout, as the bar is not updated at every new layout and its
      // stored range may lag behind.
      s.min = 0;
      s.max = (int)Lines(hwnd, c, m).size() - 1;
      s.page = VisibleLines(hwnd, c, m);
      s.pos = c->topLine;
      const int top = ScrollRequestPos(s, LOWORD(wParam), (SHORT)HIWORD(wParam));
      if (top != c->topLine) {
        c->topLine = top;
        UpdateScrollBar(hwnd, c, m);
        InvalidateRect(hwnd, nullptr, FALSE);
        NotifyCommand(hwnd, EN_VSCROLL);
      }
      return 0;
    }

    case EM_GETSEL:
      return AnswerGetSel(c->text, wParam, lParam);
    case EM_SETSEL:
      c->text.SetSel((int)(INT_PTR)wParam, (int)lParam);
      CaretMoved(hwnd, c);
      return 0;
    case EM_REPLACESEL:
      // Works on a read-only control as well, since only typing and Delete test for that, and
      // marks the text as modified.
      Insert(hwnd, c, MessageText(lParam));
      return 0;
    case EM_LIMITTEXT:
      // Limited while still a WPARAM; a larger value could turn negative when narrowed to int.
      c->text.SetLimit((int)std::min<WPARAM>(wParam, 0x7fffffff));
      return 0;
    case EM_GETLIMITTEXT:
      return c->text.Limit();
    case EM_SETREADONLY: {
      const DWORD style = Style(hwnd);
      // The style bit is the only record of the state; ReadOnly reads it back each time.
      SetWindowLongW(hwnd, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~ES_READONLY));
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    }
    case EM_GETMODIFY:
      return c->modified;
    case EM_SETMODIFY:
      c->modified = wParam != 0;
      return 0;
    case EM_CANUNDO:
    case EM_UNDO:
      return FALSE;
    case EM_EMPTYUNDOBUFFER:
      return 0;
    case EM_SCROLLCARET:
      CaretMoved(hwnd, c);
      return TRUE;
    case EM_SETMARGINS:
      if (wParam & EC_LEFTMARGIN) c->marginLeft = LOWORD(lParam) == EC_USEFONTINFO ? 1 : (int)LOWORD(lParam);
      if (wParam & EC_RIGHTMARGIN) c->marginRight = HIWORD(lParam) == EC_USEFONTINFO ? 1 : (int)HIWORD(lParam);
      c->linesValid = false;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case EM_GETMARGINS:
      return MAKELONG(c->marginLeft, c->marginRight);
    case EM_GETRECT:
      if (lParam) *(RECT*)lParam = TextArea(hwnd, c);
      return 0;
    default:
      break;
  }
  // Line queries share one measurer.
  if (message == EM_GETLINECOUNT || message == EM_LINEINDEX || message == EM_LINELENGTH ||
      message == EM_LINEFROMCHAR || message == EM_GETLINE || message == EM_GETFIRSTVISIBLELINE ||
      message == EM_POSFROMCHAR || message == EM_CHARFROMPOS || message == EM_LINESCROLL || message == EM_SCROLL) {
    TextMeasurer m(c->font);
    const auto& lines = Lines(hwnd, c, m);
    const int count = (int)lines.size();
    const int caretLine = EditLineOf(lines, c->text.Caret());
    switch (message) {
      case EM_GETLINECOUNT:
        return count;
      case EM_LINEINDEX: {
        // -1 asks for the line with the caret.
        const int line = (int)(INT_PTR)wParam < 0 ? caretLine : (int)wParam;
        return line < count ? lines[line].start : -1;
      }
      case EM_LINELENGTH: {
        if ((int)(INT_PTR)wParam < 0) return c->text.Text().size() - (c->text.SelEnd() - c->text.SelStart());
        const EditLine& line = lines[EditLineOf(lines, (int)wParam)];
        return line.end - line.start;
      }
      case EM_LINEFROMCHAR:
        return (int)(INT_PTR)wParam < 0 ? caretLine : EditLineOf(lines, (int)wParam);
      case EM_GETLINE: {
        WCHAR* buffer = (WCHAR*)lParam;
        const int index = (int)wParam;
        if (!buffer || index < 0 || index >= count) return 0;
        // The caller puts the buffer's size into its first word, which must be read before the
        // copy overwrites it.
        const int capacity = *(WORD*)buffer;
        const EditLine& line = lines[index];
        const int n = std::min(capacity, line.end - line.start);
        c->text.Text().copy(buffer, n, line.start);  // not terminated, as the message has it
        return n;
      }
      case EM_GETFIRSTVISIBLELINE:
        return Multiline(hwnd) ? c->topLine : 0;
      case EM_POSFROMCHAR: {
        const POINT p = PosToPoint(hwnd, c, m, (int)wParam);
        return MAKELONG((SHORT)p.x, (SHORT)p.y);
      }
      case EM_CHARFROMPOS: {
        const int pos = PointToPos(hwnd, c, m, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return MAKELONG(pos, EditLineOf(lines, pos));
      }
      case EM_LINESCROLL:
      case EM_SCROLL: {
        if (!Multiline(hwnd)) return FALSE;
        const int visible = VisibleLines(hwnd, c, m);
        int delta = (int)lParam;
        if (message == EM_SCROLL) {
          const int request = (int)wParam;
          delta = request == SB_LINEUP ? -1 : request == SB_LINEDOWN ? 1 : request == SB_PAGEUP ? -visible
                  : request == SB_PAGEDOWN ? visible : 0;
        }
        const int top = std::clamp(c->topLine + delta, 0, std::max(0, count - visible));
        const int moved = top - c->topLine;
        c->topLine = top;
        UpdateScrollBar(hwnd, c, m);
        InvalidateRect(hwnd, nullptr, FALSE);
        return message == EM_SCROLL ? MAKELONG(moved, TRUE) : TRUE;
      }
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterEditClass() {
  RegisterControlClass(WC_EDIT, EditProc, true);
  RegisterDumpExtension(WC_EDIT, DumpEdit);
}
