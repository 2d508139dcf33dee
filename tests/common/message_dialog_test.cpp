// The message dialog in process: buttons, captions and results for every
// flags value the program uses, the icon, the layout of a long message
// (from the dump report) and the rounded corners (from the screen).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "platform/display/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/dump.h"
#include "resources/dialog_resources.h"
#include "tests/common/records.h"
#include "tests/platform/shell/shell_test_util.h"

namespace {

// Copied out while the dialog is up, because its windows are gone once ShowMessage returns.
struct Shown {
  std::u16string title;
  std::vector<std::u16string> buttons;  // visible ones, left to right
  int defaultId = 0;
};

std::u16string TextOf(HWND hwnd) {
  WCHAR text[100] = {};
  GetWindowTextW(hwnd, text, 100);
  return text;
}

Shown Inspect(HWND dialog) {
  Shown shown;
  shown.title = TextOf(dialog);
  std::vector<std::pair<int, std::u16string>> buttons;
  // The "don't show" control is looked up as well, so if it appeared unasked the list of captions
  // would no longer match.
  for (int id : {IDC_MESSAGE_OK, IDC_MESSAGE_NO, IDC_MESSAGE_CANCEL, IDC_MESSAGE_DONT_SHOW}) {
    HWND button = GetDlgItem(dialog, id);
    if (!IsWindowVisible(button)) continue;
    RECT r;
    GetWindowRect(button, &r);
    buttons.push_back({r.left, TextOf(button)});
  }
  // Pairs compare by left edge first, which turns the order of the ids into the order on screen.
  std::sort(buttons.begin(), buttons.end());
  for (auto& b : buttons) shown.buttons.push_back(b.second);
  // DM_GETDEFID returns the id in the low word and a flag in the high word.
  shown.defaultId = LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0));
  return shown;
}

class MessageDialogTest : public OwnedByWindowTest {
 protected:
  void SetUp() override {
    static bool once = [] {
      UseShellDevice();
      RegisterProgramResources();
      return true;
    }();
    (void)once;
    ResetCommonRecords();
    shellState.lowDpi = 1;
    shellState.thickPenWidth = 2;
    OwnedByWindowTest::SetUp();
  }
  // Opens the dialog, runs inspect on it, then taps the control.
  int Run(const WCHAR* text, unsigned int flags, int tapControl, const std::function<void(HWND)>& inspect) {
    StepDriver driver;
    driver.Start({[&] {
                    HWND dialog = GetActiveWindow();
                    RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
                    inspect(dialog);
                  },
                  [&] { Tap(CentreOf(GetDlgItem(GetActiveWindow(), tapControl))); }});
    int result = ShowMessage(owner, text, u"Caption", flags);
    Pump();
    return result;
  }
};

TEST_F(MessageDialogTest, ButtonsCaptionsAndResultsByFlags) {
  struct Case {
    unsigned int flags;
    std::vector<std::u16string> buttons;
    std::vector<std::pair<int, int>> results;  // control tapped, result
    int defaultId;
  };
  // 48 changes no button: 0 and 48 give the same row, and 49 and 51 are 48 plus 1 and 3. Adding
  // 256 to 4 moves the default to the second button. The control id does not tell the answer: with
  // two buttons the CANCEL control can stand for No, and the NO control shows only among three.
  const Case cases[] = {
      {0, {u"OK"}, {{IDC_MESSAGE_OK, IDOK}}, IDC_MESSAGE_OK},
      {48, {u"OK"}, {{IDC_MESSAGE_OK, IDOK}}, IDC_MESSAGE_OK},
      {4, {u"Yes", u"No"}, {{IDC_MESSAGE_OK, IDYES}, {IDC_MESSAGE_CANCEL, IDNO}}, IDC_MESSAGE_OK},
      {49, {u"OK", u"Отмена"}, {{IDC_MESSAGE_OK, IDOK}, {IDC_MESSAGE_CANCEL, IDCANCEL}}, IDC_MESSAGE_OK},
      {51,
       {u"Yes", u"Нет", u"Отмена"},
       {{IDC_MESSAGE_OK, IDYES}, {IDC_MESSAGE_NO, IDNO}, {IDC_MESSAGE_CANCEL, IDCANCEL}},
       IDC_MESSAGE_OK},
      {256 + 4, {u"Yes", u"No"}, {{IDC_MESSAGE_CANCEL, IDNO}}, IDC_MESSAGE_CANCEL},
  };
  for (const Case& c : cases) {
    // A tap closes the dialog, so it is opened afresh for every control and result.
    for (const auto& [control, expected] : c.results) {
      SCOPED_TRACE("flags " + std::to_string(c.flags) + " control " + std::to_string(control));
      Shown shown;
      int result = Run(u"Short message", c.flags, control, [&](HWND dialog) { shown = Inspect(dialog); });
      EXPECT_EQ(result, expected);
      EXPECT_EQ(shown.title, u"Caption");
      EXPECT_EQ(shown.buttons, c.buttons);
      EXPECT_EQ(shown.defaultId, c.defaultId);
    }
  }
}

TEST_F(MessageDialogTest, OneButtonIsCentredAndThreeAreSpacedEvenly) {
  Run(u"Centre", 0, IDC_MESSAGE_OK, [](HWND dialog) {
    RECT client, ok;
    GetClientRect(dialog, &client);
    ok = {};
    GetWindowRect(GetDlgItem(dialog, IDC_MESSAGE_OK), &ok);
    // Converts the rectangle, as two points, from screen to client coordinates. In a client area
    // 200 wide, a button of 60 must then start at 70.
    MapWindowPoints(nullptr, dialog, (LPPOINT)&ok, 2);
    EXPECT_EQ(ok.left, (client.right - (ok.right - ok.left)) / 2);
  });
  Run(u"Three", 51, IDC_MESSAGE_OK, [](HWND dialog) {
    RECT client;
    GetClientRect(dialog, &client);
    int left[3], width = 0;
    int ids[3] = {IDC_MESSAGE_OK, IDC_MESSAGE_NO, IDC_MESSAGE_CANCEL};
    for (int i = 0; i < 3; i++) {
      RECT r;
      GetWindowRect(GetDlgItem(dialog, ids[i]), &r);
      MapWindowPoints(nullptr, dialog, (LPPOINT)&r, 2);
      left[i] = r.left;
      width = r.right - r.left;
    }
    // What three equal buttons leave over is split into four gaps, two outer and two inner. With a
    // client width of 220 and buttons of 60 the gap is 10 and the left edges are 10, 80 and 150.
    int g = (client.right - 3 * width) / 4;
    EXPECT_EQ(left[0], g);
    EXPECT_EQ(left[1], width + 2 * g);
    EXPECT_EQ(left[2], 2 * width + 3 * g);
  });
}

// The dump's rectangle of the window with that control id below the dialog.
std::vector<int> DumpRect(const nlohmann::json& windows, const std::u16string& dialogText, int id) {
  for (const auto& window : windows) {
    if (window.value("text", "") == WideToUtf8(dialogText)) {
      // Id 0 asks for the dialog itself instead of a child.
      if (id == 0) return window["rect"].get<std::vector<int>>();
      for (const auto& child : window["children"])
        if (child.value("id", -1) == id) return child["rect"].get<std::vector<int>>();
    }
    // Not found at this level, so search below this window; the first match in depth-first order
    // wins.
    if (window.contains("children")) {
      std::vector<int> found = DumpRect(window["children"], dialogText, id);
      if (!found.empty()) return found;
    }
  }
  // Empty means not found, so callers check the size before they index.
  return {};
}

TEST_F(MessageDialogTest, LongMessageGrowsTheDialogAndKeepsTheButtonsBelowIt) {
  // Ten rounds of the 19-character phrase make exactly 190 characters.
  std::u16string longText;
  while (longText.size() < 190) longText += u"Many words of text ";
  struct Seen {
    std::vector<int> dialog, text, ok;
  } shortSeen, longSeen;
  for (auto [text, seen] : {std::pair{std::u16string(u"Short"), &shortSeen}, std::pair{longText, &longSeen}}) {
    // seen is copied into the lambda by name because C++17 does not let a lambda capture a
    // structured binding directly.
    Run(text.c_str(), 48, IDC_MESSAGE_OK, [&, seen = seen](HWND) {
      nlohmann::json report = nlohmann::json::parse(DumpReport());
      seen->dialog = DumpRect(report["windows"], u"Caption", 0);
      seen->text = DumpRect(report["windows"], u"Caption", IDC_MESSAGE_TEXT);
      seen->ok = DumpRect(report["windows"], u"Caption", IDC_MESSAGE_OK);
    });
  }
  // The four numbers are left, top, right and bottom; the size checks stop the test before a
  // missing window is indexed.
  for (Seen* seen : {&shortSeen, &longSeen}) {
    ASSERT_EQ(seen->dialog.size(), 4u);
    ASSERT_EQ(seen->text.size(), 4u);
    ASSERT_EQ(seen->ok.size(), 4u);
    EXPECT_GT(seen->ok[1], seen->text[3]);     // buttons below the text
    EXPECT_LT(seen->ok[3], seen->dialog[3]);   // and inside the dialog
  }
  // Only heights may differ: the text control more than triples, and the dialog grows while its
  // top and width stay the same.
  EXPECT_GT(longSeen.text[3] - longSeen.text[1], 3 * (shortSeen.text[3] - shortSeen.text[1]));
  EXPECT_GT(longSeen.dialog[3] - longSeen.dialog[1], shortSeen.dialog[3] - shortSeen.dialog[1]);
  EXPECT_EQ(longSeen.dialog[1], shortSeen.dialog[1]);  // grows downwards
  EXPECT_EQ(longSeen.dialog[2] - longSeen.dialog[0], shortSeen.dialog[2] - shortSeen.dialog[0]);
}

TEST_F(MessageDialogTest, CornersAreCutInFiveStepsAndTheTitleIsBlue) {
  Run(u"Corners", 48, IDC_MESSAGE_OK, [](HWND dialog) {
    RECT r;
    GetWindowRect(dialog, &r);
    // From each corner, rows 0-4 lose 5, 3, 2, 1, 1 pixels; the next pixel is the black frame.
    const int cut[5] = {5, 3, 2, 1, 1};
    // A corner's outermost pixel and the direction inwards from it. Right and bottom lie just
    // outside the rectangle, hence the - 1.
    struct Corner {
      int x0, y0, dx, dy;
    } corners[] = {{r.left, r.top, 1, 1},
                   {r.right - 1, r.top, -1, 1},
                   {r.left, r.bottom - 1, 1, -1},
                   {r.right - 1, r.bottom - 1, -1, -1}};
    for (const Corner& c : corners) {
      for (int row = 0; row < 5; row++) {
        int y = c.y0 + row * c.dy;
        SCOPED_TRACE("corner " + std::to_string(c.x0) + "," + std::to_string(c.y0) + " row " + std::to_string(row));
        // In row 0 the cut is 5, so the pixel at offset 4 still shows the owner and the one at
        // offset 5 is frame.
        EXPECT_EQ(ScreenPixel(c.x0 + (cut[row] - 1) * c.dx, y), 0xFFFFFFu);  // the owner behind
        EXPECT_EQ(ScreenPixel(c.x0 + cut[row] * c.dx, y), 0x000000u);        // the frame
      }
      // Row 5 is past the steps, so the frame reaches the very edge.
      EXPECT_EQ(ScreenPixel(c.x0, c.y0 + 5 * c.dy), 0x000000u);
    }
    // The title strip's blue inside the frame, and the icon left of the text.
    EXPECT_EQ(ScreenPixel((r.left + r.right) / 2, r.top + 3), 0x000096u);
    // Ten points at 96 dots per inch, 13 pixels after truncation. The search square is 20 by 20,
    // starting 13 pixels from the left and 39 from the top, and one pixel that is not white counts
    // as the icon.
    int h = 10 * 96 / 72;
    bool iconInk = false;
    for (int y = r.top + 3 * h; y < r.top + 3 * h + 20; y++)
      for (int x = r.left + h; x < r.left + h + 20; x++) iconInk |= ScreenPixel(x, y) != 0xFFFFFFu;
    EXPECT_TRUE(iconInk);
  });
}

}  // namespace
