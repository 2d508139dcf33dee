// Records of an open database: seek, read, write, delete.
#include <algorithm>
#include <cstring>

#include "platform/cedb/cedb_database.h"

namespace {

// Sets the last error and yields 0, the value with which the identifier-returning calls below
// report failure, so a check can leave in one statement. CeDeleteRecord returns a BOOL and sets
// the error itself.
CEOID Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

// Rounds up to a multiple of 8: 0 stays 0, 1 gives 8, 8 stays 8, 9 gives 16. The value array and
// each data block are padded this way, so the block after them starts at an aligned offset.
size_t AlignUp(size_t n) { return (n + 7) & ~(size_t)7; }

// Bytes a property's data takes after the value array.
size_t DataSize(const StoredProp& prop) {
  WORD type = TypeFromPropID(prop.propid);
  if (type == CEVT_LPWSTR) return AlignUp(prop.bytes.size() + sizeof(WCHAR));
  if (type == CEVT_BLOB) return AlignUp(prop.bytes.size());
  return 0;
}

// Fills one value; texts and blobs are copied to data, which moves on.
void FillValue(const StoredProp& prop, CEPROPVAL* value, BYTE** data) {
  *value = CEPROPVAL{};
  value->propid = prop.propid;
  switch (TypeFromPropID(prop.propid)) {
    case CEVT_I2: value->val.iVal = (SHORT)prop.number; break;
    case CEVT_UI2: value->val.uiVal = (USHORT)prop.number; break;
    case CEVT_I4: value->val.lVal = (LONG)prop.number; break;
    case CEVT_UI4: value->val.ulVal = (ULONG)prop.number; break;
    case CEVT_LPWSTR:
      std::memcpy(*data, prop.bytes.data(), prop.bytes.size());
      std::memset(*data + prop.bytes.size(), 0, sizeof(WCHAR));
      value->val.lpwstr = (LPWSTR)*data;
      // The length field is a WORD, so the size is capped, not wrapped: 80002 bytes are given as
      // 65535. The text itself is copied whole and ends at its terminator.
      value->wLenData = (WORD)std::min<size_t>(prop.bytes.size() + sizeof(WCHAR), 0xFFFF);
      break;
    case CEVT_BLOB:
      if (!prop.bytes.empty()) std::memcpy(*data, prop.bytes.data(), prop.bytes.size());
      // dwCount holds the full size even where the capped wLenData cannot.
      value->val.blob.dwCount = (DWORD)prop.bytes.size();
      value->val.blob.lpb = *data;
      value->wLenData = (WORD)std::min<size_t>(prop.bytes.size(), 0xFFFF);
      break;
  }
  *data += DataSize(prop);
}

// The record's properties, or the asked ones in the asked order (those it
// lacks marked CEDB_PROPNOTFOUND).
std::vector<StoredProp> Select(const std::vector<StoredProp>& all, const CEPROPID* wanted, WORD count,
                               std::vector<bool>* missing) {
  // Without a list the count is ignored and nothing is missing. In both cases missing runs
  // parallel to the result, one flag per entry.
  if (!wanted) {
    missing->assign(all.size(), false);
    return all;
  }
  std::vector<StoredProp> chosen;
  missing->clear();
  for (WORD i = 0; i < count; i++) {
    // The whole identifier is compared, type bits included, so asking for the same property under
    // another type counts as missing. An identifier asked for twice is answered twice.
    auto it = std::find_if(all.begin(), all.end(), [&](const StoredProp& p) { return p.propid == wanted[i]; });
    StoredProp prop;
    prop.propid = wanted[i];
    if (it != all.end()) prop = *it;
    missing->push_back(it == all.end());
    chosen.push_back(std::move(prop));
  }
  return chosen;
}

// Position of the first record whose key compares to the value as wanted.
size_t FindByValue(const DatabaseObject& db, const StoredProp& value, size_t from, bool (*wanted)(int)) {
  for (size_t i = from; i < db.order.size(); i++)
    if (db.order[i].present && wanted(CompareKeys(db.order[i].key, value, db.sortFlags))) return i;
  // The size of the order means "not found"; the seek's final range check turns it into
  // ERROR_NO_MORE_ITEMS.
  return db.order.size();
}

}  // namespace

CEOID CeSeekDatabase(HANDLE database, DWORD seekType, ULONG_PTR value, LPDWORD index) {
  std::shared_ptr<DatabaseObject> db = DatabaseOf(database);
  if (!db) return 0;
  std::lock_guard<std::mutex> guard(db->lock);
  // Refreshed under the lock before anything is read from it, because position and the size taken
  // below refer to db->order.
  DWORD error = db->refresh();
  if (error != ERROR_SUCCESS) return Fail(error);
  // One past the last index serves as "no record", so a failed search and an index out of range
  // meet the same test at the end. In an empty database both are 0 and every valid seek ends
  // there.
  const size_t size = db->order.size(), none = size;
  size_t target = none;
  StoredProp key;
  bool valueSeek = seekType & (CEDB_SEEK_VALUESMALLER | CEDB_SEEK_VALUEFIRSTEQUAL | CEDB_SEEK_VALUEGREATER |
                               CEDB_SEEK_VALUENEXTEQUAL);
  if (valueSeek) {
    // For value seeks the argument is a pointer to a CEPROPVAL. It must hold the property the
    // database is sorted by; with no sort property there are no keys to compare.
    const CEPROPVAL* given = (const CEPROPVAL*)value;
    if (!given || !db->sortProp || given->propid != db->sortProp || !ToStoredProp(*given, &key))
      return Fail(ERROR_INVALID_PARAMETER);
  }
  switch (seekType) {
    case CEDB_SEEK_BEGINNING: target = (DWORD)value; break;
    case CEDB_SEEK_CURRENT: {
      // The low 32 bits are taken as a signed step: from position 5, 0xFFFFFFFF is -1 and leads to
      // 4, while from 0 it leads to -1 and so to no record. The 64-bit sum cannot overflow.
      int64_t moved = (int64_t)db->position + (LONG)(DWORD)value;
      target = moved >= 0 ? (size_t)moved : none;
      break;
    }
    case CEDB_SEEK_END: {
      // Counted back from the last record; the sign of the count is not significant.
      int64_t back = (LONG)(DWORD)value;
      // With 10 records, 0 gives index 9, and 3 or -3 gives 6; 10 gives -1 and so no record. In 64
      // bits even the smallest LONG can be negated.
      back = back < 0 ? -back : back;
      target = (int64_t)size - 1 - back >= 0 ? (size_t)((int64_t)size - 1 - back) : none;
      break;
    }
    case CEDB_SEEK_CEOID:
      for (size_t i = 0; i < size; i++)
        if (db->order[i].oid == (CEOID)value) target = i;
      break;
    case CEDB_SEEK_VALUEFIRSTEQUAL:
      target = FindByValue(*db, key, 0, [](int c) { return c == 0; });
      break;
    case CEDB_SEEK_VALUENEXTEQUAL:
      // Only the very next record counts.
      if (db->position + 1 < size && db->order[db->position + 1].present &&
          CompareKeys(db->order[db->position + 1].key, key, db->sortFlags) == 0)
        target = db->position + 1;
      break;
    case CEDB_SEEK_VALUEGREATER: {
      // The record with the smallest key above the value.
      for (size_t i = 0; i < size; i++) {
        const SortEntry& entry = db->order[i];
        // The whole order is scanned, not just up to the first match, so the result does not
        // depend on the sort direction. Records without the key are passed over.
        if (!entry.present || CompareKeys(entry.key, key, db->sortFlags) <= 0) continue;
        // The strict comparison keeps the first of equal keys: for 10, 20, 20, 30 and the value
        // 15, index 1 is chosen.
        if (target == none || CompareKeys(entry.key, db->order[target].key, db->sortFlags) < 0) target = i;
      }
      break;
    }
    case CEDB_SEEK_VALUESMALLER: {
      // The record with the largest key below the value.
      for (size_t i = 0; i < size; i++) {
        const SortEntry& entry = db->order[i];
        if (!entry.present || CompareKeys(entry.key, key, db->sortFlags) >= 0) continue;
        // Mirror of the search above: for keys 10, 20, 20, 30 and the value 25, target goes from 0
        // to 1 and stays there, as the second 20 is not larger.
        if (target == none || CompareKeys(entry.key, db->order[target].key, db->sortFlags) > 0) target = i;
      }
      break;
    }
    default: return Fail(ERROR_INVALID_PARAMETER);
  }
  if (target >= size) return Fail(ERROR_NO_MORE_ITEMS);  // the position stays where it was
  db->position = target;
  if (index) *index = (DWORD)target;
  return db->order[target].oid;
}

CEOID CeReadRecordPropsEx(HANDLE database, DWORD flags, WORD* count, CEPROPID* props, LPBYTE* buffer,
                          LPDWORD bufferSize, HANDLE heap) {
  // A heap handle is refused, because the buffer is grown with LocalAlloc and LocalReAlloc. A list
  // of properties needs a count; without a list the incoming count does not matter.
  if (!count || !buffer || !bufferSize || heap || (props && *count == 0) || (flags & ~(DWORD)CEDB_ALLOWREALLOC))
    return Fail(ERROR_INVALID_PARAMETER);
  std::shared_ptr<DatabaseObject> db = DatabaseOf(database);
  if (!db) return 0;
  std::lock_guard<std::mutex> guard(db->lock);
  DWORD error = db->refresh();
  if (error != ERROR_SUCCESS) return Fail(error);
  // Reached after an auto-increment read of the last record, which is how a read loop finds its
  // end.
  if (db->position >= db->order.size()) return Fail(ERROR_NO_MORE_ITEMS);
  const SortEntry& entry = db->order[db->position];
  CEOID record = entry.oid;
  std::vector<bool> missing;
  std::vector<StoredProp> chosen = Select(entry.props, props, *count, &missing);
  // The count goes back to the caller in a WORD.
  if (chosen.size() > 0xFFFF) return Fail(ERROR_NOT_ENOUGH_MEMORY);
  size_t needed = AlignUp(chosen.size() * sizeof(CEPROPVAL));
  // Missing properties take an array entry but no data, just as the filling loop below treats
  // them. A 3-unit text and a 5-byte blob add 8 bytes each.
  for (size_t i = 0; i < chosen.size(); i++)
    if (!missing[i]) needed += DataSize(chosen[i]);
  if (needed > 0xFFFFFFFFu) return Fail(ERROR_NOT_ENOUGH_MEMORY);
  needed = std::max<size_t>(needed, 1);  // an empty record still gets a buffer to free

  if (!*buffer || *bufferSize < needed) {
    if (!(flags & CEDB_ALLOWREALLOC)) {
      *bufferSize = (DWORD)needed;
      return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    // An existing buffer must come from the local heap and may move. If growing fails, *buffer and
    // *bufferSize are untouched and the caller still owns the old block.
    HLOCAL grown = *buffer ? LocalReAlloc(*buffer, needed, LMEM_MOVEABLE) : LocalAlloc(LMEM_FIXED, needed);
    if (!grown) return Fail(ERROR_NOT_ENOUGH_MEMORY);
    *buffer = (LPBYTE)grown;
    *bufferSize = (DWORD)needed;
  }
  // Taken after any reallocation, since the text and blob pointers stored in the values point into
  // this same block.
  CEPROPVAL* values = (CEPROPVAL*)*buffer;
  BYTE* data = *buffer + AlignUp(chosen.size() * sizeof(CEPROPVAL));
  for (size_t i = 0; i < chosen.size(); i++) {
    if (missing[i]) {
      values[i] = CEPROPVAL{};
      values[i].propid = chosen[i].propid;
      values[i].wFlags = CEDB_PROPNOTFOUND;
    } else {
      FillValue(chosen[i], &values[i], &data);
    }
  }
  *count = (WORD)chosen.size();
  // Moves on after a successful read, so a call that failed for lack of space can be repeated on
  // the same record. The position may become one past the end.
  if (db->autoIncrement) db->position++;
  return record;
}

CEOID CeReadRecordProps(HANDLE database, DWORD flags, WORD* count, CEPROPID* props, LPBYTE* buffer,
                        LPDWORD bufferSize) {
  return CeReadRecordPropsEx(database, flags, count, props, buffer, bufferSize, nullptr);
}

CEOID CeWriteRecordProps(HANDLE database, CEOID record, WORD count, CEPROPVAL* values) {
  if (count == 0 || !values) return Fail(ERROR_INVALID_PARAMETER);
  // Every value is converted before the volume is touched, so one bad value rejects the whole call
  // with nothing written.
  std::vector<StoredProp> props(count);
  for (WORD i = 0; i < count; i++)
    if (!IsSupportedType(TypeFromPropID(values[i].propid)) || !ToStoredProp(values[i], &props[i]))
      return Fail(ERROR_INVALID_PARAMETER);
  std::shared_ptr<DatabaseObject> db = DatabaseOf(database);
  if (!db) return 0;
  CEOID written = 0;
  // The loaded order is not changed here; seeks and reads call refresh() before they use it.
  DWORD error = db->volume->writeRecord(db->database, record, props, &written);
  return error == ERROR_SUCCESS ? written : Fail(error);
}

BOOL CeDeleteRecord(HANDLE database, CEOID record) {
  std::shared_ptr<DatabaseObject> db = DatabaseOf(database);
  if (!db) return FALSE;
  // The open database is passed along with the record, so a record of another database is reported
  // as not found and not deleted.
  DWORD error = db->volume->deleteRecord(db->database, record);
  if (error == ERROR_SUCCESS) return TRUE;
  SetLastError(error);
  return FALSE;
}
