// A demo of the property sheet, driven by the end-to-end tests through the
// automation interface. The main window's menu bar button "Sheet" (command 1)
// opens a sheet of three pages:
//   "Names"   (created with the sheet) an edit and "Refuse to leave", which
//             makes the page answer PSN_KILLACTIVE with TRUE;
//   "Colours" (created with the sheet) "Refuse OK", which makes PSN_APPLY
//             answer PSNRET_INVALID; a lightness slider (0-240) whose thumb
//             the page draws itself and a plain slider (0-100); four colour
//             swatches the page paints (owner-drawn buttons); a
//             multiple-selection list;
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

// Controls, templates and commands share this list, and two runs in it must stay consecutive: the
// swatch ids, which are turned into table indexes, and the commands 1 to 3, which MainProc accepts
// as a range.
enum {
  kMenuBar = 100,
  kNamesPage = 201,
  kColoursPage = 202,
  kLaterPage = 203,
  kPlainPage = 204,
  // No entry of kResources has this id, which is what makes the second page of the kOpenBroken
  // sheet fail to find its template.
  kMissingPage = 299,
  kNameEdit = 301,
  kRefuseLeave = 302,
  kColourList = 311,
  kRefuseOk = 312,
  kLightness = 313,
  kPlainSlider = 314,
  kFirstSwatch = 315,  // four swatches, 315-318
  kChosen = 319,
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
    {TRACKBAR_CLASS, u"", kLightness, WS_VISIBLE | WS_TABSTOP, 0, 8, 32, 224, 30},
    {TRACKBAR_CLASS, u"", kPlainSlider, WS_VISIBLE | WS_TABSTOP, 0, 8, 66, 224, 30},
    {u"BUTTON", u"", kFirstSwatch, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 8, 102, 32, 24},
    {u"BUTTON", u"", kFirstSwatch + 1, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 48, 102, 32, 24},
    {u"BUTTON", u"", kFirstSwatch + 2, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 88, 102, 32, 24},
    {u"BUTTON", u"", kFirstSwatch + 3, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 0, 128, 102, 32, 24},
    {u"STATIC", u"", kChosen, WS_VISIBLE | SS_LEFT, 0, 168, 106, 64, 16},
    {u"LISTBOX", u"", kColourList, WS_VISIBLE | WS_BORDER | WS_TABSTOP | LBS_MULTIPLESEL, 0, 8, 134, 224, 100},
};
// Indexed by control id minus kFirstSwatch, in the same order as the names in OnSwatch; a new
// swatch needs an entry in both tables and in kColoursItems.
const COLORREF kSwatchColors[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255), RGB(255, 255, 0)};
const DialogItemTemplate kLaterItems[] = {
    {u"STATIC", u"Made when first shown", kLaterLabel, WS_VISIBLE | SS_LEFT, 0, 8, 8, 224, 16},
};
const DialogItemTemplate kPlainItems[] = {
    {u"STATIC", u"A page of the sheet", 331, WS_VISIBLE | SS_LEFT, 0, 8, 8, 224, 16},
};
// The last number is the length of the item array and has to be changed along with it, here 3 for
// kNamesItems.
const DialogTemplate kNames = {WS_CHILD, 0, 0, 0, 240, 240, u"Names", kNamesItems, 3};
const DialogTemplate kColours = {WS_CHILD, 0, 0, 0, 240, 240, u"Colours", kColoursItems, 9};
const DialogTemplate kLater = {WS_CHILD, 0, 0, 0, 240, 240, u"Later", kLaterItems, 1};
const DialogTemplate kPlain = {WS_CHILD, 0, 0, 0, 240, 240, u"Plain", kPlainItems, 1};

const MenuBarButton kBarButtons[] = {{MBB_TEXT, kOpenSheet, u"Sheet", 0, -1, nullptr}};
const MenuBarTemplate kBar = {0, kBarButtons, 1};

const ResourceEntry kResources[] = {
    {RT_DIALOG, kNamesPage, &kNames, 0},     {RT_DIALOG, kColoursPage, &kColours, 0},
    {RT_DIALOG, kLaterPage, &kLater, 0},     {RT_DIALOG, kPlainPage, &kPlain, 0},
    {RT_MENUBAR, kMenuBar, &kBar, 0},
};

// State shared by the window procedures, the sheet callback and the dump. Nothing resets it
// between sheets, so events and drawItems keep growing over the whole run, while result holds just
// the latest return value.
struct Demo {
  HWND main = nullptr;
  std::vector<std::string> events;
  long long result = 0;
  int sheets = 0;
  int drawItems = 0;  // swatches painted by the page
} demo;

// The page's window text tells the pages apart, since they all use one dialog procedure. The
// buffer holds 31 characters and the terminator.
void Log(const std::string& what, HWND page) {
  WCHAR title[32];
  GetWindowTextW(page, title, 32);
  demo.events.push_back(what + " " + WideToUtf8(title));
}

// A dialog procedure's own return value only says that the message was handled; the sheet or
// control reads the real answer from DWL_MSGRESULT. With "Refuse to leave" ticked, for instance, 1
// is stored there and TRUE is returned.
INT_PTR Answer(HWND page, LRESULT result) {
  SetWindowLongW(page, DWL_MSGRESULT, result);
  return TRUE;
}

// The lightness slider's thumb as the Color page draws it: 0xFAFAFA outlined
// in black, a pixel short of the thumb's area on the right and at the bottom.
LRESULT DrawLightnessThumb(const NMCUSTOMDRAW* cd) {
  // Item stages are sent only if this first stage asks for them; without this answer the thumb
  // branch below would not be reached.
  if (cd->dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  // The channel and the tick marks are left to the slider's own drawing.
  if (cd->dwDrawStage != CDDS_ITEMPREPAINT || cd->dwItemSpec != TBCD_THUMB) return CDRF_DODEFAULT;
  HBRUSH fill = CreateSolidBrush(RGB(250, 250, 250));
  HGDIOBJ oldBrush = SelectObject(cd->hdc, fill);
  HGDIOBJ oldPen = SelectObject(cd->hdc, GetStockObject(BLACK_PEN));
  // Rectangle already leaves out its right and bottom coordinates, so the extra 1 leaves one more
  // pixel free: with left 10 and right 20 it paints columns 10 to 18, and column 19 stays
  // untouched.
  Rectangle(cd->hdc, cd->rc.left, cd->rc.top, cd->rc.right - 1, cd->rc.bottom - 1);
  // The old objects go back first because a brush must not be deleted while it is selected into a
  // device context. The pen is a stock object and needs no deletion.
  SelectObject(cd->hdc, oldPen);
  SelectObject(cd->hdc, oldBrush);
  DeleteObject(fill);
  // Keeps the slider from drawing its standard thumb over this one.
  return CDRF_SKIPDEFAULT;
}

// A swatch: its colour in a black frame, twice as thick while pressed.
void DrawSwatch(const DRAWITEMSTRUCT* d) {
  demo.drawItems++;
  // Id 317, for example, gives index 2, the blue entry.
  HBRUSH fill = CreateSolidBrush(kSwatchColors[d->CtlID - kFirstSwatch]);
  FillRect(d->hDC, &d->rcItem, fill);
  DeleteObject(fill);
  RECT r = d->rcItem;
  // While pressed, a second pass draws another frame one pixel further in, so a 32 by 24 swatch
  // gets an inner frame of 30 by 22.
  for (int i = 0; i < ((d->itemState & ODS_SELECTED) ? 2 : 1); i++) {
    FrameRect(d->hDC, &r, (HBRUSH)GetStockObject(BLACK_BRUSH));
    InflateRect(&r, -1, -1);
  }
}

// The table is indexed by the TB_ codes, 0 (TB_LINEUP) to 8 (TB_ENDTRACK), so its order must
// follow theirs. A code outside that range gives "?" instead of reading past the table.
const char* ScrollName(int code) {
  static const char* const kNames[] = {"lineup",   "linedown", "pageup", "pagedown", "thumbposition",
                                       "thumbtrack", "top",    "bottom", "endtrack"};
  return code >= 0 && code <= TB_ENDTRACK ? kNames[code] : "?";
}

// Each slider notification with the position the slider then reports.
void LogScroll(HWND slider, int code) {
  // The slider is asked because the message carries a position only for the two thumb codes. A
  // drag to the middle of the lightness slider logs "hscroll 313 thumbtrack 120".
  const int pos = (int)SendMessageW(slider, TBM_GETPOS, 0, 0);
  demo.events.push_back("hscroll " + std::to_string(GetDlgCtrlID(slider)) + " " + ScrollName(code) + " " +
                        std::to_string(pos));
}

INT_PTR OnNotify(HWND page, const NMHDR* h) {
  switch (h->code) {
    case NM_CUSTOMDRAW:
      // The plain slider also sends this notification; FALSE leaves it with its standard look.
      if (h->idFrom != kLightness) return FALSE;
      return Answer(page, DrawLightnessThumb(reinterpret_cast<const NMCUSTOMDRAW*>(h)));
    case PSN_SETACTIVE:
      Log("setactive", page);
      return Answer(page, 0);
    case PSN_KILLACTIVE:
      Log("killactive", page);
      // The input panel is asked to go down before the answer is worked out, so this happens even
      // when the page then refuses to be left.
      SHSipPreference(page, SIP_DOWN);
      // The check box exists only on "Names". The other pages come through here too and rely on an
      // absent box not reading as checked, which lets them be left.
      return Answer(page, IsDlgButtonChecked(page, kRefuseLeave) == BST_CHECKED);
    case PSN_APPLY:
      Log("apply", page);
      // PSNRET_INVALID keeps the sheet open. As with the box above, only the page that has "Refuse
      // OK" can give this answer.
      return Answer(page, IsDlgButtonChecked(page, kRefuseOk) == BST_CHECKED ? PSNRET_INVALID : PSNRET_NOERROR);
    case PSN_RESET:
      Log("reset", page);
      return Answer(page, 0);
  }
  return FALSE;
}

// Runs for each page as its window is created, so the time of the "init" event shows when that
// was. The number logged is the template id stored by Page(), as in "init Names 201". On pages
// without the list and sliders, the messages below have no control to reach.
void InitPage(HWND page, const PROPSHEETPAGEW* psp) {
  demo.events.push_back("init " + WideToUtf8(psp->pszTitle) + " " + std::to_string(psp->lParam));
  for (const char16_t* t : {u"Red", u"Green", u"Blue", u"Yellow", u"Grey"})
    SendDlgItemMessageW(page, kColourList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  SendDlgItemMessageW(page, kLightness, TBM_SETRANGE, FALSE, MAKELONG(0, 240));
  // The range has to be set first: a slider starts with 0 to 100 and would cut 120 down to 100.
  // Only this second message asks for a redraw.
  SendDlgItemMessageW(page, kLightness, TBM_SETPOS, TRUE, 120);
}

// Id 316 gives index 1, so the label shows "Green" and "swatch 316" is logged.
void OnSwatch(HWND page, int id) {
  static const char16_t* const kNames[] = {u"Red", u"Green", u"Blue", u"Yellow"};
  SetDlgItemTextW(page, kChosen, kNames[id - kFirstSwatch]);
  demo.events.push_back("swatch " + std::to_string(id));
}

INT_PTR PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitPage(page, reinterpret_cast<const PROPSHEETPAGEW*>(lParam));
      return TRUE;
    case WM_NOTIFY:
      return OnNotify(page, reinterpret_cast<const NMHDR*>(lParam));
    case WM_HSCROLL:
      LogScroll(reinterpret_cast<HWND>(lParam), LOWORD(wParam));
      return TRUE;
    case WM_DRAWITEM:
      DrawSwatch(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_COMMAND:
      // Buttons report other events through WM_COMMAND as well, so the high word is checked to
      // count clicks alone.
      if (LOWORD(wParam) >= kFirstSwatch && LOWORD(wParam) < kFirstSwatch + 4 && HIWORD(wParam) == BN_CLICKED)
        OnSwatch(page, LOWORD(wParam));
      return TRUE;
  }
  return FALSE;
}

int SheetCallback(HWND, UINT message, LPARAM) {
  demo.events.push_back("callback " + std::to_string(message));
  // The version query needs a real answer; the other callbacks are only logged, and get 0.
  return message == PSCB_GETVERSION ? COMCTL32_VERSION : 0;
}

// A premature page is created together with the sheet, any other when it is first shown. The title
// is kept as a pointer, so it must outlive the sheet; the callers pass string literals.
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
    // All eight pages share one template, so their "init" events differ only in the title.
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
  // The sheet reads the vector's own storage, so no page may be added after this point.
  h.ppsp = pages.data();
  h.pfnCallback = SheetCallback;
  // PropertySheetW returns only once the sheet has closed. A dump taken while it is open therefore
  // counts the new sheet but still shows the previous result.
  demo.sheets++;
  demo.result = PropertySheetW(&h);
  demo.events.push_back("result " + std::to_string(demo.result));
}

void DumpDemo(DumpWriter* w) {
  DumpInt(w, "sheets", demo.sheets);
  DumpInt(w, "result", demo.result);
  DumpInt(w, "drawItems", demo.drawItems);
  DumpBeginList(w, "events");
  for (const std::string& e : demo.events) {
    // Each byte becomes one character, which holds for ASCII only; event texts and page titles
    // have to stay within it.
    std::u16string wide(e.begin(), e.end());
    DumpText(w, nullptr, wide.c_str());
  }
  DumpEnd(w);
}

// Closing destroys the window, which posts the quit message that ends the loop in WinMain with
// exit code 0.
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
  // This must come before the menu bar and the sheets, which look their templates up by id. The
  // null module matches the instance fields left zero in Page() and in the menu bar structure.
  RegisterModuleResources(nullptr, kResources, sizeof kResources / sizeof kResources[0]);
  RegisterDumpAppSection(DumpDemo);
  WNDCLASSW wc = {};
  wc.lpfnWndProc = MainProc;
  wc.hInstance = instance;
  wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = u"SheetDemo";
  // The two startup failures have different exit codes: 1 for the window class, 16 for the main
  // window.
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
