// MessageBoxW in process: each button set answers with the right result by
// keys and by stylus, the owner is disabled meanwhile, and long texts push
// the buttons down.
#include <gtest/gtest.h>

#include "platform/display/screen.h"
#include "platform/user/message_box.h"
#include "tests/platform/shell/shell_test_util.h"

namespace {

using MessageBoxes = OwnedByWindowTest;

// The active window is looked up when the step runs, not when the table is built, because the box
// does not exist until MessageBoxW is called.
std::function<void()> TapButton(int id) {
  return [id] { Tap(CentreOf(GetDlgItem(GetActiveWindow(), id))); };
}
std::function<void()> Press(int vk) {
  return [vk] { Key(vk); };
}

TEST_F(MessageBoxes, EachButtonSetAnswers) {
  struct Case {
    const char* name;
    UINT type;
    // Run in order while MessageBoxW is waiting for its answer.
    std::vector<std::function<void()>> steps;
    int expected;
  };
  // Where Escape must be ignored, a second step gives the real answer. In the focus case No is the
  // default, Tab moves on to Cancel and Space presses it, hence IDCANCEL.
  const Case cases[] = {
      {"OK by enter", MB_OK, {Press(VK_RETURN)}, IDOK},
      {"a lone OK closes with escape", MB_OK | MB_ICONERROR, {Press(VK_ESCAPE)}, IDOK},
      {"OK/Cancel by escape", MB_OKCANCEL | MB_ICONWARNING, {Press(VK_ESCAPE)}, IDCANCEL},
      {"OK/Cancel by tapping OK", MB_OKCANCEL, {TapButton(IDOK)}, IDOK},
      {"Yes/No ignores escape", MB_YESNO | MB_ICONQUESTION, {Press(VK_ESCAPE), TapButton(IDNO)}, IDNO},
      {"Yes/No by enter", MB_YESNO, {Press(VK_RETURN)}, IDYES},
      {"the second button as default", MB_YESNO | MB_DEFBUTTON2, {Press(VK_RETURN)}, IDNO},
      {"Yes/No/Cancel, third default", MB_YESNOCANCEL | MB_DEFBUTTON3, {Press(VK_RETURN)}, IDCANCEL},
      {"the focus starts on the default button", MB_YESNOCANCEL | MB_DEFBUTTON2, {Press(VK_TAB), Press(VK_SPACE)},
       IDCANCEL},
      {"Yes/No/Cancel by tapping No", MB_YESNOCANCEL | MB_ICONINFORMATION, {TapButton(IDNO)}, IDNO},
      {"Yes/No/Cancel by escape", MB_YESNOCANCEL, {Press(VK_ESCAPE)}, IDCANCEL},
      {"tab moves to the next button", MB_OKCANCEL, {Press(VK_TAB), Press(VK_RETURN)}, IDCANCEL},
      {"foreground and topmost", MB_OK | MB_SETFOREGROUND | MB_TOPMOST, {Press(VK_RETURN)}, IDOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as TRUE so that the check below fails if the probing step never runs.
    BOOL ownerEnabled = TRUE;
    std::vector<std::function<void()>> steps = {[&] { ownerEnabled = IsWindowEnabled(owner); }};
    steps.insert(steps.end(), c.steps.begin(), c.steps.end());
    StepDriver driver;
    // The steps must be queued before MessageBoxW, which returns only when the box has been
    // answered; they run from inside its loop. The probe of the owner goes first, while the box is
    // surely still open.
    driver.Start(steps);
    EXPECT_EQ(MessageBoxW(owner, u"Delete this appointment?", u"Notice", c.type), c.expected);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(IsWindowEnabled(owner));
    EXPECT_EQ(GetActiveWindow(), owner);
    Pump();
  }
}

TEST_F(MessageBoxes, ShowsCaptionTextAndButtonsInDump) {
  std::u16string longText;
  // 30 times 19 characters gives 570, far more than one line of the box can hold.
  for (int i = 0; i < 30; i++) longText += u"Long message words ";
  nlohmann::json box;
  StepDriver driver;
  // The box is copied out before Escape closes it, since nothing is left to dump once MessageBoxW
  // returns.
  driver.Start({[&] {
                  nlohmann::json dump = Dump();
                  for (const nlohmann::json& w : dump["windows"])
                    if (w["class"] == "#32770") box = w;
                },
                Press(VK_ESCAPE)});
  EXPECT_EQ(MessageBoxW(owner, longText.c_str(), u"Warning", MB_YESNOCANCEL | MB_ICONWARNING), IDCANCEL);
  ASSERT_TRUE(box.is_object());
  EXPECT_EQ(box["text"], "Warning");
  const nlohmann::json& children = box["children"];
  // The text and three buttons; the icon is not a child window although the box was asked to show
  // one.
  ASSERT_EQ(children.size(), 4u);
  EXPECT_EQ(children[0]["class"], "STATIC");
  EXPECT_EQ(children[0]["text"], WideToUtf8(std::u16string_view(longText)));
  std::vector<std::string> labels;
  for (size_t i = 1; i < 4; i++) {
    labels.push_back(children[i]["text"]);
    // The buttons sit below the whole text, inside the box and on the screen.
    EXPECT_GE(children[i]["rect"][1].get<int>(), children[0]["rect"][3].get<int>());
    EXPECT_LE(children[i]["rect"][3].get<int>(), box["rect"][3].get<int>());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"Yes", "No", "Cancel"}));
  EXPECT_EQ(children[1]["kind"], "default");
  EXPECT_EQ(children[1]["focused"], true);  // the default button has the focus
  EXPECT_LE(box["rect"][3].get<int>(), 320);
  EXPECT_GT(children[0]["rect"][3].get<int>() - children[0]["rect"][1].get<int>(), 40);  // wrapped to many lines
}

TEST_F(MessageBoxes, TheIconShowsBesideTheText) {
  struct Case {
    UINT icon;
    uint32_t fill;  // the icon's own colour
  };
  // The last case has no icon and looks for the exclamation's yellow, proving that the colour does
  // not come from some other part of the box.
  const Case cases[] = {{MB_ICONEXCLAMATION, 0xFAC800u}, {MB_ICONHAND, 0xC80000u}, {0, 0xFAC800u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.icon);
    // With -1 both checks below fail if the step never ran, including the one that expects 0.
    int iconPixels = -1;
    StepDriver driver;
    driver.Start({[&] {
                    // Painting is forced first, so that the pixels read below are those of the
                    // finished box.
                    UpdateWindow(GetActiveWindow());
                    nlohmann::json box = MustFind(Dump()["windows"], "#32770");
                    const int left = box["rect"][0], top = box["rect"][1];
                    const nlohmann::json& text = box["children"][0];
                    iconPixels = 0;
                    // Counts only the area left of the text, from the top of the box to the bottom
                    // of the text, where the icon belongs.
                    for (int y = top; y < text["rect"][3].get<int>(); y++)
                      for (int x = left; x < text["rect"][0].get<int>(); x++) iconPixels += ScreenPixel(x, y) == c.fill;
                  },
                  TapButton(IDNO)});
    EXPECT_EQ(MessageBoxW(owner, u"There is no subject text defined. Do you want to save this appointment as is?",
                          u"Warning", MB_YESNOCANCEL | c.icon),
              IDNO);
    if (c.icon) EXPECT_GT(iconPixels, 100);
    else EXPECT_EQ(iconPixels, 0);
  }
}

TEST_F(MessageBoxes, BeepsAreCounted) {
  // The count runs on through the process, so only the difference is checked. Both beep types add
  // one each.
  int before = MessageBeepCount();
  MessageBeep(MB_OK);
  MessageBeep(MB_ICONERROR);
  EXPECT_EQ(MessageBeepCount(), before + 2);
}

}  // namespace
