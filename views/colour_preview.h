// The Color page's sample pictures: a reduced Month, Day or Year view, a
// popup schedule or a note popup, painted only with the colour items of
// that group so that every change to the scheme shows at once.
#pragma once
#include "platform/base/types.h"

// Draws the picture of colour group 0-4 into the surface's (0, 0, w, h);
// every part is a proportion of w and h, so any size fills without gaps.
void DrawColourPreview(HDC dc, int w, int h, int group);
