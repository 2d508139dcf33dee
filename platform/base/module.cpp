/*
 * Keeps a process-wide list of named libraries and serves the load, look-up and free calls from
 * it. Registering a name or marking it absent creates its entry when needed; loading turns the
 * entry's position into a handle, which the other two calls turn back. Each public call holds the
 * table's lock throughout, so the helpers that take the table expect it to be held already. A
 * handle works only while its entry's load count is above zero.
 */
#include "platform/base/module.h"

#include <mutex>
#include <string>
#include <vector>

#include "platform/base/error.h"
#include "platform/base/wstr.h"

namespace {

struct Module {
  std::u16string name;
  const ModuleExport* exports = nullptr;
  int exportCount = 0;
  // Checked only when loading, so handles already given out keep working after it is set.
  bool absent = false;
  int loads = 0;
};

// Entries are never erased, so a handle (index + 1) stays valid.
struct ModuleTable {
  std::mutex lock;
  std::vector<Module> modules;
};

ModuleTable& Table() {
  static ModuleTable table;
  return table;
}

// "\Windows\pimstore.dll" and "pimstore.dll" name the same module.
std::u16string BaseName(const WCHAR* path) {
  std::u16string name(path ? path : u"");
  size_t slash = name.find_last_of(u"\\/");
  if (slash != std::u16string::npos) name.erase(0, slash + 1);
  return name;
}

// The pointer is good only under the lock: a later push_back may move the vector's elements.
Module* Find(ModuleTable& table, const std::u16string& name) {
  for (Module& m : table.modules)
    if (WStrCmpI(m.name.c_str(), name.c_str()) == 0) return &m;
  return nullptr;
}

Module* FromHandle(ModuleTable& table, HMODULE handle) {
  size_t index = (size_t)(uintptr_t)handle;
  if (index == 0 || index > table.modules.size()) return nullptr;
  return &table.modules[index - 1];
}

}  // namespace

void RegisterBuiltinModule(const WCHAR* name, const ModuleExport* exports, int exportCount) {
  ModuleTable& table = Table();
  std::lock_guard<std::mutex> hold(table.lock);
  std::u16string base = BaseName(name);
  Module* m = Find(table, base);
  if (!m) {
    table.modules.push_back(Module{});
    m = &table.modules.back();
    m->name = base;
  }
  // Replacing an entry keeps its load count and absent flag, so open handles see the new exports.
  m->exports = exports;
  m->exportCount = exportCount;
}

void SetModuleAbsent(const WCHAR* name, BOOL absent) {
  ModuleTable& table = Table();
  std::lock_guard<std::mutex> hold(table.lock);
  std::u16string base = BaseName(name);
  Module* m = Find(table, base);
  if (!m) {  // remembered, so a module registered later starts absent
    table.modules.push_back(Module{});
    m = &table.modules.back();
    m->name = base;
  }
  m->absent = absent != FALSE;
}

HMODULE LoadLibraryW(const WCHAR* fileName) {
  ModuleTable& table = Table();
  std::lock_guard<std::mutex> hold(table.lock);
  Module* m = fileName ? Find(table, BaseName(fileName)) : nullptr;
  // An entry made by SetModuleAbsent alone has no exports, so clearing its flag does not make it
  // loadable.
  if (!m || m->absent || !m->exports) {
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
  }
  m->loads++;
  // The first entry becomes handle 1, which keeps 0 free to mean failure.
  return (HMODULE)(uintptr_t)(m - table.modules.data() + 1);
}

FARPROC GetProcAddressW(HMODULE module, const WCHAR* procName) {
  ModuleTable& table = Table();
  std::lock_guard<std::mutex> hold(table.lock);
  Module* m = FromHandle(table, module);
  if (!m || m->loads == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Export names must match exactly, unlike module names, which ignore case.
  std::string name = WideToUtf8(procName);
  for (int i = 0; i < m->exportCount; i++)
    if (name == m->exports[i].name) return m->exports[i].proc;
  SetLastError(ERROR_PROC_NOT_FOUND);
  return nullptr;
}

BOOL FreeLibrary(HMODULE module) {
  ModuleTable& table = Table();
  std::lock_guard<std::mutex> hold(table.lock);
  Module* m = FromHandle(table, module);
  if (!m || m->loads == 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  m->loads--;
  return TRUE;
}
