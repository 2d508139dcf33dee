// The Icons page and the icon chooser end to end: "---" on the first
// opening, labels and icons stored the moment they are chosen (Cancel
// keeps them), the page numbers with the right column's entries, the
// chooser's scrolling, and a tap on an empty cell.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "tests/e2e/settings_sheet_support.h"
#include "tests/platform/gdi/bmp_writer.h"

namespace {

using nlohmann::json;

int Int(const json& v) { return v.get<int>(); }

// The chooser window, or null.
json Chooser(SettingsSession& s) {
  const json dump = s.Dump();
  for (const json& w : dump["windows"])
    for (const json& c : w.value("children", json::array()))
      if (c.value("id", 0) == IDC_CHOOSER_UP) return w;
  return nullptr;
}

bool ArrowShown(const json& chooser, int id) {
  for (const json& c : chooser["children"])
    if (c.value("id", 0) == id) return c.value("visible", false);
  return false;
}

// Opens the chooser of a list with a tap on its icon box.
json OpenChooser(SettingsSession& s, int id) {
  const json r = s.Control(kIcons, id)["rect"];
  const int h = Int(r[3]) - Int(r[1]);
  s.Send("tap " + std::to_string(Int(r[2]) + h / 4 + h / 2) + " " + std::to_string(Int(r[1]) + h / 2));
  return Chooser(s);
}

// Taps the grid cell of row and column of a chooser opened from list id.
void TapCell(SettingsSession& s, const json& chooser, int id, bool leftColumn, int row, int column) {
  const json list = s.Control(kIcons, id)["rect"];
  const int h = Int(list[3]) - Int(list[1]), w = h > 30 ? 4 : 2;
  const json& frame = chooser["rect"];
  const int bodyLeft = leftColumn ? Int(frame[2]) - (h / 2 + 4 * h + 3 * w) : Int(frame[0]);
  const int x = bodyLeft + h / 4 + column * (h + w) + h / 2;
  const int y = Int(frame[1]) + h / 2 + h / 4 + row * (h + w) + h / 2;
  s.Send("tap " + std::to_string(x) + " " + std::to_string(y));
}

TEST(IconsPageE2E, LabelsAndIconsAreStoredAtOnceOnEveryPage) {
  TempDevice device;
  Pimtool(device, "categories add Work");
  Pimtool(device, "categories add Home");
  {
    SettingsSession s(device);
    s.Open();
    s.ShowPage(kIcons);
    for (int id = IDC_ICON_FIRST_COMBO; id <= IDC_ICON_LAST_COMBO; id++) {
      const json combo = s.Control(kIcons, id);
      EXPECT_EQ(combo["selected"], 0) << id;
      EXPECT_EQ(combo["items"], json({"---", "(None)", "Work", "Home"})) << id;
    }
    s.Choose(kIcons, IDC_ICON_FIRST_COMBO, 1);
    s.Tap(kIcons, IDC_ICONS_NEXT);
    EXPECT_EQ(s.Control(kIcons, IDC_ICONS_NEXT)["text"], "Page 2 >>");
    // The right column's third list on page 2 is entry 26.
    s.Choose(kIcons, IDC_ICON_RIGHT_COMBO + 2, 2);
    const json chooser = OpenChooser(s, IDC_ICON_RIGHT_COMBO + 2);
    ASSERT_FALSE(chooser.is_null());
    TapCell(s, chooser, IDC_ICON_RIGHT_COMBO + 2, false, 0, 1);
    EXPECT_TRUE(Chooser(s).is_null()) << "the stylus-up closes it";
    s.Tap(kIcons, IDC_ICONS_NEXT);
    s.Tap(kIcons, IDC_ICONS_NEXT);
    EXPECT_EQ(s.Control(kIcons, IDC_ICONS_NEXT)["text"], "Page 1 >>");
    EXPECT_EQ(s.Control(kIcons, IDC_ICON_FIRST_COMBO)["selected"], 1);
    s.Cancel();
    EXPECT_EQ(s.Quit(), 0);
  }
  const std::map<std::string, std::string> values = RegistryValues(device);
  EXPECT_EQ(values.at("displayiconstring0"), "(None)");
  EXPECT_EQ(values.at("displayiconstring26"), "Work");
  EXPECT_EQ(values.at("displayicon26"), "1");
  EXPECT_FALSE(values.count("displayicon0"));
  // The next opening shows the stored labels.
  SettingsSession s(device, {}, false);
  s.Open();
  s.ShowPage(kIcons);
  EXPECT_EQ(s.Control(kIcons, IDC_ICON_FIRST_COMBO)["selected"], 1);
  s.Tap(kIcons, IDC_ICONS_NEXT);
  EXPECT_EQ(s.Control(kIcons, IDC_ICON_RIGHT_COMBO + 2)["selected"], 2);
}

TEST(IconsPageE2E, TheChooserScrollsRowByRowAndAnEmptyCellKeepsTheIcon) {
  TempDevice device;
  {
    SettingsSession s(device);
    s.Open();
    s.ShowPage(kIcons);
    json chooser = OpenChooser(s, IDC_ICON_FIRST_COMBO);
    ASSERT_FALSE(chooser.is_null());
    EXPECT_FALSE(ArrowShown(chooser, IDC_CHOOSER_UP));
    EXPECT_TRUE(ArrowShown(chooser, IDC_CHOOSER_DOWN));
    // 46 icons at 96 dpi: twelve rows, nine shown, three to scroll.
    for (int i = 0; i < 3; i++) {
      chooser = Chooser(s);
      ASSERT_TRUE(ArrowShown(chooser, IDC_CHOOSER_DOWN)) << i;
      for (const json& c : chooser["children"])
        if (c.value("id", 0) == IDC_CHOOSER_DOWN) s.Send("tap " + Center(c["rect"]));
    }
    chooser = Chooser(s);
    ASSERT_FALSE(chooser.is_null()) << "scrolling keeps it open";
    EXPECT_TRUE(ArrowShown(chooser, IDC_CHOOSER_UP));
    EXPECT_FALSE(ArrowShown(chooser, IDC_CHOOSER_DOWN));
    // The last row holds icons 44 and 45; its third cell is empty.
    TapCell(s, chooser, IDC_ICON_FIRST_COMBO, true, 8, 2);
    EXPECT_TRUE(Chooser(s).is_null());
    chooser = OpenChooser(s, IDC_ICON_FIRST_COMBO + 1);
    TapCell(s, chooser, IDC_ICON_FIRST_COMBO + 1, true, 2, 3);  // icon 11
    s.Ok();
    EXPECT_EQ(s.Quit(), 0);
  }
  const std::map<std::string, std::string> values = RegistryValues(device);
  EXPECT_EQ(values.at("displayicon0"), "0");
  EXPECT_EQ(values.at("displayicon1"), "11");
}

}  // namespace

namespace {

// icons.bmp with two 9-pixel cells: solid red, then solid green.
void WriteIconStrip(const TempDevice& device) {
  const std::filesystem::path folder = std::filesystem::path(device.path()) / "Program Files" / "Tamberlinovex";
  std::filesystem::create_directories(folder);
  BmpLayout layout;
  layout.width = 18;
  layout.height = 9;
  layout.bpp = 24;
  const std::vector<BYTE> bytes = WriteBmp(layout, [](int x, int) { return x < 9 ? 0xFF0000u : 0x00FF00u; });
  std::ofstream(folder / "icons.bmp", std::ios::binary).write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

// Pixel lines sampling a region every step pixels.
std::string Samples(int left, int top, int right, int bottom, int step) {
  std::string lines;
  for (int y = top; y < bottom; y += step)
    for (int x = left; x < right; x += step) lines += "pixel " + std::to_string(x) + " " + std::to_string(y) + "\n";
  return lines;
}

TEST(IconsPageE2E, AnIconOfIconsBmpChosenForACategoryShowsInTheDayAndMonthViews) {
  TempDevice device;
  WriteIconStrip(device);
  Pimtool(device, "categories add Work");
  Pimtool(device, "add --subject Budget --start '2009-03-16 10:00' --end '2009-03-16 11:00' --categories Work");
  ASSERT_TRUE(SetSetting(device, "categoryiconflag", 1));  // the Day view's category icon
  ASSERT_TRUE(SetSetting(device, "showholiday", 1));       // the Month view's icons
  SettingsSession s(device);
  s.Open();
  s.ShowPage(kIcons);
  s.Choose(kIcons, IDC_ICON_FIRST_COMBO, 2);  // Work
  json chooser = OpenChooser(s, IDC_ICON_FIRST_COMBO);
  // 46 built-in icons and two of icons.bmp: twelve full rows, three to scroll.
  for (int i = 0; i < 3; i++) {
    chooser = Chooser(s);
    for (const json& c : chooser["children"])
      if (c.value("id", 0) == IDC_CHOOSER_DOWN && c.value("visible", false)) s.Send("tap " + Center(c["rect"]));
  }
  chooser = Chooser(s);
  ASSERT_FALSE(chooser.is_null());
  EXPECT_FALSE(ArrowShown(chooser, IDC_CHOOSER_DOWN));
  TapCell(s, chooser, IDC_ICON_FIRST_COMBO, true, 8, 3);  // icon 47: the green one
  s.Ok();
  const std::vector<uint32_t> day = s.Pixels("command 40032\nidle\n" + Samples(0, 44, 240, 64, 2));
  EXPECT_GT(std::count(day.begin(), day.end(), 0x00FF00u), 0) << "the Day view row's icon";
  SettingsSession again(device, {}, false);
  const std::vector<uint32_t> month = again.Pixels("command 40033\nidle\n" + Samples(34, 140, 68, 190, 2));
  EXPECT_GT(std::count(month.begin(), month.end(), 0x00FF00u), 0) << "the icon in the 16th's cell";
  EXPECT_EQ(RegistryValues(device).at("displayicon0"), "47");
}

}  // namespace

namespace {

// On the turned screen nine rows do not fit above the menu bar: the chooser
// shows fewer and scrolls to every icon.
TEST(IconsPageE2E, OnTheTurnedScreenTheChooserStaysAboveTheMenuBar) {
  TempDevice device;
  SettingsSession s(device, {"--screen", "320x240"});
  s.Open();
  s.ShowPage(kIcons);
  json chooser = OpenChooser(s, IDC_ICON_FIRST_COMBO);
  ASSERT_FALSE(chooser.is_null());
  const json sheet = s.Sheet();
  EXPECT_LE(Int(chooser["rect"][3]), Int(sheet["rect"][3]));
  int scrolls = 0;
  while (ArrowShown(chooser, IDC_CHOOSER_DOWN) && scrolls < 20) {
    for (const json& c : chooser["children"])
      if (c.value("id", 0) == IDC_CHOOSER_DOWN) s.Send("tap " + Center(c["rect"]));
    scrolls++;
    chooser = Chooser(s);
  }
  // 46 icons: twelve rows, of which the chooser shows all but the scrolled ones.
  const int h = Int(s.Control(kIcons, IDC_ICON_RIGHT_COMBO)["rect"][3]) - Int(s.Control(kIcons, IDC_ICON_RIGHT_COMBO)["rect"][1]);
  const int shown = (Int(chooser["rect"][3]) - Int(chooser["rect"][1]) - 2 * (h / 2) - h / 2 + 2) / (h + 2);
  EXPECT_LT(shown, 9);
  EXPECT_EQ(scrolls, 12 - shown);
}

}  // namespace
