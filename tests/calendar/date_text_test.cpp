/*
 * Compares the texts for weekdays, months, dates and times with literal expected strings,
 * converted to UTF-8 so that they print legibly on failure. The device locale and the first day of
 * the week outlive a test, so the fixture puts them back to en-US and Sunday on both sides of it
 * and a test body can change them freely. The time list tests extend that fixture with a real
 * combo box, filled by the code under test and read back through window messages.
 */
#include "calendar/date_text.h"

#include <gtest/gtest.h>

#include <string>

#include "calendar/calendar_math.h"
#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/base/variant_time.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/display/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/user/automation.h"
#include "platform/user/user.h"

namespace {

std::string Utf8(const WCHAR* text) { return WideToUtf8(text); }

class DateText : public testing::Test {
 protected:
  void SetUp() override {
    Device().locale = "en-US";
    SetFirstDayOfWeek(0);
  }
  void TearDown() override {
    Device().locale = "en-US";
    SetFirstDayOfWeek(0);
  }
};

// The fields run year, month, weekday, day, so the 5 is the day of the month. In the resulting
// DATE the time is the fraction of a day: 10:30 gives .4375.
DATE Time(int hour, int minute) {
  SYSTEMTIME st = {2009, 1, 0, 5, (WORD)hour, (WORD)minute, 0, 0};
  DATE value = 0;
  SystemTimeToVariantTime(&st, &value);
  return value;
}

TEST_F(DateText, WeekdayNamesFollowTheFirstDayOfWeekAndTheCutFlag) {
  struct Case {
    int firstDay;
    int column;
    int cut;
    const char* expected;
  };
  // A column counts from the first day and wraps after Saturday: first day 1 with column 6 is day
  // 7, which is 0 again, Sunday.
  const Case cases[] = {
      {1, 0, 1, "Mon"}, {1, 6, 1, "Sun"}, {1, 6, 0, "Sunday"}, {1, 2, 0, "Wednesday"},
      {0, 0, 1, "Sun"}, {0, 0, 0, "Sunday"}, {0, 1, 0, "Monday"}, {0, 6, 1, "Sat"},
  };
  for (const Case& c : cases) {
    SetFirstDayOfWeek(c.firstDay);
    WCHAR name[kWeekdayNameChars];
    WeekdayNameForColumn(c.column, name, c.cut);
    EXPECT_EQ(Utf8(name), c.expected) << "first day " << c.firstDay << " column " << c.column;
  }
  // WeekdayName takes a day number with Sunday as 0, not a position in the displayed week.
  const char* const byNumber[7] = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                   "Thursday", "Friday", "Saturday"};
  for (int d = 0; d < 7; d++) {
    WCHAR name[kWeekdayNameChars];
    WeekdayName(d, name, 0);
    EXPECT_EQ(Utf8(name), byNumber[d]);
  }
}

TEST_F(DateText, NamesShorterThanThreeCharactersStayWholeWhenCut) {
  // Amharic: Monday is two letters.
  Device().locale = "am-ET";
  WCHAR full[kWeekdayNameChars];
  WCHAR cut[kWeekdayNameChars];
  WeekdayName(1, full, 0);
  WeekdayName(1, cut, 1);
  // With a longer name the cut would really shorten it and the comparison below would test
  // something else.
  ASSERT_EQ(WStrLen(full), 2u);
  EXPECT_EQ(Utf8(cut), Utf8(full));
  SetFirstDayOfWeek(1);
  WeekdayNameForColumn(0, cut, 1);
  EXPECT_EQ(Utf8(cut), Utf8(full));
}

TEST_F(DateText, MonthNamesOfTheLocale) {
  WCHAR names[12][kMonthNameChars];
  LoadMonthNames(names);
  EXPECT_EQ(Utf8(names[0]), "January");
  EXPECT_EQ(Utf8(names[8]), "September");
  EXPECT_EQ(Utf8(names[11]), "December");
  Device().locale = "de-DE";
  // Loads into the same array, so the German names must replace the English ones.
  LoadMonthNames(names);
  EXPECT_EQ(Utf8(names[2]), "März");
}

TEST_F(DateText, DayHeaderPictures) {
  // Indexed by the format number; 3 to 5 are 0 to 2 with the weekday in front.
  const char* const pictures[6] = {"MMMM d, yyyy",       "d MMMM yyyy",       "yyyy MMMM d",
                                   "dddd, MMMM d, yyyy", "dddd, d MMMM yyyy", "dddd, yyyy MMMM d"};
  for (int v = 0; v < 6; v++) {
    WCHAR out[kDayHeaderFormatChars] = {};
    DayHeaderFormat(out, v);
    EXPECT_EQ(Utf8(out), pictures[v]);
  }
  // Just below the range, just past it and beyond: the buffer must keep what it held.
  for (int v : {-1, 6, 7}) {
    WCHAR out[kDayHeaderFormatChars] = u"untouched";
    DayHeaderFormat(out, v);
    EXPECT_EQ(Utf8(out), "untouched") << v;
  }
}

TEST_F(DateText, PickerFormatFollowsTheShortDateOrderAndSeparator) {
  struct Case {
    const char* locale;
    const char* expected;
  };
  // The separator comes out in quotes, as literal text of the picture, while the order of day,
  // month and year follows the locale.
  const Case cases[] = {
      {"en-US", "ddd MMM'/'dd'/'yy"},
      {"de-DE", "ddd dd'.'MMM'.'yy"},
      {"ja-JP", "ddd yy'/'MMM'/'dd"},
  };
  for (const Case& c : cases) {
    Device().locale = c.locale;
    WCHAR out[kPickerFormatChars];
    PickerDateFormat(out);
    EXPECT_EQ(Utf8(out), c.expected) << c.locale;
  }
}

TEST_F(DateText, TimeTextsAndTheTwentyFourHourDefault) {
  WCHAR out[kTimeTextChars];
  FormatTime(Time(14, 5), out, 1);
  EXPECT_EQ(Utf8(out), "14:05");
  FormatTime(Time(0, 30), out, 1);
  EXPECT_EQ(Utf8(out), "0:30");
  FormatTime(Time(14, 5), out, 0);
  EXPECT_EQ(Utf8(out), "2:05 PM");
  // Hour 0 reads 12 on the twelve-hour clock but 0 on the other.
  FormatTime(Time(0, 0), out, 0);
  EXPECT_EQ(Utf8(out), "12:00 AM");
  EXPECT_EQ(DefaultTimeFormat(), 0);
  Device().locale = "de-DE";
  EXPECT_EQ(DefaultTimeFormat(), 1);
}

// A combo box on a headless screen, for the time lists.
class TimeCombo : public DateText {
 protected:
  void SetUp() override {
    DateText::SetUp();
    // Runs once per process, at the first SetUp; the COMBOBOX class has to be registered before
    // the window below is created.
    static bool started = [] {
      Device().headless = true;
      ClockUseVirtualTime();
      ScreenStart(true);
      MarkAppThread();
      RegisterControlClasses();
      return true;
    }();
    (void)started;
    combo = CreateWindowExW(0, u"COMBOBOX", u"", WS_POPUP | WS_VISIBLE | CBS_DROPDOWN, 0, 0, 120, 24,
                            nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(combo, nullptr);
  }
  void TearDown() override {
    DestroyWindow(combo);
    DateText::TearDown();
  }
  std::string Entry(int i) {
    WCHAR text[40] = {};
    // CB_GETLBTEXT is given no buffer size, so an entry must fit in 40 characters with its
    // terminator.
    if (SendMessageW(combo, CB_GETLBTEXT, i, (LPARAM)text) == CB_ERR) return "<none>";
    return Utf8(text);
  }
  std::string Text() {
    WCHAR text[40] = {};
    GetWindowTextW(combo, text, 40);
    return Utf8(text);
  }
  HWND combo = nullptr;
};

TEST_F(TimeCombo, TwelveAndTwentyFourHourLists) {
  // A leftover that FillTimeList has to remove, or the count and every index below would be off by
  // one.
  SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)u"old entry");
  FillTimeList(combo, 0);
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), kTimeListCount);
  EXPECT_EQ(Entry(0), "12:00 AM");
  EXPECT_EQ(Entry(1), "12:30 AM");
  EXPECT_EQ(Entry(2), "1:00 AM");
  // Entry i is i * 30 minutes after midnight: 23 is 690 minutes, 11:30, and 24 is 720, noon.
  EXPECT_EQ(Entry(23), "11:30 AM");
  EXPECT_EQ(Entry(24), "12:00 PM");
  EXPECT_EQ(Entry(47), "11:30 PM");

  FillTimeList(combo, 1);
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), kTimeListCount);
  EXPECT_EQ(Entry(0), "0:00");
  EXPECT_EQ(Entry(1), "0:30");
  EXPECT_EQ(Entry(21), "10:30");
  EXPECT_EQ(Entry(47), "23:30");
}

TEST_F(TimeCombo, SetTimeComboSelectsOnlyAnEqualEntry) {
  FillTimeList(combo, 1);
  SetTimeCombo(combo, Time(10, 30), 1);
  EXPECT_EQ(Text(), "10:30");
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 21);
  // 10:15 lies between two entries: the edit field shows it, and the selection left at 21 must be
  // cleared.
  SetTimeCombo(combo, Time(10, 15), 1);
  EXPECT_EQ(Text(), "10:15");
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), CB_ERR);

  FillTimeList(combo, 0);
  SetTimeCombo(combo, Time(13, 0), 0);
  EXPECT_EQ(Text(), "1:00 PM");
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 26);
}

}  // namespace
