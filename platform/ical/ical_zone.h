// Time zones of calendar files and of the device, and times between the two.
#pragma once
#include <libical/ical.h>

#include <cstdint>
#include <map>

#include "platform/ical/ical.h"

namespace ical {

// A zone by name: Olson, desktop-style ("W. Europe Standard Time") or UTC;
// nullptr when no zone data knows it.
icaltimezone* NamedZone(const char* name);
// The zone a TZID names: the calendar's own VTIMEZONE first.
icaltimezone* ZoneOfTzid(icalcomponent* calendar, const char* tzid);

// The device's wall-clock time of a value as a variant time: dates and
// floating times as they stand, zoned ones converted. False for a day that
// does not exist or lies outside the store's years.
bool ToDevice(icaltimetype t, const DeviceZone& device, double* date);
// A value's own wall clock as a variant time, as it stands; false for a day
// or time that does not exist.
bool WallClock(icaltimetype t, double* date);
// A variant time of the device's wall clock as a value in its zone (UTC
// written as such, floating without a zone); a whole day when isDate.
icaltimetype FromDevice(double date, bool isDate, const DeviceZone& device);

// Whether zones show the device's wall clock on every day from firstDay to
// lastDay (day serials), so that a rule's days and times need no moving.
// Worked out once per zone and year; the zones must outlive it.
class ZoneAgreement {
 public:
  explicit ZoneAgreement(const DeviceZone& device) : device_(device) {}
  bool Agrees(const icaltimezone* zone, int64_t firstDay, int64_t lastDay);

 private:
  bool YearAgrees(const icaltimezone* zone, int year);
  const DeviceZone& device_;
  std::map<std::pair<const icaltimezone*, int>, bool> years_;
};

}  // namespace ical
