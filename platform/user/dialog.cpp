// Dialog windows from templates: creation, the modal loop, EndDialog and the
// dialog class's window procedure (DefDlgProcW).
#include <atomic>
#include <mutex>
#include <type_traits>
#include <unordered_map>

#include "platform/base/device.h"
#include "platform/base/error.h"
#include "platform/base/resources.h"
#include "platform/base/wstr.h"
#include "platform/controls/button_static.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/input.h"
#include "platform/user/metrics.h"

namespace {

// What the dialog code keeps for each window made by CreateFromTemplate, from just after the
// window is created until its WM_NCDESTROY. Messages sent during creation find no entry yet.
struct DialogState {
  bool modal = false;
  bool ended = false;
  INT_PTR result = 0;
  int defaultId = 0;  // set by DM_SETDEFID; 0: the first BS_DEFPUSHBUTTON
  HWND lastFocus = nullptr;
};

// Guards states. It is not recursive, so a function given to WithState must not send messages or
// call anything that looks up dialog state.
std::mutex statesLock;
std::unordered_map<HWND, DialogState> states;
// Null until SetDialogActivationHook is called, so each use loads it once and tests that copy.
std::atomic<void (*)()> activationHook{nullptr};

// Runs f on the dialog's state under the lock; a value-initialised result
// when the window is not a dialog.
template <typename F>
std::invoke_result_t<F, DialogState&> WithState(HWND dialog, F f) {
  std::lock_guard lock(statesLock);
  auto it = states.find(dialog);
  // Gives false, 0 or null according to what f returns, so callers can treat an unknown window as
  // a dialog with nothing set.
  if (it == states.end()) return {};
  return f(it->second);
}

bool IsDialog(HWND dialog) {
  std::lock_guard lock(statesLock);
  return states.count(dialog) != 0;
}

// Messages whose answer is the dialog procedure's return value itself
// rather than DWL_MSGRESULT.
bool ReturnsDirectly(UINT message) {
  // The WM_CTLCOLOR messages have consecutive numbers, so a range test covers all seven; their
  // answer is a brush.
  return message == WM_INITDIALOG || (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) ||
         message == WM_COMPAREITEM || message == WM_VKEYTOITEM || message == WM_CHARTOITEM;
}

bool IsPushButton(HWND control) {
  WCHAR cls[16];
  // A class name too long for the buffer is cut and cannot equal BUTTON.
  if (!control || !GetClassNameW(control, cls, 16) || WStrCmpI(cls, u"BUTTON") != 0) return false;
  // Check boxes, radio buttons and group boxes share the class; the type bits tell them apart.
  DWORD type = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE)) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
}

// The default button's id: the one DM_SETDEFID named, else the first push
// button whose style makes it the default (the application may restyle its
// buttons with BM_SETSTYLE), else 0.
int DefaultId(HWND dialog) {
  int id = WithState(dialog, [](DialogState& s) { return s.defaultId; });
  if (id) return id;
  for (HWND child : DialogControls(dialog))
    if (IsPushButton(child) && (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      return GetDlgCtrlID(child);
  return 0;
}

void SetDefaultId(HWND dialog, int id) {
  // Must be read before the new id is stored, or DefaultId would return the new one and the old
  // button would keep its default look.
  int old = DefaultId(dialog);
  WithState(dialog, [&](DialogState& s) { s.defaultId = id; return 0; });
  HWND oldButton = old ? GetDlgItem(dialog, old) : nullptr;
  if (old != id && IsPushButton(oldButton)) SendMessageW(oldButton, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  HWND newButton = GetDlgItem(dialog, id);
  // The id is stored even when it names no push button; then no button is restyled as the default.
  if (IsPushButton(newButton)) SendMessageW(newButton, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

void RestoreFocus(HWND dialog) {
  HWND target = WithState(dialog, [](DialogState& s) { return s.lastFocus; });
  // The remembered control may since have been destroyed, hidden or disabled; the first tab stop
  // takes its place. Without a tab stop the focus stays where it is.
  if (!target || !IsWindow(target) || !IsChild(dialog, target) || !IsWindowVisible(target) ||
      !IsWindowEnabled(target))
    target = GetNextDlgTabItem(dialog, nullptr, FALSE);
  if (target) SetFocus(target);
}

// The top left of a cx x cy window in the middle of the work area.
POINT CentredInWorkArea(int cx, int cy) {
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return POINT{work.left + (work.right - work.left - cx) / 2, work.top + (work.bottom - work.top - cy) / 2};
}

LRESULT DefaultHandling(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      return TRUE;
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      SetBkColor(dc, GetSysColor(COLOR_WINDOW));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    case WM_ERASEBKGND: {
      // The dialog procedure chooses the background through WM_CTLCOLORDLG.
      HDC dc = reinterpret_cast<HDC>(wParam);
      HBRUSH brush = reinterpret_cast<HBRUSH>(SendMessageW(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
      if (!brush) brush = GetSysColorBrush(COLOR_WINDOW);
      RECT client;
      GetClientRect(dialog, &client);
      FillRect(dc, &client, brush);
      return 1;
    }
    case WM_SETTINGCHANGE:
      // A centred dialog (a message box) stays centred on a turned screen.
      if ((GetWindowLongW(dialog, GWL_STYLE) & (DS_CENTER | WS_CHILD)) == DS_CENTER) {
        RECT frame;
        GetWindowRect(dialog, &frame);
        const POINT at = CentredInWorkArea(frame.right - frame.left, frame.bottom - frame.top);
        SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    case WM_CLOSE:
      SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      return 0;
    case DM_GETDEFID: {
      int id = DefaultId(dialog);
      return id ? MAKELONG(id, DC_HASDEFID) : 0;
    }
    case DM_SETDEFID:
      SetDefaultId(dialog, static_cast<int>(wParam));
      return TRUE;
    case WM_NEXTDLGCTL: {
      HWND target = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : GetNextDlgTabItem(dialog, GetFocus(), wParam != 0);
      if (target) {
        SetFocus(target);
        RememberDialogFocus(dialog, target);
      }
      return 0;
    }
    case WM_ACTIVATE:
      if (auto hook = activationHook.load()) hook();
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(dialog, focus)) RememberDialogFocus(dialog, focus);
      } else {
        RestoreFocus(dialog);
      }
      return 0;
    case WM_SETFOCUS:
      RestoreFocus(dialog);
      return 0;
    case WM_NCDESTROY: {
      {
        std::lock_guard lock(statesLock);
        states.erase(dialog);
      }
      if (auto hook = activationHook.load()) hook();
      break;
    }
    case WM_SETTEXT: {
      const LRESULT set = DefWindowProcW(dialog, message, wParam, lParam);
      if (auto hook = activationHook.load()) hook();
      return set;
    }
  }
  return DefWindowProcW(dialog, message, wParam, lParam);
}

void RegisterDialogClass() {
  static std::once_flag once;
  std::call_once(once, [] {
    WNDCLASSW wc = {};
    wc.lpfnWndProc = DefDlgProcW;
    // These extra bytes hold DWL_DLGPROC and DWL_MSGRESULT.
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.lpszClassName = WC_DIALOG;
    RegisterClassW(&wc);
  });
}

const DialogTemplate* FindTemplate(HINSTANCE module, LPCWSTR name) {
  // Templates are found by integer id only; a string name fails like a missing resource.
  if (!IS_INTRESOURCE(name)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const ResourceEntry* entry = FindModuleResource(module, RT_DIALOG, static_cast<int>(reinterpret_cast<uintptr_t>(name)));
  if (!entry) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  return static_cast<const DialogTemplate*>(entry->data);
}

// Creates the dialog and its controls and runs WM_INITDIALOG. Top-level
// dialogs are placed within the work area (centred with DS_CENTER).
HWND CreateFromTemplate(HINSTANCE module, const DialogTemplate* tmpl, HWND owner, DLGPROC proc, LPARAM param,
                        bool modal) {
  if (!tmpl || tmpl->itemCount < 0 || (tmpl->itemCount > 0 && !tmpl->items)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  RegisterDialogClass();
  DWORD style = tmpl->style;
  int x = DialogScale(tmpl->x), y = DialogScale(tmpl->y);
  int cx = DialogScale(tmpl->cx), cy = DialogScale(tmpl->cy);
  if (!(style & WS_CHILD)) {
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    if (style & DS_CENTER) {
      const POINT at = CentredInWorkArea(cx, cy);
      x = at.x;
      y = at.y;
    } else {
      x += work.left;
      y += work.top;
    }
  }
  HWND dialog = CreateWindowExW(tmpl->exStyle, WC_DIALOG, tmpl->caption ? tmpl->caption : u"", style & ~WS_VISIBLE,
                                x, y, cx, cy, owner, nullptr, module, nullptr);
  if (!dialog) return nullptr;
  {
    std::lock_guard lock(statesLock);
    states[dialog].modal = modal;
  }
  SetWindowLongW(dialog, DWL_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  HFONT font = DialogFont();
  SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  for (int i = 0; i < tmpl->itemCount; i++) {
    const DialogItemTemplate& item = tmpl->items[i];
    HWND control = CreateWindowExW(item.exStyle, item.className, item.text ? item.text : u"",
                                   (item.style | WS_CHILD) & ~WS_POPUP, DialogScale(item.x), DialogScale(item.y),
                                   DialogScale(item.cx), DialogScale(item.cy), dialog,
                                   reinterpret_cast<HMENU>(static_cast<intptr_t>(item.id)), module, nullptr);
    if (!control) {  // an unknown class: the template is unusable
      DestroyWindow(dialog);
      return nullptr;
    }
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }

  HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
  LRESULT setFocus = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
  if (!IsWindow(dialog)) return nullptr;
  bool ended = WithState(dialog, [](DialogState& s) { return s.ended; });
  // The first tab stop, or the control the procedure chose when it said FALSE;
  // remembered first so the activation below lands there too.
  HWND focus = first;
  if (!setFocus) {
    focus = GetFocus();
    if (focus && !IsChild(dialog, focus)) focus = nullptr;
  }
  if (focus) RememberDialogFocus(dialog, focus);
  if (!ended && ((style & WS_VISIBLE) || modal)) {
    ShowWindow(dialog, SW_SHOW);
    if (!(style & WS_CHILD)) SetActiveWindow(dialog);
  }
  if (focus && !ended) SetFocus(focus);
  return dialog;
}

HWND TopLevelOf(HWND window) {
  while (window && (GetWindowLongW(window, GWL_STYLE) & WS_CHILD)) window = GetParent(window);
  return window;
}

}  // namespace

int DialogScale(int templatePixels) { return templatePixels * Device().dpi / 96; }

// One font for each dpi, created on first use and kept. Dialogs and controls share it, so none of
// them may delete it.
HFONT DialogFont() {
  static std::mutex lock;
  static std::unordered_map<int, HFONT> fonts;
  std::lock_guard guard(lock);
  HFONT& font = fonts[Device().dpi];
  if (!font) {
    LOGFONTW lf = {};
    // 8 points in pixels, where adding 36 before dividing by 72 rounds to nearest: at 96 dpi 804 /
    // 72 gives 11 (exactly 10.67), at 192 dpi 1572 / 72 gives 21 (exactly 21.33).
    lf.lfHeight = -((8 * Device().dpi + 36) / 72);
    lf.lfWeight = FW_NORMAL;
    WStrCopy(lf.lfFaceName, LF_FACESIZE, u"Tahoma");
    font = CreateFontIndirectW(&lf);
  }
  return font;
}

void SetDialogActivationHook(void (*hook)()) { activationHook = hook; }

void RememberDialogFocus(HWND dialog, HWND control) {
  // Does nothing for a window without dialog state.
  WithState(dialog, [&](DialogState& s) { s.lastFocus = control; return 0; });
}

LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null while the window is still being created; such messages go straight to DefaultHandling.
  DLGPROC proc = reinterpret_cast<DLGPROC>(GetWindowLongW(dialog, DWL_DLGPROC));
  if (proc) {
    // Cleared so that a procedure which returns TRUE without setting a result answers 0, not the
    // value left by an earlier message.
    SetWindowLongW(dialog, DWL_MSGRESULT, 0);
    INT_PTR handled = proc(dialog, message, wParam, lParam);
    // FALSE is an answer here, not "unhandled": it tells CreateFromTemplate that the procedure
    // chose the focus itself.
    if (message == WM_INITDIALOG) return handled;
    if (handled) return ReturnsDirectly(message) ? handled : GetWindowLongW(dialog, DWL_MSGRESULT);
    // The procedure may have destroyed the dialog and still returned FALSE.
    if (!IsWindow(dialog)) return 0;
  }
  return DefaultHandling(dialog, message, wParam, lParam);
}

HWND CreateDialogIndirectParamW(HINSTANCE module, const DialogTemplate* tmpl, HWND owner, DLGPROC proc,
                                LPARAM param) {
  return CreateFromTemplate(module, tmpl, owner, proc, param, false);
}

HWND CreateDialogParamW(HINSTANCE module, LPCWSTR name, HWND owner, DLGPROC proc, LPARAM param) {
  const DialogTemplate* tmpl = FindTemplate(module, name);
  return tmpl ? CreateDialogIndirectParamW(module, tmpl, owner, proc, param) : nullptr;
}

INT_PTR ModalDialogBox(HINSTANCE module, const DialogTemplate* tmpl, HWND owner, DLGPROC proc, LPARAM param,
                       BOOL (*filter)(HWND dialog, MSG* msg)) {
  HWND top = TopLevelOf(owner);
  // An owner that was already disabled, for instance by an outer modal dialog, must stay disabled
  // afterwards.
  bool reenable = top && IsWindowEnabled(top);
  if (reenable) EnableWindow(top, FALSE);
  HWND dialog = CreateFromTemplate(module, tmpl, top, proc, param, true);
  // Stays -1 when the dialog cannot be created or is destroyed without the loop seeing EndDialog.
  INT_PTR result = -1;
  if (dialog) {
    // Tested after each message, so EndDialog takes effect once the current message has been
    // handled.
    while (IsWindow(dialog) && !WithState(dialog, [](DialogState& s) { return s.ended; })) {
      MSG msg;
      BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      if (got <= 0) {
        if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));  // the outer loop must see it too
        break;
      }
      // The filter sees each message first; one it accepts is not dispatched again. Messages for
      // this thread's other windows pass through here too, so they go on working.
      if (!filter(dialog, &msg)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
      }
    }
    // Read before the window is destroyed, because WM_NCDESTROY erases the state. After WM_QUIT
    // without EndDialog this gives the initial 0.
    if (IsWindow(dialog)) result = WithState(dialog, [](DialogState& s) { return s.result; });
  }
  // The owner comes back and is activated before the dialog goes.
  if (reenable && IsWindow(top)) EnableWindow(top, TRUE);
  if (top && IsWindow(top)) SetActiveWindow(top);
  if (dialog && IsWindow(dialog)) DestroyWindow(dialog);
  return result;
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE module, const DialogTemplate* tmpl, HWND owner, DLGPROC proc,
                                LPARAM param) {
  return ModalDialogBox(module, tmpl, owner, proc, param, IsDialogMessageW);
}

INT_PTR DialogBoxParamW(HINSTANCE module, LPCWSTR name, HWND owner, DLGPROC proc, LPARAM param) {
  const DialogTemplate* tmpl = FindTemplate(module, name);
  // A missing template gives -1, the same as a failed creation.
  return tmpl ? DialogBoxIndirectParamW(module, tmpl, owner, proc, param) : -1;
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
  bool modal = false;
  bool known = WithState(dialog, [&](DialogState& s) {
    // Only recorded here: ModalDialogBox destroys the window after its loop. A second call before
    // then replaces the result.
    s.ended = true;
    s.result = result;
    modal = s.modal;
    return true;
  });
  // WithState gives false for a window without dialog state.
  if (!known) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // A modeless dialog only hides; its owner destroys it.
  if (!modal) ShowWindow(dialog, SW_HIDE);
  // Wake the modal loop if EndDialog came from outside a dispatched message.
  PostMessageW(dialog, WM_NULL, 0, 0);
  return TRUE;
}

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  // The dialog serves only as a check: scaling depends on the device's dpi, not on the dialog's
  // font.
  if (!rect || !IsDialog(dialog)) return FALSE;
  // At 192 dpi (10, 20, 110, 60) becomes (20, 40, 220, 120).
  rect->left = DialogScale(rect->left);
  rect->top = DialogScale(rect->top);
  rect->right = DialogScale(rect->right);
  rect->bottom = DialogScale(rect->bottom);
  return TRUE;
}
