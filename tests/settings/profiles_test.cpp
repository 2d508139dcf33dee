// Profiles: the filter over appointments' Categories texts, the profile
// store, and the profile menu reached through the menu bar.
#include <algorithm>

#include "common/shell_state.h"
#include "platform/shell/menubar.h"
#include "platform/user/menu.h"
#include "settings/category_labels.h"
#include "settings/pretext.h"
#include "settings/profiles.h"
#include "settings/settings_record.h"
#include "tests/settings/settings_test_support.h"

namespace {

// Kept outside the fixture because the window procedure is a plain function and has no fixture to
// reach.
HMENU testProfileMenu = nullptr;

// A stand-in menu bar that answers the drop-down request of button 40031.
LRESULT MenuBarProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == SHCMBM_GETSUBMENU && lParam == IDM_PROFILES) return (LRESULT)testProfileMenu;
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Gives each test a menu bar window with a profile menu, and a list box from which profiles are
// saved.
class Profiles : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    // The class stays registered for the life of the process, so the static initialiser registers
    // it once however many tests run.
    static bool registered = [] {
      WNDCLASSW wc = {};
      wc.lpfnWndProc = MenuBarProc;
      wc.lpszClassName = u"TestMenuBar";
      return RegisterClassW(&wc) != 0;
    }();
    (void)registered;
    testProfileMenu = CreatePopupMenu();
    // These two items, the entry for all and the separator, are the fixed head of the menu. Item
    // counts in the tests are therefore 2 plus the number of profiles.
    AppendMenuW(testProfileMenu, MF_STRING, IDM_PROFILE_FIRST, u"Все");
    AppendMenuW(testProfileMenu, MF_SEPARATOR, 0, nullptr);
    shellState.hwndMenuBar = CreateWindowExW(0, u"TestMenuBar", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                            nullptr, nullptr);
    parent = MakeWindow(0, 0, 0, 100, 100);
    // LB_SETSEL works on multiple-selection list boxes, so SaveProfile depends on this style. The
    // list is unsorted, which keeps each label at the index where it was added.
    list = CreateWindowExW(0, u"LISTBOX", u"", WS_CHILD | LBS_MULTIPLESEL, 0, 0, 100, 100, parent, nullptr,
                           nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(shellState.hwndMenuBar);
    // Destroying the parent destroys its child windows too, the list among them.
    DestroyWindow(parent);
    DestroyMenu(testProfileMenu);
    // The active categories and the profile name are shared by the whole program, so they are put
    // back before the next test runs.
    FreeActiveCategories();
    WStrCopy(settingsRecord.activeprofilename, kProfileNameChars, kAllProfile);
    SettingsTest::TearDown();
  }
  // Saves the profile with exactly those labels selected of the list.
  void SaveProfile(const WCHAR* name, const std::vector<const WCHAR*>& labels, const std::vector<int>& selected) {
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    for (const WCHAR* label : labels) SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)label);
    for (int index : selected) SendMessageW(list, LB_SETSEL, TRUE, index);
    WCHAR database[kProfileDatabaseChars];
    BuildProfileDatabaseName(name, database);
    // The old database goes first, so labels from an earlier save under the same name cannot
    // remain. On a first save there is nothing to delete, and the result is not looked at.
    deleteDatabaseByName(database);
    saveProfileInfoToDatabase(database, list);
  }
  // Sets the name in the settings record and applies the profile together, so that the two agree
  // when the filter is asked.
  void Activate(const WCHAR* name) {
    WStrCopy(settingsRecord.activeprofilename, kProfileNameChars, name);
    applyProfile(name);
  }
  HWND parent = nullptr;
  HWND list = nullptr;
};

TEST(CategoryLabels, SplitAtCommasAndLineFeedsWithoutLeadingSpaces) {
  struct Case {
    const char16_t* text;
    std::vector<std::u16string> pieces;
  };
  // Spaces are dropped in front of a piece but kept behind it, as in "Travel ". Two commas in a
  // row, or one at the end, give an empty piece.
  const Case cases[] = {
      {u"A", {u"A"}},
      {u"A, B", {u"A", u"B"}},
      {u"  Work,Home\nTravel ", {u"Work", u"Home", u"Travel "}},
      {u"A,,B", {u"A", u"", u"B"}},
      {u"A,", {u"A", u""}},
  };
  for (const Case& c : cases) {
    std::vector<std::u16string> pieces;
    int position = 0;
    const WCHAR* piece;
    // A piece is a pointer into the text with a length, not a string that ends at its own zero, so
    // it is copied by length.
    int length;
    while (NextCategoryLabel(c.text, &position, &piece, &length)) pieces.push_back(std::u16string(piece, length));
    EXPECT_EQ(pieces, c.pieces) << Utf8(c.text);
  }
  // A label must match a whole piece, letter case included: Work is not found in Workday or in
  // work. An empty label is not found in an empty text.
  EXPECT_EQ(TextHasCategoryLabel(u"Holiday, Work", u"Work"), 1);
  EXPECT_EQ(TextHasCategoryLabel(u"Holiday, Workday", u"Work"), 0);
  EXPECT_EQ(TextHasCategoryLabel(u"Holiday, work", u"Work"), 0);
  EXPECT_EQ(TextHasCategoryLabel(u"", u""), 0);
}

TEST_F(Profiles, FilterUnderAllUnderAProfileAndUnderAnEmptyProfile) {
  SaveProfile(u"Two", {u"A", u"B", u"C"}, {0, 1});
  SaveProfile(u"Empty", {u"A", u"B"}, {});
  struct Case {
    const char16_t* profile;
    const char16_t* categories;
    int shown;
  };
  // Under All even an appointment without categories shows. Under a profile one selected label is
  // enough, so "C, B" shows through B although C was not selected. A profile that was never saved
  // hides the appointment, as an empty one does.
  const Case cases[] = {
      {u"All", u"A", 1},  {u"All", u"", 1},     {u"All", u"C", 1},   {u"Two", u"A", 1},
      {u"Two", u"A, B", 1}, {u"Two", u"C, B", 1}, {u"Two", u"C", 0}, {u"Two", u"", 0},
      {u"Two", u"a", 0},  {u"Two", u"AB", 0},   {u"Empty", u"A", 0}, {u"Empty", u"", 0},
      {u"Missing", u"A", 0},
  };
  for (const Case& c : cases) {
    Activate(c.profile);
    EXPECT_EQ(isCategoryInProfile(c.categories), c.shown) << Utf8(c.profile) << " / " << Utf8(c.categories);
  }
  std::vector<std::u16string> databases = VolumeDatabases();
  EXPECT_NE(std::find(databases.begin(), databases.end(), u"pfile-Empty"), databases.end());
  Activate(u"Two");
  // Only the two selected labels become active, not the third one offered in the list. All needs
  // no labels, so switching to it empties the set.
  EXPECT_EQ(activeCategoryCount, 2);
  Activate(u"All");
  EXPECT_EQ(activeCategoryCount, 0);
  // Applying the missing profile must also pass without a message to the user.
  EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(Profiles, SavingAgainReplacesTheLabels) {
  SaveProfile(u"Work", {u"A", u"B"}, {0, 1});
  SaveProfile(u"Work", {u"A", u"B"}, {1});
  CategoryLabel* labels = nullptr;
  int32_t count = 0;
  // Hands back an array that the caller frees with delete[].
  loadProfileCategories(u"pfile-Work", &labels, &count);
  ASSERT_EQ(count, 1);
  EXPECT_EQ(std::u16string(labels[0]), u"B");
  delete[] labels;
}

TEST_F(Profiles, MenuListsTheProfilesAndChecksTheActiveOne) {
  SaveProfile(u"Work", {u"A"}, {0});
  SaveProfile(u"Home", {u"A"}, {0});
  savePreTextToDB(u"x", u"pfilefake");  // not a profile: no dash
  // The result counts the profiles added, while countProfileMenuItems counts the fixed head as
  // well: 2 against 2 + 2 = 4.
  EXPECT_EQ(buildProfileMenu(u"Home"), 2);
  EXPECT_EQ(countProfileMenuItems(IDM_PROFILES), 4);
  WCHAR text[32];
  // Profile entries take the ids after 60000 in the order they were saved here, so Work is 60001
  // and Home 60002.
  EXPECT_EQ(getProfileMenuItemText(IDM_PROFILES, 60001, text, 32), 1);
  EXPECT_EQ(std::u16string(text), u"Work");
  // A buffer of 3 holds two characters and the closing zero, so Home is cut to "Ho" and the call
  // still reports success.
  EXPECT_EQ(getProfileMenuItemText(IDM_PROFILES, 60002, text, 3), 1);
  EXPECT_EQ(std::u16string(text), u"Ho");
  EXPECT_EQ(getProfileMenuItemText(IDM_PROFILES, 60003, text, 32), 0);
  EXPECT_EQ(GetMenuState(testProfileMenu, 60002, MF_BYCOMMAND) & MF_CHECKED, (UINT)MF_CHECKED);
  EXPECT_EQ(GetMenuState(testProfileMenu, 60001, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(GetMenuState(testProfileMenu, 60000, MF_BYCOMMAND) & MF_CHECKED, 0u);

  // A rebuild replaces the entries rather than adding to them.
  EXPECT_EQ(buildProfileMenu(u"All"), 2);
  EXPECT_EQ(countProfileMenuItems(IDM_PROFILES), 4);
  EXPECT_EQ(GetMenuState(testProfileMenu, 60000, MF_BYCOMMAND) & MF_CHECKED, (UINT)MF_CHECKED);
  checkProfileMenuItem(IDM_PROFILES, 60001, 1);
  EXPECT_EQ(GetMenuState(testProfileMenu, 60001, MF_BYCOMMAND) & MF_CHECKED, (UINT)MF_CHECKED);
  // Taking away the two profiles leaves the fixed head in place, ready for the next build.
  removeProfileMenuItems(IDM_PROFILES, 2);
  EXPECT_EQ(countProfileMenuItems(IDM_PROFILES), 2);
}

TEST_F(Profiles, ComboListsEveryProfileName) {
  SaveProfile(u"Work", {u"A"}, {0});
  SaveProfile(u"all", {u"A"}, {0});
  HWND combo = CreateWindowExW(0, u"COMBOBOX", u"", WS_CHILD | CBS_DROPDOWN | CBS_SORT, 0, 0, 100, 100, parent,
                               nullptr, nullptr, nullptr);
  // An entry put in beforehand shows that filling clears the combo first; otherwise the count
  // would be 3.
  SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)u"stale");
  fillProfileCombo(combo);
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
  WCHAR text[32];
  SendMessageW(combo, CB_GETLBTEXT, 0, (LPARAM)text);
  // The combo sorts its entries, so "all" comes first although it was saved second. A profile with
  // that name is listed like the others.
  EXPECT_EQ(std::u16string(text), u"all");
  SendMessageW(combo, CB_GETLBTEXT, 1, (LPARAM)text);
  EXPECT_EQ(std::u16string(text), u"Work");
}

}  // namespace
