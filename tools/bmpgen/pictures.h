// Every bitmap resource of the program: its number, file name, size, depth and
// the function that draws it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "canvas.h"

struct BitmapSpec {
  int id;
  const char* name;  // the file is <id>_<name>.bmp
  int width;
  int height;
  int bitsPerPixel;
  Rgb background;
  void (*draw)(Canvas& canvas);
};

const std::vector<BitmapSpec>& BitmapSpecs();
std::string BitmapFileName(const BitmapSpec& spec);
Canvas DrawBitmap(const BitmapSpec& spec);
std::vector<uint8_t> BitmapFile(const BitmapSpec& spec);

// Backgrounds: magenta where the program blits with magenta transparent, the
// header band's colour under the icons of the full-screen dialogs' header.
constexpr Rgb kHeaderBand = 0xFFFFB4;

// glyphs.cpp: the views' small pictures and the menu-bar strip
void DrawNoteGlyph(Canvas& c);
void DrawReminderGlyph(Canvas& c);
void DrawToday(Canvas& c);
void DrawPrevYear(Canvas& c);
void DrawNextYear(Canvas& c);
void DrawMenuBarStrip(Canvas& c);
void DrawDayImage(Canvas& c, int x, int y, int size);
void DrawMonthImage(Canvas& c, int x, int y, int size);
void DrawYearImage(Canvas& c, int x, int y, int size);
void DrawProfileImage(Canvas& c, int x, int y, int size);

// dialog_pictures.cpp
void DrawMessageIcon(Canvas& c);
void DrawOk(Canvas& c);
void DrawCancel(Canvas& c);
void DrawNotesModeOff(Canvas& c);
void DrawNotesModeOn(Canvas& c);
void DrawPickerAlphabet(Canvas& c);
void DrawPickerAddDelete(Canvas& c);
void DrawPickerTickAll(Canvas& c);
void DrawPickerUntickAll(Canvas& c);
void DrawColorModePalette(Canvas& c);
void DrawColorModeNumbers(Canvas& c);

// spare_pictures.cpp: resources no screen draws, kept so the table is complete
void DrawSpareDay(Canvas& c);
void DrawSpareMonth(Canvas& c);
void DrawSpareYear(Canvas& c);
void DrawSpareDropArrow(Canvas& c);
void DrawSpareDoubleArrow(Canvas& c);
void DrawSpareLogo(Canvas& c);

// icons_small.cpp and icons_large.cpp: the built-in category icon strips
constexpr int kSmallIconCount = 46;
constexpr int kLargeIconCount = 61;
void DrawSmallIconStrip(Canvas& c);
void DrawLargeIconStrip(Canvas& c);
