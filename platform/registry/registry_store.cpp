#include "platform/registry/registry_store.h"

#include <cstdio>

#include "platform/base/device.h"
#include "platform/base/error.h"
#include "platform/base/wstr.h"
#include "platform/registry/registry.h"

namespace {

// The root ids must equal the constants in RegistryStore. UNIQUE treats null parents as distinct,
// so it is the fixed ids that let INSERT OR IGNORE add each root just once. SQLite carries out the
// cascades only on a connection with foreign keys enabled.
const char kSchema[] =
    "CREATE TABLE IF NOT EXISTS reg_keys("
    " id INTEGER PRIMARY KEY,"
    " parent INTEGER REFERENCES reg_keys(id) ON DELETE CASCADE,"
    " name TEXT NOT NULL, folded TEXT NOT NULL,"
    " UNIQUE(parent, folded));"
    "CREATE TABLE IF NOT EXISTS reg_values("
    " key INTEGER NOT NULL REFERENCES reg_keys(id) ON DELETE CASCADE,"
    " name TEXT NOT NULL, folded TEXT NOT NULL,"
    " type INTEGER NOT NULL, data BLOB NOT NULL,"
    " PRIMARY KEY(key, folded));"
    "CREATE TABLE IF NOT EXISTS reg_meta(name TEXT PRIMARY KEY, value TEXT);"
    "INSERT OR IGNORE INTO reg_keys(id, parent, name, folded) VALUES"
    " (1, NULL, 'HKEY_CLASSES_ROOT', 'hkey_classes_root'),"
    " (2, NULL, 'HKEY_CURRENT_USER', 'hkey_current_user'),"
    " (3, NULL, 'HKEY_LOCAL_MACHINE', 'hkey_local_machine');";

LONG StoreError(int sqliteCode) { return (LONG)SqliteToDeviceError(sqliteCode); }

// Empty steps are skipped, so leading, trailing and doubled backslashes do not matter: "\A\\B\"
// gives A and B, and an empty path gives no steps.
std::vector<std::u16string> SplitPath(const std::u16string& path) {
  std::vector<std::u16string> steps;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find(u'\\', start);
    if (end == std::u16string::npos) end = path.size();
    if (end > start) steps.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return steps;
}

// Expects the columns in the order name, type, data; a query that feeds it must select them that
// way.
void ReadValueRow(const SqliteStatement& row, RegistryValue* value) {
  value->name = Utf8ToWide(row.columnText(0));
  value->type = (DWORD)row.columnInt(1);
  const BYTE* data = (const BYTE*)row.columnBlob(2);
  value->data.assign(data, data + row.columnBytes(2));
}

}  // namespace

// The folded form is stored in the database and compared exactly, so a change to the folding would
// leave existing rows unreachable.
std::string RegistryFold(const std::u16string& name) {
  std::u16string folded = name;
  for (WCHAR& c : folded) c = WCharFoldCase(c);
  return WideToUtf8(folded);
}

RegistryStore& RegistryStore::Get() {
  static RegistryStore* store = new RegistryStore;  // used until the process ends
  return *store;
}

// Costs little when the right folder is already open. A failed open leaves the database closed, so
// the next call tries again.
LONG RegistryStore::ready() {
  if (db_.isOpen() && folder_ == Device().folder) return ERROR_SUCCESS;
  return open();
}

LONG RegistryStore::open() {
  db_.close();
  generation_++;
  folder_ = Device().folder;
  if (folder_.empty() || !CreateHostFolders(folder_)) return ERROR_ACCESS_DENIED;
  std::string path = folder_ + "/system.db";
  int rc = db_.open(path, true, &kSystemDbStamp);
  if (rc == SQLITE_OK) rc = createSchema();
  if (rc != SQLITE_OK) {
    if ((rc & 0xFF) == SQLITE_NOTADB || (rc & 0xFF) == SQLITE_CORRUPT)
      std::fprintf(stderr, "registry: %s is damaged and is left as it is\n", path.c_str());
    else if (rc != SQLITE_FORMAT)
      std::fprintf(stderr, "registry: %s cannot be opened: %s\n", path.c_str(), sqlite3_errstr(rc));
    db_.close();
    return StoreError(rc);
  }
  return ERROR_SUCCESS;
}

// A new device starts as a stock handheld: the shell's calendar entry names
// the built-in calendar.
int RegistryStore::createSchema() {
  // Tables, stock entry and seeded mark share one transaction, so an interruption cannot leave the
  // mark without the entry.
  SqliteTransaction transaction(db_);
  if (transaction.beginResult() != SQLITE_OK) return transaction.beginResult();
  int rc = db_.exec(kSchema);
  if (rc != SQLITE_OK) return rc;
  // The mark makes the stock entry a one-time gift: if it is deleted later, the next open does not
  // bring it back.
  SqliteStatement seeded(db_, "SELECT 1 FROM reg_meta WHERE name = 'seeded'");
  if (seeded.step() == SQLITE_ROW) return transaction.commit();
  int64_t calendar = 0;
  bool created = false;
  LONG error = walk(kLocalMachine, u"SOFTWARE\\Microsoft\\Shell\\RAI\\:MSCALENDAR", true, &calendar, &created);
  const char16_t kStock[] = u":MSPOUTLOOK calendar";
  // sizeof counts the terminator, so the stored text is 21 characters, or 42 bytes.
  if (error == ERROR_SUCCESS) error = setValue(calendar, u"1", REG_SZ, (const BYTE*)kStock, sizeof(kStock));
  // This function reports SQLite codes, so a device error from the two calls above is reduced to a
  // general one.
  if (error != ERROR_SUCCESS) return SQLITE_IOERR;
  SqliteStatement mark(db_, "INSERT INTO reg_meta(name, value) VALUES ('seeded', '1')");
  rc = mark.step();
  if (rc != SQLITE_DONE) return rc;
  return transaction.commit();
}

// Moves key down one level per step and sets found only on success. A path with no steps returns
// the starting key without looking it up.
LONG RegistryStore::walk(int64_t key, const std::u16string& path, bool create, int64_t* found,
                         bool* created) {
  *created = false;
  SqliteStatement find(db_, "SELECT id FROM reg_keys WHERE parent = ?1 AND folded = ?2");
  SqliteStatement insert(db_, "INSERT INTO reg_keys(parent, name, folded) VALUES (?1, ?2, ?3)");
  if (!find.ok() || !insert.ok()) return StoreError(sqlite3_errcode(db_.handle()));
  for (const std::u16string& step : SplitPath(path)) {
    // The limit applies to each step, not to the whole path: 255 characters pass, 256 do not.
    if (step.size() > REG_MAX_KEY_NAME) return ERROR_INVALID_PARAMETER;
    std::string folded = RegistryFold(step);
    // SQLite refuses new bindings on a statement that has returned a row and not been reset, so
    // the reset must come first on each round.
    find.reset();
    find.bind(1, key).bindText(2, folded);
    int rc = find.step();
    if (rc == SQLITE_ROW) {
      key = find.columnInt(0);
      continue;
    }
    if (rc != SQLITE_DONE) return StoreError(rc);
    if (!create) return ERROR_FILE_NOT_FOUND;
    insert.reset();
    insert.bind(1, key).bindText(2, WideToUtf8(step)).bindText(3, folded);
    rc = insert.step();
    if (rc != SQLITE_DONE) return StoreError(rc);
    // The id column is the table's rowid, so this is the new key's id. It must be read before
    // another insert on this connection.
    key = sqlite3_last_insert_rowid(db_.handle());
    *created = true;
  }
  *found = key;
  return ERROR_SUCCESS;
}

bool RegistryStore::exists(int64_t key) {
  SqliteStatement find(db_, "SELECT 1 FROM reg_keys WHERE id = ?1");
  find.bind(1, key);
  return find.step() == SQLITE_ROW;
}

// The name handed back is the stored spelling, which may differ in case from the one asked for.
LONG RegistryStore::getValue(int64_t key, const std::u16string& name, RegistryValue* value) {
  SqliteStatement get(db_, "SELECT name, type, data FROM reg_values WHERE key = ?1 AND folded = ?2");
  get.bind(1, key).bindText(2, RegistryFold(name));
  int rc = get.step();
  if (rc == SQLITE_DONE) return ERROR_FILE_NOT_FOUND;
  if (rc != SQLITE_ROW) return StoreError(rc);
  ReadValueRow(get, value);
  return ERROR_SUCCESS;
}

LONG RegistryStore::setValue(int64_t key, const std::u16string& name, DWORD type, const BYTE* data,
                             DWORD size) {
  // The first writer's spelling of the name stays, as key names do.
  SqliteStatement set(db_,
                      "INSERT INTO reg_values(key, name, folded, type, data) VALUES (?1, ?2, ?3, ?4, ?5)"
                      " ON CONFLICT(key, folded) DO UPDATE SET type = excluded.type, data = excluded.data");
  set.bind(1, key).bindText(2, WideToUtf8(name)).bindText(3, RegistryFold(name));
  set.bind(4, (int64_t)type).bindBlob(5, data, size);
  int rc = set.step();
  // The upsert absorbs a clash of names, so a constraint failure is taken to mean that the key's
  // row is gone, as when another process deleted it after the handle was checked.
  if (rc == SQLITE_CONSTRAINT) return ERROR_KEY_DELETED;
  return rc == SQLITE_DONE ? ERROR_SUCCESS : StoreError(rc);
}

LONG RegistryStore::deleteValue(int64_t key, const std::u16string& name) {
  SqliteStatement erase(db_, "DELETE FROM reg_values WHERE key = ?1 AND folded = ?2");
  erase.bind(1, key).bindText(2, RegistryFold(name));
  int rc = erase.step();
  if (rc != SQLITE_DONE) return StoreError(rc);
  return sqlite3_changes(db_.handle()) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
}

LONG RegistryStore::deleteKey(int64_t key) {
  // The parent test protects the roots: no row matches, the change count is 0 and the caller gets
  // ERROR_ACCESS_DENIED. Rows removed by a cascade are not in that count, so a whole subtree
  // counts as 1.
  SqliteStatement erase(db_, "DELETE FROM reg_keys WHERE id = ?1 AND parent IS NOT NULL");
  erase.bind(1, key);
  int rc = erase.step();
  if (rc != SQLITE_DONE) return StoreError(rc);
  return sqlite3_changes(db_.handle()) ? ERROR_SUCCESS : ERROR_ACCESS_DENIED;
}

// Sorting by the folded name ignores case: with values b, A and c, index 0 is A, 1 is b, 2 is c,
// and 3 gives ERROR_NO_MORE_ITEMS.
LONG RegistryStore::valueAt(int64_t key, DWORD index, RegistryValue* value) {
  SqliteStatement get(db_,
                      "SELECT name, type, data FROM reg_values WHERE key = ?1 ORDER BY folded LIMIT 1 OFFSET ?2");
  get.bind(1, key).bind(2, (int64_t)index);
  int rc = get.step();
  if (rc == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
  if (rc != SQLITE_ROW) return StoreError(rc);
  ReadValueRow(get, value);
  return ERROR_SUCCESS;
}

// Lists direct children only; to go deeper, the caller opens a child and enumerates that.
LONG RegistryStore::subKeyAt(int64_t key, DWORD index, std::u16string* name) {
  SqliteStatement get(db_,
                      "SELECT name FROM reg_keys WHERE parent = ?1 ORDER BY folded LIMIT 1 OFFSET ?2");
  get.bind(1, key).bind(2, (int64_t)index);
  int rc = get.step();
  if (rc == SQLITE_DONE) return ERROR_NO_MORE_ITEMS;
  if (rc != SQLITE_ROW) return StoreError(rc);
  *name = Utf8ToWide(get.columnText(0));
  return ERROR_SUCCESS;
}
