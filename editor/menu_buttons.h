// The main menu bar's seven buttons, greyed while the editor has the screen.
#pragma once

// Greys (on) or restores (off) one button of the main menu bar.
void setMenuButtonState(int command, bool on);
// All seven in order: New, Options, Exit, Day, Month, Year, profiles.
void SetMenuButtonsGreyed(bool on);
