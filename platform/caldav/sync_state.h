// What the device knows of one collection since its last sync: the
// server's sync token and, per member, its ETag, the UID of its event and a
// digest of the device's copy as it was then. Kept in the device's pim.db
// beside the appointments, so that one transaction writes both.
#pragma once
#include <cstdint>
#include <map>
#include <string>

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
};

// The state of the collection at url; empty when it was never synced.
bool LoadState(SqliteDb& db, const std::string& url, CollectionState* state);

// Writes the changes of one sync inside the caller's transaction.
bool SaveState(SqliteDb& db, const std::string& url, const std::string& token,
               const std::map<std::string, ItemState>& written, const std::map<std::string, bool>& removed);

}  // namespace caldav
