/*
 * Rebuilds the process-wide settingsRecord at start-up. loadSettings frees the old bitmaps, resets
 * the record to its defaults and then lays the registry values over them, so a number with no
 * stored value keeps its default. The remaining steps turn what was read into derived values:
 * bitmaps, icon counts, default hours and minutes, and the first day of the week. The order
 * matters, because several steps use fields that an earlier one has filled.
 */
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

// The two arrays run in parallel: names[i] is read into fields[i], so an entry added to or moved
// in one must be matched in the other, and count must fit both. A field whose value cannot be read
// keeps what it held.
void ReadDwords(const WCHAR* const* names, SettingInt* const* fields, int count) {
  for (int i = 0; i < count; i++) getRegDword(names[i], fields[i]);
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

// Keeps each default time in two forms: the stored half-hour index and the hour and minute worked
// out from it. Whoever changes an index later must convert it again, or the two forms disagree.
void LoadDefaultTimes() {
  SettingsRecord& s = settingsRecord;
  // Plain integers take the results, because the record's fields are atomics and cannot be passed
  // as int32_t pointers.
  int32_t hour = 0;
  int32_t minute = 0;
  getRegDword(u"defaultStartTimeIndex", &s.defaultStartTimeIndex);
  HalfHourToTime(s.defaultStartTimeIndex, &hour, &minute);
  s.defaultStartHour = hour;
  s.defaultStartMinute = minute;
  getRegDword(u"defaultEndTimeIndex", &s.defaultEndTimeIndex);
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
  // Must come before the reset, which sets the handles to null without deleting the bitmaps. On
  // the first call the global record is still zeroed, so there is nothing to delete.
  FreeSettingsBitmaps();
  ResetSettingsRecord();

  static const WCHAR* const first[] = {u"timeformat",    u"cleartype",    u"showdays",      u"colorexpired",
                                       u"showindicator", u"showfree",     u"showholiday",   u"showlocation",
                                       u"wrapsubject",   u"coloryearview", u"showdaylabel", u"timeA",
                                       u"timeB",         u"timeC",        u"timeD"};
  SettingInt* const firstFields[] = {&s.timeformat,    &s.cleartype,     &s.showdays,     &s.colorexpired,
                                     &s.showindicator, &s.showfree,      &s.showholiday,  &s.showlocation,
                                     &s.wrapsubject,   &s.coloryearview, &s.showdaylabel, &s.timeA,
                                     &s.timeB,         &s.timeC,         &s.timeD};
  // The busy bars' periods are computed from timeA-timeD when they are drawn.
  ReadDwords(first, firstFields, 15);
  // The shell gets its own copy, taken after the read so that it holds the stored choice and not
  // the default.
  shellState.clearType = s.cleartype.load();

  getRegDword(u"rowcolorindex", &s.rowcolorindex);
  getRegDword(u"calendarcolorstyle", &s.calendarcolorstyle);

  LoadDisplayGlyphs();
  LoadCustomIcons();
  StartShellState();
  LoadDisplayIcons();
  LoadDefaultTimes();

  getRegDword(u"alarmflag", &s.alarmflag);
  getRegDword(u"startmode", &s.startmode);
  if (getRegString(u"activeprofilename", s.activeprofilename, kProfileNameChars) != 0)
    WStrCopy(s.activeprofilename, kProfileNameChars, kAllProfile);
  profileMenuCount = 0;
  static const WCHAR* const week[] = {u"weeknumberformat", u"weekstartmonth", u"weekstartday",
                                      u"firstdayofweek",   u"dvfontsize",     u"coloroffdays",
                                      u"categoryiconflag", u"usecategorycolorforbar"};
  SettingInt* const weekFields[] = {&s.weeknumberformat, &s.weekstartmonth, &s.weekstartday,
                                    &s.firstdayofweek,   &s.dvfontsize,     &s.coloroffdays,
                                    &s.categoryiconflag, &s.usecategorycolorforbar};
  ReadDwords(week, weekFields, 8);
  // Has to follow the read of the week fields, or the calendar code would be given the default 0.
  SetFirstDayOfWeek(s.firstdayofweek);

  loadItemColors();
  SeedFirstStart();

  getRegDword(u"dayviewheaderformat", &s.dayviewheaderformat);
  if (getRegString(u"strdefcategory", s.strdefcategory, kDefCategoryChars) != 0)
    WStrCopy(s.strdefcategory, kDefCategoryChars, u"(None)");
  static const WCHAR* const remind[] = {u"defremindme", u"defremindtime", u"defremindunits", u"defaultscalendar"};
  SettingInt* const remindFields[] = {&s.defremindme, &s.defremindtime, &s.defremindunits, &s.defaultscalendar};
  ReadDwords(remind, remindFields, 4);
  // The result needs no check: a failed read leaves the text empty, which is also its default.
  getRegString(u"strprevlocation", s.strprevlocation, kPrevLocationChars);
  getRegDword(u"juliandate", &s.juliandate);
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
