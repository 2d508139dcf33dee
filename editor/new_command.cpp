/*
 * Opens the editor on the appointment in dayClipboard.editOid, putting the open prompt first when
 * it recurs. Both editOid and editSeriesFlag are back at 0 on return, after a cancelled prompt as
 * well as after an edit.
 */
#include "editor/new_command.h"

#include "common/prompts.h"
#include "common/shell_state.h"
#include "editor/editor_dialog.h"
#include "platform/shell/sip.h"
#include "platform/user/user.h"
#include "store/appt_ops.h"
#include "views/clipboard.h"
#include "views/day_view.h"

int32_t editSeriesFlag = 0;

void RunNewCommand(HWND hwnd) {
  editSeriesFlag = 0;
  if (isApptRecurring(dayClipboard.editOid)) {
    const int answer = ShowOpenPrompt();
    if (answer == kOpenCancelled) {
      dayClipboard.editOid = 0;
      return;
    }
    editSeriesFlag = answer == kOpenOccurrence ? 0 : 1;
  }
  OpenAppointmentEditor(dayClipboard.editOid, editSeriesFlag);
  editSeriesFlag = 0;
  dayClipboard.editOid = 0;
  SipShowIM(SIPF_OFF);
  if (dayViewState.list && IsWindowVisible(dayViewState.list)) SetFocus(dayViewState.list);
}
