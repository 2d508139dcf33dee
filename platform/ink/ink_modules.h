// The ink libraries "richink.dll" and "inkx.dll" as built-in modules. They
// load, so programs that need them start normally; the ink control classes
// themselves are not provided yet, so their initialisation calls report
// failure. `--without-module NAME` (SetModuleAbsent) makes either one absent.
#pragma once
#include "platform/base/types.h"

// Registers both modules; safe to call more than once.
void RegisterInkModules();

// The modules' initialisation exports (InitRichInkDLL, InitInkX): FALSE until
// the ink control classes exist.
BOOL InitRichInkDLL();
BOOL InitInkX();
