// A horizontal trackbar's numbers and geometry: range, position, line and
// page steps, and where the channel and the thumb lie in a control of a
// given size. Pure, so it tests without a window.
#pragma once
#include "platform/base/types.h"

struct TrackbarState {
  int min = 0;
  int max = 100;
  int pos = 0;
  int line = 1;
  int page = -1;  // -1: a fifth of the range

  int Clamp(int value) const;
  int PageSize() const;
  // The position a TB_LINEUP … TB_BOTTOM request leads to; other codes keep it.
  int Step(int code) const;
};

struct TrackbarGeometry {
  RECT channel;     // the groove
  RECT thumbBand;   // the thumb's vertical extent (left and right unused)
  int thumbWidth;
  int travelLeft;   // the thumb's centre at min …
  int travelRight;  // … and at max
  int tickTop;      // the ticks below the thumb start here (height tickLength)
  int tickLength;   // 0: no ticks
};

// For a control of width × height with a thumb of the given size; tickLength
// (0 for none) is kept free below the thumb.
TrackbarGeometry MakeTrackbarGeometry(int width, int height, int thumbWidth, int thumbHeight, int tickLength);

// The x of the thumb's centre for a position, and back (rounded, clamped).
int TrackbarCenter(const TrackbarState& s, const TrackbarGeometry& g, int pos);
int TrackbarPosFromCenter(const TrackbarState& s, const TrackbarGeometry& g, int x);
RECT TrackbarThumbRect(const TrackbarState& s, const TrackbarGeometry& g);

// What a tap at pt does: TB_THUMBTRACK on the thumb, else TB_PAGEUP left of
// the thumb's centre and TB_PAGEDOWN right of it.
int TrackbarHitTest(const TrackbarState& s, const TrackbarGeometry& g, POINT pt);
