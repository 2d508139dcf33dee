#include "tools/pimtool/pimtool_options.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/base/variant_time.h"
#include "platform/base/wstr.h"

bool ParseOptions(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions,
                  const std::vector<std::string>& flagOptions, ParsedOptions* out, std::string* error) {
  for (size_t i = 0; i < args.size(); i++) {
    const std::string& a = args[i];
    if (!ValidUtf8(a)) {
      *error = "an argument is not valid UTF-8";
      return false;
    }
    if (a.rfind("--", 0) != 0) {
      out->words.push_back(a);
      continue;
    }
    std::string name = a.substr(2);
    if (std::find(flagOptions.begin(), flagOptions.end(), name) != flagOptions.end()) {
      out->values[name] = std::string("1");  // a moved string: GCC 12 misjudges assign(const char*)
    } else if (std::find(valueOptions.begin(), valueOptions.end(), name) != valueOptions.end()) {
      if (i + 1 >= args.size()) {
        *error = "option " + a + " needs a value";
        return false;
      }
      if (!ValidUtf8(args[i + 1])) {
        *error = "the value of " + a + " is not valid UTF-8";
        return false;
      }
      out->values[name] = args[++i];
    } else {
      *error = "unknown option " + a;
      return false;
    }
  }
  return true;
}

namespace {

// Reads exactly count digits from position at; value is left alone on failure.
bool Digits(const std::string& text, size_t at, size_t count, int* value) {
  if (at + count > text.size()) return false;
  int v = 0;
  for (size_t i = at; i < at + count; i++) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + (text[i] - '0');
  }
  *value = v;
  return true;
}

}  // namespace

bool ParseDateTime(const std::string& text, bool allowDateOnly, DATE* out) {
  SYSTEMTIME t{};
  int year, month, day, hour = 0, minute = 0;
  // The order matters: the length is checked before text[4] and text[7] are read.
  if (!Digits(text, 0, 4, &year) || text.size() < 10 || text[4] != '-' || !Digits(text, 5, 2, &month) ||
      text[7] != '-' || !Digits(text, 8, 2, &day))
    return false;
  if (text.size() == 10) {
    if (!allowDateOnly) return false;
  } else if (text.size() != 16 || (text[10] != ' ' && text[10] != 'T') || !Digits(text, 11, 2, &hour) ||
             text[13] != ':' || !Digits(text, 14, 2, &minute)) {
    return false;
  }
  t.wYear = (WORD)year;
  t.wMonth = (WORD)month;
  t.wDay = (WORD)day;
  t.wHour = (WORD)hour;
  t.wMinute = (WORD)minute;
  // The conversion refuses impossible days (31 April) and times (25:00).
  return year >= 1900 && year <= 4500 && SystemTimeToVariantTime(&t, out);
}

bool ParseDate(const std::string& text, DATE* out) { return text.size() == 10 && ParseDateTime(text, true, out); }

bool ParseNumber(const std::string& text, long lo, long hi, long* out) {
  // Nine digits at most keep v within 999999999, which fits a 32-bit long. Signs are refused, so
  // the result is never negative.
  if (text.empty() || text.size() > 9) return false;
  long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

// Sunday is bit 0, so "Mon,Wed" gives 2 + 8 = 10. Names must match in case, and a repeated day
// changes nothing.
bool ParseDays(const std::string& text, long* mask) {
  static const char* kNames[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  long m = 0;
  size_t i = 0;
  // The test is <= so that an empty text or a trailing comma still yields an empty name, which is
  // refused. After the last name i is size + 1 and the loop ends.
  while (i <= text.size()) {
    size_t comma = text.find(',', i);
    if (comma == std::string::npos) comma = text.size();
    std::string name = text.substr(i, comma - i);
    int found = -1;
    for (int d = 0; d < 7; d++)
      if (name == kNames[d]) found = d;
    if (found < 0) return false;
    m |= 1L << found;
    i = comma + 1;
  }
  *mask = m;
  return m != 0;
}

std::string FormatDateTime(DATE date) {
  SYSTEMTIME t{};
  // A date that cannot be converted shows as dashes instead of failing.
  if (!VariantTimeToSystemTime(date, &t)) return "----------";
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour,
                t.wMinute);
  return text;
}

std::string Printable(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); i++) {
    const unsigned char c = (unsigned char)text[i];
    // C1 controls (U+0080-U+009F) are two bytes, 0xC2 and 0x80-0x9F.
    const bool c1 = c == 0xC2 && i + 1 < text.size() && (unsigned char)text[i + 1] >= 0x80 &&
                    (unsigned char)text[i + 1] <= 0x9F;
    if (c1) i++;
    out += c < 0x20 || c == 0x7F || c1 ? ' ' : (char)c;
  }
  return out;
}

bool ValidUtf8(const std::string& text) { return WideToUtf8(Utf8ToWide(text)) == text; }
