// The ink libraries "richink.dll" and "inkx.dll" as built-in modules, each
// exporting its initialisation (InitRichInkDLL, InitInkX; see ink.h).
// `--without-module NAME` (SetModuleAbsent) makes either one absent.
#pragma once

// Registers both modules; safe to call more than once.
void RegisterInkModules();
