// Two-way sync of the device's appointments with one calendar collection
// of a CalDAV server (RFC 4791), its changes found through the collection's
// sync token (RFC 6578) or, on a server without one, its members' ETags.
// One event is one resource on the server, its UID kept. The store's
// changes and the sync state are written in one transaction at the end, so
// a sync stopped at any point leaves both as they were and the next one
// finds its way.
#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/ical/ical.h"

namespace caldav {

struct Account {
  std::string url;       // the calendar collection
  std::string user;      // empty: no login
  std::string password;  // never written anywhere
};

struct SyncReport {
  size_t sent = 0;             // events written to the server
  size_t received = 0;         // events written to the device
  size_t deletedHere = 0;      // events removed from the device
  size_t deletedThere = 0;     // events removed from the server
  size_t requests = 0;         // HTTP requests made
  // Both sides changed: uid the event (the server's version kept), text
  // naming the device's copy saved beside it.
  std::vector<ical::ReportLine> conflicts;
  std::vector<ical::ReportLine> notes;  // events left alone, with the reason
};

// what: "receiving" or "sending"; done of total events.
typedef std::function<void(const char* what, size_t done, size_t total)> SyncProgress;

enum class SyncResult {
  kDone,
  kRefused,      // a wrong URL, a refused login, not a CalDAV calendar, a server gone: nothing changed here
  kStoreFailed,  // the store refused the changes: nothing changed here
};

// The subject mark of a device's copy saved beside the server's version.
extern const char16_t kConflictMark[];

SyncResult Sync(pim::Store& store, const Account& account, const ical::DeviceZone& zone, SyncReport* report,
                std::string* error, const SyncProgress& progress = nullptr);

}  // namespace caldav
