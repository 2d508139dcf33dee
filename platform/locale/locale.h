// Locale items and date and time pictures. The user and the system default
// locale are both Device().locale (a BCP 47 tag such as "ru-RU"); the data
// comes from ICU.
#pragma once
#include <string>

#include "platform/base/error.h"
#include "platform/base/types.h"

typedef DWORD LCID;
typedef DWORD LCTYPE;
typedef WORD LANGID;

#define LOCALE_SYSTEM_DEFAULT 0x0800
#define LOCALE_USER_DEFAULT 0x0400
#define LOCALE_NEUTRAL 0x0000
#define LOCALE_INVARIANT 0x007F

// Flags that may be or-ed into an LCTYPE.
#define LOCALE_NOUSEROVERRIDE 0x80000000u
#define LOCALE_USE_CP_ACP 0x40000000u
#define LOCALE_RETURN_NUMBER 0x20000000u

#define LOCALE_ILANGUAGE 0x0001
#define LOCALE_SLANGUAGE 0x0002
#define LOCALE_SENGLANGUAGE 0x1001
#define LOCALE_SNATIVELANGNAME 0x0004
#define LOCALE_SLIST 0x000C
#define LOCALE_SDECIMAL 0x000E
#define LOCALE_STHOUSAND 0x000F
#define LOCALE_SDATE 0x001D
#define LOCALE_STIME 0x001E
#define LOCALE_SSHORTDATE 0x001F
#define LOCALE_SLONGDATE 0x0020
#define LOCALE_IDATE 0x0021
#define LOCALE_ILDATE 0x0022
#define LOCALE_ITIME 0x0023
#define LOCALE_S1159 0x0028
#define LOCALE_S2359 0x0029
#define LOCALE_SDAYNAME1 0x002A  // Monday ... LOCALE_SDAYNAME7 Sunday
#define LOCALE_SDAYNAME2 0x002B
#define LOCALE_SDAYNAME3 0x002C
#define LOCALE_SDAYNAME4 0x002D
#define LOCALE_SDAYNAME5 0x002E
#define LOCALE_SDAYNAME6 0x002F
#define LOCALE_SDAYNAME7 0x0030
#define LOCALE_SABBREVDAYNAME1 0x0031
#define LOCALE_SABBREVDAYNAME2 0x0032
#define LOCALE_SABBREVDAYNAME3 0x0033
#define LOCALE_SABBREVDAYNAME4 0x0034
#define LOCALE_SABBREVDAYNAME5 0x0035
#define LOCALE_SABBREVDAYNAME6 0x0036
#define LOCALE_SABBREVDAYNAME7 0x0037
#define LOCALE_SMONTHNAME1 0x0038
#define LOCALE_SMONTHNAME2 0x0039
#define LOCALE_SMONTHNAME3 0x003A
#define LOCALE_SMONTHNAME4 0x003B
#define LOCALE_SMONTHNAME5 0x003C
#define LOCALE_SMONTHNAME6 0x003D
#define LOCALE_SMONTHNAME7 0x003E
#define LOCALE_SMONTHNAME8 0x003F
#define LOCALE_SMONTHNAME9 0x0040
#define LOCALE_SMONTHNAME10 0x0041
#define LOCALE_SMONTHNAME11 0x0042
#define LOCALE_SMONTHNAME12 0x0043
#define LOCALE_SABBREVMONTHNAME1 0x0044
#define LOCALE_SABBREVMONTHNAME2 0x0045
#define LOCALE_SABBREVMONTHNAME3 0x0046
#define LOCALE_SABBREVMONTHNAME4 0x0047
#define LOCALE_SABBREVMONTHNAME5 0x0048
#define LOCALE_SABBREVMONTHNAME6 0x0049
#define LOCALE_SABBREVMONTHNAME7 0x004A
#define LOCALE_SABBREVMONTHNAME8 0x004B
#define LOCALE_SABBREVMONTHNAME9 0x004C
#define LOCALE_SABBREVMONTHNAME10 0x004D
#define LOCALE_SABBREVMONTHNAME11 0x004E
#define LOCALE_SABBREVMONTHNAME12 0x004F
#define LOCALE_STIMEFORMAT 0x1003
#define LOCALE_IFIRSTDAYOFWEEK 0x100C  // "0" Monday ... "6" Sunday
#define LOCALE_SNAME 0x005C             // the BCP 47 tag

// GetDateFormatW flags.
#define DATE_SHORTDATE 0x00000001
#define DATE_LONGDATE 0x00000002
// GetTimeFormatW flags.
#define TIME_NOMINUTESORSECONDS 0x00000001
#define TIME_NOSECONDS 0x00000002
#define TIME_NOTIMEMARKER 0x00000004
#define TIME_FORCE24HOURFORMAT 0x00000008

// The default for --locale, from the host environment: the first of LC_ALL,
// LC_TIME and LANG that names a locale ("ru_RU.UTF-8" gives "ru-RU");
// "en-US" when none does ("C" and "POSIX" do not).
std::string DefaultLocaleName();

// Both are the LCID of Device().locale (0x0409 for en-US, 0x0419 for ru-RU,
// 0x0407 for de-DE).
LCID GetUserDefaultLCID();
LCID GetSystemDefaultLCID();
LANGID GetUserDefaultLangID();
LANGID GetSystemDefaultLangID();

// Writes the item with its terminator and returns the characters written,
// terminator included. With chars 0 returns the size needed (data may be
// nullptr). Too small a buffer: 0 and ERROR_INSUFFICIENT_BUFFER. Unknown
// item or locale: 0 and ERROR_INVALID_PARAMETER (ERROR_INVALID_FLAGS is not
// distinguished).
int GetLocaleInfoW(LCID locale, LCTYPE item, LPWSTR data, int chars);

// Pictures: d dd ddd dddd M MM MMM MMMM y yy yyyy (GetDateFormatW),
// h hh H HH m mm s ss t tt (GetTimeFormatW), text between apostrophes copied
// ('' is one apostrophe), any other character copied. MMMM takes the
// locale's genitive month name when the picture has a day number (d or dd),
// as in ru-RU "5 января 2009". A null picture uses the locale's short (or,
// with DATE_LONGDATE, long) date pattern or its time pattern. A null date or
// time is the current local time. Result length rules as GetLocaleInfoW.
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, const WCHAR* picture,
                   LPWSTR out, int chars);
int GetTimeFormatW(LCID locale, DWORD flags, const SYSTEMTIME* time, const WCHAR* picture,
                   LPWSTR out, int chars);

#define GetLocaleInfo GetLocaleInfoW
#define GetDateFormat GetDateFormatW
#define GetTimeFormat GetTimeFormatW
