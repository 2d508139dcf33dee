/*
 * Holds the static templates of the About dialog, the main menu and the menu bar, and lists them
 * in one resource table. The menu bar does not contain its drop-downs: two of its buttons name a
 * popup of the menu by position, so the two templates have to be changed together.
 */
#include "resources/shell_resources.h"

#include "platform/controls/button_static.h"
#include "platform/shell/menubar_template.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "platform/user/menu_template.h"
#include "platform/user/window.h"

namespace {

// The version text is filled in by the dialog when it opens.
const DialogItemTemplate kAboutItems[] = {
    {u"STATIC", u"Tamberlinovex", IDC_ABOUT_NAME, SS_CENTER | WS_VISIBLE, 0, 10, 20, 200, 20},
    {u"STATIC", u"", IDC_ABOUT_VERSION, SS_CENTER | WS_VISIBLE, 0, 10, 44, 200, 20},
    {u"BUTTON", u"OK", IDOK, BS_DEFPUSHBUTTON | WS_VISIBLE | WS_TABSTOP, 0, 80, 76, 60, 22},
};
const DialogTemplate kAboutDialog = {WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 10, 80, 220, 130,
                                     u"О программе", kAboutItems,
                                     sizeof(kAboutItems) / sizeof(kAboutItems[0])};

// Popup 0: the Options drop-down; popup 1: the profile drop-down, whose
// stored profiles are added after its separator.
const MenuItemTemplate kMainMenuItems[] = {
    {MF_POPUP, 0, u"Опции"},
    {MF_STRING, 40011, u"Настройки"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, 40007, u"О программе"},
    {MF_POPUP | MF_END, 0, u"Профили"},
    {MF_STRING, 60000, u"Все"},
    {MF_SEPARATOR | MF_END, 0, nullptr},
};
// The list is flat and MF_END closes a level. The first popup owns the three items up to 40007;
// the second carries MF_END itself, as the last at the top level, and owns 60000 and the
// separator.
const MenuTemplate kMainMenu = {kMainMenuItems, sizeof(kMainMenuItems) / sizeof(kMainMenuItems[0])};

// The number before the final null is the popup's position in kMainMenuItems, or -1 for none:
// 40004 opens popup 0 and 40031 opens popup 1. Moving a popup in the menu changes what these
// buttons open.
const MenuBarButton kMainMenuBarButtons[] = {
    {MBB_TEXT, 40001, u"Новое", 0, -1, nullptr},
    {MBB_TEXT, 40004, u"Опции", 0, 0, nullptr},
    {MBB_TEXT, 40008, u"Выход", 0, -1, nullptr},
    {MBB_SEPARATOR, 0, nullptr, 0, -1, nullptr},
    {MBB_IMAGE, 40032, nullptr, 0, -1, nullptr},
    {MBB_IMAGE, 40033, nullptr, 1, -1, nullptr},
    {MBB_IMAGE, 40035, nullptr, 2, -1, nullptr},
    {MBB_IMAGE, 40031, nullptr, 3, 1, nullptr},
};
const MenuBarTemplate kMainMenuBar = {103, kMainMenuBarButtons,
                                      sizeof(kMainMenuBarButtons) / sizeof(kMainMenuBarButtons[0])};

// The menu and the menu bar share number 103, so an entry is identified only by type and number
// together.
const ResourceEntry kShellEntries[] = {
    {RT_DIALOG, 101, &kAboutDialog, sizeof(kAboutDialog)},
    {RT_MENU, 103, &kMainMenu, sizeof(kMainMenu)},
    {RT_MENUBAR, 103, &kMainMenuBar, sizeof(kMainMenuBar)},
};

}  // namespace

const ResourceEntry* ShellResourceEntries(size_t* count) {
  *count = sizeof(kShellEntries) / sizeof(kShellEntries[0]);
  return kShellEntries;
}
