// Menu-bar templates as C++ data: the resource table (RT_MENUBAR) points at
// a MenuBarTemplate. Drop-down buttons take their menu from a popup of the
// menu resource `menuId` (by position, `subMenu`).
#pragma once
#include "platform/base/types.h"

// Button kinds.
#define MBB_TEXT 0        // a caption
#define MBB_IMAGE 1       // an image of the bar's image strip (SHMENUBARINFO nBmpId)
#define MBB_SEPARATOR 2   // a gap

struct MenuBarButton {
  int kind;               // MBB_*
  int command;            // WM_COMMAND identifier sent to the owner (the button's id)
  const WCHAR* text;      // caption of MBB_TEXT buttons
  int image;              // image index of MBB_IMAGE buttons
  int subMenu;            // position of the drop-down popup in menu `menuId`, or -1 for none
  const WCHAR* tooltip;   // nullptr: none (TB_SETTOOLTIPS can set them later)
};

struct MenuBarTemplate {
  int menuId;             // RT_MENU resource holding the drop-down popups, 0 for none
  const MenuBarButton* buttons;
  int buttonCount;
};
