// The settings sheet in process: a sheet that cannot be shown is reported,
// the sheet callback's answers, and the separator rule the pages draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/message_dialog.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "sheet/page_support.h"
#include "sheet/settings_sheet.h"
#include "tests/platform/user/window_test_util.h"

namespace {

std::vector<std::string>& Shown() {
  static std::vector<std::string> shown;
  return shown;
}

int Record(HWND, const WCHAR* text, const WCHAR* caption, unsigned int) {
  Shown().push_back(WideToUtf8(caption) + ": " + WideToUtf8(text));
  return 1;
}

class SettingsSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessDevice();
    RegisterControlClasses();
    Shown().clear();
    messageRecorder = Record;
  }
  void TearDown() override { messageRecorder = nullptr; }
};

// Without the program's resources the pages' templates are missing.
TEST_F(SettingsSheetTest, ASheetThatCannotBeShownIsReported) {
  openSettingsSheet(nullptr);
  EXPECT_EQ(Shown(), std::vector<std::string>({"error: error in PropertySheet()"}));
}

TEST_F(SettingsSheetTest, TheCallbackAnswersOnlyTheVersionRequest) {
  EXPECT_EQ(SettingsSheetCallback(nullptr, PSCB_GETVERSION, 0), 524);
  EXPECT_EQ(SettingsSheetCallback(nullptr, PSCB_INITIALIZED, 0), 0);
  EXPECT_EQ(SettingsSheetCallback(nullptr, PSCB_PRECREATE, 0), 0);
}

// The rule runs across the middle of its control from a twentieth of its
// width to a twentieth before its end; the test-only call draws nothing.
TEST_F(SettingsSheetTest, TheSeparatorRuleCrossesTheMiddleOfItsControl) {
  HWND page = CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 240, 40, nullptr, nullptr, nullptr, nullptr);
  HWND place = CreateWindowExW(0, u"STATIC", u"", WS_CHILD, 20, 10, 200, 8, page, (HMENU)1801, nullptr, nullptr);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 240, 40);
  HGDIOBJ old = SelectObject(dc, bitmap);
  for (int testOnly : {1, 0}) {
    SCOPED_TRACE(testOnly);
    RECT all = {0, 0, 240, 40};
    FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    drawSeparatorRule(dc, place, 1, kSeparatorRuleColor, testOnly);
    const COLORREF rule = testOnly ? RGB(255, 255, 255) : kSeparatorRuleColor;
    EXPECT_EQ(GetPixel(dc, 20 + 10, 14), rule);   // 200 / 20 in
    EXPECT_EQ(GetPixel(dc, 20 + 189, 14), rule);  // the last pixel before 200 - 10
    EXPECT_EQ(GetPixel(dc, 20 + 9, 14), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 20 + 190, 14), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 120, 11), RGB(255, 255, 255));
  }
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  DestroyWindow(page);
}

}  // namespace
