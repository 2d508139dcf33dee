// Key names of the script's key commands.
#pragma once
#include <string>

// The virtual-key code of a key name (left right up down enter escape tab
// backspace delete space home end, a-z, 0-9, f1-f12), or 0.
int KeyNameToVirtualKey(const std::string& name);
