// What the device knows of one collection since its last sync: the
// server's sync token and, per member, its ETag, the UID of its event and a
// digest of the device's copy as it was then. Kept in the device's pim.db
// beside the appointments, so that one transaction writes both.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/base/sqlite_db.h"

namespace caldav {

struct ItemState {
  std::string path;    // the member's path on the server, percent-decoded
  std::string uid;
  std::string etag;
  std::string digest;  // empty: the device keeps nothing of it (not an event, unreadable)
};

struct CollectionState {
  std::string token;
  std::map<std::string, ItemState> items;  // by path
  // Versions a sync set out to send (path, digest) and did not see through:
  // found on the server later, they are the device's own.
  std::set<std::pair<std::string, std::string>> sending;
};

// The state of the collection at url; empty when it was never synced.
bool LoadState(SqliteDb& db, const std::string& url, CollectionState* state);

// Notes the versions about to be sent, in a transaction of its own, before
// they are sent.
bool SaveSending(SqliteDb& db, const std::string& url, const std::vector<ItemState>& versions);

// Writes the changes of one sync inside the caller's transaction; what was
// being sent is then known.
bool SaveState(SqliteDb& db, const std::string& url, const std::string& token,
               const std::map<std::string, ItemState>& written, const std::map<std::string, bool>& removed);

}  // namespace caldav
