/*
 * Creates and destroys the main window's menu bar and keeps its handle in shellState.hwndMenuBar,
 * where null stands for no bar. Creation needs hwndMain and hInstance to be set first.
 */
#include "shell/menu_bar.h"

#include "common/shell_state.h"
#include "platform/shell/shell.h"
#include "platform/user/user.h"
#include "resources/bitmap_resources.h"

namespace {

// One per button that is not a separator; the profile button has none.
const WCHAR* const kTooltips[] = {u"New Appt",  u"",           u"Exit Program",
                                  u"Day View", u"Month View", u"Year View"};

}  // namespace

int MenuBarStripId() {
  return shellState.lowDpi == 1 ? IDB_MENUBAR_STRIP_LOWDPI : IDB_MENUBAR_STRIP;
}

void CreateMainMenuBar() {
  SHMENUBARINFO info = {};
  info.cbSize = sizeof(info);
  info.hwndParent = shellState.hwndMain;
  info.nToolBarId = IDR_MAIN_MENUBAR;
  info.hInstRes = shellState.hInstance;
  info.nBmpId = MenuBarStripId();
  info.cBmpImages = 4;
  // The call reports the new bar through info.hwndMB. On failure null is stored, so the tooltips
  // are skipped and a later activation tries again.
  shellState.hwndMenuBar = SHCreateMenuBar(&info) ? info.hwndMB : nullptr;
  if (shellState.hwndMenuBar)
    SendMessageW(shellState.hwndMenuBar, TB_SETTOOLTIPS, sizeof(kTooltips) / sizeof(kTooltips[0]),
                 (LPARAM)kTooltips);
}

// Clearing the handle makes a second call do nothing, which happens when OnClose is followed by
// OnDestroy.
void DestroyMainMenuBar() {
  if (shellState.hwndMenuBar) DestroyWindow(shellState.hwndMenuBar);
  shellState.hwndMenuBar = nullptr;
}
