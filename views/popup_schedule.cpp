#include "views/popup_schedule.h"

#include "calendar/calendar_math.h"
#include "common/dispatch.h"
#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "platform/base/resources.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/locale/locale.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "settings/settings_record.h"
#include "store/day_query.h"
#include "views/month_view.h"
#include "views/render_paint.h"

namespace {

// The "Popup Schedule" colours of the colour scheme.
constexpr int kPopupHeaderBackground = 32;
constexpr int kPopupHeaderText = 33;
constexpr int kPopupWindowBackground = 34;
constexpr int kPopupWindowText = 35;

constexpr int kPopupVisibleRows = 10;
constexpr int kPopupDateChars = 80;
constexpr int kPopupScrollStep = 10;

struct PopupState {
  int32_t month;
  int32_t day;
  int32_t year;
  int32_t hdr;  // the small-medium bold font's height
  HBRUSH windowBrush;
  HBRUSH headerBrush;
  WNDPROC oldListProc;
  // The release of the action key that opened the popup must not close it.
  int32_t listKeyFlag;
  int32_t dialogKeyFlag;
  // A release closes the popup only after a press while it is open: the
  // held stylus that opened it is lifted after it appears.
  int32_t stylusSeen;
};

PopupState popupState;

HWND PopupList(HWND dialog) { return GetDlgItem(dialog, IDC_POPUP_LIST); }

void InsertPopupColumn(HWND list, int index, const WCHAR* title) {
  LVCOLUMNW column = {};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  column.fmt = LVCFMT_LEFT;
  column.cx = 75;
  column.pszText = (LPWSTR)title;
  column.iSubItem = index;
  SendMessageW(list, LVM_INSERTCOLUMNW, (WPARAM)index, (LPARAM)&column);
}

// Fills the list for the shown day, fits it to at most ten rows and places
// it under the header (still hidden). The list's height.
int FillPopupList(HWND list) {
  const int rows = QueryPopupDay(list, popupState.month, popupState.day, popupState.year);
  const int shown = rows < kPopupVisibleRows ? rows : kPopupVisibleRows;
  // The control returns the height for the shown rows in the high word; -1 makes it work with its
  // present size.
  const int lh = HIWORD(ListView_ApproximateViewRect(list, -1, -1, shown)) + 3;
  RECT frame;
  GetWindowRect(list, &frame);
  const int hdr = popupState.hdr;
  // The width stays as it is. With hdr 16 the list goes to (8, 28), 4 pixels under the header band
  // that OnPopupPaint ends at 24. It stays hidden until FitPopup has sized the popup.
  SetWindowPos(list, nullptr, hdr / 2, (int)(1.75 * hdr), frame.right - frame.left, lh,
               SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
  // The subject column takes what the time column leaves, scroll bar included.
  RECT client;
  // Read after the resize, because the new height decides whether a scroll bar narrows the client
  // area: 220 wide with a time column of 75 leaves 145.
  GetClientRect(list, &client);
  const int timeWidth = (int)SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0);
  SendMessageW(list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(client.right - timeWidth, 0));
  return lh;
}

// Sizes the popup around a list of height lh, centres it over the main
// window, gives it its rounded shape and shows it.
void FitPopup(HWND dialog, HWND list, int lh) {
  RECT listFrame;
  GetWindowRect(list, &listFrame);
  const int hdr = popupState.hdr;
  // Leaves hdr / 2 on both sides of the list, 1.75 hdr above it and a quarter below: with hdr 16
  // and lh 100 the height is 28 + 100 + 4 = 132.
  const int width = listFrame.right - listFrame.left + hdr;
  const int height = lh + 2 * hdr;
  RECT parent;
  GetWindowRect(shellState.hwndMain, &parent);
  const int left = parent.left + (parent.right - parent.left - width) / 2;
  const int top = parent.top + (parent.bottom - parent.top - height) / 2;
  SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  // The window owns the region it is given and frees the one it replaces.
  HRGN shape = CreateRectRgn(0, 0, width, height);
  RoundWindowRegion(dialog, shape);
  SetWindowRgn(dialog, shape, TRUE);
  ShowWindow(list, SW_SHOW);
  ShowWindow(dialog, SW_SHOW);
  // Two days can give the same size, so the new date in the header needs a forced repaint.
  InvalidateRect(dialog, nullptr, TRUE);
}

// EndDialog only marks the dialog as finished, so it and the list still exist when this returns.
// The id becomes ShowPopupDay's result.
void EndPopup(HWND dialog) { EndDialog(dialog, IDC_POPUP_OK); }

void StepPopupDay(HWND dialog, int days) {
  // Works on copies, so when AddDays fails popupState and the day on screen stay unchanged.
  int32_t month = popupState.month;
  int32_t day = popupState.day;
  int32_t year = popupState.year;
  if (!AddDays(&month, &day, &year, days)) return;
  ReloadPopupDay(dialog, month, day, year);
}

// The header's date picture by the locale's long-date order and `showdaylabel`.
const WCHAR* HeaderPicture() {
  WCHAR order[4] = u"0";
  GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_ILDATE, order, 4);
  const bool label = settingsRecord.showdaylabel == 1;
  switch (order[0]) {
    case u'1': return label ? u"ddd - dd MMM yyyy" : u"dd MMMM yyyy";
    case u'2': return label ? u"ddd - yyyy MMM dd" : u"yyyy MMMM dd";
  }
  return label ? u"ddd - MMM dd',' yyyy" : u"MMMM dd',' yyyy";
}

INT_PTR OnPopupInit(HWND dialog, UINT, WPARAM, LPARAM packed) {
  ShowWindow(dialog, SW_HIDE);
  SetWindowTextW(dialog, kProgramTitle);  // the taskbar keeps the program's title over the view
  PopupDayOfPackedDate((int32_t)packed, &popupState.month, &popupState.day, &popupState.year);
  popupState.hdr = shellState.fontSmallMediumBold.height;
  popupState.windowBrush = CreateSolidBrush(ItemColor(kPopupWindowBackground));
  popupState.headerBrush = CreateSolidBrush(ItemColor(kPopupHeaderBackground));
  HWND list = PopupList(dialog);
  SendMessageW(list, WM_SETFONT, (WPARAM)shellState.fontSmallMedium.font, FALSE);
  SendMessageW(list, LVM_SETBKCOLOR, 0, (LPARAM)ItemColor(kPopupWindowBackground));
  SendMessageW(list, LVM_SETTEXTBKCOLOR, 0, (LPARAM)ItemColor(kPopupWindowBackground));
  SendMessageW(list, LVM_SETTEXTCOLOR, 0, (LPARAM)ItemColor(kPopupWindowText));
  InsertPopupColumn(list, 0, u"Time");
  InsertPopupColumn(list, 1, u"Subject");
  FitPopup(dialog, list, FillPopupList(list));
  popupState.oldListProc = (WNDPROC)SetWindowLongPtrW(list, GWL_WNDPROC, (LONG_PTR)PopupListProc);
  popupState.listKeyFlag = 1;
  popupState.dialogKeyFlag = 1;
  popupState.stylusSeen = 0;
  SetFocus(list);
  // A tap anywhere closes the popup, also outside it over the disabled main window.
  SetCapture(dialog);
  UpdateWindow(dialog);
  return FALSE;  // the focus is set
}

INT_PTR OnPopupPaint(HWND dialog, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  RECT client;
  GetClientRect(dialog, &client);
  FillRect(dc, &client, popupState.windowBrush);
  RECT header = client;
  header.bottom = (int)(1.5 * popupState.hdr);
  FillRect(dc, &header, popupState.headerBrush);
  SYSTEMTIME date = {};
  date.wYear = (WORD)popupState.year;
  date.wMonth = (WORD)popupState.month;
  date.wDay = (WORD)popupState.day;
  date.wDayOfWeek = (WORD)DayOfWeek(popupState.month, popupState.day, popupState.year);
  WCHAR text[kPopupDateChars] = {};
  GetDateFormatW(LOCALE_SYSTEM_DEFAULT, 0, &date, HeaderPicture(), text, kPopupDateChars);
  HGDIOBJ oldFont = SelectObject(dc, shellState.fontSmallMediumBold.font);
  SetTextColor(dc, ItemColor(kPopupHeaderText));
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, text, -1, &header, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  // Drawn last, because the two fills would cover it.
  DrawRoundFrame(dc, 1, 1, client.right, client.bottom - 1, shellState.thickPenWidth);
  EndPaint(dialog, &ps);
  return TRUE;
}

INT_PTR OnPopupCommand(HWND dialog, UINT, WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam);
  // IDC_POPUP_OK also comes from the list's handlers; the dialog manager reports Enter and Escape
  // as IDOK and IDCANCEL.
  if (id != IDC_POPUP_OK && id != IDOK && id != IDCANCEL) return FALSE;
  EndPopup(dialog);
  return TRUE;
}

INT_PTR OnPopupKeyDown(HWND dialog, UINT, WPARAM key, LPARAM) {
  if (key == VK_LEFT) StepPopupDay(dialog, -1);
  else if (key == VK_RIGHT) StepPopupDay(dialog, 1);
  else return FALSE;
  return TRUE;
}

INT_PTR OnPopupKeyUp(HWND dialog, UINT, WPARAM key, LPARAM) {
  if (key != VK_RETURN) return FALSE;
  if (popupState.dialogKeyFlag) popupState.dialogKeyFlag = 0;
  else EndPopup(dialog);
  return TRUE;
}

INT_PTR OnPopupStylusDown(HWND, UINT, WPARAM, LPARAM) {
  popupState.stylusSeen = 1;
  return TRUE;
}

INT_PTR OnPopupStylusUp(HWND dialog, UINT, WPARAM, LPARAM) {
  if (popupState.stylusSeen) EndPopup(dialog);
  return TRUE;
}

INT_PTR OnPopupDestroy(HWND dialog, UINT, WPARAM, LPARAM) {
  if (GetCapture() == dialog) ReleaseCapture();
  HWND list = PopupList(dialog);
  // A parent gets WM_DESTROY before its children do, so the list still exists here and goes
  // through its last messages with its own procedure.
  if (popupState.oldListProc) SetWindowLongPtrW(list, GWL_WNDPROC, (LONG_PTR)popupState.oldListProc);
  popupState.oldListProc = nullptr;
  DeleteObject(popupState.windowBrush);
  DeleteObject(popupState.headerBrush);
  popupState.windowBrush = nullptr;
  popupState.headerBrush = nullptr;
  return TRUE;
}

const MessageRow kPopupMessages[] = {
    {WM_INITDIALOG, OnPopupInit},     {WM_PAINT, OnPopupPaint},
    {WM_COMMAND, OnPopupCommand},     {WM_KEYDOWN, OnPopupKeyDown},
    {WM_KEYUP, OnPopupKeyUp},         {WM_LBUTTONDOWN, OnPopupStylusDown},
    {WM_LBUTTONUP, OnPopupStylusUp},  {WM_DESTROY, OnPopupDestroy},
};

// ---- the list's messages; the popup's keys are its own, not the dialog manager's ----

LRESULT CallPopupListBase(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  return CallWindowProcW(popupState.oldListProc, list, message, wParam, lParam);
}

// Keeps the dialog manager from taking Enter and the arrows, so OnListKeyDown gets them.
LRESULT OnListDialogCode(HWND, UINT, WPARAM, LPARAM) { return DLGC_WANTALLKEYS; }

LRESULT OnListKeyDown(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  if (wParam == VK_RETURN) {
    popupState.listKeyFlag = 0;
    SendMessageW(GetParent(list), WM_COMMAND, IDC_POPUP_OK, 0);
    return 0;
  }
  if (wParam == VK_LEFT || wParam == VK_RIGHT) {
    SendMessageW(GetParent(list), WM_KEYDOWN, wParam, lParam);
    return 0;
  }
  if (wParam == VK_UP || wParam == VK_DOWN) {
    // Scrolls by pixels instead of moving the selection; up is negative.
    SendMessageW(list, LVM_SCROLL, 0, wParam == VK_UP ? -kPopupScrollStep : kPopupScrollStep);
    return 0;
  }
  return CallPopupListBase(list, message, wParam, lParam);
}

LRESULT OnListKeyUp(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  if (wParam != VK_RETURN) return CallPopupListBase(list, message, wParam, lParam);
  if (popupState.listKeyFlag) popupState.listKeyFlag = 0;
  else SendMessageW(GetParent(list), WM_COMMAND, IDC_POPUP_OK, 0);
  return 0;
}

LRESULT OnListStylusDown(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  popupState.listKeyFlag = 0;
  SendMessageW(GetParent(list), WM_COMMAND, IDC_POPUP_OK, 0);
  return CallPopupListBase(list, message, wParam, lParam);
}

const MessageRow kPopupListMessages[] = {
    {WM_GETDLGCODE, OnListDialogCode},
    {WM_KEYDOWN, OnListKeyDown},
    {WM_KEYUP, OnListKeyUp},
    {WM_LBUTTONDOWN, OnListStylusDown},
};

}  // namespace

// dayCode must stay below 1000 and month below 100, or they run into the next field: 2004, 3 and 5
// give 200403005.
int32_t PackDate(int32_t year, int32_t month, int32_t dayCode) { return year * 100000 + month * 1000 + dayCode; }

// 200403128 splits into 2004, 200403 - 200400 = 3 and 200403128 - 200403000 = 128.
void UnpackDate(int32_t packed, int32_t* year, int32_t* month, int32_t* dayCode) {
  *year = packed / 100000;
  *month = packed / 1000 - *year * 100;
  *dayCode = packed - (packed / 1000) * 1000;
}

// With month 3 displayed, code 5 is day 5 of month 3, code 128 is day 28 of month 2 and code 103
// is day 3 of month 4. The cut at 16 works because a month grid borrows late days from the month
// before and early days from the month after.
void PopupDayOfPackedDate(int32_t packed, int32_t* month, int32_t* day, int32_t* year) {
  int32_t dayCode;
  UnpackDate(packed, year, month, &dayCode);
  *day = dayCode;
  if (dayCode <= 100) return;
  *day = dayCode - 100;
  if (*day < 16) NextMonth(*month, *year, month, year);
  else PreviousMonth(*month, *year, month, year);
}

INT_PTR ShowPopupDay(HWND owner, int32_t packedDate) {
  return DialogBoxParamW(shellState.hInstance, MAKEINTRESOURCE(IDD_POPUP_DAY), owner, PopupDayProc,
                         (LPARAM)packedDate);
}

INT_PTR PopupDayProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kPopupMessages, dialog, message, wParam, lParam);
}

// CallPopupListBase is handed to Dispatch for the messages that have no row in the table.
LRESULT PopupListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kPopupListMessages, list, message, wParam, lParam, CallPopupListBase);
}

void ReloadPopupDay(HWND dialog, int32_t month, int32_t day, int32_t year) {
  ShowWindow(dialog, SW_HIDE);
  // popupState needs the new day before FillPopupList, which queries it, and before the repaint,
  // which prints it. The popup is hidden meanwhile, so the change of rows and size is not seen.
  popupState.month = month;
  popupState.day = day;
  popupState.year = year;
  HWND list = PopupList(dialog);
  FitPopup(dialog, list, FillPopupList(list));
}
