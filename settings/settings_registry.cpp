/*
 * Reads and writes single settings under one registry key, and builds paths in the program's own
 * folder. No handle is kept between calls, so the helpers share no state and can be called in any
 * order once the key exists. Only createSettingsKey makes that key: without it reads find nothing
 * and writes report failure.
 */
#include "settings/settings_registry.h"

#include "platform/base/file.h"
#include "platform/base/wstr.h"
#include "platform/registry/registry.h"

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be private to its source file.
const WCHAR kSettingsKey[] = u"Mistraven\\Tamberlinovex";

namespace {

const WCHAR kLaunchKey[] = u"SOFTWARE\\Microsoft\\Shell\\RAI\\:MSCALENDAR";
const WCHAR kStockCalendar[] = u":MSPOUTLOOK calendar";
constexpr DWORD kStringReadBytes = 1024;

// Returns nullptr on failure and passes the code out through error, which flushSettingsKey hands
// on to its caller. The caller closes the key.
HKEY OpenSettingsKey(LONG* error) {
  HKEY key = nullptr;
  *error = RegOpenKeyExW(HKEY_CLASSES_ROOT, kSettingsKey, 0, 0, &key);
  return *error == ERROR_SUCCESS ? key : nullptr;
}

LONG WriteString(HKEY key, const WCHAR* name, const WCHAR* text) {
  // The size is in bytes and includes the terminator: "All" is (3 + 1) * 2 = 8 bytes.
  DWORD bytes = (DWORD)((WStrLen(text) + 1) * sizeof(WCHAR));
  return RegSetValueExW(key, name, 0, REG_SZ, (const BYTE*)text, bytes);
}

}  // namespace

int getRegDword(const WCHAR* name, int32_t* value) {
  LONG error;
  HKEY key = OpenSettingsKey(&error);
  if (!key) return 0;
  // The query fills a local, so a failed read cannot leave a partial number in *value. Data longer
  // than four bytes makes the query fail.
  int32_t read = 0;
  DWORD size = sizeof(read);
  LONG result = RegQueryValueExW(key, name, nullptr, nullptr, (LPBYTE)&read, &size);
  RegCloseKey(key);
  if (result != ERROR_SUCCESS) return 1;
  *value = read;
  return 0;
}

// Starts from the field's present value, so after a failed read the store puts the same number
// back. Load and store are two separate steps, which relies on a single thread writing the fields.
int getRegDword(const WCHAR* name, std::atomic<int32_t>* value) {
  int32_t read = value->load();
  int result = getRegDword(name, &read);
  value->store(read);
  return result;
}

int setRegDword(const WCHAR* name, int32_t value) {
  LONG error;
  HKEY key = OpenSettingsKey(&error);
  // A missing key is a failure here, whereas getRegDword reports 0 for it.
  if (!key) return 1;
  LONG result = RegSetValueExW(key, name, 0, REG_DWORD, (const BYTE*)&value, sizeof(value));
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? 0 : 1;
}

int getRegString(const WCHAR* name, WCHAR* destination, int capacity) {
  if (capacity < 1) return 1;
  destination[0] = 0;
  LONG error;
  HKEY key = OpenSettingsKey(&error);
  if (!key) return 1;
  // One unit more than the read size, so the copy always ends with a zero.
  WCHAR data[kStringReadBytes / sizeof(WCHAR) + 1] = {};
  // Counted in bytes, not characters: 1024 bytes are 512 units. Longer data makes the query fail,
  // so the caller gets an empty string and not a shortened one.
  DWORD size = kStringReadBytes;
  DWORD type = REG_NONE;
  LONG result = RegQueryValueExW(key, name, nullptr, &type, (LPBYTE)data, &size);
  RegCloseKey(key);
  // A value of another type is no text: the caller's fallback serves.
  if (result != ERROR_SUCCESS || type != REG_SZ) return 1;
  WStrCopy(destination, (size_t)capacity, data);
  return 0;
}

int setRegString(const WCHAR* name, const WCHAR* text) {
  LONG error;
  HKEY key = OpenSettingsKey(&error);
  if (!key) return 1;
  LONG result = WriteString(key, name, text);
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? 0 : 1;
}

void createSettingsKey() {
  HKEY key = nullptr;
  DWORD disposition = 0;
  // Opens the key if it is already there, so calling this on every start keeps the stored values.
  // A failure is silent here and shows up later as failing writes.
  if (RegCreateKeyExW(HKEY_CLASSES_ROOT, kSettingsKey, 0, nullptr, 0, 0, nullptr, &key, &disposition) !=
      ERROR_SUCCESS)
    return;
  RegFlushKey(key);
  RegCloseKey(key);
}

LONG flushSettingsKey() {
  LONG error;
  HKEY key = OpenSettingsKey(&error);
  if (!key) return error;
  RegFlushKey(key);
  RegCloseKey(key);
  return 0;
}

int setMainCalendar(int32_t useThisProgram) {
  // Room for a path of 198 characters, two quotes and the terminator, 201 units in all.
  WCHAR data[202] = {};
  if (useThisProgram == 1) {
    WCHAR path[199] = {};
    GetModuleFileNameW(nullptr, path, 199);
    WStrCopy(data, 202, u"\"");
    WStrAppend(data, 202, path);
    WStrAppend(data, 202, u"\"");
  } else {
    WStrCopy(data, 202, kStockCalendar);
  }
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kLaunchKey, 0, 0, &key) != ERROR_SUCCESS) return 1;
  LONG result = WriteString(key, u"1", data);
  RegFlushKey(key);
  RegCloseKey(key);
  return result == ERROR_SUCCESS ? 0 : 1;
}

void FolderOfModulePath(const WCHAR* modulePath, WCHAR* destination) {
  WStrCopy(destination, kModuleFolderChars, modulePath);
  int last = -1;
  for (int i = 0; destination[i]; i++)
    if (destination[i] == u'\\') last = i;
  // "\Programs\App\app.exe" becomes "\Programs\App". For "\app.exe" the last backslash is at index
  // 0, and cutting there would leave an empty string, so the root is written out instead.
  if (last > 0) {
    destination[last] = 0;
  } else {
    WStrCopy(destination, kModuleFolderChars, u"\\");
  }
}

void getModuleFolder(WCHAR* destination) {
  WCHAR path[kModuleFolderChars] = {};
  GetModuleFileNameW(nullptr, path, kModuleFolderChars);
  FolderOfModulePath(path, destination);
}

void AppendFileToFolder(const WCHAR* folder, const WCHAR* name, WCHAR* destination, int capacity) {
  WStrCopy(destination, (size_t)capacity, folder);
  // The root folder already is a backslash; adding another would give a doubled one in front of
  // the name.
  if (WStrCmp(folder, u"\\") != 0) WStrAppend(destination, (size_t)capacity, u"\\");
  WStrAppend(destination, (size_t)capacity, name);
}

void BuildProgramFilePath(const WCHAR* name, WCHAR* destination, int capacity) {
  WCHAR folder[kModuleFolderChars];
  getModuleFolder(folder);
  AppendFileToFolder(folder, name, destination, capacity);
}

// Looks for a directory entry without opening the file, so a file in use is found too. The search
// handle has to be closed after a hit.
bool fileExists(const WCHAR* path) {
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW(path, &found);
  if (find == INVALID_HANDLE_VALUE) return false;
  FindClose(find);
  return true;
}
