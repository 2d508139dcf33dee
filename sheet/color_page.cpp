#include "sheet/color_page.h"

#include "common/dispatch.h"
#include "common/draw_helpers.h"
#include "common/shell_state.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "resources/sheet_resources.h"
#include "settings/item_colors.h"
#include "settings/settings_record.h"
#include "settings/settings_registry.h"
#include "sheet/colour_picking.h"
#include "sheet/page_support.h"
#include "views/colour_preview.h"

namespace {

constexpr UINT_PTR kPreviewTimer = 1;
constexpr UINT kPreviewDelayMs = 100;

struct ColorPage {
  int group;
  int item;
  int32_t numbers;    // colorselectionmode as the page shows it
  COLORREF base;      // the colour whose hue and saturation the slider keeps
  bool settingBoxes;  // the page itself is writing the number boxes
  HDC surface;
  HBITMAP surfaceBitmap;
  HGDIOBJ oldSurfaceBitmap;
  int surfaceWidth;
  int surfaceHeight;
  PickerTools tools;
  HBRUSH swatch;
  int32_t opened[kItemColorCount];  // the scheme when the sheet opened, for Cancel
};

ColorPage colorPage;

COLORREF CurrentColor() { return (COLORREF)itemColors[colorPage.item].load(); }

void StartPreview(HWND page) { SetTimer(page, kPreviewTimer, kPreviewDelayMs, nullptr); }

// The swatch and the slider show the current item's colour; the boxes too
// unless they are where it came from.
void ShowCurrentColor(HWND page, bool boxes) {
  const COLORREF color = CurrentColor();
  ReplaceBrush(&colorPage.swatch, color);
  InvalidateRect(GetDlgItem(page, IDC_COLOR_SWATCH), nullptr, TRUE);
  if (boxes) {
    colorPage.settingBoxes = true;
    SetNumberBoxes(page, color);
    colorPage.settingBoxes = false;
  }
}

// A colour chosen other than with the slider: the slider follows it and
// keeps its hue and saturation from then on.
void SetColorFromOutside(HWND page, COLORREF color, bool boxes) {
  itemColors[colorPage.item] = (int32_t)color;
  colorPage.base = color;
  ShowCurrentColor(page, boxes);
  SetSliderToLightness(page, color);
}

void SelectItem(HWND page) {
  const LRESULT index = SendDlgItemMessageW(page, IDC_COLOR_ITEMS, LB_GETCURSEL, 0, 0);
  colorPage.item = FirstItemOfGroup(colorPage.group) + (index == LB_ERR ? 0 : (int)index);
  SetColorFromOutside(page, CurrentColor(), true);
}

void SelectGroup(HWND page) {
  colorPage.group = ComboSelection(page, IDC_COLOR_GROUPS, 0);
  HWND items = GetDlgItem(page, IDC_COLOR_ITEMS);
  SendMessageW(items, LB_RESETCONTENT, 0, 0);
  const int first = FirstItemOfGroup(colorPage.group);
  for (int n = first; n < first + kItemColorGroupSizes[colorPage.group]; n++)
    SendMessageW(items, LB_ADDSTRING, 0, (LPARAM)itemColorNames[n]);
  SendMessageW(items, LB_SETCURSEL, 0, 0);
  SelectItem(page);
  SetFocus(items);
  StartPreview(page);
}

void CreateSurface(HWND page) {
  const RECT frame = ControlRectIn(page, IDC_COLOR_PREVIEW);
  colorPage.surfaceWidth = frame.right - frame.left;
  colorPage.surfaceHeight = frame.bottom - frame.top;
  HDC screen = GetDC(page);
  colorPage.surface = CreateCompatibleDC(screen);
  colorPage.surfaceBitmap = CreateCompatibleBitmap(screen, colorPage.surfaceWidth, colorPage.surfaceHeight);
  ReleaseDC(page, screen);
  colorPage.oldSurfaceBitmap = SelectObject(colorPage.surface, colorPage.surfaceBitmap);
  RECT all = {0, 0, colorPage.surfaceWidth, colorPage.surfaceHeight};
  FillRect(colorPage.surface, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
}

LRESULT OnInitDialog(HWND page, UINT, WPARAM, LPARAM) {
  InitPage(page);
  colorPage = {};
  for (int n = 0; n < kItemColorCount; n++) colorPage.opened[n] = itemColors[n];
  CreateSurface(page);
  InitPickerControls(page);
  // The longest item names fit the list only in the small font.
  SendDlgItemMessageW(page, IDC_COLOR_ITEMS, WM_SETFONT, (WPARAM)shellState.fontSmall.font, FALSE);
  FillCombo(page, IDC_COLOR_GROUPS, kItemColorGroupNames, kItemColorGroupCount, 0);
  CreatePickerTools(&colorPage.tools, kPagePalette, kPagePaletteCount);
  getRegDword(u"colorselectionmode", &settingsRecord.colorselectionmode);
  colorPage.numbers = settingsRecord.colorselectionmode == 1 ? 1 : 0;
  ShowPickerMode(page, colorPage.tools, colorPage.numbers);
  SelectGroup(page);
  return FALSE;  // the focus is set
}

void OnSwatch(HWND page, int id) {
  const int index = PaletteIndexOf(colorPage.tools, id);
  if (index < 0) return;
  SetColorFromOutside(page, kPagePalette[index], true);
  StartPreview(page);
}

void OnNumberBox(HWND page) {
  if (colorPage.settingBoxes || !NumberBoxHasFocus(page)) return;
  SetColorFromOutside(page, ReadNumberBoxes(page), false);
  StartPreview(page);
}

void OnRestore(HWND page) {
  resetItemColors(colorPage.group);
  SetColorFromOutside(page, CurrentColor(), true);
  StartPreview(page);
}

void OnMode(HWND page) {
  colorPage.numbers = colorPage.numbers ? 0 : 1;
  ShowPickerMode(page, colorPage.tools, colorPage.numbers);
}

LRESULT OnCommand(HWND page, UINT, WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == IDC_COLOR_GROUPS && code == CBN_SELCHANGE) SelectGroup(page);
  else if (id == IDC_COLOR_ITEMS && code == LBN_SELCHANGE) SelectItem(page);
  else if (IsNumberBox(id) && code == EN_CHANGE) OnNumberBox(page);
  else if (id == IDC_COLOR_RESTORE && code == BN_CLICKED) OnRestore(page);
  else if (id == IDC_COLOR_MODE && code == STN_CLICKED) OnMode(page);
  else if (code == STN_CLICKED && PaletteIndexOf(colorPage.tools, id) >= 0) OnSwatch(page, id);
  else return FALSE;
  return TRUE;
}

// Every slider move and its end store the colour of the position.
LRESULT OnHScroll(HWND page, UINT, WPARAM, LPARAM lParam) {
  if (GetDlgCtrlID((HWND)lParam) != IDC_COLOR_SLIDER) return FALSE;
  itemColors[colorPage.item] = (int32_t)SliderColor(page, colorPage.base);
  ShowCurrentColor(page, true);
  StartPreview(page);
  return TRUE;
}

void Apply() {
  for (int n = 0; n < kItemColorCount; n++) {
    WCHAR name[16];
    wnsprintfW(name, 16, u"itemcolor%d", n);
    setRegDword(name, itemColors[n]);
  }
  settingsRecord.colorselectionmode = colorPage.numbers;
  setRegDword(u"colorselectionmode", colorPage.numbers);
}

LRESULT OnNotify(HWND page, UINT, WPARAM, LPARAM lParam) {
  const NMHDR* header = (const NMHDR*)lParam;
  if (header->code == NM_CUSTOMDRAW && header->idFrom == IDC_COLOR_SLIDER)
    return AnswerSheet(page, DrawSliderThumb((const NMCUSTOMDRAW*)lParam));
  switch (header->code) {
    case PSN_KILLACTIVE:
      return LeavePage(page);
    case PSN_APPLY:
      Apply();
      return AnswerSheet(page, PSNRET_NOERROR);
    case PSN_RESET:
      // The scheme changed while editing; Cancel leaves it as it was.
      for (int n = 0; n < kItemColorCount; n++) itemColors[n] = colorPage.opened[n];
      return AnswerSheet(page, 0);
  }
  return FALSE;
}

LRESULT OnTimer(HWND page, UINT, WPARAM wParam, LPARAM) {
  if (wParam != kPreviewTimer) return FALSE;
  KillTimer(page, kPreviewTimer);
  DrawColourPreview(colorPage.surface, colorPage.surfaceWidth, colorPage.surfaceHeight, colorPage.group);
  RECT frame = ControlRectIn(page, IDC_COLOR_PREVIEW);
  InvalidateRect(page, &frame, FALSE);
  return TRUE;
}

LRESULT OnPaint(HWND page, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(page, &paint);
  const RECT frame = ControlRectIn(page, IDC_COLOR_PREVIEW);
  BitBlt(dc, frame.left, frame.top, colorPage.surfaceWidth, colorPage.surfaceHeight, colorPage.surface, 0, 0, SRCCOPY);
  drawSeparatorRule(dc, GetDlgItem(page, IDC_COLOR_RULE), shellState.thickPenWidth, kSeparatorRuleColor, 0);
  EndPaint(page, &paint);
  return TRUE;
}

LRESULT OnCtlColorStatic(HWND, UINT, WPARAM wParam, LPARAM lParam) {
  const int id = GetDlgCtrlID((HWND)lParam);
  if (id == IDC_COLOR_COMPONENTS) return ColorLabel((HDC)wParam, kHeadingColor);
  if (id == IDC_COLOR_SWATCH) return (LRESULT)colorPage.swatch;
  HBRUSH swatch = SwatchBrush(colorPage.tools, id);
  return swatch ? (LRESULT)swatch : FALSE;
}

LRESULT OnDestroy(HWND page, UINT, WPARAM, LPARAM) {
  KillTimer(page, kPreviewTimer);
  SelectObject(colorPage.surface, colorPage.oldSurfaceBitmap);
  DeleteObject(colorPage.surfaceBitmap);
  DeleteDC(colorPage.surface);
  DeletePickerTools(&colorPage.tools);
  if (colorPage.swatch) DeleteObject(colorPage.swatch);
  colorPage = {};
  return FALSE;
}

const MessageRow kColorMessages[] = {
    {WM_INITDIALOG, OnInitDialog},
    {WM_COMMAND, OnCommand},
    {WM_HSCROLL, OnHScroll},
    {WM_NOTIFY, OnNotify},
    {WM_TIMER, OnTimer},
    {WM_PAINT, OnPaint},
    {WM_CTLCOLORSTATIC, OnCtlColorStatic},
    {WM_DESTROY, OnDestroy},
};

}  // namespace

INT_PTR ColorPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kColorMessages, page, message, wParam, lParam);
}
