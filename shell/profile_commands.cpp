#include "shell/profile_commands.h"

#include "common/shell_state.h"
#include "platform/base/wstr.h"
#include "platform/user/user.h"
#include "settings/profiles.h"
#include "settings/settings_record.h"
#include "settings/settings_registry.h"
#include "shell/view_dates.h"
#include "shell/view_switch.h"
#include "views/day_view.h"
#include "views/render.h"

namespace {

// The Day view's header strip, repainted with the filtered list.
const RECT kDayHeaderStrip = {0, 0, 240, 20};

// Changes the state only if a pass is running at that moment; any other state stays. Doing the
// test and the store as one atomic step avoids overwriting a change the renderer makes in between.
void RestartRunningPass() {
  int32_t running = RENDER_RUNNING;
  renderState.compare_exchange_strong(running, RENDER_REQUESTED);
}

void RefreshForProfile() {
  switch (shellState.viewMode) {
    case VIEW_MONTH:
      RestartRunningPass();
      RenderWithBusyCursor();
      break;
    case VIEW_DAY:
      RefreshDayView();
      if (shellState.hwndDayView) InvalidateRect(shellState.hwndDayView, &kDayHeaderStrip, TRUE);
      break;
    case VIEW_YEAR:
      RestartRunningPass();
      RebuildYearView();
      break;
  }
}

}  // namespace

BOOL RunProfileCommand(HWND, int id) {
  const int last = IDM_PROFILE_FIRST + profileMenuCount;
  if (id < IDM_PROFILE_FIRST || id > last) return FALSE;
  WCHAR name[kProfileNameChars];
  if (id == IDM_PROFILE_FIRST) {
    WStrCopy(name, kProfileNameChars, kAllProfile);
  } else if (!getProfileMenuItemText(IDM_PROFILES, id, name, kProfileNameChars) || !name[0]) {
    return FALSE;  // the menu no longer has this entry
  }
  for (int entry = IDM_PROFILE_FIRST; entry <= last; entry++)
    checkProfileMenuItem(IDM_PROFILES, entry, entry == id ? 1 : 0);
  WCHAR oldName[kProfileNameChars];
  WStrCopy(oldName, kProfileNameChars, settingsRecord.activeprofilename);
  SetActiveProfileName(name);
  setRegString(u"activeprofilename", name);
  flushSettingsKey();
  applyProfile(name);
  if (WStrCmp(oldName, name) != 0) RefreshForProfile();
  return TRUE;
}
