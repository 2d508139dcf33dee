// FitTextWithDots, the cut a value field and the delete prompt show: a text
// that fits stays whole; a longer one keeps what fits and ends in "...".
#include <gtest/gtest.h>

#include <string>

#include "common/draw_helpers.h"
#include "platform/base/wstr.h"
#include "platform/gdi/gdi.h"
#include "tests/platform/shell/shell_test_util.h"

namespace {

TEST(FitTextWithDots, WholeWhenItFitsElseCutWithDots) {
  UseShellDevice();
  HDC dc = CreateCompatibleDC(nullptr);
  int32_t height = 0;
  HFONT font = CreateTahomaFont(10, 400, &height);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size = {};
  GetTextExtentPoint32W(dc, u"Team meeting", 12, &size);
  const int width = size.cx;

  WCHAR text[200];
  WStrCopy(text, 200, u"Team meeting");
  FitTextWithDots(dc, text, width);
  EXPECT_EQ(WideToUtf8(text), "Team meeting");

  WStrCopy(text, 200, u"Team meeting about the quarterly planning");
  FitTextWithDots(dc, text, width);
  const std::string cut = WideToUtf8(text);
  ASSERT_EQ(cut.size(), 12u);  // as many characters as fit the width
  EXPECT_EQ(cut, "Team meet...");
  GetTextExtentPoint32W(dc, text, (int)WStrLen(text), &size);
  EXPECT_LE(size.cx, width);

  WStrCopy(text, 200, u"Wide");
  FitTextWithDots(dc, text, 0);
  EXPECT_EQ(WideToUtf8(text), "");

  SelectObject(dc, old);
  DeleteObject(font);
  DeleteDC(dc);
}

}  // namespace
