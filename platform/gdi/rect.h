// Rectangle helpers. A RECT covers left <= x < right, top <= y < bottom.
#pragma once
#include "platform/base/types.h"

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* rect);
BOOL CopyRect(RECT* dst, const RECT* src);
BOOL OffsetRect(RECT* rect, int dx, int dy);
BOOL InflateRect(RECT* rect, int dx, int dy);
// FALSE and an empty result when the two do not overlap.
BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b);
// An empty operand is ignored; FALSE when the result is empty.
BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b);
// dst = a minus b when b covers a whole side of a; otherwise dst = a.
BOOL SubtractRect(RECT* dst, const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* rect, POINT pt);
BOOL IsRectEmpty(const RECT* rect);
BOOL EqualRect(const RECT* a, const RECT* b);
