/*
 * Sends the settings' messages to the shell's dialog once one is set, and to MessageBoxW until
 * then.
 */
#include "settings/shell_link.h"

#include "platform/user/message_box.h"

ShellLink shellLink;

int settingsMessage(HWND owner, const WCHAR* message, const WCHAR* caption, unsigned int flags) {
  if (shellLink.showMessage) return shellLink.showMessage(owner, message, caption, flags);
  return MessageBoxW(owner, message, caption, flags);
}
