// The Category page end to end on the older platform generation (the one
// whose labels the page may change): the default colours by position, a
// colour chosen in the selector and stored on OK, the marking tap, the
// refused add and delete, the Icons page's lists after a removal, and the
// colours in the Day view.
#include "tests/e2e/settings_sheet_support.h"

namespace {

using nlohmann::json;

const std::vector<std::string> kOlderGeneration = {"--os", "4.20"};

int Int(const json& v) { return v.get<int>(); }

// The screen point of a row's colour cell, or of its label's end.
std::string RowPoint(SettingsSession& s, int row, bool colorCell) {
  const json list = s.Control(kCategory, IDC_CATEGORY_LIST);
  const json edit = s.Control(kCategory, IDC_CATEGORY_EDIT);
  const int colorWidth = Int(edit["rect"][3]) - Int(edit["rect"][1]);
  const int cellRight = Int(list["rect"][2]) - 1 - 13;  // the border and the scroll bar
  const int x = colorCell ? cellRight - colorWidth / 2 : cellRight - colorWidth - 4;
  const int h = list["rowHeight"];
  const int y = Int(list["rect"][1]) + 1 + row * h + h / 2;
  return std::to_string(x) + " " + std::to_string(y);
}

uint32_t PixelAt(SettingsSession& s, const std::string& point) {
  const size_t space = point.find(' ');
  const int x = std::stoi(point.substr(0, space)), y = std::stoi(point.substr(space + 1));
  return s.PixelIn(json::array({x, y, x + 1, y + 1}));
}

void OpenCategoryPage(SettingsSession& s) {
  s.Open();
  s.ShowPage(kCategory);
}

// The selector over the page, or null.
json Selector(SettingsSession& s) { return FindWindowIn(s.Dump(), "#32770", "Color Selector"); }

void TapInSelector(SettingsSession& s, int id) {
  const json selector = Selector(s);
  for (const json& c : selector["children"])
    if (c.value("id", 0) == id) s.Send("tap " + Center(c["rect"]));
}

TEST(CategoryPageE2E, DefaultColoursGoByPositionAndTheNinthWraps) {
  TempDevice device;
  for (const char* label : {"Gamma", "Delta", "Epsilon"}) Pimtool(device, std::string("--os 4.20 categories add ") + label);
  SettingsSession s(device, kOlderGeneration);
  OpenCategoryPage(s);
  const json list = s.Control(kCategory, IDC_CATEGORY_LIST);
  ASSERT_EQ(list["rows"].size(), 9u);
  EXPECT_EQ(list["rows"][8][0], "Epsilon");
  const uint32_t expected[] = {0x7777FF, 0x9FFF9F, 0xFFFF80};  // 0xFF7777, 0x9FFF9F, 0x80FFFF as RGB
  for (int row = 0; row < 3; row++) EXPECT_EQ(PixelAt(s, RowPoint(s, row, true)), expected[row]) << row;
  EXPECT_EQ(PixelAt(s, RowPoint(s, 8, true)), 0x7777FFu);
}

TEST(CategoryPageE2E, TheSelectorChangesARowsColourAndOkStoresIt) {
  TempDevice device;
  Pimtool(device, "add --subject Plan --start '2009-03-16 10:00' --end '2009-03-16 11:00' --categories Business");
  ASSERT_TRUE(SetSetting(device, "rowcolorindex", 2));  // the Day view by category
  ASSERT_TRUE(SetSetting(device, "showindicator", 1));  // the Month view's bars, by category
  ASSERT_TRUE(SetSetting(device, "usecategorycolorforbar", 1));
  const char* kBarPixel = "command 40033\nidle\npixel 44 176\n";  // 10:00-11:00 on the 16th
  {
    SettingsSession s(device, kOlderGeneration);
    EXPECT_EQ(s.Pixels(kBarPixel).back(), 0x000000u) << "no colour stored: white, drawn black";
  }
  {
    SettingsSession s(device, kOlderGeneration, false);
    OpenCategoryPage(s);
    // A tap on the label only marks the row.
    s.Send("tap " + RowPoint(s, 0, false));
    EXPECT_TRUE(Selector(s).is_null());
    EXPECT_EQ(PixelAt(s, RowPoint(s, 0, false)), 0x000096u);
    // On the colour cell the selector opens; cancelling changes nothing.
    s.Send("tap " + RowPoint(s, 0, true));
    ASSERT_FALSE(Selector(s).is_null());
    TapInSelector(s, IDC_SELECTOR_CANCEL);
    EXPECT_TRUE(Selector(s).is_null());
    EXPECT_EQ(PixelAt(s, RowPoint(s, 0, true)), 0x7777FFu);
    s.Send("tap " + RowPoint(s, 0, true));
    TapInSelector(s, kPaletteSwatchIds[7]);  // 0x0000FF
    TapInSelector(s, IDC_SELECTOR_OK);
    EXPECT_EQ(PixelAt(s, RowPoint(s, 0, true)), 0xFF0000u);
    s.Ok();
    // The Day view colours the Business appointment's row, the Month view its bar.
    const std::vector<uint32_t> shown = s.Pixels(std::string("command 40032\nidle\npixel 200 52\n") + kBarPixel);
    ASSERT_GE(shown.size(), 2u);
    EXPECT_EQ(std::vector<uint32_t>(shown.end() - 2, shown.end()), std::vector<uint32_t>({0xFF0000u, 0xFF0000u}));
  }
  // After the first OK every label has its colour stored: removing Holiday
  // leaves Personal's, which by position would have become Holiday's.
  SettingsSession s(device, kOlderGeneration, false);
  OpenCategoryPage(s);
  s.Send("tap " + RowPoint(s, 1, false));
  s.Tap(kCategory, IDC_CATEGORY_DELETE);
  const json list = s.Control(kCategory, IDC_CATEGORY_LIST);
  EXPECT_EQ(list["rows"][1][0], "Personal");
  EXPECT_EQ(PixelAt(s, RowPoint(s, 1, true)), 0xFFFF80u);
}

TEST(CategoryPageE2E, RefusedAddAndDeleteAndColoursLostByAnAdd) {
  TempDevice device;
  ASSERT_TRUE(SetTextSetting(device, "strdefcategory", "Ideas"));
  SettingsSession s(device, kOlderGeneration);
  OpenCategoryPage(s);
  s.SetText(kCategory, IDC_CATEGORY_EDIT, "  holiday ");
  s.Tap(kCategory, IDC_CATEGORY_ADD);
  EXPECT_EQ(s.Messages(), std::vector<std::string>({"Error: The category label you entered is already in the Category Database!"}));
  s.Send("key enter");
  s.Send("tap " + RowPoint(s, 3, false));  // Ideas, the default category
  s.Tap(kCategory, IDC_CATEGORY_DELETE);
  EXPECT_EQ(s.Messages(), std::vector<std::string>({"Error: Cannot remove the selected category, since it is being used as "
                                                    "the default category in 'Settings->Options'"}));
  s.Send("key enter");
  EXPECT_EQ(s.Control(kCategory, IDC_CATEGORY_LIST)["rows"].size(), 6u);
  // A colour chosen before an Add is lost: the colours come from storage again.
  s.Send("tap " + RowPoint(s, 0, true));
  TapInSelector(s, kPaletteSwatchIds[7]);
  TapInSelector(s, IDC_SELECTOR_OK);
  EXPECT_EQ(PixelAt(s, RowPoint(s, 0, true)), 0xFF0000u);
  s.SetText(kCategory, IDC_CATEGORY_EDIT, " Garden ");
  s.Tap(kCategory, IDC_CATEGORY_ADD);
  const json list = s.Control(kCategory, IDC_CATEGORY_LIST);
  ASSERT_EQ(list["rows"].size(), 7u);
  EXPECT_EQ(list["rows"][6][0], "Garden");
  EXPECT_EQ(s.Control(kCategory, IDC_CATEGORY_EDIT)["text"], "");
  EXPECT_EQ(PixelAt(s, RowPoint(s, 0, true)), 0x7777FFu);
  EXPECT_EQ(PimLines(device, "--os 4.20 categories list").size(), 7u);
}

TEST(CategoryPageE2E, ARemovedLabelLeavesTheIconsPagesLists) {
  TempDevice device;
  SettingsSession s(device, kOlderGeneration);
  OpenCategoryPage(s);
  s.Send("tap " + RowPoint(s, 5, false));  // Miscellaneous
  s.Tap(kCategory, IDC_CATEGORY_DELETE);
  s.ShowPage(kIcons);
  const json items = s.Control(kIcons, IDC_ICON_FIRST_COMBO)["items"];
  EXPECT_EQ(items, json({"---", "(None)", "Business", "Holiday", "Personal", "Ideas", "Phone Calls"}));
}

TEST(CategoryPageE2E, OnTheNewestGenerationThePageOnlyEditsColours) {
  TempDevice device;
  Pimtool(device, "categories add Work");
  SettingsSession s(device);
  OpenCategoryPage(s);
  EXPECT_FALSE(s.Control(kCategory, IDC_CATEGORY_EDIT)["visible"]);
  EXPECT_FALSE(s.Control(kCategory, IDC_CATEGORY_DELETE)["enabled"]);
  const json list = s.Control(kCategory, IDC_CATEGORY_LIST);
  EXPECT_EQ(list["rect"][1], s.Control(kCategory, IDC_CATEGORY_EDIT)["rect"][1]);
  EXPECT_EQ(list["rows"], json::array({json::array({"Work", ""})}));
}

}  // namespace
