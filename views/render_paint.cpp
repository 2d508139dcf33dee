/*
 * Shared drawing helpers for colours, fills, numbers and bitmap sizes; FillSolid makes and frees
 * its own brush, so callers manage none.
 */
#include "views/render_paint.h"

#include "platform/base/wstr.h"
#include "platform/gdi/gdi.h"
#include "settings/item_colors.h"

COLORREF ItemColor(int item) { return (COLORREF)itemColors[item].load(); }

void FillSolid(HDC dc, int left, int top, int right, int bottom, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  RECT rect = {left, top, right, bottom};
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void DrawNumberText(HDC dc, int32_t value, int left, int top, int right, int bottom, UINT format) {
  // Room for the longest value, -2147483648, which has 11 characters, and the terminator.
  WCHAR text[12];
  wnsprintfW(text, 12, u"%d", value);
  RECT rect = {left, top, right, bottom};
  DrawTextW(dc, text, -1, &rect, format);
}

void BitmapSize(HBITMAP bitmap, int* width, int* height) {
  BITMAP info = {};
  // A failed query clears info again, so callers get 0 x 0.
  if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) info = {};
  *width = info.bmWidth;
  *height = info.bmHeight;
}
