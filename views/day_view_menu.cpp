// The Day view's tap-and-hold context menu (menu 111) and its commands.
#include "common/dispatch.h"
#include "common/message_dialog.h"
#include "common/prompts.h"
#include "common/shell_state.h"
#include "platform/base/resources.h"
#include "platform/user/menu.h"
#include "platform/user/user.h"
#include "store/appt_ops.h"
#include "store/day_query.h"
#include "views/clipboard.h"
#include "views/day_view.h"
#include "views/day_view_parts.h"

namespace {

// Message dialog: exclamation icon, OK.
constexpr unsigned int kErrorMessageFlags = 48;
// After a tap on the empty area the menu opens here.
constexpr POINT kEmptyAreaMenuPoint = {100, 100};

// The tests run each time the menu opens, so the items follow the current selection and clipboard.
struct MenuRule {
  UINT command;
  bool (*enabled)();
};

bool RowSelected() { return dayViewState.selectedRow >= 0; }
// Paste is also offered on a selected row, since it targets the day and not the row.
bool CanPaste() { return !ClipboardIsEmpty() && dayViewState.selectedRow != kEmptyTapNoClipboard; }
bool Always() { return true; }

const MenuRule kMenuRules[] = {
    {IDM_DAY_CUT, RowSelected},   {IDM_DAY_COPY, RowSelected}, {IDM_DAY_PASTE, CanPaste},
    {IDM_DAY_BEAM, RowSelected},  {IDM_DAY_DELETE, RowSelected}, {IDM_DAY_EDIT, RowSelected},
    {IDM_DAY_NEW, Always},
};

// Valid only while selectedRow is 0 or more; the menu grays the commands that use it otherwise.
long SelectedOid() { return GetDayRowOid(dayViewState.list, dayViewState.selectedRow); }

void SendRefresh() { SendMessageW(shellState.hwndMain, MSG_REFRESH, 0, 0); }

// An oid of 0 asks for a new appointment, any other for that one to be edited.
void SendNewCommand(long oid) {
  dayClipboard.editOid = oid;
  SendMessageW(shellState.hwndMain, WM_COMMAND, (WPARAM)IDM_NEW, 0);
}

// The shown day is stored with the oid, because OnPaste needs the date the appointment came from.
LRESULT OnCopy(HWND, UINT, WPARAM, LPARAM) {
  CopyToClipboard(SelectedOid(), shellState.dayViewDate.month, shellState.dayViewDate.day,
                  shellState.dayViewDate.year);
  return TRUE;
}

// Nothing changes in the store yet: the appointment stays where it is until it is pasted.
LRESULT OnCut(HWND, UINT, WPARAM, LPARAM) {
  CutToClipboard(SelectedOid(), shellState.dayViewDate.month, shellState.dayViewDate.day,
                 shellState.dayViewDate.year);
  return TRUE;
}

LRESULT OnPaste(HWND, UINT, WPARAM, LPARAM) {
  const int32_t month = shellState.dayViewDate.month;
  const int32_t day = shellState.dayViewDate.day;
  const int32_t year = shellState.dayViewDate.year;
  if (dayClipboard.clipMonth == month && dayClipboard.clipDay == day && dayClipboard.clipYear == year) {
    ShowMessage(shellState.hwndMain, u"Cannot copy into same day", u"Error", kErrorMessageFlags);
    return TRUE;
  }
  if (dayClipboard.copiedOid) {
    PasteAppt(dayClipboard.copiedOid, kPasteCopy, month, day, year, dayClipboard.clipMonth, dayClipboard.clipDay,
              dayClipboard.clipYear);
  } else if (dayClipboard.cutOid) {
    // A refused move keeps the clipboard, so the paste can be tried again.
    if (PasteAppt(dayClipboard.cutOid, kPasteMove, month, day, year, dayClipboard.clipMonth, dayClipboard.clipDay,
                  dayClipboard.clipYear))
      dayClipboard.cutOid = 0;
  }
  SendRefresh();
  return TRUE;
}

LRESULT OnDelete(HWND, UINT, WPARAM, LPARAM) {
  // Taken before the prompt, so the prompt and the deletion work on the same appointment.
  const long oid = SelectedOid();
  WCHAR subject[kPromptSubjectChars];
  int recurring = 0;
  // Stays like this if the subject cannot be read; DeleteAppt is then skipped, but the refresh
  // still runs.
  int answer = kDeleteUnreadable;
  if (GetApptSubject(oid, subject, kPromptSubjectChars, &recurring))
    answer = ShowDeletePrompt(subject, recurring);
  else
    ShowMessage(shellState.hwndMain, u"Error in getting appointment info", u"Error", 0);
  SetFocus(dayViewState.list);
  // 0 (the appointment cannot be read) and 1 (Cancel) delete nothing.
  if (answer == kDeleteOccurrence || answer == kDeleteSeries) DeleteAppt(oid, answer);
  SendRefresh();
  return TRUE;
}

LRESULT OnEdit(HWND, UINT, WPARAM, LPARAM) {
  SendNewCommand(SelectedOid());
  return TRUE;
}

LRESULT OnNew(HWND, UINT, WPARAM, LPARAM) {
  SendNewCommand(0);
  return TRUE;
}

LRESULT OnBeam(HWND, UINT, WPARAM, LPARAM) {
  if (!BeamAppt(SelectedOid()))
    ShowMessage(shellState.hwndMain, u"Could not beam appointment", u"Error", kErrorMessageFlags);
  return TRUE;
}

// Each returns TRUE: the command was the menu's.
const MessageRow kDayCommands[] = {
    {IDM_DAY_COPY, OnCopy},     {IDM_DAY_CUT, OnCut},   {IDM_DAY_PASTE, OnPaste}, {IDM_DAY_DELETE, OnDelete},
    {IDM_DAY_EDIT, OnEdit},     {IDM_DAY_NEW, OnNew},   {IDM_DAY_BEAM, OnBeam},
};

}  // namespace

void OpenDayMenu(HWND dayView) {
  HMENU menu = LoadMenuW(shellState.hInstance, MAKEINTRESOURCE(IDR_DAY_MENU));
  if (!menu) return;
  HMENU popup = GetSubMenu(menu, 0);
  for (const MenuRule& rule : kMenuRules)
    EnableMenuItem(popup, rule.command, MF_BYCOMMAND | (rule.enabled() ? MF_ENABLED : MF_GRAYED));
  // The tap point is the list's; the empty area's point is the Day view's.
  POINT at = kEmptyAreaMenuPoint;
  if (dayViewState.selectedRow >= 0) {
    at = dayViewState.tapPoint;
    ClientToScreen(dayViewState.list, &at);
  } else {
    ClientToScreen(dayView, &at);
  }
  TrackPopupMenuEx(popup, TPM_LEFTALIGN | TPM_TOPALIGN, at.x, at.y, dayView, nullptr);
  DestroyMenu(menu);
  if (dayViewState.list) InvalidateRect(dayViewState.list, nullptr, TRUE);
}

// Dispatch is used with command numbers in place of messages. A zero result means that no handler
// took the command, which is why the handlers return TRUE even after an error message.
BOOL RunDayCommand(HWND dayView, int command) {
  if (!Dispatch(kDayCommands, dayView, (UINT)command, 0, 0)) return FALSE;
  // A message dialog hands the focus back to the main window.
  if (dayViewState.list) SetFocus(dayViewState.list);
  return TRUE;
}
