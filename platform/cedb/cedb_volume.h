// One store of record databases in one SQLite file: a mounted volume file or
// the object store's tables in system.db. Internal to platform/cedb. Every
// method but inOneWrite returns ERROR_SUCCESS or a last-error code and is safe
// from any thread; each change is one transaction, so another process (or a
// killed one) sees it whole or not at all.
#pragma once
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/sqlite_db.h"
#include "platform/cedb/cedb.h"

// A property as stored: numbers in number, texts (UTF-16 units, no
// terminator) and blobs in bytes.
struct StoredProp {
  CEPROPID propid = 0;
  int64_t number = 0;
  std::vector<BYTE> bytes;
  bool remove = false;  // a write that deletes the property
};

struct DatabaseInfo {
  CEOID oid = 0;
  std::u16string name;
  DWORD type = 0;
  DWORD flags = 0;
  std::vector<SORTORDERSPEC> sorts;
  FILETIME modified = {0, 0};
  DWORD records = 0;
  DWORD size = 0;  // bytes of property data
};

// A record with its properties, and its key property for a sort order.
struct SortEntry {
  CEOID oid = 0;
  std::vector<StoredProp> props;  // in order of property identifier
  bool present = false;  // has the key
  StoredProp key;
};

class Volume {
 public:
  // A volume file: checked to be one (never changed when it is not).
  static std::shared_ptr<Volume> OpenFile(const std::string& hostPath, DWORD* error);
  // Creates a new, empty volume file; ERROR_ALREADY_EXISTS when one is there.
  static DWORD CreateFile(const std::string& hostPath);
  // The object store of a device folder, created (with its stock category
  // database) on first use.
  static std::shared_ptr<Volume> OpenObjectStore(const std::string& folder, DWORD* error);

  const std::string& path() const { return path_; }

  DWORD createDatabase(const std::u16string& name, DWORD type, DWORD flags,
                       const std::vector<SORTORDERSPEC>& sorts, CEOID* oid);
  DWORD findDatabase(const std::u16string& name, CEOID* oid);
  DWORD databaseInfo(CEOID oid, DatabaseInfo* info);
  DWORD listDatabases(DWORD type, std::vector<CEOID>* oids);
  DWORD deleteDatabase(CEOID oid);
  // The database a record belongs to; ERROR_FILE_NOT_FOUND for no record.
  DWORD recordParent(CEOID record, CEOID* database);
  // Changes whenever a record of the database is written or deleted.
  DWORD version(CEOID database, int64_t* version);
  // Every record with its properties and its key property (0: none), in
  // creation order, and the version they are of: one consistent snapshot.
  DWORD loadRecords(CEOID database, CEPROPID key, int64_t* version, std::vector<SortEntry>* entries);
  // record 0 adds one; *written receives its identifier.
  DWORD writeRecord(CEOID database, CEOID record, const std::vector<StoredProp>& props, CEOID* written);
  DWORD deleteRecord(CEOID database, CEOID record);
  // Runs change as one write transaction of the file, which other programs
  // wait for: every call change makes on this volume is part of it, so a
  // read-modify-write of its records loses nothing to a writer beside it.
  // True once change returned true and the write is committed; otherwise
  // none of it is kept.
  bool inOneWrite(const std::function<bool()>& change);

 private:
  // The parts of the public operations that run inside a transaction the
  // caller holds.
  template <class Work>
  DWORD inTransaction(Work work);
  DWORD createSchema(bool objectStore);
  DWORD seedCategories();
  DWORD insertDatabase(const std::u16string& name, DWORD type, DWORD flags,
                       const std::vector<SORTORDERSPEC>& sorts, CEOID* oid);
  DWORD lookupDatabase(const std::u16string& name, CEOID* oid);
  DWORD lookupParent(CEOID record, CEOID* database);
  DWORD writeProps(CEOID database, CEOID record, const std::vector<StoredProp>& props, CEOID* written);
  DWORD touch(CEOID database);
  DWORD failure(int sqliteCode);

  std::recursive_mutex lock_;  // inOneWrite holds it while change calls back in
  SqliteDb db_;
  std::string path_;
};

// The device error for a failed SQLite call on a volume.
DWORD VolumeError(int sqliteCode);
