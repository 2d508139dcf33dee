// The device's events as a calendar server sees them: appointments grouped
// by the UID of their event, each group's text and a digest of it that
// tells whether the event changed since the last sync.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/ical/ical.h"

namespace caldav {

struct LocalEvent {
  std::vector<pim::AppointmentRecord> appointments;
  std::string digest;
  // Kept as single appointments of a rule the device cannot repeat: their
  // text would not be the event the server has, so it is not sent.
  bool expanded = false;
};

// Every appointment of the store, by the UID of its event.
std::map<std::string, LocalEvent> ReadLocalEvents(pim::Store& store, const ical::DeviceZone& zone);

// The digest of an event's appointments: the same for the records a calendar
// maps to and for those the store gives back after saving them.
std::string EventDigest(std::vector<pim::AppointmentRecord> appointments, const ical::DeviceZone& zone);

}  // namespace caldav
