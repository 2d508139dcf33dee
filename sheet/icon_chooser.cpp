#include "sheet/icon_chooser.h"

#include <algorithm>

#include "common/dispatch.h"
#include "common/draw_helpers.h"
#include "common/shell_state.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "resources/sheet_resources.h"
#include "settings/settings_record.h"
#include "sheet/icons_page.h"

namespace {

constexpr COLORREF kBodyColor = 0x8CFFFF;
constexpr int kGridRows = 9;
constexpr int kGridColumns = 4;

struct Chooser {
  HWND page;  // the Icons page
  int32_t entry;
  int h;          // the side of a cell: the height of the right column's first list
  int w;          // the gap between cells: the thick pen width
  int arrow;      // the height of the arrow bands above and below the grid
  int rows;       // grid rows shown: nine, or what the screen holds
  int scroll;     // rows scrolled down
  RECT body;      // in the chooser's coordinates
  RECT tab;
  HRGN shape;
  HBRUSH bodyBrush;
  bool ignoreUp;  // the stylus-up of the tap that opened the chooser
};

Chooser* StateOf(HWND dialog) { return (Chooser*)GetWindowLongW(dialog, DWL_USER); }

int MaxScroll(const Chooser* c) { return ChooserScrollRows(settingsRecord.totalIconCount, c->rows); }

RECT Cell(const Chooser* c, int row, int column) {
  const int x = c->body.left + c->h / 4 + column * (c->h + c->w);
  const int y = c->body.top + c->arrow + c->h / 4 + row * (c->h + c->w);
  return {x, y, x + c->h, y + c->h};
}

int32_t IconOfCell(const Chooser* c, int row, int column) { return (c->scroll + row) * kGridColumns + column; }

void PlaceArrows(HWND dialog, const Chooser* c) {
  const int width = c->body.right - c->body.left - 2;
  MoveWindow(GetDlgItem(dialog, IDC_CHOOSER_UP), c->body.left + 1, c->body.top + 1, width, c->arrow, FALSE);
  MoveWindow(GetDlgItem(dialog, IDC_CHOOSER_DOWN), c->body.left + 1, c->body.bottom - 1 - c->arrow, width, c->arrow,
             FALSE);
  ShowWindow(GetDlgItem(dialog, IDC_CHOOSER_UP), c->scroll > 0 ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, IDC_CHOOSER_DOWN), c->scroll < MaxScroll(c) ? SW_SHOW : SW_HIDE);
}

// The body beside the entry's list, with a tab over the list's icon box:
// right of it for the left column, left of it for the right column; within
// the sheet, so that the menu bar below it hides no row.
void LayOut(HWND dialog, Chooser* c, HWND combo, bool leftColumn) {
  RECT list, work;
  GetWindowRect(combo, &list);
  GetWindowRect(GetParent(c->page), &work);
  const int h = c->h, boxRight = list.right + h / 4 + h;
  const int bodyWidth = h / 2 + kGridColumns * h + (kGridColumns - 1) * c->w;
  const int room = (work.bottom - work.top) - 2 * c->arrow - h / 2 + c->w;
  c->rows = std::clamp(room / (h + c->w), 1, kGridRows);
  const int bodyHeight = 2 * c->arrow + h / 2 + c->rows * h + (c->rows - 1) * c->w;
  RECT tab = {list.right, list.top - 2, boxRight + 2, list.bottom + 2};
  RECT body;
  body.left = leftColumn ? tab.right : list.right - bodyWidth;
  body.right = body.left + bodyWidth;
  body.top = std::clamp((int)list.top - 3 * (h + c->w), (int)work.top, std::max((int)work.top, (int)work.bottom - bodyHeight));
  body.bottom = body.top + bodyHeight;
  RECT frame = {std::min(tab.left, body.left), std::min(tab.top, body.top), std::max(tab.right, body.right),
                std::max(tab.bottom, body.bottom)};
  MoveWindow(dialog, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, FALSE);
  OffsetRect(&body, -frame.left, -frame.top);
  OffsetRect(&tab, -frame.left, -frame.top);
  c->body = body;
  c->tab = tab;
  c->shape = CreateRectRgn(body.left, body.top, body.right, body.bottom);
  HRGN tabShape = CreateRectRgn(tab.left, tab.top, tab.right, tab.bottom);
  CombineRgn(c->shape, c->shape, tabShape, RGN_OR);
  DeleteObject(tabShape);
  // The window keeps its own copy of the shape; the outline uses this one.
  HRGN windowShape = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(windowShape, c->shape, nullptr, RGN_COPY);
  SetWindowRgn(dialog, windowShape, FALSE);
}

INT_PTR OnInit(HWND dialog, UINT, WPARAM, LPARAM lParam) {
  Chooser* c = (Chooser*)lParam;
  SetWindowLongW(dialog, DWL_USER, (LONG_PTR)c);
  HWND page = c->page;
  RECT right;
  GetWindowRect(GetDlgItem(page, IDC_ICON_RIGHT_COMBO), &right);
  c->h = right.bottom - right.top;
  c->w = shellState.thickPenWidth;
  c->arrow = c->h / 2;
  c->bodyBrush = CreateSolidBrush(kBodyColor);
  c->ignoreUp = true;
  const int slot = c->entry % 16;
  LayOut(dialog, c, GetDlgItem(page, IDC_ICON_FIRST_COMBO + slot), slot < 8);
  PlaceArrows(dialog, c);
  return TRUE;
}

INT_PTR OnPaint(HWND dialog, UINT, WPARAM, LPARAM) {
  Chooser* c = StateOf(dialog);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  FillRgn(dc, c->shape, c->bodyBrush);
  FrameRgn(dc, c->shape, (HBRUSH)GetStockObject(BLACK_BRUSH), 1, 1);
  RECT box = c->tab;
  InflateRect(&box, -2, -2);
  box.left = box.right - (box.bottom - box.top);
  DrawIconBox(dc, box, settingsRecord.displayIcons[c->entry].icon);
  for (int row = 0; row < c->rows; row++)
    for (int column = 0; column < kGridColumns; column++) {
      const int32_t icon = IconOfCell(c, row, column);
      if (icon < settingsRecord.totalIconCount) DrawIconBox(dc, Cell(c, row, column), icon);
    }
  EndPaint(dialog, &paint);
  return TRUE;
}

// The arrows: black triangles pointing the way they scroll.
INT_PTR OnDrawItem(HWND dialog, UINT, WPARAM, LPARAM lParam) {
  Chooser* c = StateOf(dialog);
  const DRAWITEMSTRUCT* item = (const DRAWITEMSTRUCT*)lParam;
  const RECT& r = item->rcItem;
  FillRect(item->hDC, &r, c->bodyBrush);
  const int cx = (r.left + r.right) / 2, half = (r.bottom - r.top) / 2;
  const bool up = item->CtlID == IDC_CHOOSER_UP;
  const int tipY = up ? r.top + 1 : r.bottom - 2, baseY = up ? r.bottom - 2 : r.top + 1;
  const POINT triangle[3] = {{cx - half, baseY}, {cx + half, baseY}, {cx, tipY}};
  HGDIOBJ oldBrush = SelectObject(item->hDC, GetStockObject(BLACK_BRUSH));
  HGDIOBJ oldPen = SelectObject(item->hDC, GetStockObject(BLACK_PEN));
  Polygon(item->hDC, triangle, 3);
  SelectObject(item->hDC, oldPen);
  SelectObject(item->hDC, oldBrush);
  return TRUE;
}

void Scroll(HWND dialog, Chooser* c, int by) {
  c->scroll = std::clamp(c->scroll + by, 0, MaxScroll(c));
  PlaceArrows(dialog, c);
  InvalidateRect(dialog, nullptr, FALSE);
}

INT_PTR OnCommand(HWND dialog, UINT, WPARAM wParam, LPARAM) {
  Chooser* c = StateOf(dialog);
  const int id = LOWORD(wParam);
  if (id == IDC_CHOOSER_UP || id == IDC_CHOOSER_DOWN) {
    if (HIWORD(wParam) == BN_CLICKED) Scroll(dialog, c, id == IDC_CHOOSER_UP ? -1 : 1);
    return TRUE;
  }
  if (id == IDCANCEL || id == IDOK) {
    EndDialog(dialog, 1);
    return TRUE;
  }
  return FALSE;
}

// A stylus down on an icon takes it at once; anywhere else changes nothing.
INT_PTR OnStylusDown(HWND dialog, UINT, WPARAM, LPARAM lParam) {
  Chooser* c = StateOf(dialog);
  const POINT at = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
  c->ignoreUp = false;
  for (int row = 0; row < c->rows; row++)
    for (int column = 0; column < kGridColumns; column++) {
      const RECT cell = Cell(c, row, column);
      const int32_t icon = IconOfCell(c, row, column);
      if (!PtInRect(&cell, at) || icon >= settingsRecord.totalIconCount) continue;
      settingsRecord.displayIcons[c->entry].icon = icon;
      InvalidateRect(dialog, &c->tab, FALSE);
    }
  return TRUE;
}

// Any stylus-up closes, except that of the tap which opened the chooser.
INT_PTR OnStylusUp(HWND dialog, UINT, WPARAM, LPARAM) {
  Chooser* c = StateOf(dialog);
  if (c->ignoreUp) {
    c->ignoreUp = false;
    return TRUE;
  }
  EndDialog(dialog, 1);
  return TRUE;
}

INT_PTR OnActivate(HWND dialog, UINT, WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) == WA_INACTIVE) EndDialog(dialog, 1);
  return FALSE;
}

INT_PTR OnDestroy(HWND dialog, UINT, WPARAM, LPARAM) {
  Chooser* c = StateOf(dialog);
  if (c->shape) DeleteObject(c->shape);
  if (c->bodyBrush) DeleteObject(c->bodyBrush);
  return FALSE;
}

const MessageRow kChooserMessages[] = {
    {WM_INITDIALOG, OnInit},
    {WM_PAINT, OnPaint},
    {WM_DRAWITEM, OnDrawItem},
    {WM_COMMAND, OnCommand},
    {WM_LBUTTONDOWN, OnStylusDown},
    {WM_LBUTTONUP, OnStylusUp},
    {WM_ACTIVATE, OnActivate},
    {WM_DESTROY, OnDestroy},
};

INT_PTR ChooserProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Until WM_INITDIALOG the chooser has no state to answer from.
  if (!StateOf(dialog) && message != WM_INITDIALOG) return FALSE;
  return Dispatch(kChooserMessages, dialog, message, wParam, lParam);
}

}  // namespace

int ChooserScrollRows(int32_t iconCount, int shownRows) {
  const int rows = (int)((iconCount + kGridColumns - 1) / kGridColumns);
  return std::max(0, rows - shownRows);
}

void DrawIconBox(HDC dc, const RECT& box, int32_t icon) {
  DrawFilledCell(dc, box.left, box.top, box.right, box.bottom, RGB(255, 255, 255), RGB(0, 0, 0));
  HBITMAP strip = nullptr;
  int32_t cell = 0;
  if (icon < 0 || icon >= settingsRecord.totalIconCount || !IconStripCell(icon, &strip, &cell)) return;
  const int size = settingsRecord.iconCellSize;
  DrawTransparentBitmap(dc, strip, (box.left + box.right - size) / 2, (box.top + box.bottom - size) / 2, size, size,
                        cell * size, 0);
}

void chooseIcon(HWND iconsPage, int32_t code, int32_t pageNumber) {
  Chooser c = {};
  c.page = iconsPage;
  c.entry = IconEntryOf(code, pageNumber);
  DialogBoxParamW(nullptr, MAKEINTRESOURCE(IDD_ICON_CHOOSER), iconsPage, ChooserProc, (LPARAM)&c);
}
