// The start-up loader: defaults on an empty device, values read back,
// strings cut to their fields, fallbacks, icons.bmp and the first start.
#include <algorithm>

#include "platform/registry/registry.h"
#include "settings/item_colors.h"
#include "settings/pretext.h"
#include "settings/settings_load.h"
#include "settings/settings_record.h"
#include "settings/settings_registry.h"
#include "tests/settings/settings_test_support.h"

namespace {

struct IntSetting {
  const char16_t* name;
  SettingInt* field;
  int32_t fallback;
  int32_t low, high;  // what a stored value may be
};

constexpr int32_t kHalfHours = 47;

std::vector<IntSetting> IntSettings() {
  SettingsRecord& s = settingsRecord;
  return {
      {u"cleartype", &s.cleartype, 0, 0, 1},
      {u"showdays", &s.showdays, 0, 0, 1},
      {u"colorexpired", &s.colorexpired, 0, 0, 1},
      {u"showindicator", &s.showindicator, 0, 0, 1},
      {u"showfree", &s.showfree, 1, 0, 1},
      {u"showholiday", &s.showholiday, 0, 0, 1},
      {u"showlocation", &s.showlocation, 0, 0, 1},
      {u"wrapsubject", &s.wrapsubject, 0, 0, 1},
      {u"coloryearview", &s.coloryearview, 0, 0, 1},
      {u"showdaylabel", &s.showdaylabel, 0, 0, 1},
      {u"timeA", &s.timeA, 12, 0, kHalfHours},
      {u"timeB", &s.timeB, 24, 0, kHalfHours},
      {u"timeC", &s.timeC, 34, 0, kHalfHours},
      {u"timeD", &s.timeD, 42, 0, kHalfHours},
      {u"rowcolorindex", &s.rowcolorindex, 0, 0, 3},
      {u"calendarcolorstyle", &s.calendarcolorstyle, 0, 0, 1},
      {u"alarmflag", &s.alarmflag, 1, 0, 1},
      {u"startmode", &s.startmode, 1, 0, 2},
      {u"weeknumberformat", &s.weeknumberformat, 0, 0, 2},
      {u"weekstartmonth", &s.weekstartmonth, 1, 1, 12},
      {u"weekstartday", &s.weekstartday, 1, 1, 31},
      {u"firstdayofweek", &s.firstdayofweek, 0, 0, 1},
      {u"dvfontsize", &s.dvfontsize, 12, 6, 15},
      {u"coloroffdays", &s.coloroffdays, 0, 0, 1},
      {u"categoryiconflag", &s.categoryiconflag, 0, 0, 1},
      {u"usecategorycolorforbar", &s.usecategorycolorforbar, 0, 0, 1},
      {u"defaultStartTimeIndex", &s.defaultStartTimeIndex, 24, 0, kHalfHours},
      {u"defaultEndTimeIndex", &s.defaultEndTimeIndex, 25, 0, kHalfHours},
      {u"defremindme", &s.defremindme, 0, 0, 1},
      {u"defremindtime", &s.defremindtime, 30, INT32_MIN, INT32_MAX},
      {u"defremindunits", &s.defremindunits, 0, 0, 3},
      {u"defaultscalendar", &s.defaultscalendar, 0, 0, 1},
      {u"juliandate", &s.juliandate, 0, 0, 1},
  };
}

// A stored value in range that is not the default.
int32_t Stored(const IntSetting& setting) { return setting.fallback == setting.high ? setting.low : setting.high; }

// Like IntSetting, but for text; longest is the number of characters that fit in the field,
// without the closing zero.
struct TextSetting {
  const char16_t* name;
  WCHAR* field;
  const char16_t* fallback;
  size_t longest;
};

std::vector<TextSetting> TextSettings() {
  SettingsRecord& s = settingsRecord;
  return {
      {u"activeprofilename", s.activeprofilename, u"All", 31},
      {u"strdefcategory", s.strdefcategory, u"(None)", 39},
      {u"strprevlocation", s.strprevlocation, u"", 79},
      {u"displayiconstring7", s.displayIcons[7].label, u"None", 29},
  };
}

// The process ends and starts again: the registry is opened afresh.
void Restart(const std::string& folder) {
  // Reading one value while the device points to another folder makes the registry move there.
  // Once the folder is set back, the next access has to open the stored registry again instead of
  // using what was in memory. The value and the result of the read do not matter.
  Device().folder = folder + "/elsewhere";
  int32_t ignored = 0;
  getRegDword(u"x", &ignored);
  Device().folder = folder;
  // The bitmaps of the earlier load are released first, because loadSettings sets up the bitmaps
  // again.
  FreeSettingsBitmaps();
  createSettingsKey();
  loadSettings();
}

class Loader : public SettingsTest {};

// Nothing is stored beforehand, so every value checked below comes from the loader itself.
TEST_F(Loader, EmptyDeviceGivesEveryDefault) {
  createSettingsKey();
  loadSettings();
  for (const IntSetting& setting : IntSettings())
    EXPECT_EQ(setting.field->load(), setting.fallback) << Utf8(setting.name);
  for (const TextSetting& setting : TextSettings())
    EXPECT_EQ(std::u16string(setting.field), setting.fallback) << Utf8(setting.name);
  EXPECT_EQ(settingsRecord.colorselectionmode, 0);
  EXPECT_EQ(settingsRecord.colorpickerselectionmode, 1);
  EXPECT_EQ(settingsRecord.abcbarshow, 0);
  EXPECT_EQ(settingsRecord.adddeletebarshow, 0);
  // Each display icon starts with its own position as the icon number, and with the label None.
  for (int n = 0; n < kDisplayIconCount; n++) {
    EXPECT_EQ(settingsRecord.displayIcons[n].icon, n);
    EXPECT_EQ(std::u16string(settingsRecord.displayIcons[n].label), u"None");
  }
  for (int n = 0; n < kItemColorCount; n++) EXPECT_EQ((COLORREF)itemColors[n].load(), kDefaultItemColors[n]) << n;
  // Times are stored as half-hour indexes: 24 is 12:00 and 25 is 12:30.
  EXPECT_EQ(settingsRecord.defaultStartHour, 12);
  EXPECT_EQ(settingsRecord.defaultStartMinute, 0);
  EXPECT_EQ(settingsRecord.defaultEndHour, 12);
  EXPECT_EQ(settingsRecord.defaultEndMinute, 30);
  // The low-resolution glyphs: strip 117 of 9-pixel cells.
  BITMAP strip = {};
  ASSERT_TRUE(settingsRecord.iconStrip);
  GetObjectW(settingsRecord.iconStrip, sizeof(strip), &strip);
  EXPECT_EQ(settingsRecord.iconCellSize, 9);
  // The count is compared with the width of the strip actually loaded, not with a fixed number, so
  // a wider strip needs no change here.
  EXPECT_EQ(settingsRecord.builtInIconCount, strip.bmWidth / 9);
  EXPECT_GT(settingsRecord.builtInIconCount, 0);
  EXPECT_EQ(settingsRecord.customIconsLoaded, 0);
  // Without icons.bmp the total is the built-in count alone.
  EXPECT_EQ(settingsRecord.totalIconCount, settingsRecord.builtInIconCount.load());
  EXPECT_TRUE(settingsRecord.noteGlyph);
  EXPECT_TRUE(settingsRecord.reminderGlyph);
  FreeSettingsBitmaps();
}

TEST_F(Loader, ClockAndHeaderDefaultsFollowTheLocale) {
  struct Case {
    const char* locale;
    int32_t timeformat;  // -1: not checked
    int32_t dayviewheaderformat;
  };
  const Case cases[] = {{"en-US", 0, 3}, {"de-DE", 1, 4}, {"ja-JP", -1, 5}};
  for (const Case& c : cases) {
    // No format is stored, so each load has to work out its defaults from the locale set here.
    Device().locale = c.locale;
    loadSettings();
    if (c.timeformat >= 0) {
      EXPECT_EQ(settingsRecord.timeformat, c.timeformat) << c.locale;
    }
    EXPECT_EQ(settingsRecord.dayviewheaderformat, c.dayviewheaderformat) << c.locale;
    FreeSettingsBitmaps();
  }
}

TEST_F(Loader, ValuesWrittenAreReadBackAfterARestart) {
  createSettingsKey();
  std::vector<IntSetting> ints = IntSettings();
  for (const IntSetting& setting : ints) EXPECT_EQ(setRegDword(setting.name, Stored(setting)), 0);
  EXPECT_EQ(setRegDword(u"timeformat", 1), 0);
  EXPECT_EQ(setRegDword(u"dayviewheaderformat", 2), 0);
  EXPECT_EQ(setRegDword(u"displayicon3", 40), 0);
  EXPECT_EQ(setRegDword(u"itemcolor20", 0x123456), 0);
  EXPECT_EQ(setRegString(u"activeprofilename", u"Work"), 0);
  EXPECT_EQ(setRegString(u"strdefcategory", u"Business"), 0);
  EXPECT_EQ(setRegString(u"strprevlocation", u"Office"), 0);
  EXPECT_EQ(setRegString(u"displayiconstring3", u"Holiday"), 0);
  Restart(folder);
  for (const IntSetting& setting : ints) EXPECT_EQ(setting.field->load(), Stored(setting)) << Utf8(setting.name);
  EXPECT_EQ(settingsRecord.timeformat, 1);
  EXPECT_EQ(settingsRecord.dayviewheaderformat, 2);
  EXPECT_EQ(settingsRecord.displayIcons[3].icon, 40);
  EXPECT_EQ(std::u16string(settingsRecord.displayIcons[3].label), u"Holiday");
  EXPECT_EQ(itemColors[20], 0x123456);
  EXPECT_EQ(itemColors[19], (int32_t)kDefaultItemColors[19]);
  EXPECT_EQ(std::u16string(settingsRecord.activeprofilename), u"Work");
  EXPECT_EQ(std::u16string(settingsRecord.strdefcategory), u"Business");
  EXPECT_EQ(std::u16string(settingsRecord.strprevlocation), u"Office");
  FreeSettingsBitmaps();
}

// Another program's write or a damaged one: no view computes with the value.
TEST_F(Loader, AStoredValueOutsideItsRangeLeavesTheDefault) {
  createSettingsKey();
  std::vector<IntSetting> ints = IntSettings();
  for (int32_t (*outside)(const IntSetting&) :
       {+[](const IntSetting& i) { return i.high == INT32_MAX ? i.fallback : i.high + 1; },
        +[](const IntSetting& i) { return i.low == INT32_MIN ? i.fallback : i.low - 1; },
        +[](const IntSetting& i) { return i.high == INT32_MAX ? i.fallback : INT32_MAX; },
        +[](const IntSetting& i) { return i.low == INT32_MIN ? i.fallback : INT32_MIN; }}) {
    for (const IntSetting& setting : ints) setRegDword(setting.name, outside(setting));
    setRegDword(u"timeformat", 2);
    setRegDword(u"dayviewheaderformat", 6);
    Device().locale = "en-US";
    loadSettings();
    for (const IntSetting& setting : ints) EXPECT_EQ(setting.field->load(), setting.fallback) << Utf8(setting.name);
    EXPECT_EQ(settingsRecord.timeformat, 0);
    EXPECT_EQ(settingsRecord.dayviewheaderformat, 3);
    FreeSettingsBitmaps();
  }
}

TEST_F(Loader, DefaultTimesComeFromTheirIndexes) {
  createSettingsKey();
  setRegDword(u"defaultStartTimeIndex", 47);
  setRegDword(u"defaultEndTimeIndex", 1);
  loadSettings();
  // Index 47 is the last half hour of the day: 47 / 2 = 23, and the remainder of 1 gives 30
  // minutes.
  EXPECT_EQ(settingsRecord.defaultStartHour, 23);
  EXPECT_EQ(settingsRecord.defaultStartMinute, 30);
  // Index 1 is half past midnight. As an end time it is held here as hour 24, not 0, which places
  // it after the start at 23:30.
  EXPECT_EQ(settingsRecord.defaultEndHour, 24);
  EXPECT_EQ(settingsRecord.defaultEndMinute, 30);
  FreeSettingsBitmaps();
}

TEST_F(Loader, LongStringsAreCutAndUnreadableOnesFallBack) {
  createSettingsKey();
  std::u16string longText(60, u'x');
  // Sixty characters are too long for three of the fields, which keep 31, 39 and 29. The location
  // field has room for 79 and must keep all 60, hence the smaller of the two lengths below.
  for (const TextSetting& setting : TextSettings()) setRegString(setting.name, longText.c_str());
  loadSettings();
  for (const TextSetting& setting : TextSettings())
    EXPECT_EQ(std::u16string(setting.field), std::u16string(std::min(setting.longest, longText.size()), u'x'))
        << Utf8(setting.name);
  FreeSettingsBitmaps();

  // More than the 1024 bytes a string read takes: the value cannot be read.
  std::u16string tooLong(600, u'y');
  // 600 characters and the closing zero take 601 x 2 = 1202 bytes, over the limit. Such a text is
  // not cut like the one above; the default takes its place.
  for (const TextSetting& setting : TextSettings()) setRegString(setting.name, tooLong.c_str());
  loadSettings();
  for (const TextSetting& setting : TextSettings())
    EXPECT_EQ(std::u16string(setting.field), setting.fallback) << Utf8(setting.name);
  // A number where a text belongs cannot be read as one either.
  for (const TextSetting& setting : TextSettings()) setRegDword(setting.name, 0x41);
  loadSettings();
  for (const TextSetting& setting : TextSettings())
    EXPECT_EQ(std::u16string(setting.field), setting.fallback) << Utf8(setting.name);
  FreeSettingsBitmaps();
}

// Pins down what the registry helpers return and what they do to the caller's variable, first
// without the settings key and then with it.
TEST_F(Loader, RegistryHelperResults) {
  int32_t value = 77;
  RegDeleteKeyW(HKEY_CLASSES_ROOT, kSettingsKey);
  EXPECT_EQ(getRegDword(u"showdays", &value), 0);  // no key
  // A failed number read leaves the variable alone, so a default placed there beforehand survives.
  EXPECT_EQ(value, 77);
  EXPECT_EQ(setRegDword(u"showdays", 1), 1);
  EXPECT_EQ(flushSettingsKey(), ERROR_FILE_NOT_FOUND);
  WCHAR text[8] = u"keep";
  EXPECT_EQ(getRegString(u"activeprofilename", text, 8), 1);
  // A failed string read empties the buffer instead, so a default text has to be copied in after
  // the call, not before it.
  EXPECT_EQ(text[0], 0);

  createSettingsKey();
  EXPECT_EQ(getRegDword(u"showdays", &value), 1);  // no value
  EXPECT_EQ(value, 77);
  EXPECT_EQ(setRegDword(u"showdays", -5), 0);
  EXPECT_EQ(getRegDword(u"showdays", &value), 0);
  EXPECT_EQ(value, -5);
  EXPECT_EQ(flushSettingsKey(), 0);
  EXPECT_EQ(setRegString(u"name", u"abcdefghij"), 0);
  // The buffer holds 8 characters including the closing zero, so 7 of the 10 stored ones arrive.
  // The cut is no error.
  EXPECT_EQ(getRegString(u"name", text, 8), 0);
  EXPECT_EQ(std::u16string(text), u"abcdefg");
  DWORD type = 0;
  DWORD size = 0;
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, kSettingsKey, 0, 0, &key), ERROR_SUCCESS);
  // With no data buffer the query reports just the type and the size of the stored value.
  RegQueryValueExW(key, u"name", nullptr, &type, nullptr, &size);
  RegCloseKey(key);
  EXPECT_EQ(type, (DWORD)REG_SZ);
  EXPECT_EQ(size, 22u);  // (10 + 1) x 2
}

TEST_F(Loader, MainCalendarEntry) {
  const WCHAR* launchKey = u"SOFTWARE\\Microsoft\\Shell\\RAI\\:MSCALENDAR";
  auto entry = [&]() {
    HKEY key = nullptr;
    WCHAR data[256] = {};
    // Two bytes are held back so that the last character stays zero and the text ends even if the
    // stored data has no closing zero.
    DWORD size = sizeof(data) - 2;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, launchKey, 0, 0, &key) != ERROR_SUCCESS) return std::u16string(u"<none>");
    RegQueryValueExW(key, u"1", nullptr, nullptr, (LPBYTE)data, &size);
    RegCloseKey(key);
    return std::u16string(data);
  };
  HKEY key = nullptr;
  DWORD disposition = 0;
  // The key has to exist beforehand, since setMainCalendar changes the entry but does not create
  // the key; the end of the test shows this.
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, launchKey, 0, nullptr, 0, 0, nullptr, &key, &disposition),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(setMainCalendar(1), 0);
  // The path is stored in quotation marks because it contains a space.
  EXPECT_EQ(entry(), u"\"\\Program Files\\Tamberlinovex\\Tamberlinovex.exe\"");
  EXPECT_EQ(setMainCalendar(0), 0);
  EXPECT_EQ(entry(), u":MSPOUTLOOK calendar");
  RegDeleteKeyW(HKEY_LOCAL_MACHINE, launchKey);
  // With the key gone the call reports 1 and leaves it absent.
  EXPECT_EQ(setMainCalendar(1), 1);
  EXPECT_EQ(entry(), u"<none>");
}

TEST_F(Loader, ProgramFolderPaths) {
  WCHAR folderPath[kModuleFolderChars];
  getModuleFolder(folderPath);
  EXPECT_EQ(std::u16string(folderPath), u"\\Program Files\\Tamberlinovex");
  WCHAR path[120];
  BuildVolumePath(path, 120);
  EXPECT_EQ(std::u16string(path), u"\\Program Files\\Tamberlinovex\\settings.vol");
  // The path is built whether or not the file is there. Once written, even an empty file counts as
  // existing.
  EXPECT_FALSE(fileExists(path));
  WriteProgramFile("settings.vol", "");
  EXPECT_TRUE(fileExists(path));

  // A program in the root folder keeps its files directly in the root.
  struct Case {
    const char16_t* module;
    const char16_t* folder;
    const char16_t* volume;
  };
  // The root keeps its backslash and other folders end without one, so joining a file name must
  // not double it. A module name without any folder is taken to be in the root.
  const Case cases[] = {
      {u"\\Tamberlinovex.exe", u"\\", u"\\settings.vol"},
      {u"Tamberlinovex.exe", u"\\", u"\\settings.vol"},
      {u"\\Apps\\Tamberlinovex.exe", u"\\Apps", u"\\Apps\\settings.vol"},
  };
  for (const Case& c : cases) {
    FolderOfModulePath(c.module, folderPath);
    EXPECT_EQ(std::u16string(folderPath), c.folder) << Utf8(c.module);
    AppendFileToFolder(folderPath, u"settings.vol", path, 120);
    EXPECT_EQ(std::u16string(path), c.volume) << Utf8(c.module);
  }
}

// A 32-bit BMP of width x height, all one colour.
std::string BmpFile(int width, int height) {
  // The headers take 14 + 40 = 54 bytes and each pixel 4, so rows need no padding. A strip of 36 x
  // 9 is 54 + 1296 = 1350 bytes. The pixels stay zero, which is black.
  std::string bytes(54 + width * height * 4, '\0');
  // Writes a number with its lowest byte first, as BMP headers store it.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; i++) bytes[at + i] = (char)((v >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, (uint32_t)bytes.size());
  // The pixels start right behind the headers at byte 54; the next field is the 40-byte size of
  // the info header.
  put32(10, 54);
  put32(14, 40);
  put32(18, (uint32_t)width);
  put32(22, (uint32_t)height);
  // One plane and 32 bits per pixel. Both are 16-bit fields whose upper byte is already zero, so
  // one byte is enough.
  bytes[26] = 1;
  bytes[28] = 32;
  return bytes;
}

TEST_F(Loader, CustomIconStrip) {
  createSettingsKey();
  WriteProgramFile("icons.bmp", BmpFile(36, 9));
  loadSettings();
  EXPECT_EQ(settingsRecord.customIconsLoaded, 1);
  // The custom strip is cut into cells of the built-in size: 36 / 9 = 4 more icons.
  EXPECT_EQ(settingsRecord.totalIconCount, settingsRecord.builtInIconCount + 4);
  FreeSettingsBitmaps();

  // Earlier loads may have shown messages, so the number is noted and compared afterwards: an
  // unreadable icons.bmp is passed over silently.
  size_t shown = ShownMessages().size();
  // The text begins with the BMP signature, so the loader has to reject it by what follows.
  WriteProgramFile("icons.bmp", "BM this is not a bitmap at all");
  loadSettings();
  EXPECT_EQ(settingsRecord.customIconsLoaded, 0);
  EXPECT_EQ(settingsRecord.totalIconCount, settingsRecord.builtInIconCount.load());
  EXPECT_EQ(ShownMessages().size(), shown);
  FreeSettingsBitmaps();
}

TEST_F(Loader, FirstStartShowsTheNoteOnceAndSeedsTheSubjects) {
  createSettingsKey();
  loadSettings();
  // Stops the test when no message was shown, because the lines below read the first one.
  ASSERT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(ShownMessages()[0].caption, u"First Time Use");
  EXPECT_EQ(ShownMessages()[0].flags, 0u);
  EXPECT_EQ(ShownMessages()[0].text,
            u"Note: To see the month view icons, you will need to assign icons to existing category labels in the "
            u"'Options->Settings->Icons' screen");
  std::vector<std::u16string> expected = {
      u"Meet with ", u"Lunch with ", u"Dinner with ", u"Visit ", u"Birthday ", u"Call ", u"Conference ",
      u"Business Trip ", u"Flight to ", u"Anniversary", u"Appointment", u"To Do List", u"Task", u"Note",
      u"Phone Call", u"Travel", u"Business", u"Vacation", u"School", u"Medical"};
  // Sorted to match the order in which VolumeTexts returns the texts, so the order of seeding is
  // not tested.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(VolumeTexts(kSubjectPretextDB, kPropPretext), expected);
  FreeSettingsBitmaps();

  // The stored registry and volume outlive the restart, so the note must not appear again and the
  // subjects must stay at 20, not become 40.
  Restart(folder);
  EXPECT_EQ(ShownMessages().size(), 1u);
  EXPECT_EQ(VolumeTexts(kSubjectPretextDB, kPropPretext).size(), 20u);
  FreeSettingsBitmaps();
}

}  // namespace
