/*
 * Offers each ink library's initialisation function under its DLL name, so that a program can load
 * it like any other library.
 */
#include "platform/ink/ink_modules.h"

#include "platform/base/module.h"
#include "platform/ink/ink.h"

void RegisterInkModules() {
  static const ModuleExport kRichInkExports[] = {{"InitRichInkDLL", (FARPROC)&InitRichInkDLL}};
  static const ModuleExport kInkXExports[] = {{"InitInkX", (FARPROC)&InitInkX}};
  RegisterBuiltinModule(u"richink.dll", kRichInkExports, 1);
  RegisterBuiltinModule(u"inkx.dll", kInkXExports, 1);
}
