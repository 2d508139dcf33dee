#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/gdi.h"
#include "tests/platform/gdi/memory_canvas.h"

namespace {

HFONT Tahoma(int height, int weight, BYTE quality) {
  // The zeroed structure matters: copy() adds no terminator, so the zeros left after the face name
  // end it.
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = weight;
  lf.lfQuality = quality;
  std::u16string face = u"Tahoma";
  face.copy(lf.lfFaceName, face.size());
  return CreateFontIndirectW(&lf);
}

// Takes ownership of the font and selects it for the guard's lifetime. The destructor puts the old
// font back before deleting this one.
struct Selected {
  Selected(HDC dc, HFONT font) : dc(dc), font(font), old(SelectObject(dc, font)) {}
  ~Selected() {
    SelectObject(dc, old);
    DeleteObject(font);
  }
  HDC dc;
  HFONT font;
  HGDIOBJ old;
};

TEST(Text, InkStaysInsideTheMeasuredExtent) {
  const COLORREF red = RGB(255, 0, 0);
  for (BYTE quality : {BYTE(DEFAULT_QUALITY), BYTE(CLEARTYPE_QUALITY)})
    for (int weight : {FW_NORMAL, FW_BOLD}) {
      MemoryCanvas c(160, 40);
      Selected font(c.dc, Tahoma(-13, weight, quality));
      SetTextColor(c.dc, red);
      SetBkMode(c.dc, TRANSPARENT);
      const WCHAR text[] = u"Meeting Wy 12:30";
      // The text functions here take a count without the terminating zero.
      int n = int(std::u16string(text).size());
      SIZE size;
      ASSERT_TRUE(GetTextExtentPoint32W(c.dc, text, n, &size));
      ASSERT_GT(size.cx, 40);
      TEXTMETRICW tm;
      ASSERT_TRUE(GetTextMetricsW(c.dc, &tm));
      EXPECT_EQ(size.cy, tm.tmHeight);
      EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
      ASSERT_TRUE(ExtTextOutW(c.dc, 10, 8, 0, nullptr, text, UINT(n), nullptr));
      RECT ink = c.BoxWhere(NotWhite);
      // The text starts at (10, 8), the top left of its cell, so the measured extent is shifted by
      // that much.
      EXPECT_GE(ink.left, 10);
      EXPECT_GE(ink.top, 8);
      EXPECT_LE(ink.right, 10 + size.cx);
      EXPECT_LE(ink.bottom, 8 + size.cy);
      // Most of the extent is used, and the glyphs are in the text colour.
      EXPECT_GT(ink.right - ink.left, size.cx * 3 / 4);
      EXPECT_GT(c.CountWhere([&](COLORREF p) { return p == red; }), 20);
      // Pixels that are neither the text colour nor the background are blended edges.
      int partial = c.CountWhere([&](COLORREF p) { return p != red && NotWhite(p); });
      if (quality == CLEARTYPE_QUALITY) EXPECT_GT(partial, 0);  // antialiased edges
      else EXPECT_EQ(partial, 0);                                // plain glyphs
    }
}

TEST(Text, OpaqueBackgroundFillsTheTextCell) {
  MemoryCanvas c(100, 30);
  Selected font(c.dc, Tahoma(-12, FW_NORMAL, DEFAULT_QUALITY));
  SetBkColor(c.dc, RGB(0, 0, 255));
  SetBkMode(c.dc, OPAQUE);
  SIZE size;
  GetTextExtentPoint32W(c.dc, u"Day", 3, &size);
  ExtTextOutW(c.dc, 5, 5, 0, nullptr, u"Day", 3, nullptr);
  RECT ink = c.BoxWhere(NotWhite);
  // The painted background counts as ink here, so the box must equal the cell exactly and not just
  // stay within it.
  EXPECT_EQ(ink.left, 5);
  EXPECT_EQ(ink.top, 5);
  EXPECT_EQ(ink.right, 5 + size.cx);
  EXPECT_EQ(ink.bottom, 5 + size.cy);
}

TEST(Text, ExtentsAndFitAgreeWithWholeWidth) {
  MemoryCanvas c(10, 10);
  Selected font(c.dc, Tahoma(-12, FW_NORMAL, DEFAULT_QUALITY));
  const WCHAR text[] = u"Hello world";
  int extents[11];
  int fit = -1;
  SIZE size;
  // Each entry of extents is the width up to and including that character, and fit is the number
  // of characters whose width stays within 30.
  ASSERT_TRUE(GetTextExtentExPointW(c.dc, text, 11, 30, &fit, extents, &size));
  EXPECT_EQ(extents[10], size.cx);
  ASSERT_GT(fit, 0);
  ASSERT_LT(fit, 11);
  // The last character that fits is at fit - 1; the one at fit is the first to pass 30. The bounds
  // on fit above keep both indexes valid.
  EXPECT_LE(extents[fit - 1], 30);
  EXPECT_GT(extents[fit], 30);
  int widths[2];
  ASSERT_TRUE(GetCharWidth32W(c.dc, u'H', u'I', widths));
  EXPECT_EQ(widths[0], extents[0]);
}

TEST(Text, HeightFollowsTheLogFontSign) {
  MemoryCanvas c(10, 10);
  TEXTMETRICW cell, character;
  {
    Selected font(c.dc, Tahoma(20, FW_NORMAL, DEFAULT_QUALITY));
    GetTextMetricsW(c.dc, &cell);
  }
  {
    Selected font(c.dc, Tahoma(-20, FW_NORMAL, DEFAULT_QUALITY));
    GetTextMetricsW(c.dc, &character);
  }
  EXPECT_EQ(cell.tmHeight, 20);  // positive: the cell height
  EXPECT_GT(character.tmHeight, 20);  // negative: the character height, plus leading
  // The leading inside the cell is what separates the two heights: without it, a request of -20
  // gives exactly 20.
  EXPECT_EQ(character.tmHeight - character.tmInternalLeading, 20);
}

TEST(Text, WordBreakGrowsHeightAndKeepsLinesInsideTheWidth) {
  const int width = 80;
  std::u16string text;
  int previous = 0;
  bool grew = false;
  for (int words = 1; words <= 14; words++) {
    // Every pass after the first adds two words, so the text only gets longer and its height must
    // never shrink.
    text += words == 1 ? u"Appointment" : u" with notes";
    // Larger than the rectangle on the right and below, so that spilled ink would land on the
    // canvas and be seen.
    MemoryCanvas c(110, 220);
    Selected font(c.dc, Tahoma(-12, FW_NORMAL, CLEARTYPE_QUALITY));
    // The rectangle starts with no height; DT_CALCRECT keeps the width as the limit, fills in the
    // bottom and draws nothing.
    RECT calc{10, 10, 10 + width, 10};
    int height = DrawTextW(c.dc, text.c_str(), -1, &calc, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(height, calc.bottom - calc.top);
    EXPECT_LE(calc.right - calc.left, width);
    EXPECT_GE(height, previous);
    grew = grew || height > previous;
    previous = height;
    // Drawn without clipping, nothing spills right of the width or below
    // the computed height.
    SetBkMode(c.dc, TRANSPARENT);
    RECT draw{10, 10, 10 + width, 10 + height};
    DrawTextW(c.dc, text.c_str(), -1, &draw, DT_WORDBREAK | DT_NOCLIP | DT_NOPREFIX);
    RECT ink = c.BoxWhere(NotWhite);
    EXPECT_LE(ink.right, 10 + width) << words << " words";
    EXPECT_LE(ink.bottom, 10 + height) << words << " words";
  }
  TEXTMETRICW tm;
  MemoryCanvas c(4, 4);
  Selected font(c.dc, Tahoma(-12, FW_NORMAL, CLEARTYPE_QUALITY));
  GetTextMetricsW(c.dc, &tm);
  EXPECT_TRUE(grew);
  EXPECT_GE(previous, 5 * tm.tmHeight);  // 14 words do not fit in a few lines of 80 pixels
}

// For the centred case the two flags are not read; the test checks the distance from the middle
// instead.
struct AlignCase {
  UINT format;
  bool right, bottom;  // where the ink should sit in the rectangle
};

TEST(Text, SingleLineAlignment) {
  const AlignCase cases[] = {
      {DT_LEFT | DT_TOP, false, false},
      {DT_RIGHT | DT_BOTTOM, true, true},
      {DT_CENTER | DT_VCENTER, false, false},
  };
  for (const AlignCase& ac : cases) {
    MemoryCanvas c(120, 60);
    Selected font(c.dc, Tahoma(-12, FW_BOLD, DEFAULT_QUALITY));
    SetBkMode(c.dc, TRANSPARENT);
    RECT r{0, 0, 120, 60};
    DrawTextW(c.dc, u"31", -1, &r, ac.format | DT_SINGLELINE);
    RECT ink = c.BoxWhere(NotWhite);
    // An empty box would be all zeros and could pass for ink at the top left, so ink must exist
    // first.
    ASSERT_LT(ink.left, ink.right);
    int cx = (ink.left + ink.right) / 2, cy = (ink.top + ink.bottom) / 2;
    if (ac.format & DT_CENTER) {
      // Glyphs do not fill their cell evenly, so the middle of the ink may be a few pixels off.
      EXPECT_NEAR(cx, 60, 3);
      EXPECT_NEAR(cy, 30, 4);
    } else {
      EXPECT_EQ(cx > 60, ac.right);
      EXPECT_EQ(cy > 30, ac.bottom);
    }
  }
}

TEST(Text, PrefixUnderlinesAndEllipsisCuts) {
  MemoryCanvas c(100, 20);
  Selected font(c.dc, Tahoma(-12, FW_NORMAL, DEFAULT_QUALITY));
  RECT plain{0, 0, 100, 0}, prefixed{0, 0, 100, 0};
  DrawTextW(c.dc, u"Save", -1, &plain, DT_CALCRECT | DT_SINGLELINE);
  DrawTextW(c.dc, u"&Save", -1, &prefixed, DT_CALCRECT | DT_SINGLELINE);
  EXPECT_EQ(plain.right, prefixed.right);  // the '&' is not shown
  // The width of 30 goes in as the limit and comes back as the width of the shortened text.
  RECT cut{0, 0, 30, 20};
  DrawTextW(c.dc, u"A rather long subject", -1, &cut,
            DT_CALCRECT | DT_SINGLELINE | DT_END_ELLIPSIS);
  EXPECT_LE(cut.right, 30);
  EXPECT_GT(cut.right, 0);
}

TEST(Text, CyrillicCaptionRendersGlyphs) {
  MemoryCanvas c(200, 30);
  Selected font(c.dc, Tahoma(-13, FW_NORMAL, DEFAULT_QUALITY));
  SetBkMode(c.dc, TRANSPARENT);
  // Each letter must have its own shape, not the missing-glyph box: its
  // rendering differs from that of a character no font has.
  const std::u16string caption = u"Январь Пн Вт Ср";
  // Clears the canvas before each character, so that two results differ only by the glyph. The
  // first 40 columns are enough for one character.
  auto render = [&](const WCHAR* s, int n) {
    PatBlt(c.dc, 0, 0, 200, 30, WHITENESS);
    ExtTextOutW(c.dc, 2, 2, 0, nullptr, s, UINT(n), nullptr);
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 30; y++)
      for (int x = 0; x < 40; x++) pixels.push_back(c.At(x, y));
    return pixels;
  };
  const WCHAR missing = 0xE0FF;  // private use: in no font
  std::vector<COLORREF> box = render(&missing, 1);
  for (WCHAR letter : caption) {
    // A space has no ink and would fail the check for black pixels.
    if (letter == u' ') continue;
    std::vector<COLORREF> drawn = render(&letter, 1);
    EXPECT_NE(drawn, box) << int(letter);
    // Guards against a blank glyph, which would also differ from the box. Black is the DC's
    // default text colour.
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), RGB(0, 0, 0)), 0) << int(letter);
  }
  RECT r{0, 0, 200, 30};
  PatBlt(c.dc, 0, 0, 200, 30, WHITENESS);
  DrawTextW(c.dc, caption.c_str(), -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  EXPECT_GT(c.CountWhere(NotWhite), 60);
}

}  // namespace

namespace {

// Tahoma's J reaches a row below the font's descent at the sizes of its
// bitmap strikes; the cut at the cell's edge must leave its hook.
TEST(Text, JKeepsItsHookAtTheCellsBottom) {
  for (int height : {-12, -13, -16, -24})
    for (int weight : {FW_NORMAL, FW_BOLD}) {
      SCOPED_TRACE(testing::Message() << height << " " << weight);
      MemoryCanvas c(40, 40);
      Selected font(c.dc, Tahoma(height, weight, DEFAULT_QUALITY));
      SetBkMode(c.dc, TRANSPARENT);
      ASSERT_TRUE(ExtTextOutW(c.dc, 6, 4, 0, nullptr, u"J", 1, nullptr));
      const RECT ink = c.BoxWhere(NotWhite);
      ASSERT_LT(ink.top, ink.bottom);
      auto leftmost = [&](int y) {
        for (int x = 0; x < 40; x++)
          if (NotWhite(c.At(x, y))) return x;
        return 40;
      };
      EXPECT_LT(leftmost(ink.bottom - 1), leftmost((ink.top + ink.bottom) / 2));
    }
}

}  // namespace

namespace {

// What a part of a line looks like in ink: the pixels drawn and the most
// frequent width of a run of ink across a row (the width of a vertical stem).
struct Ink {
  int pixels = 0;
  int stem = 0;
};

// Draws the two texts as one line in Tahoma; the ink of each text's part.
std::pair<Ink, Ink> MeasureLine(int height, int weight, BYTE quality, const std::u16string& first,
                                const std::u16string& second) {
  MemoryCanvas c(40 * -height, 3 * -height);
  Selected font(c.dc, Tahoma(height, weight, quality));
  SetBkMode(c.dc, TRANSPARENT);
  const std::u16string line = first + second;
  ExtTextOutW(c.dc, 2, 2, 0, nullptr, line.c_str(), UINT(line.size()), nullptr);
  SIZE firstSize;
  GetTextExtentPoint32W(c.dc, first.c_str(), int(first.size()), &firstSize);
  const int split = 2 + firstSize.cx;
  Ink parts[2];
  std::vector<int> runs[2] = {std::vector<int>(size_t(c.width) + 1), std::vector<int>(size_t(c.width) + 1)};
  for (int y = 0; y < c.height; y++) {
    int run = 0;
    for (int x = 0; x <= c.width; x++) {
      // Antialiased ink counts where it is at least half dark.
      const bool dark = x < c.width && GetRValue(c.At(x, y)) < 128;
      if (dark) {
        parts[x >= split].pixels++;
        run++;
      } else if (run) {
        runs[x - run >= split][size_t(run)]++;  // by where the run starts
        run = 0;
      }
    }
  }
  for (int i = 0; i < 2; i++) parts[i].stem = int(std::max_element(runs[i].begin(), runs[i].end()) - runs[i].begin());
  return {parts[0], parts[1]};
}

// At the pixel heights of the shell's bold fonts (8 to 12 points) at 96 and
// 192 dpi, bold has stems wider than regular and half again its ink; in a
// line of Cyrillic and digits both parts have the same stems.
TEST(Text, BoldIsBoldAtEverySizeForEveryScript) {
  const std::u16string cyrillic = u"Декабрь Понедельник ", digits = u"0123456789 2026";
  const std::u16string latin = u"December Monday ";
  for (BYTE quality : {BYTE(DEFAULT_QUALITY), BYTE(CLEARTYPE_QUALITY)})
    for (int height : {-10, -12, -13, -14, -16, -21, -24, -26, -29, -32}) {
      SCOPED_TRACE(testing::Message() << "height " << height << " quality " << int(quality));
      const bool plain = quality == DEFAULT_QUALITY;
      for (const std::u16string* words : {&cyrillic, &latin}) {
        const auto [regularWords, regularDigits] = MeasureLine(height, FW_NORMAL, quality, *words, digits);
        const auto [boldWords, boldDigits] = MeasureLine(height, FW_BOLD, quality, *words, digits);
        for (const auto& [regular, bold] : {std::pair{regularWords, boldWords}, std::pair{regularDigits, boldDigits}}) {
          EXPECT_GE(bold.pixels, regular.pixels * (plain ? 1.4 : 1.3));
          EXPECT_TRUE(!plain || bold.stem > regular.stem) << bold.stem << " " << regular.stem;
        }
        if (plain) {
          EXPECT_EQ(boldWords.stem, boldDigits.stem);
        } else {
          EXPECT_LE(std::abs(boldWords.stem - boldDigits.stem), 1);
        }
      }
    }
}

}  // namespace
