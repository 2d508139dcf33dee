// The taskbar strip: the active window's title on the left, the device clock
// on the right, and an "ok" button for dialogs that asked for one. It
// repaints when the minute turns or a dialog's activation changes.
#include "platform/shell/taskbar.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/base/device.h"
#include "platform/base/wstr.h"
#include "platform/controls/button_control.h"
#include "platform/controls/button_static.h"
#include "platform/controls/property_sheet.h"
#include "platform/gdi/gdi.h"
#include "platform/shell/shell_internal.h"
#include "platform/user/dialog.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/dump.h"
#include "platform/user/message_box.h"
#include "platform/user/user.h"

namespace {

// Taken for changes to the two variables below. It is not recursive, so functions here let go of
// it before calling anything that locks it again. The Strip's own fields are not under it.
std::mutex lock;
HWND taskbar = nullptr;
// A handle stays here until SetDoneButton(dialog, false). HasDoneButton also asks IsWindow, so an
// entry left by a destroyed dialog counts as no button.
std::set<HWND> doneDialogs;

// What the strip showed last, kept so Refresh can tell whether anything changed. WM_CREATE
// allocates it, the window's extra bytes hold the pointer, and WM_NCDESTROY frees it.
struct Strip {
  std::u16string title;
  std::u16string clock;
  HWND active = nullptr;
  PressTracker press;  // on the "ok" button
};

// Converts 96 dpi pixels to device pixels, rounding down: 13 gives 26 at 192 dpi and 16 (from
// 16.25) at 120.
int Scale(int pixels) { return pixels * Device().dpi / 96; }

// Null before WM_CREATE has stored the Strip and after WM_NCDESTROY has cleared it, hence the null
// checks in the mouse cases.
Strip* Get(HWND hwnd) { return reinterpret_cast<Strip*>(GetWindowLongW(hwnd, 0)); }

// The window the strip speaks for: the active one, or its top-level owner.
HWND ShownWindow() {
  HWND active = GetActiveWindow();
  while (active && (GetWindowLongW(active, GWL_STYLE) & WS_CHILD)) active = GetParent(active);
  // An active strip counts as no window, so it never shows its own title.
  return active == taskbar ? nullptr : active;
}

std::u16string ClockText() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  WCHAR text[16];
  // 24-hour time with no leading zero on the hour: 9:05, 23:59.
  wnsprintfW(text, 16, u"%d:%02d", now.wHour, now.wMinute);
  return text;
}

// The clock shows minutes, so the strip wakes once a minute, on the minute
// (activation changes repaint it through the dialog hook).
void ArmClock(HWND hwnd) {
  SYSTEMTIME now;
  GetLocalTime(&now);
  // At 12:34:56.250 this is 60000 - 56250 = 3750 ms. Exactly on the minute it is 60000, so the
  // wait is never zero.
  UINT untilNextMinute = 60000u - (now.wSecond * 1000u + now.wMilliseconds) % 60000u;
  // Setting timer 1 again replaces its interval. Each tick calls this anew, so a late tick does
  // not shift the later ones.
  SetTimer(hwnd, 1, untilNextMinute, nullptr);
}

// Paint and OnOk both take the button's place from here, so what is drawn and what can be tapped
// agree. With a client 240 wide at 96 dpi it spans x 170 to 194, over the full height.
RECT OkRect(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  // Left of the room kept for the clock ("23:59" and a margin).
  return {client.right - Scale(70), 0, client.right - Scale(46), client.bottom};
}

// True when something shown changed.
bool Refresh(HWND hwnd) {
  // Needs an existing Strip. The new values are stored even when the caller ignores the answer.
  Strip* s = Get(hwnd);
  HWND active = ShownWindow();
  // Zeroed so that no active window gives an empty title. The buffer cuts a longer title at 127
  // characters.
  WCHAR title[128] = {};
  if (active) GetWindowTextW(active, title, 128);
  std::u16string clock = ClockText();
  bool changed = s->active != active || s->title != title || s->clock != clock;
  s->active = active;
  s->title = title;
  s->clock = clock;
  return changed;
}

void Paint(HWND hwnd) {
  Strip* s = Get(hwnd);
  // Reading the state again here means that RepaintTaskbar only has to invalidate: the new title
  // and button are picked up when the paint comes.
  Refresh(hwnd);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  HBRUSH bar = CreateSolidBrush(SHELL_BAR_COLOR);
  // The whole client area must be filled, since WM_ERASEBKGND claims to have erased it without
  // drawing.
  FillRect(dc, &client, bar);
  DeleteObject(bar);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, SHELL_BAR_TEXT);
  LOGFONTW lf = {};
  // A negative height asks for the character height rather than the cell height.
  lf.lfHeight = -Scale(13);
  lf.lfWeight = FW_BOLD;
  WStrCopy(lf.lfFaceName, LF_FACESIZE, u"Tahoma");
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE clockSize = {0, 0};
  // The clock is measured first because the title gets the room it leaves.
  GetTextExtentPoint32W(dc, s->clock.c_str(), static_cast<int>(s->clock.size()), &clockSize);
  RECT clock = client;
  clock.right -= Scale(4);
  clock.left = clock.right - clockSize.cx - Scale(6);  // slack for the measured width
  DrawTextW(dc, s->clock.c_str(), -1, &clock, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
  RECT title = client;
  title.left += Scale(6);
  // The title stops short of the clock, or of the button when that lies further left. For a client
  // 240 wide at 96 dpi and a clock text 30 wide, clock.left is 200 and the button starts at 170,
  // so the title ends at 166.
  title.right = (HasDoneButton(s->active) ? std::min(clock.left, OkRect(hwnd).left) : clock.left) - Scale(4);
  DrawTextW(dc, s->title.c_str(), -1, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
  if (HasDoneButton(s->active)) {
    RECT ok = OkRect(hwnd);
    if (s->press.Pushed()) {
      HBRUSH pressed = CreateSolidBrush(SHELL_BAR_PRESSED);
      FillRect(dc, &ok, pressed);
      DeleteObject(pressed);
    }
    DrawTextW(dc, u"ok", -1, &ok, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  // The font must be out of the DC before it is deleted.
  SelectObject(dc, old);
  DeleteObject(font);
  EndPaint(hwnd, &ps);
}

bool OnOk(HWND hwnd, LPARAM lParam) {
  RECT ok = OkRect(hwnd);
  // The signed macros matter: under capture the stylus can be left of or above the strip, which
  // gives negative coordinates.
  POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  return PtInRect(&ok, pt) != 0;
}

LRESULT TaskbarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Strip* s = Get(hwnd);
  switch (message) {
    case WM_CREATE:
      SetWindowLongW(hwnd, 0, reinterpret_cast<LONG_PTR>(new Strip));
      ArmClock(hwnd);
      return 0;
    case WM_NCDESTROY:
      delete s;
      SetWindowLongW(hwnd, 0, 0);
      {
        std::lock_guard guard(lock);
        if (taskbar == hwnd) taskbar = nullptr;
      }
      break;
    case WM_TIMER:
      // Arm again first: the timer would otherwise repeat at the partial-minute interval it was
      // last given.
      ArmClock(hwnd);
      if (Refresh(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_ERASEBKGND:
      // Nonzero means "erased". Paint covers everything itself, so a separate erase would only
      // flicker.
      return 1;
    case WM_MOUSEACTIVATE:
      return 3;  // MA_NOACTIVATE: the strip never takes the activation
    case WM_LBUTTONDOWN:
      // Tests the window recorded by the last Refresh, so the tap goes to the dialog the strip is
      // showing.
      if (s && HasDoneButton(s->active) && OnOk(hwnd, lParam)) {
        s->press.Press();
        // With the capture, moves and the release arrive even when the stylus leaves the strip.
        SetCapture(hwnd);
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_MOUSEMOVE:
      if (s && s->press.Move(OnOk(hwnd, lParam))) InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_LBUTTONUP:
      if (s && s->press.Down()) {
        s->press.Move(OnOk(hwnd, lParam));
        bool click = s->press.Release();  // before the capture goes: losing it cancels
        if (GetCapture() == hwnd) ReleaseCapture();
        InvalidateRect(hwnd, nullptr, FALSE);
        // Asked again because the dialog may have closed or dropped its button during the press.
        // The command is posted, so the strip does not wait for the dialog to handle it.
        if (click && HasDoneButton(s->active))
          PostMessageW(s->active, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      }
      return 0;
    case WM_CAPTURECHANGED:
      // lParam is the window gaining the capture. A press still down when another window takes it
      // is dropped without a click.
      if (s && reinterpret_cast<HWND>(lParam) != hwnd && s->press.Down()) {
        s->press.Cancel();
        InvalidateRect(hwnd, nullptr, FALSE);
      }
      return 0;
    case WM_SETTINGCHANGE:
      // Sent after a rotation: the strip takes the screen's new width.
      if (wParam == SETTINGCHANGE_RESET)
        MoveWindow(hwnd, 0, 0, GetSystemMetrics(SM_CXSCREEN), TaskbarHeight(), TRUE);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void DumpTaskbar(HWND hwnd, nlohmann::json* object) {
  Strip* s = Get(hwnd);
  if (!s) return;
  if (Refresh(hwnd)) InvalidateRect(hwnd, nullptr, FALSE);  // the screen catches up with what is reported
  (*object)["title"] = WideToUtf8(std::u16string_view(s->title));
  (*object)["clock"] = WideToUtf8(std::u16string_view(s->clock));
  (*object)["done"] = HasDoneButton(s->active);
  (*object)["sip"] = SipIsOn();
  (*object)["beeps"] = MessageBeepCount();
}

}  // namespace

HWND ShellCreateTaskbar() {
  {
    std::lock_guard guard(lock);
    // A destroyed strip does not count, so a later call can create a new one.
    if (taskbar && IsWindow(taskbar)) return taskbar;
  }
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = TaskbarProc;
    // Room for the Strip pointer that Get reads at offset 0.
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.lpszClassName = WC_TASKBAR;
    RegisterClassW(&wc);
    RegisterDumpExtension(WC_TASKBAR, DumpTaskbar);
    // The dialog code calls this when a dialog is activated, deactivated or destroyed, so title
    // and button follow without waiting for the clock.
    SetDialogActivationHook(RepaintTaskbar);
    SetPropertySheetChrome(FitPropertySheet);
  });
  // Created with the lock free, because TaskbarProc runs on this thread and takes the lock itself
  // in some messages.
  HWND hwnd = CreateWindowExW(WS_EX_TOPMOST | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, WC_TASKBAR, u"", WS_POPUP | WS_VISIBLE,
                              0, 0, GetSystemMetrics(SM_CXSCREEN), TaskbarHeight(), nullptr, nullptr, nullptr, nullptr);
  std::lock_guard guard(lock);
  taskbar = hwnd;
  return hwnd;
}

void SetDoneButton(HWND dialog, bool on) {
  {
    std::lock_guard guard(lock);
    if (on)
      doneDialogs.insert(dialog);
    else
      doneDialogs.erase(dialog);
  }
  // Outside the block above, since RepaintTaskbar takes the same lock.
  RepaintTaskbar();
}

bool HasDoneButton(HWND dialog) {
  std::lock_guard guard(lock);
  return dialog && doneDialogs.count(dialog) && IsWindow(dialog);
}

void RepaintTaskbar() {
  HWND hwnd;
  {
    std::lock_guard guard(lock);
    // Copied out so that InvalidateRect runs without the lock. Before the strip exists there is
    // nothing to repaint.
    hwnd = taskbar;
  }
  if (hwnd) InvalidateRect(hwnd, nullptr, FALSE);
}
