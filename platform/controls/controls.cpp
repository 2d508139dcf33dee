/*
 * Makes the whole set of control classes available, directly or through the two standard
 * initialisation calls, which both end in RegisterControlClasses.
 */
#include "platform/controls/controls.h"

#include "platform/controls/button_static.h"
#include "platform/controls/control_classes.h"

// A class already registered is left as it is.
void RegisterControlClasses() {
  RegisterButtonClass();
  RegisterStaticClass();
  RegisterEditClass();
  RegisterListBoxClass();
  RegisterComboBoxClass();
  RegisterListViewClass();
  RegisterMonthCalendarClass();
  RegisterDatePickerClass();
  RegisterScrollBarClass();
  RegisterTabControlClass();
  RegisterTrackbarClass();
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
  // dwICC is not read: asking for ICC_DATE_CLASSES alone still registers every class.
  if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
  RegisterControlClasses();
  return TRUE;
}

void InitCommonControls() { RegisterControlClasses(); }
