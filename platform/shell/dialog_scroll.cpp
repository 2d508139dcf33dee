// SHIDIF_WANTSCROLLBAR: a dialog whose controls reach below its client area
// (a page of a sheet on the turned screen) scrolls vertically. A scroll bar
// control along the right edge shows only while there is something to
// scroll; its position moves every other control up; and a control that
// gets the focus, by a key or by the program, is brought into view.
#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/controls/controls.h"
#include "platform/shell/shell_internal.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/user.h"

namespace {

constexpr int kScrollBarId = 0x3021;

struct DialogScroll {
  WNDPROC proc;  // the dialog's own procedure
  HWND bar;      // none until the dialog first needs one
  int pos;       // pixels the controls are moved up by
};

std::mutex lock;
std::unordered_map<HWND, DialogScroll> scrolling;

bool Find(HWND dialog, DialogScroll* out) {
  std::lock_guard guard(lock);
  auto it = scrolling.find(dialog);
  if (it == scrolling.end()) return false;
  *out = it->second;
  return true;
}

void Store(HWND dialog, const DialogScroll& s) {
  std::lock_guard guard(lock);
  scrolling[dialog] = s;
}

RECT ClientRectOf(HWND dialog, HWND child) {
  RECT r;
  GetWindowRect(child, &r);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  ScreenToClient(dialog, &corners[0]);
  ScreenToClient(dialog, &corners[1]);
  return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// How far the controls reach down when not scrolled, with a small margin.
int ContentHeight(HWND dialog, const DialogScroll& s) {
  int bottom = 0;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
    if (c != s.bar) bottom = std::max(bottom, (int)ClientRectOf(dialog, c).bottom + s.pos);
  return bottom + DialogScale(2);
}

int ClientHeight(HWND dialog) {
  RECT client;
  GetClientRect(dialog, &client);
  return client.bottom;
}

void ScrollTo(HWND dialog, DialogScroll* s, int pos) {
  const int most = std::max(0, ContentHeight(dialog, *s) - ClientHeight(dialog));
  pos = std::clamp(pos, 0, most);
  if (pos != s->pos) {
    const int delta = pos - s->pos;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      if (c == s->bar) continue;
      RECT r = ClientRectOf(dialog, c);
      SetWindowPos(c, nullptr, r.left, r.top - delta, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    s->pos = pos;
    InvalidateRect(dialog, nullptr, TRUE);
  }
  if (s->bar) SetScrollPos(s->bar, SB_CTL, pos, TRUE);
}

// After a change of size: a bar when the controls do not fit, none when they do.
void Refit(HWND dialog) {
  DialogScroll s;
  if (!Find(dialog, &s)) return;
  RECT client;
  GetClientRect(dialog, &client);
  const int content = ContentHeight(dialog, s);
  if (content <= client.bottom) {
    if (s.bar) ShowWindow(s.bar, SW_HIDE);
    ScrollTo(dialog, &s, 0);
    Store(dialog, s);
    return;
  }
  const int width = GetSystemMetrics(SM_CXVSCROLL);
  if (!s.bar)
    s.bar = CreateWindowExW(0, u"SCROLLBAR", u"", WS_CHILD | SBS_VERT, 0, 0, 0, 0, dialog,
                            (HMENU)(intptr_t)kScrollBarId, nullptr, nullptr);
  if (!s.bar) return;
  MoveWindow(s.bar, client.right - width, 0, width, client.bottom, TRUE);
  SCROLLINFO info = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, content - 1, (UINT)client.bottom, 0, 0};
  SetScrollInfo(s.bar, SB_CTL, &info, FALSE);
  ShowWindow(s.bar, SW_SHOW);
  ScrollTo(dialog, &s, s.pos);
  Store(dialog, s);
}

void OnScroll(HWND dialog, DialogScroll* s, int code, int track) {
  const int page = ClientHeight(dialog);
  const int line = DialogScale(16);
  int pos = s->pos;
  switch (code) {
    case SB_LINEUP: pos -= line; break;
    case SB_LINEDOWN: pos += line; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = track; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = ContentHeight(dialog, *s); break;
    default: return;
  }
  ScrollTo(dialog, s, pos);
}

LRESULT ScrollingDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogScroll s;
  if (!Find(dialog, &s)) return DefWindowProcW(dialog, message, wParam, lParam);
  if (message == WM_VSCROLL && s.bar && (HWND)lParam == s.bar) {
    OnScroll(dialog, &s, LOWORD(wParam), (short)HIWORD(wParam));
    Store(dialog, s);
    return 0;
  }
  const LRESULT result = CallWindowProcW(s.proc, dialog, message, wParam, lParam);
  if (message == WM_SIZE) Refit(dialog);
  if (message == WM_NCDESTROY) {
    std::lock_guard guard(lock);
    scrolling.erase(dialog);
  }
  return result;
}

// Scrolls each scrolling dialog that holds the focused window so that its
// control holding it is wholly in view.
void BringIntoView(HWND focused) {
  HWND control = focused;
  for (HWND parent = GetParent(control); parent; control = parent, parent = GetParent(parent)) {
    DialogScroll s;
    if (!Find(parent, &s) || !s.bar || control == s.bar || !IsWindowVisible(s.bar)) continue;
    const RECT r = ClientRectOf(parent, control);
    const int height = ClientHeight(parent);
    if (r.top < 0) ScrollTo(parent, &s, s.pos + r.top);
    else if (r.bottom > height) ScrollTo(parent, &s, s.pos + std::min(r.top, (int)r.bottom - height));
    Store(parent, s);
  }
}

}  // namespace

void EnableDialogScroll(HWND dialog) {
  static std::once_flag hooked;
  std::call_once(hooked, [] { SetFocusChangeHook(BringIntoView); });
  DialogScroll s;
  if (Find(dialog, &s)) return;
  s = {(WNDPROC)GetWindowLongW(dialog, GWL_WNDPROC), nullptr, 0};
  Store(dialog, s);
  SetWindowLongW(dialog, GWL_WNDPROC, (LONG_PTR)ScrollingDialogProc);
  Refit(dialog);
}
