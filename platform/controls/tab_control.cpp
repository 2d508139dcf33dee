// The "SysTabControl32" class. The window is the strip of tabs only; the
// owner places the pages beside it. With TCS_BOTTOM the tabs hang from the
// strip's top edge, which joins the page above; the selected tab stays open
// towards the page.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/wstr.h"
#include "platform/controls/control_classes.h"
#include "platform/controls/control_common.h"
#include "platform/controls/tab_control.h"
#include "platform/controls/tab_strip_model.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

namespace {

// param belongs to the owner: the control stores it and hands it back but never acts on it.
struct Tab {
  std::u16string text;
  LPARAM param = 0;
};

// The strip holds one width for each entry of tabs, in the same order, so a change to the tabs,
// the font or the window's width needs Relayout before the next paint or hit test. selected is -1
// only while there are no tabs.
struct TabControl {
  std::vector<Tab> tabs;
  TabStripModel strip;
  int selected = -1;
  int itemHeight = 0;  // from the font, at the last layout
  HFONT font = nullptr;
  bool focused = false;
};

TabControl* Get(HWND hwnd) { return static_cast<TabControl*>(ControlState(hwnd)); }
bool Bottom(HWND hwnd) { return (GetWindowLongW(hwnd, GWL_STYLE) & TCS_BOTTOM) != 0; }

int Padding() { return Scaled(6); }
int ArrowWidth() { return Scaled(13); }

// Measures everything again from the current font. Where Scaled(6) is 6, a text 40 pixels wide
// makes a tab of 52.
void Relayout(HWND hwnd) {
  TabControl* c = Get(hwnd);
  TextMeasurer measure(c->font);
  c->itemHeight = measure.Height() + Scaled(8);
  std::vector<int> widths;
  for (const Tab& t : c->tabs) widths.push_back(measure.Width(t.text) + 2 * Padding());
  RECT client;
  GetClientRect(hwnd, &client);
  c->strip.Layout(std::move(widths), client.right, ArrowWidth());
  // Follows Layout, because whether the selected tab is in view depends on the new widths.
  c->strip.EnsureVisible(c->selected);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The tab's rectangle in client coordinates (scrolled-out tabs lie outside).
RECT ItemRect(HWND hwnd, int i) {
  TabControl* c = Get(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  const int h = c->itemHeight;
  // Bottom tabs start at the strip's top edge, others end at its lower edge: a client 30 high with
  // tabs of 22 puts them at 8. A strip lower than its tabs starts them at 0.
  const int top = Bottom(hwnd) ? 0 : std::max(0, (int)client.bottom - h);
  return RECT{c->strip.Left(i), top, c->strip.Right(i), top + h};
}

// Takes the height and vertical place of the tab row from tab 0 and replaces only the sides.
RECT ArrowRect(HWND hwnd, bool forward) {
  TabControl* c = Get(hwnd);
  RECT r = ItemRect(hwnd, 0);
  r.left = c->strip.ArrowLeft(forward);
  r.right = r.left + ArrowWidth();
  return r;
}

bool Valid(const TabControl* c, int i) { return i >= 0 && i < (int)c->tabs.size(); }

// Sends no notification, so it serves both the user's choice, which TrySelect announces, and
// TCM_SETCURSEL. The caller checks the index.
void SetSelected(HWND hwnd, int i) {
  TabControl* c = Get(hwnd);
  c->selected = i;
  c->strip.EnsureVisible(i);
  InvalidateRect(hwnd, nullptr, FALSE);
}

// A change the user asked for: the parent may refuse it.
void TrySelect(HWND hwnd, int i) {
  TabControl* c = Get(hwnd);
  // Tapping the selected tab again sends nothing. With no tabs, the key handler's indexes fail the
  // same test.
  if (!Valid(c, i) || i == c->selected) return;
  NMHDR header = {};
  // During this call TCM_GETCURSEL still gives the old tab. A nonzero answer leaves it selected,
  // and TCN_SELCHANGE is not sent.
  if (NotifyParent(hwnd, &header, TCN_SELCHANGING)) return;
  // The parent may have destroyed the control while answering, and its state would be gone with
  // it.
  if (!IsWindow(hwnd)) return;
  SetSelected(hwnd, i);
  NotifyParent(hwnd, &header, TCN_SELCHANGE);
}

void FillRectColor(HDC dc, const RECT& r, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

// LineTo leaves out the end point, so callers pass one past the last pixel they want. The sides
// drawn by DrawTab therefore stop one short of the far edge, whose own line fills the corners.
void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF color) {
  HPEN pen = CreatePen(PS_SOLID, 1, color);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x0, y0, nullptr);
  LineTo(dc, x1, y1);
  // The pen has to leave the DC before it can be deleted.
  SelectObject(dc, old);
  DeleteObject(pen);
}

// One tab: its sides and its far edge (bottom for bottom tabs); the near
// edge is the page's and is left open for the selected tab.
void DrawTab(HDC dc, HWND hwnd, int i) {
  TabControl* c = Get(hwnd);
  const RECT r = ItemRect(hwnd, i);
  const bool selected = i == c->selected, bottom = Bottom(hwnd);
  const COLORREF edge = selected ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNSHADOW);
  RECT face = r;
  // Leaves the row on the page's side out of the face, so that filling an unselected tab does not
  // wipe out the page's line.
  if (bottom) face.top += 1; else face.bottom -= 1;
  if (!selected) FillRectColor(dc, face, GetSysColor(COLOR_3DLIGHT));
  // The rectangle's bottom is exclusive, so its last row is bottom - 1.
  const int farY = bottom ? r.bottom - 1 : r.top;
  const int nearY = bottom ? r.top : r.bottom - 1;
  // A side starts on the page's edge only where the tab joins the page.
  const int sideY = selected ? nearY : nearY + (bottom ? 1 : -1);
  Line(dc, r.left, sideY, r.left, farY, edge);
  Line(dc, r.right - 1, sideY, r.right - 1, farY, edge);
  Line(dc, r.left, farY, r.right, farY, edge);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  RECT text = face;
  DrawTextW(dc, c->tabs[i].text.c_str(), -1, &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (selected && c->focused) {
    RECT focus = text;
    InflateRect(&focus, -Scaled(2), -Scaled(2));
    DrawFocusRect(dc, &focus);
  }
}

void Paint(HWND hwnd, TabControl* c) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  // DrawTab sets no font of its own and relies on this one.
  HGDIOBJ oldFont = SelectObject(dc, ControlFont(c->font));
  // The page's edge along the strip, broken where the selected tab opens.
  const RECT band = ItemRect(hwnd, 0);
  const int nearY = Bottom(hwnd) ? band.top : band.bottom - 1;
  Line(dc, 0, nearY, client.right, nearY, RGB(0, 0, 0));
  for (int i = 0; i < (int)c->tabs.size(); i++)
    if (c->strip.Shown(i) && i != c->selected) DrawTab(dc, hwnd, i);
  // The selected tab comes after the others: its stretch of the page's line is first painted in
  // the window colour, then its sides are drawn down to that line.
  if (Valid(c, c->selected) && c->strip.Shown(c->selected)) {
    RECT open = ItemRect(hwnd, c->selected);
    open.top = nearY;
    open.bottom = nearY + 1;
    // The outermost pixel on each side stays, since the tab's own edges meet the line there. A tab
    // from 20 to 60 opens from 21 to 59.
    InflateRect(&open, -1, 0);
    FillRect(dc, &open, GetSysColorBrush(COLOR_WINDOW));
    DrawTab(dc, hwnd, c->selected);
  }
  // Drawn last so that no tab is painted over the arrows.
  if (c->strip.Overflows()) {
    DrawArrowButton(dc, ArrowRect(hwnd, false), false, false, c->strip.CanScroll(-1));
    DrawArrowButton(dc, ArrowRect(hwnd, true), false, true, c->strip.CanScroll(1));
  }
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

int HitTest(HWND hwnd, POINT pt) {
  TabControl* c = Get(hwnd);
  const RECT band = ItemRect(hwnd, 0);
  // The window can be higher than its tabs, and the space beside them hits nothing.
  if (pt.y < band.top || pt.y >= band.bottom) return TabStripModel::kNowhere;
  return c->strip.HitTest(pt.x);
}

void OnStylusDown(HWND hwnd, LPARAM lParam) {
  TabControl* c = Get(hwnd);
  const int hit = HitTest(hwnd, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  if (hit == TabStripModel::kArrowBack || hit == TabStripModel::kArrowForward) {
    // Scrolling only moves the view: the selection stays, even if its tab leaves the strip. A
    // repaint follows only if something moved.
    if (c->strip.Scroll(hit == TabStripModel::kArrowBack ? -1 : 1)) InvalidateRect(hwnd, nullptr, FALSE);
    return;
  }
  if (hit >= 0) TrySelect(hwnd, hit);
}

// A key it knows counts as handled even at either end, where the index is held in range and
// TrySelect finds nothing to change.
bool OnKey(HWND hwnd, WPARAM key) {
  TabControl* c = Get(hwnd);
  const int last = (int)c->tabs.size() - 1;
  switch (key) {
    case VK_LEFT: TrySelect(hwnd, std::max(0, c->selected - 1)); return true;
    case VK_RIGHT: TrySelect(hwnd, std::min(last, c->selected + 1)); return true;
    case VK_HOME: TrySelect(hwnd, 0); return true;
    case VK_END: TrySelect(hwnd, last); return true;
  }
  return false;
}

LRESULT InsertItem(HWND hwnd, int index, const TCITEMW* item) {
  TabControl* c = Get(hwnd);
  if (!item || index < 0) return -1;
  // An index past the end appends: 99 with three tabs becomes 3, which is also the value returned.
  index = std::min(index, (int)c->tabs.size());
  Tab tab;
  if ((item->mask & TCIF_TEXT) && item->pszText) tab.text = item->pszText;
  if (item->mask & TCIF_PARAM) tab.param = item->lParam;
  c->tabs.insert(c->tabs.begin() + index, std::move(tab));
  // The first tab is selected; later ones keep the selected tab selected.
  if (c->selected < 0) c->selected = 0;
  else if (index <= c->selected) c->selected++;
  Relayout(hwnd);
  return index;
}

LRESULT GetItem(HWND hwnd, int index, TCITEMW* item) {
  TabControl* c = Get(hwnd);
  if (!item || !Valid(c, index)) return FALSE;
  if (item->mask & TCIF_TEXT) CopyOut(c->tabs[index].text, item->pszText, item->cchTextMax);
  if (item->mask & TCIF_PARAM) item->lParam = c->tabs[index].param;
  return TRUE;
}

// Parts that the mask does not name stay as they were, and so does the text when pszText is null.
LRESULT SetItem(HWND hwnd, int index, const TCITEMW* item) {
  TabControl* c = Get(hwnd);
  if (!item || !Valid(c, index)) return FALSE;
  if ((item->mask & TCIF_TEXT) && item->pszText) c->tabs[index].text = item->pszText;
  if (item->mask & TCIF_PARAM) c->tabs[index].param = item->lParam;
  Relayout(hwnd);
  return TRUE;
}

const ControlBasics<TabControl> kBasics = {Paint, [](HWND hwnd, TabControl*, LPARAM) { Relayout(hwnd); }, nullptr, false};

LRESULT TabProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TabControl* c = nullptr;
  LRESULT result = 0;
  if (CommonControlMessage(hwnd, message, wParam, lParam, &c, kBasics, &result)) return result;
  switch (message) {
    case WM_CREATE:
      return 0;
    case WM_SIZE:
      Relayout(hwnd);
      return 0;
    case WM_GETDLGCODE:
      // Asks the dialog to leave the arrow keys to this control, where they change tabs instead of
      // moving the focus.
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      c->focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
    // Quick taps on an arrow can arrive as double clicks, and each should scroll.
    case WM_LBUTTONDBLCLK:
      OnStylusDown(hwnd, lParam);
      return 0;
    case WM_KEYDOWN:
      if (OnKey(hwnd, wParam)) return 0;
      break;
    case TCM_GETITEMCOUNT:
      return (LRESULT)c->tabs.size();
    case TCM_INSERTITEMW:
      return InsertItem(hwnd, (int)wParam, (const TCITEMW*)lParam);
    case TCM_GETITEMW:
      return GetItem(hwnd, (int)wParam, (TCITEMW*)lParam);
    case TCM_SETITEMW:
      return SetItem(hwnd, (int)wParam, (const TCITEMW*)lParam);
    case TCM_GETCURSEL:
      return c->selected;
    case TCM_SETCURSEL: {
      // An index out of range changes nothing. The owner asked for this change itself, so it hears
      // no TCN_ notification.
      if (!Valid(c, (int)wParam)) return -1;
      const int previous = c->selected;
      SetSelected(hwnd, (int)wParam);
      return previous;
    }
    case TCM_GETITEMRECT:
      if (!lParam || !Valid(c, (int)wParam)) return FALSE;
      *(RECT*)lParam = ItemRect(hwnd, (int)wParam);
      return TRUE;
    case TCM_HITTEST: {
      TCHITTESTINFO* info = (TCHITTESTINFO*)lParam;
      if (!info) return -1;
      const int hit = HitTest(hwnd, info->pt);
      info->flags = hit >= 0 ? TCHT_ONITEM : TCHT_NOWHERE;
      // Negative codes from the strip all come out as plain -1, so callers see only tab indexes or
      // a miss.
      return hit >= 0 ? hit : -1;
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

nlohmann::json ScreenRect(HWND hwnd, RECT r) {
  // A RECT is laid out as two points, so both corners are mapped in one call. A null target means
  // screen coordinates.
  MapWindowPoints(hwnd, nullptr, (POINT*)&r, 2);
  return {r.left, r.top, r.right, r.bottom};
}

// "items" and "selected" as for the list controls; "rects" gives each tab's
// screen rectangle (null while it is not shown), "arrows" the two scroll
// buttons when shown.
void DumpTab(HWND hwnd, nlohmann::json* object) {
  TabControl* c = Get(hwnd);
  if (!c) return;
  nlohmann::json items = nlohmann::json::array(), rects = nlohmann::json::array();
  for (int i = 0; i < (int)c->tabs.size(); i++) {
    items.push_back(WideToUtf8(c->tabs[i].text));
    // A tab out of view still adds a null entry, which keeps rects and items in step by index.
    rects.push_back(c->strip.Shown(i) ? ScreenRect(hwnd, ItemRect(hwnd, i)) : nlohmann::json());
  }
  (*object)["items"] = items;
  (*object)["selected"] = c->selected;
  (*object)["rects"] = rects;
  // Stays empty when the tabs fit. Otherwise the back arrow comes first, then the forward one.
  nlohmann::json arrows = nlohmann::json::array();
  if (c->strip.Overflows()) {
    arrows.push_back(ScreenRect(hwnd, ArrowRect(hwnd, false)));
    arrows.push_back(ScreenRect(hwnd, ArrowRect(hwnd, true)));
  }
  (*object)["arrows"] = arrows;
}

}  // namespace

void RegisterTabControlClass() {
  RegisterControlClass(WC_TABCONTROL, TabProc, false);
  RegisterDumpExtension(WC_TABCONTROL, DumpTab);
}
