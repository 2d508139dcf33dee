/*
 * Checks the wide string helpers: bounded copy and append, comparison, search, and conversion to
 * and from UTF-8. The copy tests run into a small guarded buffer at each capacity from 0 to 9, so
 * cuts, exact fits and room to spare are all met. Null strings are passed in several places and
 * must behave as empty ones or give no match.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/base/wstr.h"

namespace {

constexpr WCHAR kGuard = 0xAAAA;
constexpr size_t kBuffer = 12;

// A buffer filled with guard values on construction, so a write past the stated capacity shows up
// without leaving the array.
struct Guarded {
  WCHAR chars[kBuffer];
  Guarded() { std::fill(std::begin(chars), std::end(chars), kGuard); }
  void ExpectUntouchedFrom(size_t capacity) const {
    for (size_t i = capacity; i < kBuffer; i++) EXPECT_EQ(chars[i], kGuard) << "written past the capacity at " << i;
  }
};

TEST(WStr, BoundedCopyAndAppendAlwaysTerminateAndNeverOverrun) {
  const std::u16string src = u"Привет";
  for (size_t capacity = 0; capacity <= 9; capacity++) {
    SCOPED_TRACE(capacity);
    // One unit is kept for the terminator: the six letters are cut to 3 at capacity 4 and fit
    // whole from capacity 7 on.
    const size_t fits = capacity == 0 ? 0 : std::min(src.size(), capacity - 1);
    Guarded copy;
    EXPECT_EQ(WStrCopy(copy.chars, capacity, src.c_str()), fits);
    copy.ExpectUntouchedFrom(capacity);
    if (capacity > 0) {
      EXPECT_EQ(std::u16string(copy.chars), src.substr(0, fits));
    }

    Guarded append;
    WStrCopy(append.chars, kBuffer, u"ab");
    // Puts the guard back after "ab" and its terminator, whatever the copy did to the rest of the
    // buffer.
    std::fill(append.chars + 3, std::end(append.chars), kGuard);
    // Below capacity 3 the "ab" already there does not fit with its terminator and is itself cut:
    // capacity 2 leaves "a". From 3 on the result is the joined length or the capacity less one,
    // so capacity 5 gives 4.
    const size_t total = capacity < 3 ? (capacity == 0 ? 0 : capacity - 1) : std::min<size_t>(2 + src.size(), capacity - 1);
    EXPECT_EQ(WStrAppend(append.chars, capacity, src.c_str()), total);
    // The first three elements were written by the preparation above, so the guard starts at 3
    // even for smaller capacities.
    append.ExpectUntouchedFrom(std::max<size_t>(capacity, 3));
    if (capacity > 0) {
      EXPECT_EQ(std::u16string(append.chars), (u"ab" + src).substr(0, total));
    }
  }
  // An unterminated destination is terminated at the capacity, not searched past it.
  Guarded full;
  std::fill(full.chars, full.chars + 4, u'x');
  EXPECT_EQ(WStrAppend(full.chars, 4, u"y"), 3u);
  EXPECT_EQ(std::u16string(full.chars), u"xxx");
  full.ExpectUntouchedFrom(4);

  Guarded pair;  // a cut keeps surrogate pairs whole
  // "a", the pair and the terminator need 4 units. With 3, the one free unit after "a" stays
  // unused because it could hold only half of the pair.
  EXPECT_EQ(WStrCopy(pair.chars, 3, u"a\U0001F600b"), 1u);
  EXPECT_EQ(std::u16string(pair.chars), u"a");
  EXPECT_EQ(WStrCopy(pair.chars, 4, u"a\U0001F600b"), 3u);
  EXPECT_EQ(WStrCopy(pair.chars, kBuffer, nullptr), 0u);
  EXPECT_EQ(pair.chars[0], 0);
}

TEST(WStr, CompareAndFind) {
  EXPECT_EQ(WStrCmp(u"abc", u"abc"), 0);
  EXPECT_LT(WStrCmp(u"abc", u"abd"), 0);
  EXPECT_GT(WStrCmp(u"abc", u"ab"), 0);
  EXPECT_NE(WStrCmp(u"abc", u"ABC"), 0);
  EXPECT_EQ(WStrCmp(nullptr, u""), 0);

  struct Case {
    const WCHAR* a;
    const WCHAR* b;
    int sign;
  } const cases[] = {
      {u"Meeting", u"mEETING", 0}, {u"Привет", u"пРИВЕТ", 0}, {u"ЁЛКА", u"ёлка", 0},
      {u"Àé", u"àÉ", 0}, {u"×", u"÷", -1},  // the multiplication sign is not a letter
      {u"abc", u"ABD", -1}, {u"абв", u"АБ", 1}, {nullptr, u"", 0},
  };
  // The signs × (U+00D7) and ÷ (U+00F7) are 0x20 apart, just like the upper and lower case letters
  // around them, so folding by a plain offset would wrongly make them equal.
  for (const Case& c : cases) {
    const int r = WStrCmpI(c.a, c.b);
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << WideToUtf8(c.a) << " vs " << WideToUtf8(c.b);
  }

  const WCHAR* hay = u"one two two";
  EXPECT_EQ(WStrFind(hay, u"two"), hay + 4);
  EXPECT_EQ(WStrFind(hay, u""), hay);
  EXPECT_EQ(WStrFind(hay, u"three"), nullptr);
  EXPECT_EQ(WStrFind(u"tw", u"two"), nullptr);
  EXPECT_EQ(WStrFind(nullptr, u"a"), nullptr);
}

TEST(WStr, Utf8Conversion) {
  const std::string utf8 = "Встреча \xF0\x9F\x98\x80 ok";
  const std::u16string wide = u"Встреча \U0001F600 ok";
  EXPECT_EQ(Utf8ToWide(utf8), wide);
  EXPECT_EQ(WideToUtf8(wide), utf8);
  // U+1F600 less 0x10000 is 0xF600. Its upper ten bits, 0x3D, give 0xD83D and its lower ten,
  // 0x200, give 0xDE00.
  EXPECT_EQ(Utf8ToWide("\xF0\x9F\x98\x80"), (std::u16string{0xD83D, 0xDE00}));

  struct Case {
    std::string in;
    std::u16string out;
  } const malformed[] = {
      {"a\x80" "b", u"a\uFFFDb"},             // stray continuation byte
      {"\xE2\x82", u"\uFFFD\uFFFD"},          // cut sequence
      {"\xC0\x80", u"\uFFFD"},                // overlong NUL
      {"\xE0\x80\xAF", u"\uFFFD"},            // overlong '/'
      {"\xED\xA0\x80", u"\uFFFD"},            // an encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD"},        // past U+10FFFF
      {"\xFF" "x", u"\uFFFDx"},
  };
  // The number of replacement characters matters: a cut sequence gives one for each of its two
  // bytes, while a complete but forbidden sequence gives a single one for all its bytes.
  for (const Case& c : malformed) EXPECT_EQ(Utf8ToWide(c.in), c.out) << c.in;

  // The bytes EF BF BD are U+FFFD in UTF-8. The literal is split before "b" because b is a hex
  // digit and would be read as part of the escape.
  EXPECT_EQ(WideToUtf8(std::u16string{u'a', 0xD800, u'b'}), "a\xEF\xBF\xBD" "b");  // lone high
  EXPECT_EQ(WideToUtf8(std::u16string{0xDC00}), "\xEF\xBF\xBD");                   // lone low
  EXPECT_EQ(WideToUtf8(std::u16string{0xD83D}), "\xEF\xBF\xBD");                   // high at the end
  EXPECT_EQ(WideToUtf8((const WCHAR*)nullptr), "");
}

}  // namespace
