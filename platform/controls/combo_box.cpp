// The "COMBOBOX" class: a drop-down (an edit part, id 1001) or a
// drop-down list (a text field), an arrow button, and a list box that pops
// up over other windows below (or above) the field.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/base/wstr.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/control_common.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

namespace {

// State of one combo. The list box holds the entries and the selection; nothing here copies them,
// so each question about them goes to the list by message. A null edit is how the code below tells
// a drop-down list from a drop-down.
struct ComboControl {
  HWND edit = nullptr;  // drop-down only
  HWND list = nullptr;  // the pop-up list box, owned here
  HFONT font = nullptr;
  int fieldHeight = 0;   // 0: from the font
  int dropHeight = 0;    // list height the creator asked for
  int droppedWidth = 0;  // 0: the combo's width
  bool dropped = false;
  // True while the focus is in any part of the combo, so the owner hears of it once for the whole
  // control.
  bool focused = false;
  // Set while FitHeight changes the window's size, which sends WM_SIZE and so calls FitHeight
  // again.
  bool resizing = false;
  bool settingEdit = false;  // our own text changes are not the user's
};

ComboControl* Get(HWND hwnd) { return (ComboControl*)ControlState(hwnd); }
DWORD Style(HWND hwnd) { return (DWORD)GetWindowLongW(hwnd, GWL_STYLE); }
// The low two bits hold the combo type as a number, so they are compared together.
bool HasEdit(HWND hwnd) { return (Style(hwnd) & 3) != CBS_DROPDOWNLIST; }

// A height set by the owner wins; otherwise the font decides, so a font 16 high gives a field of
// 22.
int FieldHeight(const ComboControl* c) {
  if (c->fieldHeight > 0) return c->fieldHeight;
  TextMeasurer m(c->font);
  return m.Height() + 6;
}

int ButtonWidth() { return GetSystemMetrics(SM_CXVSCROLL); }

RECT ButtonRect(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  // In a window narrower than the arrow, the button starts at the left edge and the field is empty
  // rather than negative.
  return RECT{std::max(r.left, r.right - ButtonWidth()), r.top, r.right, r.bottom};
}

RECT FieldRect(HWND hwnd) {
  RECT r;
  GetClientRect(hwnd, &r);
  r.right = ButtonRect(hwnd).left;
  return r;
}

void LayoutEdit(HWND hwnd, ComboControl* c) {
  if (!c->edit) return;
  RECT f = FieldRect(hwnd);
  // Leaves one pixel free at the left, top and bottom, so the edit does not cover the frame that
  // Paint draws.
  MoveWindow(c->edit, f.left + 1, f.top + 1, std::max(0, (int)(f.right - f.left) - 1),
             std::max(0, (int)(f.bottom - f.top) - 2), TRUE);
}

// The window is only as tall as the field; any more height it is given
// becomes the height of the dropped list.
void FitHeight(HWND hwnd, ComboControl* c) {
  if (c->resizing) return;
  RECT wr, cr;
  GetWindowRect(hwnd, &wr);
  GetClientRect(hwnd, &cr);
  // The part of the window's height outside the client area, added back below because SetWindowPos
  // takes the full window height.
  const int frame = (wr.bottom - wr.top) - cr.bottom;
  const int field = FieldHeight(c);
  if (cr.bottom != field) {
    // A client area 100 high with a field of 22 leaves 78 for the list. A height smaller than the
    // field keeps the old list height.
    if (cr.bottom > field) c->dropHeight = cr.bottom - field;
    c->resizing = true;
    SetWindowPos(hwnd, nullptr, 0, 0, wr.right - wr.left, field + frame, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    c->resizing = false;
  }
  // Runs even when the height was right already, because the width may have changed.
  LayoutEdit(hwnd, c);
}

int CurSel(const ComboControl* c) { return (int)SendMessageW(c->list, LB_GETCURSEL, 0, 0); }

std::u16string ItemText(const ComboControl* c, int index) {
  const int len = (int)SendMessageW(c->list, LB_GETTEXTLEN, index, 0);
  // The list answers a bad index with a negative length, which becomes an empty string.
  if (len < 0) return std::u16string();
  // One more than the length, for the terminator the list writes; the resize then cuts it off.
  std::u16string text(len + 1, u'\0');
  SendMessageW(c->list, LB_GETTEXT, index, (LPARAM)text.data());
  text.resize(len);
  return text;
}

std::u16string EditText(const ComboControl* c) {
  const int len = (int)SendMessageW(c->edit, WM_GETTEXTLENGTH, 0, 0);
  std::u16string text(len + 1, u'\0');
  SendMessageW(c->edit, WM_GETTEXT, len + 1, (LPARAM)text.data());
  text.resize(len);
  return text;
}

// The combo's own window text mirrors what the field shows.
void SyncText(HWND hwnd, ComboControl* c) {
  const int sel = CurSel(c);
  const std::u16string text = c->edit ? EditText(c) : (sel >= 0 ? ItemText(c, sel) : std::u16string());
  // Goes straight to the default procedure. WM_SETTEXT sent to the combo would come back through
  // ComboProc and change the edit or the selection.
  DefWindowProcW(hwnd, WM_SETTEXT, 0, (LPARAM)text.c_str());
}

// After a selection change: the field shows the entry (the edit selects it all).
void ShowSelection(HWND hwnd, ComboControl* c) {
  const int sel = CurSel(c);
  if (c->edit && sel >= 0) {
    // Setting the text makes the edit report a change. The flag keeps OnChildCommand from passing
    // that to the owner as typing.
    c->settingEdit = true;
    SetWindowTextW(c->edit, ItemText(c, sel).c_str());
    SendMessageW(c->edit, EM_SETSEL, 0, -1);
    c->settingEdit = false;
  }
  SyncText(hwnd, c);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Works out where the list goes, in screen coordinates, from its present entries. It needs no open
// list, so it can also answer CB_GETDROPPEDCONTROLRECT.
RECT DroppedRect(HWND hwnd, const ComboControl* c) {
  RECT wr;
  GetWindowRect(hwnd, &wr);
  const int count = (int)SendMessageW(c->list, LB_GETCOUNT, 0, 0);
  const int itemHeight = std::max(1, (int)SendMessageW(c->list, LB_GETITEMHEIGHT, 0, 0));
  const int border = 2 * GetSystemMetrics(SM_CYBORDER);
  // A height that would not hold more than one entry counts as not given, and six rows are used
  // instead.
  const int wanted = c->dropHeight > itemHeight ? c->dropHeight : 6 * itemHeight;
  // Whole rows only, and at least one even for an empty list. With 78 wanted, a border of 2 and
  // rows of 16, (78 - 2) / 16 gives 4 rows, or fewer if there are fewer entries.
  const int rows = std::max(1, std::min(count, std::max(1, (wanted - border) / itemHeight)));
  const int height = rows * itemHeight + border;
  const int width = std::max((int)(wr.right - wr.left), c->droppedWidth);
  const int screen = GetSystemMetrics(SM_CYSCREEN);
  int top = wr.bottom;
  // Opens upward only if the list would run off the bottom and fits above. On a screen 320 high, a
  // field from 278 to 300 with a list of 66 would end at 366, so the list starts at 212.
  if (top + height > screen && wr.top - height >= 0) top = wr.top - height;
  return RECT{wr.left, top, wr.left + width, top + height};
}

void CloseUp(HWND hwnd, ComboControl* c, bool accept);

void DropDown(HWND hwnd, ComboControl* c) {
  if (c->dropped) return;
  NotifyCommand(hwnd, CBN_DROPDOWN);  // the owner may still fill the list
  // The owner's handler may also have destroyed the combo, and its state with it.
  if (!IsWindow(hwnd)) return;
  // Measured after the notification, so that entries the owner has just added count.
  const RECT r = DroppedRect(hwnd, c);
  const int sel = CurSel(c);
  SetWindowPos(c->list, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  if (sel >= 0) SendMessageW(c->list, LB_SETTOPINDEX, sel, 0);
  c->dropped = true;
  SetCapture(c->list);  // a tap anywhere else closes the list
  InvalidateRect(hwnd, nullptr, FALSE);
}

// Safe to call when the list is closed. The accept argument only picks the notification; the
// selection in the list is not touched.
void CloseUp(HWND hwnd, ComboControl* c, bool accept) {
  if (!c->dropped) return;
  // Cleared first, so that a call made again from the capture change or from a notification
  // handler returns at once.
  c->dropped = false;
  if (GetCapture() == c->list) ReleaseCapture();
  ShowWindow(c->list, SW_HIDE);
  InvalidateRect(hwnd, nullptr, FALSE);
  NotifyCommand(hwnd, accept ? CBN_SELENDOK : CBN_SELENDCANCEL);
  NotifyCommand(hwnd, CBN_CLOSEUP);
}

void FocusIn(HWND hwnd, ComboControl* c) {
  if (c->focused) return;
  c->focused = true;
  InvalidateRect(hwnd, nullptr, FALSE);
  NotifyCommand(hwnd, CBN_SETFOCUS);
}

void FocusOut(HWND hwnd, ComboControl* c, HWND next) {
  // Focus moving between the combo, its edit and its list has not left the control. A null target
  // counts as leaving.
  if (next && (next == hwnd || next == c->edit || next == c->list)) return;
  // Closes the list before the owner hears that the focus is gone, so the closing notifications
  // come first.
  CloseUp(hwnd, c, false);
  if (!c->focused) return;
  c->focused = false;
  InvalidateRect(hwnd, nullptr, FALSE);
  NotifyCommand(hwnd, CBN_KILLFOCUS);
}

void Paint(HWND hwnd, ComboControl* c) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH brush = ControlColors(hwnd, dc, c->edit ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX);
  // The owner may have set this colour while answering ControlColors. It is read now because
  // drawing may replace it.
  const COLORREF textColor = GetTextColor(dc);
  RECT field = FieldRect(hwnd);
  FillRect(dc, &field, brush);
  if (!c->edit) {
    const int sel = CurSel(c);
    RECT inner = {field.left + 2, field.top + 2, field.right - 1, field.bottom - 2};
    // While the list is open it shows the selection itself, so the field is highlighted only when
    // closed.
    const bool highlight = c->focused && !c->dropped;
    if (highlight) FillRect(dc, &inner, GetSysColorBrush(COLOR_HIGHLIGHT));
    if (sel >= 0) {
      HGDIOBJ oldFont = SelectObject(dc, ControlFont(c->font));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, highlight ? GetSysColor(COLOR_HIGHLIGHTTEXT) : textColor);
      RECT text = {inner.left + 1, inner.top, inner.right, inner.bottom};
      DrawTextW(dc, ItemText(c, sel).c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
      SelectObject(dc, oldFont);
    }
  }
  // Drawn after the fills, which would otherwise cover its edge.
  FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
  DrawArrowButton(dc, ButtonRect(hwnd), true, true);
  EndPaint(hwnd, &ps);
}

// Writes the entries, the selected index (negative when there is none) and whether the list is
// open.
void DumpCombo(HWND hwnd, nlohmann::json* object) {
  ComboControl* c = Get(hwnd);
  if (!c) return;
  nlohmann::json items = nlohmann::json::array();
  const int count = (int)SendMessageW(c->list, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < count; i++) items.push_back(WideToUtf8(ItemText(c, i)));
  (*object)["items"] = items;
  (*object)["selected"] = CurSel(c);
  (*object)["dropped"] = c->dropped;
}

LRESULT OnChildCommand(HWND hwnd, ComboControl* c, WPARAM wParam, LPARAM lParam) {
  const HWND from = (HWND)lParam;
  const int code = HIWORD(wParam);
  // The second test matters for a combo without an edit, where a null sender would equal the null
  // handle.
  if (from == c->edit && c->edit) {
    switch (code) {
      case EN_CHANGE:
        if (c->settingEdit) return 0;
        SyncText(hwnd, c);
        NotifyCommand(hwnd, CBN_EDITCHANGE);
        return 0;
      case EN_UPDATE:
        if (!c->settingEdit) NotifyCommand(hwnd, CBN_EDITUPDATE);
        return 0;
      case EN_SETFOCUS:
        FocusIn(hwnd, c);
        return 0;
      case EN_KILLFOCUS:
        // The edit's notification does not say which window gets the focus next, so that comes
        // from focusGoingTo.
        FocusOut(hwnd, c, focusGoingTo);
        return 0;
    }
    return 0;
  }
  if (from == c->list) {
    switch (code) {
      case LBN_SELCHANGE:
        // The field and the window text are brought up to date first, so an owner that reads the
        // text in its handler gets the new entry.
        ShowSelection(hwnd, c);
        NotifyCommand(hwnd, CBN_SELCHANGE);
        return 0;
      case LBN_COMBO_PICKED:
        CloseUp(hwnd, c, true);
        return 0;
      case LBN_COMBO_CANCEL:
        CloseUp(hwnd, c, false);
        return 0;
    }
  }
  return 0;
}

// Most messages have a twin on the list box and are passed on with their result. The rest need the
// edit, the field or the window's size as well.
LRESULT ComboMessage(HWND hwnd, ComboControl* c, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case CB_ADDSTRING: return SendMessageW(c->list, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING: return SendMessageW(c->list, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: {
      const LRESULT r = SendMessageW(c->list, LB_DELETESTRING, wParam, lParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return r;
    }
    case CB_RESETCONTENT:
      SendMessageW(c->list, LB_RESETCONTENT, 0, 0);
      if (c->edit) {
        c->settingEdit = true;
        SetWindowTextW(c->edit, u"");
        c->settingEdit = false;
      }
      // Must follow the emptying of both parts, because the text is read back from them.
      SyncText(hwnd, c);
      InvalidateRect(hwnd, nullptr, FALSE);
      return CB_OKAY;
    case CB_GETCOUNT: return SendMessageW(c->list, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return CurSel(c);
    case CB_SETCURSEL: {
      const LRESULT r = SendMessageW(c->list, LB_SETCURSEL, wParam, 0);
      // A negative index clears the selection. ShowSelection leaves the edit alone when nothing is
      // selected, so the edit is emptied here.
      if ((int)(INT_PTR)wParam < 0 && c->edit) {
        c->settingEdit = true;
        SetWindowTextW(c->edit, u"");
        c->settingEdit = false;
      }
      ShowSelection(hwnd, c);
      return r;
    }
    case CB_SELECTSTRING: {
      const LRESULT r = SendMessageW(c->list, LB_SELECTSTRING, wParam, lParam);
      // If nothing matched, the field stays as it was.
      if (r >= 0) ShowSelection(hwnd, c);
      return r;
    }
    case CB_GETLBTEXT: return SendMessageW(c->list, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return SendMessageW(c->list, LB_GETTEXTLEN, wParam, lParam);
    case CB_FINDSTRING: return SendMessageW(c->list, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return SendMessageW(c->list, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SETITEMDATA: return SendMessageW(c->list, LB_SETITEMDATA, wParam, lParam);
    case CB_GETITEMDATA: return SendMessageW(c->list, LB_GETITEMDATA, wParam, lParam);
    case CB_GETTOPINDEX: return SendMessageW(c->list, LB_GETTOPINDEX, 0, 0);
    case CB_SETTOPINDEX: return SendMessageW(c->list, LB_SETTOPINDEX, wParam, 0);
    case CB_SHOWDROPDOWN:
      if (wParam) DropDown(hwnd, c);
      else CloseUp(hwnd, c, false);
      return TRUE;
    case CB_GETDROPPEDSTATE: return c->dropped;
    case CB_GETDROPPEDCONTROLRECT:
      if (lParam) *(RECT*)lParam = DroppedRect(hwnd, c);
      return lParam ? TRUE : CB_ERR;
    case CB_SETDROPPEDWIDTH:
      // A negative width becomes 0, which means as wide as the combo.
      c->droppedWidth = std::max(0, (int)(INT_PTR)wParam);
      return c->droppedWidth;
    case CB_GETDROPPEDWIDTH: {
      RECT wr;
      GetWindowRect(hwnd, &wr);
      return std::max((int)(wr.right - wr.left), c->droppedWidth);
    }
    case CB_LIMITTEXT:
      if (c->edit) SendMessageW(c->edit, EM_LIMITTEXT, wParam, 0);
      return TRUE;
    case CB_GETEDITSEL:
      return c->edit ? SendMessageW(c->edit, EM_GETSEL, wParam, lParam) : CB_ERR;
    case CB_SETEDITSEL:
      if (!c->edit) return CB_ERR;
      // The halves are widened as signed values so that 0xFFFF becomes -1. An lParam of 0xFFFF0000
      // thus gives 0 and -1, which selects all the text.
      SendMessageW(c->edit, EM_SETSEL, (WPARAM)(INT_PTR)(SHORT)LOWORD(lParam), (LPARAM)(SHORT)HIWORD(lParam));
      return TRUE;
    case CB_SETITEMHEIGHT:
      // Index -1 means the field; any other index sets the row height of the list.
      if ((int)(INT_PTR)wParam == -1) {
        // Zero is refused because a stored height of 0 means that the font decides.
        if (LOWORD(lParam) == 0) return CB_ERR;
        c->fieldHeight = LOWORD(lParam);
        FitHeight(hwnd, c);
        InvalidateRect(hwnd, nullptr, FALSE);
        return 0;
      }
      return SendMessageW(c->list, LB_SETITEMHEIGHT, 0, lParam);
    case CB_GETITEMHEIGHT:
      return (int)(INT_PTR)wParam == -1 ? FieldHeight(c) : SendMessageW(c->list, LB_GETITEMHEIGHT, 0, 0);
    case CB_GETCOMBOBOXINFO:
      return GetComboBoxInfo(hwnd, (PCOMBOBOXINFO)lParam);
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The edit and the list take the combo's font.
void FontChanged(HWND hwnd, ComboControl* c, LPARAM redraw) {
  if (c->edit) SendMessageW(c->edit, WM_SETFONT, (WPARAM)c->font, redraw);
  SendMessageW(c->list, WM_SETFONT, (WPARAM)c->font, redraw);
  // A field sized from the font needs a new height, and the edit must be laid out to match.
  FitHeight(hwnd, c);
  if (redraw) InvalidateRect(hwnd, nullptr, FALSE);
}

const ControlBasics<ComboControl> kBasics = {Paint, FontChanged, nullptr, false};

LRESULT ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ComboControl* c = nullptr;
  LRESULT result = 0;
  if (CommonControlMessage(hwnd, message, wParam, lParam, &c, kBasics, &result)) return result;
  switch (message) {
    case WM_CREATE: {
      const DWORD style = Style(hwnd);
      if (HasEdit(hwnd)) {
        // Both parts are created one pixel in size: FitHeight places the edit, and DropDown gives
        // the list its size each time it opens.
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
        if (style & CBS_UPPERCASE) editStyle |= ES_UPPERCASE;
        if (style & CBS_LOWERCASE) editStyle |= ES_LOWERCASE;
        c->edit = CreateWindowExW(0, WC_EDIT, u"", editStyle, 0, 0, 1, 1, hwnd, (HMENU)(intptr_t)IDC_COMBO_EDIT,
                                  nullptr, nullptr);
      }
      DWORD listStyle = WS_POPUP | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;
      if (style & CBS_SORT) listStyle |= LBS_SORT;
      // Names this combo only while its list is being created, and is cleared before the result is
      // checked, so a failure leaves nothing behind.
      creatingComboList = hwnd;
      c->list = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE, WC_LISTBOX, u"", listStyle, 0, 0, 1, 1, hwnd,
                                nullptr, nullptr, nullptr);
      creatingComboList = nullptr;
      // Returning -1 makes the creation of the combo itself fail; the other code sends to the list
      // without checking for it.
      if (!c->list) return -1;
      // Any height beyond the field in the size the creator gave is remembered here as the height
      // of the list.
      FitHeight(hwnd, c);
      return 0;
    }
    case WM_DESTROY:
      // The list is a pop-up and not a child, so it is destroyed by hand; the edit goes with its
      // parent.
      if (c->list) DestroyWindow(c->list);
      c->list = nullptr;
      break;
    case WM_SIZE:
      FitHeight(hwnd, c);
      return 0;
    case WM_SETTEXT:
      if (c->edit) {
        c->settingEdit = true;
        SetWindowTextW(c->edit, (const WCHAR*)lParam);
        c->settingEdit = false;
        SyncText(hwnd, c);
        return TRUE;
      } else {
        // Without an edit the text can only be one of the entries. The search covers the whole
        // list, and if there is no match the selection stays and the caller gets CB_ERR.
        const int found = (int)SendMessageW(c->list, LB_FINDSTRINGEXACT, (WPARAM)-1, lParam);
        if (found < 0) return CB_ERR;
        SendMessageW(c->list, LB_SETCURSEL, found, 0);
        ShowSelection(hwnd, c);
        return TRUE;
      }
    case WM_GETTEXT: {
      const int sel = CurSel(c);
      return CopyOut(c->edit ? EditText(c) : (sel >= 0 ? ItemText(c, sel) : std::u16string()), (WCHAR*)lParam,
                     (int)wParam);
    }
    case WM_GETTEXTLENGTH: {
      const int sel = CurSel(c);
      return c->edit ? (LRESULT)EditText(c).size() : (sel >= 0 ? (LRESULT)ItemText(c, sel).size() : 0);
    }
    case WM_ENABLE:
      if (c->edit) EnableWindow(c->edit, (BOOL)wParam);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETFOCUS:
      // With an edit the focus is handed on, and the edit's EN_SETFOCUS then leads to FocusIn.
      if (c->edit) SetFocus(c->edit);
      else FocusIn(hwnd, c);
      return 0;
    case WM_KILLFOCUS:
      // A combo with an edit hears of the loss through EN_KILLFOCUS instead; here it has only
      // passed the focus on.
      if (!c->edit) FocusOut(hwnd, c, (HWND)wParam);
      return 0;
    case WM_GETDLGCODE:
      // While the list is open the combo asks for all keys, so that Enter and Escape close the
      // list and not the dialog.
      return DLGC_WANTARROWS | DLGC_WANTCHARS | (c->dropped ? DLGC_WANTALLKEYS : 0);
    case WM_COMMAND:
      return OnChildCommand(hwnd, c, wParam, lParam);
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
      // The edit part takes the colours the combo's owner gives.
      HWND parent = GetParent(hwnd);
      return parent ? SendMessageW(parent, message, wParam, (LPARAM)hwnd) : 0;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // A tap on the field or arrow closes an open list as a cancel; otherwise the combo takes the
      // focus and then opens it.
      if (c->dropped) {
        CloseUp(hwnd, c, false);
        return 0;
      }
      if (c->edit) {
        SetFocus(c->edit);
        SendMessageW(c->edit, EM_SETSEL, 0, -1);
      } else if (GetFocus() != hwnd) {
        SetFocus(hwnd);
      }
      DropDown(hwnd, c);
      return 0;
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_F4:
          // F4 opens and closes the list, and closing this way accepts the selection.
          if (c->dropped) CloseUp(hwnd, c, true);
          else DropDown(hwnd, c);
          return 0;
        case VK_RETURN:
          if (c->dropped) CloseUp(hwnd, c, true);
          return 0;
        case VK_ESCAPE:
          if (c->dropped) CloseUp(hwnd, c, false);
          return 0;
        case VK_UP:
        case VK_DOWN:
        case VK_PRIOR:
        case VK_NEXT:
        case VK_HOME:
        case VK_END:
          // The list moves its selection (hidden or not) and reports it.
          SendMessageW(c->list, WM_KEYDOWN, wParam, lParam);
          return 0;
      }
      return 0;
    case WM_CHAR:
      // Characters go to the list only when there is no edit to type in.
      if (!c->edit) SendMessageW(c->list, WM_CHAR, wParam, lParam);
      return 0;
  }
  // The combo messages form one unbroken range, so two comparisons pick them out.
  if (message >= CB_GETEDITSEL && message <= CB_GETCOMBOBOXINFO) return ComboMessage(hwnd, c, message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

BOOL GetComboBoxInfo(HWND combo, PCOMBOBOXINFO info) {
  WCHAR name[16];
  // The class is checked because Get would read another class's state as a ComboControl. A name
  // too long for the buffer is cut and does not match.
  if (!info || !IsWindow(combo) || GetClassNameW(combo, name, 16) <= 0 || WStrCmpI(name, WC_COMBOBOX) != 0)
    return FALSE;
  ComboControl* c = Get(combo);
  if (!c) return FALSE;
  info->rcItem = FieldRect(combo);
  info->rcButton = ButtonRect(combo);
  info->stateButton = c->dropped ? 0x00000008 : 0;  // STATE_SYSTEM_PRESSED
  info->hwndCombo = combo;
  // Without an edit, the combo itself is the item window.
  info->hwndItem = c->edit ? c->edit : combo;
  info->hwndList = c->list;
  return TRUE;
}

void RegisterComboBoxClass() {
  RegisterControlClass(WC_COMBOBOX, ComboProc, true);
  RegisterDumpExtension(WC_COMBOBOX, DumpCombo);
}
