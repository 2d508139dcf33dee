#include "platform/caldav/sync_state.h"

namespace caldav {
namespace {

const char kSchema[] =
    "CREATE TABLE IF NOT EXISTS caldav_collections(id INTEGER PRIMARY KEY, url TEXT NOT NULL UNIQUE,"
    " sync_token TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE IF NOT EXISTS caldav_items(collection INTEGER NOT NULL, path TEXT NOT NULL,"
    " uid TEXT NOT NULL, etag TEXT NOT NULL, digest TEXT NOT NULL, PRIMARY KEY(collection, path));";

bool HasTables(SqliteDb& db) {
  SqliteStatement st(db, "SELECT 1 FROM sqlite_master WHERE name = 'caldav_items'");
  return st.step() == SQLITE_ROW;
}

int64_t CollectionId(SqliteDb& db, const std::string& url) {
  SqliteStatement st(db, "SELECT id FROM caldav_collections WHERE url = ?1");
  st.bindText(1, url);
  return st.step() == SQLITE_ROW ? st.columnInt(0) : 0;
}

}  // namespace

bool LoadState(SqliteDb& db, const std::string& url, CollectionState* state) {
  *state = CollectionState();
  if (!HasTables(db)) return true;
  SqliteStatement token(db, "SELECT sync_token FROM caldav_collections WHERE url = ?1");
  token.bindText(1, url);
  if (token.step() != SQLITE_ROW) return true;
  state->token = token.columnText(0);
  SqliteStatement items(db, "SELECT path, uid, etag, digest FROM caldav_items WHERE collection = ?1");
  items.bind(1, CollectionId(db, url));
  int rc;
  while ((rc = items.step()) == SQLITE_ROW) {
    ItemState item{items.columnText(0), items.columnText(1), items.columnText(2), items.columnText(3)};
    state->items[item.path] = item;
  }
  return rc == SQLITE_DONE;
}

bool SaveState(SqliteDb& db, const std::string& url, const std::string& token,
               const std::map<std::string, ItemState>& written, const std::map<std::string, bool>& removed) {
  if (db.exec(kSchema) != SQLITE_OK) return false;
  {
    SqliteStatement st(db, "INSERT INTO caldav_collections(url, sync_token) VALUES(?1, ?2)"
                           " ON CONFLICT(url) DO UPDATE SET sync_token = excluded.sync_token");
    st.bindText(1, url).bindText(2, token);
    if (st.step() != SQLITE_DONE) return false;
  }
  const int64_t id = CollectionId(db, url);
  SqliteStatement remove(db, "DELETE FROM caldav_items WHERE collection = ?1 AND path = ?2");
  for (const auto& [path, gone] : removed) {
    remove.reset();
    remove.bind(1, id).bindText(2, path);
    if (remove.step() != SQLITE_DONE) return false;
  }
  SqliteStatement write(db, "REPLACE INTO caldav_items(collection, path, uid, etag, digest) VALUES(?1,?2,?3,?4,?5)");
  for (const auto& [path, item] : written) {
    write.reset();
    write.bind(1, id).bindText(2, path).bindText(3, item.uid).bindText(4, item.etag).bindText(5, item.digest);
    if (write.step() != SQLITE_DONE) return false;
  }
  return true;
}

}  // namespace caldav
