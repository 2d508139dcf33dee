#include "common/pick_date.h"

#include "calendar/calendar_math.h"
#include "common/dispatch.h"
#include "common/shell_state.h"
#include "platform/base/resources.h"
#include "platform/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/user.h"

namespace {

constexpr int kPickDateTop = 50;

INT_PTR OnPickInit(HWND dialog, UINT, WPARAM, LPARAM packed) {
  SetWindowTextW(dialog, kProgramTitle);  // the taskbar keeps the program's title over the view
  HWND calendar = CreateWindowExW(0, MONTHCAL_CLASS, u"monthcalendar", WS_CHILD | WS_VISIBLE | MCS_NOTODAY, 0, 0,
                                  0, 0, dialog, (HMENU)(INT_PTR)IDC_PICK_CALENDAR, shellState.hInstance, nullptr);
  // Weeks start on the views' first day, not the locale's (0 Monday .. 6 Sunday here).
  SendMessageW(calendar, MCM_SETFIRSTDAYOFWEEK, 0, (LPARAM)((FirstDayOfWeek() + 6) % 7));
  RECT size = {};
  MonthCal_GetMinReqRect(calendar, &size);
  const int width = size.right - size.left;
  const int height = size.bottom - size.top;
  SetWindowPos(calendar, nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  RECT frame;
  GetWindowRect(dialog, &frame);
  RECT client;
  GetClientRect(dialog, &client);
  // The dialog's border is kept around the calendar.
  const int outerWidth = width + (frame.right - frame.left) - client.right;
  const int outerHeight = height + (frame.bottom - frame.top) - client.bottom;
  const int left = (GetSystemMetrics(SM_CXSCREEN) - outerWidth) / 2;
  SetWindowPos(dialog, nullptr, left, kPickDateTop, outerWidth, outerHeight, SWP_NOZORDER);
  // The given date at the present time of day.
  SYSTEMTIME date;
  GetLocalTime(&date);
  const int32_t value = (int32_t)packed;
  date.wYear = (WORD)(value / 10000);
  date.wMonth = (WORD)(value % 10000 / 100);
  date.wDay = (WORD)(value % 100);
  if (!MonthCal_SetCurSel(calendar, &date)) MessageBeep(0);
  SetFocus(calendar);
  return FALSE;  // the focus is set
}

void EndWithDate(HWND dialog, const SYSTEMTIME& picked) {
  EndDialog(dialog, PackGoToDate(picked.wMonth, picked.wDay, picked.wYear));
}

INT_PTR OnPickNotify(HWND dialog, UINT, WPARAM, LPARAM lParam) {
  const NMHDR* header = (const NMHDR*)lParam;
  // MCN_SELECT reports an explicit choice; the notice for a merely moving selection is ignored
  // here, so the calendar stays open.
  if (header->idFrom != IDC_PICK_CALENDAR || header->code != MCN_SELECT) return FALSE;
  EndWithDate(dialog, ((const NMSELECT*)lParam)->stSelStart);
  return TRUE;
}

INT_PTR OnPickCommand(HWND dialog, UINT, WPARAM wParam, LPARAM) {
  switch (LOWORD(wParam)) {
    case IDOK: {
      // The action key picks the date the direction pad moved to.
      SYSTEMTIME selected;
      if (MonthCal_GetCurSel(GetDlgItem(dialog, IDC_PICK_CALENDAR), &selected)) EndWithDate(dialog, selected);
      return TRUE;
    }
    case IDCANCEL:
      EndDialog(dialog, 0);  // closed without a date
      return TRUE;
  }
  return FALSE;
}

const MessageRow kPickMessages[] = {
    {WM_INITDIALOG, OnPickInit},
    {WM_NOTIFY, OnPickNotify},
    {WM_COMMAND, OnPickCommand},
};

INT_PTR PickDateProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kPickMessages, dialog, message, wParam, lParam);
}

}  // namespace

int32_t PackGoToDate(int32_t month, int32_t day, int32_t year) {
  if (month == 0) return 0;
  return (year * 100 + month) * 100 + day;
}

int PickDate(HWND window, int32_t month, int32_t day, int32_t year, int32_t* outMonth, int32_t* outDay,
             int32_t* outYear) {
  const int32_t given = PackGoToDate(month, day, year);
  const INT_PTR result =
      DialogBoxParamW(shellState.hInstance, MAKEINTRESOURCE(IDD_PICK_DATE), window, PickDateProc, (LPARAM)given);
  // Tested before the comparison with the given date: a given month of 0 also packs to 0, and
  // closing must still count as nothing picked. The out parameters are written only for
  // kPickedOther.
  if (result == 0) return kPickedNothing;
  if (result == -1 || result == given) return kPickedSame;
  *outYear = (int32_t)(result / 10000);
  *outMonth = (int32_t)(result % 10000 / 100);
  *outDay = (int32_t)(result % 100);
  return kPickedOther;
}
