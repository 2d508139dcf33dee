#include "platform/caldav/sync_state.h"

namespace caldav {
namespace {

const char kSchema[] =
    "CREATE TABLE IF NOT EXISTS caldav_collections(id INTEGER PRIMARY KEY, url TEXT NOT NULL UNIQUE,"
    " sync_token TEXT NOT NULL DEFAULT '');"
    "CREATE TABLE IF NOT EXISTS caldav_items(collection INTEGER NOT NULL, path TEXT NOT NULL,"
    " uid TEXT NOT NULL, etag TEXT NOT NULL, digest TEXT NOT NULL, PRIMARY KEY(collection, path));"
    "CREATE TABLE IF NOT EXISTS caldav_sending(collection INTEGER NOT NULL, path TEXT NOT NULL,"
    " digest TEXT NOT NULL, PRIMARY KEY(collection, path, digest));";

bool HasTable(SqliteDb& db, const char* name) {
  SqliteStatement st(db, "SELECT 1 FROM sqlite_master WHERE name = ?1");
  st.bindText(1, name);
  return st.step() == SQLITE_ROW;
}

int64_t CollectionId(SqliteDb& db, const std::string& url) {
  SqliteStatement st(db, "SELECT id FROM caldav_collections WHERE url = ?1");
  st.bindText(1, url);
  return st.step() == SQLITE_ROW ? st.columnInt(0) : 0;
}

// The collection's row, made when missing; 0 when the store refused.
int64_t EnsureCollection(SqliteDb& db, const std::string& url) {
  if (db.exec(kSchema) != SQLITE_OK) return 0;
  SqliteStatement st(db, "INSERT OR IGNORE INTO caldav_collections(url) VALUES(?1)");
  st.bindText(1, url);
  return st.step() == SQLITE_DONE ? CollectionId(db, url) : 0;
}

}  // namespace

bool LoadState(SqliteDb& db, const std::string& url, CollectionState* state) {
  *state = CollectionState();
  if (!HasTable(db, "caldav_items")) return true;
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
  if (rc != SQLITE_DONE) return false;
  if (!HasTable(db, "caldav_sending")) return true;
  SqliteStatement sending(db, "SELECT path, digest FROM caldav_sending WHERE collection = ?1");
  sending.bind(1, CollectionId(db, url));
  while ((rc = sending.step()) == SQLITE_ROW) state->sending.emplace(sending.columnText(0), sending.columnText(1));
  return rc == SQLITE_DONE;
}

bool SaveSending(SqliteDb& db, const std::string& url, const std::vector<ItemState>& versions) {
  SqliteTransaction tx(db);
  const int64_t id = tx.beginResult() == SQLITE_OK ? EnsureCollection(db, url) : 0;
  if (id == 0) return false;
  SqliteStatement write(db, "INSERT OR IGNORE INTO caldav_sending(collection, path, digest) VALUES(?1, ?2, ?3)");
  for (const ItemState& v : versions) {
    write.reset();
    write.bind(1, id).bindText(2, v.path).bindText(3, v.digest);
    if (write.step() != SQLITE_DONE) return false;
  }
  return tx.commit() == SQLITE_OK;
}

bool SaveState(SqliteDb& db, const std::string& url, const std::string& token,
               const std::map<std::string, ItemState>& written, const std::map<std::string, bool>& removed) {
  const int64_t id = EnsureCollection(db, url);
  if (id == 0) return false;
  {
    SqliteStatement st(db, "UPDATE caldav_collections SET sync_token = ?1 WHERE id = ?2");
    st.bindText(1, token).bind(2, id);
    if (st.step() != SQLITE_DONE) return false;
    SqliteStatement sent(db, "DELETE FROM caldav_sending WHERE collection = ?1");
    sent.bind(1, id);
    if (sent.step() != SQLITE_DONE) return false;
  }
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
