#include "platform/ink/ink_modules.h"

#include "platform/base/module.h"

BOOL InitRichInkDLL() { return FALSE; }

BOOL InitInkX() { return FALSE; }

void RegisterInkModules() {
  static const ModuleExport kRichInkExports[] = {{"InitRichInkDLL", (FARPROC)&InitRichInkDLL}};
  static const ModuleExport kInkXExports[] = {{"InitInkX", (FARPROC)&InitInkX}};
  RegisterBuiltinModule(u"richink.dll", kRichInkExports, 1);
  RegisterBuiltinModule(u"inkx.dll", kInkXExports, 1);
}
