// The settings' registry helpers. Every helper opens the settings key
// HKEY_CLASSES_ROOT "Mistraven\Tamberlinovex" for its own call and closes it
// before returning. Results: 0 success, 1 failure, as each line says.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/base/types.h"

extern const WCHAR kSettingsKey[];  // "Mistraven\Tamberlinovex"

// 0 when the key does not exist (value untouched), 1 when the key exists but
// the value cannot be read (untouched), 0 after a read (value overwritten).
int getRegDword(const WCHAR* name, int32_t* value);
// Overload for the record's atomic fields: the field is stored only on a read.
int getRegDword(const WCHAR* name, std::atomic<int32_t>* value);
int setRegDword(const WCHAR* name, int32_t value);
// 0 after a read (cut to capacity - 1 characters); 1 on any failure, the
// destination then empty. At most 1024 bytes of value data are read.
int getRegString(const WCHAR* name, WCHAR* destination, int capacity);
int setRegString(const WCHAR* name, const WCHAR* text);

// Creates the key when missing, flushes and closes it.
void createSettingsKey();
// The platform error code when the key cannot be opened, else 0.
LONG flushSettingsKey();

// 1 registers the program as the device's main calendar, 0 restores the
// stock calendar. 0 on success, 1 on failure.
int setMainCalendar(int32_t useThisProgram);

// The running program's folder without a trailing backslash ("\" for the root).
constexpr int kModuleFolderChars = 100;
void getModuleFolder(WCHAR* destination);  // kModuleFolderChars units
// The folder part of a module path: up to its last backslash, or "\" when
// that is the first character or there is none.
void FolderOfModulePath(const WCHAR* modulePath, WCHAR* destination);  // kModuleFolderChars units
// folder + "\" + name, or "\" + name when the folder is the root.
void AppendFileToFolder(const WCHAR* folder, const WCHAR* name, WCHAR* destination, int capacity);
// AppendFileToFolder on the program's folder.
void BuildProgramFilePath(const WCHAR* name, WCHAR* destination, int capacity);
bool fileExists(const WCHAR* path);
