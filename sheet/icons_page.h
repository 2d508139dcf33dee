// The settings sheet's "Icons" page (template 121): which icon stands for
// which category label, 16 of the 48 entries at a time on three page
// numbers; every change is written at once.
#pragma once
#include <cstdint>

#include "platform/base/types.h"

// Sent by the Category page when it added or removed labels: the page
// reloads the device's labels into its lists.
constexpr UINT MSG_ICONS_RELOAD = 5432;

// The Icons page window once it was shown, else none.
extern HWND iconsPageWindow;

// The entry number of a combo box position code (0-7 left column, 10-17
// right column) on page number 1-3.
int32_t IconEntryOf(int32_t code, int32_t pageNumber);

// Selects in each of the 16 lists the entry's label ignoring letter case,
// or "---" when the list has no such label.
void showIconPage(HWND page, int32_t pageNumber);
// The entry of that combo box takes its text (29 characters at most) as
// its label, written to the registry at once.
void storeIconLabel(HWND combo, int32_t controlId, int32_t pageNumber);

INT_PTR IconsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam);
