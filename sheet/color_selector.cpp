#include "sheet/color_selector.h"

#include <algorithm>

#include "common/dispatch.h"
#include "common/draw_helpers.h"
#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/shell/sip.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "resources/sheet_resources.h"
#include "settings/settings_record.h"
#include "settings/settings_registry.h"
#include "sheet/colour_picking.h"

namespace {

constexpr COLORREF kTitleBand = 0x960000;

struct Selector {
  COLORREF initial;
  COLORREF current;  // the colour whose hue and saturation the slider keeps
  COLORREF result;
  bool settingBoxes;  // the selector itself is writing the number boxes
  int32_t numbers;    // the number boxes are shown
  PickerTools tools;
  HBRUSH swatch;
  HFONT titleFont;
  int32_t titleHeight;
};

Selector* StateOf(HWND dialog) { return (Selector*)GetWindowLongW(dialog, DWL_USER); }

void ShowResult(HWND dialog, Selector* s, bool boxes) {
  ReplaceBrush(&s->swatch, s->result);
  InvalidateRect(GetDlgItem(dialog, IDC_SELECTOR_SWATCH), nullptr, TRUE);
  if (!boxes) return;
  s->settingBoxes = true;
  SetNumberBoxes(dialog, s->result);
  s->settingBoxes = false;
}

// Over the owner's middle, inside the work area.
void CentreOverOwner(HWND dialog) {
  RECT frame, owner, work;
  GetWindowRect(dialog, &frame);
  HWND parent = GetParent(dialog);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  if (!parent || !GetWindowRect(parent, &owner)) owner = work;
  const int w = frame.right - frame.left, h = frame.bottom - frame.top;
  const int x = std::clamp((int)((owner.left + owner.right - w) / 2), (int)work.left, std::max((int)work.left, (int)work.right - w));
  const int y = std::clamp((int)((owner.top + owner.bottom - h) / 2), (int)work.top, std::max((int)work.top, (int)work.bottom - h));
  MoveWindow(dialog, x, y, w, h, FALSE);
}

INT_PTR OnInit(HWND dialog, UINT, WPARAM, LPARAM lParam) {
  Selector* s = (Selector*)lParam;
  SetWindowLongW(dialog, DWL_USER, (LONG_PTR)s);
  CentreOverOwner(dialog);
  RECT frame;
  GetWindowRect(dialog, &frame);
  HRGN shape = CreateRectRgn(0, 0, frame.right - frame.left, frame.bottom - frame.top);
  RoundWindowRegion(dialog, shape);
  SetWindowRgn(dialog, shape, TRUE);
  s->titleFont = CreateTahomaFont(10, FW_BOLD, &s->titleHeight);
  InitPickerControls(dialog);
  SetSliderToLightness(dialog, s->current);
  CreatePickerTools(&s->tools, kSelectorPalette, kSelectorPaletteCount);
  ShowResult(dialog, s, true);
  getRegDword(u"colorpickerselectionmode", &settingsRecord.colorpickerselectionmode);
  s->numbers = settingsRecord.colorpickerselectionmode == 0 ? 1 : 0;
  ShowPickerMode(dialog, s->tools, s->numbers);
  return TRUE;
}

INT_PTR OnPaint(HWND dialog, UINT, WPARAM, LPARAM) {
  Selector* s = StateOf(dialog);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  RECT client;
  GetClientRect(dialog, &client);
  FillRect(dc, &client, (HBRUSH)GetStockObject(WHITE_BRUSH));
  RECT band = {0, 0, client.right, (int)(1.25 * s->titleHeight)};
  HBRUSH title = CreateSolidBrush(kTitleBand);
  FillRect(dc, &band, title);
  DeleteObject(title);
  HGDIOBJ oldFont = SelectObject(dc, s->titleFont);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawTextW(dc, u"Color Selector", -1, &band, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  DrawRoundFrame(dc, 1, 1, client.right - 1, client.bottom - 1, shellState.thickPenWidth);
  EndPaint(dialog, &paint);
  return TRUE;
}

INT_PTR OnColor(HWND dialog, UINT, WPARAM wParam, LPARAM lParam) {
  Selector* s = StateOf(dialog);
  const int id = GetDlgCtrlID((HWND)lParam);
  if (id == IDC_SELECTOR_SWATCH) return (INT_PTR)s->swatch;
  if (HBRUSH swatch = SwatchBrush(s->tools, id)) return (INT_PTR)swatch;
  HDC dc = (HDC)wParam;
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkMode(dc, TRANSPARENT);
  return (INT_PTR)GetStockObject(WHITE_BRUSH);
}

void Close(HWND dialog, COLORREF color) {
  Selector* s = StateOf(dialog);
  SHSipPreference(dialog, SIP_DOWN);
  s->result = color;
  EndDialog(dialog, 1);
}

void OnSwatch(HWND dialog, Selector* s, int index) {
  s->current = kSelectorPalette[index];
  SetSliderToLightness(dialog, s->current);
  s->result = SliderColor(dialog, s->current);
  ShowResult(dialog, s, true);
}

void OnNumberBox(HWND dialog, Selector* s) {
  if (s->settingBoxes || !NumberBoxHasFocus(dialog)) return;
  s->current = s->result = ReadNumberBoxes(dialog);
  SetSliderToLightness(dialog, s->current);
  ShowResult(dialog, s, false);
}

void OnMode(HWND dialog, Selector* s) {
  s->numbers = s->numbers ? 0 : 1;
  ShowPickerMode(dialog, s->tools, s->numbers);
  settingsRecord.colorpickerselectionmode = s->numbers ? 0 : 1;
  setRegDword(u"colorpickerselectionmode", settingsRecord.colorpickerselectionmode);
  flushSettingsKey();
}

INT_PTR OnCommand(HWND dialog, UINT, WPARAM wParam, LPARAM) {
  Selector* s = StateOf(dialog);
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (NumberBoxHasFocus(dialog)) SHSipPreference(dialog, SIP_UP);
  if (id == IDC_SELECTOR_OK) Close(dialog, s->result);
  else if (id == IDC_SELECTOR_CANCEL || id == IDOK || id == IDCANCEL) Close(dialog, s->initial);
  else if (IsNumberBox(id) && code == EN_CHANGE) OnNumberBox(dialog, s);
  else if (id == IDC_COLOR_MODE && code == STN_CLICKED) OnMode(dialog, s);
  else if (code == STN_CLICKED && PaletteIndexOf(s->tools, id) >= 0) OnSwatch(dialog, s, PaletteIndexOf(s->tools, id));
  else return FALSE;
  return TRUE;
}

INT_PTR OnHScroll(HWND dialog, UINT, WPARAM, LPARAM) {
  Selector* s = StateOf(dialog);
  s->result = SliderColor(dialog, s->current);
  ShowResult(dialog, s, true);
  return TRUE;
}

INT_PTR OnNotify(HWND dialog, UINT, WPARAM, LPARAM lParam) {
  const NMHDR* header = (const NMHDR*)lParam;
  if (header->code != NM_CUSTOMDRAW || header->idFrom != IDC_COLOR_SLIDER) return FALSE;
  SetWindowLongW(dialog, DWL_MSGRESULT, DrawSliderThumb((const NMCUSTOMDRAW*)lParam));
  return TRUE;
}

INT_PTR OnDestroy(HWND dialog, UINT, WPARAM, LPARAM) {
  Selector* s = StateOf(dialog);
  DeletePickerTools(&s->tools);
  if (s->swatch) DeleteObject(s->swatch);
  if (s->titleFont) DeleteObject(s->titleFont);
  return FALSE;
}

const MessageRow kSelectorMessages[] = {
    {WM_INITDIALOG, OnInit},
    {WM_PAINT, OnPaint},
    {WM_CTLCOLORSTATIC, OnColor},
    {WM_CTLCOLORBTN, OnColor},
    {WM_CTLCOLORDLG, OnColor},
    {WM_COMMAND, OnCommand},
    {WM_HSCROLL, OnHScroll},
    {WM_NOTIFY, OnNotify},
    {WM_DESTROY, OnDestroy},
};

INT_PTR SelectorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Until WM_INITDIALOG the dialog has no state to answer from.
  if (!StateOf(dialog) && message != WM_INITDIALOG) return FALSE;
  return Dispatch(kSelectorMessages, dialog, message, wParam, lParam);
}

}  // namespace

COLORREF chooseColor(HWND owner, COLORREF initial) {
  Selector s = {};
  s.initial = s.current = s.result = initial;
  if (DialogBoxParamW(nullptr, MAKEINTRESOURCE(IDD_COLOR_SELECTOR), owner, SelectorProc, (LPARAM)&s) <= 0)
    return initial;
  return s.result;
}
