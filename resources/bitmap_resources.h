// The program's bitmaps: every picture the views, dialogs and menu bar draw,
// built into the program as BMP file images and found by resource number.
// Most come in pairs: the _LOWDPI one for a 96-dpi screen, the other for 192 dpi.
#pragma once
#include <cstddef>

#include "platform/base/resources.h"

enum BitmapResourceId {
  IDB_NOTE_GLYPH_LOWDPI = 107,  // notes glyph of a Day view row, editor notes indicator
  IDB_NOTE_GLYPH = 157,
  IDB_REMINDER_GLYPH_LOWDPI = 131,  // reminder bell of a Day view row
  IDB_REMINDER_GLYPH = 158,
  IDB_ICON_STRIP_LOWDPI = 117,  // built-in category icons, 9 x 9 cells
  IDB_ICON_STRIP = 171,         // built-in category icons, 18 x 18 cells
  IDB_MENUBAR_STRIP_LOWDPI = 129,  // menu-bar images: Day, Month, Year, profile
  IDB_MENUBAR_STRIP = 1590,
  IDB_TODAY_LOWDPI = 188,  // header (today) button of the views
  IDB_TODAY = 187,
  IDB_PREV_YEAR_LOWDPI = 152,
  IDB_PREV_YEAR = 155,
  IDB_NEXT_YEAR_LOWDPI = 153,
  IDB_NEXT_YEAR = 156,
  IDB_MESSAGE_ICON_LOWDPI = 151,
  IDB_MESSAGE_ICON = 150,
  IDB_OK_LOWDPI = 146,
  IDB_OK = 159,
  IDB_CANCEL_LOWDPI = 143,
  IDB_CANCEL = 160,
  IDB_NOTES_MODE_OFF_LOWDPI = 163,  // notes typed with the keyboard
  IDB_NOTES_MODE_OFF = 165,
  IDB_NOTES_MODE_ON_LOWDPI = 164,  // notes written with the pen
  IDB_NOTES_MODE_ON = 166,
  IDB_PICKER_ALPHABET_LOWDPI = 180,  // picker: show or hide the alphabet bar
  IDB_PICKER_ALPHABET = 179,
  IDB_PICKER_ADD_DELETE_LOWDPI = 182,  // picker: show or hide the add/delete bar
  IDB_PICKER_ADD_DELETE = 181,
  IDB_PICKER_TICK_ALL_LOWDPI = 184,
  IDB_PICKER_TICK_ALL = 183,
  IDB_PICKER_UNTICK_ALL_LOWDPI = 186,
  IDB_PICKER_UNTICK_ALL = 185,
  IDB_COLOR_MODE_PALETTE_LOWDPI = 174,  // colour picker mode button while the palette is shown
  IDB_COLOR_MODE_PALETTE = 1804,
  IDB_COLOR_MODE_NUMBERS_LOWDPI = 176,  // ... while the number boxes are shown
  IDB_COLOR_MODE_NUMBERS = 1805,
};

// Side of a built-in icon cell; the strip's width divided by it is the icon count.
constexpr int kIconCellLowDpi = 9;
constexpr int kIconCell = 18;

// The bitmap entries (RT_BITMAP, number, BMP file image, its size), in number order.
const ResourceEntry* BitmapResourceEntries(size_t* count);

// Hands the bitmap table to the program module; called once at start.
void RegisterBitmapResources();
