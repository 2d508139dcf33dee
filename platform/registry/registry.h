// The registry: keys below three predefined roots holding typed values,
// kept in the device folder's system.db. Functions return an error code
// (ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, ERROR_MORE_DATA, ...) and do not set
// the last error. Key paths are case-insensitive; names keep the case they
// were created with.
#pragma once
#include "platform/base/error.h"
#include "platform/base/handle.h"
#include "platform/base/types.h"

#define HKEY_CLASSES_ROOT ((HKEY)(uintptr_t)0x80000000u)
#define HKEY_CURRENT_USER ((HKEY)(uintptr_t)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(uintptr_t)0x80000002u)

#define REG_NONE 0
#define REG_SZ 1
#define REG_EXPAND_SZ 2
#define REG_BINARY 3
#define REG_DWORD 4
#define REG_MULTI_SZ 7

#define REG_OPTION_NON_VOLATILE 0x00000000
#define REG_CREATED_NEW_KEY 0x00000001
#define REG_OPENED_EXISTING_KEY 0x00000002

typedef DWORD REGSAM;
#define KEY_QUERY_VALUE 0x0001
#define KEY_SET_VALUE 0x0002
#define KEY_CREATE_SUB_KEY 0x0004
#define KEY_ENUMERATE_SUB_KEYS 0x0008
#define KEY_NOTIFY 0x0010
#define KEY_READ 0x20019
#define KEY_WRITE 0x20006
#define KEY_ALL_ACCESS 0xF003F

typedef HKEY* PHKEY;
typedef FILETIME* PFILETIME;

// Longest key path step and value name, in characters without the terminator.
#define REG_MAX_KEY_NAME 255
#define REG_MAX_VALUE_NAME 16383

LONG RegCreateKeyExW(HKEY key, const WCHAR* subKey, DWORD reserved, LPWSTR keyClass,
                     DWORD options, REGSAM desired, LPSECURITY_ATTRIBUTES security,
                     PHKEY result, LPDWORD disposition);
// ERROR_FILE_NOT_FOUND when the key does not exist.
LONG RegOpenKeyExW(HKEY key, const WCHAR* subKey, DWORD options, REGSAM desired, PHKEY result);
// Any of type, data and dataSize may be nullptr. Data that does not fit gives
// ERROR_MORE_DATA with *dataSize set to the stored size (nothing copied);
// data nullptr with a dataSize asks for the size. The stored type is
// returned whatever the caller expects.
LONG RegQueryValueExW(HKEY key, const WCHAR* valueName, LPDWORD reserved, LPDWORD type,
                      LPBYTE data, LPDWORD dataSize);
// Stores exactly dataSize bytes under the given type.
LONG RegSetValueExW(HKEY key, const WCHAR* valueName, DWORD reserved, DWORD type,
                    const BYTE* data, DWORD dataSize);
LONG RegDeleteValueW(HKEY key, const WCHAR* valueName);
// Deletes the key with every key and value below it.
LONG RegDeleteKeyW(HKEY key, const WCHAR* subKey);
// Values and sub-keys in order of their names; ERROR_NO_MORE_ITEMS past the
// end. Name capacities are in characters with the terminator; on return they
// hold the length without it. A name that does not fit gives ERROR_MORE_DATA.
LONG RegEnumValueW(HKEY key, DWORD index, LPWSTR valueName, LPDWORD valueNameChars,
                   LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize);
LONG RegEnumKeyExW(HKEY key, DWORD index, LPWSTR name, LPDWORD nameChars, LPDWORD reserved,
                   LPWSTR keyClass, LPDWORD classChars, PFILETIME lastWriteTime);
// Every write is on disk when its call returns; a flush confirms it.
LONG RegFlushKey(HKEY key);
LONG RegCloseKey(HKEY key);

#define RegCreateKeyEx RegCreateKeyExW
#define RegOpenKeyEx RegOpenKeyExW
#define RegQueryValueEx RegQueryValueExW
#define RegSetValueEx RegSetValueExW
#define RegDeleteValue RegDeleteValueW
#define RegDeleteKey RegDeleteKeyW
#define RegEnumValue RegEnumValueW
#define RegEnumKeyEx RegEnumKeyExW
