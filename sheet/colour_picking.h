// What the Color page and the colour selector share: the palettes and
// their swatch brushes, the mode button with its two pictures, the three
// number boxes and the lightness slider with its thumb.
#pragma once
#include "platform/base/types.h"
#include "platform/controls/controls.h"
#include "resources/sheet_resources.h"

extern const COLORREF kPagePalette[kPagePaletteCount];
extern const COLORREF kSelectorPalette[kSelectorPaletteCount];

// One brush per palette swatch, and the pictures of the mode button: the
// palette is shown, or the number boxes are.
struct PickerTools {
  HBRUSH swatches[kSelectorPaletteCount];
  int swatchCount;
  HBITMAP palettePicture;
  HBITMAP numbersPicture;
};
void CreatePickerTools(PickerTools* tools, const COLORREF* palette, int count);
void DeletePickerTools(PickerTools* tools);
// The brush of a palette swatch control, or none.
HBRUSH SwatchBrush(const PickerTools& tools, int id);
// The palette index of a swatch control, or -1.
int PaletteIndexOf(const PickerTools& tools, int id);

// Shows the palette (numbers 0) or the three boxes with their labels (1),
// never both, and the matching picture on the mode button.
void ShowPickerMode(HWND dialog, const PickerTools& tools, int numbers);

// The boxes show the colour's components ("%d").
void SetNumberBoxes(HWND dialog, COLORREF color);
// The colour the boxes give: each box at most three characters, a
// non-number 0, clamped to 0-255 (the text stays as typed); an empty box
// is set to "0".
COLORREF ReadNumberBoxes(HWND dialog);
bool IsNumberBox(int id);
// Whether one of the three boxes has the keyboard focus.
bool NumberBoxHasFocus(HWND dialog);

// The slider's range 0-240 and the boxes' three-digit limit.
void InitPickerControls(HWND dialog);
// The slider at the colour's lightness.
void SetSliderToLightness(HWND dialog, COLORREF color);
// The colour of the slider's position with the hue and saturation of base.
COLORREF SliderColor(HWND dialog, COLORREF base);
// NM_CUSTOMDRAW of the slider: the thumb, a 0xFAFAFA rectangle outlined in
// black one pixel inside its area's right and bottom; the rest as usual.
LRESULT DrawSliderThumb(const NMCUSTOMDRAW* draw);

// A solid brush replacing *brush (the old one deleted).
void ReplaceBrush(HBRUSH* brush, COLORREF color);
