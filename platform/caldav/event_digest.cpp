#include "platform/caldav/event_digest.h"

#include <algorithm>
#include <cstdio>

namespace caldav {

std::string EventDigest(std::vector<pim::AppointmentRecord> appointments, const ical::DeviceZone& zone) {
  std::sort(appointments.begin(), appointments.end(),
            [](const pim::AppointmentRecord& a, const pim::AppointmentRecord& b) { return a.uid < b.uid; });
  uint64_t hash = 1469598103934665603ull;
  for (pim::AppointmentRecord& a : appointments) {
    pim::NormaliseForSave(&a);
    std::sort(a.exceptions.begin(), a.exceptions.end(),
              [](const pim::ExceptionRecord& x, const pim::ExceptionRecord& y) { return x.originalDay < y.originalDay; });
    // The stamp is the time of writing, not part of the event; the zone's
    // rules are the device's, the same for every event (its name is in the
    // events' times).
    const std::string text = ical::AppointmentEvents(a, zone);
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find('\n', at);
      end = end == std::string::npos ? text.size() : end + 1;
      if (text.compare(at, 8, "DTSTAMP:") != 0)
        for (size_t i = at; i < end; i++) hash = (hash ^ (unsigned char)text[i]) * 1099511628211ull;
      at = end;
    }
  }
  char digest[20];
  std::snprintf(digest, sizeof digest, "%016llx", (unsigned long long)hash);
  return digest;
}

std::map<std::string, LocalEvent> ReadLocalEvents(pim::Store& store, const ical::DeviceZone& zone) {
  std::map<std::string, LocalEvent> events;
  for (pim::AppointmentRecord& a : ical::ReadAppointments(store, pim::DayWindow())) {
    const std::string uid = ical::BaseUid(a.uid);
    LocalEvent& e = events[uid];
    e.expanded = e.expanded || uid != a.uid;
    e.appointments.push_back(std::move(a));
  }
  for (auto& [uid, e] : events) e.digest = EventDigest(e.appointments, zone);
  return events;
}

}  // namespace caldav
