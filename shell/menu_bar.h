// The main window's menu bar (resource 103): three text buttons, the view
// buttons of the image strip and the profile drop-down.
#pragma once

// Creates the bar for hwndMain into hwndMenuBar with its tooltips; none when
// the platform refuses.
void CreateMainMenuBar();
// Destroys the bar, if any, and clears hwndMenuBar.
void DestroyMainMenuBar();
// The image strip in use: 129 at low dpi, 1590 otherwise.
int MenuBarStripId();
