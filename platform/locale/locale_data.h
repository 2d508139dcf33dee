// The texts and patterns of one locale, read from ICU once and kept for the
// life of the process. Internal to platform/locale.
#pragma once
#include <string>

#include "platform/locale/locale.h"

struct LocaleData {
  std::string tag;  // BCP 47, as asked for
  LCID lcid = 0;
  std::u16string months[12];          // nominative, capitalised: stands alone in titles
  std::u16string genitiveMonths[12];  // as written after a day number
  std::u16string abbrevMonths[12];
  std::u16string days[7];  // Monday first, as the platform numbers them
  std::u16string abbrevDays[7];
  std::u16string am, pm;
  // Patterns in the platform's picture language (d M y h H m s t, quotes).
  std::u16string shortDate, longDate, timeFormat;
  std::u16string dateSeparator, timeSeparator;
  int shortDateOrder = 0;  // 0 month-day-year, 1 day-month-year, 2 year-month-day
  int longDateOrder = 0;
  bool hours24 = false;
  int firstDayOfWeek = 6;  // 0 Monday ... 6 Sunday
  std::u16string decimal, thousand, list;
  std::u16string languageName, englishLanguageName, nativeLanguageName;
};

// The data of an LCID; LOCALE_USER_DEFAULT, LOCALE_SYSTEM_DEFAULT and
// LOCALE_NEUTRAL name Device().locale. nullptr with ERROR_INVALID_PARAMETER
// for an unknown LCID. Safe from any thread.
const LocaleData* LocaleDataFor(LCID locale);

// Returns a text under the platform's result-length rules: characters
// written with the terminator, the size needed when chars is 0, 0 with
// ERROR_INSUFFICIENT_BUFFER when it does not fit.
int ReturnLocaleText(const std::u16string& text, LPWSTR out, int chars);
