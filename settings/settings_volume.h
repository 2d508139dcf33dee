// The settings volume "settings.vol" in the program's folder and the frame
// every volume operation follows: mount (creating the file), open or create
// one database, work, close, unmount. No handle outlives an operation.
#pragma once
#include "common/message_dialog.h"
#include "platform/base/local_heap.h"
#include "platform/base/types.h"
#include "platform/cedb/cedb.h"

// Property keys of the volume's databases.
constexpr CEPROPID kPropLabel = 0xA001F;     // category label (categoryprops, pfile-*)
constexpr CEPROPID kPropColor = 0xB0003;     // categoryprops colour 0x00BBGGRR
constexpr CEPROPID kPropReserved = 0xC0002;  // categoryprops reserved value
constexpr CEPROPID kPropPretext = 0xD001F;   // subjectpretext, locationpretext

// Longest pretext, terminator included.
constexpr int kPretextChars = 80;

void BuildVolumePath(WCHAR* destination, int capacity);
bool VolumeFileExists();

// Mounts the volume (open-always). On failure shows the mount message of the
// last error (112, 8, 87; others silent), leaves *volume invalid and returns FALSE.
BOOL mountVolume(CEGUID* volume);
// Unmounts unless the identifier is the invalid one.
void UnmountVolume(CEGUID* volume);

// Opens the database by name on the sort key, creating it when missing;
// nullptr on failure (after the memory or creation message).
HANDLE OpenCreateDB(CEGUID* volume, CEOID* databaseId, HWND notifyWindow, DWORD* recordCount,
                    const WCHAR* name, CEPROPID sortKey);
// The same on the sort key kPropLabel with the profile messages.
HANDLE OpenCreateDB_profile(CEGUID* volume, HWND notifyWindow, DWORD* recordCount, const WCHAR* name);

// Shows the message of the last error when the write result is 0.
void reportWriteError(CEOID writeResult);

// Reads the next record (all properties) into *buffer, grown as needed; 0 on failure.
CEOID ReadNextRecord(HANDLE database, LPBYTE* buffer, DWORD* bufferSize, WORD* propertyCount);
// The text of the property with that key among the values, or nullptr.
const WCHAR* FindTextProperty(const CEPROPVAL* values, WORD count, CEPROPID key);

// Reads up to count records of the open database in order and calls
// visit(record, values, propertyCount, index) for each until it returns
// false. A record that cannot be read stops the walk: false, after showing
// failureText (caption "error") when one is given.
template <typename Visit>
bool ForEachRecord(HANDLE database, DWORD count, const WCHAR* failureText, Visit visit) {
  LPBYTE buffer = nullptr;
  DWORD size = 0;
  bool read = true;
  for (DWORD i = 0; i < count; i++) {
    WORD properties = 0;
    const CEOID record = ReadNextRecord(database, &buffer, &size, &properties);
    if (!record) {
      read = false;
      if (failureText) ShowMessage(nullptr, failureText, u"error", 0);
      break;
    }
    if (!visit(record, (const CEPROPVAL*)buffer, properties, i)) break;
  }
  LocalFree(buffer);
  return read;
}

// Calls visit with each database's identifier and name, in the volume's
// order, until visit returns false or a database's information cannot be read.
typedef bool (*DatabaseVisitor)(CEGUID* volume, CEOID database, const WCHAR* name, void* context);
void ForEachDatabase(CEGUID* volume, DatabaseVisitor visit, void* context);

// Deletes the first database named exactly name; nothing when there is none.
void deleteDatabaseByName(const WCHAR* name);
