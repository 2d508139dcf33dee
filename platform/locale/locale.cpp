/*
 * Answers locale queries by picking fields out of the LocaleData that LocaleDataFor supplies for
 * an LCID and writing them to the caller's buffer. An item query looks up the data, strips the
 * flag bits, chooses the field and hands it to ReturnLocaleText or, for numbers, ReturnNumber; in
 * both, a size of 0 asks for the length needed. The default ids are read from the same data.
 * DefaultLocaleName stands apart: it reads only the environment and needs no locale data.
 */
#include "platform/locale/locale.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/locale/locale_data.h"

namespace {

// "ru_RU.UTF-8@euro" -> "ru-RU"; empty for "C", "POSIX" and anything odd.
std::string TagOfPosixLocale(const char* value) {
  if (!value) return "";
  // Cutting at the first dot or @ comes before the name tests, so "C.UTF-8" is recognised as "C".
  std::string name(value, std::strcspn(value, ".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "";
  for (char& c : name) {
    if (c == '_') c = '-';
    // The cast matters: isalnum is undefined for a negative char, which a byte above 127 can be.
    if (!std::isalnum((unsigned char)c) && c != '-') return "";
  }
  return name;
}

int ReturnNumber(DWORD number, LCTYPE item, LPWSTR out, int chars) {
  // The binary form fills the buffer with the DWORD itself, counted in characters: 4 bytes take 2,
  // and no terminator follows. The copy goes through memcpy because a WCHAR buffer need not be
  // aligned for a DWORD.
  if (item & LOCALE_RETURN_NUMBER) {
    const int needed = (int)(sizeof(DWORD) / sizeof(WCHAR));
    if (chars == 0) return needed;
    if (chars < needed || !out) {
      SetLastError(chars < needed ? ERROR_INSUFFICIENT_BUFFER : ERROR_INVALID_PARAMETER);
      return 0;
    }
    std::memcpy(out, &number, sizeof(number));
    return needed;
  }
  std::u16string text;
  for (char c : std::to_string(number)) text += (char16_t)c;
  return ReturnLocaleText(text, out, chars);
}

}  // namespace

std::string DefaultLocaleName() {
  // A variable that is unset or yields no tag does not end the search: LC_ALL=C with
  // LANG=de_DE.UTF-8 gives "de-DE".
  for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
    std::string tag = TagOfPosixLocale(std::getenv(variable));
    if (!tag.empty()) return tag;
  }
  return "en-US";
}

// When the device's tag is unknown, LocaleDataFor falls back to en-US data, and the id returned is
// then that of en-US.
LCID GetUserDefaultLCID() {
  const LocaleData* data = LocaleDataFor(LOCALE_USER_DEFAULT);
  // A language without an LCID still answers to the default.
  return data && data->lcid ? data->lcid : LOCALE_USER_DEFAULT;
}

LCID GetSystemDefaultLCID() { return GetUserDefaultLCID(); }
// The low 16 bits of an LCID are its language id; the sort order above them is dropped.
LANGID GetUserDefaultLangID() { return (LANGID)(GetUserDefaultLCID() & 0xFFFF); }
LANGID GetSystemDefaultLangID() { return GetUserDefaultLangID(); }

int GetLocaleInfoW(LCID locale, LCTYPE item, LPWSTR data, int chars) {
  const LocaleData* found = LocaleDataFor(locale);
  if (!found) return 0;
  const LocaleData& d = *found;
  // The flags share the value with the item number, so they must be cleared before the comparisons
  // below. The unstripped item is what ReturnNumber gets, since it looks for LOCALE_RETURN_NUMBER.
  LCTYPE type = item & ~(LOCALE_NOUSEROVERRIDE | LOCALE_USE_CP_ACP | LOCALE_RETURN_NUMBER);
  // Name items are numbered consecutively, so the distance from the first is the table index:
  // 0x003A - 0x0038 = 2, the third month. Months come in their standalone form here, not the
  // genitive.
  if (type >= LOCALE_SMONTHNAME1 && type <= LOCALE_SMONTHNAME12)
    return ReturnLocaleText(d.months[type - LOCALE_SMONTHNAME1], data, chars);
  if (type >= LOCALE_SABBREVMONTHNAME1 && type <= LOCALE_SABBREVMONTHNAME12)
    return ReturnLocaleText(d.abbrevMonths[type - LOCALE_SABBREVMONTHNAME1], data, chars);
  if (type >= LOCALE_SDAYNAME1 && type <= LOCALE_SDAYNAME7)
    return ReturnLocaleText(d.days[type - LOCALE_SDAYNAME1], data, chars);
  if (type >= LOCALE_SABBREVDAYNAME1 && type <= LOCALE_SABBREVDAYNAME7)
    return ReturnLocaleText(d.abbrevDays[type - LOCALE_SABBREVDAYNAME1], data, chars);
  switch (type) {
    case LOCALE_ILANGUAGE: {
      // As text this item is four hex digits, "0419" for ru-RU, while ReturnNumber would write
      // decimal "1049". Only the binary form can go through it.
      if (item & LOCALE_RETURN_NUMBER) return ReturnNumber(d.lcid & 0xFFFF, item, data, chars);
      char hex[8];
      std::snprintf(hex, sizeof(hex), "%04x", (unsigned)(d.lcid & 0xFFFF));
      return ReturnLocaleText(std::u16string(hex, hex + 4), data, chars);
    }
    case LOCALE_SLANGUAGE: return ReturnLocaleText(d.languageName, data, chars);
    case LOCALE_SENGLANGUAGE: return ReturnLocaleText(d.englishLanguageName, data, chars);
    case LOCALE_SNATIVELANGNAME: return ReturnLocaleText(d.nativeLanguageName, data, chars);
    case LOCALE_SNAME: return ReturnLocaleText(std::u16string(d.tag.begin(), d.tag.end()), data, chars);
    case LOCALE_SLIST: return ReturnLocaleText(d.list, data, chars);
    case LOCALE_SDECIMAL: return ReturnLocaleText(d.decimal, data, chars);
    case LOCALE_STHOUSAND: return ReturnLocaleText(d.thousand, data, chars);
    case LOCALE_SDATE: return ReturnLocaleText(d.dateSeparator, data, chars);
    case LOCALE_STIME: return ReturnLocaleText(d.timeSeparator, data, chars);
    case LOCALE_SSHORTDATE: return ReturnLocaleText(d.shortDate, data, chars);
    case LOCALE_SLONGDATE: return ReturnLocaleText(d.longDate, data, chars);
    case LOCALE_STIMEFORMAT: return ReturnLocaleText(d.timeFormat, data, chars);
    case LOCALE_IDATE: return ReturnNumber((DWORD)d.shortDateOrder, item, data, chars);
    case LOCALE_ILDATE: return ReturnNumber((DWORD)d.longDateOrder, item, data, chars);
    case LOCALE_ITIME: return ReturnNumber(d.hours24 ? 1 : 0, item, data, chars);
    case LOCALE_IFIRSTDAYOFWEEK: return ReturnNumber((DWORD)d.firstDayOfWeek, item, data, chars);
    case LOCALE_S1159: return ReturnLocaleText(d.am, data, chars);
    case LOCALE_S2359: return ReturnLocaleText(d.pm, data, chars);
    default: SetLastError(ERROR_INVALID_PARAMETER); return 0;
  }
}
