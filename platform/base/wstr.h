// UTF-16 strings in fixed-size buffers, and conversion to and from UTF-8.
// Every bounded operation takes the capacity in characters (terminator
// included), never writes past it and always terminates when it is non-zero.
#pragma once
#include <string>
#include <string_view>
#include <cstdarg>
#include "platform/base/types.h"

size_t WStrLen(const WCHAR* s);
// Copies as much of src as fits, never half of a surrogate pair; returns the
// length of the result.
size_t WStrCopy(WCHAR* dst, size_t capacity, const WCHAR* src);
// Appends as much of src as fits after dst's text; returns the new length.
size_t WStrAppend(WCHAR* dst, size_t capacity, const WCHAR* src);
int WStrCmp(const WCHAR* a, const WCHAR* b);
// Case-insensitive for ASCII, Latin-1 and Cyrillic letters.
int WStrCmpI(const WCHAR* a, const WCHAR* b);
// The letter-case folding WStrCmpI compares with (one character).
WCHAR WCharFoldCase(WCHAR c);
// First occurrence of needle in haystack, or nullptr.
const WCHAR* WStrFind(const WCHAR* haystack, const WCHAR* needle);

std::u16string Utf8ToWide(std::string_view utf8);
std::string WideToUtf8(std::u16string_view wide);
inline std::string WideToUtf8(const WCHAR* wide) {
  return wide ? WideToUtf8(std::u16string_view(wide)) : std::string();
}

// wsprintf-style formatting into a bounded buffer: %d %i %u %x %X %c %s %f %%
// with flags '-' and '0', width and precision (also '*'). %s takes a
// const WCHAR* (a null one prints "(null)"); 'l' and 'h' are accepted ('l' is
// 32 bits, 'h' 16). Returns the number of characters written, without the
// terminator; a result that does not fit is cut (0 when capacity <= 0).
int wnsprintfW(WCHAR* buffer, int capacity, const WCHAR* format, ...);
int wvnsprintfW(WCHAR* buffer, int capacity, const WCHAR* format, va_list args);
