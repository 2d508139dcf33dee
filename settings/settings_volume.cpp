#include "settings/settings_volume.h"

#include "common/message_dialog.h"
#include "platform/base/wstr.h"
#include "settings/settings_registry.h"

namespace {

const WCHAR kVolumeName[] = u"settings.vol";
constexpr int kVolumePathChars = 120;

void showError(HWND owner, const WCHAR* text) { ShowMessage(owner, text, u"Error", 0); }

struct OpenMessages {
  const WCHAR* noMemory;
  const WCHAR* createFailed;
};

HANDLE openOrCreate(CEGUID* volume, CEOID* databaseId, HWND notifyWindow, HWND messageOwner, DWORD* recordCount,
                    const WCHAR* name, CEPROPID sortKey, const OpenMessages& messages) {
  *databaseId = 0;
  CENOTIFYREQUEST request = {};
  request.dwSize = sizeof(DWORD) * 5;  // the request's 20-byte form
  request.hwnd = notifyWindow;
  CENOTIFYREQUEST* notify = notifyWindow ? &request : nullptr;
  HANDLE database = CeOpenDatabaseEx(volume, databaseId, name, sortKey, CEDB_AUTOINCREMENT, notify);
  if (database == INVALID_HANDLE_VALUE || database == nullptr) {
    DWORD error = GetLastError();
    if (error == ERROR_NOT_ENOUGH_MEMORY) {
      showError(messageOwner, messages.noMemory);
      return nullptr;
    }
    if (error != ERROR_FILE_NOT_FOUND) return nullptr;
    CEDBASEINFO info = {};
    info.dwFlags = CEDB_VALIDCREATE;
    WStrCopy(info.szDbaseName, CEDB_MAXDBASENAMELEN, name);
    info.dwDbaseType = 0;
    info.wNumSortOrder = 1;
    info.rgSortSpecs[0].propid = sortKey;
    info.rgSortSpecs[0].dwFlags = 0;
    *databaseId = CeCreateDatabaseEx(volume, &info);
    if (!*databaseId) {
      showError(messageOwner, messages.createFailed);
      return nullptr;
    }
    database = CeOpenDatabaseEx(volume, databaseId, nullptr, sortKey, CEDB_AUTOINCREMENT, notify);
    if (database == INVALID_HANDLE_VALUE || database == nullptr) return nullptr;
  }
  CEOIDINFO info = {};
  *recordCount = CeOidGetInfoEx(volume, *databaseId, &info) ? info.infDatabase.wNumRecords : 0;
  return database;
}

}  // namespace

void buildVolumePath(WCHAR* destination, int capacity) { buildProgramFilePath(kVolumeName, destination, capacity); }

bool volumeFileExists() {
  WCHAR path[kVolumePathChars];
  buildVolumePath(path, kVolumePathChars);
  return fileExists(path);
}

BOOL mountVolume(CEGUID* volume) {
  WCHAR path[kVolumePathChars];
  buildVolumePath(path, kVolumePathChars);
  CREATE_INVALIDGUID(volume);
  if (CeMountDBVol(volume, path, OPEN_ALWAYS)) return TRUE;
  DWORD error = GetLastError();
  CREATE_INVALIDGUID(volume);
  if (error == ERROR_DISK_FULL) showError(nullptr, u"Database mount failed: Disk Full");
  if (error == ERROR_NOT_ENOUGH_MEMORY) showError(nullptr, u"Database mount failed: Not Enough Memory");
  if (error == ERROR_INVALID_PARAMETER) showError(nullptr, u"Database mount failed: Invalid Parameter");
  return FALSE;
}

void unmountVolume(CEGUID* volume) {
  if (!CHECK_INVALIDGUID(volume)) CeUnmountDBVol(volume);
  CREATE_INVALIDGUID(volume);
}

HANDLE OpenCreateDB(CEGUID* volume, CEOID* databaseId, HWND notifyWindow, DWORD* recordCount, const WCHAR* name,
                    CEPROPID sortKey) {
  static const OpenMessages messages = {u"Not enough memory!", u"Database creation failed"};
  return openOrCreate(volume, databaseId, notifyWindow, notifyWindow, recordCount, name, sortKey, messages);
}

HANDLE OpenCreateDB_profile(CEGUID* volume, HWND notifyWindow, DWORD* recordCount, const WCHAR* name) {
  static const OpenMessages messages = {u"OpenCreateDB_profile: Not enough memory!",
                                        u"OpenCreateDB_profile: Database creation failed"};
  CEOID databaseId = 0;
  return openOrCreate(volume, &databaseId, notifyWindow, nullptr, recordCount, name, kPropLabel, messages);
}

void reportWriteError(CEOID writeResult) {
  if (writeResult) return;
  DWORD error = GetLastError();
  if (error == ERROR_NOT_ENOUGH_MEMORY) {
    showError(nullptr, u"Not enough memory");
  } else if (error == ERROR_INVALID_PARAMETER) {
    showError(nullptr, u"Invalid Parameter");
  } else {
    showError(nullptr, u"Unknown Error");
  }
}

CEOID readNextRecord(HANDLE database, LPBYTE* buffer, DWORD* bufferSize, WORD* propertyCount) {
  *propertyCount = 0;
  return CeReadRecordPropsEx(database, CEDB_ALLOWREALLOC, propertyCount, nullptr, buffer, bufferSize, nullptr);
}

const WCHAR* findTextProperty(const CEPROPVAL* values, WORD count, CEPROPID key) {
  for (WORD i = 0; i < count; i++)
    if (values[i].propid == key && !(values[i].wFlags & CEDB_PROPNOTFOUND)) return values[i].val.lpwstr;
  return nullptr;
}

void forEachDatabase(CEGUID* volume, DatabaseVisitor visit, void* context) {
  HANDLE find = CeFindFirstDatabaseEx(volume, 0);
  if (find == INVALID_HANDLE_VALUE || find == nullptr) return;
  while (CEOID database = CeFindNextDatabaseEx(find, volume)) {
    CEOIDINFO info = {};
    if (!CeOidGetInfoEx(volume, database, &info)) break;
    info.infDatabase.szDbaseName[CEDB_MAXDBASENAMELEN - 1] = 0;
    if (!visit(volume, database, info.infDatabase.szDbaseName, context)) break;
  }
  CloseHandle(find);
}

namespace {

bool deleteIfNamed(CEGUID* volume, CEOID database, const WCHAR* name, void* context) {
  if (WStrCmp(name, (const WCHAR*)context) != 0) return true;
  if (!CeDeleteDatabaseEx(volume, database)) showError(nullptr, u"error in CeDeleteDatabaseEx!");
  return false;
}

}  // namespace

void deleteDatabaseByName(const WCHAR* name) {
  CEGUID volume;
  if (!mountVolume(&volume)) return;
  forEachDatabase(&volume, deleteIfNamed, (void*)name);
  unmountVolume(&volume);
}
