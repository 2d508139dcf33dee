// A demo of the property sheet, driven by the end-to-end tests through the
// automation interface. The main window's menu bar button "Sheet" (command 1)
// opens a sheet of three pages:
//   "Names"   (created with the sheet) an edit and "Refuse to leave", which
//             makes the page answer PSN_KILLACTIVE with TRUE;
//   "Colours" (created with the sheet) "Refuse OK", which makes PSN_APPLY
//             answer PSNRET_INVALID, and a multiple-selection list;
//   "Later"   (created when first shown) a label.
// Command 2 opens a sheet whose second template is missing; command 3 an
// eight-page sheet with the settings sheet's titles. Every page notification
// and sheet callback is logged in the dump's "app" section ("events"), with
// the last sheet's return value ("result").
#include <string>
#include <vector>

#include "platform/base/resources.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/host/win_main.h"
#include "platform/shell/shell.h"
#include "platform/user/dialog.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

namespace {

enum {
  kMenuBar = 100,
  kNamesPage = 201,
  kColoursPage = 202,
  kLaterPage = 203,
  kPlainPage = 204,
  kMissingPage = 299,
  kNameEdit = 301,
  kRefuseLeave = 302,
  kColourList = 311,
  kRefuseOk = 312,
  kLaterLabel = 321,
  kOpenSheet = 1,
  kOpenBroken = 2,
  kOpenWide = 3,
};

const DialogItemTemplate kNamesItems[] = {
    {u"STATIC", u"Name:", 300, WS_VISIBLE | SS_LEFT, 0, 8, 8, 60, 16},
    {u"EDIT", u"", kNameEdit, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 8, 26, 224, 22},
    {u"BUTTON", u"Refuse to leave", kRefuseLeave, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 8, 58, 200, 20},
};
const DialogItemTemplate kColoursItems[] = {
    {u"BUTTON", u"Refuse OK", kRefuseOk, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 8, 8, 200, 20},
    {u"LISTBOX", u"", kColourList, WS_VISIBLE | WS_BORDER | WS_TABSTOP | LBS_MULTIPLESEL, 0, 8, 36, 224, 100},
};
const DialogItemTemplate kLaterItems[] = {
    {u"STATIC", u"Made when first shown", kLaterLabel, WS_VISIBLE | SS_LEFT, 0, 8, 8, 224, 16},
};
const DialogItemTemplate kPlainItems[] = {
    {u"STATIC", u"A page of the sheet", 331, WS_VISIBLE | SS_LEFT, 0, 8, 8, 224, 16},
};
const DialogTemplate kNames = {WS_CHILD, 0, 0, 0, 240, 240, u"Names", kNamesItems, 3};
const DialogTemplate kColours = {WS_CHILD, 0, 0, 0, 240, 240, u"Colours", kColoursItems, 2};
const DialogTemplate kLater = {WS_CHILD, 0, 0, 0, 240, 240, u"Later", kLaterItems, 1};
const DialogTemplate kPlain = {WS_CHILD, 0, 0, 0, 240, 240, u"Plain", kPlainItems, 1};

const MenuBarButton kBarButtons[] = {{MBB_TEXT, kOpenSheet, u"Sheet", 0, -1, nullptr}};
const MenuBarTemplate kBar = {0, kBarButtons, 1};

const ResourceEntry kResources[] = {
    {RT_DIALOG, kNamesPage, &kNames, 0},     {RT_DIALOG, kColoursPage, &kColours, 0},
    {RT_DIALOG, kLaterPage, &kLater, 0},     {RT_DIALOG, kPlainPage, &kPlain, 0},
    {RT_MENUBAR, kMenuBar, &kBar, 0},
};

struct Demo {
  HWND main = nullptr;
  std::vector<std::string> events;
  long long result = 0;
  int sheets = 0;
} demo;

void Log(const std::string& what, HWND page) {
  WCHAR title[32];
  GetWindowTextW(page, title, 32);
  demo.events.push_back(what + " " + WideToUtf8(title));
}

INT_PTR Answer(HWND page, LRESULT result) {
  SetWindowLongW(page, DWL_MSGRESULT, result);
  return TRUE;
}

INT_PTR OnNotify(HWND page, const NMHDR* h) {
  switch (h->code) {
    case PSN_SETACTIVE:
      Log("setactive", page);
      return Answer(page, 0);
    case PSN_KILLACTIVE:
      Log("killactive", page);
      SHSipPreference(page, SIP_DOWN);
      return Answer(page, IsDlgButtonChecked(page, kRefuseLeave) == BST_CHECKED);
    case PSN_APPLY:
      Log("apply", page);
      return Answer(page, IsDlgButtonChecked(page, kRefuseOk) == BST_CHECKED ? PSNRET_INVALID : PSNRET_NOERROR);
    case PSN_RESET:
      Log("reset", page);
      return Answer(page, 0);
  }
  return FALSE;
}

INT_PTR PageProc(HWND page, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const PROPSHEETPAGEW* psp = reinterpret_cast<const PROPSHEETPAGEW*>(lParam);
    demo.events.push_back("init " + WideToUtf8(psp->pszTitle) + " " + std::to_string(psp->lParam));
    for (const char16_t* t : {u"Red", u"Green", u"Blue", u"Yellow", u"Grey"})
      SendDlgItemMessageW(page, kColourList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
    return TRUE;
  }
  if (message == WM_NOTIFY) return OnNotify(page, reinterpret_cast<const NMHDR*>(lParam));
  return FALSE;
}

int SheetCallback(HWND, UINT message, LPARAM) {
  demo.events.push_back("callback " + std::to_string(message));
  return message == PSCB_GETVERSION ? COMCTL32_VERSION : 0;
}

PROPSHEETPAGEW Page(int templateId, const char16_t* title, bool premature) {
  PROPSHEETPAGEW p = {};
  p.dwSize = sizeof p;
  p.dwFlags = PSP_USETITLE | (premature ? PSP_PREMATURE : 0);
  p.pszTemplate = MAKEINTRESOURCE(templateId);
  p.pszTitle = title;
  p.pfnDlgProc = PageProc;
  p.lParam = templateId;
  return p;
}

void OpenSheet(int which) {
  std::vector<PROPSHEETPAGEW> pages;
  if (which == kOpenWide) {
    for (const char16_t* t : {u"Display", u"Options", u"Pretext", u"Profiles", u"Times", u"Color", u"Category", u"Icons"})
      pages.push_back(Page(kPlainPage, t, true));
  } else {
    pages.push_back(Page(kNamesPage, u"Names", true));
    pages.push_back(Page(which == kOpenBroken ? kMissingPage : kColoursPage, u"Colours", true));
    pages.push_back(Page(kLaterPage, u"Later", false));
  }
  PROPSHEETHEADERW h = {};
  h.dwSize = sizeof h;
  h.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_MAXIMIZE;
  h.hwndParent = demo.main;
  h.pszCaption = u"Demo sheet";
  h.nPages = static_cast<UINT>(pages.size());
  h.ppsp = pages.data();
  h.pfnCallback = SheetCallback;
  demo.sheets++;
  demo.result = PropertySheetW(&h);
  demo.events.push_back("result " + std::to_string(demo.result));
}

void DumpDemo(DumpWriter* w) {
  DumpInt(w, "sheets", demo.sheets);
  DumpInt(w, "result", demo.result);
  DumpBeginList(w, "events");
  for (const std::string& e : demo.events) {
    std::u16string wide(e.begin(), e.end());
    DumpText(w, nullptr, wide.c_str());
  }
  DumpEnd(w);
}

LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) >= kOpenSheet && LOWORD(wParam) <= kOpenWide) OpenSheet(LOWORD(wParam));
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int WinMain(HINSTANCE instance, HINSTANCE, LPWSTR, int) {
  InitCommonControls();
  RegisterModuleResources(nullptr, kResources, sizeof kResources / sizeof kResources[0]);
  RegisterDumpAppSection(DumpDemo);
  WNDCLASSW wc = {};
  wc.lpfnWndProc = MainProc;
  wc.hInstance = instance;
  wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = u"SheetDemo";
  if (!RegisterClassW(&wc)) return 1;
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  demo.main = CreateWindowExW(0, u"SheetDemo", u"Sheets", WS_POPUP | WS_VISIBLE, work.left, work.top,
                              work.right - work.left, work.bottom - work.top, nullptr, nullptr, instance, nullptr);
  if (!demo.main) return 16;
  SHMENUBARINFO bar = {};
  bar.cbSize = sizeof bar;
  bar.hwndParent = demo.main;
  bar.nToolBarId = kMenuBar;
  SHCreateMenuBar(&bar);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return (int)msg.wParam;
}
