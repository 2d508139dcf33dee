// Databases of a volume: create, open, enumerate, describe, delete.
#include "platform/cedb/cedb_database.h"

#include <algorithm>
#include <cstring>

#include "platform/base/wstr.h"
#include "platform/cedb/cedb_volumes.h"

namespace {

// The state of one enumeration: the identifiers are listed once, when the search starts, and next
// is the index of the one to hand out. Databases created later do not appear, and one deleted
// meanwhile is still returned.
struct DatabaseFind : KernelObject {
  std::vector<CEOID> databases;
  size_t next = 0;
};

// Returns false so that a BOOL function can set the error and return in one statement; functions
// that return an identifier add ", 0" after the call.
bool Fail(DWORD error) {
  SetLastError(error);
  return false;
}

bool ValidSortOrder(const SORTORDERSPEC& order) {
  const DWORD known = CEDB_SORT_DESCENDING | CEDB_SORT_CASEINSENSITIVE | CEDB_SORT_UNKNOWNFIRST;
  // An unknown flag bit is refused, not ignored: flags 7 pass, 8 does not. The property type must
  // be one the store keeps, since CompareKeys chooses its comparison by it.
  return IsSupportedType(TypeFromPropID(order.propid)) && !(order.dwFlags & ~known);
}

}  // namespace

bool IsSupportedType(WORD type) {
  return type == CEVT_I2 || type == CEVT_I4 || type == CEVT_UI2 || type == CEVT_UI4 || type == CEVT_LPWSTR ||
         type == CEVT_BLOB;
}

// Numbers go into prop->number, texts and blobs into prop->bytes. A text is stored without its
// terminator, so "Ab" takes 4 bytes and CompareKeys gets the length back by halving the size.
bool ToStoredProp(const CEPROPVAL& value, StoredProp* prop) {
  prop->propid = value.propid;
  prop->remove = value.wFlags & CEDB_PROPDELETE;
  switch (TypeFromPropID(value.propid)) {
    case CEVT_I2: prop->number = value.val.iVal; break;
    case CEVT_UI2: prop->number = value.val.uiVal; break;
    case CEVT_I4: prop->number = value.val.lVal; break;
    case CEVT_UI4: prop->number = value.val.ulVal; break;
    case CEVT_LPWSTR:
      // A removal needs only the identifier, so the value is not looked at and may be null.
      if (prop->remove) break;
      if (!value.val.lpwstr) return Fail(ERROR_INVALID_PARAMETER);
      prop->bytes.assign((const BYTE*)value.val.lpwstr, (const BYTE*)(value.val.lpwstr + WStrLen(value.val.lpwstr)));
      break;
    case CEVT_BLOB:
      if (prop->remove) break;
      // An empty blob may have a null pointer; only a count without data is refused.
      if (value.val.blob.dwCount && !value.val.blob.lpb) return Fail(ERROR_INVALID_PARAMETER);
      prop->bytes.assign(value.val.blob.lpb, value.val.blob.lpb + value.val.blob.dwCount);
      break;
    default: return Fail(ERROR_INVALID_PARAMETER);
  }
  return true;
}

// The type is taken from a alone, so both keys must be of the same property. Descending order is
// not applied here but by the caller. For blobs the result is whatever memcmp gives, so test only
// its sign.
int CompareKeys(const StoredProp& a, const StoredProp& b, DWORD sortFlags) {
  WORD type = TypeFromPropID(a.propid);
  if (type == CEVT_LPWSTR) {
    const char16_t* x = (const char16_t*)a.bytes.data();
    const char16_t* y = (const char16_t*)b.bytes.data();
    size_t n = a.bytes.size() / 2, m = b.bytes.size() / 2;
    bool fold = sortFlags & CEDB_SORT_CASEINSENSITIVE;
    for (size_t i = 0; i < n && i < m; i++) {
      char16_t p = fold ? WCharFoldCase(x[i]) : x[i], q = fold ? WCharFoldCase(y[i]) : y[i];
      if (p != q) return p < q ? -1 : 1;
    }
    // When one text begins with the other, the shorter comes first: "ab" before "abc".
    return n == m ? 0 : n < m ? -1 : 1;
  }
  if (type == CEVT_BLOB) {
    size_t n = std::min(a.bytes.size(), b.bytes.size());
    int c = n ? std::memcmp(a.bytes.data(), b.bytes.data(), n) : 0;
    if (c) return c;
    return a.bytes.size() == b.bytes.size() ? 0 : a.bytes.size() < b.bytes.size() ? -1 : 1;
  }
  return a.number == b.number ? 0 : a.number < b.number ? -1 : 1;
}

// The cast also refuses valid handles of another kind, such as a database search. The returned
// pointer shares ownership, so the object outlives a handle closed during the call.
std::shared_ptr<DatabaseObject> DatabaseOf(HANDLE handle) {
  std::shared_ptr<DatabaseObject> object = std::dynamic_pointer_cast<DatabaseObject>(LookupKernelObject(handle));
  if (!object) SetLastError(ERROR_INVALID_PARAMETER);
  return object;
}

// Takes no lock itself. CeOpenDatabaseEx can call it without one because the new object has no
// handle yet, so no other thread can reach it.
DWORD DatabaseObject::refresh() {
  int64_t current = 0;
  DWORD error = volume->version(database, &current);
  if (error == ERROR_SUCCESS && current == orderVersion) return ERROR_SUCCESS;
  // The identifier must be noted before order is replaced, since position is only an index into
  // the old list. 0 means reading had already passed the last record.
  CEOID at = position < order.size() ? order[position].oid : 0;
  std::vector<SortEntry> fresh;
  if (error == ERROR_SUCCESS) error = volume->loadRecords(database, sortProp, &current, &fresh);
  // A database deleted under an open handle leaves the handle useless.
  if (error != ERROR_SUCCESS) return error == ERROR_FILE_NOT_FOUND ? ERROR_INVALID_PARAMETER : error;
  const DWORD flags = sortFlags;
  std::stable_sort(fresh.begin(), fresh.end(), [flags](const SortEntry& a, const SortEntry& b) {
    // Records without the key are placed before the direction is considered, so
    // CEDB_SORT_DESCENDING does not move them: they come last unless CEDB_SORT_UNKNOWNFIRST is
    // set.
    if (a.present != b.present) return (flags & CEDB_SORT_UNKNOWNFIRST) ? !a.present : a.present;
    if (a.present) {
      int c = CompareKeys(a.key, b.key, flags);
      if (c) return (flags & CEDB_SORT_DESCENDING) ? c > 0 : c < 0;
    }
    // Equal keys fall back to the rising identifier, in descending orders too, so that a reload
    // does not shuffle them.
    return a.oid < b.oid;
  });
  order = std::move(fresh);
  orderVersion = current;
  // If the record is gone, position keeps its old value. With records 5, 7, 9 and 7 current,
  // deleting 7 makes 9 current; with 9 current, deleting 9 leaves position 2 in a list of two,
  // which is past the end.
  for (size_t i = 0; at && i < order.size(); i++)
    if (order[i].oid == at) position = i;
  if (position > order.size()) position = order.size();
  return ERROR_SUCCESS;
}

CEOID CeCreateDatabaseEx(PCEGUID guid, CEDBASEINFO* info) {
  if (!info || !(info->dwFlags & CEDB_VALIDNAME)) return Fail(ERROR_INVALID_PARAMETER), 0;
  // The scan stops at the array's size because the caller's name may lack a terminator. Such a
  // name is refused below, so the longest one accepted has 31 characters.
  size_t length = 0;
  while (length < CEDB_MAXDBASENAMELEN && info->szDbaseName[length]) length++;
  if (length == 0 || length == CEDB_MAXDBASENAMELEN) return Fail(ERROR_INVALID_PARAMETER), 0;
  std::vector<SORTORDERSPEC> sorts;
  if (info->dwFlags & CEDB_VALIDSORTSPEC) {
    if (info->wNumSortOrder > CEDB_MAXSORTORDER) return Fail(ERROR_INVALID_PARAMETER), 0;
    for (WORD i = 0; i < info->wNumSortOrder; i++) {
      if (!ValidSortOrder(info->rgSortSpecs[i])) return Fail(ERROR_INVALID_PARAMETER), 0;
      sorts.push_back(info->rgSortSpecs[i]);
    }
  }
  std::shared_ptr<Volume> volume = VolumeFor(guid);
  if (!volume) return 0;
  DWORD type = (info->dwFlags & CEDB_VALIDTYPE) ? info->dwDbaseType : 0;
  // dwFlags carries two things: the low half says which fields are valid, the high half holds the
  // database's own flags. 0x0001001F therefore stores 0x00010000, CEDB_NOCOMPRESS.
  DWORD flags = (info->dwFlags & CEDB_VALIDDBFLAGS) ? (info->dwFlags & 0xFFFF0000u) : 0;
  CEOID oid = 0;
  DWORD error = volume->createDatabase(std::u16string(info->szDbaseName, length), type, flags, sorts, &oid);
  if (error != ERROR_SUCCESS) return Fail(error), 0;
  return oid;
}

HANDLE CeOpenDatabaseEx(PCEGUID guid, PCEOID oid, const WCHAR* name, CEPROPID propid, DWORD flags,
                        CENOTIFYREQUEST* request) {
  // A non-zero *oid takes precedence and the name is then not looked at; a name is required only
  // when *oid is 0.
  if (!oid || (!*oid && (!name || !*name)) || (flags & ~(DWORD)CEDB_AUTOINCREMENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::shared_ptr<Volume> volume = VolumeFor(guid);
  if (!volume) return INVALID_HANDLE_VALUE;
  CEOID database = *oid;
  DWORD error = database ? ERROR_SUCCESS : volume->findDatabase(name, &database);
  DatabaseInfo info;
  if (error == ERROR_SUCCESS) error = volume->databaseInfo(database, &info);
  auto object = std::make_shared<DatabaseObject>();
  if (error == ERROR_SUCCESS && propid) {
    auto order = std::find_if(info.sorts.begin(), info.sorts.end(),
                             [propid](const SORTORDERSPEC& s) { return s.propid == propid; });
    if (order == info.sorts.end()) {
      error = ERROR_INVALID_PARAMETER;  // reads follow one of the database's own sort orders
    } else {
      object->sortFlags = order->dwFlags;
    }
  }
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  object->volume = volume;
  object->database = database;
  object->sortProp = propid;
  object->autoIncrement = flags & CEDB_AUTOINCREMENT;
  object->notifyWindow = request ? request->hwnd : nullptr;
  // The first load happens before the handle exists, so a database that cannot be read gives an
  // error here and no handle. *oid is likewise written only after success.
  error = object->refresh();
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  *oid = database;
  return InsertHandle(object);
}

HANDLE CeFindFirstDatabaseEx(PCEGUID guid, DWORD databaseType) {
  std::shared_ptr<Volume> volume = VolumeFor(guid);
  if (!volume) return INVALID_HANDLE_VALUE;
  auto find = std::make_shared<DatabaseFind>();
  // No match is not an error here: an empty list still yields a handle, and the first
  // CeFindNextDatabaseEx reports ERROR_NO_MORE_ITEMS.
  DWORD error = volume->listDatabases(databaseType, &find->databases);
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return INVALID_HANDLE_VALUE;
  }
  return InsertHandle(find);
}

// guid is not used: the list was fixed when the search was opened.
CEOID CeFindNextDatabaseEx(HANDLE find, PCEGUID guid) {
  std::shared_ptr<DatabaseFind> object = std::dynamic_pointer_cast<DatabaseFind>(LookupKernelObject(find));
  if (!object) return Fail(ERROR_INVALID_PARAMETER), 0;
  if (object->next >= object->databases.size()) return Fail(ERROR_NO_MORE_ITEMS), 0;
  return object->databases[object->next++];
}

// The identifier is tried as a database first and as a record only when no such database is found;
// any other error ends the call. *info is written only on success.
BOOL CeOidGetInfoEx(PCEGUID guid, CEOID oid, CEOIDINFO* info) {
  if (!info || !oid) return Fail(ERROR_INVALID_PARAMETER);
  std::shared_ptr<Volume> volume = VolumeFor(guid);
  if (!volume) return FALSE;
  DatabaseInfo found;
  DWORD error = volume->databaseInfo(oid, &found);
  if (error == ERROR_SUCCESS) {
    *info = CEOIDINFO{};
    info->wObjType = OBJTYPE_DATABASE;
    CEDBASEINFO& db = info->infDatabase;
    db.dwFlags = CEDB_VALIDNAME | CEDB_VALIDTYPE | CEDB_VALIDSORTSPEC | CEDB_VALIDMODTIME | CEDB_VALIDDBFLAGS |
                 found.flags;
    WStrCopy(db.szDbaseName, CEDB_MAXDBASENAMELEN, found.name.c_str());
    db.dwDbaseType = found.type;
    // The field has 16 bits, so larger counts show as 65535 instead of wrapping: 65537 would
    // otherwise read as 1.
    db.wNumRecords = (WORD)std::min<DWORD>(found.records, 0xFFFF);
    db.wNumSortOrder = (WORD)found.sorts.size();
    db.dwSize = found.size;
    db.ftLastModified = found.modified;
    std::copy(found.sorts.begin(), found.sorts.end(), db.rgSortSpecs);
    return TRUE;
  }
  CEOID parent = 0;
  if (error == ERROR_FILE_NOT_FOUND) error = volume->recordParent(oid, &parent);
  if (error != ERROR_SUCCESS) return Fail(error);
  *info = CEOIDINFO{};
  info->wObjType = OBJTYPE_RECORD;
  info->infRecord.oidParent = parent;
  return TRUE;
}

BOOL CeDeleteDatabaseEx(PCEGUID guid, CEOID oid) {
  std::shared_ptr<Volume> volume = VolumeFor(guid);
  if (!volume) return FALSE;
  DWORD error = volume->deleteDatabase(oid);
  return error == ERROR_SUCCESS ? TRUE : Fail(error);
}

namespace {
CEGUID ObjectStore() {
  CEGUID guid;
  CREATE_SYSTEMGUID(&guid);
  return guid;
}
}  // namespace

CEOID CeCreateDatabase(const WCHAR* name, DWORD databaseType, WORD sortOrderCount, SORTORDERSPEC* sortOrders) {
  CEDBASEINFO info = {};
  info.dwFlags = CEDB_VALIDNAME | CEDB_VALIDTYPE | CEDB_VALIDSORTSPEC;
  // The length is checked here because WStrCopy would silently shorten a long name, and the
  // database would be created under another one. An empty name passes and is refused by
  // CeCreateDatabaseEx.
  if (!name || WStrLen(name) >= CEDB_MAXDBASENAMELEN || sortOrderCount > CEDB_MAXSORTORDER ||
      (sortOrderCount && !sortOrders))
    return Fail(ERROR_INVALID_PARAMETER), 0;
  WStrCopy(info.szDbaseName, CEDB_MAXDBASENAMELEN, name);
  info.dwDbaseType = databaseType;
  info.wNumSortOrder = sortOrderCount;
  std::copy(sortOrders, sortOrders + sortOrderCount, info.rgSortSpecs);
  CEGUID guid = ObjectStore();
  return CeCreateDatabaseEx(&guid, &info);
}

HANDLE CeOpenDatabase(PCEOID oid, const WCHAR* name, CEPROPID propid, DWORD flags, HWND notifyWindow) {
  CEGUID guid = ObjectStore();
  // A local request is enough, since CeOpenDatabaseEx copies only the window out of it and keeps
  // no pointer.
  CENOTIFYREQUEST request = {sizeof(CENOTIFYREQUEST), notifyWindow, 0, nullptr, 0};
  return CeOpenDatabaseEx(&guid, oid, name, propid, flags, notifyWindow ? &request : nullptr);
}

HANDLE CeFindFirstDatabase(DWORD databaseType) {
  CEGUID guid = ObjectStore();
  return CeFindFirstDatabaseEx(&guid, databaseType);
}

CEOID CeFindNextDatabase(HANDLE find) {
  CEGUID guid = ObjectStore();
  return CeFindNextDatabaseEx(find, &guid);
}

BOOL CeOidGetInfo(CEOID oid, CEOIDINFO* info) {
  CEGUID guid = ObjectStore();
  return CeOidGetInfoEx(&guid, oid, info);
}

BOOL CeDeleteDatabase(CEOID oid) {
  CEGUID guid = ObjectStore();
  return CeDeleteDatabaseEx(&guid, oid);
}
