/*
 * Turns locale data and fixed pictures into the names, date formats and time texts the calendar
 * shows, all through caller-supplied buffers. Locale items are read into an 80-character scratch
 * buffer and then cut to the caller's size. The time combo depends on two paths agreeing:
 * FillTimeList builds its entries by hand, and SetTimeCombo looks up a text made by
 * FormatTimeText, so both must be given the same use24 and spell a time identically.
 */
#include "calendar/date_text.h"

#include "calendar/calendar_math.h"
#include "platform/base/variant_time.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/locale/locale.h"
#include "platform/user/user.h"

// Holds empty strings until it is passed to LoadMonthNames, which fills whichever array it is
// given.
WCHAR monthNames[12][kMonthNameChars];

namespace {

// Room for any locale item; the callers cut to their own capacities.
constexpr int kLocaleTextChars = 80;

// The scratch buffer starts zeroed, so a failed locale query yields an empty name. With cut 1, out
// needs room for at least four characters.
void CopyLocaleName(LCTYPE item, WCHAR* out, int32_t capacity, int32_t cut) {
  WCHAR name[kLocaleTextChars] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, item, name, kLocaleTextChars);
  WStrCopy(out, capacity, name);
  // A name shorter than three characters ends earlier and stays whole.
  if (cut == 1) out[3] = 0;
}

// Leaves out empty when the variant time can't be converted.
void FormatTimeText(DATE time, WCHAR* out, int32_t chars, int32_t use24) {
  SYSTEMTIME st = {};
  out[0] = 0;
  if (!VariantTimeToSystemTime(time, &st)) return;
  const WCHAR* picture = use24 == 1 ? u"H:mm" : u"h':'mm tt";
  WCHAR text[kLocaleTextChars] = {};
  GetTimeFormatW(LOCALE_SYSTEM_DEFAULT, TIME_NOSECONDS, &st, picture, text, kLocaleTextChars);
  WStrCopy(out, chars, text);
}

// Formats only the AM/PM marker. The date is a filler, a real Monday, to keep the SYSTEMTIME
// valid; the hour alone decides the result.
void TimeDesignator(WORD hour, WCHAR* out, int32_t chars) {
  SYSTEMTIME st = {};
  st.wYear = 2007;
  st.wMonth = 1;
  st.wDay = 1;
  st.wDayOfWeek = 1;
  st.wHour = hour;
  out[0] = 0;
  GetTimeFormatW(LOCALE_SYSTEM_DEFAULT, 0, &st, u"tt", out, chars);
}

}  // namespace

void LoadMonthNames(WCHAR (*names)[kMonthNameChars]) {
  for (int m = 0; m < 12; m++) CopyLocaleName(LOCALE_SMONTHNAME1 + m, names[m], kMonthNameChars, 0);
}

void WeekdayNameForColumn(int32_t column, WCHAR* out, int32_t cut) {
  out[0] = 0;
  // With Sunday first, column 0 gives index 6 (Sunday), and column 1 gives 7, which wraps to 0
  // (Monday). With Monday first, column and index coincide.
  if (column < 0 || column > 6) return;
  // Locale day names run Monday (0) ... Sunday (6).
  int32_t index = FirstDayOfWeek() == 0 ? column + 6 : column;
  if (index > 6) index -= 7;
  CopyLocaleName(LOCALE_SDAYNAME1 + index, out, kWeekdayNameChars, cut);
}

void WeekdayName(int32_t weekday, WCHAR* out, int32_t cut) {
  // Rotated by one, because the locale counts Monday as day 1 and Sunday as day 7.
  static const LCTYPE kNames[7] = {LOCALE_SDAYNAME7, LOCALE_SDAYNAME1, LOCALE_SDAYNAME2,
                                   LOCALE_SDAYNAME3, LOCALE_SDAYNAME4, LOCALE_SDAYNAME5,
                                   LOCALE_SDAYNAME6};
  out[0] = 0;
  if (weekday < 0 || weekday > 6) return;
  CopyLocaleName(kNames[weekday], out, kWeekdayNameChars, cut);
}

void DayHeaderFormat(WCHAR* out, int32_t value) {
  static const WCHAR* const kPictures[6] = {
      u"MMMM d, yyyy",       u"d MMMM yyyy",       u"yyyy MMMM d",
      u"dddd, MMMM d, yyyy", u"dddd, d MMMM yyyy", u"dddd, yyyy MMMM d",
  };
  if (value < 0 || value > 5) return;
  WStrCopy(out, kDayHeaderFormatChars, kPictures[value]);
}

void PickerDateFormat(WCHAR* out) {
  WCHAR separator[11] = {};
  WCHAR order[kLocaleTextChars] = {};
  WCHAR text[kLocaleTextChars] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, text, kLocaleTextChars);
  WStrCopy(separator, 11, text);
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDATE, order, kLocaleTextChars);
  // The order digit is 0 for month first, 1 for day first, 2 for year first; anything else falls
  // back to the long-date order. Order 1 with separator "." gives "ddd dd'.'MMM'.'yy".
  if (order[0] < u'0' || order[0] > u'2')
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ILDATE, order, kLocaleTextChars);
  const WCHAR* first = u"MMM";
  const WCHAR* second = u"dd";
  const WCHAR* third = u"yy";
  if (order[0] == u'1') {
    first = u"dd";
    second = u"MMM";
  } else if (order[0] == u'2') {
    first = u"yy";
    second = u"MMM";
    third = u"dd";
  }
  wnsprintfW(out, kPickerFormatChars, u"ddd %s'%s'%s'%s'%s", first, separator, second, separator,
             third);
}

void FormatTime(DATE time, WCHAR* out, int32_t use24) {
  FormatTimeText(time, out, kTimeTextChars, use24);
}

void SetTimeCombo(HWND comboBox, DATE time, int32_t use24) {
  WCHAR text[80];
  FormatTimeText(time, text, 80, use24);
  LRESULT index = SendMessageW(comboBox, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)text);
  SendMessageW(comboBox, CB_SETCURSEL, index == CB_ERR ? (WPARAM)-1 : (WPARAM)index, 0);
  // Set last, because changing the selection also rewrites the edit text, and selecting -1 clears
  // it. A time such as 9:10 is in no list entry but must still show.
  SetWindowTextW(comboBox, text);
}

void FillTimeList(HWND comboBox, int32_t use24) {
  SendMessageW(comboBox, CB_RESETCONTENT, 0, 0);
  WCHAR entry[40];
  if (use24 == 1) {
    for (int i = 0; i < kTimeListCount; i++) {
      wnsprintfW(entry, 40, u"%d:%02d", i / 2, i % 2 * 30);
      SendMessageW(comboBox, CB_ADDSTRING, 0, (LPARAM)entry);
    }
    return;
  }
  WCHAR designators[2][20];
  TimeDesignator(7, designators[0], 20);
  TimeDesignator(14, designators[1], 20);
  // AM half first, then PM, to keep entry i at half-hour i: entry 25 is the second half, h 0,
  // minute 30, so "12:30 PM".
  for (const WCHAR* designator : designators) {
    for (int h = 0; h < 12; h++) {
      for (int minute = 0; minute < 60; minute += 30) {
        wnsprintfW(entry, 40, u"%d:%02d %s", h == 0 ? 12 : h, minute, designator);
        SendMessageW(comboBox, CB_ADDSTRING, 0, (LPARAM)entry);
      }
    }
  }
}

int32_t DefaultTimeFormat() {
  WCHAR flag[3] = {};
  GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_ITIME, flag, 3);
  // Only "0" means a 12-hour clock; an empty answer counts as 24-hour.
  return flag[0] != u'0' ? 1 : 0;
}
