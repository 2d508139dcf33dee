// Loadable libraries. The device has no dynamic loader: every library is a
// built-in module registered by name with a table of named exports, reached
// through the usual LoadLibraryW / GetProcAddressW / FreeLibrary calls.
#pragma once
#include "platform/base/types.h"

typedef void (*FARPROC)();

struct ModuleExport {
  const char* name;
  FARPROC proc;
};

// Registers (or replaces) a built-in module. Names compare without case; a
// handheld path ("\Windows\pimstore.dll") finds the module by its file name.
// The export table must outlive the process.
void RegisterBuiltinModule(const WCHAR* name, const ModuleExport* exports, int exportCount);
// Makes a registered module unloadable (the host's --without-module NAME and
// tests); absent = FALSE brings it back.
void SetModuleAbsent(const WCHAR* name, BOOL absent);

// NULL with ERROR_MOD_NOT_FOUND when unknown or absent.
// Loads are counted; the same handle comes back for the same module.
HMODULE LoadLibraryW(const WCHAR* fileName);
// NULL with ERROR_PROC_NOT_FOUND when the module has no such export.
FARPROC GetProcAddressW(HMODULE module, const WCHAR* procName);
BOOL FreeLibrary(HMODULE module);

#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
