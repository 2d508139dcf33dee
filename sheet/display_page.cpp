#include "sheet/display_page.h"

#include "common/dispatch.h"
#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "resources/sheet_resources.h"
#include "settings/settings_record.h"
#include "settings/settings_registry.h"
#include "sheet/page_support.h"
#include "views/render.h"

namespace {

// Timer 1: the input panel goes down once the page has settled.
constexpr UINT_PTR TIMER_SIP_DOWN = 1;
constexpr UINT TIMER_SIP_DOWN_PERIOD = 500;

// The page's check boxes in the order apply writes them.
struct DisplaySwitch {
  int id;
  // A pointer to the record's member, so one loop can fill and another can save all the check
  // boxes in the table.
  SettingInt SettingsRecord::*field;
  const WCHAR* name;
};
// Each row ties together a control, a field and a registry name. A further check box needs only a
// row here, unless a change to it calls for extra work in Apply. IDC_JULIANDATE is not in the
// table and is handled separately in both places.
const DisplaySwitch kSwitches[] = {
    {IDC_SHOWDAYS, &SettingsRecord::showdays, u"showdays"},
    {IDC_CLEARTYPE, &SettingsRecord::cleartype, u"cleartype"},
    {IDC_COLOREXPIRED, &SettingsRecord::colorexpired, u"colorexpired"},
    {IDC_SHOWINDICATOR, &SettingsRecord::showindicator, u"showindicator"},
    {IDC_SHOWFREE, &SettingsRecord::showfree, u"showfree"},
    {IDC_SHOWHOLIDAY, &SettingsRecord::showholiday, u"showholiday"},
    {IDC_SHOWLOCATION, &SettingsRecord::showlocation, u"showlocation"},
    {IDC_WRAPSUBJECT, &SettingsRecord::wrapsubject, u"wrapsubject"},
    {IDC_COLORYEARVIEW, &SettingsRecord::coloryearview, u"coloryearview"},
    {IDC_ALARMFLAG, &SettingsRecord::alarmflag, u"alarmflag"},
    {IDC_SHOWDAYLABEL, &SettingsRecord::showdaylabel, u"showdaylabel"},
    {IDC_CATEGORYICONFLAG, &SettingsRecord::categoryiconflag, u"categoryiconflag"},
    {IDC_COLOROFFDAYS, &SettingsRecord::coloroffdays, u"coloroffdays"},
    {IDC_USECATEGORYCOLORFORBAR, &SettingsRecord::usecategorycolorforbar, u"usecategorycolorforbar"},
};

// The values apply compares with: as they were when the page opened.
struct DisplayPageState {
  int32_t dvfontsize;
  int32_t cleartype;
  int32_t coloryearview;
};
DisplayPageState displayPage = {};

LRESULT OnInitDialog(HWND page, UINT, WPARAM, LPARAM) {
  InitPage(page);
  SettingsRecord& s = settingsRecord;
  for (const DisplaySwitch& sw : kSwitches) SetCheck(page, sw.id, s.*sw.field);
  SetCheck(page, IDC_JULIANDATE, s.juliandate);
  HWND sizes = GetDlgItem(page, IDC_DVFONTSIZE);
  for (int size = kSmallestDayFontSize; size <= kLargestDayFontSize; size++) {
    WCHAR text[8];
    wnsprintfW(text, 8, u"%d", size);
    SendMessageW(sizes, CB_ADDSTRING, 0, (LPARAM)text);
  }
  SendMessageW(sizes, CB_SETCURSEL, (WPARAM)(s.dvfontsize - kSmallestDayFontSize), 0);
  displayPage = {s.dvfontsize, s.cleartype, s.coloryearview};
  SetTimer(page, TIMER_SIP_DOWN, TIMER_SIP_DOWN_PERIOD, nullptr);
  return TRUE;
}

LRESULT OnTimer(HWND page, UINT, WPARAM wParam, LPARAM) {
  if (wParam != TIMER_SIP_DOWN) return FALSE;
  // A window timer repeats until it is killed, and the panel is to be lowered only once.
  KillTimer(page, TIMER_SIP_DOWN);
  LowerInputPanel(page);
  return TRUE;
}

// A new font size shows in the Day view, whichever view was current: the
// shell's Day view command builds it afresh.
void ShowDayViewWithNewFont() {
  if (shellState.hwndDayView && shellState.viewMode == VIEW_DAY) {
    DestroyWindow(shellState.hwndDayView);
    // Cleared along with the window, so nothing uses the destroyed handle when the command below
    // is handled.
    shellState.hwndDayView = nullptr;
  }
  SendMessageW(shellState.hwndMain, WM_COMMAND, IDM_DAY_VIEW, 0);
}

void Apply(HWND page) {
  SettingsRecord& s = settingsRecord;
  for (const DisplaySwitch& sw : kSwitches) {
    s.*sw.field = IsChecked(page, sw.id);
    setRegDword(sw.name, s.*sw.field);
    if (sw.id == IDC_COLORYEARVIEW && s.coloryearview != displayPage.coloryearview) {
      RequestRender();
      InvalidateRect(GetParent(page), nullptr, TRUE);
    }
  }
  s.dvfontsize = ComboSelection(page, IDC_DVFONTSIZE, s.dvfontsize - kSmallestDayFontSize) + kSmallestDayFontSize;
  setRegDword(u"dvfontsize", s.dvfontsize);
  s.juliandate = IsChecked(page, IDC_JULIANDATE);
  setRegDword(u"juliandate", s.juliandate);

  if (s.cleartype != displayPage.cleartype) {
    ShowBusyCursor(FALSE);
    ShowMessage(page,
                u"You will need to exit the program and restart it to see the effects of the ClearType Text "
                u"setting change.",
                u"Notice", 0);
  }
  if (s.dvfontsize != displayPage.dvfontsize) ShowDayViewWithNewFont();
}

LRESULT OnNotify(HWND page, UINT, WPARAM, LPARAM lParam) {
  switch (NotifyCode(lParam)) {
    case PSN_APPLY:
      Apply(page);
      // Tells the property sheet that the values were accepted. Notifications other than the two
      // handled here fall through to FALSE.
      return AnswerSheet(page, PSNRET_NOERROR);
    case PSN_KILLACTIVE:
      return LeavePage(page);
  }
  return FALSE;
}

// A new handler also needs a row here, or DisplayPageProc has no way to reach it.
const MessageRow kDisplayMessages[] = {
    {WM_INITDIALOG, OnInitDialog},
    {WM_TIMER, OnTimer},
    {WM_NOTIFY, OnNotify},
};

}  // namespace

INT_PTR DisplayPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kDisplayMessages, page, message, wParam, lParam);
}
