// The item lists behind HMENU handles, shared by the menu functions, the
// popup window and the menu bar (device-internal).
#pragma once
#include <string>
#include <vector>
#include "platform/user/menu.h"

struct MenuItem {
  UINT flags = 0;       // MF_* (MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED, MFT_RADIOCHECK)
  UINT id = 0;          // command; for popups the id is unused
  std::u16string text;
  HMENU popup = nullptr;
};

// A copy of the menu's items (empty for a bad handle).
std::vector<MenuItem> MenuItems(HMENU menu);
