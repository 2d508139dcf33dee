// The shell's eight Tahoma fonts, kept in shellState with their pixel heights.
#pragma once

void CreateShellFonts();
void DeleteShellFonts();
