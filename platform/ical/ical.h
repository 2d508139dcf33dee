// iCalendar (RFC 5545) in and out of the appointment store, through libical:
// events mapped to appointments and back, time zones, and the identities
// (UIDs) that let the same calendar come in again without duplicates.
// Import and export read and write through the store, so its windows and
// other processes hear of every change.
#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pim/records.h"
#include "platform/pim/restriction.h"
#include "platform/pim/store.h"

struct _icaltimezone;

namespace ical {

// The wall clock the device keeps its appointments in. No zone at all
// (known() false) means times are floating: written and read as they stand.
class DeviceZone {
 public:
  bool known() const { return zone_ != nullptr; }
  bool utc() const { return utc_; }
  const std::string& name() const { return name_; }  // "Europe/Berlin", "UTC"
  _icaltimezone* zone() const { return zone_; }

 private:
  friend bool FindDeviceZone(const std::string&, DeviceZone*, std::string*);
  _icaltimezone* zone_ = nullptr;
  std::string name_;
  bool utc_ = false;
};

// name: an Olson name ("Europe/Berlin"), a desktop-style one ("W. Europe
// Standard Time") or "UTC"; empty for the host's zone (floating when the
// host names none that is known). False with a message for an unknown name.
bool FindDeviceZone(const std::string& name, DeviceZone* zone, std::string* error);

// Caps that refuse a hostile file before anything is allocated for it.
constexpr size_t kMaxFileBytes = 64u << 20;
constexpr size_t kMaxLineBytes = 4u << 20;  // one content line, unfolded
constexpr size_t kMaxLines = 1000000;       // content lines (properties) in a file
// A rule the device cannot repeat becomes at most this many single
// appointments, none later than ten years after the first.
constexpr size_t kMaxExpanded = 1000;
constexpr int kExpandYears = 10;

struct ReportLine {
  std::string uid;
  std::string text;  // the reason or what was done
};

struct ImportReport {
  size_t imported = 0;  // events new to the device
  size_t updated = 0;   // events the device had (by UID), written over
  std::vector<ReportLine> expanded;  // rules written as single appointments
  std::vector<ReportLine> skipped;   // events not brought in, with the reason
  std::vector<ReportLine> notes;     // brought in, with something to know
};

// Bad input: the 1-based line of the file and what is wrong there.
struct ParseError {
  long line = 0;
  std::string message;
};

// One event of a calendar (one UID) as the device keeps it: an appointment,
// a series with its changed and deleted occurrences, or the single
// appointments of a rule the device cannot repeat (their uids are the
// event's with "#" and the occurrence's time).
struct MappedEvent {
  std::string uid;
  std::vector<pim::AppointmentRecord> appointments;
};

// The UID of the event an appointment belongs to: its own, or an expanded
// occurrence's with the "#" and time cut off.
std::string BaseUid(const std::string& uid);

// done of total, now and then during long work (import and export).
typedef std::function<void(size_t done, size_t total)> Progress;

// Reads a calendar text and maps its events; touches no store. False with
// the line for bad input (not iCalendar, a broken line, a date that does not
// exist, an event without a start).
bool MapCalendar(std::string_view text, const DeviceZone& zone, std::vector<MappedEvent>* events,
                 ImportReport* report, ParseError* error, const Progress& progress = nullptr);

// Writes mapped events over the appointments that carry their UIDs (kept
// identifiers), creating the others and removing those of an event it no
// longer has (an event without appointments removes them all), in one
// transaction. False when the store refused; then nothing was written.
bool SaveMapped(pim::Store& store, std::vector<MappedEvent>* events, ImportReport* report);

enum class ImportResult { kDone, kBadInput, kStoreFailed };
// MapCalendar, then SaveMapped.
ImportResult ImportCalendar(pim::Store& store, std::string_view text, const DeviceZone& zone,
                            ImportReport* report, ParseError* error, const Progress& progress = nullptr);

// The appointments that touch the days of window (whole series), in start
// order, with their recipients.
std::vector<pim::AppointmentRecord> ReadAppointments(pim::Store& store, const pim::DayWindow& window);

// A calendar of appointments, given to write piece by piece (false from
// write stops it). Times are in zone with its VTIMEZONE, or floating.
bool WriteCalendar(const std::vector<pim::AppointmentRecord>& appointments, const DeviceZone& zone,
                   const std::function<bool(std::string_view)>& write, const Progress& progress = nullptr);

// One appointment (a series with its exceptions) as a calendar of its own.
std::string AppointmentCalendar(const pim::AppointmentRecord& appointment, const DeviceZone& zone);
// Its VEVENTs alone, without the calendar and the zone's VTIMEZONE around them.
std::string AppointmentEvents(const pim::AppointmentRecord& appointment, const DeviceZone& zone);

}  // namespace ical
