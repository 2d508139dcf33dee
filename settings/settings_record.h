// The settings record: every user preference of the program, one field per
// registry value and named after it, plus the values the loader derives.
// Single process-wide instance. Integer fields are whole-word atomics
// because the renderer thread reads them while the user-interface thread
// writes them; text fields are written only on the user-interface thread.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/base/types.h"

// Capacities of the text fields, terminator included.
constexpr int kProfileNameChars = 32;     // activeprofilename: 31 characters
constexpr int kDefCategoryChars = 40;     // strdefcategory: 39 characters
constexpr int kPrevLocationChars = 80;    // strprevlocation: one location pretext, 79 characters
constexpr int kCategoryLabelChars = 30;   // a category label: 29 characters
constexpr int kDisplayIconCount = 48;

typedef std::atomic<int32_t> SettingInt;

// The point sizes the Day view text may have.
constexpr int32_t kSmallestDayFontSize = 6;
constexpr int32_t kLargestDayFontSize = 15;

// One icon slot: icon index into the strips and the category label it marks.
struct DisplayIcon {
  SettingInt icon;
  WCHAR label[kCategoryLabelChars];
};

struct SettingsRecord {
  SettingInt timeformat;
  SettingInt cleartype;
  SettingInt showdays;
  SettingInt colorexpired;
  SettingInt showindicator;
  SettingInt showfree;
  SettingInt showholiday;
  SettingInt showlocation;
  SettingInt wrapsubject;
  SettingInt coloryearview;
  SettingInt showdaylabel;
  SettingInt timeA;
  SettingInt timeB;
  SettingInt timeC;
  SettingInt timeD;
  SettingInt rowcolorindex;
  SettingInt calendarcolorstyle;
  SettingInt alarmflag;
  SettingInt startmode;
  WCHAR activeprofilename[kProfileNameChars];
  SettingInt weeknumberformat;
  SettingInt weekstartmonth;
  SettingInt weekstartday;
  SettingInt firstdayofweek;
  SettingInt dvfontsize;  // kSmallestDayFontSize-kLargestDayFontSize
  SettingInt coloroffdays;
  SettingInt categoryiconflag;
  SettingInt usecategorycolorforbar;
  SettingInt colorselectionmode;
  SettingInt colorpickerselectionmode;
  SettingInt defaultStartTimeIndex;
  SettingInt defaultEndTimeIndex;
  SettingInt dayviewheaderformat;
  WCHAR strdefcategory[kDefCategoryChars];
  SettingInt defremindme;
  SettingInt defremindtime;
  SettingInt defremindunits;
  SettingInt defaultscalendar;
  WCHAR strprevlocation[kPrevLocationChars];
  SettingInt juliandate;
  SettingInt abcbarshow;
  SettingInt adddeletebarshow;

  // Derived by loadSettings.
  SettingInt defaultStartHour;
  SettingInt defaultStartMinute;
  SettingInt defaultEndHour;
  SettingInt defaultEndMinute;
  HBITMAP noteGlyph;        // Day view row glyphs and the built-in icon strip
  HBITMAP reminderGlyph;
  HBITMAP iconStrip;
  HBITMAP customIconStrip;  // icons.bmp, when customIconsLoaded
  SettingInt iconCellSize;
  SettingInt customIconsLoaded;
  SettingInt builtInIconCount;
  SettingInt totalIconCount;
  DisplayIcon displayIcons[kDisplayIconCount];
};

extern SettingsRecord settingsRecord;

// Every field to the default of its table row (timeformat and
// dayviewheaderformat from the locale); the bitmaps to none, without
// deleting them.
void ResetSettingsRecord();

// The strip and cell of an icon number: cells of the built-in strip first,
// then those of icons.bmp; cell 2 of the built-in strip when icons.bmp is not
// loaded. FALSE when there is nothing to draw (no strip, a negative number).
BOOL IconStripCell(int32_t iconNumber, HBITMAP* strip, int32_t* cell);

// The locale-dependent default of dayviewheaderformat: the system locale's
// long-date order (0-2) + 3. (timeformat's comes from DefaultTimeFormat.)
int32_t DefaultDayViewHeaderFormat();
