#include "platform/cedb/cedb_volume.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/base/device.h"
#include "platform/base/wstr.h"

namespace {

// Marks a file as a volume of this device ("TBXV" in the file header).
const int kVolumeApplicationId = 0x54425856;

// Records and databases share one sequence of object identifiers.
const char kSchema[] =
    "CREATE TABLE IF NOT EXISTS cedb_objects("
    " oid INTEGER PRIMARY KEY AUTOINCREMENT,"
    " db INTEGER REFERENCES cedb_objects(oid) ON DELETE CASCADE);"  // NULL: a database
    "CREATE INDEX IF NOT EXISTS cedb_objects_db ON cedb_objects(db);"
    "CREATE TABLE IF NOT EXISTS cedb_databases("
    " oid INTEGER PRIMARY KEY REFERENCES cedb_objects(oid) ON DELETE CASCADE,"
    " name BLOB NOT NULL UNIQUE, type INTEGER NOT NULL, flags INTEGER NOT NULL,"
    " sorts BLOB NOT NULL, modified INTEGER NOT NULL, version INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE IF NOT EXISTS cedb_props("
    " record INTEGER NOT NULL REFERENCES cedb_objects(oid) ON DELETE CASCADE,"
    " propid INTEGER NOT NULL, value NOT NULL,"
    " PRIMARY KEY(record, propid)) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS cedb_meta(name TEXT PRIMARY KEY, value);";

// The stock labels of a new device's category list.
const char16_t* const kStockCategories[] = {u"Business", u"Holiday", u"Personal", u"Ideas",
                                             u"Phone Calls", u"Miscellaneous"};

// Together with the process id it makes temporary names distinct, so threads creating the same
// volume at once do not build in one file.
std::atomic<unsigned> tempSerial{0};

// Decides which field of StoredProp is in use. BindProp and ReadProp both ask it, so a value is
// read back in the form in which it was written.
bool IsTextOrBlob(CEPROPID propid) {
  WORD type = TypeFromPropID(propid);
  return type == CEVT_LPWSTR || type == CEVT_BLOB;
}

void BindProp(SqliteStatement& statement, int index, const StoredProp& prop) {
  if (IsTextOrBlob(prop.propid)) {
    statement.bindBlob(index, prop.bytes.data(), prop.bytes.size());
  } else {
    statement.bind(index, prop.number);
  }
}

void ReadProp(const SqliteStatement& row, int column, CEPROPID propid, StoredProp* prop) {
  prop->propid = propid;
  if (IsTextOrBlob(propid)) {
    const BYTE* data = (const BYTE*)row.columnBlob(column);
    // An empty value has a length of 0, so the range is empty and nothing is read through the
    // pointer.
    prop->bytes.assign(data, data + row.columnBytes(column));
  } else {
    prop->number = row.columnInt(column);
  }
}

// The raw bytes of the UTF-16 units in host order, without a terminator. Names are stored and
// looked up in this form, so both sides must use it.
std::vector<BYTE> NameBytes(const std::u16string& name) {
  return std::vector<BYTE>((const BYTE*)name.data(), (const BYTE*)(name.data() + name.size()));
}

int64_t NowAsFileTime() {
  auto since1970 = std::chrono::system_clock::now().time_since_epoch();
  // FILETIME counts 100-nanosecond steps from 1601, so microseconds are multiplied by 10 and the
  // distance from 1601 to 1970 is added. One second after the start of 1970 becomes 10000000 plus
  // that constant.
  return std::chrono::duration_cast<std::chrono::microseconds>(since1970).count() * 10 + 116444736000000000LL;
}

void ReportDamaged(const std::string& path, const char* why) {
  std::fprintf(stderr, "cedb: %s is not a usable database volume (%s); the file is left as it is\n",
               path.c_str(), why);
}

// Checks the file header without opening the file for writing: an SQLite
// file in write-ahead-log mode that carries the volume mark.
const char* HeaderProblem(const std::string& path, DWORD* error) {
  // Plain read-only access comes before SQLite is involved, so a foreign file gets no -wal or -shm
  // companions and no change. A missing file is told apart from one that exists but cannot be
  // opened.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    *error = errno == ENOENT || errno == ENOTDIR ? ERROR_FILE_NOT_FOUND : ERROR_DISK_FULL;
    return "cannot be read";
  }
  unsigned char header[100] = {};
  ssize_t n = ::read(fd, header, sizeof(header));
  ::close(fd);
  *error = ERROR_INVALID_PARAMETER;
  // The 16 bytes compared include the terminating zero of the literal, which is part of SQLite's
  // signature. A file shorter than the 100-byte header fails here too, and *error already holds
  // the code for these refusals.
  if (n < (ssize_t)sizeof(header) || std::memcmp(header, "SQLite format 3", 16) != 0) return "not a database file";
  // Bytes 18 and 19 are the write and read format versions of the SQLite header; 2 in both stands
  // for write-ahead logging.
  if (header[18] != 2 || header[19] != 2) return "unexpected journal mode";
  // The application id is stored big-endian at offset 68, so it is put together byte by byte,
  // whatever the host's byte order.
  int id = (header[68] << 24) | (header[69] << 16) | (header[70] << 8) | header[71];
  if (id != kVolumeApplicationId) return "not a database volume";
  *error = ERROR_SUCCESS;
  return nullptr;
}

}  // namespace

DWORD VolumeError(int sqliteCode) {
  // The low byte is the primary result code; extended codes add detail above it.
  // SQLITE_IOERR_FSYNC, 1034, is 4 * 256 + 10 and so becomes SQLITE_IOERR. SQLITE_ROW and
  // SQLITE_DONE have no case and would come out as errors, so callers test for them first.
  switch (sqliteCode & 0xFF) {
    case SQLITE_OK: return ERROR_SUCCESS;
    case SQLITE_FULL: return ERROR_DISK_FULL;
    case SQLITE_NOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    // A store that cannot be written counts as full: the platform knows no other word for it.
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_IOERR: return ERROR_DISK_FULL;
    default: return ERROR_INVALID_PARAMETER;  // damaged, busy beyond the timeout, misuse
  }
}

// Also used on results that may be good, such as that of a commit: SQLITE_OK passes through as
// ERROR_SUCCESS.
DWORD Volume::failure(int sqliteCode) {
  int code = sqliteCode & 0xFF;
  if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) ReportDamaged(path_, "damaged");
  return VolumeError(sqliteCode);
}

std::shared_ptr<Volume> Volume::OpenFile(const std::string& hostPath, DWORD* error) {
  if (const char* problem = HeaderProblem(hostPath, error)) {
    if (*error == ERROR_INVALID_PARAMETER) ReportDamaged(hostPath, problem);
    return nullptr;
  }
  auto volume = std::make_shared<Volume>();
  volume->path_ = hostPath;
  int rc = volume->db_.open(hostPath, false);
  if (rc == SQLITE_OK) {
    SqliteStatement check(volume->db_, "PRAGMA quick_check");
    rc = check.step();
    if (rc == SQLITE_ROW && check.columnText(0) != "ok") rc = SQLITE_CORRUPT;
  }
  if (rc == SQLITE_ROW || rc == SQLITE_OK) {
    SqliteStatement tables(volume->db_,
                           "SELECT count(*) FROM sqlite_master WHERE name IN "
                           "('cedb_objects', 'cedb_databases', 'cedb_props', 'cedb_meta')");
    rc = tables.step() == SQLITE_ROW && tables.columnInt(0) == 4 ? SQLITE_OK : SQLITE_CORRUPT;
  }
  if (rc != SQLITE_OK) {
    // Only a file that fails its check is damaged; one the full disk keeps
    // from opening is not.
    const int code = rc & 0xFF;
    const bool damaged = code != SQLITE_NOMEM && code != SQLITE_FULL;
    if (damaged) ReportDamaged(hostPath, "damaged");
    *error = damaged ? ERROR_INVALID_PARAMETER : VolumeError(rc);
    return nullptr;
  }
  *error = ERROR_SUCCESS;
  return volume;
}

DWORD Volume::CreateFile(const std::string& hostPath) {
  size_t slash = hostPath.rfind('/');
  std::string folder = slash == std::string::npos ? "." : hostPath.substr(0, slash);
  // A name without a slash belongs to the current folder. Apart from lack of memory, failing to
  // make the folder is reported as a full store.
  if (!CreateHostFolders(folder)) return GetLastError() == ERROR_NOT_ENOUGH_MEMORY ? ERROR_NOT_ENOUGH_MEMORY : ERROR_DISK_FULL;
  // Built aside and linked into place whole, so no one ever sees half a volume
  // and an existing file is never replaced.
  std::string temp = hostPath + ".new-" + std::to_string(::getpid()) + "-" + std::to_string(tempSerial++);
  int rc;
  {
    // The block destroys the database object before the file gets its final name. The companions
    // of the temporary file are deleted below and do not move with it, so the content has to be in
    // the main file by then.
    SqliteDb db;
    rc = db.open(temp, true);
    if (rc == SQLITE_OK) rc = db.exec(kSchema);
    if (rc == SQLITE_OK) rc = db.exec(("PRAGMA application_id=" + std::to_string(kVolumeApplicationId)).c_str());
  }
  DWORD error = VolumeError(rc);
  if (error == ERROR_SUCCESS && ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, hostPath.c_str(), RENAME_NOREPLACE) != 0) {
    // File systems without the no-replace rename still refuse to link over a name.
    bool linked = errno == EINVAL && ::link(temp.c_str(), hostPath.c_str()) == 0;
    // errno comes from the rename, or from link() if that was tried, so an existing target gives
    // ERROR_ALREADY_EXISTS by either way.
    if (!linked) error = errno == EEXIST ? ERROR_ALREADY_EXISTS : ERROR_DISK_FULL;
  }
  // After a rename the temporary name is already gone and unlink does nothing; after a link this
  // removes the second name. On failure it clears away the unfinished file.
  for (const char* suffix : {"", "-wal", "-shm"}) ::unlink((temp + suffix).c_str());
  if (error == ERROR_SUCCESS) {
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);  // the new name survives a crash
      ::close(dir);
    }
  }
  return error;
}

std::shared_ptr<Volume> Volume::OpenObjectStore(const std::string& folder, DWORD* error) {
  if (folder.empty() || !CreateHostFolders(folder)) {
    *error = ERROR_DISK_FULL;
    return nullptr;
  }
  auto volume = std::make_shared<Volume>();
  volume->path_ = folder + "/system.db";
  int rc = volume->db_.open(volume->path_, true, &kSystemDbStamp);
  *error = rc == SQLITE_OK ? volume->createSchema(true) : volume->failure(rc);
  return *error == ERROR_SUCCESS ? volume : nullptr;
}

DWORD Volume::createSchema(bool objectStore) {
  // Runs without lock_, as OpenObjectStore has not yet handed the volume to anyone. The schema,
  // the stock categories and the mark are committed together, so an interrupted first start begins
  // again from nothing.
  SqliteTransaction transaction(db_);
  int rc = transaction.beginResult();
  if (rc == SQLITE_OK) rc = db_.exec(kSchema);
  if (rc != SQLITE_OK) return failure(rc);
  if (objectStore) {
    // The mark, not the presence of the category database, decides about seeding, so a category
    // list deleted later does not come back at the next start.
    SqliteStatement seeded(db_, "SELECT 1 FROM cedb_meta WHERE name = 'seeded'");
    if (seeded.step() != SQLITE_ROW) {
      DWORD error = seedCategories();
      if (error != ERROR_SUCCESS) return error;
      SqliteStatement mark(db_, "INSERT INTO cedb_meta(name, value) VALUES ('seeded', 1)");
      if ((rc = mark.step()) != SQLITE_DONE) return failure(rc);
    }
  }
  return failure(transaction.commit());
}

// The device's category list as the personal-information programs keep it:
// label, label number, in use, and counts of appointments, tasks and contacts.
DWORD Volume::seedCategories() {
  // The low word of a property identifier is its type: 0x001F is a text and 0x0002, in the
  // identifiers below, a 16-bit integer.
  SORTORDERSPEC byLabel = {0x4001001F, 0};
  CEOID database = 0;
  DWORD error = insertDatabase(u"Categories Database", 0, 0, {byLabel}, &database);
  short number = 1;
  for (const char16_t* label : kStockCategories) {
    // Catches a failed insertDatabase as well as a failed record, so the first error ends the loop
    // and is returned.
    if (error != ERROR_SUCCESS) break;
    std::u16string text(label);
    std::vector<StoredProp> props(6);
    props[0].propid = 0x4001001F;
    props[0].bytes = NameBytes(text);
    const CEPROPID numbers[5] = {0x40020002, 0x40030002, 0x40040002, 0x40050002, 0x40060002};
    // Labels are numbered from 1 in list order, so "Business" gets 1 and "Miscellaneous" 6. The
    // second value, 1, marks the label as in use and the three counts start at 0.
    const short values[5] = {number++, 1, 0, 0, 0};
    for (int i = 0; i < 5; i++) {
      props[i + 1].propid = numbers[i];
      props[i + 1].number = values[i];
    }
    CEOID record = 0;
    error = writeProps(database, 0, props, &record);
  }
  return error;
}

DWORD Volume::insertDatabase(const std::u16string& name, DWORD type, DWORD flags,
                             const std::vector<SORTORDERSPEC>& sorts, CEOID* oid) {
  CEOID found = 0;
  // The unlocked lookup is needed here: createDatabase already holds lock_, and a std::mutex must
  // not be locked twice by one thread.
  if (lookupDatabase(name, &found) == ERROR_SUCCESS) return ERROR_ALREADY_EXISTS;
  // The row in cedb_objects comes first, because it supplies the identifier and cedb_databases
  // refers to it. A NULL db marks it as a database and not a record.
  SqliteStatement object(db_, "INSERT INTO cedb_objects(db) VALUES (NULL)");
  int rc = object.step();
  if (rc != SQLITE_DONE) return failure(rc);
  int64_t id = sqlite3_last_insert_rowid(db_.handle());
  // CEOID has 32 bits, and a larger row id would be cut to one that may belong to another object.
  // The error keeps the caller from committing the new row.
  if (id > 0xFFFFFFFFLL) return ERROR_DISK_FULL;
  SqliteStatement insert(db_,
                         "INSERT INTO cedb_databases(oid, name, type, flags, sorts, modified) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
  std::vector<BYTE> nameBytes = NameBytes(name);
  insert.bind(1, id).bindBlob(2, nameBytes.data(), nameBytes.size()).bind(3, (int64_t)type).bind(4, (int64_t)flags);
  insert.bindBlob(5, sorts.data(), sorts.size() * sizeof(SORTORDERSPEC)).bind(6, NowAsFileTime());
  rc = insert.step();
  if (rc != SQLITE_DONE) return failure(rc);
  *oid = (CEOID)id;
  return ERROR_SUCCESS;
}

// The caller must hold lock_, as the connection is shared and the work runs on it. Work returns a
// device error; anything but ERROR_SUCCESS leaves without a commit and is passed on, and a failed
// commit is returned as an error too.
template <class Work>
DWORD Volume::inTransaction(Work work) {
  SqliteTransaction transaction(db_);
  if (transaction.beginResult() != SQLITE_OK) return failure(transaction.beginResult());
  DWORD error = work();
  return error == ERROR_SUCCESS ? failure(transaction.commit()) : error;
}

DWORD Volume::createDatabase(const std::u16string& name, DWORD type, DWORD flags,
                             const std::vector<SORTORDERSPEC>& sorts, CEOID* oid) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return inTransaction([&] { return insertDatabase(name, type, flags, sorts, oid); });
}

// Compares names byte by byte as blobs. *oid is written when the name is found and left alone
// otherwise.
DWORD Volume::lookupDatabase(const std::u16string& name, CEOID* oid) {
  SqliteStatement find(db_, "SELECT oid FROM cedb_databases WHERE name = ?1");
  std::vector<BYTE> nameBytes = NameBytes(name);
  find.bindBlob(1, nameBytes.data(), nameBytes.size());
  int rc = find.step();
  if (rc == SQLITE_DONE) return ERROR_FILE_NOT_FOUND;
  if (rc != SQLITE_ROW) return failure(rc);
  *oid = (CEOID)find.columnInt(0);
  return ERROR_SUCCESS;
}

DWORD Volume::findDatabase(const std::u16string& name, CEOID* oid) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return lookupDatabase(name, oid);
}

DWORD Volume::databaseInfo(CEOID oid, DatabaseInfo* info) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  SqliteStatement get(db_,
                      "SELECT name, type, flags, sorts, modified,"
                      " (SELECT count(*) FROM cedb_objects WHERE db = ?1),"
                      " (SELECT coalesce(sum(length(p.value)), 0) FROM cedb_objects o JOIN cedb_props p"
                      "   ON p.record = o.oid WHERE o.db = ?1)"
                      " FROM cedb_databases WHERE oid = ?1");
  get.bind(1, (int64_t)oid);
  int rc = get.step();
  if (rc == SQLITE_DONE) return ERROR_FILE_NOT_FOUND;
  if (rc != SQLITE_ROW) return failure(rc);
  info->oid = oid;
  info->name.assign((const char16_t*)get.columnBlob(0), (size_t)get.columnBytes(0) / 2);
  info->type = (DWORD)get.columnInt(1);
  info->flags = (DWORD)get.columnInt(2);
  const SORTORDERSPEC* sorts = (const SORTORDERSPEC*)get.columnBlob(3);
  info->sorts.assign(sorts, sorts + get.columnBytes(3) / sizeof(SORTORDERSPEC));
  uint64_t modified = (uint64_t)get.columnInt(4);
  info->modified = FILETIME{(DWORD)modified, (DWORD)(modified >> 32)};
  info->records = (DWORD)get.columnInt(5);
  info->size = (DWORD)get.columnInt(6);
  return ERROR_SUCCESS;
}

DWORD Volume::listDatabases(DWORD type, std::vector<CEOID>* oids) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  SqliteStatement list(db_, "SELECT oid FROM cedb_databases WHERE ?1 = 0 OR type = ?1 ORDER BY oid");
  list.bind(1, (int64_t)type);
  oids->clear();
  int rc;
  while ((rc = list.step()) == SQLITE_ROW) oids->push_back((CEOID)list.columnInt(0));
  return rc == SQLITE_DONE ? ERROR_SUCCESS : failure(rc);
}

DWORD Volume::deleteDatabase(CEOID oid) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return inTransaction([&]() -> DWORD {
    SqliteStatement erase(db_,
                          "DELETE FROM cedb_objects WHERE oid = ?1 AND db IS NULL"
                          " AND oid IN (SELECT oid FROM cedb_databases)");
    erase.bind(1, (int64_t)oid);
    int rc = erase.step();
    if (rc != SQLITE_DONE) return failure(rc);
    return sqlite3_changes(db_.handle()) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

DWORD Volume::lookupParent(CEOID record, CEOID* database) {
  // Databases have a NULL db, so passing a database's identifier gives ERROR_FILE_NOT_FOUND, as
  // for an unknown one.
  SqliteStatement get(db_, "SELECT db FROM cedb_objects WHERE oid = ?1 AND db IS NOT NULL");
  get.bind(1, (int64_t)record);
  int rc = get.step();
  if (rc == SQLITE_DONE) return ERROR_FILE_NOT_FOUND;
  if (rc != SQLITE_ROW) return failure(rc);
  *database = (CEOID)get.columnInt(0);
  return ERROR_SUCCESS;
}

DWORD Volume::recordParent(CEOID record, CEOID* database) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return lookupParent(record, database);
}

DWORD Volume::version(CEOID database, int64_t* version) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  SqliteStatement get(db_, "SELECT version FROM cedb_databases WHERE oid = ?1");
  get.bind(1, (int64_t)database);
  int rc = get.step();
  if (rc == SQLITE_DONE) return ERROR_FILE_NOT_FOUND;
  if (rc != SQLITE_ROW) return failure(rc);
  *version = get.columnInt(0);
  return ERROR_SUCCESS;
}

DWORD Volume::loadRecords(CEOID database, CEPROPID key, int64_t* version, std::vector<SortEntry>* entries) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  // One read transaction, so the version and the records agree; inside
  // inOneWrite, its write transaction is that.
  const bool ownRead = sqlite3_get_autocommit(db_.handle()) != 0;
  int rc = ownRead ? db_.exec("BEGIN") : SQLITE_OK;
  if (rc != SQLITE_OK) return failure(rc);
  entries->clear();
  DWORD error = ERROR_SUCCESS;
  {
    SqliteStatement get(db_, "SELECT version FROM cedb_databases WHERE oid = ?1");
    get.bind(1, (int64_t)database);
    rc = get.step();
    if (rc == SQLITE_ROW) *version = get.columnInt(0);
    error = rc == SQLITE_ROW ? ERROR_SUCCESS : rc == SQLITE_DONE ? ERROR_FILE_NOT_FOUND : failure(rc);
    SqliteStatement list(db_,
                         "SELECT o.oid, p.propid, p.value FROM cedb_objects o LEFT JOIN cedb_props p"
                         " ON p.record = o.oid WHERE o.db = ?1 ORDER BY o.oid, p.propid");
    list.bind(1, (int64_t)database);
    while (error == ERROR_SUCCESS && (rc = list.step()) == SQLITE_ROW) {
      CEOID oid = (CEOID)list.columnInt(0);
      if (entries->empty() || entries->back().oid != oid) entries->push_back(SortEntry{oid, {}, false, {}});
      if (list.columnIsNull(1)) continue;  // a record without properties
      SortEntry& entry = entries->back();
      StoredProp prop;
      ReadProp(list, 2, (CEPROPID)list.columnInt(1), &prop);
      if (key && prop.propid == key) {
        entry.present = true;
        entry.key = prop;
      }
      entry.props.push_back(std::move(prop));
    }
    if (error == ERROR_SUCCESS && rc != SQLITE_DONE) error = failure(rc);
  }
  if (ownRead) db_.exec("COMMIT");
  return error;
}

// Needs a transaction held by the caller: a failure halfway leaves earlier properties written
// until that transaction is dropped. *written is set before the commit, so it counts only if the
// whole operation succeeds.
DWORD Volume::writeProps(CEOID database, CEOID record, const std::vector<StoredProp>& props, CEOID* written) {
  if (record == 0) {
    SqliteStatement insert(db_, "INSERT INTO cedb_objects(db) VALUES (?1)");
    insert.bind(1, (int64_t)database);
    int rc = insert.step();
    if (rc != SQLITE_DONE) return failure(rc);
    int64_t id = sqlite3_last_insert_rowid(db_.handle());
    if (id > 0xFFFFFFFFLL) return ERROR_DISK_FULL;
    record = (CEOID)id;
  } else {
    CEOID parent = 0;
    DWORD error = lookupParent(record, &parent);
    if (error != ERROR_SUCCESS) return error;
    // A record of another database is treated as not existing, so a handle cannot change records
    // outside its own database.
    if (parent != database) return ERROR_FILE_NOT_FOUND;
  }
  SqliteStatement set(db_, "INSERT OR REPLACE INTO cedb_props(record, propid, value) VALUES (?1, ?2, ?3)");
  SqliteStatement erase(db_, "DELETE FROM cedb_props WHERE record = ?1 AND propid = ?2");
  // Values are applied in order, so of two for the same property the later one wins. Properties
  // not mentioned keep their values, and removing one the record lacks is no error.
  for (const StoredProp& prop : props) {
    SqliteStatement& statement = prop.remove ? erase : set;
    // Both statements are prepared once and reused; SQLite refuses new bindings on a statement
    // that has been stepped and not reset.
    statement.reset();
    statement.bind(1, (int64_t)record).bind(2, (int64_t)prop.propid);
    if (!prop.remove) BindProp(statement, 3, prop);
    int rc = statement.step();
    if (rc != SQLITE_DONE) return failure(rc);
  }
  *written = record;
  return touch(database);
}

DWORD Volume::writeRecord(CEOID database, CEOID record, const std::vector<StoredProp>& props, CEOID* written) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return inTransaction([&] { return writeProps(database, record, props, written); });
}

DWORD Volume::deleteRecord(CEOID database, CEOID record) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  return inTransaction([&]() -> DWORD {
    SqliteStatement erase(db_, "DELETE FROM cedb_objects WHERE oid = ?1 AND db = ?2");
    erase.bind(1, (int64_t)record).bind(2, (int64_t)database);
    int rc = erase.step();
    if (rc != SQLITE_DONE) return failure(rc);
    if (!sqlite3_changes(db_.handle())) return ERROR_FILE_NOT_FOUND;
    return touch(database);
  });
}

bool Volume::inOneWrite(const std::function<bool()>& change) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  SqliteTransaction transaction(db_);
  return transaction.beginResult() == SQLITE_OK && change() && transaction.commit() == SQLITE_OK;
}

// Runs in the same transaction as the change it announces, so a reader cannot see new records
// under the old version. It counts calls and not properties: a write of five properties raises the
// version by 1.
DWORD Volume::touch(CEOID database) {
  SqliteStatement update(db_,
                         "UPDATE cedb_databases SET version = version + 1, modified = ?2 WHERE oid = ?1");
  update.bind(1, (int64_t)database).bind(2, NowAsFileTime());
  int rc = update.step();
  return rc == SQLITE_DONE ? ERROR_SUCCESS : failure(rc);
}
