// A demo of the built-in controls: one test dialog per control kind,
// chosen with `command N` (1 edit, 2 list box, 3 combo box, 4 list view,
// 5 month calendar, 6 scroll bars, 7 date pickers). What the controls report comes back in
// the dump's "app" section.
#include <cstdio>

#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/host/win_main.h"
#include "platform/user/dialog.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

namespace {

// Runs a full-screen main window that shows one test dialog at a time and counts what the dialog's
// controls report. A command reaches MainProc, whose call to Show replaces the dialog; InitDialog
// then fills the new one, and DemoDialogProc passes its messages to the On functions. Those keep
// their results in the one global demo, which DumpDemo writes out on request. The numbers 1 to 7
// tie the command ids, the template order in Show, the cases in InitDialog and the hundreds of the
// control ids together, so they have to change together.
constexpr int kRows = 30;

// Shared by the window procedures and the dump. The counters run on when Show switches dialogs, so
// a reader of the dump has to compare values before and after an action.
struct DemoState {
  HWND main = nullptr;
  // Null until the first Show; from then on the dialog that the message loop offers its messages
  // to.
  HWND dialog = nullptr;
  int shown = 0;
  int enChange = 0;
  int lbnSelChange = 0;
  int cbnSelChange = 0;
  int cbnDropDown = 0;
  int cbnCloseUp = 0;
  int cbnEditChange = 0;
  int lvnItemChanged = 0;
  int nmClick = 0;
  int mcnSelect = 0;
  SYSTEMTIME picked = {};
  int scrollV = 0;
  int scrollH = 0;
  int dtnDropDown = 0;
  int dtnCloseUp = 0;
  int dtnDateTimeChange = 0;
  SYSTEMTIME changed = {};  // the date the last DTN_DATETIMECHANGE carried
  SYSTEMTIME closedOn = {};  // the picker's date when its calendar closed
} demo;

// Row colours a day list would use: two bands, and a red row to find on screen.
COLORREF RowColor(int row) {
  // The red row is tested first, since row 2 would otherwise fall into the even band.
  if (row == 2) return RGB(255, 0, 0);
  return row % 2 ? RGB(255, 255, 224) : RGB(224, 240, 255);
}

// The ids are the dialog number times 100 plus a position, and the handlers address the controls
// by these literal values. The last four numbers of an entry are x, y, width and height.
const DialogItemTemplate kEditItems[] = {
    {u"STATIC", u"Subject:", 100, WS_VISIBLE | SS_LEFT, 0, 8, 6, 224, 16},
    {u"EDIT", u"", 101, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 8, 24, 224, 22},
    {u"EDIT", u"Notes wrap onto as many lines as they need, and the bar scrolls them.", 102,
     WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_WANTRETURN, 0, 8, 54, 224, 64},
    {u"EDIT", u"Read-only text", 103, WS_VISIBLE | WS_BORDER | ES_READONLY, 0, 8, 126, 224, 22},
};
// The first list sorts and the second allows several selected entries, so the two can be compared
// in one dialog.
const DialogItemTemplate kListBoxItems[] = {
    {u"LISTBOX", u"", 201, WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_SORT, 0, 8, 8, 224, 110},
    {u"LISTBOX", u"", 202, WS_VISIBLE | WS_BORDER | WS_TABSTOP | LBS_MULTIPLESEL, 0, 8, 126, 224, 80},
};
const DialogItemTemplate kComboItems[] = {
    {u"COMBOBOX", u"", 301, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 0, 8, 8, 150, 120},
    {u"COMBOBOX", u"", 302, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 0, 8, 60, 150, 120},
};
const DialogItemTemplate kListViewItems[] = {
    {WC_LISTVIEW, u"", 401, WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0, 0, 240,
     200},
};
// The calendar's size here is provisional: InitDialog sizes it to what the control asks for. The
// static text below shows the picked date.
const DialogItemTemplate kMonthItems[] = {
    {MONTHCAL_CLASS, u"monthcalendar", 501, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 8, 8, 200, 160},
    {u"STATIC", u"", 502, WS_VISIBLE | SS_LEFT, 0, 8, 200, 224, 16},
};
// 601 feeds scrollV and 602 feeds scrollH; the static text shows both positions.
const DialogItemTemplate kScrollItems[] = {
    {WC_SCROLLBAR, u"", 601, WS_VISIBLE | SBS_VERT, 0, 8, 8, 16, 200},
    {WC_SCROLLBAR, u"", 602, WS_VISIBLE | SBS_HORZ, 0, 32, 8, 200, 16},
    {u"STATIC", u"", 603, WS_VISIBLE | SS_LEFT, 0, 32, 40, 200, 16},
};

// The editor's two pickers (a month-first short format) and the Options page's.
const DialogItemTemplate kPickerItems[] = {
    {DATETIMEPICK_CLASS, u"", 701, WS_VISIBLE | WS_TABSTOP, 0, 8, 8, 110, 20},
    {DATETIMEPICK_CLASS, u"", 702, WS_VISIBLE | WS_TABSTOP, 0, 122, 8, 110, 20},
    {DATETIMEPICK_CLASS, u"", 703, WS_VISIBLE | WS_TABSTOP | WS_BORDER, 0, 8, 250, 120, 22},
    {u"STATIC", u"", 704, WS_VISIBLE | SS_LEFT, 0, 8, 230, 224, 16},
};

// Takes the array by reference so that its length is deduced and cannot drift from the entries.
// The result is handed the array itself, so the item tables live at namespace scope and outlast
// the templates.
template <size_t N>
DialogTemplate Template(const DialogItemTemplate (&items)[N]) {
  return DialogTemplate{WS_POPUP | WS_VISIBLE, 0, 0, 0, 240, 294, u"", items, (int)N};
}

// The columns go in before the rows, since the cell texts set for columns 1 and 2 need a column to
// belong to.
void FillListView(HWND list) {
  ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
  const char16_t* names[] = {u"Time", u"Icon", u"Subject"};
  const int widths[] = {60, 40, 120};
  const int formats[] = {LVCFMT_RIGHT, LVCFMT_CENTER, LVCFMT_LEFT};
  for (int c = 0; c < 3; c++) {
    LVCOLUMNW col = {};
    col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    col.fmt = formats[c];
    col.cx = widths[c];
    col.pszText = (LPWSTR)names[c];
    ListView_InsertColumn(list, c, &col);
  }
  for (int r = 0; r < kRows; r++) {
    WCHAR time[16], subject[32];
    // Half-hour steps from 8:00: r = 5 gives 8 + 2 = 10 and "30", so "10:30". The last row, 29,
    // gives "22:30", well within the 16 characters.
    wnsprintfW(time, 16, u"%d:%s", 8 + r / 2, r % 2 ? u"30" : u"00");
    wnsprintfW(subject, 32, u"Appointment %d", r + 1);
    LVITEMW item = {};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = r;
    item.pszText = time;
    item.lParam = r;
    ListView_InsertItem(list, &item);
    // Rows 0, 3, 6 and so on get an "n" in the middle column, the others an empty cell.
    ListView_SetItemText(list, r, 1, r % 3 == 0 ? u"n" : u"");
    ListView_SetItemText(list, r, 2, subject);
  }
}

// Reads demo.picked, so callers store the date there before they call this.
void ShowPicked(HWND dialog) {
  WCHAR text[40];
  wnsprintfW(text, 40, u"Picked: %04d-%02d-%02d", demo.picked.wYear, demo.picked.wMonth, demo.picked.wDay);
  SetDlgItemTextW(dialog, 502, text);
}

void ShowScroll(HWND dialog) {
  WCHAR text[40];
  wnsprintfW(text, 40, u"V %d  H %d", demo.scrollV, demo.scrollH);
  SetDlgItemTextW(dialog, 603, text);
}

// Reads demo.closedOn, which the DTN_CLOSEUP case fills just before the call.
void ShowClosedOn(HWND dialog) {
  WCHAR text[40];
  wnsprintfW(text, 40, u"Closed on %04d-%02d-%02d", demo.closedOn.wYear, demo.closedOn.wMonth, demo.closedOn.wDay);
  SetDlgItemTextW(dialog, 704, text);
}

// Runs inside WM_INITDIALOG, while CreateDialogIndirectParamW has not returned yet. demo.dialog is
// therefore not set to the new window, and the handle has to come from the parameter.
void InitDialog(HWND dialog, int which) {
  switch (which) {
    case 1:
      SendDlgItemMessageW(dialog, 101, EM_LIMITTEXT, 40, 0);
      break;
    case 2:
      // Mixed case and no order on purpose, so that the sorting of list 201 can be seen.
      for (const char16_t* t : {u"Pear", u"apple", u"Banana", u"cherry", u"Date", u"elderberry", u"Fig", u"grape",
                                u"Kiwi", u"lemon", u"Mango"})
        SendDlgItemMessageW(dialog, 201, LB_ADDSTRING, 0, (LPARAM)t);
      for (const char16_t* t : {u"Business", u"Holiday", u"Personal", u"Travel"})
        SendDlgItemMessageW(dialog, 202, LB_ADDSTRING, 0, (LPARAM)t);
      break;
    case 3:
      for (const char16_t* t : {u"minute(s)", u"hours(s)", u"days(s)", u"weeks(s)"})
        SendDlgItemMessageW(dialog, 301, CB_ADDSTRING, 0, (LPARAM)t);
      SendDlgItemMessageW(dialog, 301, CB_SETCURSEL, 0, 0);
      for (const char16_t* t : {u"0", u"1", u"5", u"10", u"15", u"30", u"45"})
        SendDlgItemMessageW(dialog, 302, CB_ADDSTRING, 0, (LPARAM)t);
      // Sets the text of the edit part directly, where the drop-down list above has to select an
      // entry by index.
      SetDlgItemTextW(dialog, 302, u"15");
      break;
    case 4:
      FillListView(GetDlgItem(dialog, 401));
      break;
    case 5: {
      HWND cal = GetDlgItem(dialog, 501);
      RECT need;
      MonthCal_GetMinReqRect(cal, &need);
      // The required size is for the client area. WS_BORDER takes one pixel on each side, hence 2
      // more in both directions.
      SetWindowPos(cal, nullptr, 0, 0, need.right + 2, need.bottom + 2, SWP_NOMOVE | SWP_NOZORDER);
      // The calendar's starting date counts as picked, so the text and the dump hold a real date
      // before the first tap.
      MonthCal_GetCurSel(cal, &demo.picked);
      ShowPicked(dialog);
      break;
    }
    case 7: {
      SYSTEMTIME st = {};
      st.wYear = 2009;
      st.wMonth = 3;
      st.wDay = 15;
      st.wHour = 9;
      // Both pickers get the same start, 15 March 2009 at 9:00. The format shows it as weekday,
      // then month/day/year, and leaves the hour out, though it is carried along. Picker 703 gets
      // a format only and keeps its own date.
      for (int id : {701, 702}) {
        DateTime_SetFormat(GetDlgItem(dialog, id), u"ddd MMM'/'dd'/'yy");
        DateTime_SetSystemtime(GetDlgItem(dialog, id), GDT_VALID, &st);
      }
      DateTime_SetFormat(GetDlgItem(dialog, 703), u"MMMM,dd");
      break;
    }
    case 6: {
      // A range of 0 to 100 with a page of 10 leaves 100 - 10 + 1 = 91 as the last position. Both
      // bars start from the same record.
      SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 100, 10, 0, 0};
      SetScrollInfo(GetDlgItem(dialog, 601), SB_CTL, &si, TRUE);
      SetScrollInfo(GetDlgItem(dialog, 602), SB_CTL, &si, TRUE);
      ShowScroll(dialog);
      break;
    }
  }
}

// The result is the answer to the control, which DemoDialogProc passes on. It matters for custom
// drawing, where it decides which stages are reported next.
LRESULT OnNotify(HWND dialog, const NMHDR* h) {
  switch (h->code) {
    case NM_CUSTOMDRAW: {
      // The NMHDR is the first member of the larger record, so the pointer can be cast once the
      // code has told which record it is. The date cases below do the same.
      NMLVCUSTOMDRAW* cd = (NMLVCUSTOMDRAW*)h;
      // Asks for a notice per row. Without this answer the list would draw its rows without
      // calling back, and the colours would not appear.
      if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
      if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        // The background must be set before the row is drawn. The answer then asks for one more
        // call once the row is finished, which draws the line.
        cd->clrTextBk = RowColor((int)cd->nmcd.dwItemSpec);
        return CDRF_NOTIFYPOSTPAINT;
      }
      if (cd->nmcd.dwDrawStage == CDDS_ITEMPOSTPAINT) {
        // A line along the bottom of every finished row.
        RECT line = cd->nmcd.rc;
        // FillRect leaves out the bottom edge, so bottom - 1 to bottom is a line one pixel high.
        line.top = line.bottom - 1;
        HBRUSH brush = CreateSolidBrush(RGB(128, 128, 128));
        FillRect(cd->nmcd.hdc, &line, brush);
        // A brush is created for each finished row, so it has to be freed here or the handles
        // would pile up with every repaint.
        DeleteObject(brush);
      }
      return CDRF_DODEFAULT;
    }
    case LVN_ITEMCHANGED: demo.lvnItemChanged++; return 0;
    case NM_CLICK: demo.nmClick++; return 0;
    case DTN_DROPDOWN: demo.dtnDropDown++; return 0;
    case DTN_CLOSEUP:
      demo.dtnCloseUp++;
      // The close notice carries no date, so the picker that sent it is asked for its current one.
      DateTime_GetSystemtime(h->hwndFrom, &demo.closedOn);
      ShowClosedOn(dialog);
      return 0;
    case DTN_DATETIMECHANGE:
      demo.dtnDateTimeChange++;
      demo.changed = ((const NMDATETIMECHANGE*)h)->st;
      return 0;
    case MCN_SELECT:
      demo.mcnSelect++;
      demo.picked = ((const NMSELCHANGE*)h)->stSelStart;
      ShowPicked(dialog);
      return 0;
  }
  return 0;
}

// Edits and lists share this one function because EN_CHANGE and LBN_SELCHANGE have different
// values. Combo notices go to OnComboCommand, since CBN_SELCHANGE has the same value as
// LBN_SELCHANGE.
void OnCommand(int code) {
  switch (code) {
    case EN_CHANGE: demo.enChange++; break;
    case LBN_SELCHANGE: demo.lbnSelChange++; break;
  }
}

void OnComboCommand(int code) {
  switch (code) {
    case CBN_SELCHANGE: demo.cbnSelChange++; break;
    case CBN_DROPDOWN: demo.cbnDropDown++; break;
    case CBN_CLOSEUP: demo.cbnCloseUp++; break;
    case CBN_EDITCHANGE: demo.cbnEditChange++; break;
  }
}

// A scroll bar control only reports requests; moving the thumb is up to the owner. This turns the
// request into a position, sets it, and records what the bar made of it.
void OnScroll(HWND dialog, HWND bar, int request, int thumb) {
  SCROLLINFO si = {sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(bar, SB_CTL, &si);
  int pos = si.nPos;
  switch (request) {
    case SB_LINEUP: pos--; break;
    case SB_LINEDOWN: pos++; break;
    case SB_PAGEUP: pos -= (int)si.nPage; break;
    case SB_PAGEDOWN: pos += (int)si.nPage; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = thumb; break;
    // Other requests, such as the SB_ENDSCROLL at the end of a press, do not move the bar.
    default: return;
  }
  SetScrollPos(bar, SB_CTL, pos, TRUE);
  // Read back because the bar keeps the position within its range: a line up at 0 asks for -1 and
  // stays at 0. The recorded value must be the one the bar holds.
  pos = GetScrollPos(bar, SB_CTL);
  (GetDlgCtrlID(bar) == 601 ? demo.scrollV : demo.scrollH) = pos;
  ShowScroll(dialog);
}

// Returns TRUE for messages it has dealt with and FALSE to leave the rest to the dialog manager.
INT_PTR DemoDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(dialog, (int)lParam);
      return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      // The control id has to be checked first, because the notice code alone does not tell a list
      // from a combo box.
      if (id == 301 || id == 302) OnComboCommand(HIWORD(wParam));
      else OnCommand(HIWORD(wParam));
      return TRUE;
    }
    case WM_NOTIFY:
      // A dialog procedure's return value only says whether the message was handled. The answer to
      // the control goes through DWL_MSGRESULT, and without it the custom-draw results would be
      // lost.
      SetWindowLongW(dialog, DWL_MSGRESULT, OnNotify(dialog, (const NMHDR*)lParam));
      return TRUE;
    case WM_VSCROLL:
    case WM_HSCROLL:
      // lParam names the scroll bar control; it is null when a window's own bar sends the message.
      // The thumb position is the signed high word.
      if (lParam) OnScroll(dialog, (HWND)lParam, LOWORD(wParam), (SHORT)HIWORD(wParam));
      return TRUE;
  }
  return FALSE;
}

// The templates are built on the first call and kept. Their order has to match the numbers, since
// command N takes entry N - 1.
void Show(int which) {
  static const DialogTemplate templates[] = {Template(kEditItems), Template(kListBoxItems), Template(kComboItems),
                                             Template(kListViewItems), Template(kMonthItems), Template(kScrollItems),
                                             Template(kPickerItems)};
  // Checked before the old dialog is destroyed, so an unknown number leaves the current one on
  // screen.
  if (which < 1 || which > 7) return;
  if (demo.dialog) DestroyWindow(demo.dialog);
  demo.shown = which;
  // The number is passed on as the creation parameter and arrives in WM_INITDIALOG as lParam,
  // where it selects the case in InitDialog.
  demo.dialog = CreateDialogIndirectParamW(nullptr, &templates[which - 1], demo.main, DemoDialogProc, which);
}

// Called back by the dump, so it only reads demo. The dates stay zero until their control has
// reported one, or until dialog 5 has stored the calendar's starting date.
void DumpDemo(DumpWriter* w) {
  DumpInt(w, "dialog", demo.shown);
  DumpInt(w, "enChange", demo.enChange);
  DumpInt(w, "lbnSelChange", demo.lbnSelChange);
  DumpInt(w, "cbnSelChange", demo.cbnSelChange);
  DumpInt(w, "cbnDropDown", demo.cbnDropDown);
  DumpInt(w, "cbnCloseUp", demo.cbnCloseUp);
  DumpInt(w, "cbnEditChange", demo.cbnEditChange);
  DumpInt(w, "lvnItemChanged", demo.lvnItemChanged);
  DumpInt(w, "nmClick", demo.nmClick);
  DumpInt(w, "mcnSelect", demo.mcnSelect);
  DumpDate(w, "pickedDate", demo.picked.wYear, demo.picked.wMonth, demo.picked.wDay);
  DumpInt(w, "scrollV", demo.scrollV);
  DumpInt(w, "scrollH", demo.scrollH);
  DumpInt(w, "dtnDropDown", demo.dtnDropDown);
  DumpInt(w, "dtnCloseUp", demo.dtnCloseUp);
  DumpInt(w, "dtnDateTimeChange", demo.dtnDateTimeChange);
  DumpDate(w, "changedDate", demo.changed.wYear, demo.changed.wMonth, demo.changed.wDay);
  DumpInt(w, "changedHour", demo.changed.wHour);
}

LRESULT MainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // The command id is used as the dialog number as it stands; Show ignores what is out of
      // range.
      Show(LOWORD(wParam));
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
  // The list view and date classes have to be registered before a dialog template can create them.
  INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_LISTVIEW_CLASSES | ICC_DATE_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSW wc = {};
  wc.lpfnWndProc = MainProc;
  wc.hInstance = instance;
  wc.hbrBackground = (HBRUSH)GetStockObject(WHITE_BRUSH);
  wc.lpszClassName = u"ControlsDemo";
  if (!RegisterClassW(&wc)) return 1;
  RegisterDumpAppSection(DumpDemo);
  demo.main = CreateWindowExW(0, u"ControlsDemo", u"Controls", WS_POPUP | WS_VISIBLE, 0, 0,
                              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                              instance, nullptr);
  if (!demo.main) return 16;
  Show(1);
  MSG msg;
  // The test for > 0 ends the loop on WM_QUIT, which gives 0, and on an error, which gives -1 and
  // would otherwise loop on a stale message.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    // Lets the dialog handle Tab and its other keys. A message it has used must not be dispatched
    // a second time, hence the continue.
    if (demo.dialog && IsDialogMessageW(demo.dialog, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return (int)msg.wParam;
}
