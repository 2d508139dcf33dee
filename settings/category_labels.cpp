/*
 * Walks a Categories text in place, without copying: the caller keeps a position that starts at 0,
 * and each unterminated piece is compared by its length until no piece is left.
 */
#include "settings/category_labels.h"

// In "a, b" the position goes 0, 2, 5; at 5 the character before it is the terminator, so the next
// call gives FALSE.
BOOL NextCategoryLabel(const WCHAR* text, int* position, const WCHAR** piece, int* length) {
  int i = *position;
  // Past the end: the text's last piece ended at its terminator.
  if (i < 0 || (i > 0 && text[i - 1] == 0)) return FALSE;
  while (text[i] == u' ') i++;
  int start = i;
  while (text[i] && text[i] != u',' && text[i] != u'\n') i++;
  *piece = text + start;
  *length = i - start;
  *position = i + 1;
  return TRUE;
}

int CategoryLabelEquals(const WCHAR* piece, int length, const WCHAR* label) {
  for (int i = 0; i < length; i++)
    if (label[i] != piece[i]) return 0;  // also stops at the label's end
  return label[length] == 0 ? 1 : 0;
}

int TextHasCategoryLabel(const WCHAR* text, const WCHAR* label) {
  if (!text || !text[0]) return 0;
  int position = 0;
  const WCHAR* piece;
  int length;
  while (NextCategoryLabel(text, &position, &piece, &length))
    if (CategoryLabelEquals(piece, length, label)) return 1;
  return 0;
}
