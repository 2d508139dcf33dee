// PropertySheetW: the sheet is a modal dialog holding the tab strip along its
// bottom and one child dialog per page above it. Only the current page is
// shown; the others keep their state hidden until the sheet closes.
#include "platform/controls/property_sheet.h"

#include <atomic>
#include <string>
#include <vector>

#include "platform/base/error.h"
#include "platform/base/resources.h"
#include "platform/controls/tab_control.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/user.h"

namespace {

struct SheetPage {
  PROPSHEETPAGEW psp;  // the page's own copy: WM_INITDIALOG points at it
  const DialogTemplate* tmpl = nullptr;
  std::u16string title;
  HWND hwnd = nullptr;  // none until the page is created
};

struct Sheet {
  HWND hwnd = nullptr;
  HWND tabs = nullptr;
  std::vector<SheetPage> pages;  // never resized once filled: pages point into it
  int current = -1;
  int start = 0;
  PFNPROPSHEETCALLBACK callback = nullptr;
};

std::atomic<void (*)(HWND)> chrome{nullptr};

Sheet* Get(HWND sheet) { return reinterpret_cast<Sheet*>(GetWindowLongW(sheet, DWL_USER)); }

LRESULT NotifyPage(Sheet* s, int i, UINT code, LPARAM lParam) {
  PSHNOTIFY n = {};
  n.hdr.hwndFrom = s->hwnd;
  n.hdr.idFrom = 0;
  n.hdr.code = code;
  n.lParam = lParam;
  return SendMessageW(s->pages[i].hwnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
}

// The tabs take their own height at the bottom; the pages fill the rest.
void Layout(Sheet* s) {
  RECT client, tab = {};
  GetClientRect(s->hwnd, &client);
  TabCtrl_GetItemRect(s->tabs, 0, &tab);
  const int strip = tab.bottom - tab.top;
  const int pageHeight = std::max(0, (int)client.bottom - strip);
  MoveWindow(s->tabs, 0, pageHeight, client.right, strip, TRUE);
  for (SheetPage& p : s->pages)
    if (p.hwnd) MoveWindow(p.hwnd, 0, 0, client.right, pageHeight, TRUE);
}

bool CreatePage(Sheet* s, int i) {
  SheetPage& p = s->pages[i];
  DialogTemplate t = *p.tmpl;
  t.style = (t.style & ~(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_CENTER | DS_MODALFRAME)) |
            WS_CHILD | DS_CONTROL;
  t.x = t.y = 0;
  p.hwnd = CreateDialogIndirectParamW(p.psp.hInstance, &t, s->hwnd, p.psp.pfnDlgProc, reinterpret_cast<LPARAM>(&p.psp));
  if (!p.hwnd) return false;
  SetWindowTextW(p.hwnd, p.title.c_str());
  Layout(s);
  return true;
}

// The current page lets go, unless it answers PSN_KILLACTIVE with TRUE.
bool ReleaseCurrent(Sheet* s) {
  return s->current < 0 || NotifyPage(s, s->current, PSN_KILLACTIVE, 0) == 0;
}

// The page's first tab stop. The controls' own styles count, not whether
// the sheet shows yet: it shows once its first page is ready.
HWND FirstTabStop(HWND page) {
  for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(c, GWL_STYLE));
    if ((style & (WS_TABSTOP | WS_VISIBLE | WS_DISABLED)) == (WS_TABSTOP | WS_VISIBLE)) return c;
  }
  return nullptr;
}

// After a change of page the focus goes into the new page, unless it is
// there already (the page chose it) or on the tabs (the user is moving
// through them with the keys).
void FocusPage(Sheet* s, HWND page) {
  HWND focus = GetFocus();
  if (focus && (focus == s->tabs || IsChild(page, focus))) return;
  HWND first = FirstTabStop(page);
  SetFocus(first ? first : s->tabs);
}

// Shows page i once the current one has let go. A page that cannot be
// created leaves the old one current again.
bool ShowPage(Sheet* s, int i) {
  const int old = s->current;
  if (!s->pages[i].hwnd && !CreatePage(s, i)) {
    if (old >= 0) {
      TabCtrl_SetCurSel(s->tabs, old);
      NotifyPage(s, old, PSN_SETACTIVE, 0);
    }
    return false;
  }
  s->current = i;
  NotifyPage(s, i, PSN_SETACTIVE, 0);
  ShowWindow(s->pages[i].hwnd, SW_SHOW);
  if (old >= 0 && old != i) ShowWindow(s->pages[old].hwnd, SW_HIDE);
  TabCtrl_SetCurSel(s->tabs, i);
  FocusPage(s, s->pages[i].hwnd);
  return true;
}

bool SetCurrent(Sheet* s, int i) {
  if (i < 0 || i >= (int)s->pages.size()) return false;
  if (i == s->current) return true;
  return ReleaseCurrent(s) && ShowPage(s, i);
}

// OK: every created page applies, in tab order; a page that refuses keeps
// the sheet open (showing itself for PSNRET_INVALID).
void Apply(Sheet* s) {
  if (!ReleaseCurrent(s)) return;
  for (int i = 0; i < (int)s->pages.size(); i++) {
    if (!s->pages[i].hwnd) continue;
    const LRESULT result = NotifyPage(s, i, PSN_APPLY, TRUE);
    if (result == PSNRET_INVALID) {
      ShowPage(s, i);
      return;
    }
    if (result == PSNRET_INVALID_NOCHANGEPAGE) return;
  }
  EndDialog(s->hwnd, 1);
}

void Cancel(Sheet* s) {
  for (int i = 0; i < (int)s->pages.size(); i++)
    if (s->pages[i].hwnd) NotifyPage(s, i, PSN_RESET, TRUE);
  EndDialog(s->hwnd, 0);
}

void FitScreen(Sheet* s) {
  if (auto fit = chrome.load()) {
    fit(s->hwnd);
  } else {
    RECT work;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    MoveWindow(s->hwnd, work.left, work.top, work.right - work.left, work.bottom - work.top, TRUE);
  }
  Layout(s);
}

BOOL Init(HWND hwnd, Sheet* s) {
  s->hwnd = hwnd;
  SetWindowLongW(hwnd, DWL_USER, reinterpret_cast<LONG_PTR>(s));
  s->tabs = CreateWindowExW(0, WC_TABCONTROL, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | TCS_BOTTOM, 0, 0, 0, 0, hwnd,
                            reinterpret_cast<HMENU>(static_cast<intptr_t>(IDC_PROPSHEET_TABS)), nullptr, nullptr);
  SendMessageW(s->tabs, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont()), FALSE);
  for (int i = 0; i < (int)s->pages.size(); i++) {
    TCITEMW item = {};
    item.mask = TCIF_TEXT;
    item.pszText = const_cast<LPWSTR>(s->pages[i].title.c_str());
    TabCtrl_InsertItem(s->tabs, i, &item);
  }
  FitScreen(s);
  bool created = true;
  for (int i = 0; created && i < (int)s->pages.size(); i++)
    if (s->pages[i].psp.dwFlags & PSP_PREMATURE) created = CreatePage(s, i);
  if (!created || !ShowPage(s, s->start)) {
    EndDialog(hwnd, -1);
    return FALSE;
  }
  if (s->callback) s->callback(hwnd, PSCB_INITIALIZED, 0);
  return FALSE;  // the focus is set
}

INT_PTR Answer(HWND hwnd, LRESULT result) {
  SetWindowLongW(hwnd, DWL_MSGRESULT, result);
  return TRUE;
}

INT_PTR SheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) return Init(hwnd, reinterpret_cast<Sheet*>(lParam));
  Sheet* s = Get(hwnd);
  if (!s) return FALSE;
  switch (message) {
    case WM_SIZE:
      Layout(s);
      return TRUE;
    case WM_SETTINGCHANGE:
      if (wParam == SETTINGCHANGE_RESET) FitScreen(s);
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) Apply(s);
      else if (LOWORD(wParam) == IDCANCEL) Cancel(s);
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* h = reinterpret_cast<const NMHDR*>(lParam);
      if (h->hwndFrom != s->tabs) return FALSE;
      if (h->code == TCN_SELCHANGING) return Answer(hwnd, !ReleaseCurrent(s));
      if (h->code == TCN_SELCHANGE) ShowPage(s, TabCtrl_GetCurSel(s->tabs));
      return Answer(hwnd, 0);
    }
    case PSM_SETCURSEL:
      return Answer(hwnd, SetCurrent(s, static_cast<int>(wParam)));
    case PSM_PRESSBUTTON:
      if (wParam == PSBTN_OK) Apply(s);
      else if (wParam == PSBTN_CANCEL) Cancel(s);
      return Answer(hwnd, 0);
    case PSM_GETTABCONTROL:
      return Answer(hwnd, reinterpret_cast<LRESULT>(s->tabs));
    case PSM_GETCURRENTPAGEHWND:
      return Answer(hwnd, reinterpret_cast<LRESULT>(s->current >= 0 ? s->pages[s->current].hwnd : nullptr));
  }
  return FALSE;
}

// The window a control belongs to among the page's own children.
HWND PageChild(HWND page, HWND window) {
  while (window && GetParent(window) != page) window = GetParent(window);
  return window;
}

// Tab and Shift+Tab run through the page's controls and then the tabs.
void MoveTabFocus(Sheet* s, HWND page, HWND from, bool back) {
  HWND first = GetNextDlgTabItem(page, nullptr, FALSE), last = GetNextDlgTabItem(page, nullptr, TRUE);
  HWND at = from == s->tabs ? s->tabs : PageChild(page, from);
  HWND next;
  if (at == s->tabs) next = back ? last : first;
  else if (at == (back ? first : last)) next = s->tabs;
  else next = GetNextDlgTabItem(page, at, back);
  if (!next) next = s->tabs;
  SetFocus(next);
  if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) SendMessageW(next, EM_SETSEL, 0, -1);
}

// The sheet's keys: Enter is OK and Escape cancel wherever the focus is,
// unless the control wants the key; the rest of the page's keys work as in
// any dialog.
BOOL SheetDialogMessage(HWND hwnd, MSG* msg) {
  Sheet* s = Get(hwnd);
  HWND page = s && s->current >= 0 ? s->pages[s->current].hwnd : nullptr;
  if (!page || msg->message != WM_KEYDOWN || !(msg->hwnd == s->tabs || IsChild(page, msg->hwnd)))
    return IsDialogMessageW(hwnd, msg);
  const LRESULT code = SendMessageW(msg->hwnd, WM_GETDLGCODE, msg->wParam, reinterpret_cast<LPARAM>(msg));
  switch (msg->wParam) {
    case VK_TAB:
      if (code & (DLGC_WANTTAB | DLGC_WANTALLKEYS)) break;
      MoveTabFocus(s, page, msg->hwnd, (GetKeyState(VK_SHIFT) & 0x8000) != 0);
      return TRUE;
    case VK_RETURN:
      if (code & (DLGC_WANTALLKEYS | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) break;
      Apply(s);
      return TRUE;
    case VK_ESCAPE:
      if (code & DLGC_WANTALLKEYS) break;
      Cancel(s);
      return TRUE;
  }
  return IsDialogMessageW(msg->hwnd == s->tabs ? hwnd : page, msg);
}

LPCWSTR TextOrEmpty(LPCWSTR text) { return text && !IS_INTRESOURCE(text) ? text : u""; }

// Checks the header and finds every template before any window exists.
bool Prepare(LPCPROPSHEETHEADERW h, Sheet* s) {
  if (!h || h->dwSize != sizeof(PROPSHEETHEADERW) || !(h->dwFlags & PSH_PROPSHEETPAGE) || !h->ppsp ||
      h->nPages == 0 || h->nPages > MAXPROPPAGES) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  s->pages.resize(h->nPages);
  for (UINT i = 0; i < h->nPages; i++) {
    const PROPSHEETPAGEW& psp = h->ppsp[i];
    if (psp.dwSize != sizeof(PROPSHEETPAGEW) || !IS_INTRESOURCE(psp.pszTemplate)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
    const ResourceEntry* entry =
        FindModuleResource(psp.hInstance, RT_DIALOG, static_cast<int>(reinterpret_cast<uintptr_t>(psp.pszTemplate)));
    if (!entry) return false;
    SheetPage& p = s->pages[i];
    p.psp = psp;
    p.tmpl = static_cast<const DialogTemplate*>(entry->data);
    p.title = TextOrEmpty((psp.dwFlags & PSP_USETITLE) ? psp.pszTitle : p.tmpl->caption);
  }
  s->start = h->nStartPage < h->nPages ? static_cast<int>(h->nStartPage) : 0;
  s->callback = (h->dwFlags & PSH_USECALLBACK) ? h->pfnCallback : nullptr;
  return true;
}

}  // namespace

void SetPropertySheetChrome(void (*fit)(HWND sheet)) { chrome = fit; }

INT_PTR PropertySheetW(LPCPROPSHEETHEADERW header) {
  Sheet sheet;
  if (!Prepare(header, &sheet)) return -1;
  DialogTemplate frame = {WS_POPUP, 0, 0, 0, 0, 0, TextOrEmpty(header->pszCaption), nullptr, 0};
  if (sheet.callback) {
    // This device shows every sheet the handheld's way, whatever the answer.
    sheet.callback(nullptr, PSCB_GETVERSION, 0);
    sheet.callback(nullptr, PSCB_PRECREATE, reinterpret_cast<LPARAM>(&frame));
  }
  return ModalDialogBox(header->hInstance, &frame, header->hwndParent, SheetProc, reinterpret_cast<LPARAM>(&sheet),
                        SheetDialogMessage);
}
