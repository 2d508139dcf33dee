// The "LISTBOX" class: a scrolling column of texts with single, multiple or
// extended selection; also the drop-down list of a combo box.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/controls/control_classes.h"
#include "platform/controls/control_common.h"
#include "platform/controls/list_items.h"
#include "platform/base/wstr.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

namespace {

// The state of one list box window. Entries, selection and scroll position live in items; row
// height and visible rows are worked out when needed, so they follow the font and window size.
struct ListBoxControl {
  ListItems items;
  HFONT font = nullptr;
  int itemHeight = 0;  // 0: from the font
  bool focused = false;
  // True from a press until the release or the loss of capture; while set, stylus moves change the
  // selection.
  bool tracking = false;
  bool comboList = false;
  HWND combo = nullptr;  // the combo box a drop-down reports to
  bool wantsBar = false;  // created with WS_VSCROLL
};

ListBoxControl* Get(HWND hwnd) { return (ListBoxControl*)ControlState(hwnd); }
DWORD Style(HWND hwnd) { return (DWORD)GetWindowLongW(hwnd, GWL_STYLE); }
bool MultiSel(HWND hwnd) { return (Style(hwnd) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

int ItemHeight(const ListBoxControl* c) {
  if (c->itemHeight > 0) return c->itemHeight;
  TextMeasurer m(c->font);
  return m.Height() + 2;
}

// Counts whole rows only and is at least 1, so paging moves even in a very low window: 100 pixels
// with rows of 18 give 5.
int Visible(HWND hwnd, const ListBoxControl* c) {
  RECT r;
  GetClientRect(hwnd, &r);
  return std::max(1, (int)r.bottom / ItemHeight(c));
}

void UpdateScrollBar(HWND hwnd, ListBoxControl* c) {
  // Without WS_VSCROLL at creation the list still scrolls, but no bar is set up.
  if (!c->wantsBar) return;
  const UINT keep = (Style(hwnd) & LBS_DISABLENOSCROLL) ? SIF_DISABLENOSCROLL : 0;
  SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS | keep, 0, c->items.Count() - 1,
                   (UINT)Visible(hwnd, c), c->items.TopIndex(), 0};
  SetScrollInfo(hwnd, SB_VERT, &si, TRUE);
}

// After any change: keep the top valid, the bar right, and repaint.
void Changed(HWND hwnd, ListBoxControl* c) {
  // Setting the same top again clamps it to the present entry count and window height, either of
  // which may have changed. The bar comes after it because it shows the clamped top.
  c->items.SetTopIndex(c->items.TopIndex(), Visible(hwnd, c));
  UpdateScrollBar(hwnd, c);
  if (!(Style(hwnd) & LBS_NOREDRAW)) InvalidateRect(hwnd, nullptr, FALSE);
}

// A drop-down list reports straight to its combo box in a WM_COMMAND message; an ordinary list
// goes through NotifyCommand.
void Notify(HWND hwnd, const ListBoxControl* c, int code) {
  if (c->combo) SendMessageW(c->combo, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), code), (LPARAM)hwnd);
  else NotifyCommand(hwnd, code);
}

void NotifySelChange(HWND hwnd, const ListBoxControl* c) {
  // A combo box needs to hear of each change, so its list reports even without LBS_NOTIFY.
  if (c->comboList || (Style(hwnd) & LBS_NOTIFY)) Notify(hwnd, c, LBN_SELCHANGE);
}

int IndexAt(HWND hwnd, const ListBoxControl* c, int y) {
  // Division rounds toward zero, so without this test y = -5 would count as the top row.
  if (y < 0) return -1;
  const int index = c->items.TopIndex() + y / ItemHeight(c);
  return c->items.Valid(index) ? index : -1;
}

// The stylus or a key chose index; apply it the way the style selects.
void Choose(HWND hwnd, ListBoxControl* c, int index, bool toggle, bool extend) {
  // A miss from IndexAt arrives here as -1 and is dropped, so callers need not test for it.
  if (!c->items.Valid(index) || (Style(hwnd) & LBS_NOSEL)) return;
  // Kept to compare at the end: choosing an entry that leaves the selection as it was sends no
  // notification.
  const std::vector<int> before = c->items.SelectedIndexes();
  const DWORD style = Style(hwnd);
  if (style & LBS_MULTIPLESEL) {
    // Without toggle, as in type-ahead, this style moves only the caret entry.
    if (toggle) c->items.SetSelected(index, !c->items.At(index).selected);
    c->items.SetCaretIndex(index);
  } else if (style & LBS_EXTENDEDSEL) {
    // The anchor stays put while extending, so the range can grow and shrink around it: with
    // anchor 3, choosing 6 selects 3 to 6, and choosing 4 next selects 3 to 4.
    if (extend && c->items.Anchor() >= 0) {
      c->items.SelectRange(c->items.Anchor(), index);
    } else if (toggle) {
      c->items.SetSelected(index, !c->items.At(index).selected);
      c->items.SetAnchor(index);
    } else {
      c->items.SelectRange(index, index);
      c->items.SetAnchor(index);
    }
    c->items.SetCaretIndex(index);
  } else {
    c->items.SetCurSel(index);
  }
  // Must come before Changed, which passes the new top on to the scroll bar.
  c->items.EnsureVisible(index, Visible(hwnd, c));
  Changed(hwnd, c);
  if (c->items.SelectedIndexes() != before) NotifySelChange(hwnd, c);
}

void OnKey(HWND hwnd, ListBoxControl* c, int key) {
  const int count = c->items.Count();
  if (count == 0) return;
  // With several entries selectable there is no single current one, so the keys move from the
  // caret entry. Either value can be -1, from which VK_DOWN reaches entry 0.
  const int current = MultiSel(hwnd) ? c->items.CaretIndex() : c->items.CurSel();
  const int page = Visible(hwnd, c);
  int target;
  switch (key) {
    case VK_UP: target = current < 0 ? 0 : current - 1; break;
    case VK_DOWN: target = current + 1; break;
    case VK_PRIOR: target = current - page; break;
    case VK_NEXT: target = current + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    case VK_SPACE:
      // Only space toggles by key; single-selection lists ignore it.
      if (MultiSel(hwnd) && current >= 0) Choose(hwnd, c, current, true, false);
      return;
    default: return;
  }
  // Steps past an end stop there: with 20 entries and a page of 5, VK_NEXT from 17 asks for 22 and
  // gets 19.
  target = std::clamp(target, 0, count - 1);
  // In this style the arrows only move the caret entry; selection waits for space or a tap.
  if (Style(hwnd) & LBS_MULTIPLESEL) {
    c->items.SetCaretIndex(target);
    c->items.EnsureVisible(target, page);
    Changed(hwnd, c);
    return;
  }
  Choose(hwnd, c, target, false, ShiftDown());
}

void Paint(HWND hwnd, ListBoxControl* c) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  HBRUSH brush = ControlColors(hwnd, dc, WM_CTLCOLORLISTBOX);
  // Read after ControlColors, to use a text colour set on the dc there, and before the loop, which
  // overwrites it for each row.
  const COLORREF textColor = GetTextColor(dc);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, brush);
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(c->font));
  SetBkMode(dc, TRANSPARENT);
  const int h = ItemHeight(c);
  // Goes on while a row's top is inside the client area, so a last row cut by the bottom edge is
  // drawn although Visible does not count it.
  for (int i = c->items.TopIndex(), y = 0; i < c->items.Count() && y < client.bottom; i++, y += h) {
    RECT row = {0, y, client.right, y + h};
    const bool selected = c->items.At(i).selected;
    if (selected) FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor);
    RECT text = {row.left + 2, row.top, row.right - 2, row.bottom};
    // DT_NOPREFIX shows an ampersand in an entry as it is instead of underlining the next letter.
    DrawTextW(dc, c->items.At(i).text.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    const int caret = MultiSel(hwnd) ? c->items.CaretIndex() : c->items.CurSel();
    if (c->focused && i == caret) DrawFocusRect(dc, &row);
  }
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
  PaintBuiltInScrollBars(hwnd);
}

// Writes "selected" as an array of indexes for multiple and extended lists but as one number, -1
// for none, for single selection, so a reader must handle both forms.
void DumpListBox(HWND hwnd, nlohmann::json* object) {
  ListBoxControl* c = Get(hwnd);
  if (!c) return;
  nlohmann::json items = nlohmann::json::array();
  for (int i = 0; i < c->items.Count(); i++) items.push_back(WideToUtf8(c->items.At(i).text));
  (*object)["items"] = items;
  if (MultiSel(hwnd)) (*object)["selected"] = c->items.SelectedIndexes();
  else (*object)["selected"] = c->items.CurSel();
  (*object)["top"] = c->items.TopIndex();
  // Where entries are, so a script can tap one: entry i's top is 1 + (i - top) * itemHeight.
  (*object)["itemHeight"] = ItemHeight(c);
}

// Answers the LB_ messages from items and calls Changed after those that alter entries, selection
// or layout. These paths do not call NotifySelChange: a program changing the selection by message
// gets no LBN_SELCHANGE for it.
LRESULT ListMessage(HWND hwnd, ListBoxControl* c, UINT message, WPARAM wParam, LPARAM lParam) {
  // Read as signed so that -1, meaning none, the end or the start, survives. Some messages put
  // something else in wParam, such as a flag or a buffer size.
  const int index = (int)(INT_PTR)wParam;
  switch (message) {
    case LB_ADDSTRING: {
      const int at = c->items.Add(MessageText(lParam), (Style(hwnd) & LBS_SORT) != 0);
      Changed(hwnd, c);
      return at;
    }
    case LB_INSERTSTRING: {
      // The given place is used even in a list with LBS_SORT; only LB_ADDSTRING looks for the
      // sorted one.
      const int at = c->items.Insert(index, MessageText(lParam));
      if (at < 0) return LB_ERR;
      Changed(hwnd, c);
      return at;
    }
    case LB_DELETESTRING: {
      const int left = c->items.Remove(index);
      if (left < 0) return LB_ERR;
      Changed(hwnd, c);
      return left;
    }
    case LB_RESETCONTENT:
      c->items.Clear();
      Changed(hwnd, c);
      return 0;
    case LB_GETCOUNT:
      return c->items.Count();
    case LB_GETTEXT:
      if (!c->items.Valid(index) || !lParam) return LB_ERR;
      // The caller sized the buffer with LB_GETTEXTLEN.
      return CopyOut(c->items.At(index).text, (WCHAR*)lParam, (int)c->items.At(index).text.size() + 1);
    case LB_GETTEXTLEN:
      return c->items.Valid(index) ? (LRESULT)c->items.At(index).text.size() : LB_ERR;
    case LB_FINDSTRING: {
      const int found = c->items.FindPrefix(index, MessageText(lParam));
      return found < 0 ? LB_ERR : found;
    }
    case LB_FINDSTRINGEXACT: {
      const int found = c->items.FindExact(index, MessageText(lParam));
      return found < 0 ? LB_ERR : found;
    }
    case LB_SELECTSTRING: {
      if (MultiSel(hwnd)) return LB_ERR;
      const int found = c->items.FindPrefix(index, MessageText(lParam));
      if (found < 0) return LB_ERR;
      c->items.SetCurSel(found);
      c->items.EnsureVisible(found, Visible(hwnd, c));
      Changed(hwnd, c);
      return found;
    }
    case LB_SETCURSEL:
      if (MultiSel(hwnd)) return LB_ERR;
      // An index out of range, -1 included, clears the selection, and the answer below is then
      // LB_ERR although the change was made.
      c->items.SetCurSel(index);
      c->items.EnsureVisible(index, Visible(hwnd, c));
      Changed(hwnd, c);
      return c->items.Valid(index) ? index : LB_ERR;
    case LB_GETCURSEL:
      if (MultiSel(hwnd)) return c->items.CaretIndex();
      return c->items.CurSel();
    case LB_SETSEL: {
      if (!MultiSel(hwnd)) return LB_ERR;
      // The roles are swapped in this message: wParam is the on or off flag and lParam the entry.
      // Entry -1 changes all of them and leaves the caret where it was.
      const int which = (int)lParam;
      if (!c->items.SetSelected(which, wParam != 0)) return LB_ERR;
      if (which >= 0) c->items.SetCaretIndex(which);
      Changed(hwnd, c);
      return 0;
    }
    case LB_GETSEL:
      return c->items.Valid(index) ? (c->items.At(index).selected ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT:
      return MultiSel(hwnd) ? c->items.SelectedCount() : LB_ERR;
    case LB_GETSELITEMS: {
      if (!MultiSel(hwnd) || !lParam) return LB_ERR;
      const std::vector<int> selected = c->items.SelectedIndexes();
      // wParam is the room in the caller's array: with 5 selected and room for 3, the three lowest
      // indexes are copied and 3 is returned. A negative room counts as 0.
      const int n = std::min((int)selected.size(), std::max(0, index));
      std::copy(selected.begin(), selected.begin() + n, (int*)lParam);
      return n;
    }
    case LB_SETITEMDATA:
      if (!c->items.Valid(index)) return LB_ERR;
      c->items.SetData(index, lParam);
      return 0;
    case LB_GETITEMDATA:
      return c->items.Valid(index) ? c->items.At(index).data : LB_ERR;
    case LB_SETTOPINDEX:
      // Index 0 is accepted for an empty list too, so a caller can reset the scroll position
      // without checking the count.
      if (!c->items.Valid(index) && !(index == 0 && c->items.Count() == 0)) return LB_ERR;
      c->items.SetTopIndex(index, Visible(hwnd, c));
      Changed(hwnd, c);
      return 0;
    case LB_GETTOPINDEX:
      return c->items.TopIndex();
    case LB_GETITEMRECT: {
      if (!c->items.Valid(index) || !lParam) return LB_ERR;
      RECT client;
      GetClientRect(hwnd, &client);
      // Rows above the top get negative positions: with top 3 and height 16, entry 5 starts at 32
      // and entry 1 at -32.
      const int h = ItemHeight(c), y = (index - c->items.TopIndex()) * h;
      *(RECT*)lParam = RECT{0, y, client.right, y + h};
      return 0;
    }
    case LB_SETITEMHEIGHT:
      // Accepts heights from 1 to 255. Zero would mean "from the font" in itemHeight, so it cannot
      // be set this way.
      if (LOWORD(lParam) == 0 || LOWORD(lParam) > 255) return LB_ERR;
      c->itemHeight = LOWORD(lParam);
      Changed(hwnd, c);
      return 0;
    case LB_GETITEMHEIGHT:
      return ItemHeight(c);
    case LB_SETCARETINDEX:
      if (!c->items.Valid(index)) return LB_ERR;
      if (MultiSel(hwnd)) c->items.SetCaretIndex(index);
      else c->items.SetCurSel(index);
      c->items.EnsureVisible(index, Visible(hwnd, c));
      Changed(hwnd, c);
      return 0;
    case LB_GETCARETINDEX:
      return MultiSel(hwnd) ? c->items.CaretIndex() : c->items.CurSel();
    case LB_ITEMFROMPOINT: {
      const int y = GET_Y_LPARAM(lParam);
      const int at = IndexAt(hwnd, c, y);
      if (at >= 0) return MAKELONG(at, 0);
      // A miss answers with the last entry and 1 in the high word; an empty list gives entry 0
      // with the same mark. The x coordinate plays no part.
      return MAKELONG(std::max(0, c->items.Count() - 1), 1);
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool InsideClient(HWND hwnd, LPARAM lParam) {
  RECT r;
  GetClientRect(hwnd, &r);
  return PtInRect(&r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
}

// Without a set itemHeight the row height comes from the font, so the top entry and the bar's page
// must be worked out again.
void FontChanged(HWND hwnd, ListBoxControl* c, LPARAM) { Changed(hwnd, c); }

const ControlBasics<ListBoxControl> kBasics = {Paint, FontChanged, nullptr, true};

// CommonControlMessage goes first: it supplies c and may finish the message itself. The switch
// handles window messages, and the LB_ range is passed to ListMessage after it.
LRESULT ListBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ListBoxControl* c = nullptr;
  LRESULT result = 0;
  if (CommonControlMessage(hwnd, message, wParam, lParam, &c, kBasics, &result)) return result;
  switch (message) {
    case WM_CREATE: {
      // creatingComboList is shared with the code that creates the drop-down and must hold the
      // combo box's handle during creation; null makes this an ordinary list.
      c->combo = creatingComboList;
      c->comboList = c->combo != nullptr;
      c->wantsBar = (Style(hwnd) & WS_VSCROLL) != 0;
      UpdateScrollBar(hwnd, c);
      return 0;
    }
    case WM_SIZE:
      Changed(hwnd, c);
      return 0;
    case WM_SETREDRAW:
      DefWindowProcW(hwnd, message, wParam, lParam);
      SetBuiltInScrollRedraw(hwnd, wParam != 0);
      if (wParam) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      c->focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, FALSE);
      if (Style(hwnd) & LBS_NOTIFY) Notify(hwnd, c, c->focused ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_GETDLGCODE:
      // Keeps a dialog from using the arrow keys and typed letters for its own navigation.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (BuiltInScrollMouse(hwnd, message, wParam, lParam)) return 0;
      // Tested after the scroll bar, so a press that the bar takes does not close the drop-down.
      if (c->comboList && !InsideClient(hwnd, lParam)) {
        Notify(hwnd, c, LBN_COMBO_CANCEL);
        return 0;
      }
      // A drop-down leaves the focus where it is and takes no capture below.
      if (!c->comboList && GetFocus() != hwnd) SetFocus(hwnd);
      const int at = IndexAt(hwnd, c, GET_Y_LPARAM(lParam));
      if (message == WM_LBUTTONDBLCLK && at >= 0 && (Style(hwnd) & LBS_NOTIFY)) {
        Notify(hwnd, c, LBN_DBLCLK);
        return 0;
      }
      // With LBS_MULTIPLESEL each tap toggles; otherwise Ctrl toggles and Shift extends, which
      // only the extended style uses.
      Choose(hwnd, c, at, (Style(hwnd) & LBS_MULTIPLESEL) || ((wParam & MK_CONTROL) || ControlDown()), (wParam & MK_SHIFT) || ShiftDown());
      c->tracking = true;
      if (!c->comboList) SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE: {
      if (BuiltInScrollMouse(hwnd, message, wParam, lParam)) return 0;
      // A tap toggles in this style, so dragging selects nothing.
      if (Style(hwnd) & LBS_MULTIPLESEL) return 0;
      // A drop-down follows the stylus while it is down over the list.
      if (c->comboList) c->tracking = InsideClient(hwnd, lParam) && ((wParam & MK_LBUTTON) || GetKeyState(VK_LBUTTON) < 0);
      if (!c->tracking) return 0;
      // Dragging past an edge scrolls one entry at a time.
      RECT r;
      GetClientRect(hwnd, &r);
      const int y = GET_Y_LPARAM(lParam);
      int at = IndexAt(hwnd, c, std::clamp(y, 0, (int)r.bottom - 1));
      // Aims one row outside the shown ones: with top 3 and 5 rows, 2 above the edge and 8 below
      // it. EnsureVisible in Choose then scrolls by that one row.
      if (y < 0) at = c->items.TopIndex() - 1;
      if (y >= r.bottom) at = c->items.TopIndex() + Visible(hwnd, c);
      at = std::clamp(at, 0, c->items.Count() - 1);
      if (c->tracking) Choose(hwnd, c, at, false, (Style(hwnd) & LBS_EXTENDEDSEL) != 0);
      return 0;
    }
    case WM_LBUTTONUP: {
      if (BuiltInScrollMouse(hwnd, message, wParam, lParam)) return 0;
      c->tracking = false;
      if (!c->comboList && GetCapture() == hwnd) ReleaseCapture();
      // The combo box is told of a pick only when the release is over an entry; releasing
      // elsewhere picks nothing.
      if (c->comboList && InsideClient(hwnd, lParam) && IndexAt(hwnd, c, GET_Y_LPARAM(lParam)) >= 0)
        Notify(hwnd, c, LBN_COMBO_PICKED);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if ((HWND)lParam != hwnd) c->tracking = false;
      return 0;
    case WM_KEYDOWN:
      OnKey(hwnd, c, (int)wParam);
      return 0;
    case WM_CHAR: {
      // Type-ahead: the next entry starting with the letter.
      const WCHAR ch = (WCHAR)wParam;
      // Space is left to VK_SPACE in OnKey, and control characters are not text.
      if (ch < 0x20 || ch == u' ') return 0;
      // The search begins after the current entry and wraps, so repeating a letter cycles: in
      // "Ant", "Ape", "Bee" from 0, an "a" goes to 1 and the next one back to 0.
      const int from = MultiSel(hwnd) ? c->items.CaretIndex() : c->items.CurSel();
      const int found = c->items.FindPrefix(from, std::u16string_view(&ch, 1));
      if (found >= 0) Choose(hwnd, c, found, false, false);
      return 0;
    }
    case WM_VSCROLL: {
      ScrollState s;
      s.min = 0;
      s.max = c->items.Count() - 1;
      s.page = Visible(hwnd, c);
      s.pos = c->items.TopIndex();
      const int top = ScrollRequestPos(s, LOWORD(wParam), (SHORT)HIWORD(wParam));
      // An unchanged top, as when scrolling against an end, causes no repaint.
      if (top != c->items.TopIndex()) {
        c->items.SetTopIndex(top, s.page);
        Changed(hwnd, c);
      }
      return 0;
    }
  }
  if (message >= LB_ADDSTRING && message <= LB_ITEMFROMPOINT) return ListMessage(hwnd, c, message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterListBoxClass() {
  RegisterControlClass(WC_LISTBOX, ListBoxProc, true);
  RegisterDumpExtension(WC_LISTBOX, DumpListBox);
}
