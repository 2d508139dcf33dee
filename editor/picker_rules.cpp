#include "editor/picker_rules.h"

#include "platform/base/local_heap.h"
#include "platform/base/wstr.h"
#include "settings/settings_record.h"
#include "store/device_categories.h"

const WCHAR* const kAlphabetCellTexts[kAlphabetCells] = {u"#ab", u"cde", u"fgh", u"ijk", u"lmn",
                                                         u"opq", u"rst", u"uvw", u"xyz"};

namespace {

const WCHAR kLetters[] = u"#abcdefghijklmnopqrstuvwxyz";

bool IsLetter(WCHAR c) {
  if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) return true;
  if (c >= 0xC0 && c <= 0xFF) return c != 0xD7 && c != 0xF7;  // Latin-1 letters
  return c >= 0x0400 && c <= 0x045F;                           // Cyrillic
}

}  // namespace

CategoryLabel* BuildCategoryList(const CategoryLabel* device, int32_t deviceCount, const WCHAR* categories,
                                 int32_t* count) {
  const int32_t capacity = deviceCount + CategoryPieceCount(categories);
  CategoryLabel* list = new CategoryLabel[capacity]();
  int32_t filled = 0;
  for (int32_t i = 0; i < deviceCount; i++) WStrCopy(list[filled++], kCategoryLabelChars, device[i]);
  AppendCategoryPieces(categories, list, capacity, &filled);
  RemoveDuplicateLabels(list, &filled);
  *count = filled;
  return list;
}

int AlphabetCellAt(int x, int cellWidth) {
  if (x < 0 || cellWidth <= 0) return -1;
  const int cell = x / (cellWidth + 1);
  return cell < kAlphabetCells ? cell : -1;
}

WCHAR ChooseAlphabetLetter(int cell, int lastCell, int* index) {
  *index = cell == lastCell ? (*index + 1) % 3 : 0;
  return kLetters[3 * cell + *index];
}

bool StartsWithLetter(const WCHAR* text, WCHAR letter) {
  if (!text || !*text) return false;
  if (letter == u'#') return !IsLetter(text[0]);
  return WCharFoldCase(text[0]) == WCharFoldCase(letter);
}

bool AppendJoined(WCHAR** text, const WCHAR* piece) {
  const size_t used = *text ? WStrLen(*text) : 0;
  const size_t capacity = used + (used ? 1 : 0) + WStrLen(piece) + 1;
  WCHAR* grown = *text ? (WCHAR*)LocalReAlloc(*text, capacity * sizeof(WCHAR), LMEM_MOVEABLE)
                       : (WCHAR*)LocalAlloc(LPTR, capacity * sizeof(WCHAR));
  if (!grown) return false;
  if (used) WStrAppend(grown, capacity, u",");
  WStrAppend(grown, capacity, piece);
  *text = grown;
  return true;
}
