// A scroll bar's numbers and shape: range, page and position, and where the
// arrows, the track and the thumb lie along a bar of a given length. Pure,
// so it tests without a window.
#pragma once
#include "platform/base/types.h"

struct ScrollState {
  int min = 0;
  int max = 100;
  int page = 0;
  int pos = 0;
  int trackPos = 0;
  bool enabled = true;

  // The largest position: max - page + 1 with a page, else max.
  int MaxPos() const;
  int Clamp(int value) const;
  // Whether the range is larger than the page (something to scroll).
  bool Scrollable() const;
};

// Parts along the bar, in pixels from its start.
struct ScrollGeometry {
  int arrow;       // length of each arrow button
  int thumbStart;  // from the bar's start
  int thumbLength; // 0 when there is no room or nothing to scroll
  int length;      // whole bar
};
ScrollGeometry MakeScrollGeometry(const ScrollState& state, int length, int thickness);

// What a point along the bar hits: SB_LINEUP, SB_LINEDOWN, SB_PAGEUP,
// SB_PAGEDOWN, SB_THUMBTRACK (the thumb), or -1.
int ScrollHitPart(const ScrollGeometry& g, int offset);
// The position the thumb stands for when its start is at thumbStart.
int ScrollPosFromThumb(const ScrollState& state, const ScrollGeometry& g, int thumbStart);
