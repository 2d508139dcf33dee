#include "common/draw_helpers.h"

#include "common/shell_state.h"
#include "platform/base/wstr.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

namespace {

int PointsToPixels(int points) {
  HDC screen = GetDC(nullptr);
  int height = points * GetDeviceCaps(screen, LOGPIXELSY) / 72;
  ReleaseDC(nullptr, screen);
  return height;
}

// True when every text is at most width wide and the capitals at most capHeight high.
bool FontFits(HDC dc, HFONT font, const WCHAR* const* texts, int count, int width, int capHeight) {
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  const bool fits = metrics.tmAscent - metrics.tmInternalLeading <= capHeight && TextsFit(dc, texts, count, width);
  SelectObject(dc, old);
  return fits;
}

}  // namespace

int TextWidth(HDC dc, const WCHAR* text) {
  SIZE size = {};
  GetTextExtentPoint32W(dc, text, (int)WStrLen(text), &size);
  return size.cx;
}

bool TextsFit(HDC dc, const WCHAR* const* texts, int count, int width) {
  for (int i = 0; i < count; i++)
    if (TextWidth(dc, texts[i]) > width) return false;
  return true;
}

HFONT CreateTahomaFontOfHeight(int pixelHeight, int weight) {
  LOGFONTW font = {};
  font.lfHeight = -pixelHeight;
  font.lfWeight = weight;
  font.lfQuality = shellState.clearType == 1 ? CLEARTYPE_QUALITY : DEFAULT_QUALITY;
  WStrCopy(font.lfFaceName, LF_FACESIZE, u"Tahoma");
  return CreateFontIndirectW(&font);
}

HFONT CreateTahomaFont(int points, int weight, int32_t* pixelHeight) {
  int height = PointsToPixels(points);
  if (pixelHeight) *pixelHeight = height;
  return CreateTahomaFontOfHeight(height, weight);
}

HFONT CreateFittingTahomaFont(HDC dc, int points, int smallestPoints, int weight, const WCHAR* const* texts,
                              int count, int width, int capHeight, int32_t* pixelHeight) {
  int height = PointsToPixels(points);
  const int smallest = PointsToPixels(smallestPoints);
  HFONT font = CreateTahomaFontOfHeight(height, weight);
  while (height > smallest && !FontFits(dc, font, texts, count, width, capHeight)) {
    DeleteObject(font);
    font = CreateTahomaFontOfHeight(--height, weight);
  }
  if (pixelHeight) *pixelHeight = height;
  return font;
}

void DrawFilledCell(HDC dc, int left, int top, int right, int bottom, COLORREF fill,
                    COLORREF outline) {
  HBRUSH brush = CreateSolidBrush(fill);
  HPEN pen = CreatePen(PS_SOLID, 1, outline);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  Rectangle(dc, left, top, right, bottom);
  // The old objects go back first, since GDI objects must not be deleted while selected.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

void DrawColorLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF color, int penWidth) {
  HPEN pen = CreatePen(PS_SOLID, penWidth, color);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  MoveToEx(dc, x1, y1, nullptr);
  LineTo(dc, x2, y2);
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

void DrawTransparentBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height, int srcX,
                           int srcY) {
  TransparentImage(dc, x, y, width, height, bitmap, srcX, srcY, width, height, RGB(255, 0, 255));
}

bool CutTextToWidth(HDC dc, WCHAR* text, int width) {
  const int length = (int)WStrLen(text);
  int fits = 0;
  SIZE size;
  GetTextExtentExPointW(dc, text, length, width, &fits, nullptr, &size);
  if (fits >= length) return false;
  text[fits] = 0;
  return true;
}

void FitTextWithDots(HDC dc, WCHAR* text, int width) {
  if (!CutTextToWidth(dc, text, width)) return;
  const int fits = (int)WStrLen(text);
  for (int i = fits - 3; i < fits; i++)
    if (i >= 0) text[i] = u'.';
}

RECT ControlRectIn(HWND dialog, int id) { return ChildRectIn(dialog, GetDlgItem(dialog, id)); }

RECT ChildRectIn(HWND parent, HWND child) {
  RECT rect = {};
  GetWindowRect(child, &rect);
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  ScreenToClient(parent, &corners[0]);
  ScreenToClient(parent, &corners[1]);
  return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}
