// The settings volume: pretexts, category properties, deleting a database
// by name, and a damaged volume file.
#include <random>

#include "settings/category_props.h"
#include "settings/pretext.h"
#include "tests/settings/settings_test_support.h"
#include "tests/support/small_disk.h"

namespace {

// Checks the functions that keep settings in settings.vol, mostly by reading the volume back after
// each change. SettingsTest supplies a new device folder, so the first save in a test also has to
// create the volume. The pretext functions answer 1 when they changed something and 0 when they
// did not. ShownMessages() has to stay empty in the ordinary cases and holds the mount error in
// the last two tests, which spoil the file or its folder beforehand.
class Volume : public SettingsTest {};

TEST_F(Volume, PretextsAreKeptOnceInCaseSensitiveOrder) {
  EXPECT_EQ(savePreTextToDB(u"Call ", kSubjectPretextDB), 1);
  EXPECT_TRUE(std::filesystem::exists(ProgramFile("settings.vol")));
  // An equal text is found and not stored again, hence 0. The next one differs only in case and
  // counts as new.
  EXPECT_EQ(savePreTextToDB(u"Call ", kSubjectPretextDB), 0);
  EXPECT_EQ(savePreTextToDB(u"call ", kSubjectPretextDB), 1);
  EXPECT_EQ(savePreTextToDB(u"Breakfast", kSubjectPretextDB), 1);
  // Capitals sort before small letters: B is 0x42, C is 0x43 and c is 0x63, which puts "Call "
  // ahead of "call ".
  EXPECT_EQ(VolumeTexts(kSubjectPretextDB, kPropPretext),
            (std::vector<std::u16string>{u"Breakfast", u"Call ", u"call "}));
  EXPECT_TRUE(ShownMessages().empty());

  EXPECT_EQ(deletePreTextFromDB(u"Lunch", kSubjectPretextDB), 0);
  EXPECT_EQ(deletePreTextFromDB(u"Call ", kSubjectPretextDB), 1);
  EXPECT_EQ(deletePreTextFromDB(u"Call ", kSubjectPretextDB), 0);
  EXPECT_EQ(VolumeTexts(kSubjectPretextDB, kPropPretext), (std::vector<std::u16string>{u"Breakfast", u"call "}));
}

TEST_F(Volume, PretextsFillListAndComboBoxes) {
  savePreTextToDB(u"Office", kLocationPretextDB);
  savePreTextToDB(u"Home", kLocationPretextDB);
  // The parent is created in place and reached later through GetParent. It also holds the combo
  // box, so destroying it at the end removes all three windows.
  HWND list = CreateWindowExW(0, u"LISTBOX", u"", WS_CHILD, 0, 0, 100, 100, MakeWindow(0, 0, 0, 10, 10), nullptr,
                              nullptr, nullptr);
  HWND combo = CreateWindowExW(0, u"COMBOBOX", u"", WS_CHILD | CBS_DROPDOWN, 0, 0, 100, 100, GetParent(list),
                               nullptr, nullptr, nullptr);
  loadPreTextToLB(list, kSubjectPretextDB);  // a database not there yet: created empty
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 0);
  EXPECT_EQ(VolumeDatabases(), (std::vector<std::u16string>{u"locationpretext", u"subjectpretext"}));
  loadPreTextToLB(list, kLocationPretextDB);
  loadPreTextToCB(combo, kLocationPretextDB);
  // Neither control has a sort style, so Home before Office, though saved after it, shows the
  // order in which the database was read.
  ASSERT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 2);
  WCHAR text[20];
  SendMessageW(list, LB_GETTEXT, 0, (LPARAM)text);
  EXPECT_EQ(std::u16string(text), u"Home");
  SendMessageW(combo, CB_GETLBTEXT, 1, (LPARAM)text);
  EXPECT_EQ(std::u16string(text), u"Office");
  DestroyWindow(GetParent(list));
}

TEST_F(Volume, CategoryPropsRoundTripAndUpdateInPlace) {
  // Starts at 5 so that the check below proves the call writes 0 when there is nothing to load.
  int32_t count = 5;
  CategoryProps* props = nullptr;
  loadCategoryProps(&count, &props);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(props, nullptr);

  CategoryProps work = {};
  WStrCopy(work.label, kCategoryLabelChars, u"Work");
  work.color = 0x123456;
  work.reserved = -3;
  EXPECT_EQ(saveCategoryProps(work), 1);
  CategoryProps home = {};
  WStrCopy(home.label, kCategoryLabelChars, u"Home");
  home.color = 0x00FF00;
  EXPECT_EQ(saveCategoryProps(home), 1);
  // The label identifies the record: saving Work again replaces its colour, and the count below
  // stays 2 instead of becoming 3.
  work.color = 0x654321;
  EXPECT_EQ(saveCategoryProps(work), 1);

  loadCategoryProps(&count, &props);
  ASSERT_EQ(count, 2);
  // Records come back sorted by label, so Home is first although Work was saved before it.
  EXPECT_EQ(std::u16string(props[0].label), u"Home");
  EXPECT_EQ(props[0].color, 0x00FF00u);
  EXPECT_EQ(props[0].reserved, 0);
  EXPECT_EQ(std::u16string(props[1].label), u"Work");
  EXPECT_EQ(props[1].color, 0x654321u);
  EXPECT_EQ(props[1].reserved, -3);
  EXPECT_EQ(getCategoryColor(u"Work", props, count), 0x654321u);
  // Labels are compared with case. A label that is not found, or a count of 0, gives white.
  EXPECT_EQ(getCategoryColor(u"work", props, count), 0xFFFFFFu);
  EXPECT_EQ(getCategoryColor(u"Work", props, 0), 0xFFFFFFu);
  FreeCategoryProps(&count, &props);
  EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(Volume, DeleteDatabaseByNameTakesOnlyThatName) {
  // The neighbours are chosen to catch loose matching: one begins with the name to delete, another
  // differs from it only in case.
  savePreTextToDB(u"x", u"pfile-Workday");
  savePreTextToDB(u"x", u"pfile-Work");
  savePreTextToDB(u"x", u"pfile-work");
  deleteDatabaseByName(u"pfile-Work");
  EXPECT_EQ(VolumeDatabases(), (std::vector<std::u16string>{u"pfile-Workday", u"pfile-work"}));
  deleteDatabaseByName(u"pfile-Home");  // none: nothing happens
  EXPECT_EQ(VolumeDatabases().size(), 2u);
  EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(Volume, DamagedVolumeShowsTheMountErrorAndIsKept) {
  // A fixed seed gives the same junk in every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string junk(4096, '\0');
  for (char& c : junk) c = (char)(random() & 0xFF);
  WriteProgramFile("settings.vol", junk);

  EXPECT_EQ(savePreTextToDB(u"Call ", kSubjectPretextDB), 0);
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0].text, u"Database mount failed: Invalid Parameter");
  EXPECT_EQ(ShownMessages()[0].caption, u"Error");
  EXPECT_EQ(ShownMessages()[0].flags, 0u);
  int32_t count = 0;
  CategoryProps* props = nullptr;
  loadCategoryProps(&count, &props);
  EXPECT_EQ(count, 0);
  // Each failed mount reports again, so loading adds a second message to the one from saving.
  EXPECT_EQ(ShownMessages().size(), 2u);

  std::ifstream kept(ProgramFile("settings.vol"), std::ios::binary);
  // Equal bytes show that the failed mounts neither repaired nor replaced the file.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), junk);
}

// A real full disk: the write is refused as one ("Disk Full", never a
// damaged volume) and what the volume held stays.
TEST_F(Volume, OnAFullDiskAWriteSaysSoAndKeepsWhatWasThere) {
  SmallDisk disk(folder, 1024);
  if (!disk.problem().empty()) GTEST_SKIP() << disk.problem();
  ASSERT_EQ(savePreTextToDB(u"Call ", kSubjectPretextDB), 1);
  disk.Fill();
  EXPECT_EQ(savePreTextToDB(u"Lunch", kSubjectPretextDB), 0);
  ASSERT_FALSE(ShownMessages().empty());
  for (const ShownMessage& shown : ShownMessages()) {
    const std::u16string& text = shown.text;
    EXPECT_TRUE(text.size() >= 9 && text.compare(text.size() - 9, 9, u"Disk Full") == 0) << WideToUtf8(text);
  }
  disk.Empty();
  EXPECT_EQ(VolumeTexts(kSubjectPretextDB, kPropPretext), std::vector<std::u16string>{u"Call "});
}

TEST_F(Volume, UnwritableFolderShowsTheDiskFullMountMessage) {
  // Tests may run as root, whom file modes do not stop: a file stands where the folder belongs.
  std::ofstream(folder + "/Program Files") << "not a folder";
  // With a file in the place of "Program Files" the program's folder cannot exist below it, so no
  // volume can be created; this is reported as a full disk.
  EXPECT_EQ(savePreTextToDB(u"Call ", kSubjectPretextDB), 0);
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0].text, u"Database mount failed: Disk Full");
  EXPECT_EQ(ShownMessages()[0].caption, u"Error");
}

}  // namespace
