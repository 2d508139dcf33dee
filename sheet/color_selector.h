// The colour selector (template 115): a modal popup with the 24-colour
// palette or the number boxes and the lightness slider, in which the user
// chooses one colour.
#pragma once
#include "platform/base/types.h"

// Runs the selector over owner; the chosen colour, or initial when the user
// cancels.
COLORREF chooseColor(HWND owner, COLORREF initial);
