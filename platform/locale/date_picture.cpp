// GetDateFormatW and GetTimeFormatW: the platform's picture language over a
// locale's names.
#include <string>
#include <vector>

#include "platform/base/civil_date.h"
#include "platform/base/clock.h"
#include "platform/locale/date_fields.h"
#include "platform/locale/locale.h"
#include "platform/locale/locale_data.h"

namespace {

// Pads with zeros on the left but never cuts: Number(5, 2) is "05" and Number(12, 1) is "12", so a
// one-letter field still shows both digits of a larger value.
std::u16string Number(int value, int digits) {
  std::u16string text;
  for (char c : std::to_string(value)) text += (char16_t)c;
  while ((int)text.size() < digits) text.insert(text.begin(), u'0');
  return text;
}

// Removes every field of the letter, with the text that joins it to the
// field before (or, for a first field, the text after).
void DropFields(std::vector<PictureToken>* tokens, char16_t letter) {
  // In "h:mm:ss tt" the match on ss takes the colon before it along and leaves "h:mm tt"; dropping
  // mm next leaves "h tt". In "tt h:mm" the leading tt takes the space after it, so no blank opens
  // the result.
  for (size_t i = 0; i < tokens->size();) {
    if ((*tokens)[i].letter != letter) {
      i++;
      continue;
    }
    size_t from = i, to = i + 1;
    // The text before goes only if a field stands before it in turn; text that opens the picture
    // stays.
    if (i >= 2 && !(*tokens)[i - 1].letter && (*tokens)[i - 2].letter) {
      from = i - 1;
    } else if (i == 0 && to < tokens->size() && !(*tokens)[to].letter) {
      to++;
    }
    tokens->erase(tokens->begin() + from, tokens->begin() + to);
    // The token after the erased range has moved to this position, so the scan must look here
    // again.
    i = from;
  }
}

// The current time is stored in the caller's own variable, so the returned pointer is good only
// while that variable lives. Ranges are left for the callers to check.
const SYSTEMTIME* OrNow(const SYSTEMTIME* given, SYSTEMTIME* now) {
  if (given) return given;
  GetLocalTime(now);
  return now;
}

}  // namespace

// Neighbouring literal characters gather in one text token, quoted or not: "d 'de' MMMM" split by
// the date letters gives d, " de " and MMMM. DropFields relies on finding at most one text token
// between two fields of a fresh split.
std::vector<PictureToken> SplitPicture(std::u16string_view picture, std::u16string_view fields) {
  std::vector<PictureToken> tokens;
  auto addText = [&](char16_t c) {
    if (tokens.empty() || tokens.back().letter) tokens.push_back(PictureToken{});
    tokens.back().text += c;
  };
  for (size_t i = 0; i < picture.size();) {
    char16_t c = picture[i];
    if (c == u'\'') {
      // Tested before a quote is opened, since a doubled apostrophe out here is a literal in
      // itself.
      if (i + 1 < picture.size() && picture[i + 1] == u'\'') {
        addText(u'\'');
        i += 2;
        continue;
      }
      for (i++; i < picture.size(); i++) {
        if (picture[i] != u'\'') {
          addText(picture[i]);
        } else if (i + 1 < picture.size() && picture[i + 1] == u'\'') {
          // Inside a quote the doubled apostrophe does not end it: 'o''clock' yields o'clock.
          addText(u'\'');
          i++;
        } else {
          break;
        }
      }
      i++;  // the closing apostrophe (an open quote runs to the end)
      continue;
    }
    if (fields.find(c) == std::u16string_view::npos) {
      addText(c);
      i++;
      continue;
    }
    // The run length is kept uncapped; the code that writes the field decides what a long run
    // means.
    PictureToken field{c, 0, {}};
    while (i < picture.size() && picture[i] == c) field.count++, i++;
    tokens.push_back(field);
  }
  return tokens;
}

std::vector<PictureToken> SplitDatePicture(std::u16string_view picture) { return SplitPicture(picture, u"dMyg"); }

// ddd and dddd are weekday names and do not count. Position does not matter: "MMMM d" qualifies as
// well as "d MMMM".
bool HasDayNumber(const std::vector<PictureToken>& tokens) {
  for (const PictureToken& token : tokens)
    if (token.letter == u'd' && token.count <= 2) return true;
  return false;
}

std::u16string DateFieldText(LCID locale, const PictureToken& field, int year, int month, int day,
                             bool afterDayNumber) {
  const LocaleData* data = LocaleDataFor(locale);
  if (!data) return std::u16string();
  // The name tables start at Monday, so Sunday moves from 0 to 6 and Monday from 1 to 0.
  const int weekday = (civil::WeekdayOf(year, month, day) + 6) % 7;  // Monday first
  switch (field.letter) {
    case u'd':
      return field.count <= 2 ? Number(day, field.count)
           : field.count == 3 ? data->abbrevDays[weekday] : data->days[weekday];
    case u'M':
      return field.count <= 2 ? Number(month, field.count)
           : field.count == 3 ? data->abbrevMonths[month - 1]
           : afterDayNumber   ? data->genitiveMonths[month - 1] : data->months[month - 1];
    case u'y':
      // For 2009, y gives "9" and yy gives "09"; three or more letters give the whole year,
      // without padding.
      return field.count <= 2 ? Number(year % 100, field.count) : Number(year, 1);
  }
  return std::u16string();  // text, and eras: one era only
}

// The weekday name is worked out from year, month and day, so wDayOfWeek in the given date has no
// influence.
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, const WCHAR* picture, LPWSTR out,
                   int chars) {
  const LocaleData* data = LocaleDataFor(locale);
  if (!data) return 0;
  // A pattern flag next to an explicit picture would name two sources for the pattern, so it is
  // refused like an unknown bit or short and long together.
  bool badFlags = (flags & ~(DWORD)(DATE_SHORTDATE | DATE_LONGDATE | LOCALE_NOUSEROVERRIDE)) ||
                  ((flags & DATE_SHORTDATE) && (flags & DATE_LONGDATE)) ||
                  (picture && (flags & (DATE_SHORTDATE | DATE_LONGDATE)));
  SYSTEMTIME now;
  const SYSTEMTIME* when = OrNow(date, &now);
  int year = when->wYear, month = when->wMonth, day = when->wDay;
  // Must come before any field is written: DateFieldText indexes the month tables with month - 1.
  if (badFlags || year < 1 || year > 9999 || !civil::IsValidDate(year, month, day)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::u16string pattern = picture ? std::u16string(picture)
                         : (flags & DATE_LONGDATE) ? data->longDate : data->shortDate;
  const std::vector<PictureToken> tokens = SplitDatePicture(pattern);
  // Found from the whole picture before writing starts, because MMMM may come ahead of the day
  // number.
  const bool dayNumber = HasDayNumber(tokens);
  std::u16string result;
  for (const PictureToken& token : tokens)
    result += token.letter ? DateFieldText(locale, token, year, month, day, dayNumber) : token.text;
  return ReturnLocaleText(result, out, chars);
}

int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, const WCHAR* picture, LPWSTR out,
                   int chars) {
  const LocaleData* data = LocaleDataFor(locale);
  if (!data) return 0;
  const DWORD known = TIME_NOMINUTESORSECONDS | TIME_NOSECONDS | TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT |
                      LOCALE_NOUSEROVERRIDE;
  SYSTEMTIME now;
  const SYSTEMTIME* when = OrNow(time, &now);
  // Only the time of day is checked; the date members are not read.
  if ((flags & ~known) || when->wHour > 23 || when->wMinute > 59 || when->wSecond > 59) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Tokens own their text, so the temporary picture string may end with this statement.
  std::vector<PictureToken> tokens = SplitPicture(picture ? std::u16string(picture) : data->timeFormat, u"hHmst");
  if (flags & (TIME_NOSECONDS | TIME_NOMINUTESORSECONDS)) DropFields(&tokens, u's');
  if (flags & TIME_NOMINUTESORSECONDS) DropFields(&tokens, u'm');
  if (flags & TIME_NOTIMEMARKER) DropFields(&tokens, u't');

  int hour = when->wHour;
  const std::u16string& marker = hour < 12 ? data->am : data->pm;
  std::u16string result;
  for (const PictureToken& token : tokens) {
    // Longer runs are written as two digits, hhh like hh.
    int digits = token.count > 2 ? 2 : token.count;
    // Only the hour changes. The marker stays unless TIME_NOTIMEMARKER is given too, so 15:05 in
    // "h:mm tt" becomes "15:05" followed by the afternoon marker.
    char16_t letter = token.letter == u'h' && (flags & TIME_FORCE24HOURFORMAT) ? u'H' : token.letter;
    switch (letter) {
      case 0: result += token.text; break;
      // Hours 0 and 12 both show as 12, and 13 shows as 1.
      case u'h': result += Number(hour % 12 ? hour % 12 : 12, digits); break;
      case u'H': result += Number(hour, digits); break;
      case u'm': result += Number(when->wMinute, digits); break;
      case u's': result += Number(when->wSecond, digits); break;
      case u't': result += token.count == 1 ? marker.substr(0, 1) : marker; break;
    }
  }
  return ReturnLocaleText(result, out, chars);
}
