// Small drawing helpers shared by the views, the dialogs and the shell.
#pragma once
#include "platform/base/types.h"

// A "Tahoma" font of the given point size and weight (400 normal, 700 bold);
// pixel height = points x vertical dots per inch / 72, ClearType quality
// when the setting `cleartype` was 1 at start (shellState.clearType: the
// setting takes effect at the next start). *pixelHeight (optional) receives it.
// The caller deletes the font.
HFONT CreateTahomaFont(int points, int weight, int32_t* pixelHeight);
// The same font by its pixel height.
HFONT CreateTahomaFontOfHeight(int pixelHeight, int weight);
// The width of text in the dc's font, in pixels.
int TextWidth(HDC dc, const WCHAR* text);
// True when each of the texts is at most width pixels wide in the dc's font.
bool TextsFit(HDC dc, const WCHAR* const* texts, int count, int width);
// The largest of those fonts, from points down a pixel at a time to
// smallestPoints, in which each of the texts is at most width pixels wide
// (measured on dc) and the capitals and digits at most capHeight pixels high;
// the smallest when none fits, for the caller to cut or clip.
HFONT CreateFittingTahomaFont(HDC dc, int points, int smallestPoints, int weight, const WCHAR* const* texts,
                              int count, int width, int capHeight, int32_t* pixelHeight);

// Fills left..right x top..bottom with fill and outlines it one pixel wide
// in outline (the outline lies on the rectangle's edge pixels).
void DrawFilledCell(HDC dc, int left, int top, int right, int bottom, COLORREF fill,
                    COLORREF outline);

// A line from (x1, y1) up to (x2, y2) of the colour and pen width.
void DrawColorLine(HDC dc, int x1, int y1, int x2, int y2, COLORREF color, int penWidth);

// The bitmap's srcX, srcY, width x height part at (x, y), with magenta
// RGB(255, 0, 255) left transparent.
void DrawTransparentBitmap(HDC dc, HBITMAP bitmap, int x, int y, int width, int height, int srcX,
                           int srcY);

// Cuts text to the characters that fit width pixels in the dc's font; true
// when it was cut.
bool CutTextToWidth(HDC dc, WCHAR* text, int width);
// The same cut; when it was cut, the last three characters left become "...".
void FitTextWithDots(HDC dc, WCHAR* text, int width);

// The rectangle of a dialog's control in the dialog's client coordinates.
RECT ControlRectIn(HWND dialog, int id);
// The same for a child window known by its handle.
RECT ChildRectIn(HWND parent, HWND child);
