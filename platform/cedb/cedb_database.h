// An open database: its volume, the sort order it was opened with and the
// current position of reading. Internal to platform/cedb.
#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "platform/cedb/cedb_volume.h"

struct DatabaseObject : KernelObject {
  std::mutex lock;  // guards the position
  std::shared_ptr<Volume> volume;
  CEOID database = 0;
  CEPROPID sortProp = 0;  // 0: creation order
  DWORD sortFlags = 0;
  bool autoIncrement = false;
  HWND notifyWindow = nullptr;  // kept for change notices

  // The records, with their properties, in sort order as of orderVersion,
  // and the current one. Reads come from here while no one has written, so
  // a read costs one version check.
  std::vector<SortEntry> order;
  int64_t orderVersion = -1;
  size_t position = 0;

  // Brings the order up to date after writes by anyone; the current record
  // keeps its place (or, when it is gone, its index). Holds lock.
  DWORD refresh();
};

// The open database behind a handle, or nullptr with ERROR_INVALID_PARAMETER.
std::shared_ptr<DatabaseObject> DatabaseOf(HANDLE handle);

// Order of two keys of one sort order (flags CEDB_SORT_*), without the
// placement of records that lack the key: negative, 0 or positive.
int CompareKeys(const StoredProp& a, const StoredProp& b, DWORD sortFlags);

// A caller's property value in stored form; FALSE (ERROR_INVALID_PARAMETER)
// for a type the store does not keep or a missing text.
bool ToStoredProp(const CEPROPVAL& value, StoredProp* prop);
bool IsSupportedType(WORD type);
