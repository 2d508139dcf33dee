// The program's resources: bitmaps, dialog templates, menus and menu bars,
// looked up by module, type and number. The application hands its table over
// at start; tests hand over tables of their own.
#pragma once
#include <cstddef>
#include "platform/base/types.h"

// Resource types. RT_MENUBAR is the handheld's menu-bar type.
#define RT_BITMAP 2
#define RT_MENU 4
#define RT_DIALOG 5
#define RT_MENUBAR 106

#define MAKEINTRESOURCE(i) ((LPCWSTR)(uintptr_t)(WORD)(i))
#define IS_INTRESOURCE(p) ((((uintptr_t)(p)) >> 16) == 0)

struct ResourceEntry {
  int type;           // RT_*
  int id;             // resource number
  const void* data;   // a BMP file image for RT_BITMAP; the owner's template struct otherwise
  size_t size;        // bytes of data for RT_BITMAP
};

// Replaces the resource table of a module (nullptr module = the program).
void RegisterModuleResources(HINSTANCE module, const ResourceEntry* entries, size_t count);
// The entry of that type and number, or nullptr (ERROR_RESOURCE_NAME_NOT_FOUND).
const ResourceEntry* FindModuleResource(HINSTANCE module, int type, int id);

#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
