// The menu bar: a strip along the bottom of the screen with text, image and
// drop-down buttons and, at the right end, the input-panel button. Taps post
// the button's command to the owner; a drop-down opens its menu above it.
#include "platform/shell/menubar.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/base/device.h"
#include "platform/base/error.h"
#include "platform/base/resources.h"
#include "platform/base/wstr.h"
#include "platform/controls/button_control.h"
#include "platform/gdi/gdi.h"
#include "platform/shell/shell_internal.h"
#include "platform/shell/sip.h"
#include "platform/shell/taskbar.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/dump.h"
#include "platform/user/menu.h"
#include "platform/user/user.h"

// Draws and runs the strip of buttons at the bottom of the screen. SHCreateMenuBar builds a Bar,
// fills it through LoadButtons, creates the window, stores the pointer in its extra bytes and has
// Layout set the rectangles that painting and hit testing share. From then on MenuBarProc handles
// the input: a press is tracked from button-down to button-up, and a completed click goes to
// Activate, which toggles the input panel, opens a drop-down or posts WM_COMMAND. The window owns
// its Bar until WM_NCDESTROY, while a locked set of window handles serves lookup and repainting
// from outside.
#define WC_MENUBAR u"menu_worker"

namespace {

// Must differ from -1, which HitTest returns for no hit, and from the button indices, which start
// at 0.
const int kSipButton = -2;  // index of the input-panel button in hit tests

// One entry of the bar, separators included, so an index into the vector is also the button's
// position. The rectangle is in client coordinates and holds only what the last Layout computed.
struct BarButton {
  int kind = MBB_TEXT;
  int command = 0;
  std::u16string text;
  int image = -1;
  HMENU menu = nullptr;  // drop-down
  std::u16string tooltip;
  // Templates carry no state, so a button starts enabled and changes only through the TB_
  // messages.
  BYTE state = TBSTATE_ENABLED;
  RECT rect = {};
};

// Allocated by SHCreateMenuBar and reached through the window's extra bytes. WM_NCDESTROY deletes
// it, so a Bar pointer must not be used after a call that may destroy the window.
struct Bar {
  HWND owner = nullptr;
  HMENU menu = nullptr;  // holds the drop-downs; destroyed with the bar
  HBITMAP strip = nullptr;
  int imageCount = 0;
  bool sipButton = true;
  std::vector<BarButton> buttons;
  RECT sipRect = {};
  // Reset to -1 when a press ends or is cancelled, so it is meaningful only while a press is being
  // tracked.
  int pressed = -1;  // button under a press, or kSipButton
  PressTracker press;
  // Kept apart from the press, which is over by the time the menu opens; it keeps the button
  // highlighted while the menu is up.
  int open = -1;  // drop-down whose menu is showing
};

// Guards the set of handles only, not the contents of a Bar. It is not recursive and WM_NCDESTROY
// takes it, so do not destroy a bar while holding it.
std::mutex barsLock;
std::set<HWND> bars;

// Integer division rounds down: 11 pixels at 120 dpi give 1320 / 96 = 13.
int Scale(int pixels) { return pixels * Device().dpi / 96; }
// Null until SHCreateMenuBar has stored the pointer and again after WM_NCDESTROY. MenuBarProc and
// DumpMenuBar test for that; the other helpers rely on being called with a live bar.
Bar* Get(HWND hwnd) { return reinterpret_cast<Bar*>(GetWindowLongW(hwnd, 0)); }

int ImageWidth(const Bar* bar) {
  BITMAP info = {};
  // Without a usable strip, image buttons still get the room of a 16-pixel image at the current
  // dpi.
  if (!bar->strip || bar->imageCount <= 0 || !GetObjectW(bar->strip, sizeof(info), &info)) return Scale(16);
  // Images are square cells as high as the strip; a strip may be wider than
  // its images need (129 is 131 pixels for four 16-pixel images).
  return info.bmHeight;
}

// Lays the buttons out left to right with roomy padding, or with tight padding
// when the roomy layout would run under the input-panel button or off the bar.
void Layout(HWND hwnd) {
  Bar* bar = Get(hwnd);
  RECT client;
  GetClientRect(hwnd, &client);
  const int sipWidth = bar->sipButton ? Scale(24) : 0;
  bar->sipRect = bar->sipButton ? RECT{client.right - sipWidth, 0, client.right, client.bottom} : RECT{};
  HDC dc = GetDC(hwnd);
  // Text must be measured in the font that Paint selects, or captions would not fit their buttons.
  HGDIOBJ old = SelectObject(dc, DialogFont());
  // The tight pass overwrites the roomy rectangles and stands even if it is too wide as well. At
  // 96 dpi on a bar 240 wide with the panel button, 216 pixels are free: five captions of 30
  // pixels need 5 * 44 = 220 when roomy, so the tight pass runs and gives 5 * 38 = 190.
  for (bool tight : {false, true}) {
    int x = 0;
    for (BarButton& b : bar->buttons) {
      int width = 0;
      if (b.kind == MBB_SEPARATOR) {
        width = Scale(tight ? 4 : 6);
      } else if (b.kind == MBB_IMAGE) {
        width = ImageWidth(bar) + Scale(tight ? 6 : 10);
      } else {
        SIZE extent = {0, 0};
        GetTextExtentPoint32W(dc, b.text.c_str(), static_cast<int>(b.text.size()), &extent);
        width = tight ? static_cast<int>(extent.cx) + Scale(8)
                      : std::max(static_cast<int>(extent.cx) + Scale(14), Scale(36));
      }
      // A hidden button keeps its place in the vector with an empty rectangle, so indices do not
      // shift and a tap cannot hit it.
      if (b.state & TBSTATE_HIDDEN) width = 0;
      b.rect = {x, 0, x + width, client.bottom};
      x += width;
    }
    if (x <= client.right - sipWidth) break;
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
}

// Returns the first match, so with duplicate commands the later buttons cannot be reached. The
// pointer goes into the bar's vector and lasts only as long as that vector is unchanged.
BarButton* ByCommand(Bar* bar, int command) {
  for (BarButton& b : bar->buttons)
    if (b.kind != MBB_SEPARATOR && b.command == command) return &b;
  return nullptr;
}

// Enabled alone is not enough: state 0x05 (enabled and checked) is usable, 0x14 (enabled and
// indeterminate) is not. Painting, taps and the dump all use this one test.
bool Usable(const BarButton& b) {
  return b.kind != MBB_SEPARATOR && (b.state & TBSTATE_ENABLED) && !(b.state & (TBSTATE_INDETERMINATE | TBSTATE_HIDDEN));
}

// A button takes a tap when it is usable and its command can reach the
// owner: a modal dialog or message box disables the owner, and the buttons
// then take no taps, as the owner takes none. The input-panel button is not
// one of them: a modal form may need the panel for typing.
bool TakesTap(const Bar* bar, int index) {
  return index >= 0 && index < static_cast<int>(bar->buttons.size()) && Usable(bar->buttons[index]) &&
         IsWindowEnabled(bar->owner);
}

void DrawSipIcon(HDC dc, RECT r, bool on) {
  // A small keyboard: an outlined block with key dots; filled when the panel is up.
  int w = Scale(18), h = Scale(11);
  // Centres the icon: at 96 dpi in a 24 by 26 rectangle starting at 0, x is (24 - 18) / 2 = 3 and
  // y is (26 - 11) / 2 = 7.
  int x = (r.left + r.right - w) / 2, y = (r.top + r.bottom - h) / 2;
  RECT body = {x, y, x + w, y + h};
  HBRUSH white = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  FrameRect(dc, &body, white);
  // The keys take the bar colour when the block is filled, so that they stand out against the
  // white.
  HBRUSH keys = CreateSolidBrush(on ? SHELL_BAR_COLOR : SHELL_BAR_TEXT);
  if (on) FillRect(dc, &body, white);
  for (int row = 0; row < 2; row++)
    for (int col = 0; col < 4; col++) {
      // Keys are 2 units wide at a pitch of 4, so at 96 dpi the columns start 2, 6, 10 and 14
      // pixels into the 18-pixel block.
      RECT key = {x + Scale(2) + col * Scale(4), y + Scale(2) + row * Scale(4), x + Scale(4) + col * Scale(4),
                  y + Scale(4) + row * Scale(4)};
      FillRect(dc, &key, keys);
    }
  DeleteObject(keys);
}

void Paint(HWND hwnd) {
  Bar* bar = Get(hwnd);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH background = CreateSolidBrush(SHELL_BAR_COLOR);
  HBRUSH pressedBrush = CreateSolidBrush(SHELL_BAR_PRESSED);
  FillRect(dc, &client, background);
  HGDIOBJ oldFont = SelectObject(dc, DialogFont());
  SetBkMode(dc, TRANSPARENT);
  // The strip stays selected in this memory DC for the whole loop and must be deselected before
  // the DC goes, because a bitmap cannot be deleted while it is selected.
  HDC images = bar->strip ? CreateCompatibleDC(dc) : nullptr;
  HGDIOBJ oldImage = images ? SelectObject(images, bar->strip) : nullptr;
  int imageWidth = ImageWidth(bar);
  for (size_t i = 0; i < bar->buttons.size(); i++) {
    const BarButton& b = bar->buttons[i];
    RECT r = b.rect;
    if (b.state & TBSTATE_HIDDEN) continue;
    if (b.kind == MBB_SEPARATOR) {
      RECT line = {(r.left + r.right) / 2, r.top + Scale(4), (r.left + r.right) / 2 + Scale(1), r.bottom - Scale(4)};
      HBRUSH grey = CreateSolidBrush(SHELL_BAR_GRAYED);
      FillRect(dc, &line, grey);
      DeleteObject(grey);
      continue;
    }
    // A button looks pushed while the press is over it, while its menu is open, or while its state
    // says checked or pressed.
    bool pushed = (bar->pressed == static_cast<int>(i) && bar->press.Pushed()) || bar->open == static_cast<int>(i) ||
                  (b.state & (TBSTATE_CHECKED | TBSTATE_PRESSED));
    if (pushed) FillRect(dc, &r, pressedBrush);
    // An image button on a bar without a strip falls through to the text branch and shows its
    // caption, if it has one.
    if (b.kind == MBB_IMAGE && images) {
      BITMAP info = {};
      GetObjectW(bar->strip, sizeof(info), &info);
      int y = (r.top + r.bottom - info.bmHeight) / 2;
      // Cells lie side by side, so image 2 of a 16-pixel strip is copied from x = 32. Magenta
      // pixels are left out and let the background or the pressed colour show through.
      TransparentBlt(dc, r.left + (r.right - r.left - imageWidth) / 2, y, imageWidth, info.bmHeight, images,
                     b.image * imageWidth, 0, imageWidth, info.bmHeight, RGB(255, 0, 255));
      if (!Usable(b)) {  // grey it out by veiling with the bar colour's dots
        // Covers every second pixel of every second row, shifting the start by one on alternate
        // painted rows: rows 0 and 4 start at the left edge, row 2 one pixel further in.
        for (int yy = r.top; yy < r.bottom; yy += 2)
          for (int xx = r.left + (yy / 2) % 2; xx < r.right; xx += 2) SetPixel(dc, xx, yy, SHELL_BAR_COLOR);
      }
    } else {
      SetTextColor(dc, Usable(b) ? SHELL_BAR_TEXT : SHELL_BAR_GRAYED);
      DrawTextW(dc, b.text.c_str(), -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
  }
  if (images) {
    SelectObject(images, oldImage);
    DeleteDC(images);
  }
  if (bar->sipButton) {
    if (bar->pressed == kSipButton && bar->press.Pushed()) FillRect(dc, &bar->sipRect, pressedBrush);
    DrawSipIcon(dc, bar->sipRect, SipIsOn());
  }
  SelectObject(dc, oldFont);
  DeleteObject(background);
  DeleteObject(pressedBrush);
  EndPaint(hwnd, &ps);
}

// The input-panel button is tested first because even the tight layout may run under it.
// Separators can be returned too; callers turn them away with Usable.
int HitTest(Bar* bar, POINT pt) {
  if (bar->sipButton && PtInRect(&bar->sipRect, pt)) return kSipButton;
  for (size_t i = 0; i < bar->buttons.size(); i++)
    if (PtInRect(&bar->buttons[i].rect, pt)) return static_cast<int>(i);
  return -1;
}

void OpenDropDown(HWND hwnd, int index) {
  Bar* bar = Get(hwnd);
  BarButton& b = bar->buttons[index];
  RECT r = b.rect;
  // Maps the rectangle as two points to screen coordinates, which the menu call expects.
  MapWindowPoints(hwnd, nullptr, reinterpret_cast<POINT*>(&r), 2);
  bar->open = index;
  InvalidateRect(hwnd, nullptr, FALSE);
  // Paints the highlight now, because the menu call below does not return until the menu closes.
  UpdateWindow(hwnd);
  TPMPARAMS params = {sizeof(TPMPARAMS), r};
  // Menu and owner are copied out so that nothing in the Bar is needed once the menu is running.
  HMENU menu = b.menu;
  HWND owner = bar->owner;
  // Bottom alignment at the button's top edge makes the menu grow upwards, and the exclusion
  // rectangle in params keeps it off the button.
  TrackPopupMenuEx(menu, TPM_LEFTALIGN | TPM_BOTTOMALIGN, r.left, r.top, owner, &params);
  if (IsWindow(hwnd)) {  // the owner may have destroyed the bar meanwhile
    Get(hwnd)->open = -1;
    InvalidateRect(hwnd, nullptr, FALSE);
  }
}

void Activate(HWND hwnd, int index) {
  Bar* bar = Get(hwnd);
  if (index == kSipButton) {
    SipShowIM(SipIsOn() ? SIPF_OFF : SIPF_ON);
    return;
  }
  if (!TakesTap(bar, index)) return;
  const BarButton& b = bar->buttons[index];
  if (b.menu)
    OpenDropDown(hwnd, index);
  else
    PostMessageW(bar->owner, WM_COMMAND, MAKEWPARAM(b.command, 0), reinterpret_cast<LPARAM>(hwnd));
}

// Gives an empty rectangle when nothing is pressed; PtInRect is false for it, so stray moves never
// count as inside.
RECT PressedRect(Bar* bar) {
  if (bar->pressed == kSipButton) return bar->sipRect;
  if (bar->pressed >= 0) return bar->buttons[bar->pressed].rect;
  return {};
}

// Clears bits first and then sets, so a bit in both masks ends up set. Checking a button in state
// 0x04 gives 0x05. Returns TRUE for a known button even when nothing changed, and FALSE for an
// unknown command or a separator.
LRESULT SetState(HWND hwnd, WPARAM command, BYTE set, BYTE clear) {
  BarButton* b = ByCommand(Get(hwnd), static_cast<int>(command));
  if (!b) return FALSE;
  BYTE old = b->state;
  b->state = static_cast<BYTE>((b->state & ~clear) | set);
  if (old != b->state) {
    // Only the hidden bit affects widths; other changes need no more than a repaint.
    if ((old ^ b->state) & TBSTATE_HIDDEN) Layout(hwnd);
    InvalidateRect(hwnd, nullptr, FALSE);
  }
  return TRUE;
}

// Reads or writes the fields picked by dwMask on the first button with the command. Reading
// returns the index with separators counted, so a button after one caption and one separator gives
// 2. Writing returns TRUE, and both return -1 when nothing matches.
LRESULT ButtonInfo(HWND hwnd, WPARAM command, TBBUTTONINFOW* info, bool set) {
  Bar* bar = Get(hwnd);
  if (!info) return -1;
  for (size_t i = 0; i < bar->buttons.size(); i++) {
    BarButton& b = bar->buttons[i];
    if (b.kind == MBB_SEPARATOR || b.command != static_cast<int>(command)) continue;
    if (set) {
      if (info->dwMask & TBIF_STATE) b.state = info->fsState;
      if (info->dwMask & TBIF_IMAGE) b.image = info->iImage;
      if ((info->dwMask & TBIF_TEXT) && info->pszText) b.text = info->pszText;
      if (info->dwMask & TBIF_COMMAND) b.command = info->idCommand;
      // A new caption or hidden bit can change the widths, and with them the position of each
      // button to the right.
      Layout(hwnd);
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    }
    if (info->dwMask & TBIF_COMMAND) info->idCommand = b.command;
    if (info->dwMask & TBIF_IMAGE) info->iImage = b.image;
    if (info->dwMask & TBIF_STATE) info->fsState = b.state;
    if (info->dwMask & TBIF_STYLE) info->fsStyle = b.menu ? TBSTYLE_DROPDOWN : TBSTYLE_BUTTON;
    if (info->dwMask & TBIF_SIZE) info->cx = static_cast<WORD>(b.rect.right - b.rect.left);
    // Text is copied only if the caller supplies a buffer and its size in characters.
    if ((info->dwMask & TBIF_TEXT) && info->pszText && info->cchText > 0)
      WStrCopy(info->pszText, static_cast<size_t>(info->cchText), b.text.c_str());
    return static_cast<LRESULT>(i);
  }
  return -1;
}

LRESULT MenuBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Bar* bar = Get(hwnd);
  if (!bar) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_NCDESTROY: {
      {
        std::lock_guard guard(barsLock);
        bars.erase(hwnd);
      }
      // The bar's own menu holds the template's drop-downs; menus given
      // with SHCMBM_SETSUBMENU stay their giver's.
      if (bar->menu) DestroyMenu(bar->menu);
      if (bar->strip) DeleteObject(bar->strip);
      delete bar;
      SetWindowLongW(hwnd, 0, 0);
      break;
    }
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_MOUSEACTIVATE:
      return 3;  // MA_NOACTIVATE: the owner stays active
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      int hit = HitTest(bar, pt);
      if (hit != kSipButton && !TakesTap(bar, hit)) return 0;
      bar->pressed = hit;
      bar->press.Press();
      SetCapture(hwnd);
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_MOUSEMOVE: {
      POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT r = PressedRect(bar);
      if (bar->press.Move(PtInRect(&r, pt) != 0)) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    }
    case WM_LBUTTONUP: {
      if (!bar->press.Down()) return 0;
      POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      RECT r = PressedRect(bar);
      bar->press.Move(PtInRect(&r, pt) != 0);
      int index = bar->pressed;
      bool click = bar->press.Release();  // before the capture goes: losing it cancels
      bar->pressed = -1;
      if (GetCapture() == hwnd) ReleaseCapture();
      InvalidateRect(hwnd, nullptr, FALSE);
      if (click) Activate(hwnd, index);
      return 0;
    }
    case WM_CAPTURECHANGED:
      if (reinterpret_cast<HWND>(lParam) == hwnd) return 0;
      [[fallthrough]];
    case WM_CANCELMODE:
      bar->press.Cancel();
      bar->pressed = -1;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_SETTINGCHANGE:
      if (wParam == SETTINGCHANGE_RESET) {
        int height = MenuBarHeight();
        MoveWindow(hwnd, 0, GetSystemMetrics(SM_CYSCREEN) - height, GetSystemMetrics(SM_CXSCREEN), height, TRUE);
        Layout(hwnd);
      }
      return 0;
    case SHCMBM_GETSUBMENU: {
      BarButton* b = ByCommand(bar, static_cast<int>(lParam));
      return reinterpret_cast<LRESULT>(b ? b->menu : nullptr);
    }
    case SHCMBM_SETSUBMENU: {
      BarButton* b = ByCommand(bar, static_cast<int>(wParam));
      if (!b) return 0;
      HMENU previous = b->menu;
      b->menu = reinterpret_cast<HMENU>(lParam);
      return reinterpret_cast<LRESULT>(previous);
    }
    case SHCMBM_GETMENU:
      return reinterpret_cast<LRESULT>(bar->menu);
    case SHCMBM_OVERRIDEKEY:
      return TRUE;
    case TB_ENABLEBUTTON:
      return SetState(hwnd, wParam, LOWORD(lParam) ? TBSTATE_ENABLED : 0, LOWORD(lParam) ? 0 : TBSTATE_ENABLED);
    case TB_CHECKBUTTON:
      return SetState(hwnd, wParam, LOWORD(lParam) ? TBSTATE_CHECKED : 0, LOWORD(lParam) ? 0 : TBSTATE_CHECKED);
    case TB_PRESSBUTTON:
      return SetState(hwnd, wParam, LOWORD(lParam) ? TBSTATE_PRESSED : 0, LOWORD(lParam) ? 0 : TBSTATE_PRESSED);
    case TB_HIDEBUTTON:
      return SetState(hwnd, wParam, LOWORD(lParam) ? TBSTATE_HIDDEN : 0, LOWORD(lParam) ? 0 : TBSTATE_HIDDEN);
    case TB_INDETERMINATE:
      return SetState(hwnd, wParam, LOWORD(lParam) ? TBSTATE_INDETERMINATE : 0,
                      LOWORD(lParam) ? 0 : TBSTATE_INDETERMINATE);
    case TB_SETSTATE:
      return SetState(hwnd, wParam, static_cast<BYTE>(LOWORD(lParam)), 0xFF);
    case TB_GETSTATE: {
      BarButton* b = ByCommand(bar, static_cast<int>(wParam));
      return b ? b->state : -1;
    }
    case TB_ISBUTTONENABLED:
    case TB_ISBUTTONCHECKED:
    case TB_ISBUTTONPRESSED:
    case TB_ISBUTTONHIDDEN:
    case TB_ISBUTTONINDETERMINATE: {
      BarButton* b = ByCommand(bar, static_cast<int>(wParam));
      if (!b) return 0;
      BYTE bit = message == TB_ISBUTTONENABLED   ? TBSTATE_ENABLED
                 : message == TB_ISBUTTONCHECKED ? TBSTATE_CHECKED
                 : message == TB_ISBUTTONPRESSED ? TBSTATE_PRESSED
                 : message == TB_ISBUTTONHIDDEN  ? TBSTATE_HIDDEN
                                                 : TBSTATE_INDETERMINATE;
      return (b->state & bit) ? TRUE : FALSE;
    }
    case TB_BUTTONCOUNT:
      return static_cast<LRESULT>(bar->buttons.size());
    case TB_GETBUTTONINFOW:
      return ButtonInfo(hwnd, wParam, reinterpret_cast<TBBUTTONINFOW*>(lParam), false);
    case TB_SETBUTTONINFOW:
      return ButtonInfo(hwnd, wParam, reinterpret_cast<TBBUTTONINFOW*>(lParam), true);
    case TB_SETTOOLTIPS: {
      // One text per button that is not a separator, in order.
      const WCHAR* const* texts = reinterpret_cast<const WCHAR* const*>(lParam);
      size_t next = 0;
      for (BarButton& b : bar->buttons) {
        if (b.kind == MBB_SEPARATOR) continue;
        if (next >= wParam || !texts) break;
        b.tooltip = texts[next] ? texts[next] : u"";
        next++;
      }
      return TRUE;
    }
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Describes the bar as JSON. Rectangles are moved to screen coordinates by adding the window's
// corner; hidden buttons are listed too, with zero width.
void DumpMenuBar(HWND hwnd, nlohmann::json* object) {
  Bar* bar = Get(hwnd);
  if (!bar) return;
  nlohmann::json buttons = nlohmann::json::array();
  RECT window;
  GetWindowRect(hwnd, &window);
  for (const BarButton& b : bar->buttons) {
    nlohmann::json entry;
    entry["kind"] = b.kind == MBB_SEPARATOR ? "separator" : b.kind == MBB_IMAGE ? "image" : "text";
    if (b.kind != MBB_SEPARATOR) {
      entry["id"] = b.command;
      if (b.kind == MBB_IMAGE)
        entry["image"] = b.image;
      else
        entry["text"] = WideToUtf8(std::u16string_view(b.text));
      entry["enabled"] = Usable(b);
      entry["checked"] = (b.state & TBSTATE_CHECKED) != 0;
      entry["indeterminate"] = (b.state & TBSTATE_INDETERMINATE) != 0;
      entry["dropdown"] = b.menu != nullptr;
      entry["tooltip"] = WideToUtf8(std::u16string_view(b.tooltip));
    }
    entry["rect"] = {window.left + b.rect.left, window.top + b.rect.top, window.left + b.rect.right,
                     window.top + b.rect.bottom};
    buttons.push_back(entry);
  }
  (*object)["buttons"] = buttons;
  (*object)["sip"] = SipIsOn();
}

void RegisterMenuBarClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSW wc = {};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = MenuBarProc;
    // Room for the Bar pointer that Get reads; new windows start with it zeroed, which MenuBarProc
    // relies on.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.lpszClassName = WC_MENUBAR;
    RegisterClassW(&wc);
    RegisterDumpExtension(WC_MENUBAR, DumpMenuBar);
  });
}

// Fills the bar's buttons from the RT_MENUBAR template, or (SHCMBF_HMENU)
// one drop-down per popup of a menu resource.
bool LoadButtons(Bar* bar, const SHMENUBARINFO* info) {
  // This flag wins over the others: no resource is looked up and the bar has no buttons.
  if (info->dwFlags & SHCMBF_EMPTYBAR) return true;
  if (info->dwFlags & SHCMBF_HMENU) {
    bar->menu = LoadMenuW(info->hInstRes, MAKEINTRESOURCE(info->nToolBarId));
    if (!bar->menu) return false;
    for (int i = 0; i < GetMenuItemCount(bar->menu); i++) {
      BarButton b;
      // Holds 63 characters and the terminator; longer captions are cut.
      WCHAR text[64];
      GetMenuStringW(bar->menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
      b.text = text;
      b.menu = GetSubMenu(bar->menu, i);
      // Popups get command 0, so lookups by command cannot tell several of them apart. A plain
      // item keeps its identifier and becomes a button that posts it.
      b.command = b.menu ? 0 : static_cast<int>(GetMenuItemID(bar->menu, i));
      bar->buttons.push_back(b);
    }
    return true;
  }
  const ResourceEntry* entry = FindModuleResource(info->hInstRes, RT_MENUBAR, static_cast<int>(info->nToolBarId));
  if (!entry) return false;
  const MenuBarTemplate* tmpl = static_cast<const MenuBarTemplate*>(entry->data);
  if (tmpl->menuId) {
    bar->menu = LoadMenuW(info->hInstRes, MAKEINTRESOURCE(tmpl->menuId));
    // On failure the caller frees what the bar already holds.
    if (!bar->menu) return false;
  }
  for (int i = 0; i < tmpl->buttonCount; i++) {
    const MenuBarButton& t = tmpl->buttons[i];
    BarButton b;
    b.kind = t.kind;
    b.command = t.command;
    if (t.text) b.text = t.text;
    b.image = t.image;
    if (t.tooltip) b.tooltip = t.tooltip;
    // The bar's menu owns the drop-downs; DestroyMenu of it frees them.
    if (t.subMenu >= 0 && bar->menu) b.menu = GetSubMenu(bar->menu, t.subMenu);
    bar->buttons.push_back(b);
  }
  return true;
}

}  // namespace

int MenuBarHeight() { return 26 * Device().dpi / 96; }

BOOL SHCreateMenuBar(SHMENUBARINFO* info) {
  if (!info || !IsWindow(info->hwndParent)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Cleared up front so that a later failure leaves no stale handle with the caller.
  info->hwndMB = nullptr;
  RegisterMenuBarClass();
  ShellCreateTaskbar();
  Bar* bar = new Bar;
  bar->owner = info->hwndParent;
  bar->sipButton = !(info->dwFlags & SHCMBF_HIDESIPBUTTON);
  if (!LoadButtons(bar, info)) {
    if (bar->menu) DestroyMenu(bar->menu);
    delete bar;
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return FALSE;
  }
  // Loaded after the buttons, so a failure there has only the menu to free.
  if (info->nBmpId) {
    bar->strip = LoadBitmapW(info->hInstRes, MAKEINTRESOURCE(info->nBmpId));
    bar->imageCount = info->cBmpImages;
  }
  int height = MenuBarHeight();
  DWORD style = WS_POPUP | ((info->dwFlags & SHCMBF_HIDDEN) ? 0 : WS_VISIBLE);
  // As a popup the window is owned by hwndParent, not its child, so it is placed in screen
  // coordinates and is destroyed along with its owner.
  HWND hwnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, WC_MENUBAR, u"", style, 0,
                              GetSystemMetrics(SM_CYSCREEN) - height, GetSystemMetrics(SM_CXSCREEN), height,
                              info->hwndParent, nullptr, info->hInstRes, nullptr);
  if (!hwnd) {
    if (bar->menu) DestroyMenu(bar->menu);
    if (bar->strip) DeleteObject(bar->strip);
    delete bar;
    return FALSE;
  }
  // From here the window owns the Bar. The pointer must be in place before Layout, which reads it
  // back, and the repaint below draws what earlier paint messages could not.
  SetWindowLongW(hwnd, 0, reinterpret_cast<LONG_PTR>(bar));
  Layout(hwnd);
  InvalidateRect(hwnd, nullptr, FALSE);
  {
    std::lock_guard guard(barsLock);
    bars.insert(hwnd);
  }
  info->hwndMB = hwnd;
  return TRUE;
}

// Returns the first match in handle order, or none when the window has no bar.
HWND SHFindMenuBar(HWND owner) {
  std::lock_guard guard(barsLock);
  for (HWND bar : bars)
    if (GetParent(bar) == owner || GetWindow(bar, GW_OWNER) == owner) return bar;
  return nullptr;
}

void RepaintMenuBars() {
  std::vector<HWND> all;
  {
    // Copies the handles so that the lock is not held during calls into the window system.
    std::lock_guard guard(barsLock);
    all.assign(bars.begin(), bars.end());
  }
  for (HWND bar : all) InvalidateRect(bar, nullptr, FALSE);
}
