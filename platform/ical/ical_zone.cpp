/*
 * Finds libical zones by name, converts libical times to the device's date numbers and back, and
 * tests whether two zones keep the same clock. Device names and TZIDs the calendar does not define
 * go through NamedZone. A DeviceZone with no zone is floating: conversions to the device then use
 * the host's C library, and times made from device dates carry no zone. Zones are borrowed
 * pointers that nothing here frees.
 */
#include "platform/ical/ical_zone.h"

#include <time.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <cctype>
#include <cmath>
#include <map>
#include <memory>

#include "platform/base/civil_date.h"
#include "platform/base/variant_time.h"
#include "platform/pim/recurrence.h"

namespace ical {
namespace {

bool IsUtcName(const std::string& name) {
  return name == "UTC" || name == "Etc/UTC" || name == "GMT" || name == "Etc/GMT" || name == "Z";
}

// libical reads a zone it does not have from the file the name gives
// under the system's zone folder: only names of zones may get that far.
bool ZoneFileName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name.find("..") != std::string::npos) return false;
  for (char c : name)
    if (!std::isalnum((unsigned char)c) && c != '/' && c != '_' && c != '-' && c != '+') return false;
  return true;
}

// The names of UTC all give libical's one UTC zone, so FindDeviceZone can recognise it by
// comparing pointers.
icaltimezone* Builtin(const std::string& name) {
  if (IsUtcName(name)) return icaltimezone_get_utc_timezone();
  return ZoneFileName(name) ? icaltimezone_get_builtin_timezone(name.c_str()) : nullptr;
}

// The Olson zone ICU gives for a desktop-style name, or "".
std::string OlsonOfWindowsName(const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString id;
  icu::TimeZone::getIDForWindowsID(icu::UnicodeString::fromUTF8(name), nullptr, id, status);
  std::string olson;
  if (U_SUCCESS(status)) id.toUTF8String(olson);
  return olson;
}

// Offsets from UTC, in seconds, at a moment.
int ZoneOffset(const icaltimezone* zone, time_t moment) {
  // The moment is broken down in UTC, so the hour a zone repeats in autumn stays unambiguous.
  icaltimetype t = icaltime_from_timet_with_zone(moment, 0, icaltimezone_get_utc_timezone());
  int daylight = 0;
  return icaltimezone_get_utc_offset_of_utc_time(const_cast<icaltimezone*>(zone), &t, &daylight);
}

int DeviceOffset(const DeviceZone& device, time_t moment) {
  if (device.known()) return ZoneOffset(device.zone(), moment);
  struct tm local;
  localtime_r(&moment, &local);
  return (int)local.tm_gmtoff;
}

}  // namespace

// The name is tried as it stands, then as a desktop name: "Eastern Standard Time" has spaces, so
// Builtin refuses it and ICU supplies America/New_York. Last come the endings of a path, dropping
// one leading part at a time. An ending must still hold a slash, so the loop does not try a bare
// "New_York".
icaltimezone* NamedZone(const char* name) {
  if (!name || !*name) return nullptr;
  const std::string text = name;
  if (icaltimezone* z = Builtin(text)) return z;
  const std::string olson = OlsonOfWindowsName(text);
  if (!olson.empty())
    if (icaltimezone* z = Builtin(olson)) return z;
  // Some calendars prefix the Olson name with a path of their own
  // ("/mozilla.org/20050126_1/America/New_York").
  for (size_t slash = text.find('/'); slash != std::string::npos; slash = text.find('/', slash + 1))
    if (slash + 1 < text.size() && text.find('/', slash + 1) != std::string::npos)
      if (icaltimezone* z = Builtin(text.substr(slash + 1))) return z;
  return nullptr;
}

// The calendar's own VTIMEZONE comes first, because a TZID is a label defined by its file and may
// differ from a known zone of that name.
icaltimezone* ZoneOfTzid(icalcomponent* calendar, const char* tzid) {
  if (!tzid || !*tzid) return nullptr;
  if (calendar)
    if (icaltimezone* z = icalcomponent_get_timezone(calendar, tzid)) return z;
  return NamedZone(tzid);
}

bool FindDeviceZone(const std::string& name, DeviceZone* zone, std::string* error) {
  *zone = DeviceZone();
  std::string wanted = name;
  if (wanted.empty()) {
    std::unique_ptr<icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
    icu::UnicodeString id;
    if (host) host->getID(id);
    id.toUTF8String(wanted);
    if (wanted.empty() || wanted == "Etc/Unknown") return true;  // floating
  }
  icaltimezone* found = NamedZone(wanted.c_str());
  if (!found) {
    // An unknown zone is an error only if the caller named it; failing to identify the host's zone
    // leaves the device floating.
    if (name.empty()) return true;  // a host zone no zone data knows: floating
    *error = "unknown time zone " + name;
    return false;
  }
  zone->zone_ = found;
  zone->utc_ = found == icaltimezone_get_utc_timezone();
  const char* location = icaltimezone_get_location(found);
  // libical's location is preferred, so a desktop name is kept under its Olson name.
  zone->name_ = zone->utc_ ? "UTC" : location && *location ? location : wanted;
  return true;
}

// All-day dates and times without a zone keep their fields, since they mean the same wall clock
// everywhere.
bool ToDevice(icaltimetype t, const DeviceZone& device, double* date) {
  if (!t.is_date && t.zone) {
    if (device.known()) {
      t = icaltime_convert_to_zone(t, device.zone());
    } else {
      // No zone data for the device: its wall clock is the host's C library's.
      time_t moment = icaltime_as_timet_with_zone(t, t.zone);
      struct tm local;
      localtime_r(&moment, &local);
      t.year = local.tm_year + 1900;
      t.month = local.tm_mon + 1;
      t.day = local.tm_mday;
      t.hour = local.tm_hour;
      t.minute = local.tm_min;
      t.second = local.tm_sec;
    }
  }
  // WallClock has to come before DayOf, as it is what fills *date.
  return t.year >= 1900 && t.year <= 4500 && WallClock(t, date) && civil::DayOf(*date) <= pim::kLastSerial;
}

bool WallClock(icaltimetype t, double* date) {
  // Negative fields must be stopped before the casts below: as a WORD, -1 would turn into 65535.
  // Days past a month's end are left to SystemTimeToVariantTime.
  if (t.year < 1 || t.year > 9999 || t.month < 1 || t.month > 12 || t.day < 1 || t.hour < 0 || t.minute < 0 ||
      t.second < 0)
    return false;
  SYSTEMTIME s{};
  s.wYear = (WORD)t.year;
  s.wMonth = (WORD)t.month;
  s.wDay = (WORD)t.day;
  if (!t.is_date) {
    s.wHour = (WORD)t.hour;
    s.wMinute = (WORD)t.minute;
    // Using 59 keeps 23:59:60 on its own day.
    s.wSecond = (WORD)(t.second == 60 ? 59 : t.second);  // a leap second
  }
  return SystemTimeToVariantTime(&s, date);
}

// With isDate the time of day is dropped and no zone is set. A timed value gets the device's zone,
// or floats if there is none.
icaltimetype FromDevice(double date, bool isDate, const DeviceZone& device) {
  SYSTEMTIME s{};
  VariantTimeToSystemTime(isDate ? std::floor(date) : date, &s);
  icaltimetype t = isDate ? icaltime_null_date() : icaltime_null_time();
  t.year = s.wYear;
  t.month = s.wMonth;
  t.day = s.wDay;
  if (!isDate) {
    t.hour = s.wHour;
    t.minute = s.wMinute;
    t.second = s.wSecond;
    if (device.known()) t.zone = device.zone();
  }
  return t;
}

// The span is widened to whole calendar years, so a difference in March counts even for a series
// that starts in June. Answers are kept by zone pointer and year, so a zone must stay alive while
// this object is in use.
bool ZoneAgreement::Agrees(const icaltimezone* zone, int64_t firstDay, int64_t lastDay) {
  if (!zone || zone == device_.zone()) return true;
  const int firstYear = civil::CivilFromSerial(firstDay).year;
  const int lastYear = civil::CivilFromSerial(lastDay).year;
  for (int year = firstYear; year <= lastYear; year++) {
    auto known = years_.find({zone, year});
    if (known == years_.end()) known = years_.emplace(std::make_pair(zone, year), YearAgrees(zone, year)).first;
    if (!known->second) return false;
  }
  return true;
}

// Both clocks are read at each midnight (UTC); on a day where either
// changed, every quarter of an hour, as zones change on such steps.
bool ZoneAgreement::YearAgrees(const icaltimezone* zone, int year) {
  const time_t first = (time_t)civil::DaysFromCivil(year, 1, 1) * 86400;
  const time_t last = (time_t)civil::DaysFromCivil(year + 1, 1, 1) * 86400;
  int zoneBefore = ZoneOffset(zone, first), deviceBefore = DeviceOffset(device_, first);
  if (zoneBefore != deviceBefore) return false;
  // The loop runs through the next year's first midnight, so a change on 31 December is seen too.
  for (time_t day = first + 86400; day <= last; day += 86400) {
    const int zoneNow = ZoneOffset(zone, day), deviceNow = DeviceOffset(device_, day);
    if (zoneNow != deviceNow) return false;
    // Equal midnights can hide a difference: if both zones change on one day, one at 01:00 UTC and
    // the other at 02:00, they disagree only from 01:00 to 01:45 of the quarters tested.
    if (zoneNow != zoneBefore || deviceNow != deviceBefore)
      for (time_t moment = day - 86400 + 900; moment < day; moment += 900)
        if (ZoneOffset(zone, moment) != DeviceOffset(device_, moment)) return false;
    zoneBefore = zoneNow;
    deviceBefore = deviceNow;
  }
  return true;
}

}  // namespace ical
