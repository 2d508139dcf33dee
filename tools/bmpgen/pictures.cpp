/*
 * Holds the table of bitmaps and turns one of its entries into a file name and the bytes of a BMP.
 * The caller walks BitmapSpecs and passes each entry to BitmapFile, which has DrawBitmap paint a
 * canvas and then encodes it at the entry's depth. Nothing here writes to disk, and the table is
 * the only state.
 */
#include "pictures.h"

#include "bmp_file.h"

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid for a caller's whole loop.
const std::vector<BitmapSpec>& BitmapSpecs() {
  // Entries that share a draw function differ in size, and the function gets nothing but the
  // canvas, so it has to take its scale from there. The icon strips are as wide as their icon
  // count times their height, 46 * 9 = 414 and 61 * 18 = 1098, so a new icon changes the width
  // here too. Two entries with the same id and name would write to the same file.
  static const std::vector<BitmapSpec> specs = {
      {107, "note_glyph_lowdpi", 8, 8, 8, kMagenta, DrawNoteGlyph},
      {157, "note_glyph", 16, 16, 8, kMagenta, DrawNoteGlyph},
      {131, "reminder_glyph_lowdpi", 9, 8, 4, kMagenta, DrawReminderGlyph},
      {158, "reminder_glyph", 16, 16, 8, kMagenta, DrawReminderGlyph},
      {117, "icon_strip_lowdpi", 414, 9, 8, kMagenta, DrawSmallIconStrip},
      {171, "icon_strip", 1098, 18, 24, kMagenta, DrawLargeIconStrip},
      {129, "menubar_strip_lowdpi", 131, 16, 4, kMagenta, DrawMenuBarStrip},
      {1590, "menubar_strip", 128, 32, 24, kMagenta, DrawMenuBarStrip},
      {188, "today_lowdpi", 13, 15, 24, kMagenta, DrawToday},
      {187, "today", 22, 26, 24, kMagenta, DrawToday},
      {152, "prev_year_lowdpi", 6, 9, 8, kMagenta, DrawPrevYear},
      {155, "prev_year", 9, 17, 8, kMagenta, DrawPrevYear},
      {153, "next_year_lowdpi", 6, 9, 8, kMagenta, DrawNextYear},
      {156, "next_year", 9, 17, 8, kMagenta, DrawNextYear},
      {151, "message_icon_lowdpi", 33, 29, 8, kWhite, DrawMessageIcon},
      {150, "message_icon", 68, 57, 8, kWhite, DrawMessageIcon},
      {146, "ok_lowdpi", 16, 14, 8, kHeaderBand, DrawOk},
      {159, "ok", 32, 28, 8, kHeaderBand, DrawOk},
      {143, "cancel_lowdpi", 16, 14, 8, kHeaderBand, DrawCancel},
      {160, "cancel", 32, 28, 8, kHeaderBand, DrawCancel},
      {163, "notes_mode_off_lowdpi", 18, 14, 8, kHeaderBand, DrawNotesModeOff},
      {165, "notes_mode_off", 32, 30, 8, kHeaderBand, DrawNotesModeOff},
      {164, "notes_mode_on_lowdpi", 18, 14, 8, kHeaderBand, DrawNotesModeOn},
      {166, "notes_mode_on", 32, 30, 8, kHeaderBand, DrawNotesModeOn},
      {180, "picker_alphabet_lowdpi", 16, 12, 24, kHeaderBand, DrawPickerAlphabet},
      {179, "picker_alphabet", 31, 24, 24, kHeaderBand, DrawPickerAlphabet},
      {182, "picker_add_delete_lowdpi", 14, 12, 24, kHeaderBand, DrawPickerAddDelete},
      {181, "picker_add_delete", 29, 24, 24, kHeaderBand, DrawPickerAddDelete},
      {184, "picker_tick_all_lowdpi", 11, 11, 4, kHeaderBand, DrawPickerTickAll},
      {183, "picker_tick_all", 22, 24, 4, kHeaderBand, DrawPickerTickAll},
      {186, "picker_untick_all_lowdpi", 11, 11, 4, kHeaderBand, DrawPickerUntickAll},
      {185, "picker_untick_all", 22, 24, 4, kHeaderBand, DrawPickerUntickAll},
      {174, "color_mode_palette_lowdpi", 19, 16, 8, kWhite, DrawColorModePalette},
      {1804, "color_mode_palette", 38, 32, 8, kWhite, DrawColorModePalette},
      {176, "color_mode_numbers_lowdpi", 19, 16, 8, kWhite, DrawColorModeNumbers},
      {1805, "color_mode_numbers", 38, 32, 8, kWhite, DrawColorModeNumbers},
      {112, "spare_day_lowdpi", 71, 40, 8, kWhite, DrawSpareDay},
      {113, "spare_month_lowdpi", 71, 40, 8, kWhite, DrawSpareMonth},
      {114, "spare_year_lowdpi", 71, 40, 8, kWhite, DrawSpareYear},
      {168, "spare_day", 142, 80, 8, kWhite, DrawSpareDay},
      {169, "spare_month", 142, 80, 8, kWhite, DrawSpareMonth},
      {170, "spare_year", 142, 80, 8, kWhite, DrawSpareYear},
      {118, "spare_drop_arrow", 7, 4, 8, kMagenta, DrawSpareDropArrow},
      {161, "spare_double_arrow", 17, 9, 8, kMagenta, DrawSpareDoubleArrow},
      {1803, "spare_logo_lowdpi", 32, 31, 8, kMagenta, DrawSpareLogo},
      {1802, "spare_logo", 64, 62, 8, kMagenta, DrawSpareLogo},
  };
  return specs;
}

// The number is not padded: the first entry becomes 107_note_glyph_lowdpi.bmp.
std::string BitmapFileName(const BitmapSpec& spec) { return std::to_string(spec.id) + "_" + spec.name + ".bmp"; }

Canvas DrawBitmap(const BitmapSpec& spec) {
  // The background goes in before drawing, so whatever the draw function leaves alone keeps that
  // colour.
  Canvas canvas(spec.width, spec.height, spec.background);
  spec.draw(canvas);
  return canvas;
}

// The depth matters only at this point. The draw function never sees bitsPerPixel, so a new depth
// changes the encoding and not the drawing.
std::vector<uint8_t> BitmapFile(const BitmapSpec& spec) { return EncodeBmp(DrawBitmap(spec), spec.bitsPerPixel); }
