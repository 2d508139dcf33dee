/*
 * Builds the locale tables from ICU and keeps them for the life of the process. LocaleDataFor
 * turns an LCID into a language tag, looks the tag up in a cache under a lock and calls Build on a
 * miss. Build copies names and symbols out of ICU and translates its date and time patterns with
 * ToPicture; field order, separators and the 24-hour flag are then parsed from those pictures, so
 * they must be set after them. ReturnLocaleText is the common last step that puts a text into a
 * caller's buffer.
 */
#include "platform/locale/locale_data.h"

#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>

#include "platform/base/device.h"

namespace {

// The length is passed along because ICU does not promise a terminator after the buffer's text.
std::u16string Text(const icu::UnicodeString& text) {
  return std::u16string(text.getBuffer(), (size_t)text.length());
}

// A surrogate is half a character and has no title case of its own, so such a text is left as it
// is.
std::u16string Capitalised(std::u16string text) {
  if (!text.empty() && !U16_IS_SURROGATE(text[0])) text[0] = (char16_t)u_totitle(text[0]);
  return text;
}

// ICU's pattern letters turned into the platform's picture letters; fields
// the platform has no letter for (eras, zones) are left out. Quoted text
// keeps its quotes: both languages quote with apostrophes and write '' for one.
std::u16string ToPicture(const icu::UnicodeString& pattern) {
  std::u16string in = Text(pattern), out;
  for (size_t i = 0; i < in.size();) {
    char16_t c = in[i];
    if (c == u'\'') {
      // Ends on the closing apostrophe, stepping over doubled ones in pairs. If the quote is never
      // closed, end reaches the size and substr clamps the copy to what is there.
      size_t end = i + 1;
      while (end < in.size()) {
        if (in[end] == u'\'' && end + 1 < in.size() && in[end + 1] == u'\'') {
          end += 2;
        } else if (in[end] == u'\'') {
          break;
        } else {
          end++;
        }
      }
      out += in.substr(i, end + 1 - i);
      i = end + 1;
      continue;
    }
    bool letter = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (!letter) {
      out += c == 0x202F ? u' ' : c;  // CLDR's narrow no-break space before AM/PM
      i++;
      continue;
    }
    size_t run = 1;
    while (i + run < in.size() && in[i + run] == c) run++;
    i += run;
    switch (c) {
      // ICU's single y means the full year, whereas the platform's y is a short one, so anything
      // but yy becomes yyyy: "d/M/y" turns into "d/M/yyyy".
      case u'y': case u'u': case u'Y': out += run == 2 ? u"yy" : u"yyyy"; break;
      // Five letters are ICU's one-letter month name, for which the platform has no field; the
      // abbreviated name stands in.
      case u'M': case u'L': out += std::u16string(run > 4 ? 3 : run, u'M'); break;
      case u'd': out += std::u16string(run > 2 ? 2 : run, u'd'); break;
      // Up to three letters mean a short weekday name, four or more the full one.
      case u'E': case u'c': case u'e': out += run >= 4 ? u"dddd" : u"ddd"; break;
      // K counts hours 0 to 11 and k, below, 1 to 24; they take the nearest platform letter, h and
      // H.
      case u'h': case u'K': out += std::u16string(run > 2 ? 2 : run, u'h'); break;
      case u'H': case u'k': out += std::u16string(run > 2 ? 2 : run, u'H'); break;
      case u'm': out += std::u16string(run > 2 ? 2 : run, u'm'); break;
      case u's': out += std::u16string(run > 2 ? 2 : run, u's'); break;
      case u'a': case u'b': case u'B': out += u"tt"; break;
      // For instance "M/d/y G" comes out as "M/d/yyyy " and loses its last space in the trimming
      // below.
      default: break;
    }
  }
  // A dropped field may leave a stray separator at either end.
  while (!out.empty() && (out.back() == u' ' || out.back() == u',')) out.pop_back();
  while (!out.empty() && (out.front() == u' ' || out.front() == u',')) out.erase(0, 1);
  return out;
}

// Order of month, day and year in a picture: 0 M-D-Y, 1 D-M-Y, 2 Y-M-D.
int DateOrder(const std::u16string& picture) {
  // npos is the largest value, so a field that is absent compares as coming last; an empty picture
  // gives 0.
  size_t month = std::u16string::npos, day = std::u16string::npos, year = std::u16string::npos;
  bool quoted = false;
  for (size_t i = 0; i < picture.size(); i++) {
    char16_t c = picture[i];
    // A doubled apostrophe flips the state twice and so leaves it unchanged.
    if (c == u'\'') quoted = !quoted;
    if (quoted) continue;
    if (c == u'M' && month == std::u16string::npos) month = i;
    if (c == u'y' && year == std::u16string::npos) year = i;
    // A day number, not a weekday name (ddd, dddd).
    if (c == u'd' && day == std::u16string::npos) {
      size_t run = 1;
      while (i + run < picture.size() && picture[i + run] == u'd') run++;
      if (run <= 2) day = i;
      // Skips the rest of the run, or the last two letters of dddd would be taken for a day
      // number. In "dddd, d MMMM yyyy" the day is found at 6 and the month at 8, which gives 1.
      i += run - 1;
    }
  }
  if (year < month && year < day) return 2;
  if (day < month) return 1;
  return 0;
}

// The literal text that follows the first field of a picture whose letter is
// one of fields, up to the next field: the separator of its parts.
std::u16string Separator(const std::u16string& picture, const std::u16string& fields) {
  // "dd.MM.yyyy" gives "." and "yy. M. d." gives ". ", space included. A picture without any of
  // the fields gives an empty text.
  size_t i = picture.find_first_of(fields);
  if (i == std::u16string::npos) return u"";
  char16_t field = picture[i];
  while (i < picture.size() && picture[i] == field) i++;
  std::u16string separator;
  for (; i < picture.size(); i++) {
    char16_t c = picture[i];
    if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')) break;
    if (c != u'\'') separator += c;
  }
  return separator;
}

// Quoted letters are passed over, so an H inside literal text does not count. ToPicture has
// already turned k into H.
bool Has24HourField(const std::u16string& picture) {
  bool quoted = false;
  for (char16_t c : picture) {
    if (c == u'\'') quoted = !quoted;
    if (!quoted && c == u'H') return true;
  }
  return false;
}

// Returns null when the tag is malformed or ICU lacks the language; LocaleDataFor decides whether
// to fall back.
std::unique_ptr<LocaleData> Build(const std::string& tag) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
  if (U_FAILURE(status) || locale.isBogus()) return nullptr;
  status = U_ZERO_ERROR;
  icu::DateFormatSymbols symbols(locale, status);
  // ICU answers a language it has no data for with the host's default
  // locale or its root data; neither is the language asked for.
  if (U_FAILURE(status)) return nullptr;
  // Only the language is compared, so a known language with an unfamiliar region is still
  // accepted.
  if (std::strcmp(symbols.getLocale(ULOC_VALID_LOCALE, status).getLanguage(), locale.getLanguage()) != 0)
    return nullptr;

  auto data = std::make_unique<LocaleData>();
  data->tag = tag;
  // Is 0 when ICU has no LCID for the locale; GetUserDefaultLCID checks for that.
  data->lcid = uloc_getLCID(locale.getName());
  int32_t count = 0;
  using Symbols = icu::DateFormatSymbols;
  const icu::UnicodeString* names = symbols.getMonths(count, Symbols::STANDALONE, Symbols::WIDE);
  // The array belongs to symbols, hence the copies. The bound of 12 protects the tables from
  // calendars that have a thirteenth month.
  for (int i = 0; i < 12 && i < count; i++) data->months[i] = Capitalised(Text(names[i]));
  names = symbols.getMonths(count, Symbols::FORMAT, Symbols::WIDE);
  // The format form is the one used next to a day number and keeps its case: ru-RU has "января"
  // here and "Январь" in months.
  for (int i = 0; i < 12 && i < count; i++) data->genitiveMonths[i] = Text(names[i]);
  names = symbols.getMonths(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
  for (int i = 0; i < 12 && i < count; i++) data->abbrevMonths[i] = Text(names[i]);
  // ICU numbers weekdays from 1 = Sunday; the platform from Monday.
  names = symbols.getWeekdays(count, Symbols::FORMAT, Symbols::WIDE);
  // Element 0 of ICU's array is unused. Sunday, names[1], goes to slot 6 and Monday, names[2], to
  // slot 0.
  for (int i = 0; i < 7 && i + 1 < count; i++) data->days[(i + 6) % 7] = Text(names[i + 1]);
  names = symbols.getWeekdays(count, Symbols::STANDALONE, Symbols::ABBREVIATED);
  for (int i = 0; i < 7 && i + 1 < count; i++) data->abbrevDays[(i + 6) % 7] = Text(names[i + 1]);
  names = symbols.getAmPmStrings(count);
  if (count >= 2) {
    data->am = Text(names[0]);
    data->pm = Text(names[1]);
  }

  icu::UnicodeString pattern;
  std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
  // Only SimpleDateFormat can give its pattern. If creation fails or yields another class, the
  // cast gives null and the picture keeps its initial value.
  if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get())) data->shortDate = ToPicture(simple->toPattern(pattern));
  format.reset(icu::DateFormat::createDateInstance(icu::DateFormat::kFull, locale));
  if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get())) data->longDate = ToPicture(simple->toPattern(pattern));
  format.reset(icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
  if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format.get())) data->timeFormat = ToPicture(simple->toPattern(pattern));
  data->shortDateOrder = DateOrder(data->shortDate);
  data->longDateOrder = DateOrder(data->longDate);
  data->dateSeparator = Separator(data->shortDate, u"dMy");
  data->timeSeparator = Separator(data->timeFormat, u"hH");
  data->hours24 = Has24HourField(data->timeFormat);

  status = U_ZERO_ERROR;
  std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(locale, status));
  // ICU's 1 for Sunday becomes 6 and its 2 for Monday becomes 0, the numbering of
  // LOCALE_IFIRSTDAYOFWEEK.
  if (U_SUCCESS(status)) data->firstDayOfWeek = ((int)calendar->getFirstDayOfWeek(status) + 5) % 7;

  status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols numbers(locale, status);
  if (U_SUCCESS(status)) {
    data->decimal = Text(numbers.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    data->thousand = Text(numbers.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
  }
  // Where the comma is the decimal sign, a list needs another mark to keep "1,5;2" readable.
  // Depends on decimal having been set above.
  data->list = data->decimal == u"," ? u";" : u",";
  icu::UnicodeString name;
  // Each call overwrites name and returns it, so its text is copied out before the next call
  // reuses it.
  data->languageName = Capitalised(Text(locale.getDisplayLanguage(locale, name)));
  data->nativeLanguageName = data->languageName;
  data->englishLanguageName = Text(locale.getDisplayLanguage(icu::Locale::getEnglish(), name));
  return data;
}

// Locale tag of an LCID that is not a default.
std::string TagOfLcid(LCID lcid) {
  // Goes through ICU's own id: 0x0419 gives "ru_RU", then "ru-RU". A failure at either step gives
  // an empty tag, for which LocaleDataFor builds nothing.
  char id[ULOC_FULLNAME_CAPACITY] = {};
  char tag[ULOC_FULLNAME_CAPACITY] = {};
  UErrorCode status = U_ZERO_ERROR;
  uloc_getLocaleForLCID(lcid, id, sizeof(id), &status);
  if (U_FAILURE(status) || !*id) return "";
  status = U_ZERO_ERROR;
  uloc_toLanguageTag(id, tag, sizeof(tag), true, &status);
  return U_SUCCESS(status) ? tag : "";
}

}  // namespace

const LocaleData* LocaleDataFor(LCID locale) {
  static std::mutex lock;
  // Never freed, and entries are never removed, so the returned pointers stay good after the lock
  // is released.
  static auto* cache = new std::map<std::string, std::unique_ptr<LocaleData>>;
  bool isDefault = locale == LOCALE_USER_DEFAULT || locale == LOCALE_SYSTEM_DEFAULT || locale == LOCALE_NEUTRAL;
  std::lock_guard<std::mutex> guard(lock);
  // The device locale is read at each call, so a changed default leads to another entry. Default
  // and explicit ids with the same tag share one. The mask keeps the language and sort bits of the
  // LCID.
  std::string tag = isDefault ? Device().locale : TagOfLcid(locale & 0xFFFFF);
  auto it = cache->find(tag);
  if (it == cache->end()) {
    std::unique_ptr<LocaleData> data = tag.empty() ? nullptr : Build(tag);
    // An unknown default still gives the device texts to show.
    if (!data && isDefault) data = Build("en-US");
    // Failures are stored too, as null, so a tag that cannot be built is tried once; the error is
    // still set at each request.
    it = cache->emplace(tag, std::move(data)).first;
  }
  if (!it->second) SetLastError(ERROR_INVALID_PARAMETER);
  return it->second.get();
}

int ReturnLocaleText(const std::u16string& text, LPWSTR out, int chars) {
  // The count includes the terminator, so a two-letter text needs 3. When the buffer is too small
  // nothing is written, not even a shortened text.
  int needed = (int)text.size() + 1;
  if (chars < 0 || (chars > 0 && !out)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (chars == 0) return needed;
  if (chars < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  text.copy(out, text.size());
  // copy writes no terminator of its own.
  out[text.size()] = 0;
  return needed;
}
