// The icon chooser (template 126): a popup beside an Icons page entry with
// a grid of every icon of the strips, in which a tap picks the entry's icon.
#pragma once
#include <cstdint>

#include "platform/base/types.h"

// A square box: white, outlined in black, with the icon centred in it
// (nothing inside for an icon that does not exist).
void DrawIconBox(HDC dc, const RECT& box, int32_t icon);

// How many rows the grid can scroll down: the rows of iconCount icons in
// four columns beyond the shownRows rows on the screen.
int ChooserScrollRows(int32_t iconCount, int shownRows);

// Runs the chooser modally for the entry of position code (0-7 left
// column, 10-17 right column) on page number 1-3 of the Icons page; the
// chosen icon index is in the entry when it returns.
void chooseIcon(HWND iconsPage, int32_t code, int32_t pageNumber);
