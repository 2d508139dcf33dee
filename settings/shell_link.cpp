#include "settings/shell_link.h"

#include "platform/user/message_box.h"

ShellLink shellLink;

void setShellLinkScreen(int dotsPerInch) {
  shellLink.lowDpi = dotsPerInch < 130 ? 1 : 0;
  shellLink.thickPenWidth = shellLink.lowDpi ? 2 : 4;
}

int settingsMessage(HWND owner, const WCHAR* message, const WCHAR* caption, unsigned int flags) {
  if (shellLink.showMessage) return shellLink.showMessage(owner, message, caption, flags);
  return MessageBoxW(owner, message, caption, flags);
}
