/*
 * Puts the handle-based registry calls on top of the SQLite store. A call that works on a key
 * takes the store's lock, makes the store ready, turns the handle into a row id, runs one store
 * operation and copies the result out under the caller's buffer limits. That order matters: making
 * the store ready may open another folder's database and change the generation, which the handle
 * is then checked against. The table of open handles and the handle counter are shared by the
 * whole process and rely on the same lock.
 */
#include "platform/registry/registry.h"

#include <cstring>
#include <unordered_map>

#include "platform/base/wstr.h"
#include "platform/registry/registry_store.h"

namespace {

// What an open handle stands for: a key's row id, meaningful only in the database that was open
// under that generation.
struct OpenKey {
  int64_t id;
  uint64_t generation;  // of the store when it was opened
};

// Open key handles; guarded by the store's lock.
std::unordered_map<uintptr_t, OpenKey>& OpenKeys() {
  // Allocated once and not destroyed, so calls made while the process shuts down still find the
  // table.
  static auto* keys = new std::unordered_map<uintptr_t, OpenKey>;
  return *keys;
}
uintptr_t nextKeyHandle = 0x1000;

// Resolves a handle to its key row; the store must be ready.
LONG KeyOf(RegistryStore& store, HKEY key, int64_t* id) {
  // The predefined roots have fixed row ids and no table entry, so they keep working when the
  // device folder changes.
  switch ((uintptr_t)key) {
    case 0x80000000u: *id = RegistryStore::kClassesRoot; return ERROR_SUCCESS;
    case 0x80000001u: *id = RegistryStore::kCurrentUser; return ERROR_SUCCESS;
    case 0x80000002u: *id = RegistryStore::kLocalMachine; return ERROR_SUCCESS;
  }
  auto it = OpenKeys().find((uintptr_t)key);
  // The generation is checked before the row, because the same id in another folder's database
  // could belong to an unrelated key.
  if (it == OpenKeys().end() || it->second.generation != store.generation()) return ERROR_INVALID_HANDLE;
  // The key may have been deleted while this handle was open. The entry stays in the table until
  // RegCloseKey removes it.
  if (!store.exists(it->second.id)) return ERROR_KEY_DELETED;
  *id = it->second.id;
  return ERROR_SUCCESS;
}

// Each open gets a handle of its own, even for the same key, so closing one leaves the others
// usable.
HKEY NewKeyHandle(RegistryStore& store, int64_t id) {
  uintptr_t value = nextKeyHandle;
  nextKeyHandle += 4;
  OpenKeys()[value] = OpenKey{id, store.generation()};
  return (HKEY)value;
}

// A null name reads as an empty one: the unnamed value, or a path with no steps, which leads to
// the starting key itself.
std::u16string Text(const WCHAR* text) { return text ? std::u16string(text) : std::u16string(); }

// Copies stored data out under the platform's size rules.
LONG CopyData(const std::vector<BYTE>& stored, LPBYTE data, LPDWORD dataSize) {
  // Without a size the caller may only be testing for the value or asking its type; a buffer of
  // unknown size is refused.
  if (!dataSize) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  DWORD needed = (DWORD)stored.size();
  if (data && *dataSize < needed) {
    *dataSize = needed;
    return ERROR_MORE_DATA;
  }
  // An empty value skips the copy, since the vector's pointer may then be null.
  if (data && needed) std::memcpy(data, stored.data(), needed);
  *dataSize = needed;
  return ERROR_SUCCESS;
}

// Copies a name into a caller's buffer of *chars characters (terminator included).
LONG CopyName(const std::u16string& name, LPWSTR buffer, LPDWORD chars) {
  if (!buffer || !chars) return ERROR_INVALID_PARAMETER;
  // "Shell" needs room for 6 characters. A capacity of 5 fails and is set to 6; a capacity of 6
  // succeeds and is set to 5, the length without the terminator.
  if (name.size() + 1 > *chars) {
    *chars = (DWORD)name.size() + 1;
    return ERROR_MORE_DATA;
  }
  std::memcpy(buffer, name.c_str(), (name.size() + 1) * sizeof(WCHAR));
  *chars = (DWORD)name.size();
  return ERROR_SUCCESS;
}

// Opens subKey below key, creating the missing keys on the way when asked.
LONG OpenSubKey(HKEY key, const WCHAR* subKey, bool create, PHKEY result, bool* created) {
  // The result is cleared before anything can fail, so on a later error the caller holds a null
  // handle and not a stale one.
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  RegistryStore& store = RegistryStore::Get();
  std::lock_guard<std::mutex> guard(store.lock());
  LONG error = store.ready();
  int64_t parent = 0, id = 0;
  if (error == ERROR_SUCCESS) error = KeyOf(store, key, &parent);
  if (error == ERROR_SUCCESS) error = store.walk(parent, Text(subKey), create, &id, created);
  if (error != ERROR_SUCCESS) return error;
  *result = NewKeyHandle(store, id);
  return ERROR_SUCCESS;
}

}  // namespace

LONG RegCreateKeyExW(HKEY key, const WCHAR* subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                     REGSAM desired, LPSECURITY_ATTRIBUTES security, PHKEY result, LPDWORD disposition) {
  bool created = false;
  LONG error = OpenSubKey(key, subKey, true, result, &created);
  // The walk sets created when it adds any step. Nothing can exist below a step just added, so the
  // flag also tells whether the final key is new.
  if (error == ERROR_SUCCESS && disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  return error;
}

LONG RegOpenKeyExW(HKEY key, const WCHAR* subKey, DWORD options, REGSAM desired, PHKEY result) {
  bool created = false;
  return OpenSubKey(key, subKey, false, result, &created);
}

LONG RegQueryValueExW(HKEY key, const WCHAR* valueName, LPDWORD reserved, LPDWORD type, LPBYTE data,
                      LPDWORD dataSize) {
  RegistryStore& store = RegistryStore::Get();
  std::lock_guard<std::mutex> guard(store.lock());
  LONG error = store.ready();
  int64_t id = 0;
  RegistryValue value;
  if (error == ERROR_SUCCESS) error = KeyOf(store, key, &id);
  if (error == ERROR_SUCCESS) error = store.getValue(id, Text(valueName), &value);
  if (error != ERROR_SUCCESS) return error;
  // The type is set before the data is copied, so a caller whose buffer is too small still learns
  // it.
  if (type) *type = value.type;
  return CopyData(value.data, data, dataSize);
}

LONG RegSetValueExW(HKEY key, const WCHAR* valueName, DWORD reserved, DWORD type, const BYTE* data,
                    DWORD dataSize) {
  if (!data && dataSize) return ERROR_INVALID_PARAMETER;
  // The limit counts characters without the terminator: a name of 16383 passes, one of 16384 does
  // not.
  if (WStrLen(valueName ? valueName : u"") > REG_MAX_VALUE_NAME) return ERROR_INVALID_PARAMETER;
  RegistryStore& store = RegistryStore::Get();
  std::lock_guard<std::mutex> guard(store.lock());
  LONG error = store.ready();
  int64_t id = 0;
  if (error == ERROR_SUCCESS) error = KeyOf(store, key, &id);
  if (error == ERROR_SUCCESS) error = store.setValue(id, Text(valueName), type, data, dataSize);
  return error;
}

LONG RegDeleteValueW(HKEY key, const WCHAR* valueName) {
  RegistryStore& store = RegistryStore::Get();
  std::lock_guard<std::mutex> guard(store.lock());
  LONG error = store.ready();
  int64_t id = 0;
  if (error == ERROR_SUCCESS) error = KeyOf(store, key, &id);
  if (error == ERROR_SUCCESS) error = store.deleteValue(id, Text(valueName));
  return error;
}

LONG RegDeleteKeyW(HKEY key, const WCHAR* subKey) {
  if (!subKey || !*subKey) return ERROR_INVALID_PARAMETER;
  RegistryStore& store = RegistryStore::Get();
  std::lock_guard<std::mutex> guard(store.lock());
  LONG error = store.ready();
  int64_t parent = 0, id = 0;
  bool created = false;
  if (error == ERROR_SUCCESS) error = KeyOf(store, key, &parent);
  if (error == ERROR_SUCCESS) error = store.walk(parent, subKey, false, &id, &created);
  // A path of backslashes alone is not empty, yet has no steps, so the walk ends at the starting
  // key. Refusing that case keeps the call from deleting the key it was given.
  if (error == ERROR_SUCCESS) error = id == parent ? ERROR_INVALID_PARAMETER : store.deleteKey(id);
  return error;
}

// The index is a position at the time of the call: after value 0 is deleted, the former value 1 is
// found at 0. A caller that deletes while enumerating should stay at the same index.
LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD valueNameChars, LPDWORD reserved,
                   LPDWORD type, LPBYTE data, LPDWORD dataSize) {
  RegistryStore& store = RegistryStore::Get();
  std::lock_guard<std::mutex> guard(store.lock());
  LONG error = store.ready();
  int64_t id = 0;
  RegistryValue value;
  if (error == ERROR_SUCCESS) error = KeyOf(store, key, &id);
  if (error == ERROR_SUCCESS) error = store.valueAt(id, index, &value);
  // The name goes first; if it does not fit, type and data are untouched. On success the capacity
  // has been overwritten with the length, so the caller must set it again before the next call.
  if (error == ERROR_SUCCESS) error = CopyName(value.name, valueName, valueNameChars);
  if (error != ERROR_SUCCESS) return error;
  if (type) *type = value.type;
  return CopyData(value.data, data, dataSize);
}

LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD reserved,
                   LPWSTR keyClass, LPDWORD classChars, PFILETIME lastWriteTime) {
  RegistryStore& store = RegistryStore::Get();
  std::lock_guard<std::mutex> guard(store.lock());
  LONG error = store.ready();
  int64_t id = 0;
  std::u16string subKey;
  if (error == ERROR_SUCCESS) error = KeyOf(store, key, &id);
  if (error == ERROR_SUCCESS) error = store.subKeyAt(id, index, &subKey);
  if (error == ERROR_SUCCESS) error = CopyName(subKey, name, nameChars);
  if (error != ERROR_SUCCESS) return error;
  if (keyClass && classChars && *classChars) *keyClass = 0;  // keys carry no class
  if (classChars) *classChars = 0;
  if (lastWriteTime) *lastWriteTime = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

LONG RegFlushKey(HKEY key) {
  // Every write commits with a full sync, so a valid key has nothing pending.
  RegistryStore& store = RegistryStore::Get();
  std::lock_guard<std::mutex> guard(store.lock());
  LONG error = store.ready();
  int64_t id = 0;
  if (error == ERROR_SUCCESS) error = KeyOf(store, key, &id);
  return error;
}

LONG RegCloseKey(HKEY key) {
  // Roots have no table entry to release, so closing one succeeds without touching the store.
  if ((uintptr_t)key >= 0x80000000u && (uintptr_t)key <= 0x80000002u) return ERROR_SUCCESS;
  RegistryStore& store = RegistryStore::Get();
  std::lock_guard<std::mutex> guard(store.lock());
  // Neither readiness nor generation is checked, so a handle from an earlier device folder can
  // still be released. Closing a handle twice gives ERROR_INVALID_HANDLE.
  return OpenKeys().erase((uintptr_t)key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
