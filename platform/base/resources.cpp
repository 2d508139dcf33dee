/*
 * Maps each module to a caller-owned resource array under one lock; only the array's address and
 * length are kept, so it must stay alive while look-ups or returned entries may use it.
 */
#include "platform/base/resources.h"

#include <map>
#include <mutex>

#include "platform/base/error.h"

namespace {
struct Table {
  const ResourceEntry* entries;
  size_t count;
};
std::mutex tablesLock;
std::map<HINSTANCE, Table>& Tables() {
  static std::map<HINSTANCE, Table> tables;
  return tables;
}
}  // namespace

void RegisterModuleResources(HINSTANCE module, const ResourceEntry* entries, size_t count) {
  std::lock_guard<std::mutex> hold(tablesLock);
  Tables()[module] = Table{entries, count};
}

const ResourceEntry* FindModuleResource(HINSTANCE module, int type, int id) {
  std::lock_guard<std::mutex> hold(tablesLock);
  auto it = Tables().find(module);
  // Only a module with no table of its own falls back to the program's; an entry missing from its
  // own table is a failure.
  if (it == Tables().end()) it = Tables().find(nullptr);
  if (it != Tables().end())
    for (size_t i = 0; i < it->second.count; i++)
      if (it->second.entries[i].type == type && it->second.entries[i].id == id) return &it->second.entries[i];
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}
