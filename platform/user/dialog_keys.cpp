// The dialog manager's keys: Tab and Shift+Tab between tab stops, arrows
// within a group, Enter for the default button, Escape for IDCANCEL.
#include "platform/controls/controls.h"  // constants only: BS_*, BN_*, EM_SETSEL
#include "platform/user/dialog_internal.h"
#include "platform/user/input.h"

namespace {

DWORD StyleOf(HWND window) { return static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)); }

bool Usable(HWND control) { return IsWindowVisible(control) && IsWindowEnabled(control); }

// The dialog's direct child that holds `window` (a control's own children,
// such as a combo box's edit, count as the control).
HWND DirectChild(HWND dialog, HWND window) {
  while (window && GetParent(window) != dialog) window = GetParent(window);
  return window;
}

void MoveFocus(HWND dialog, HWND target, LRESULT code) {
  if (!target) return;
  SetFocus(target);
  RememberDialogFocus(dialog, target);
  if (code & DLGC_HASSETSEL) SendMessageW(target, EM_SETSEL, 0, -1);
}

// Presses `id` as if its button were clicked; a missing or disabled button
// still sends the command when it is IDOK or IDCANCEL, as a dialog without
// such buttons must still close from the keys.
void PressButton(HWND dialog, int id) {
  HWND button = GetDlgItem(dialog, id);
  if (button && !IsWindowEnabled(button)) return;
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

}  // namespace

std::vector<HWND> DialogControls(HWND dialog) {
  std::vector<HWND> controls;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    controls.push_back(child);
  return controls;
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  std::vector<HWND> controls = DialogControls(dialog);
  int n = static_cast<int>(controls.size());
  if (n == 0) return nullptr;
  control = DirectChild(dialog, control);
  int start = -1;
  for (int i = 0; i < n; i++)
    if (controls[i] == control) start = i;
  int step = previous ? -1 : 1;
  if (start < 0) start = previous ? 0 : n - 1;  // so the first step lands on the first (or last)
  for (int k = 1; k <= n; k++) {
    HWND candidate = controls[((start + step * k) % n + n) % n];
    if ((StyleOf(candidate) & WS_TABSTOP) && Usable(candidate)) return candidate;
  }
  return control;
}

std::vector<HWND> DialogGroup(HWND parent, HWND control) {
  std::vector<HWND> controls = DialogControls(parent);
  int n = static_cast<int>(controls.size()), at = -1;
  for (int i = 0; i < n; i++)
    if (controls[i] == control) at = i;
  if (at < 0) return {};
  // From the nearest WS_GROUP control at or before `at` to the control
  // before the next WS_GROUP one.
  int first = at;
  while (first > 0 && !(StyleOf(controls[first]) & WS_GROUP)) first--;
  int last = at;
  while (last + 1 < n && !(StyleOf(controls[last + 1]) & WS_GROUP)) last++;
  return std::vector<HWND>(controls.begin() + first, controls.begin() + last + 1);
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  control = DirectChild(dialog, control);
  std::vector<HWND> group = DialogGroup(dialog, control);
  int size = static_cast<int>(group.size()), at = 0;
  if (size == 0) return nullptr;
  for (int i = 0; i < size; i++)
    if (group[i] == control) at = i;
  int step = previous ? -1 : 1;
  for (int k = 1; k < size; k++) {
    HWND candidate = group[((at + step * k) % size + size) % size];
    if (Usable(candidate)) return candidate;
  }
  return control;
}

BOOL IsDialogMessageW(HWND dialog, MSG* msg) {
  if (!msg || !dialog || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd))) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    LRESULT code = SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
    HWND focus = GetFocus();
    switch (msg->wParam) {
      case VK_TAB:
        if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) break;
        {
          HWND next = GetNextDlgTabItem(dialog, focus, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
          MoveFocus(dialog, next, next ? SendMessageW(next, WM_GETDLGCODE, 0, 0) : 0);
        }
        return TRUE;
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN:
        if (code & (DLGC_WANTARROWS | DLGC_WANTALLKEYS)) break;
        {
          HWND next = GetNextDlgGroupItem(dialog, focus, msg->wParam == VK_LEFT || msg->wParam == VK_UP);
          if (!next || next == DirectChild(dialog, focus)) return TRUE;
          LRESULT nextCode = SendMessageW(next, WM_GETDLGCODE, 0, 0);
          MoveFocus(dialog, next, nextCode);
          // Moving onto an auto radio button selects it.
          if ((nextCode & DLGC_RADIOBUTTON) && (StyleOf(next) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
            SendMessageW(next, BM_CLICK, 0, 0);
        }
        return TRUE;
      case VK_RETURN:
        if (code & DLGC_WANTALLKEYS) break;
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
          PressButton(dialog, GetDlgCtrlID(msg->hwnd));
        } else {
          LRESULT defId = SendMessageW(dialog, DM_GETDEFID, 0, 0);
          PressButton(dialog, HIWORD(defId) == DC_HASDEFID ? LOWORD(defId) : IDOK);
        }
        return TRUE;
      case VK_ESCAPE:
        if (code & DLGC_WANTALLKEYS) break;
        PressButton(dialog, IDCANCEL);
        return TRUE;
    }
  }
  TranslateMessage(msg);
  DispatchMessageW(msg);
  return TRUE;
}
