#include "platform/base/sqlite_db.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "platform/base/error.h"

SqliteStatement::SqliteStatement(sqlite3* db, const char* sql) {
  if (db && sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
}

// Only the pointer to the SQL text is kept, and the destructor uses it as the pool key, so the
// text must outlive this object.
SqliteStatement::SqliteStatement(SqliteDb& db, const char* sql) : owner_(&db), sql_(sql) {
  stmt_ = db.borrowStatement(sql);
}

SqliteStatement::~SqliteStatement() {
  if (owner_ && stmt_) {
    owner_->returnStatement(sql_, stmt_);
  } else {
    sqlite3_finalize(stmt_);
  }
}

SqliteStatement& SqliteStatement::bind(int index, int64_t value) {
  sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::bind(int index, double value) {
  sqlite3_bind_double(stmt_, index, value);
  return *this;
}

SqliteStatement& SqliteStatement::bindText(int index, std::string_view utf8) {
  sqlite3_bind_text(stmt_, index, utf8.data(), (int)utf8.size(), SQLITE_TRANSIENT);
  return *this;
}

SqliteStatement& SqliteStatement::bindBlob(int index, const void* data, size_t size) {
  // A null pointer would store NULL, so an empty blob passes a non-null one with length 0.
  sqlite3_bind_blob(stmt_, index, size ? data : "", (int)size, SQLITE_TRANSIENT);
  return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index) {
  sqlite3_bind_null(stmt_, index);
  return *this;
}

namespace {

thread_local bool diskFull = false;

int Noted(int rc) {
  if ((rc & 0xFF) == SQLITE_FULL) diskFull = true;
  return rc;
}

int Begin(SqliteDb& db, bool nested) {
  if (!nested) diskFull = false;
  return db.exec(nested ? "SAVEPOINT nested" : "BEGIN IMMEDIATE");
}

}  // namespace

bool DiskFullSinceBegin() { return diskFull; }

int SqliteStatement::step() { return stmt_ ? Noted(sqlite3_step(stmt_)) : SQLITE_MISUSE; }

void SqliteStatement::reset() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

int64_t SqliteStatement::columnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
double SqliteStatement::columnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string SqliteStatement::columnText(int column) const {
  // Fetched before the byte count, because this call may convert the value to UTF-8 and so change
  // its length.
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  return text ? std::string((const char*)text, sqlite3_column_bytes(stmt_, column)) : std::string();
}

std::string_view SqliteStatement::columnView(int column) const {
  const unsigned char* text = sqlite3_column_text(stmt_, column);
  return text ? std::string_view((const char*)text, sqlite3_column_bytes(stmt_, column)) : std::string_view();
}

const void* SqliteStatement::columnBlob(int column) const { return sqlite3_column_blob(stmt_, column); }
int SqliteStatement::columnBytes(int column) const { return sqlite3_column_bytes(stmt_, column); }
bool SqliteStatement::columnIsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

SqliteDb::~SqliteDb() { close(); }

const StoreStamp kSystemDbStamp = {
    0x54425853, 1, "SELECT 1 FROM sqlite_master WHERE name IN ('reg_meta', 'cedb_meta')"};

namespace {

int64_t FileSize(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 ? (int64_t)info.st_size : -1;
}

void ReportForeign(const std::string& path, const char* why) {
  std::fprintf(stderr, "%s %s; the file is left as it is\n", path.c_str(), why);
}

}  // namespace

int SqliteDb::open(const std::string& hostPath, bool create, const StoreStamp* stamp) {
  close();
  diskFull = false;
  // A log without its database would be replayed into a new, empty one.
  if (stamp && FileSize(hostPath) <= 0 && FileSize(hostPath + "-wal") > 0) {
    ReportForeign(hostPath + "-wal", "has no database file beside it");
    return SQLITE_FORMAT;
  }
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  int rc = sqlite3_open_v2(hostPath.c_str(), &db_, flags, nullptr);
  if (rc == SQLITE_OK) sqlite3_busy_timeout(db_, 5000);
  if (rc == SQLITE_OK && stamp) rc = checkStamp(hostPath, *stamp);
  if (rc == SQLITE_OK) rc = exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;");
  if (rc == SQLITE_OK && stamp && !hasStamp(*stamp)) {
    char mark[96];
    std::snprintf(mark, sizeof mark, "PRAGMA application_id=%d; PRAGMA user_version=%d;",
                  (int)stamp->applicationId, (int)stamp->version);
    rc = exec(mark);
  }
  if (rc != SQLITE_OK) {
    if (db_ && rc != SQLITE_FORMAT && sqlite3_extended_errcode(db_) != SQLITE_OK)
      rc = sqlite3_extended_errcode(db_) & 0xFF;
    // The shared-memory index or the log the full disk cannot hold fails
    // as an I/O error; its cause is what the user needs to hear.
    if (db_ && sqlite3_system_errno(db_) == ENOSPC) rc = Noted(SQLITE_FULL);
    close();
  }
  return rc;
}

// The statement is finished before the mark is written: a read left open
// would turn that write into a busy failure beside another writer.
bool SqliteDb::hasStamp(const StoreStamp& stamp) {
  SqliteStatement current(db_, "SELECT (SELECT application_id FROM pragma_application_id) = ?1 AND "
                               "(SELECT user_version FROM pragma_user_version) = ?2");
  current.bind(1, (int64_t)stamp.applicationId).bind(2, (int64_t)stamp.version);
  return current.step() == SQLITE_ROW && current.columnInt(0) != 0;
}

// Reads the header only, so it is cheap on every open.
int SqliteDb::checkStamp(const std::string& hostPath, const StoreStamp& stamp) {
  SqliteStatement header(db_, "SELECT (SELECT application_id FROM pragma_application_id),"
                              " (SELECT user_version FROM pragma_user_version),"
                              " (SELECT count(*) FROM sqlite_master)");
  if (!header.ok()) return sqlite3_errcode(db_);
  int rc = header.step();
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
  const int64_t id = header.columnInt(0), version = header.columnInt(1), entries = header.columnInt(2);
  const char* problem = nullptr;
  if (id == stamp.applicationId) {
    if (version > stamp.version) problem = "was written by a newer version of this program";
  } else if (id != 0) {
    problem = "belongs to another program";
  } else if (entries > 0) {
    SqliteStatement own(db_, stamp.ownFileQuery);
    if (own.step() != SQLITE_ROW) problem = "belongs to another program";
  }
  if (!problem) return SQLITE_OK;
  ReportForeign(hostPath, problem);
  // Nothing of another program's log is folded into its file on close.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  return SQLITE_FORMAT;
}

sqlite3_stmt* SqliteDb::borrowStatement(const char* sql) {
  auto it = statements_.find(sql);
  if (it != statements_.end()) {
    sqlite3_stmt* statement = it->second;
    // Out of the pool, it cannot be shared by a nested use of the same SQL; that use prepares a
    // second copy, and the multimap can later hold both.
    statements_.erase(it);
    return statement;
  }
  sqlite3_stmt* statement = nullptr;
  if (db_ && sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    statement = nullptr;
  }
  return statement;
}

void SqliteDb::returnStatement(const char* sql, sqlite3_stmt* statement) {
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (sqlite3_db_handle(statement) == db_) {
    statements_.emplace(sql, statement);
  } else {
    sqlite3_finalize(statement);  // its connection was closed meanwhile
  }
}

void SqliteDb::close() {
  for (auto& entry : statements_) sqlite3_finalize(entry.second);
  statements_.clear();
  // The v2 close lets a connection with borrowed statements linger until returnStatement finalizes
  // the last of them.
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

int SqliteDb::exec(const char* sql) {
  return db_ ? Noted(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)) : SQLITE_MISUSE;
}

std::string SqliteDb::lastErrorText() const { return db_ ? sqlite3_errmsg(db_) : "not open"; }

// Within a transaction already open (a caller's) the block is a savepoint:
// its work commits or rolls back with the caller's.
SqliteTransaction::SqliteTransaction(SqliteDb& db)
    : db_(db),
      nested_(db.isOpen() && !sqlite3_get_autocommit(db.handle())),
      begin_(Begin(db, nested_)) {
  done_ = begin_ != SQLITE_OK;
}

SqliteTransaction::~SqliteTransaction() {
  if (done_) return;
  if (nested_) {
    db_.exec("ROLLBACK TO nested");
    db_.exec("RELEASE nested");
  } else {
    db_.exec("ROLLBACK");
  }
}

int SqliteTransaction::commit() {
  if (begin_ != SQLITE_OK) return begin_;
  if (nested_) {
    const int rc = db_.exec("RELEASE nested");
    done_ = rc == SQLITE_OK;
    return rc;
  }
  done_ = true;
  int rc = db_.exec("COMMIT");
  if (rc != SQLITE_OK) db_.exec("ROLLBACK");
  return rc;
}

unsigned long SqliteToDeviceError(int code) {
  switch (code & 0xFF) {
    case SQLITE_FULL: return ERROR_DISK_FULL;
    case SQLITE_NOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH: return ERROR_ACCESS_DENIED;
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_CORRUPT: return ERROR_BADDB;
    default: return ERROR_INVALID_PARAMETER;
  }
}
