/*
 * Does rectangle arithmetic on caller-owned RECT values and keeps no state between calls. Null
 * pointers make the functions return FALSE, except that IsRectEmpty counts a null rectangle as
 * empty. The set operations rely on IsRectEmpty to recognise degenerate operands and results, and
 * finish reading their operands before writing dst, so dst may be the same RECT as a or b.
 */
#include "platform/gdi/rect.h"
#include <algorithm>

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = {left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(RECT* rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(RECT* dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}

BOOL OffsetRect(RECT* rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL InflateRect(RECT* rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left -= dx;
  rect->right += dx;
  rect->top -= dy;
  rect->bottom += dy;
  return TRUE;
}

BOOL IsRectEmpty(const RECT* rect) {
  // Reversed edges count as empty too, so callers need not normalise first.
  return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

BOOL IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // Columns [0, 10) and [5, 15) give [5, 10); [0, 5) and [5, 9) give left 5 and right 5, which is
  // empty.
  RECT r = {std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
            std::min(a->bottom, b->bottom)};
  if (IsRectEmpty(&r)) {
    *dst = {0, 0, 0, 0};
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL UnionRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // An empty operand must not reach the min/max below: its coordinates, say all 100, would still
  // stretch the result.
  if (IsRectEmpty(a)) {
    *dst = IsRectEmpty(b) ? RECT{0, 0, 0, 0} : *b;
  } else if (IsRectEmpty(b)) {
    *dst = *a;
  } else {
    *dst = {std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
            std::max(a->bottom, b->bottom)};
  }
  return !IsRectEmpty(dst);
}

BOOL SubtractRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  RECT r = *a;
  // With a = [0, 10) and b = [-2, 4) over the full height, left becomes 4. If b covers a entirely,
  // left becomes a->right and the result is empty. A b strictly between the sides leaves a whole.
  if (b->top <= a->top && b->bottom >= a->bottom) {  // b spans a vertically
    if (b->left <= a->left && b->right > a->left) r.left = std::min(b->right, a->right);
    else if (b->right >= a->right && b->left < a->right) r.right = std::max(b->left, a->left);
  } else if (b->left <= a->left && b->right >= a->right) {  // b spans a horizontally
    if (b->top <= a->top && b->bottom > a->top) r.top = std::min(b->bottom, a->bottom);
    else if (b->bottom >= a->bottom && b->top < a->bottom) r.bottom = std::max(b->top, a->top);
  }
  if (IsRectEmpty(&r)) {
    *dst = {0, 0, 0, 0};
    return FALSE;
  }
  *dst = r;
  return TRUE;
}

BOOL PtInRect(const RECT* rect, POINT pt) {
  return rect && pt.x >= rect->left && pt.x < rect->right && pt.y >= rect->top &&
         pt.y < rect->bottom;
}

BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
         a->bottom == b->bottom;
}
