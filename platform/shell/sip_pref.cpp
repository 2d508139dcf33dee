// The "SIPPREF" control: placed in a dialog, it raises the input panel while
// one of the dialog's own edit controls has the focus and lowers it when the
// focus leaves them. A combo box's edit part tells its combo, not the
// dialog, so a dialog with combos raises the panel for them itself.
#include "platform/shell/sip.h"

#include <map>
#include <mutex>

#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/shell/shell_dialog.h"
#include "platform/user/user.h"

namespace {

std::mutex hooksLock;
// Each dialog with a SIPPREF control, and its window procedure before.
std::map<HWND, WNDPROC>& Hooks() {
  static auto* hooks = new std::map<HWND, WNDPROC>;
  return *hooks;
}

bool IsTypingEdit(HWND window) {
  WCHAR name[16];
  return GetClassNameW(window, name, 16) > 0 && WStrCmpI(name, WC_EDIT) == 0 &&
         !(GetWindowLongW(window, GWL_STYLE) & ES_READONLY);
}

LRESULT DialogHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC previous = nullptr;
  {
    std::lock_guard guard(hooksLock);
    auto it = Hooks().find(dialog);
    if (it != Hooks().end()) previous = it->second;
  }
  if (message == WM_COMMAND && lParam) {
    const int code = HIWORD(wParam);
    const HWND from = reinterpret_cast<HWND>(lParam);
    if ((code == EN_SETFOCUS || code == EN_KILLFOCUS) && GetParent(from) == dialog && IsTypingEdit(from))
      SipShowIM(code == EN_SETFOCUS ? SIPF_ON : SIPF_OFF);
  }
  const LRESULT result = previous ? CallWindowProcW(previous, dialog, message, wParam, lParam)
                                  : DefWindowProcW(dialog, message, wParam, lParam);
  if (message == WM_NCDESTROY) {
    std::lock_guard guard(hooksLock);
    Hooks().erase(dialog);
  }
  return result;
}

LRESULT SipPrefProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    HWND dialog = GetParent(hwnd);
    std::lock_guard guard(hooksLock);
    if (dialog && !Hooks().count(dialog))
      Hooks()[dialog] = reinterpret_cast<WNDPROC>(
          SetWindowLongW(dialog, GWL_WNDPROC, reinterpret_cast<LONG_PTR>(DialogHook)));
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

BOOL SHInitExtraControls() {
  WNDCLASSW existing;
  if (GetClassInfoW(nullptr, WC_SIPPREF, &existing)) return TRUE;
  WNDCLASSW wc = {};
  wc.style = CS_GLOBALCLASS;
  wc.lpfnWndProc = SipPrefProc;
  wc.lpszClassName = WC_SIPPREF;
  return RegisterClassW(&wc) != 0;
}
