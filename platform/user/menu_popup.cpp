// TrackPopupMenu(Ex): the menu as a topmost popup window and a nested loop
// that takes the stylus and the keys until a pick, a tap outside or Escape.
#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>

#include "platform/base/device.h"
#include "platform/base/error.h"
#include "platform/base/wstr.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/dump.h"
#include "platform/user/menu_model.h"
#include "platform/user/user.h"

namespace {

// Shows a menu as a popup window and runs a nested message loop for each open level.
// TrackPopupMenuEx checks the handle, tells the owner and calls Track, which copies the items,
// lays them out, places and creates the window, then reads messages until there is an outcome. A
// submenu is a recursive Track call made through OpenSubmenu; a nonzero command travels back up
// and closes each level on its way. Track owns the level's record, and the window procedure and
// dump callback reach it through the window's extra bytes.
int Scale(int pixels) { return pixels * Device().dpi / 96; }

// items[i] and rects[i] describe the same item, so Layout must run before anything paints or
// hit-tests. The items are a copy, so changing the menu while it is open does not change what is
// shown.
struct Popup {
  HMENU menu = nullptr;
  std::vector<MenuItem> items;
  std::vector<RECT> rects;  // item rectangles, client coordinates
  int hot = -1;             // highlighted item
};

// Null until Track stores the pointer just after creating the window. The window is created hidden
// and shown only after that, so painting finds it set.
Popup* Get(HWND hwnd) { return reinterpret_cast<Popup*>(GetWindowLongW(hwnd, 0)); }

// Submenu items count as selectable. Painting, hit testing, the keys and the dump share this test,
// so an item drawn grey cannot be picked.
bool Selectable(const MenuItem& item) { return !(item.flags & (MF_SEPARATOR | MF_GRAYED | MF_DISABLED)); }

// The mark is centred 8 template pixels from the item's left edge, inside the 16 that Paint keeps
// free before the caption.
void DrawCheck(HDC dc, const RECT& item, bool radio, COLORREF color) {
  int size = Scale(7), cx = item.left + Scale(8), cy = (item.top + item.bottom) / 2;
  if (radio) {
    HBRUSH brush = CreateSolidBrush(color);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    // Ellipse leaves out its right and bottom edges, hence the + 1. With size 7 the box runs from
    // cx - 3 to cx + 4, which is seven pixels.
    Ellipse(dc, cx - size / 2, cy - size / 2, cx + size / 2 + 1, cy + size / 2 + 1);
    // The old objects go back first because GDI must not delete a brush that is still selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
    return;
  }
  HPEN pen = CreatePen(PS_SOLID, Scale(2), color);
  HGDIOBJ old = SelectObject(dc, pen);
  POINT tick[3] = {{cx - Scale(4), cy}, {cx - Scale(1), cy + Scale(3)}, {cx + Scale(4), cy - Scale(3)}};
  Polyline(dc, tick, 3);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void Paint(HWND hwnd) {
  Popup* p = Get(hwnd);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  // WM_ERASEBKGND draws nothing for this class, so this fill is the popup's only background.
  FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
  FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  HGDIOBJ oldFont = SelectObject(dc, DialogFont());
  SetBkMode(dc, TRANSPARENT);
  for (size_t i = 0; i < p->items.size(); i++) {
    const MenuItem& item = p->items[i];
    RECT r = p->rects[i];
    if (item.flags & MF_SEPARATOR) {
      RECT line = {r.left + Scale(2), (r.top + r.bottom) / 2, r.right - Scale(2), (r.top + r.bottom) / 2 + Scale(1)};
      FillRect(dc, &line, GetSysColorBrush(COLOR_GRAYTEXT));
      continue;
    }
    bool hot = static_cast<int>(i) == p->hot;
    if (hot) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    // Disabled is tested before hot, so a disabled item keeps its grey text whatever the
    // highlight.
    COLORREF color = !Selectable(item) ? GetSysColor(COLOR_GRAYTEXT)
                     : hot            ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                      : GetSysColor(COLOR_MENUTEXT);
    SetTextColor(dc, color);
    if (item.flags & MF_CHECKED) DrawCheck(dc, r, (item.flags & MFT_RADIOCHECK) != 0, color);
    RECT text = r;
    // These margins must match the 16 + 12 that Layout adds to each caption, or the widest item
    // would be cut.
    text.left += Scale(16);
    text.right -= Scale(12);
    // DT_NOPREFIX draws an ampersand as it stands, which agrees with the plain text width measured
    // in Layout.
    DrawTextW(dc, item.text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (item.flags & MF_POPUP) {
      RECT arrow = r;
      arrow.right -= Scale(4);
      DrawTextW(dc, u"\u25B8", -1, &arrow, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
  }
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

// Handles only drawing and activation. Stylus and key messages are consumed by the loop in Track
// and are not dispatched to this procedure.
LRESULT PopupProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEACTIVATE:
      return 3;  // MA_NOACTIVATE: the owner stays active while the menu is up
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void DumpPopup(HWND hwnd, nlohmann::json* object) {
  Popup* p = Get(hwnd);
  if (!p) return;
  nlohmann::json items = nlohmann::json::array();
  RECT window;
  GetWindowRect(hwnd, &window);
  for (size_t i = 0; i < p->items.size(); i++) {
    const MenuItem& item = p->items[i];
    const RECT& r = p->rects[i];
    nlohmann::json entry;
    // Item rectangles are client coordinates; adding the window origin gives screen ones, since
    // the WS_POPUP window has no border. With the window at (40, 60), an item at (1, 1) is
    // reported at (41, 61).
    entry["rect"] = {window.left + r.left, window.top + r.top, window.left + r.right, window.top + r.bottom};
    if (item.flags & MF_SEPARATOR) {
      entry["separator"] = true;
    } else {
      entry["text"] = WideToUtf8(std::u16string_view(item.text));
      entry["id"] = (item.flags & MF_POPUP) ? 0 : item.id;
      entry["enabled"] = Selectable(item);
      entry["checked"] = (item.flags & MF_CHECKED) != 0;
      if (item.flags & MF_POPUP) entry["popup"] = true;
    }
    items.push_back(entry);
  }
  (*object)["items"] = items;
  (*object)["selected"] = p->hot;
}

void RegisterPopupClass() {
  // Every Track call comes through here, from whichever thread; the flag lets the class and its
  // dump callback be registered once.
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = PopupProc;
    // Room for the Popup pointer that Track stores at offset 0.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.lpszClassName = WC_POPUPMENU;
    RegisterClassW(&wc);
    RegisterDumpExtension(WC_POPUPMENU, DumpPopup);
  });
}

// Lays the items out and returns the popup's size.
SIZE Layout(Popup* p) {
  // No window exists yet, so the screen DC does the measuring. The font must be the one Paint
  // selects.
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, DialogFont());
  // 60 is the narrowest popup, and y starts below the one-pixel frame.
  int width = Scale(60), y = Scale(1);
  int itemHeight = Scale(20), separatorHeight = Scale(7);
  for (const MenuItem& item : p->items) {
    SIZE extent = {0, 0};
    if (!(item.flags & MF_SEPARATOR))
      GetTextExtentPoint32W(dc, item.text.c_str(), static_cast<int>(item.text.size()), &extent);
    // At 96 dpi a caption 50 pixels wide needs 50 + 28 = 78, and the frame added after the loop
    // makes 80.
    width = std::max(width, static_cast<int>(extent.cx) + Scale(16 + 12));
    int h = (item.flags & MF_SEPARATOR) ? separatorHeight : itemHeight;
    // The right edge stays 0 for now because the common width is known only after the widest
    // caption.
    p->rects.push_back({Scale(1), y, 0, y + h});
    y += h;
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  width += Scale(2);
  for (RECT& r : p->rects) r.right = width - Scale(1);
  // At 96 dpi two items with a separator between them give 1 + 20 + 7 + 20 + 1 = 49 pixels of
  // height.
  return {width, y + Scale(1)};
}

// Alignment comes first, then the excluded rectangle, then the screen edges, so staying on the
// screen outranks avoiding the rectangle.
RECT Place(SIZE size, UINT flags, int x, int y, const RECT* exclude) {
  if (flags & TPM_RIGHTALIGN)
    x -= size.cx;
  else if (flags & TPM_CENTERALIGN)
    x -= size.cx / 2;
  if (flags & TPM_BOTTOMALIGN)
    y -= size.cy;
  else if (flags & TPM_VCENTERALIGN)
    y -= size.cy / 2;
  int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
  RECT r = {x, y, x + size.cx, y + size.cy};
  RECT overlap;
  // The popup moves only vertically, and only on a real overlap. With an exclusion from 300 to
  // 320, a popup 100 high at y 290 moves up by 90 to span 200 to 300.
  if (exclude && IntersectRect(&overlap, &r, exclude)) {
    // Above the excluded rectangle when it fits there, else below it.
    if (exclude->top - size.cy >= 0)
      OffsetRect(&r, 0, exclude->top - r.bottom);
    else
      OffsetRect(&r, 0, exclude->bottom - r.top);
  }
  if (r.right > screenW) OffsetRect(&r, screenW - r.right, 0);
  // Left is corrected after right, and top after bottom, so a popup larger than the screen keeps
  // its top left corner visible.
  if (r.left < 0) OffsetRect(&r, -r.left, 0);
  if (r.bottom > screenH) OffsetRect(&r, 0, screenH - r.bottom);
  if (r.top < 0) OffsetRect(&r, 0, -r.top);
  return r;
}

// Returns -1 on the frame. Separators and disabled items do return their index, so the caller must
// still ask Selectable.
int ItemAt(HWND popup, POINT screen) {
  Popup* p = Get(popup);
  POINT pt = screen;
  ScreenToClient(popup, &pt);
  for (size_t i = 0; i < p->rects.size(); i++)
    if (PtInRect(&p->rects[i], pt)) return static_cast<int>(i);
  return -1;
}

void SetHot(HWND popup, int hot) {
  Popup* p = Get(popup);
  // Stylus moves within one item end here without a repaint.
  if (p->hot == hot) return;
  p->hot = hot;
  InvalidateRect(popup, nullptr, FALSE);
}

// The next selectable item from `from` in direction `step`, wrapping.
int NextSelectable(Popup* p, int from, int step) {
  int n = static_cast<int>(p->items.size());
  // With no highlight the search starts just outside the list, so Down lands on the first item and
  // Up on the last.
  int start = from >= 0 ? from : (step > 0 ? -1 : n);
  // k runs up to n, so the starting item is tried last and a lone selectable item finds itself. An
  // empty menu falls through to -1.
  for (int k = 1; k <= n; k++) {
    // The second modulo lifts negative remainders: with 5 items, going up from 0 gives -1 % 5 =
    // -1, then (-1 + 5) % 5 = 4.
    int i = ((start + step * k) % n + n) % n;
    if (Selectable(p->items[i])) return i;
  }
  return -1;
}

// kNone keeps the loop running. Only kPicked lets Track return a command; the other two give 0.
enum class Outcome { kNone, kPicked, kCancelled, kQuit };

// Declared early because OpenSubmenu and Track call each other.
UINT Track(HMENU menu, UINT flags, int x, int y, HWND owner, const RECT* exclude, int depth);

// Opens the submenu of item `index` beside it; a pick there ends everything.
UINT OpenSubmenu(HWND popup, int index, UINT flags, HWND owner, int depth) {
  Popup* p = Get(popup);
  RECT r = p->rects[index];
  POINT corner = {r.right, r.top};
  ClientToScreen(popup, &corner);
  // The alignment bits are removed so that the submenu's top left starts at the item's top right
  // corner; TPM_RIGHTALIGN would lay it over its parent.
  return Track(p->items[index].popup, flags & ~(TPM_RIGHTALIGN | TPM_CENTERALIGN | TPM_BOTTOMALIGN | TPM_VCENTERALIGN),
               corner.x, corner.y, owner, nullptr, depth + 1);
}

bool IsStylus(UINT message) {
  return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP || message == WM_MOUSEMOVE ||
         message == WM_LBUTTONDBLCLK;
}

// Runs the loop for one popup level; returns the picked command or 0.
UINT Track(HMENU menu, UINT flags, int x, int y, HWND owner, const RECT* exclude, int depth) {
  // Levels 0 to 8 may open. The limit ends the recursion for a menu that contains itself, and the
  // 0 reads as a cancel to the level above.
  if (depth > 8) return 0;
  RegisterPopupClass();
  Popup* p = new Popup;
  p->menu = menu;
  p->items = MenuItems(menu);
  SIZE size = Layout(p);
  RECT at = Place(size, flags, x, y, exclude);
  HWND popup = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, WC_POPUPMENU, u"", WS_POPUP,
                               at.left, at.top, at.right - at.left, at.bottom - at.top, owner, nullptr, nullptr,
                               nullptr);
  if (!popup) {
    delete p;
    return 0;
  }
  // Must come before ShowWindow, because the first WM_PAINT reads this pointer.
  SetWindowLongW(popup, 0, reinterpret_cast<LONG_PTR>(p));
  // A menu opened by tap-and-hold comes while a control holds the stylus;
  // that press ends here (the control hears WM_CAPTURECHANGED), and the
  // release that follows does not pick.
  if (depth == 0 && GetCapture()) ReleaseCapture();
  ShowWindow(popup, SW_SHOWNA);
  UpdateWindow(popup);

  Outcome outcome = Outcome::kNone;
  UINT command = 0;
  bool pressed = false;  // a stylus press began on this popup
  while (outcome == Outcome::kNone) {
    // A message dispatched below may destroy the owner, so this is checked before each wait.
    if (owner && !IsWindow(owner)) {
      outcome = Outcome::kCancelled;
      break;
    }
    MSG msg;
    // No window or range filter: timers and paints of the thread's other windows keep working
    // while the menu is open.
    BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // This loop has taken WM_QUIT off the queue, so it is posted again for the loop outside.
      // Nested levels pass it outward one by one.
      if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
      outcome = Outcome::kQuit;
      break;
    }
    if (IsStylus(msg.message)) {
      POINT pt = {GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
      // The position is relative to whichever window got the message; screen coordinates let one
      // test serve them all.
      if (msg.hwnd) ClientToScreen(msg.hwnd, &pt);
      RECT bounds;
      GetWindowRect(popup, &bounds);
      // Kept apart from the item index: a tap on the frame, a separator or a disabled item leaves
      // the menu open, while one outside closes it.
      bool inside = PtInRect(&bounds, pt) != 0;
      int item = inside ? ItemAt(popup, pt) : -1;
      bool selectable = item >= 0 && Selectable(p->items[item]);
      if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK) {
        if (!inside) {
          outcome = Outcome::kCancelled;  // a tap outside closes the menu and is swallowed
          break;
        }
        pressed = true;
        SetHot(popup, selectable ? item : -1);
      } else if (msg.message == WM_MOUSEMOVE) {
        // Moves count only after a press on this popup, so dragging in from elsewhere highlights
        // nothing.
        if (pressed) SetHot(popup, selectable ? item : -1);
      } else if (pressed) {  // WM_LBUTTONUP: a pick counts only on release over an enabled item
        pressed = false;
        SetHot(popup, selectable ? item : -1);
        if (selectable) {
          if (p->items[item].flags & MF_POPUP) {
            command = OpenSubmenu(popup, item, flags, owner, depth);
            // Zero means the submenu was dismissed, and this level stays open.
            if (command) outcome = Outcome::kPicked;
          } else {
            // Zero also stands for no pick, so a command that must be noticed needs a nonzero id.
            command = p->items[item].id;
            outcome = Outcome::kPicked;
          }
        }
      }
      // Stylus messages are not dispatched while the menu is open, so the windows beneath do not
      // react.
      continue;
    }
    if (msg.message == WM_KEYDOWN) {
      switch (msg.wParam) {
        case VK_DOWN:
          SetHot(popup, NextSelectable(p, p->hot, 1));
          break;
        case VK_UP:
          SetHot(popup, NextSelectable(p, p->hot, -1));
          break;
        case VK_ESCAPE:
        case VK_LEFT:
          // Left steps back out of a submenu but does nothing at the top level, where only Escape
          // closes.
          if (msg.wParam == VK_ESCAPE || depth > 0) outcome = Outcome::kCancelled;
          break;
        case VK_RETURN:
        case VK_RIGHT:
          // Right opens a submenu but never picks a command. The highlight is either -1 or a
          // selectable item, so no further check is needed.
          if (p->hot >= 0 && (p->items[p->hot].flags & MF_POPUP)) {
            command = OpenSubmenu(popup, p->hot, flags, owner, depth);
            if (command) outcome = Outcome::kPicked;
          } else if (p->hot >= 0 && msg.wParam == VK_RETURN) {
            command = p->items[p->hot].id;
            outcome = Outcome::kPicked;
          }
          break;
      }
      continue;
    }
    if (msg.message == WM_KEYUP || msg.message == WM_CHAR) continue;  // the menu owns the keys
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  // The window goes before its record, since messages sent during destruction can still look it
  // up.
  DestroyWindow(popup);
  delete p;
  return outcome == Outcome::kPicked ? command : 0;
}

}  // namespace

BOOL TrackPopupMenuEx(HMENU menu, UINT flags, int x, int y, HWND owner, LPTPMPARAMS params) {
  if (!IsMenu(menu)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  bool notify = !(flags & TPM_NONOTIFY);
  // Sent rather than posted, and before Track copies the items, so changes the owner makes while
  // handling it appear in the popup.
  if (notify && owner) SendMessageW(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
  UINT command = Track(menu, flags, x, y, owner, params ? &params->rcExclude : nullptr, 0);
  // With TPM_RETURNCMD the command is only returned; no WM_COMMAND is posted.
  if (flags & TPM_RETURNCMD) return static_cast<BOOL>(command);
  // Posted, so the owner handles it after this call has returned. Only the low 16 bits of the
  // command fit in the message.
  if (command && notify && owner) PostMessageW(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  return command ? TRUE : FALSE;
}

// The reserved and ignored arguments are dropped, so nothing is excluded from the popup's
// position.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* ignored) {
  return TrackPopupMenuEx(menu, flags, x, y, owner, nullptr);
}
