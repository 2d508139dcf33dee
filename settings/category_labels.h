// The labels of an appointment's Categories text: pieces split at every
// comma and line feed, each without its leading spaces. The one splitting
// rule of the program; the category tests and the profile filter share it.
#pragma once
#include "platform/base/types.h"

// Finds the piece that starts at *position (0 for the first) and moves
// *position past it. FALSE when the text has no more pieces. The piece is
// not terminated: it is piece[0 .. length).
BOOL NextCategoryLabel(const WCHAR* text, int* position, const WCHAR** piece, int* length);
// 1 when the piece equals label exactly (case-sensitive).
int CategoryLabelEquals(const WCHAR* piece, int length, const WCHAR* label);
// 1 when one of the text's labels equals label exactly; 0 for an empty text.
int TextHasCategoryLabel(const WCHAR* text, const WCHAR* label);
