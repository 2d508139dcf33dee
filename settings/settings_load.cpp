#include "settings/settings_load.h"

#include "calendar/calendar_math.h"
#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "platform/base/wstr.h"
#include "platform/gdi/gdi.h"
#include "resources/bitmap_resources.h"
#include "settings/item_colors.h"
#include "settings/pretext.h"
#include "settings/profiles.h"
#include "settings/settings_record.h"
#include "settings/settings_registry.h"
#include "settings/settings_volume.h"

namespace {

const WCHAR* const kDefaultSubjectPretexts[] = {
    u"Meet with ", u"Lunch with ", u"Dinner with ", u"Visit ", u"Birthday ", u"Call ", u"Conference ",
    u"Business Trip ", u"Flight to ", u"Anniversary", u"Appointment", u"To Do List", u"Task", u"Note",
    u"Phone Call", u"Travel", u"Business", u"Vacation", u"School", u"Medical",
};

// A stored number and the values it may take.
struct RangedDword {
  const WCHAR* name;
  SettingInt* field;
  int32_t low, high;
};

constexpr int32_t kLastHalfHour = 47;

// A stored value outside its range (another program's or a damaged write)
// leaves the default in place, so no view computes with it.
void ReadDword(const RangedDword& d) {
  int32_t value = d.field->load();
  if (getRegDword(d.name, &value) == 0 && value >= d.low && value <= d.high) d.field->store(value);
}

void ReadDwords(std::initializer_list<RangedDword> dwords) {
  for (const RangedDword& d : dwords) ReadDword(d);
}

// Width in pixels, or 0 for a null handle or a failed query, so that a strip that did not load
// counts as having no icons.
int BitmapWidth(HBITMAP bitmap) {
  BITMAP info = {};
  if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info)) return 0;
  return info.bmWidth;
}

void LoadDisplayGlyphs() {
  SettingsRecord& s = settingsRecord;
  bool low = shellState.lowDpi != 0;
  s.noteGlyph = LoadBitmapW(nullptr, MAKEINTRESOURCE(low ? IDB_NOTE_GLYPH_LOWDPI : IDB_NOTE_GLYPH));
  s.reminderGlyph = LoadBitmapW(nullptr, MAKEINTRESOURCE(low ? IDB_REMINDER_GLYPH_LOWDPI : IDB_REMINDER_GLYPH));
  s.iconStrip = LoadBitmapW(nullptr, MAKEINTRESOURCE(low ? IDB_ICON_STRIP_LOWDPI : IDB_ICON_STRIP));
  // The cell size must belong to the strip picked above, because the icon counts come from
  // dividing strip widths by it.
  s.iconCellSize = low ? kIconCellLowDpi : kIconCell;
}

void LoadCustomIcons() {
  SettingsRecord& s = settingsRecord;
  // The folder takes at most 99 characters, the backslash 1, the file name 9 and the terminator 1:
  // 110 of the 116 units.
  WCHAR path[kModuleFolderChars + 16];
  BuildProgramFilePath(u"icons.bmp", path, kModuleFolderChars + 16);
  s.customIconsLoaded = 0;
  if (fileExists(path)) {
    s.customIconStrip = SHLoadDIBitmap(path);
    s.customIconsLoaded = s.customIconStrip ? 1 : 0;
  }
  // LoadDisplayGlyphs must have run before this. ResetSettingsRecord leaves iconCellSize at 0, and
  // the divisions below would then divide by zero.
  int cell = s.iconCellSize;
  // Whole cells only: with cells of 16 pixels, a strip 170 pixels wide counts as 10 icons and the
  // last 10 pixels are ignored.
  s.builtInIconCount = BitmapWidth(s.iconStrip) / cell;
  // Icons of the custom strip are numbered on from the built-in ones. IconStripCell undoes this by
  // subtracting builtInIconCount.
  s.totalIconCount = s.builtInIconCount + (s.customIconsLoaded ? BitmapWidth(s.customIconStrip) / cell : 0);
}

void LoadDisplayIcons() {
  for (int n = 0; n < kDisplayIconCount; n++) {
    DisplayIcon& slot = settingsRecord.displayIcons[n];
    WCHAR name[32];
    wnsprintfW(name, 32, u"displayicon%d", n);
    // Set before the read, so slot n shows icon n when the registry holds no value for it.
    slot.icon = n;
    getRegDword(name, &slot.icon);
    wnsprintfW(name, 32, u"displayiconstring%d", n);
    // Unlike a number, a string is emptied by a failed read, so the default has to be written
    // again here. A stored empty string is a successful read and stays empty.
    if (getRegString(name, slot.label, kCategoryLabelChars) != 0) WStrCopy(slot.label, kCategoryLabelChars, u"None");
  }
}

void LoadDefaultTimes() {
  SettingsRecord& s = settingsRecord;
  int32_t hour = 0;
  int32_t minute = 0;
  ReadDword({u"defaultStartTimeIndex", &s.defaultStartTimeIndex, 0, kLastHalfHour});
  HalfHourToTime(s.defaultStartTimeIndex, &hour, &minute);
  s.defaultStartHour = hour;
  s.defaultStartMinute = minute;
  ReadDword({u"defaultEndTimeIndex", &s.defaultEndTimeIndex, 0, kLastHalfHour});
  HalfHourToTime(s.defaultEndTimeIndex, &hour, &minute);
  s.defaultEndHour = hour;
  s.defaultEndMinute = minute;
}

// The very first start has no volume yet: a note, then the subject pretexts
// (whose first save creates the volume).
void SeedFirstStart() {
  // The volume file itself marks that the program has run before. Once it exists nothing is
  // seeded, so a pretext list the user has emptied is not filled again.
  if (VolumeFileExists()) return;
  ShowMessage(shellState.hwndMain,
                  u"Note: To see the month view icons, you will need to assign icons to existing category labels "
                  u"in the 'Options->Settings->Icons' screen",
                  u"First Time Use", 0);
  for (const WCHAR* text : kDefaultSubjectPretexts) savePreTextToDB(text, kSubjectPretextDB);
}

}  // namespace

void loadSettings() {
  SettingsRecord& s = settingsRecord;
  FreeSettingsBitmaps();
  ResetSettingsRecord();

  // The busy bars' periods are computed from timeA-timeD when they are drawn.
  ReadDwords({{u"timeformat", &s.timeformat, 0, 1},         {u"cleartype", &s.cleartype, 0, 1},
              {u"showdays", &s.showdays, 0, 1},             {u"colorexpired", &s.colorexpired, 0, 1},
              {u"showindicator", &s.showindicator, 0, 1},   {u"showfree", &s.showfree, 0, 1},
              {u"showholiday", &s.showholiday, 0, 1},       {u"showlocation", &s.showlocation, 0, 1},
              {u"wrapsubject", &s.wrapsubject, 0, 1},       {u"coloryearview", &s.coloryearview, 0, 1},
              {u"showdaylabel", &s.showdaylabel, 0, 1},     {u"timeA", &s.timeA, 0, kLastHalfHour},
              {u"timeB", &s.timeB, 0, kLastHalfHour},       {u"timeC", &s.timeC, 0, kLastHalfHour},
              {u"timeD", &s.timeD, 0, kLastHalfHour}});
  shellState.clearType = s.cleartype.load();

  ReadDwords({{u"rowcolorindex", &s.rowcolorindex, 0, 3}, {u"calendarcolorstyle", &s.calendarcolorstyle, 0, 1}});

  LoadDisplayGlyphs();
  LoadCustomIcons();
  StartShellState();
  LoadDisplayIcons();
  LoadDefaultTimes();

  ReadDwords({{u"alarmflag", &s.alarmflag, 0, 1}, {u"startmode", &s.startmode, 0, 2}});
  if (getRegString(u"activeprofilename", s.activeprofilename, kProfileNameChars) != 0)
    WStrCopy(s.activeprofilename, kProfileNameChars, kAllProfile);
  profileMenuCount = 0;
  ReadDwords({{u"weeknumberformat", &s.weeknumberformat, 0, 2},
              {u"weekstartmonth", &s.weekstartmonth, 1, 12},
              {u"weekstartday", &s.weekstartday, 1, 31},
              {u"firstdayofweek", &s.firstdayofweek, 0, 1},
              {u"dvfontsize", &s.dvfontsize, kSmallestDayFontSize, kLargestDayFontSize},
              {u"coloroffdays", &s.coloroffdays, 0, 1},
              {u"categoryiconflag", &s.categoryiconflag, 0, 1},
              {u"usecategorycolorforbar", &s.usecategorycolorforbar, 0, 1}});
  SetFirstDayOfWeek(s.firstdayofweek);

  loadItemColors();
  SeedFirstStart();

  ReadDword({u"dayviewheaderformat", &s.dayviewheaderformat, 0, 5});
  if (getRegString(u"strdefcategory", s.strdefcategory, kDefCategoryChars) != 0)
    WStrCopy(s.strdefcategory, kDefCategoryChars, u"(None)");
  ReadDwords({{u"defremindme", &s.defremindme, 0, 1},
              {u"defremindtime", &s.defremindtime, INT32_MIN, INT32_MAX},
              {u"defremindunits", &s.defremindunits, 0, 3},
              {u"defaultscalendar", &s.defaultscalendar, 0, 1}});
  getRegString(u"strprevlocation", s.strprevlocation, kPrevLocationChars);
  ReadDword({u"juliandate", &s.juliandate, 0, 1});
}

// Each handle is set to null after deletion, so a second call does nothing. The icon counts are
// left alone and describe the old strips until the next reset or load.
void FreeSettingsBitmaps() {
  SettingsRecord& s = settingsRecord;
  HBITMAP* bitmaps[] = {&s.noteGlyph, &s.reminderGlyph, &s.iconStrip, &s.customIconStrip};
  for (HBITMAP* bitmap : bitmaps) {
    if (*bitmap) DeleteObject(*bitmap);
    *bitmap = nullptr;
  }
  s.customIconsLoaded = 0;
}
