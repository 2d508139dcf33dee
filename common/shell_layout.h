// The screen class (resolution, orientation, platform generation) and the
// layout metrics of the Month and Year views, written into shellState.
#pragma once
#include "platform/base/types.h"

// lowDpi, the pen widths and the small icon size from the screen's
// horizontal resolution.
void ComputeScreenClass();
// landscape: 1 when the screen is wider than high.
void ComputeLandscape();
// osKind from the platform version.
void ComputeOsKind();
// Work width and height (less the menu bar when there is one) only.
void ComputeWorkSize();
// Every metric of the layout table, the work size included; needs the fonts.
void ComputeLayoutMetrics();

// The views' header (today) bitmap: 188 at low dpi, 187 otherwise.
int HeaderBitmapId();
