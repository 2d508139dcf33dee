// Small drawing steps the Month and Year views share.
#pragma once
#include <cstdint>

#include "platform/base/types.h"

// Colour item n of the colour scheme.
COLORREF ItemColor(int item);
// Fills left..right x top..bottom (right and bottom excluded) with one colour.
void FillSolid(HDC dc, int left, int top, int right, int bottom, COLORREF color);
// value as "%d" in the rectangle with the DrawText format.
void DrawNumberText(HDC dc, int32_t value, int left, int top, int right, int bottom, UINT format);
// The bitmap's width and height; 0 x 0 for none.
void BitmapSize(HBITMAP bitmap, int* width, int* height);
