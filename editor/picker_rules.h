// The picker's rules that need no window: its category list, the
// alphabet bar's cells and letters, and the result texts.
#pragma once
#include <cstdint>

#include "platform/base/types.h"
#include "settings/profiles.h"  // CategoryLabel

constexpr int kAlphabetCells = 9;
// Cell g holds the letters 3g, 3g + 1 and 3g + 2 of "#abc...xyz".
extern const WCHAR* const kAlphabetCellTexts[kAlphabetCells];

// The device's labels followed by the labels of the appointment's
// categories text (each cut to 29 characters, spaces around it removed),
// without later copies. A new array of at least one slot (delete[]).
CategoryLabel* BuildCategoryList(const CategoryLabel* device, int32_t deviceCount, const WCHAR* categories,
                                 int32_t* count);

// The cell under x, for cells of width w drawn every w + 1 pixels (the gap
// after a cell counts to it); -1 left of the first or right of the ninth.
int AlphabetCellAt(int x, int cellWidth);
// The letter a tap on the cell chooses: the next of its three after a tap
// on the same cell, else its first. *index is the letter's place in the cell.
WCHAR ChooseAlphabetLetter(int cell, int lastCell, int* index);
// Whether the text begins with the letter in either case, or, for '#',
// with a character that is not a letter.
bool StartsWithLetter(const WCHAR* text, WCHAR letter);

// Appends the piece to a comma-joined list held in a LocalAlloc'd text,
// growing it; false when memory ran out (the text is kept).
bool AppendJoined(WCHAR** text, const WCHAR* piece);
