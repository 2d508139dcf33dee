// A small wrapper over one SQLite database file, shared by the stores of the
// device layer (registry, record databases, appointments). Values always go
// in as bound parameters.
#pragma once
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <unordered_map>

class SqliteDb;

class SqliteStatement {
 public:
  SqliteStatement(sqlite3* db, const char* sql);
  // Borrows the connection's prepared copy of sql (preparing costs more than
  // running a small query) and hands it back, reset, when destroyed, so no
  // read stays open. The connection must outlive the statement.
  SqliteStatement(SqliteDb& db, const char* sql);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool ok() const { return stmt_ != nullptr; }
  SqliteStatement& bind(int index, int64_t value);
  SqliteStatement& bind(int index, double value);
  SqliteStatement& bindText(int index, std::string_view utf8);
  SqliteStatement& bindBlob(int index, const void* data, size_t size);
  SqliteStatement& bindNull(int index);
  // SQLITE_ROW, SQLITE_DONE or an error code.
  int step();
  void reset();
  int64_t columnInt(int column) const;
  double columnDouble(int column) const;
  std::string columnText(int column) const;
  // The column's text as SQLite holds it, valid until the next step or reset.
  std::string_view columnView(int column) const;
  const void* columnBlob(int column) const;
  int columnBytes(int column) const;
  bool columnIsNull(int column) const;

 private:
  sqlite3_stmt* stmt_ = nullptr;
  SqliteDb* owner_ = nullptr;  // set for a borrowed statement
  const char* sql_ = nullptr;
};

// What marks a store file as one of this system's: the application id in its
// header, the schema version it was written with, and, for a file made before
// the mark, a query that finds a row only in a file of ours.
struct StoreStamp {
  int32_t applicationId;
  int32_t version;
  const char* ownFileQuery;
};

// The device folder's system.db, shared by the registry and the object store.
extern const StoreStamp kSystemDbStamp;

class SqliteDb {
 public:
  SqliteDb() = default;
  ~SqliteDb();
  SqliteDb(const SqliteDb&) = delete;
  SqliteDb& operator=(const SqliteDb&) = delete;

  // Opens (creating when asked) in write-ahead-log mode with full sync, so a
  // committed transaction survives a killed process. Returns an SQLite code.
  // With a stamp, the file is checked before anything is written to it: one
  // of another program, or of a newer version, is refused with SQLITE_FORMAT
  // (a code SQLite itself never gives) after a message that names it, and is left as it is; a new file (or one
  // of ours made before the mark) is marked.
  int open(const std::string& hostPath, bool create, const StoreStamp* stamp = nullptr);
  void close();
  bool isOpen() const { return db_ != nullptr; }
  sqlite3* handle() const { return db_; }
  // Runs statements without parameters (schema, BEGIN/COMMIT).
  int exec(const char* sql);
  std::string lastErrorText() const;

 private:
  friend class SqliteStatement;
  sqlite3_stmt* borrowStatement(const char* sql);
  void returnStatement(const char* sql, sqlite3_stmt* statement);
  int checkStamp(const std::string& hostPath, const StoreStamp& stamp);
  bool hasStamp(const StoreStamp& stamp);

  sqlite3* db_ = nullptr;
  std::unordered_multimap<std::string, sqlite3_stmt*> statements_;  // prepared, not in use
};

// Runs a block as one transaction: commits on success, rolls back otherwise.
// Inside a caller's transaction it is part of that one.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteDb& db);
  ~SqliteTransaction();
  // The result of BEGIN: do no work in a transaction that did not begin (a
  // busy store), or its statements would commit one by one.
  int beginResult() const { return begin_; }
  int commit();

 private:
  SqliteDb& db_;
  bool nested_;
  int begin_;
  bool done_ = false;
};

// Maps an SQLite failure to the device's last-error code (disk full, access,
// not enough memory, else invalid parameter).
unsigned long SqliteToDeviceError(int sqliteCode);

// Whether a statement or an open of this thread failed because the disk is
// full since its latest transaction began or its latest open: a refused
// save's cause, which SQLite itself forgets once the transaction is rolled
// back.
bool DiskFullSinceBegin();
