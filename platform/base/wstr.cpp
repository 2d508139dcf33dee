#include "platform/base/wstr.h"

size_t WStrLen(const WCHAR* s) {
  if (!s) return 0;
  size_t n = 0;
  while (s[n]) n++;
  return n;
}

// One place is kept for the terminator: with capacity 4, "abcde" becomes "abc" and 3 is returned.
// A null src gives an empty string.
size_t WStrCopy(WCHAR* dst, size_t capacity, const WCHAR* src) {
  if (!dst || capacity == 0) return 0;
  size_t n = 0;
  if (src) {
    while (src[n] && n + 1 < capacity) {
      dst[n] = src[n];
      n++;
    }
    // A cut must not leave half of a surrogate pair.
    if (src[n] && n > 0 && src[n - 1] >= 0xD800 && src[n - 1] <= 0xDBFF) n--;
  }
  dst[n] = 0;
  return n;
}

size_t WStrAppend(WCHAR* dst, size_t capacity, const WCHAR* src) {
  if (!dst || capacity == 0) return 0;
  size_t n = 0;
  while (n < capacity && dst[n]) n++;
  if (n == capacity) {  // unterminated input: terminate at the capacity
    dst[capacity - 1] = 0;
    return capacity - 1;
  }
  // The copy sees only the room left: "abc" in 8 characters leaves 5, so "defghij" adds "defg" and
  // the result is 7.
  return n + WStrCopy(dst + n, capacity - n, src);
}

// Compares 16-bit units, not code points, so a surrogate pair sorts before U+E000 to U+FFFF. Null
// equals the empty string.
int WStrCmp(const WCHAR* a, const WCHAR* b) {
  if (!a) a = u"";
  if (!b) b = u"";
  while (*a && *a == *b) a++, b++;
  return (int)*a - (int)*b;
}

namespace {
WCHAR FoldCase(WCHAR c) {
  if (c >= u'A' && c <= u'Z') return c + 32;
  // 0xD7 is the multiplication sign; adding 32 would turn it into the division sign.
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;  // Latin-1
  if (c >= 0x0410 && c <= 0x042F) return c + 32;            // Cyrillic А-Я
  // These capitals lie 80 below their small letters: 0x0401 becomes 0x0451.
  if (c >= 0x0400 && c <= 0x040F) return c + 80;            // Ѐ-Џ
  return c;
}
}  // namespace

WCHAR WCharFoldCase(WCHAR c) { return FoldCase(c); }

int WStrCmpI(const WCHAR* a, const WCHAR* b) {
  if (!a) a = u"";
  if (!b) b = u"";
  while (*a && FoldCase(*a) == FoldCase(*b)) a++, b++;
  return (int)FoldCase(*a) - (int)FoldCase(*b);
}

const WCHAR* WStrFind(const WCHAR* haystack, const WCHAR* needle) {
  if (!haystack || !needle) return nullptr;
  if (!*needle) return haystack;
  for (; *haystack; haystack++) {
    size_t i = 0;
    while (needle[i] && haystack[i] == needle[i]) i++;
    if (!needle[i]) return haystack;
  }
  return nullptr;
}

std::u16string Utf8ToWide(std::string_view s) {
  // A leading run of plain ASCII, most texts whole, is widened in one go.
  size_t i = 0;
  while (i < s.size() && (unsigned char)s[i] < 0x80) i++;
  std::u16string out(s.begin(), s.begin() + (ptrdiff_t)i);
  if (i == s.size()) return out;
  out.reserve(s.size());
  while (i < s.size()) {
    unsigned char c = (unsigned char)s[i];
    uint32_t cp;
    int extra;
    if (c < 0x80) { cp = c; extra = 0; }
    else if ((c & 0xE0) == 0xC0) { cp = c & 0x1F; extra = 1; }
    else if ((c & 0xF0) == 0xE0) { cp = c & 0x0F; extra = 2; }
    else if ((c & 0xF8) == 0xF0) { cp = c & 0x07; extra = 3; }
    else { out.push_back(0xFFFD); i++; continue; }
    bool ok = true;
    for (int k = 1; k <= extra; k++) {
      if (i + k >= s.size() || ((unsigned char)s[i + k] & 0xC0) != 0x80) { ok = false; break; }
      cp = (cp << 6) | ((unsigned char)s[i + k] & 0x3F);
    }
    if (!ok) { out.push_back(0xFFFD); i++; continue; }
    i += extra + 1;
    // An overlong form (such as C0 80 for NUL) could smuggle a character past
    // a check made on the bytes, so it is refused like any malformed sequence.
    static const uint32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[extra]) {
      out.push_back(0xFFFD);
    } else if (cp >= 0x10000 && cp <= 0x10FFFF) {
      cp -= 0x10000;
      out.push_back((char16_t)(0xD800 + (cp >> 10)));
      out.push_back((char16_t)(0xDC00 + (cp & 0x3FF)));
    } else if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
    } else {
      out.push_back((char16_t)cp);
    }
  }
  return out;
}

std::string WideToUtf8(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); i++) {
    uint32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // The reverse of the split in Utf8ToWide: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600. The extra i++ then consumes the low half.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      i++;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      cp = 0xFFFD;  // a lone surrogate
    }
    if (cp < 0x80) {
      out.push_back((char)cp);
    } else if (cp < 0x800) {
      out.push_back((char)(0xC0 | (cp >> 6)));
      out.push_back((char)(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back((char)(0xE0 | (cp >> 12)));
      out.push_back((char)(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back((char)(0x80 | (cp & 0x3F)));
    } else {
      out.push_back((char)(0xF0 | (cp >> 18)));
      out.push_back((char)(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back((char)(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back((char)(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}
