// wnsprintfW: the wsprintf subset the program uses, into a bounded buffer.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/base/wstr.h"

namespace {

// Writes into the caller's buffer and drops whatever does not fit.
struct Sink {
  WCHAR* buffer;
  size_t capacity;
  size_t length = 0;
  bool full = false;

  void Put(WCHAR c) {
    if (length + 1 < capacity)
      buffer[length++] = c;
    else
      full = true;
  }
  void Repeat(WCHAR c, int64_t count) {
    for (; count > 0 && !full; count--) Put(c);
  }
  void Put(std::u16string_view text) {
    for (size_t i = 0; i < text.size() && !full; i++) Put(text[i]);
  }
};

struct Conversion {
  bool left = false;
  bool zero = false;
  int64_t width = 0;
  int64_t precision = -1;  // none
};

// One converted field: sign, then body, padded to the width. Zero padding goes
// between the sign and the body.
void PutField(Sink& out, const Conversion& conv, std::u16string_view sign, std::u16string_view body,
              bool zeroAllowed) {
  const int64_t pad = conv.width - (int64_t)(sign.size() + body.size());
  if (conv.left) {
    out.Put(sign);
    out.Put(body);
    out.Repeat(u' ', pad);
  } else if (conv.zero && zeroAllowed) {
    out.Put(sign);
    out.Repeat(u'0', pad);
    out.Put(body);
  } else {
    out.Repeat(u' ', pad);
    out.Put(sign);
    out.Put(body);
  }
}

void PutInteger(Sink& out, const Conversion& conv, bool negative, uint64_t magnitude, unsigned base,
                bool upper) {
  const char* digitChars = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  WCHAR buffer[64];  // 64 bits in base 10 or 16
  WCHAR* const end = buffer + 64;
  WCHAR* first = end;
  for (; magnitude; magnitude /= base) *--first = (WCHAR)digitChars[magnitude % base];
  std::u16string_view digits(first, (size_t)(end - first));
  // The precision is the minimum number of digits; zero shows as "0" unless it is 0.
  const int64_t minDigits = conv.precision < 0 ? 1 : conv.precision;
  std::u16string padded;
  if ((int64_t)digits.size() < minDigits) {
    padded.assign((size_t)(minDigits - (int64_t)digits.size()), u'0');
    padded += digits;
    digits = padded;
  }
  PutField(out, conv, negative ? u"-" : u"", digits, conv.precision < 0);
}

void PutFloat(Sink& out, const Conversion& conv, double value) {
  // Digits past a double's precision carry no information; the cap bounds the work.
  const int precision = conv.precision < 0 ? 6 : (int)std::min<int64_t>(conv.precision, 64);
  char narrow[400];  // the largest double has 309 integer digits
  const int n = std::snprintf(narrow, sizeof narrow, "%.*f", precision, value);
  std::u16string text;
  for (int i = 0; i < n && i < (int)sizeof narrow - 1; i++) text.push_back((WCHAR)narrow[i]);
  std::u16string_view body = text;
  std::u16string_view sign;
  if (!body.empty() && body[0] == u'-') {
    sign = body.substr(0, 1);
    body.remove_prefix(1);
  }
  PutField(out, conv, sign, body, std::isfinite(value));
}

void PutString(Sink& out, const Conversion& conv, const WCHAR* s) {
  if (!s) s = u"(null)";
  size_t length = 0;  // never reads past the precision: the text may be unterminated there
  while ((conv.precision < 0 || (int64_t)length < conv.precision) && s[length]) length++;
  PutField(out, conv, u"", std::u16string_view(s, length), false);
}

bool IsDigit(WCHAR c) { return c >= u'0' && c <= u'9'; }

// Reads a decimal number or '*'; saturates instead of overflowing.
int64_t ReadCount(const WCHAR*& p, va_list& args) {
  if (*p == u'*') {
    p++;
    return va_arg(args, int);
  }
  int64_t n = 0;
  for (; IsDigit(*p); p++) n = std::min<int64_t>(n * 10 + (*p - u'0'), INT32_MAX);
  return n;
}

}  // namespace

int wvnsprintfW(WCHAR* buffer, int capacity, const WCHAR* format, va_list args) {
  if (!buffer || capacity <= 0) return 0;
  Sink out{buffer, (size_t)capacity};
  va_list ap;
  va_copy(ap, args);
  for (const WCHAR* p = format ? format : u""; *p && !out.full; p++) {
    if (*p != u'%') {
      out.Put(*p);
      continue;
    }
    const WCHAR* start = p++;
    Conversion conv;
    for (;; p++) {
      if (*p == u'-') conv.left = true;
      else if (*p == u'0') conv.zero = true;
      else break;
    }
    conv.width = ReadCount(p, ap);
    if (conv.width < 0) {  // a negative '*' width means left-justified
      conv.left = true;
      conv.width = -conv.width;
    }
    if (*p == u'.') {
      p++;
      conv.precision = ReadCount(p, ap);
      if (conv.precision < 0) conv.precision = -1;  // a negative '*' precision is none
    }
    // 'l' is 32 bits as on the handheld; 'h' narrows integers to 16 bits.
    bool shortInt = false;
    for (; *p == u'l' || *p == u'h'; p++) shortInt = *p == u'h';
    switch (*p) {
      case u'd':
      case u'i': {
        int64_t v = va_arg(ap, int);
        if (shortInt) v = (int16_t)v;
        PutInteger(out, conv, v < 0, v < 0 ? (uint64_t)-v : (uint64_t)v, 10, false);
        break;
      }
      case u'u':
      case u'x':
      case u'X': {
        uint64_t v = va_arg(ap, unsigned);
        if (shortInt) v = (uint16_t)v;
        PutInteger(out, conv, false, v, *p == u'u' ? 10 : 16, *p == u'X');
        break;
      }
      case u'c': {
        const WCHAR c = (WCHAR)va_arg(ap, int);
        PutField(out, conv, u"", std::u16string_view(&c, 1), false);
        break;
      }
      case u's':
        PutString(out, conv, va_arg(ap, const WCHAR*));
        break;
      case u'f':
        PutFloat(out, conv, va_arg(ap, double));
        break;
      case u'%':
        out.Put(u'%');
        break;
      default:  // not a conversion: shown as written
        out.Put(std::u16string_view(start, (size_t)(p - start) + (*p ? 1 : 0)));
        if (!*p) p--;
        break;
    }
  }
  va_end(ap);
  // A cut must not leave half of a surrogate pair.
  if (out.full && out.length > 0 && buffer[out.length - 1] >= 0xD800 && buffer[out.length - 1] <= 0xDBFF)
    out.length--;
  buffer[out.length] = 0;
  return (int)out.length;
}

int wnsprintfW(WCHAR* buffer, int capacity, const WCHAR* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = wvnsprintfW(buffer, capacity, format, args);
  va_end(args);
  return n;
}
