#include "settings/settings_volume.h"

#include "common/message_dialog.h"
#include "platform/base/wstr.h"
#include "settings/settings_registry.h"

namespace {

const WCHAR kVolumeName[] = u"settings.vol";
// Enough for a folder of 99 characters, a backslash, the 12 characters of the file name and the
// terminator: 113 units.
constexpr int kVolumePathChars = 120;

void ShowError(HWND owner, const WCHAR* text) { ShowMessage(owner, text, u"Error", 0); }

// The wording that differs between the two public open functions, which otherwise share
// OpenOrCreate.
struct OpenMessages {
  const WCHAR* noMemory;
  const WCHAR* createFailed;
};

// Tries to open by name first, which is why the identifier is set to 0. Only a "not found" error
// leads to creation, followed by a second open with the new identifier. Errors other than that and
// lack of memory return nullptr without a message.
HANDLE OpenOrCreate(CEGUID* volume, CEOID* databaseId, HWND notifyWindow, HWND messageOwner, DWORD* recordCount,
                    const WCHAR* name, CEPROPID sortKey, const OpenMessages& messages) {
  *databaseId = 0;
  CENOTIFYREQUEST request = {};
  request.dwSize = sizeof(DWORD) * 5;  // the request's 20-byte form
  request.hwnd = notifyWindow;
  // Without a window no request is passed, and the database is opened without change
  // notifications.
  CENOTIFYREQUEST* notify = notifyWindow ? &request : nullptr;
  // CEDB_AUTOINCREMENT moves the position on after each read. ReadNextRecord depends on it:
  // without the flag it would return the same record again and again.
  HANDLE database = CeOpenDatabaseEx(volume, databaseId, name, sortKey, CEDB_AUTOINCREMENT, notify);
  if (database == INVALID_HANDLE_VALUE || database == nullptr) {
    DWORD error = GetLastError();
    if (error == ERROR_NOT_ENOUGH_MEMORY) {
      ShowError(messageOwner, messages.noMemory);
      return nullptr;
    }
    if (error != ERROR_FILE_NOT_FOUND) return nullptr;
    CEDBASEINFO info = {};
    info.dwFlags = CEDB_VALIDCREATE;
    WStrCopy(info.szDbaseName, CEDB_MAXDBASENAMELEN, name);
    info.dwDbaseType = 0;
    // The one sort order declared here must use the same key as the open calls, because a database
    // can be opened only on an order it was created with.
    info.wNumSortOrder = 1;
    info.rgSortSpecs[0].propid = sortKey;
    info.rgSortSpecs[0].dwFlags = 0;
    *databaseId = CeCreateDatabaseEx(volume, &info);
    if (!*databaseId) {
      ShowError(messageOwner, messages.createFailed);
      return nullptr;
    }
    database = CeOpenDatabaseEx(volume, databaseId, nullptr, sortKey, CEDB_AUTOINCREMENT, notify);
    if (database == INVALID_HANDLE_VALUE || database == nullptr) return nullptr;
  }
  // If the information cannot be read the count is 0 while the handle is still valid, so a walk
  // over that many records visits none.
  CEOIDINFO info = {};
  *recordCount = CeOidGetInfoEx(volume, *databaseId, &info) ? info.infDatabase.wNumRecords : 0;
  return database;
}

}  // namespace

void BuildVolumePath(WCHAR* destination, int capacity) { BuildProgramFilePath(kVolumeName, destination, capacity); }

bool VolumeFileExists() {
  WCHAR path[kVolumePathChars];
  BuildVolumePath(path, kVolumePathChars);
  return fileExists(path);
}

BOOL mountVolume(CEGUID* volume) {
  WCHAR path[kVolumePathChars];
  BuildVolumePath(path, kVolumePathChars);
  CREATE_INVALIDGUID(volume);
  // OPEN_ALWAYS creates a missing file, so after any successful mount VolumeFileExists is true and
  // the start no longer counts as the first.
  if (CeMountDBVol(volume, path, OPEN_ALWAYS)) return TRUE;
  // Read at once, before another call can replace the last error.
  DWORD error = GetLastError();
  CREATE_INVALIDGUID(volume);
  if (error == ERROR_DISK_FULL) ShowError(nullptr, u"Database mount failed: Disk Full");
  if (error == ERROR_NOT_ENOUGH_MEMORY) ShowError(nullptr, u"Database mount failed: Not Enough Memory");
  if (error == ERROR_INVALID_PARAMETER) ShowError(nullptr, u"Database mount failed: Invalid Parameter");
  return FALSE;
}

// Resets the identifier afterwards, so a second call, or one after a failed mount, does nothing.
void UnmountVolume(CEGUID* volume) {
  if (!CHECK_INVALIDGUID(volume)) CeUnmountDBVol(volume);
  CREATE_INVALIDGUID(volume);
}

HANDLE OpenCreateDB(CEGUID* volume, CEOID* databaseId, HWND notifyWindow, DWORD* recordCount, const WCHAR* name,
                    CEPROPID sortKey) {
  static const OpenMessages messages = {u"Not enough memory!", u"Database creation failed"};
  return OpenOrCreate(volume, databaseId, notifyWindow, notifyWindow, recordCount, name, sortKey, messages);
}

HANDLE OpenCreateDB_profile(CEGUID* volume, HWND notifyWindow, DWORD* recordCount, const WCHAR* name) {
  static const OpenMessages messages = {u"OpenCreateDB_profile: Not enough memory!",
                                        u"OpenCreateDB_profile: Database creation failed"};
  // The identifier is dropped on return; callers work with the handle and the record count alone.
  CEOID databaseId = 0;
  return OpenOrCreate(volume, &databaseId, notifyWindow, nullptr, recordCount, name, kPropLabel, messages);
}

void reportWriteError(CEOID writeResult) {
  if (writeResult) return;
  DWORD error = GetLastError();
  if (error == ERROR_NOT_ENOUGH_MEMORY) {
    ShowError(nullptr, u"Not enough memory");
  } else if (error == ERROR_DISK_FULL) {
    ShowError(nullptr, u"Disk Full");
  } else if (error == ERROR_INVALID_PARAMETER) {
    ShowError(nullptr, u"Invalid Parameter");
  } else {
    ShowError(nullptr, u"Unknown Error");
  }
}

CEOID ReadNextRecord(HANDLE database, LPBYTE* buffer, DWORD* bufferSize, WORD* propertyCount) {
  *propertyCount = 0;
  // The null property list asks for all properties. CEDB_ALLOWREALLOC lets the call enlarge
  // *buffer on the local heap, so the same buffer can serve many reads, and the caller releases it
  // once with LocalFree.
  return CeReadRecordPropsEx(database, CEDB_ALLOWREALLOC, propertyCount, nullptr, buffer, bufferSize, nullptr);
}

// The key must be that of a string property, because val is a union and is read as a text pointer.
// The result points into the record buffer and is valid only until the next read or the release of
// that buffer.
const WCHAR* FindTextProperty(const CEPROPVAL* values, WORD count, CEPROPID key) {
  for (WORD i = 0; i < count; i++)
    if (values[i].propid == key && !(values[i].wFlags & CEDB_PROPNOTFOUND)) return values[i].val.lpwstr;
  return nullptr;
}

void ForEachDatabase(CEGUID* volume, DatabaseVisitor visit, void* context) {
  HANDLE find = CeFindFirstDatabaseEx(volume, 0);
  if (find == INVALID_HANDLE_VALUE || find == nullptr) return;
  while (CEOID database = CeFindNextDatabaseEx(find, volume)) {
    CEOIDINFO info = {};
    if (!CeOidGetInfoEx(volume, database, &info)) break;
    // Forces a terminator into the fixed-size name before it is handed out as a string.
    info.infDatabase.szDbaseName[CEDB_MAXDBASENAMELEN - 1] = 0;
    if (!visit(volume, database, info.infDatabase.szDbaseName, context)) break;
  }
  CloseHandle(find);
}

namespace {

// Visitor for ForEachDatabase, with the wanted name as its context. It returns true to go on and
// false to stop, so the walk ends at the first match, whether or not the deletion worked, and does
// not continue over a changed volume.
bool DeleteIfNamed(CEGUID* volume, CEOID database, const WCHAR* name, void* context) {
  if (WStrCmp(name, (const WCHAR*)context) != 0) return true;
  if (!CeDeleteDatabaseEx(volume, database)) ShowError(nullptr, u"error in CeDeleteDatabaseEx!");
  return false;
}

}  // namespace

void deleteDatabaseByName(const WCHAR* name) {
  CEGUID volume;
  if (!mountVolume(&volume)) return;
  // The cast only fits the name to the untyped context; DeleteIfNamed reads it as const again.
  ForEachDatabase(&volume, DeleteIfNamed, (void*)name);
  UnmountVolume(&volume);
}
