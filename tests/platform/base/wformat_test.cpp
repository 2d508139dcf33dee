/*
 * Checks the bounded wide formatter in two ways: that its conversions give the expected text, and
 * that output is cut to the capacity, terminated and never written past it. Both tests go through
 * Format, which surrounds the result with guard values and returns the text and its length.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "platform/base/wstr.h"

namespace {

// A value that appears in none of the expected texts, so a changed element shows a stray write.
constexpr WCHAR kGuard = 0xAAAA;

// Formats into a guarded buffer of the given capacity and checks that nothing
// past the capacity was touched and the result is terminated.
std::u16string Format(int capacity, int* count, const WCHAR* format, ...) {
  WCHAR buffer[64];
  std::fill(std::begin(buffer), std::end(buffer), kGuard);
  va_list args;
  va_start(args, format);
  *count = wvnsprintfW(buffer, capacity, format, args);
  va_end(args);
  // A negative capacity counts as 0 here, so the whole buffer has to be untouched.
  for (int i = std::max(capacity, 0); i < 64; i++) EXPECT_EQ(buffer[i], kGuard) << "written past the capacity at " << i;
  if (capacity <= 0) return u"<untouched>";
  // The count leaves out the terminator, so it stays below the capacity and is the index where the
  // terminator stands.
  EXPECT_LT(*count, capacity);
  EXPECT_EQ(buffer[*count], 0);
  return std::u16string(buffer, (size_t)*count);
}

// As a macro it reports a failed check at the line of the conversion being tested. The capacity of
// 64 is the whole buffer, so nothing is cut.
#define EXPECT_FORMAT(expected, ...)                       \
  do {                                                     \
    int count = -1;                                        \
    const std::u16string got = Format(64, &count, __VA_ARGS__); \
    EXPECT_EQ(got, std::u16string(expected)) << WideToUtf8(got); \
    EXPECT_EQ((size_t)count, got.size());                  \
  } while (0)

TEST(Wnsprintf, Conversions) {
  EXPECT_FORMAT(u"9:05", u"%d:%.2d", 9, 5);
  EXPECT_FORMAT(u"13", u"%.0f", 12.6);
  EXPECT_FORMAT(u"07042", u"%.2d%.3d", 7, 42);
  EXPECT_FORMAT(u"[Встреча]", u"[%s]", u"Встреча");
  EXPECT_FORMAT(u"a-b", u"%s-%s", u"a", u"b");
  EXPECT_FORMAT(u"   42|42   |00042|-0042", u"%5d|%-5d|%05d|%05d", 42, 42, 42, -42);
  EXPECT_FORMAT(u"-2147483648 2147483647", u"%i %d", INT_MIN, INT_MAX);
  EXPECT_FORMAT(u"4294967295 ff FF 0000beef", u"%u %x %X %08x", 4294967295u, 255u, 255u, 0xbeefu);
  // The h modifier keeps the low 16 bits: 65537 becomes 1, and 65535 reads as -1 signed but 65535
  // unsigned.
  EXPECT_FORMAT(u"100000 1 -1 65535", u"%ld %hd %hd %hu", 100000, 65537, 65535, 65535);
  EXPECT_FORMAT(u"Жa  |  x", u"%c%c  |%3c", u'Ж', 'a', 'x');
  EXPECT_FORMAT(u"(null)|ab|   ab|ab   |", u"%s|%.2s|%5s|%-5s|", (const WCHAR*)nullptr, u"abcdef", u"ab", u"ab");
  // A negative width taken from the arguments means left alignment in that width, and a negative
  // precision counts as none given.
  EXPECT_FORMAT(u"   7|7   |007|7   |7", u"%*d|%-*d|%.*d|%*d|%.*d", 4, 7, 4, 7, 3, 7, -4, 7, -1, 7);
  EXPECT_FORMAT(u"1.500000|-3.142|-0003.14|  2.5", u"%f|%.3f|%08.2f|%5.1f", 1.5, -3.14159, -3.14159, 2.5);
  EXPECT_FORMAT(u"100% 50%", u"100%% %d%%", 50);
  // An unknown conversion and a lone percent sign at the end are copied as they stand and take no
  // argument.
  EXPECT_FORMAT(u"%q|%", u"%q|%");
}

TEST(Wnsprintf, CutsToTheCapacity) {
  struct Case {
    int capacity;
    const WCHAR* format;
    const WCHAR* text;
    std::u16string expected;
  } const cases[] = {
      {5, u"%s", u"abcdefgh", u"abcd"},
      {1, u"%s", u"abc", u""},
      {0, u"%s", u"abc", u"<untouched>"},
      {-3, u"%s", u"abc", u"<untouched>"},
      {8, u"%2000000000s", u"x", u"       "},  // a huge width stops at the capacity
      {4, u"ab%s", u"\U0001F600", u"ab"},        // never half of a surrogate pair
      {5, u"ab%s", u"\U0001F600", u"ab\U0001F600"},
  };
  // The emoji takes two units, so "ab", the pair and the terminator need 5. At capacity 4 one unit
  // stays unused instead of holding half of the pair.
  for (const Case& c : cases) {
    int count = -1;
    EXPECT_EQ(Format(c.capacity, &count, c.format, c.text), c.expected) << c.capacity;
    EXPECT_EQ(count, c.capacity <= 0 ? 0 : (int)c.expected.size());
  }
}

}  // namespace
