// The property sheet's shell parts: the full screen above a menu bar of its
// own (so the owner's bar cannot be tapped while the sheet shows), "ok" in
// the title row and "Cancel" on the menu bar.
#include <mutex>

#include "platform/base/resources.h"
#include "platform/shell/menubar.h"
#include "platform/shell/shell_dialog.h"
#include "platform/shell/shell_internal.h"
#include "platform/user/dialog.h"

namespace {

constexpr int kSheetMenuBar = 1;
const MenuBarButton kSheetButtons[] = {{MBB_TEXT, IDCANCEL, u"Cancel", 0, -1, nullptr}};
const MenuBarTemplate kSheetBar = {0, kSheetButtons, 1};
const ResourceEntry kShellResources[] = {{RT_MENUBAR, kSheetMenuBar, &kSheetBar, sizeof kSheetBar}};

// The shell's own resources live under a module handle of their own.
HINSTANCE ShellModule() {
  static char tag;
  return reinterpret_cast<HINSTANCE>(&tag);
}

}  // namespace

void FitPropertySheet(HWND sheet) {
  SHINITDLGINFO info = {SHIDIM_FLAGS, sheet, SHIDIF_DONEBUTTON | SHIDIF_SIZEDLGFULLSCREEN};
  SHInitDialog(&info);
  if (SHFindMenuBar(sheet)) return;
  static std::once_flag once;
  std::call_once(once, [] { RegisterModuleResources(ShellModule(), kShellResources, 1); });
  SHMENUBARINFO bar = {};
  bar.cbSize = sizeof bar;
  bar.hwndParent = sheet;
  bar.nToolBarId = kSheetMenuBar;
  bar.hInstRes = ShellModule();
  SHCreateMenuBar(&bar);
}
