// The "SysListView32" class in report mode: a header of columns, rows of
// cells, selection and focus states, a vertical scroll bar when the rows
// overflow, and NM_CUSTOMDRAW so the owner can colour and draw over rows.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/base/wstr.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/control_common.h"
#include "platform/controls/list_items.h"
#include "platform/controls/list_view_model.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

namespace {


// Text inset at each side of a cell.
int CellPadding() { return Scaled(3); }

struct ListViewControl {
  ListViewModel model;
  HFONT font = nullptr;
  DWORD exStyle = 0;
  COLORREF bk = CLR_DEFAULT;
  COLORREF textBk = CLR_DEFAULT;
  COLORREF text = CLR_DEFAULT;
  int top = 0;
  // The font's text height, measured once per font (a layout is asked for at every change).
  HFONT measuredFont = nullptr;
  int textHeight = 0;
  bool redrawOff = false;  // WM_SETREDRAW FALSE: repainted whole when it is back on
  // The fixed end of a Shift selection. It has to be moved whenever rows are inserted or deleted
  // before it.
  int selectionMark = -1;
  bool focused = false;
  // The cell under the last press, kept because NM_CLICK is sent on release but names the cell
  // that was pressed.
  int downRow = -1;
  int downColumn = -1;
  bool down = false;
};

ListViewControl* Get(HWND hwnd) { return (ListViewControl*)ControlState(hwnd); }
DWORD Style(HWND hwnd) { return (DWORD)GetWindowLongW(hwnd, GWL_STYLE); }

COLORREF BkColor(const ListViewControl* c) { return c->bk == CLR_DEFAULT ? GetSysColor(COLOR_WINDOW) : c->bk; }
COLORREF TextColor(const ListViewControl* c) {
  return c->text == CLR_DEFAULT ? GetSysColor(COLOR_WINDOWTEXT) : c->text;
}
// Falls back to the control's background, so cells match the body unless a text background was
// set. The result can be CLR_NONE, which DrawCell leaves unpainted.
COLORREF TextBkColor(const ListViewControl* c) { return c->textBk == CLR_DEFAULT ? BkColor(c) : c->textBk; }

// While redraw is off nothing is drawn; turning it on repaints the whole list.
void Invalidate(HWND hwnd, const ListViewControl* c) {
  if (!c->redrawOff) InvalidateRect(hwnd, nullptr, FALSE);
}

int TextHeight(ListViewControl* c) {
  if (!c->textHeight || c->measuredFont != c->font) {
    c->textHeight = TextMeasurer(c->font).Height();
    c->measuredFont = c->font;
  }
  return c->textHeight;
}

ListViewLayout Layout(HWND hwnd, ListViewControl* c) {
  const int height = TextHeight(c);
  RECT r;
  GetClientRect(hwnd, &r);
  ListViewLayout l;
  l.rowHeight = height + 2;
  l.headerHeight = (Style(hwnd) & LVS_NOCOLUMNHEADER) ? 0 : height + 6;
  l.top = c->top;
  l.width = r.right;
  l.height = r.bottom;
  return l;
}

// The bar for the layout l. While redraw is off the bar comes and goes at
// once (the client width depends on it), but its numbers are set, and it is
// drawn, when redraw is back on: a list filled row by row sets them once.
void UpdateScrollBar(HWND hwnd, ListViewControl* c, const ListViewLayout& l) {
  const DWORD style = Style(hwnd);
  if (style & LVS_NOSCROLL) return;
  ScrollState next;
  next.max = std::max(0, c->model.RowCount() - 1);
  next.page = ListViewRowsPerPage(l);
  if (c->redrawOff && next.Scrollable() == ((style & WS_VSCROLL) != 0)) return;
  SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, c->model.RowCount() - 1,
                   (UINT)next.page, c->top, 0};
  SetScrollInfo(hwnd, SB_VERT, &si, !c->redrawOff);
}

void SetTop(HWND hwnd, ListViewControl* c, int top) {
  const ListViewLayout l = Layout(hwnd, c);
  top = std::clamp(top, 0, ListViewMaxTop(l, c->model.RowCount()));
  if (top == c->top) return;
  c->top = top;
  UpdateScrollBar(hwnd, c, l);
  Invalidate(hwnd, c);
}

// After rows or sizes change: a valid top, the bar, a repaint.
void Relayout(HWND hwnd, ListViewControl* c) {
  const ListViewLayout l = Layout(hwnd, c);
  c->top = std::clamp(c->top, 0, ListViewMaxTop(l, c->model.RowCount()));
  UpdateScrollBar(hwnd, c, l);
  Invalidate(hwnd, c);
}

// Scrolls the least that shows the row: a row above becomes the top one, a row below the last one.
// A row that does not exist is ignored.
void EnsureVisible(HWND hwnd, ListViewControl* c, int row, bool partialOk) {
  if (!c->model.ValidRow(row)) return;
  const ListViewLayout l = Layout(hwnd, c);
  const int page = std::max(1, ListViewRowsPerPage(l));
  if (row < c->top) SetTop(hwnd, c, row);
  else if (row >= c->top + page) {
    // A row cut by the bottom edge is visible enough when allowed.
    const int rowTop = l.headerHeight + (row - c->top) * l.rowHeight;
    // With a header of 20, rows of 16, height 110, top 0 and a page of 5, row 5 starts at 100. Its
    // first 10 pixels show, which is enough with partialOk; without it the top becomes 5 - 5 + 1 =
    // 1.
    if (!(partialOk && rowTop < l.height)) SetTop(hwnd, c, row - page + 1);
  }
}

// The row must exist, since its lParam is read for the message. The new state should already be
// stored, so that a parent asking for it in the handler gets the same answer as in the
// notification.
void NotifyItemChanged(HWND hwnd, const ListViewControl* c, int row, UINT oldState, UINT newState) {
  NMLISTVIEW nm = {};
  nm.iItem = row;
  nm.uNewState = newState;
  nm.uOldState = oldState;
  nm.uChanged = LVIF_STATE;
  nm.lParam = c->model.Row(row).lParam;
  NotifyParent(hwnd, &nm.hdr, LVN_ITEMCHANGED);
}

void SetRowState(HWND hwnd, ListViewControl* c, int row, UINT state, UINT mask) {
  if (!c->model.ValidRow(row)) return;
  const UINT oldState = c->model.Row(row).state;
  const UINT newState = (oldState & ~mask) | (state & mask);
  // One focused row; one selected row in single-selection lists.
  UINT exclusive = 0;
  if ((newState & LVIS_FOCUSED) && !(oldState & LVIS_FOCUSED)) exclusive |= LVIS_FOCUSED;
  if ((newState & LVIS_SELECTED) && !(oldState & LVIS_SELECTED) && (Style(hwnd) & LVS_SINGLESEL))
    exclusive |= LVIS_SELECTED;
  if (exclusive) {
    for (int r = 0; r < c->model.RowCount(); r++) {
      const UINT s = c->model.Row(r).state;
      if (r != row && (s & exclusive)) {
        c->model.Row(r).state = s & ~exclusive;
        NotifyItemChanged(hwnd, c, r, s, s & ~exclusive);
        if (!IsWindow(hwnd)) return;
      }
    }
  }
  if (newState == oldState) return;
  c->model.Row(row).state = newState;
  if ((newState & LVIS_SELECTED) && !(oldState & LVIS_SELECTED)) c->selectionMark = row;
  Invalidate(hwnd, c);
  NotifyItemChanged(hwnd, c, row, oldState, newState);
}

// A tap or key picked row: it alone is selected and focused.
void SelectOnly(HWND hwnd, ListViewControl* c, int row) {
  // Clears the others first and touches only selected rows, so unaffected rows send nothing. A row
  // of -1 just clears the selection and leaves the focus where it was.
  for (int r = 0; r < c->model.RowCount() && IsWindow(hwnd); r++)
    if (r != row && (c->model.Row(r).state & LVIS_SELECTED)) SetRowState(hwnd, c, r, 0, LVIS_SELECTED);
  if (row >= 0 && IsWindow(hwnd)) SetRowState(hwnd, c, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Measures every row's text in the column, so the cost grows with the list. DrawHeader insets its
// text by one pixel more at each side than a cell, hence the extra 2: a widest text of 40 with
// padding 3 gives 40 + 6 + 2 = 48.
int ColumnTextWidth(HWND hwnd, const ListViewControl* c, int column, bool withHeader) {
  TextMeasurer m(c->font);
  int width = withHeader ? m.Width(c->model.Column(column).text) : 0;
  for (int r = 0; r < c->model.RowCount(); r++) width = std::max(width, m.Width(c->model.Text(r, column)));
  return width + 2 * CellPadding() + 2;
}

// Passes the caller's structure itself, so colours and state flags that the owner changes come
// back in cd, while the returned CDRF_ flags say what to draw and which stages to announce next.
LRESULT CustomDraw(HWND hwnd, NMLVCUSTOMDRAW* cd, DWORD stage) {
  cd->nmcd.dwDrawStage = stage;
  return NotifyParent(hwnd, &cd->nmcd.hdr, NM_CUSTOMDRAW);
}

void DrawCell(HDC dc, const ListViewControl* c, const RECT& cell, const std::u16string& text, int fmt,
              COLORREF textColor, COLORREF backColor, bool highlight) {
  // The highlight replaces the colours given by the owner, and turns grey while the control lacks
  // the focus.
  if (highlight) {
    FillRect(dc, &cell, GetSysColorBrush(c->focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    textColor = GetSysColor(c->focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  } else {
    const COLORREF fill = backColor == CLR_DEFAULT ? BkColor(c) : backColor;
    // CLR_NONE paints no background, so whatever is already there shows through the text.
    if (fill != CLR_NONE) {
      HBRUSH b = CreateSolidBrush(fill);
      FillRect(dc, &cell, b);
      DeleteObject(b);
    }
  }
  SetTextColor(dc, textColor == CLR_DEFAULT ? TextColor(c) : textColor);
  RECT r = {cell.left + CellPadding(), cell.top, cell.right - CellPadding(), cell.bottom};
  UINT align = DT_LEFT;
  // Masked because fmt can carry flags besides the alignment.
  if ((fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT) align = DT_RIGHT;
  if ((fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER) align = DT_CENTER;
  // In a column narrower than its padding the text rectangle would be empty or reversed.
  if (r.right > r.left)
    DrawTextW(dc, text.c_str(), -1, &r, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void DrawHeader(HDC dc, const ListViewControl* c, const ListViewLayout& l) {
  RECT strip = {0, 0, l.width, l.headerHeight};
  // Fills the full width first, so the part right of the last column looks like header too.
  FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  // Starts at x 0 and adds up widths, since the columns do not scroll sideways.
  for (int col = 0, x = 0; col < c->model.ColumnCount(); col++) {
    const ListViewColumn& column = c->model.Column(col);
    RECT cell = {x, 0, x + column.width, l.headerHeight};
    RECT edge = {cell.right - 1, 0, cell.right, l.headerHeight};
    FillRect(dc, &edge, GetSysColorBrush(COLOR_BTNSHADOW));
    RECT text = {cell.left + CellPadding() + 1, 0, cell.right - CellPadding() - 1, l.headerHeight};
    UINT align = (column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT    ? DT_RIGHT
                 : (column.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER ? DT_CENTER
                                                                     : DT_LEFT;
    if (text.right > text.left)
      DrawTextW(dc, column.text.c_str(), -1, &text, align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    x = cell.right;
  }
  RECT bottom = {0, l.headerHeight - 1, l.width, l.headerHeight};
  FillRect(dc, &bottom, GetSysColorBrush(COLOR_BTNSHADOW));
}

// Draws the body and header, then the rows from c->top down, asking the owner through
// NM_CUSTOMDRAW before the whole, each row and each cell, as far as its answers request it.
// Handlers run in the middle of painting, which is why IsWindow is tested along the way.
void Paint(HWND hwnd, ListViewControl* c) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  const ListViewLayout l = Layout(hwnd, c);
  HFONT font = ControlFont(c->font);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  RECT body = {0, l.headerHeight, l.width, l.height};
  if (BkColor(c) != CLR_NONE) {  // CLR_NONE leaves what the parent drew
    HBRUSH bk = CreateSolidBrush(BkColor(c));
    FillRect(dc, &body, bk);
    DeleteObject(bk);
  }
  if (l.headerHeight > 0) DrawHeader(dc, c, l);
  // Set after the header is drawn and before the owner is called, so neither rows nor owner
  // drawing can paint over the header.
  IntersectClipRect(dc, 0, l.headerHeight, l.width, l.height);

  NMLVCUSTOMDRAW cd = {};
  cd.nmcd.hdc = dc;
  GetClientRect(hwnd, &cd.nmcd.rc);
  // This answer governs the rest: rows are announced only with CDRF_NOTIFYITEMDRAW, and the
  // closing stage only with CDRF_NOTIFYPOSTPAINT.
  const LRESULT whole = CustomDraw(hwnd, &cd, CDDS_PREPAINT);
  const bool fullRow = (c->exStyle & LVS_EX_FULLROWSELECT) != 0;
  const bool showSel = c->focused || (Style(hwnd) & LVS_SHOWSELALWAYS);
  // A list without columns still shows the first text of each row, as one cell stretched below to
  // the full width.
  const int columns = std::max(1, c->model.ColumnCount());
  for (int row = c->top; row < c->model.RowCount() && IsWindow(hwnd); row++) {
    const RECT rowRect = c->model.RowRect(l, row);
    // Tests the top edge, so a last row cut by the bottom is still drawn.
    if (rowRect.top >= l.height) break;
    const ListViewRow& data = c->model.Row(row);
    // Starts afresh for each row, so colours the owner set for one do not carry over to the next.
    cd = NMLVCUSTOMDRAW{};
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = rowRect;
    cd.nmcd.dwItemSpec = (DWORD_PTR)row;
    cd.nmcd.lItemlParam = data.lParam;
    // The row keeps its focus state while the control is inactive, but the owner and the focus
    // rectangle see it only when the control has the focus.
    cd.nmcd.uItemState = ((data.state & LVIS_SELECTED) ? CDIS_SELECTED : 0) |
                         ((data.state & LVIS_FOCUSED) && c->focused ? CDIS_FOCUS : 0);
    cd.clrText = TextColor(c);
    cd.clrTextBk = TextBkColor(c);
    LRESULT answer = CDRF_DODEFAULT;
    if (whole & CDRF_NOTIFYITEMDRAW) answer = CustomDraw(hwnd, &cd, CDDS_ITEMPREPAINT);
    if (!IsWindow(hwnd)) break;
    // With CDRF_NEWFONT the owner has selected its font into dc. The handle is kept because a
    // cell's handler may select another, and each cell starts from the row's font.
    HFONT rowFont = (answer & CDRF_NEWFONT) ? (HFONT)GetCurrentObject(dc, OBJ_FONT) : font;
    if (!(answer & CDRF_SKIPDEFAULT)) {
      // Read from cd after the owner was asked, not from the row, so an owner can clear
      // CDIS_SELECTED to draw a selected row without the highlight.
      const bool selected = (cd.nmcd.uItemState & CDIS_SELECTED) && showSel;
      // Copied because the cell stage below writes to the same fields of cd.
      const COLORREF rowText = cd.clrText, rowBk = cd.clrTextBk;
      for (int col = 0; col < columns; col++) {
        RECT cell = c->model.CellRect(l, row, col);
        if (c->model.ColumnCount() == 0) cell.right = l.width;
        COLORREF text = rowText, back = rowBk;
        SelectObject(dc, rowFont);
        if (answer & CDRF_NOTIFYSUBITEMDRAW) {
          cd.iSubItem = col;
          // Each cell is offered the row's colours again; otherwise a colour set for one cell
          // would spread to those right of it.
          cd.clrText = rowText;
          cd.clrTextBk = rowBk;
          const LRESULT sub = CustomDraw(hwnd, &cd, CDDS_ITEMPREPAINT | CDDS_SUBITEM);
          if (sub & CDRF_SKIPDEFAULT) continue;
          if (sub & CDRF_NEWFONT) SelectObject(dc, GetCurrentObject(dc, OBJ_FONT));
          text = cd.clrText;
          back = cd.clrTextBk;
        }
        const int fmt = col < c->model.ColumnCount() ? c->model.Column(col).fmt : LVCFMT_LEFT;
        // Without LVS_EX_FULLROWSELECT only the first column is highlighted.
        DrawCell(dc, c, cell, c->model.Text(row, col), fmt, text, back, selected && (fullRow || col == 0));
      }
      if (c->exStyle & LVS_EX_GRIDLINES) {
        // Reaches at least the control's right edge, past the last column, while the vertical
        // lines stop at the columns.
        RECT line = {rowRect.left, rowRect.bottom - 1, std::max((int)rowRect.right, l.width), rowRect.bottom};
        FillRect(dc, &line, GetSysColorBrush(COLOR_BTNFACE));
        for (int col = 0; col < c->model.ColumnCount(); col++) {
          const RECT cell = c->model.CellRect(l, row, col);
          RECT edge = {cell.right - 1, cell.top, cell.right, cell.bottom};
          FillRect(dc, &edge, GetSysColorBrush(COLOR_BTNFACE));
        }
      }
      // Comes after cells and grid lines, which would cover it. As with selection, the owner can
      // suppress it by clearing CDIS_FOCUS.
      if ((cd.nmcd.uItemState & CDIS_FOCUS)) {
        RECT focus = fullRow ? rowRect : c->model.CellRect(l, row, 0);
        DrawFocusRect(dc, &focus);
      }
    }
    // The owner's font must not leak into the next row or the stage after this one.
    SelectObject(dc, font);
    // Outside the block above, so an owner that drew the row itself with CDRF_SKIPDEFAULT still
    // gets this stage if it asked. The rectangle and sub-item are set again because the cell stage
    // changed iSubItem and a handler can write to both.
    if (answer & CDRF_NOTIFYPOSTPAINT) {
      cd.nmcd.rc = rowRect;
      cd.iSubItem = 0;
      CustomDraw(hwnd, &cd, CDDS_ITEMPOSTPAINT);
    }
  }
  if (IsWindow(hwnd) && (whole & CDRF_NOTIFYPOSTPAINT)) {
    cd = NMLVCUSTOMDRAW{};
    cd.nmcd.hdc = dc;
    GetClientRect(hwnd, &cd.nmcd.rc);
    CustomDraw(hwnd, &cd, CDDS_POSTPAINT);
  }
  // Puts back the font that the dc came with before EndPaint gives it up.
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
  PaintBuiltInScrollBars(hwnd);
}

void DumpListView(HWND hwnd, nlohmann::json* object) {
  ListViewControl* c = Get(hwnd);
  if (!c) return;
  nlohmann::json columns = nlohmann::json::array(), rows = nlohmann::json::array(), selected = nlohmann::json::array();
  for (int col = 0; col < c->model.ColumnCount(); col++) columns.push_back(WideToUtf8(c->model.Column(col).text));
  // As in Paint, a list without columns counts as having one, so its row texts are not lost from
  // the dump.
  const int cells = std::max(1, c->model.ColumnCount());
  for (int r = 0; r < c->model.RowCount(); r++) {
    nlohmann::json row = nlohmann::json::array();
    for (int col = 0; col < cells; col++) row.push_back(WideToUtf8(c->model.Text(r, col)));
    rows.push_back(row);
    if (c->model.Row(r).state & LVIS_SELECTED) selected.push_back(r);
  }
  (*object)["columns"] = columns;
  (*object)["rows"] = rows;
  (*object)["selected"] = selected;
  (*object)["top"] = c->top;
  (*object)["focusedRow"] = c->model.NextRow(-1, LVNI_FOCUSED);
  // Where rows are, so a script can tap one: row r's top is headerHeight + (r - top) * rowHeight.
  const ListViewLayout l = Layout(hwnd, c);
  (*object)["headerHeight"] = l.headerHeight;
  (*object)["rowHeight"] = l.rowHeight;
}

void NotifyActivate(HWND hwnd, ListViewControl* c, UINT code, int row, int column, POINT pt) {
  NMITEMACTIVATE nm = {};
  nm.iItem = row;
  nm.iSubItem = column;
  nm.ptAction = pt;
  // A press on empty space has row -1; it is still reported, with lParam 0.
  if (c->model.ValidRow(row)) nm.lParam = c->model.Row(row).lParam;
  NotifyParent(hwnd, &nm.hdr, code);
}

// Puts the row in at `at` and tells the parent; the row's index, or -1.
int PlaceRow(HWND hwnd, ListViewControl* c, int at, ListViewRow row, UINT state) {
  const int index = c->model.InsertRow(at, std::move(row));
  if (index < 0) return -1;
  if (c->selectionMark >= index) c->selectionMark++;
  if (state) SetRowState(hwnd, c, index, state, state);
  NMLISTVIEW nm = {};
  nm.iItem = index;
  NotifyParent(hwnd, &nm.hdr, LVN_INSERTITEM);
  Relayout(hwnd, c);
  return index;
}

int InsertItem(HWND hwnd, ListViewControl* c, const LVITEMW* item) {
  if (!item || item->iItem < 0 || item->iSubItem != 0) return -1;
  ListViewRow row = c->model.SpareRow();
  row.cells.reserve((size_t)std::max(1, c->model.ColumnCount()));  // its cells are set next, one by one
  const bool text = (item->mask & LVIF_TEXT) && item->pszText && item->pszText != LPSTR_TEXTCALLBACKW;
  row.cells.resize(text ? 1 : 0);
  if (text) row.cells[0] = item->pszText;
  if (item->mask & LVIF_PARAM) row.lParam = item->lParam;
  const UINT state = (item->mask & LVIF_STATE) ? (item->state & item->stateMask) : 0;
  return PlaceRow(hwnd, c, item->iItem, std::move(row), state);
}

bool SetItem(HWND hwnd, ListViewControl* c, const LVITEMW* item) {
  if (!item || !c->model.ValidRow(item->iItem)) return false;
  if ((item->mask & LVIF_TEXT) && item->pszText != LPSTR_TEXTCALLBACKW &&
      !c->model.SetText(item->iItem, item->iSubItem, item->pszText ? item->pszText : u""))
    return false;
  if (item->iSubItem == 0) {
    if (item->mask & LVIF_PARAM) c->model.Row(item->iItem).lParam = item->lParam;
    if (item->mask & LVIF_STATE) SetRowState(hwnd, c, item->iItem, item->state, item->stateMask);
  }
  Invalidate(hwnd, c);
  return true;
}

// Looks through the rows after start, so -1 begins at row 0. With LVFI_WRAP it goes on from the
// top and tries start last: 5 rows from 3 give 4, 0, 1, 2, 3. LVFI_PARAM takes precedence over
// text, and text is compared with the first column only, ignoring case.
int FindItem(const ListViewControl* c, int start, const LVFINDINFOW* info) {
  if (!info) return -1;
  const int n = c->model.RowCount();
  for (int k = 1; k <= n; k++) {
    const int r = start + k;
    if (r >= n && !(info->flags & LVFI_WRAP)) break;
    // The second step keeps the index from being negative when start is below -1, since % keeps
    // the sign.
    const int row = ((r % n) + n) % n;
    if (info->flags & LVFI_PARAM) {
      if (c->model.Row(row).lParam == info->lParam) return row;
    } else if (info->flags & (LVFI_STRING | LVFI_PARTIAL)) {
      const std::u16string_view want = info->psz ? std::u16string_view(info->psz) : std::u16string_view();
      const std::u16string& text = c->model.Text(row, 0);
      if ((info->flags & LVFI_PARTIAL) ? StartsWithNoCase(text, want) : CompareTextNoCase(text, want) == 0) return row;
    }
  }
  return -1;
}

LRESULT ListViewMessage(HWND hwnd, ListViewControl* c, UINT message, WPARAM wParam, LPARAM lParam) {
  const int index = (int)(INT_PTR)wParam;
  switch (message) {
    case LVM_INSERTITEMW:
      return InsertItem(hwnd, c, (const LVITEMW*)lParam);
    case LVM_SETITEMW:
      return SetItem(hwnd, c, (const LVITEMW*)lParam);
    case LVM_SETITEMTEXTW: {
      const LVITEMW* in = (const LVITEMW*)lParam;
      if (!in) return FALSE;
      LVITEMW item = {};
      item.mask = LVIF_TEXT;
      item.iItem = index;
      item.iSubItem = in->iSubItem;
      item.pszText = in->pszText;
      return SetItem(hwnd, c, &item);
    }
    case LVM_GETITEMW:
    case LVM_GETITEMTEXTW: {
      LVITEMW* item = (LVITEMW*)lParam;
      const int row = message == LVM_GETITEMW ? (item ? item->iItem : -1) : index;
      if (!item || !c->model.ValidRow(row)) return message == LVM_GETITEMW ? FALSE : 0;
      const int copied = (message == LVM_GETITEMTEXTW || (item->mask & LVIF_TEXT))
                             ? CopyOut(c->model.Text(row, item->iSubItem), item->pszText, item->cchTextMax)
                             : 0;
      if (message == LVM_GETITEMTEXTW) return copied;
      if (item->mask & LVIF_PARAM) item->lParam = c->model.Row(row).lParam;
      if (item->mask & LVIF_STATE) item->state = c->model.Row(row).state & item->stateMask;
      return TRUE;
    }
    case LVM_DELETEITEM: {
      if (!c->model.ValidRow(index)) return FALSE;
      NMLISTVIEW nm = {};
      nm.iItem = index;
      nm.lParam = c->model.Row(index).lParam;
      NotifyParent(hwnd, &nm.hdr, LVN_DELETEITEM);
      if (!IsWindow(hwnd) || !c->model.DeleteRow(index)) return FALSE;
      if (c->selectionMark == index) c->selectionMark = -1;
      else if (c->selectionMark > index) c->selectionMark--;
      Relayout(hwnd, c);
      return TRUE;
    }
    case LVM_DELETEALLITEMS: {
      NMLISTVIEW nm = {};
      nm.iItem = -1;
      NotifyParent(hwnd, &nm.hdr, LVN_DELETEALLITEMS);
      if (!IsWindow(hwnd)) return FALSE;
      c->model.DeleteAllRows();
      c->top = 0;
      c->selectionMark = -1;
      Relayout(hwnd, c);
      return TRUE;
    }
    case LVM_GETITEMCOUNT:
      return c->model.RowCount();
    case LVM_SETITEMCOUNT:
      return TRUE;
    case LVM_INSERTCOLUMNW: {
      const LVCOLUMNW* in = (const LVCOLUMNW*)lParam;
      if (!in) return -1;
      ListViewColumn column;
      if (in->mask & LVCF_FMT) column.fmt = in->fmt;
      if (in->mask & LVCF_WIDTH) column.width = std::max(0, in->cx);
      if ((in->mask & LVCF_TEXT) && in->pszText) column.text = in->pszText;
      const int at = c->model.InsertColumn(index, std::move(column));
      Invalidate(hwnd, c);
      return at;
    }
    case LVM_SETCOLUMNW: {
      const LVCOLUMNW* in = (const LVCOLUMNW*)lParam;
      if (!in || !c->model.ValidColumn(index)) return FALSE;
      // Only the named fields are read: callers may pass just mask and fmt.
      const UINT mask = in->mask;
      ListViewColumn& column = c->model.Column(index);
      if (mask & LVCF_FMT) column.fmt = in->fmt;
      if (mask & LVCF_WIDTH) column.width = std::max(0, in->cx);
      if ((mask & LVCF_TEXT) && in->pszText) column.text = in->pszText;
      Invalidate(hwnd, c);
      return TRUE;
    }
    case LVM_GETCOLUMNW: {
      LVCOLUMNW* out = (LVCOLUMNW*)lParam;
      if (!out || !c->model.ValidColumn(index)) return FALSE;
      const ListViewColumn& column = c->model.Column(index);
      if (out->mask & LVCF_FMT) out->fmt = column.fmt;
      if (out->mask & LVCF_WIDTH) out->cx = column.width;
      if (out->mask & LVCF_TEXT) CopyOut(column.text, out->pszText, out->cchTextMax);
      if (out->mask & LVCF_SUBITEM) out->iSubItem = index;
      return TRUE;
    }
    case LVM_DELETECOLUMN:
      if (!c->model.DeleteColumn(index)) return FALSE;
      Invalidate(hwnd, c);
      return TRUE;
    case LVM_SETCOLUMNWIDTH: {
      if (!c->model.ValidColumn(index)) return FALSE;
      int width = (SHORT)LOWORD(lParam);
      if (width == LVSCW_AUTOSIZE) {
        width = ColumnTextWidth(hwnd, c, index, false);
      } else if (width == LVSCW_AUTOSIZE_USEHEADER) {
        width = ColumnTextWidth(hwnd, c, index, true);
        // The last column takes the rest of the width.
        if (index == c->model.ColumnCount() - 1)
          width = std::max(width, Layout(hwnd, c).width - c->model.ColumnLeft(index));
      }
      c->model.Column(index).width = std::max(0, width);
      Invalidate(hwnd, c);
      return TRUE;
    }
    case LVM_GETCOLUMNWIDTH:
      return c->model.ValidColumn(index) ? c->model.Column(index).width : 0;
    case LVM_GETSTRINGWIDTHW: {
      TextMeasurer m(c->font);
      return m.Width(MessageText(lParam));
    }
    case LVM_SETBKCOLOR:
      c->bk = (COLORREF)lParam;
      Invalidate(hwnd, c);
      return TRUE;
    case LVM_GETBKCOLOR:
      return BkColor(c);
    case LVM_SETTEXTBKCOLOR:
      c->textBk = (COLORREF)lParam;
      Invalidate(hwnd, c);
      return TRUE;
    case LVM_GETTEXTBKCOLOR:
      return TextBkColor(c);
    case LVM_SETTEXTCOLOR:
      c->text = (COLORREF)lParam;
      Invalidate(hwnd, c);
      return TRUE;
    case LVM_GETTEXTCOLOR:
      return TextColor(c);
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      const DWORD old = c->exStyle;
      const DWORD mask = wParam ? (DWORD)wParam : 0xFFFFFFFFu;
      c->exStyle = (old & ~mask) | ((DWORD)lParam & mask);
      Invalidate(hwnd, c);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE:
      return c->exStyle;
    case LVM_SETITEMSTATE: {
      const LVITEMW* item = (const LVITEMW*)lParam;
      if (!item) return FALSE;
      if (index == -1) {
        for (int r = 0; r < c->model.RowCount() && IsWindow(hwnd); r++) SetRowState(hwnd, c, r, item->state, item->stateMask);
        return TRUE;
      }
      if (!c->model.ValidRow(index)) return FALSE;
      SetRowState(hwnd, c, index, item->state, item->stateMask);
      return TRUE;
    }
    case LVM_GETITEMSTATE:
      return c->model.ValidRow(index) ? (c->model.Row(index).state & (UINT)lParam) : 0;
    case LVM_GETNEXTITEM:
      return c->model.NextRow(index, LOWORD(lParam));
    case LVM_GETSELECTEDCOUNT: {
      int n = 0;
      for (int r = 0; r < c->model.RowCount(); r++) n += (c->model.Row(r).state & LVIS_SELECTED) ? 1 : 0;
      return n;
    }
    case LVM_GETSELECTIONMARK:
      return c->selectionMark;
    case LVM_SETSELECTIONMARK: {
      const int old = c->selectionMark;
      c->selectionMark = (int)lParam;
      return old;
    }
    case LVM_ENSUREVISIBLE:
      if (!c->model.ValidRow(index)) return FALSE;
      EnsureVisible(hwnd, c, index, LOWORD(lParam) != 0);
      return TRUE;
    case LVM_SCROLL: {
      // Report mode scrolls whole rows; any movement asked for moves at least one.
      const int dy = (int)lParam;
      const int rowHeight = Layout(hwnd, c).rowHeight;
      int rows = dy / rowHeight;
      if (rows == 0 && dy != 0) rows = dy > 0 ? 1 : -1;
      SetTop(hwnd, c, c->top + rows);
      return TRUE;
    }
    case LVM_GETTOPINDEX:
      return c->top;
    case LVM_GETCOUNTPERPAGE:
      return ListViewRowsPerPage(Layout(hwnd, c));
    case LVM_GETITEMRECT:
    case LVM_GETSUBITEMRECT: {
      RECT* r = (RECT*)lParam;
      if (!r || !c->model.ValidRow(index)) return FALSE;
      const int code = r->left;
      const int sub = message == LVM_GETSUBITEMRECT ? r->top : 0;
      if (sub < 0 || (sub > 0 && sub >= c->model.ColumnCount())) return FALSE;
      const ListViewLayout l = Layout(hwnd, c);
      if (sub == 0 && (code == LVIR_BOUNDS || code == LVIR_SELECTBOUNDS)) *r = c->model.RowRect(l, index);
      else *r = c->model.CellRect(l, index, sub);
      if (code == LVIR_ICON) r->right = r->left;
      return TRUE;
    }
    case LVM_HITTEST:
    case LVM_SUBITEMHITTEST: {
      LVHITTESTINFO* info = (LVHITTESTINFO*)lParam;
      if (!info) return -1;
      const ListViewModel::Hit hit = c->model.HitTest(Layout(hwnd, c), info->pt);
      info->flags = hit.flags;
      info->iItem = hit.row;
      if (message == LVM_SUBITEMHITTEST) info->iSubItem = hit.row >= 0 ? hit.column : -1;
      return hit.row;
    }
    case LVM_APPROXIMATEVIEWRECT: {
      const ListViewLayout l = Layout(hwnd, c);
      const int count = index < 0 ? c->model.RowCount() : index;
      return MAKELONG(c->model.TotalWidth(), l.headerHeight + count * l.rowHeight);
    }
    case LVM_GETVIEWRECT: {
      RECT* r = (RECT*)lParam;
      if (!r) return FALSE;
      const ListViewLayout l = Layout(hwnd, c);
      *r = RECT{0, 0, c->model.TotalWidth(), l.headerHeight + c->model.RowCount() * l.rowHeight};
      return TRUE;
    }
    case LVM_GETORIGIN:
      return FALSE;
    case LVM_REDRAWITEMS:
    case LVM_UPDATE:
      Invalidate(hwnd, c);
      return TRUE;
    case LVM_FINDITEMW:
      return FindItem(c, index, (const LVFINDINFOW*)lParam);
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The parent hears of the key before it acts and may close the window or change the rows, so the
// row count is read only afterwards. Return is reported without moving anything. The other keys
// select a single row even in lists that allow several, and Shift is not considered.
void OnKeyDown(HWND hwnd, ListViewControl* c, WPARAM key) {
  NMLVKEYDOWN nm = {};
  nm.wVKey = (WORD)key;
  NotifyParent(hwnd, &nm.hdr, LVN_KEYDOWN);
  if (!IsWindow(hwnd)) return;
  const int count = c->model.RowCount();
  if (key == VK_RETURN) {
    NMHDR hdr = {};
    NotifyParent(hwnd, &hdr, NM_RETURN);
    return;
  }
  if (count == 0) return;
  // -1 when no row has the focus; Up and Down then both go to row 0.
  const int focused = c->model.NextRow(-1, LVNI_FOCUSED);
  const int page = std::max(1, ListViewRowsPerPage(Layout(hwnd, c)));
  int target;
  switch (key) {
    case VK_UP: target = focused < 0 ? 0 : focused - 1; break;
    case VK_DOWN: target = focused + 1; break;
    case VK_PRIOR: target = focused - page; break;
    case VK_NEXT: target = focused + page; break;
    case VK_HOME: target = 0; break;
    case VK_END: target = count - 1; break;
    default: return;
  }
  // Moves past an end stop there: with 10 rows and a page of 4, VK_NEXT from 8 asks for 12 and
  // gets 9.
  target = std::clamp(target, 0, count - 1);
  SelectOnly(hwnd, c, target);
  if (IsWindow(hwnd)) EnsureVisible(hwnd, c, target, false);
}

void FontChanged(HWND hwnd, ListViewControl* c, LPARAM) { Relayout(hwnd, c); }

const ControlBasics<ListViewControl> kBasics = {Paint, FontChanged, nullptr, true};

LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  ListViewControl* c = nullptr;
  LRESULT result = 0;
  if (CommonControlMessage(hwnd, message, wParam, lParam, &c, kBasics, &result)) return result;
  switch (message) {
    case WM_CREATE:
      // The bar comes and goes with the rows.
      UpdateScrollBar(hwnd, c, Layout(hwnd, c));
      return 0;
    case WM_SIZE:
      Relayout(hwnd, c);
      return 0;
    case WM_SETREDRAW:
      DefWindowProcW(hwnd, message, wParam, lParam);
      SetBuiltInScrollRedraw(hwnd, wParam != 0);
      c->redrawOff = !wParam;
      if (wParam) Relayout(hwnd, c);
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      c->focused = message == WM_SETFOCUS;
      Invalidate(hwnd, c);
      NMHDR hdr = {};
      NotifyParent(hwnd, &hdr, c->focused ? NM_SETFOCUS : NM_KILLFOCUS);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      if (BuiltInScrollMouse(hwnd, message, wParam, lParam)) return 0;
      if (GetFocus() != hwnd) SetFocus(hwnd);
      if (!IsWindow(hwnd)) return 0;
      const POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      const ListViewModel::Hit hit = c->model.HitTest(Layout(hwnd, c), pt);
      const bool single = (Style(hwnd) & LVS_SINGLESEL) != 0;
      if (hit.row >= 0 && !single && ((wParam & MK_CONTROL) || ControlDown())) {
        const bool on = (c->model.Row(hit.row).state & LVIS_SELECTED) != 0;
        SetRowState(hwnd, c, hit.row, (on ? 0 : LVIS_SELECTED) | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      } else if (hit.row >= 0 && !single && ((wParam & MK_SHIFT) || ShiftDown()) && c->selectionMark >= 0) {
        const int from = std::min(c->selectionMark, hit.row), to = std::max(c->selectionMark, hit.row);
        const int mark = c->selectionMark;
        for (int r = 0; r < c->model.RowCount() && IsWindow(hwnd); r++)
          SetRowState(hwnd, c, r, (r >= from && r <= to) ? LVIS_SELECTED : 0, LVIS_SELECTED);
        if (IsWindow(hwnd)) SetRowState(hwnd, c, hit.row, LVIS_FOCUSED, LVIS_FOCUSED);
        c->selectionMark = mark;
      } else if (hit.row >= 0 || hit.flags != LVHT_ABOVE) {
        SelectOnly(hwnd, c, hit.row);
      }
      if (!IsWindow(hwnd)) return 0;
      if (hit.row >= 0) EnsureVisible(hwnd, c, hit.row, true);
      if (message == WM_LBUTTONDBLCLK) {
        NotifyActivate(hwnd, c, NM_DBLCLK, hit.row, hit.column, pt);
        if (IsWindow(hwnd) && hit.row >= 0) NotifyActivate(hwnd, c, LVN_ITEMACTIVATE, hit.row, hit.column, pt);
        return 0;
      }
      c->down = true;
      c->downRow = hit.row;
      c->downColumn = hit.column;
      SetCapture(hwnd);
      return 0;
    }
    case WM_MOUSEMOVE:
      BuiltInScrollMouse(hwnd, message, wParam, lParam);
      return 0;
    case WM_LBUTTONUP: {
      if (BuiltInScrollMouse(hwnd, message, wParam, lParam)) return 0;
      if (!c->down) return 0;
      c->down = false;
      if (GetCapture() == hwnd) ReleaseCapture();
      NotifyActivate(hwnd, c, NM_CLICK, c->downRow, c->downColumn, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    }
    case WM_CAPTURECHANGED:
      if ((HWND)lParam != hwnd) c->down = false;
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(hwnd, c, wParam);
      return 0;
    case WM_VSCROLL: {
      ScrollState s;
      s.min = 0;
      s.max = c->model.RowCount() - 1;
      s.page = ListViewRowsPerPage(Layout(hwnd, c));
      s.pos = c->top;
      SetTop(hwnd, c, ScrollRequestPos(s, LOWORD(wParam), (SHORT)HIWORD(wParam)));
      return 0;
    }
  }
  if (message >= LVM_FIRST && message < LVM_FIRST + 0x100) return ListViewMessage(hwnd, c, message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterListViewClass() {
  RegisterControlClass(WC_LISTVIEW, ListViewProc, true);
  RegisterDumpExtension(WC_LISTVIEW, DumpListView);
}
