/*
 * Holds the one settingsRecord, gives it its defaults and finds the bitmap cell for an icon
 * number. The defaults are what loadSettings starts from, and the icon lookup relies on the strips
 * and counts that it fills in afterwards.
 */
#include "settings/settings_record.h"

#include "calendar/date_text.h"

#include "platform/base/wstr.h"
#include "platform/locale/locale.h"

SettingsRecord settingsRecord;

int32_t DefaultDayViewHeaderFormat() {
  // Starts zeroed, so a failed locale query falls outside the accepted digits and counts as order
  // 0. The digit 1 gives 1 + 3 = 4, and a failure gives 3.
  WCHAR order[4] = {};
  GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_ILDATE, order, 4);
  int32_t value = order[0] >= u'0' && order[0] <= u'2' ? order[0] - u'0' : 0;
  return value + 3;
}

void ResetSettingsRecord() {
  SettingsRecord& s = settingsRecord;
  s.timeformat = DefaultTimeFormat();
  s.cleartype = 0;
  s.showdays = 0;
  s.colorexpired = 0;
  s.showindicator = 0;
  s.showfree = 1;
  s.showholiday = 0;
  s.showlocation = 0;
  s.wrapsubject = 0;
  s.coloryearview = 0;
  s.showdaylabel = 0;
  s.timeA = 12;
  s.timeB = 24;
  s.timeC = 34;
  s.timeD = 42;
  s.rowcolorindex = 0;
  s.calendarcolorstyle = 0;
  s.alarmflag = 1;
  s.startmode = 1;
  WStrCopy(s.activeprofilename, kProfileNameChars, u"All");
  s.weeknumberformat = 0;
  s.weekstartmonth = 1;
  s.weekstartday = 1;
  s.firstdayofweek = 0;
  s.dvfontsize = 12;
  s.coloroffdays = 0;
  s.categoryiconflag = 0;
  s.usecategorycolorforbar = 0;
  s.colorselectionmode = 0;
  s.colorpickerselectionmode = 1;
  s.defaultStartTimeIndex = 24;
  s.defaultEndTimeIndex = 25;
  s.dayviewheaderformat = DefaultDayViewHeaderFormat();
  WStrCopy(s.strdefcategory, kDefCategoryChars, u"(None)");
  s.defremindme = 0;
  s.defremindtime = 30;
  s.defremindunits = 0;
  s.defaultscalendar = 0;
  s.strprevlocation[0] = 0;
  s.juliandate = 0;
  s.abcbarshow = 0;
  s.adddeletebarshow = 0;

  // These must agree with the half-hour indexes set above: 24 stands for 12:00 and 25 for 12:30.
  // Change an index and its hour and minute together.
  s.defaultStartHour = 12;
  s.defaultStartMinute = 0;
  s.defaultEndHour = 12;
  s.defaultEndMinute = 30;
  s.noteGlyph = nullptr;
  s.reminderGlyph = nullptr;
  s.iconStrip = nullptr;
  s.customIconStrip = nullptr;
  s.iconCellSize = 0;
  s.customIconsLoaded = 0;
  s.builtInIconCount = 0;
  s.totalIconCount = 0;
  for (int n = 0; n < kDisplayIconCount; n++) {
    s.displayIcons[n].icon = n;
    WStrCopy(s.displayIcons[n].label, kCategoryLabelChars, u"None");
  }
}

BOOL IconStripCell(int32_t iconNumber, HBITMAP* strip, int32_t* cell) {
  *strip = settingsRecord.iconStrip;
  *cell = iconNumber;
  // With 10 built-in icons, number 9 is the last cell of the built-in strip, and number 12 is cell
  // 12 - 10 = 2 of the custom strip.
  if (iconNumber >= settingsRecord.builtInIconCount) {
    if (settingsRecord.customIconsLoaded == 1) {
      *strip = settingsRecord.customIconStrip;
      *cell = iconNumber - settingsRecord.builtInIconCount;
    } else {
      *cell = 2;
    }
  }
  // A negative number never enters the branch above, since the built-in count is not below 0, and
  // is turned down here. Both outputs are written even when the result is FALSE.
  return *strip && *cell >= 0;
}
