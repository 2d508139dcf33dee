// The settings sheet: the program's one place for preferences, eight pages
// in tab order ("Display", "Options", "Pretext", "Profiles", "Times",
// "Color", "Category", "Icons"), each created with the sheet and applied in
// tab order when the user closes it with OK.
#pragma once
#include "platform/base/types.h"

// Shows the sheet modally over owner; returns when it closes. A sheet that
// cannot be shown is reported ("error in PropertySheet()").
void openSettingsSheet(HWND owner);

// The sheet callback: the control version (524) for message 3, else 0.
int SettingsSheetCallback(HWND sheet, UINT message, LPARAM lParam);
