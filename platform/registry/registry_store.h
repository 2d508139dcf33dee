// The registry's storage in DIR/system.db: keys as a tree of rows, values as
// typed blobs. Internal to platform/registry; every call is one SQLite
// statement or transaction, so another process sees whole writes only.
#pragma once
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/sqlite_db.h"
#include "platform/base/types.h"

struct RegistryValue {
  std::u16string name;
  DWORD type = 0;
  std::vector<BYTE> data;
};

class RegistryStore {
 public:
  // Row ids of the three roots.
  static constexpr int64_t kClassesRoot = 1;
  static constexpr int64_t kCurrentUser = 2;
  static constexpr int64_t kLocalMachine = 3;

  // The store of the current device folder, opened (and on a new device
  // created and given the stock keys) on first use. Callers hold lock().
  static RegistryStore& Get();
  std::mutex& lock() { return lock_; }

  // Each returns ERROR_SUCCESS or an error code; the store's own failures
  // map through SqliteToDeviceError.
  LONG ready();
  // Follows (or with create, makes) the backslash-separated path below key.
  LONG walk(int64_t key, const std::u16string& path, bool create, int64_t* found, bool* created);
  bool exists(int64_t key);
  LONG getValue(int64_t key, const std::u16string& name, RegistryValue* value);
  LONG setValue(int64_t key, const std::u16string& name, DWORD type, const BYTE* data, DWORD size);
  LONG deleteValue(int64_t key, const std::u16string& name);
  LONG deleteKey(int64_t key);
  // The index-th value or sub-key in order of their folded names.
  LONG valueAt(int64_t key, DWORD index, RegistryValue* value);
  LONG subKeyAt(int64_t key, DWORD index, std::u16string* name);
  // Generation of the open device folder: changes when Device().folder does,
  // so handles from an earlier folder stop working.
  uint64_t generation() const { return generation_; }

 private:
  LONG open();
  int createSchema();  // an SQLite code

  std::mutex lock_;
  SqliteDb db_;
  std::string folder_;
  uint64_t generation_ = 0;
};

// Folded (case-insensitive) form of a key step or value name, as UTF-8.
std::string RegistryFold(const std::u16string& name);
