// Menu templates as C++ data: the resource table (RT_MENU) points at a
// MenuTemplate. Items form a flat list in which MF_POPUP opens a nested
// level and MF_END closes the level it belongs to (the last item of a level
// carries MF_END), as in the classic binary menu resource.
#pragma once
#include "platform/base/types.h"

struct MenuItemTemplate {
  UINT flags;              // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED, MF_END
  UINT id;                 // command identifier; ignored for popups and separators
  const WCHAR* text;       // caption; nullptr for separators
};

struct MenuTemplate {
  const MenuItemTemplate* items;
  int itemCount;
};

#ifndef MF_END
#define MF_END 0x00000080L
#endif
