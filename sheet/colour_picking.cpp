#include "sheet/colour_picking.h"

#include <algorithm>
#include <cstdlib>

#include "common/shell_state.h"
#include "platform/base/wstr.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "resources/bitmap_resources.h"
#include "settings/item_colors.h"

const COLORREF kPagePalette[kPagePaletteCount] = {0x00FCF8, 0x0080F8, 0x94FC80, 0xF88000, 0x900000, 0x0000F8,
                                                  0xF800EE, 0x008000, 0x008080, 0x004080, 0x808040, 0x400080,
                                                  0x00FF00, 0x808080, 0xFFFFFF, 0x000000};
const COLORREF kSelectorPalette[kSelectorPaletteCount] = {
    0x80FCF8, 0x00FFFF, 0x0080FF, 0xF8FC80, 0xF88000, 0x900000, 0x8080FF, 0x0000FF, 0x000080, 0x80FC80, 0x00FF00, 0x008000,
    0x95C7C8, 0x008080, 0x004080, 0xFF8080, 0xF800F8, 0x400080, 0xFFFFFF, 0xFF0080, 0x400040, 0x404000, 0x808080, 0x000000};

namespace {

constexpr int kSliderMax = 240;
constexpr int kBoxChars = 4;  // three digits
const int kBoxes[3] = {IDC_COLOR_RED, IDC_COLOR_GREEN, IDC_COLOR_BLUE};
const int kBoxLabels[3] = {IDC_COLOR_RED_LABEL, IDC_COLOR_GREEN_LABEL, IDC_COLOR_BLUE_LABEL};

}  // namespace

void CreatePickerTools(PickerTools* tools, const COLORREF* palette, int count) {
  *tools = {};
  tools->swatchCount = count;
  for (int i = 0; i < count; i++) tools->swatches[i] = CreateSolidBrush(palette[i]);
  const bool low = shellState.lowDpi == 1;
  tools->palettePicture =
      LoadBitmapW(nullptr, MAKEINTRESOURCE(low ? IDB_COLOR_MODE_PALETTE_LOWDPI : IDB_COLOR_MODE_PALETTE));
  tools->numbersPicture =
      LoadBitmapW(nullptr, MAKEINTRESOURCE(low ? IDB_COLOR_MODE_NUMBERS_LOWDPI : IDB_COLOR_MODE_NUMBERS));
}

void DeletePickerTools(PickerTools* tools) {
  for (int i = 0; i < tools->swatchCount; i++) DeleteObject(tools->swatches[i]);
  if (tools->palettePicture) DeleteObject(tools->palettePicture);
  if (tools->numbersPicture) DeleteObject(tools->numbersPicture);
  *tools = {};
}

int PaletteIndexOf(const PickerTools& tools, int id) {
  for (int i = 0; i < tools.swatchCount; i++)
    if (kPaletteSwatchIds[i] == id) return i;
  return -1;
}

HBRUSH SwatchBrush(const PickerTools& tools, int id) {
  const int index = PaletteIndexOf(tools, id);
  return index < 0 ? nullptr : tools.swatches[index];
}

void ShowPickerMode(HWND dialog, const PickerTools& tools, int numbers) {
  for (int i = 0; i < tools.swatchCount; i++) ShowWindow(GetDlgItem(dialog, kPaletteSwatchIds[i]), numbers ? SW_HIDE : SW_SHOW);
  for (int i = 0; i < 3; i++) {
    ShowWindow(GetDlgItem(dialog, kBoxes[i]), numbers ? SW_SHOW : SW_HIDE);
    ShowWindow(GetDlgItem(dialog, kBoxLabels[i]), numbers ? SW_SHOW : SW_HIDE);
  }
  SendDlgItemMessageW(dialog, IDC_COLOR_MODE, STM_SETIMAGE, IMAGE_BITMAP,
                      (LPARAM)(numbers ? tools.numbersPicture : tools.palettePicture));
}

void SetNumberBoxes(HWND dialog, COLORREF color) {
  for (int i = 0; i < 3; i++) {
    WCHAR text[8];
    wnsprintfW(text, 8, u"%d", (int)((color >> (8 * i)) & 0xFF));
    SetDlgItemTextW(dialog, kBoxes[i], text);
  }
}

COLORREF ReadNumberBoxes(HWND dialog) {
  COLORREF color = 0;
  for (int i = 0; i < 3; i++) {
    WCHAR text[kBoxChars] = {};
    GetDlgItemTextW(dialog, kBoxes[i], text, kBoxChars);
    if (!text[0]) {
      // Selected, so that the next digit typed replaces it.
      SetDlgItemTextW(dialog, kBoxes[i], u"0");
      SendDlgItemMessageW(dialog, kBoxes[i], EM_SETSEL, 0, -1);
    }
    const long value = std::strtol(WideToUtf8(text).c_str(), nullptr, 10);
    color |= (COLORREF)std::clamp<long>(value, 0, 255) << (8 * i);
  }
  return color;
}

bool IsNumberBox(int id) { return id == IDC_COLOR_RED || id == IDC_COLOR_GREEN || id == IDC_COLOR_BLUE; }

bool NumberBoxHasFocus(HWND dialog) {
  HWND focus = GetFocus();
  return focus && GetParent(focus) == dialog && IsNumberBox(GetDlgCtrlID(focus));
}

void InitPickerControls(HWND dialog) {
  SendDlgItemMessageW(dialog, IDC_COLOR_SLIDER, TBM_SETRANGE, TRUE, MAKELONG(0, kSliderMax));
  for (int id : kBoxes) SendDlgItemMessageW(dialog, id, EM_LIMITTEXT, kBoxChars - 1, 0);
}

void SetSliderToLightness(HWND dialog, COLORREF color) {
  double hue, saturation, lightness;
  rgbToHsl(color, &hue, &saturation, &lightness);
  SendDlgItemMessageW(dialog, IDC_COLOR_SLIDER, TBM_SETPOS, TRUE, (LPARAM)(int)(lightness * kSliderMax));
}

COLORREF SliderColor(HWND dialog, COLORREF base) {
  double hue, saturation, lightness;
  rgbToHsl(base, &hue, &saturation, &lightness);
  const LRESULT position = SendDlgItemMessageW(dialog, IDC_COLOR_SLIDER, TBM_GETPOS, 0, 0);
  return hslToRgb(hue, saturation, position * 0.004166666666666667);  // 1/240
}

LRESULT DrawSliderThumb(const NMCUSTOMDRAW* draw) {
  if (draw->dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw->dwDrawStage != CDDS_ITEMPREPAINT || draw->dwItemSpec != TBCD_THUMB) return CDRF_DODEFAULT;
  HBRUSH face = CreateSolidBrush(0xFAFAFA);
  HPEN black = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ oldBrush = SelectObject(draw->hdc, face);
  HGDIOBJ oldPen = SelectObject(draw->hdc, black);
  const RECT& r = draw->rc;
  Rectangle(draw->hdc, r.left, r.top, r.right - 1, r.bottom - 1);
  SelectObject(draw->hdc, oldPen);
  SelectObject(draw->hdc, oldBrush);
  DeleteObject(black);
  DeleteObject(face);
  return CDRF_SKIPDEFAULT;
}

void ReplaceBrush(HBRUSH* brush, COLORREF color) {
  if (*brush) DeleteObject(*brush);
  *brush = CreateSolidBrush(color);
}
