// The Color page end to end: a colour chosen for an item of each group
// shows in that group's view and after a restart; the slider follows the
// item; the number boxes with their rules; Restore for the current group
// only; the page's mode stored only on OK; Cancel leaves the scheme as it was.
#include "tests/e2e/settings_sheet_support.h"

namespace {

using nlohmann::json;

// Where each group's view shows one of its items on the portrait screen.
struct GroupProbe {
  int group;
  int first;  // the group's first item
  int index;  // the item's entry in the group's list
  const char* show;  // script lines that bring the part on the screen
  int x, y;
  uint32_t before;  // the item's default, as the screen shows it
  const char* hide = "";  // and take it away again
};
const GroupProbe kProbes[] = {
    {0, 0, 0, "command 40033", 2, 28, 0x5A5A5A},                  // Month bar background
    {1, 14, 0, "command 40032", 5, 30, 0x0909A5},                 // Daily: Header background
    {2, 23, 2, "command 40035", 2, 49, 0x0000A5},                 // Year: Month header background
    {3, 32, 0, "command 40033\nkey enter", 20, 147, 0x0000A5, "key enter"},  // Popup Schedule: Header background
    {4, 36, 0, "command 40032\ndown 118 52", 155, 80, 0xFFFF84},  // Popup Notes: Window background
};
constexpr int kSwatch = 5;  // the sixth palette colour, 0x0000F8
constexpr uint32_t kSwatchRgb = 0xF80000;

void FillDevice(const TempDevice& device) {
  Pimtool(device, "add --subject Budget --start '2009-03-16 10:00' --end '2009-03-16 11:00' --body Notes");
}

std::string ProbeLines() {
  std::string lines;
  for (const GroupProbe& p : kProbes)
    lines += std::string(p.show) + "\nidle\npixel " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n" + p.hide + "\n";
  return lines;
}

void OpenColorPage(SettingsSession& s) {
  s.Open();
  s.ShowPage(kColor);
}

void PickItem(SettingsSession& s, int group, int index) {
  s.Choose(kColor, IDC_COLOR_GROUPS, group);
  s.TapEntry(kColor, IDC_COLOR_ITEMS, index);
}

TEST(ColorPageE2E, AColourOfEachGroupShowsInItsViewAndAfterARestart) {
  TempDevice device;
  FillDevice(device);
  {
    SettingsSession s(device);
    const std::vector<uint32_t> before = s.Pixels(ProbeLines());
    ASSERT_EQ(before.size(), std::size(kProbes));
    for (size_t i = 0; i < before.size(); i++) EXPECT_EQ(before[i], kProbes[i].before) << "group " << kProbes[i].group;
  }
  {
    SettingsSession s(device, {}, false);
    OpenColorPage(s);
    for (const GroupProbe& p : kProbes) {
      PickItem(s, p.group, p.index);
      s.Tap(kColor, kPaletteSwatchIds[kSwatch]);
    }
    s.Ok();
    EXPECT_EQ(s.Pixels(ProbeLines()), std::vector<uint32_t>(std::size(kProbes), kSwatchRgb));
  }
  const std::map<std::string, std::string> values = RegistryValues(device);
  for (const GroupProbe& p : kProbes) EXPECT_EQ(values.at("itemcolor" + std::to_string(p.first + p.index)), "248");
  EXPECT_EQ(values.at("itemcolor1"), std::to_string(0xFFFFFF)) << "every item is written";
  SettingsSession s(device, {}, false);
  EXPECT_EQ(s.Pixels(ProbeLines()), std::vector<uint32_t>(std::size(kProbes), kSwatchRgb));
}

TEST(ColorPageE2E, TheSliderShowsTheItemsLightnessAndMovesIt) {
  TempDevice device;
  SettingsSession s(device);
  OpenColorPage(s);
  EXPECT_EQ(s.Control(kColor, IDC_COLOR_SLIDER)["pos"], 84);  // 0x5A5A5A
  s.TapEntry(kColor, IDC_COLOR_ITEMS, 5);
  std::string down;
  for (int i = 5; i < 13; i++) down += "key down\n";
  s.Send(down + "idle");  // to "Off month text", 0x808080
  EXPECT_EQ(s.Control(kColor, IDC_COLOR_SLIDER)["pos"], 120);
  EXPECT_EQ(s.Control(kColor, IDC_COLOR_ITEMS)["selected"], 13);
  // The End key takes the thumb to 240: white, whatever the hue.
  s.Tap(kColor, IDC_COLOR_SLIDER);
  s.Send("key end");
  EXPECT_EQ(s.Control(kColor, IDC_COLOR_SLIDER)["pos"], 240);
  EXPECT_EQ(s.PixelIn(s.Control(kColor, IDC_COLOR_SWATCH)["rect"]), 0xFFFFFFu);
}

TEST(ColorPageE2E, NumberBoxesClampKeepTheTextAndAreStoredOnOk) {
  TempDevice device;
  {
    SettingsSession s(device);
    OpenColorPage(s);
    s.Tap(kColor, IDC_COLOR_MODE);
    EXPECT_TRUE(s.Control(kColor, IDC_COLOR_RED)["visible"]);
    EXPECT_FALSE(s.Control(kColor, kPaletteSwatchIds[0])["visible"]);
    EXPECT_EQ(s.Control(kColor, IDC_COLOR_GREEN)["text"], "90");
    s.SetText(kColor, IDC_COLOR_RED, "300");
    EXPECT_EQ(s.Control(kColor, IDC_COLOR_RED)["text"], "300");
    s.SetText(kColor, IDC_COLOR_GREEN, "");
    EXPECT_EQ(s.Control(kColor, IDC_COLOR_GREEN)["text"], "0");
    EXPECT_EQ(s.PixelIn(s.Control(kColor, IDC_COLOR_SWATCH)["rect"]), 0xFF005Au);
    s.Send("type 7");  // replaces the "0"
    EXPECT_EQ(s.Control(kColor, IDC_COLOR_GREEN)["text"], "7");
    EXPECT_EQ(s.PixelIn(s.Control(kColor, IDC_COLOR_SWATCH)["rect"]), 0xFF075Au);
    EXPECT_EQ(s.Control(kColor, IDC_COLOR_SLIDER)["pos"], (int)((255 + 7) / 255.0 / 2 * 240));
    s.Cancel();
    // Cancel leaves the scheme as it was.
    EXPECT_EQ(s.Pixels("command 40033\nidle\npixel 2 28\n").back(), 0x5A5A5Au);
  }
  EXPECT_FALSE(RegistryValues(device).count("colorselectionmode")) << "the mode waits for OK";
  EXPECT_FALSE(RegistryValues(device).count("itemcolor0"));
  {
    SettingsSession s(device, {}, false);
    OpenColorPage(s);
    s.Tap(kColor, IDC_COLOR_MODE);
    s.SetText(kColor, IDC_COLOR_RED, "300");
    s.SetText(kColor, IDC_COLOR_GREEN, "");
    s.SetText(kColor, IDC_COLOR_BLUE, "7");
    s.Ok();
    EXPECT_EQ(s.Quit(), 0);
  }
  const std::map<std::string, std::string> values = RegistryValues(device);
  EXPECT_EQ(values.at("itemcolor0"), std::to_string(0x0700FF));
  EXPECT_EQ(values.at("colorselectionmode"), "1");
  // The next opening shows the number boxes.
  SettingsSession s(device, {}, false);
  OpenColorPage(s);
  EXPECT_TRUE(s.Control(kColor, IDC_COLOR_BLUE)["visible"]);
  EXPECT_EQ(s.Control(kColor, IDC_COLOR_BLUE)["text"], "7");
}

TEST(ColorPageE2E, RestoreBringsBackTheCurrentGroupOnly) {
  TempDevice device;
  {
    SettingsSession s(device);
    OpenColorPage(s);
    s.Tap(kColor, kPaletteSwatchIds[kSwatch]);  // Month bar background
    PickItem(s, 1, 4);                           // Daily: Row color 1
    s.Tap(kColor, kPaletteSwatchIds[kSwatch]);
    s.TapEntry(kColor, IDC_COLOR_ITEMS, 0);
    s.Tap(kColor, kPaletteSwatchIds[kSwatch]);
    s.Tap(kColor, IDC_COLOR_RESTORE);
    EXPECT_EQ(s.Control(kColor, IDC_COLOR_ITEMS)["selected"], 0);
    s.Ok();
    EXPECT_EQ(s.Quit(), 0);
  }
  const std::map<std::string, std::string> values = RegistryValues(device);
  EXPECT_EQ(values.at("itemcolor0"), "248");
  EXPECT_EQ(values.at("itemcolor14"), std::to_string(0xA50909));
  EXPECT_EQ(values.at("itemcolor18"), std::to_string(0xEFDED6));
}

}  // namespace
