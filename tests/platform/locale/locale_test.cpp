/*
 * Checks locale strings, dates and times against literal expectations, first for whole locale
 * tables and then for edge cases of pictures, flags, lengths and errors. Item, Date and Time wrap
 * the system calls and return UTF-8, or "<failed>" when the call fails or miscounts.
 * Device().locale selects the default locale for later calls and is not put back, so a test that
 * depends on it assigns it first.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/device.h"
#include "platform/base/wstr.h"
#include "platform/locale/locale.h"

namespace {

// The returned count includes the terminator, so "AM" must give 3. A count that disagrees with the
// text gives "<failed>", which makes every caller check the length as well.
std::string Item(LCTYPE item) {
  WCHAR buffer[80] = {};
  int n = GetLocaleInfoW(LOCALE_USER_DEFAULT, item, buffer, 80);
  return n > 0 && n == (int)WStrLen(buffer) + 1 ? WideToUtf8(buffer) : "<failed>";
}

// A null picture selects the locale's own pattern, and flags then choose between the long and the
// short one.
std::string Date(const WCHAR* picture, const SYSTEMTIME& date, DWORD flags = 0) {
  WCHAR buffer[80] = {};
  int n = GetDateFormatW(LOCALE_SYSTEM_DEFAULT, flags, &date, picture, buffer, 80);
  return n > 0 && n == (int)WStrLen(buffer) + 1 ? WideToUtf8(buffer) : "<failed>";
}

std::string Time(const WCHAR* picture, const SYSTEMTIME& time, DWORD flags = 0) {
  WCHAR buffer[80] = {};
  int n = GetTimeFormatW(LOCALE_SYSTEM_DEFAULT, flags, &time, picture, buffer, 80);
  return n > 0 && n == (int)WStrLen(buffer) + 1 ? WideToUtf8(buffer) : "<failed>";
}

// The third field, the day of the week, stays 0, which means Sunday. The expected "Monday"
// therefore has to be worked out from the year, month and day.
const SYSTEMTIME kMorning = {2009, 1, 0, 5, 7, 3, 9, 0};     // Monday 5 January 2009, 7:03:09
const SYSTEMTIME kAfternoon = {2009, 5, 0, 22, 14, 30, 0, 0};  // Friday 22 May 2009, 14:30

struct LocaleCase {
  const char* tag;
  LCID lcid;
  // January, May, December; abbreviated January; Monday, Sunday; abbreviated Monday.
  const char* names[7];
  const char* am;
  const char* pm;
  const char* separator;
  const char* order;      // LOCALE_IDATE
  const char* longOrder;  // LOCALE_ILDATE
  const char* hours24;    // LOCALE_ITIME
  // "dddd, MMMM d, yyyy", "d MMMM yyyy", "ddd MMM'/'dd'/'yy" on kMorning, and
  // "d MMMM yyyy" on kAfternoon.
  const char* dates[4];
};

// Russian needs two month forms: the table gives "Январь", but next to a day number the date reads
// "января". Order "0" puts the month first and "1" the day; hours "0" means a 12-hour clock and
// "1" a 24-hour one.
const LocaleCase kLocales[] = {
    {"en-US", 0x0409, {"January", "May", "December", "Jan", "Monday", "Sunday", "Mon"}, "AM", "PM", "/", "0", "0", "0",
     {"Monday, January 5, 2009", "5 January 2009", "Mon Jan/05/09", "22 May 2009"}},
    {"ru-RU", 0x0419, {"Январь", "Май", "Декабрь", "янв.", "понедельник", "воскресенье", "пн"}, "AM", "PM", ".", "1", "1", "1",
     {"понедельник, января 5, 2009", "5 января 2009", "пн янв./05/09", "22 мая 2009"}},
    {"de-DE", 0x0407, {"Januar", "Mai", "Dezember", "Jan", "Montag", "Sonntag", "Mo"}, "AM", "PM", ".", "1", "1", "1",
     {"Montag, Januar 5, 2009", "5 Januar 2009", "Mo Jan/05/09", "22 Mai 2009"}},
};

TEST(Locale, TablesAndPicturesOfEachLocale) {
  for (const LocaleCase& c : kLocales) {
    SCOPED_TRACE(c.tag);
    // The change must show in the very next calls, so nothing kept for the previous row's locale
    // may be served here.
    Device().locale = c.tag;
    EXPECT_EQ(GetUserDefaultLCID(), c.lcid);
    EXPECT_EQ(GetSystemDefaultLCID(), c.lcid);
    // Day names count from Monday as 1 to Sunday as 7, unlike wDayOfWeek, where Sunday is 0.
    const LCTYPE nameItems[7] = {LOCALE_SMONTHNAME1, LOCALE_SMONTHNAME5, LOCALE_SMONTHNAME12, LOCALE_SABBREVMONTHNAME1,
                                 LOCALE_SDAYNAME1, LOCALE_SDAYNAME7, LOCALE_SABBREVDAYNAME1};
    for (int i = 0; i < 7; i++) EXPECT_EQ(Item(nameItems[i]), c.names[i]) << "item " << i;
    EXPECT_EQ(Item(LOCALE_S1159), c.am);
    EXPECT_EQ(Item(LOCALE_S2359), c.pm);
    EXPECT_EQ(Item(LOCALE_SDATE), c.separator);
    EXPECT_EQ(Item(LOCALE_IDATE), c.order);
    EXPECT_EQ(Item(LOCALE_ILDATE), c.longOrder);
    EXPECT_EQ(Item(LOCALE_ITIME), c.hours24);

    EXPECT_EQ(Date(u"dddd, MMMM d, yyyy", kMorning), c.dates[0]);
    EXPECT_EQ(Date(u"d MMMM yyyy", kMorning), c.dates[1]);
    // Quoted slashes are copied as they stand, so Russian keeps them although its date separator
    // is a dot.
    EXPECT_EQ(Date(u"ddd MMM'/'dd'/'yy", kMorning), c.dates[2]);
    EXPECT_EQ(Date(u"d MMMM yyyy", kAfternoon), c.dates[3]);
    // Without a day number the month stands alone: nominative.
    EXPECT_EQ(Date(u"MMMM yyyy", kAfternoon), std::string(c.names[1]) + " 2009");

    EXPECT_EQ(Time(u"H:mm", kMorning), "7:03");
    EXPECT_EQ(Time(u"H:mm", kAfternoon), "14:30");
    EXPECT_EQ(Time(u"h':'mm tt", kMorning), std::string("7:03 ") + c.am);
    // Lower-case h uses the 12-hour clock even in 24-hour locales: 14 becomes 2, and tt adds the
    // whole marker.
    EXPECT_EQ(Time(u"h':'mm tt", kAfternoon), std::string("2:30 ") + c.pm);
    EXPECT_EQ(Time(u"tt", kMorning), c.am);
    EXPECT_EQ(Time(u"tt", kAfternoon), c.pm);
  }
}

TEST(Locale, LongDatesAndTimesFromTheLocalePatterns) {
  Device().locale = "ru-RU";
  EXPECT_EQ(Date(nullptr, kMorning, DATE_LONGDATE), "понедельник, 5 января 2009 г.");
  EXPECT_EQ(Date(nullptr, kMorning, DATE_SHORTDATE), "05.01.2009");
  EXPECT_EQ(Time(nullptr, kAfternoon), "14:30:00");
  EXPECT_EQ(Time(nullptr, kAfternoon, TIME_NOSECONDS), "14:30");
  Device().locale = "en-US";
  EXPECT_EQ(Date(nullptr, kMorning, DATE_LONGDATE), "Monday, January 5, 2009");
  EXPECT_EQ(Item(LOCALE_STIMEFORMAT), "h:mm:ss tt");  // a plain space before the marker
  // Dropping the seconds also drops the colon before them, so "h:mm:ss tt" acts as "h:mm tt".
  EXPECT_EQ(Time(nullptr, kAfternoon, TIME_NOSECONDS), "2:30 PM");
  // The flag works on a given picture too, and a single t yields just the first letter of the
  // marker.
  EXPECT_EQ(Time(u"hh:mm:ss t", kMorning, TIME_NOSECONDS), "07:03 A");
  // Forcing 24 hours turns h into 14, and removing the marker takes the space before it as well,
  // so no blank trails.
  EXPECT_EQ(Time(u"h:mm tt", kAfternoon, TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT), "14:30");
  // An explicit LCID is served whatever the device's locale.
  WCHAR buffer[40];
  ASSERT_GT(GetLocaleInfoW(0x0407, LOCALE_SDAYNAME3, buffer, 40), 0);
  EXPECT_EQ(WideToUtf8(buffer), "Mittwoch");
}

TEST(Locale, PicturesQuoteAndCopyText) {
  Device().locale = "en-US";
  // A doubled quote yields one quote, both inside quoted text and outside it. An unclosed quote
  // runs to the end of the picture, and characters that are not picture letters are copied.
  const struct {
    const WCHAR* picture;
    const char* text;
  } cases[] = {
      {u"y yy yyyy M MM d dd", "9 09 2009 1 01 5 05"},
      {u"'day' d 'of' MMMM", "day 5 of January"},
      {u"'It''s' d", "It's 5"},
      {u"''d''", "'5'"},
      {u"d 'open quote", "5 open quote"},
      {u"[d-M] #", "[5-1] #"},
  };
  for (const auto& c : cases) EXPECT_EQ(Date(c.picture, kMorning), c.text) << WideToUtf8(c.picture);
  EXPECT_EQ(Time(u"'at' H 'o''clock'", kAfternoon), "at 14 o'clock");
}

TEST(Locale, ResultLengthRules) {
  Device().locale = "en-US";
  WCHAR buffer[16];
  // A zero size asks for the needed length without writing. Ten characters then fit exactly, and
  // nine must fail rather than cut the text short.
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME9, nullptr, 0), 10);  // "September" + terminator
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME9, buffer, 10), 10);
  SetLastError(0);
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SMONTHNAME9, buffer, 9), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &kMorning, u"MMMM", nullptr, 0), 8);
  // "AM" needs three characters with its terminator, so a size of two is too small.
  EXPECT_EQ(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &kMorning, u"tt", buffer, 2), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, 0x7777, buffer, 16), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  DWORD number = 99;
  // With LOCALE_RETURN_NUMBER the buffer receives a binary DWORD, but sizes still count WCHARs:
  // four bytes are 2.
  EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IFIRSTDAYOFWEEK | LOCALE_RETURN_NUMBER, (LPWSTR)&number, 2), 2);
  EXPECT_EQ(number, 6u);  // Sunday
  // The whole date is validated, even though the picture uses only the day.
  SYSTEMTIME bad = kMorning;
  bad.wMonth = 2;
  bad.wDay = 29;  // 2009 is no leap year
  EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, 0, &bad, u"d", buffer, 16), 0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  bad = kMorning;
  bad.wHour = 24;
  EXPECT_EQ(GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &bad, u"H", buffer, 16), 0);
  // A picture and a format flag exclude each other, so giving both fails.
  EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_LONGDATE, &kMorning, u"d", buffer, 16), 0);
}

TEST(Locale, UnknownLocaleFallsBackToEnglish) {
  Device().locale = "xx-YY";
  EXPECT_EQ(Item(LOCALE_SMONTHNAME1), "January");
  EXPECT_EQ(Item(LOCALE_ITIME), "0");
  EXPECT_EQ(GetUserDefaultLCID(), 0x0409u);
  WCHAR buffer[8];
  // The fallback covers the device's locale name only; an unknown LCID passed explicitly fails.
  EXPECT_EQ(GetLocaleInfoW(0x7FFF0, LOCALE_SMONTHNAME1, buffer, 8), 0);
}

TEST(Locale, DefaultFromTheEnvironment) {
  // LC_ALL goes before LANG, and the encoding and modifier are cut off: "de_DE.UTF-8@euro" gives
  // "de-DE". "C" and "POSIX" name no language, so "C" in LC_ALL lets LANG decide, and with nothing
  // left the result is "en-US".
  const struct {
    const char* all;
    const char* lang;
    const char* tag;
  } cases[] = {
      {nullptr, "ru_RU.UTF-8", "ru-RU"}, {"de_DE.UTF-8@euro", "ru_RU.UTF-8", "de-DE"},
      {nullptr, "C.UTF-8", "en-US"},     {nullptr, "POSIX", "en-US"},
      {nullptr, nullptr, "en-US"},       {"C", "de_AT", "de-AT"},
  };
  for (const auto& c : cases) {
    c.all ? setenv("LC_ALL", c.all, 1) : unsetenv("LC_ALL");
    c.lang ? setenv("LANG", c.lang, 1) : unsetenv("LANG");
    // LC_TIME is cleared so that a setting of the machine running the test cannot influence the
    // result.
    unsetenv("LC_TIME");
    EXPECT_EQ(DefaultLocaleName(), c.tag) << (c.lang ? c.lang : "(no LANG)");
  }
}

TEST(Locale, ThreadsShareTheCache) {
  std::vector<std::thread> threads;
  // The vector has its full size before any thread starts, and each thread writes only its own
  // element, so no lock is needed. The names are read after the joins.
  std::vector<std::string> names(8);
  for (int i = 0; i < 8; i++)
    threads.emplace_back([i, &names] {
      // Eight threads over four locales make two threads ask for each one, possibly while its
      // table is first being loaded.
      const LCID lcids[] = {0x0409, 0x0419, 0x0407, 0x040C};
      WCHAR buffer[40] = {};
      GetLocaleInfoW(lcids[i % 4], LOCALE_SMONTHNAME3, buffer, 40);
      names[i] = WideToUtf8(buffer);
    });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(names, (std::vector<std::string>{"March", "Март", "März", "Mars", "March", "Март", "März", "Mars"}));
}

}  // namespace
