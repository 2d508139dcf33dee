// Dialog templates as C++ data: the resource table (RT_DIALOG) points at a
// DialogTemplate. Positions and sizes are pixels at 96 dpi; the dialog
// manager doubles them on a 192-dpi screen.
#pragma once
#include "platform/base/types.h"

struct DialogItemTemplate {
  const WCHAR* className;  // "BUTTON", "STATIC", "EDIT", ... or an application class
  const WCHAR* text;
  int id;
  DWORD style;             // WS_CHILD is implied
  DWORD exStyle;
  short x, y, cx, cy;
};

struct DialogTemplate {
  DWORD style;             // WS_*, DS_* (DS_CENTER centres on the work area)
  DWORD exStyle;
  short x, y, cx, cy;
  const WCHAR* caption;
  const DialogItemTemplate* items;
  int itemCount;
};
