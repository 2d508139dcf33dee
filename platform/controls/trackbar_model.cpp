/*
 * Turns positions into pixels and back for a horizontal trackbar. MakeTrackbarGeometry fixes the
 * thumb's travel, and TrackbarCenter and TrackbarPosFromCenter map the range onto it in both
 * directions. The thumb rectangle and the hit test build on that mapping, so drawing and taps
 * agree.
 */
#include "platform/controls/trackbar_model.h"

#include <algorithm>

#include "platform/controls/trackbar.h"

// If min exceeds max, the result is min.
int TrackbarState::Clamp(int value) const { return std::max(min, std::min(max, value)); }

// The range 0 to 3 would give 0 by division, so the default is raised to 1 to keep paging moving.
int TrackbarState::PageSize() const { return page >= 0 ? page : std::max(1, (max - min) / 5); }

int TrackbarState::Step(int code) const {
  switch (code) {
    case TB_LINEUP: return Clamp(pos - line);
    case TB_LINEDOWN: return Clamp(pos + line);
    case TB_PAGEUP: return Clamp(pos - PageSize());
    case TB_PAGEDOWN: return Clamp(pos + PageSize());
    case TB_TOP: return min;
    case TB_BOTTOM: return max;
  }
  return pos;
}

TrackbarGeometry MakeTrackbarGeometry(int width, int height, int thumbWidth, int thumbHeight, int tickLength) {
  TrackbarGeometry g = {};
  g.thumbWidth = std::max(1, thumbWidth);
  g.tickLength = std::max(0, tickLength);
  // The thumb stays wholly inside: its centre travels half a thumb from each side.
  g.travelLeft = g.thumbWidth / 2;
  // Width 100 and thumb 11 give a travel of 5 to 94; at 94 the thumb covers pixels 89 to 99.
  g.travelRight = std::max(g.travelLeft, width - 1 - (g.thumbWidth - 1) / 2);
  const int tickRoom = g.tickLength ? g.tickLength + 1 : 0;
  const int thumbH = std::max(1, std::min(thumbHeight, height - tickRoom));
  const int top = std::max(0, (height - tickRoom - thumbH) / 2);
  g.thumbBand = RECT{0, top, 0, top + thumbH};
  const int mid = top + thumbH / 2;
  const int groove = std::max(2, thumbH / 5);
  g.channel = RECT{g.travelLeft - g.thumbWidth / 4, mid - groove / 2, g.travelRight + g.thumbWidth / 4 + 1,
                   mid - groove / 2 + groove};
  g.tickTop = top + thumbH + 1;
  return g;
}

int TrackbarCenter(const TrackbarState& s, const TrackbarGeometry& g, int pos) {
  const int span = s.max - s.min;
  // An empty range has no scale and would divide by zero below.
  if (span <= 0) return g.travelLeft;
  const long long travel = g.travelRight - g.travelLeft;
  // Adding half the divisor rounds to nearest: position 50 of 0 to 100 over a travel of 89 is
  // 44.5, which becomes 45. The wide type keeps the products from overflowing.
  return g.travelLeft + (int)(((long long)(s.Clamp(pos) - s.min) * travel * 2 + span) / (2LL * span));
}

int TrackbarPosFromCenter(const TrackbarState& s, const TrackbarGeometry& g, int x) {
  const int travel = g.travelRight - g.travelLeft;
  if (travel <= 0) return s.min;
  const long long along = std::max(0, std::min(travel, x - g.travelLeft));
  const long long span = s.max - s.min;
  return s.Clamp(s.min + (int)((along * span * 2 + travel) / (2LL * travel)));
}

RECT TrackbarThumbRect(const TrackbarState& s, const TrackbarGeometry& g) {
  const int left = TrackbarCenter(s, g, s.pos) - g.thumbWidth / 2;
  return RECT{left, g.thumbBand.top, left + g.thumbWidth, g.thumbBand.bottom};
}

int TrackbarHitTest(const TrackbarState& s, const TrackbarGeometry& g, POINT pt) {
  const RECT thumb = TrackbarThumbRect(s, g);
  // The height counts too: a tap above or below the thumb pages, by its side of the centre.
  if (pt.x >= thumb.left && pt.x < thumb.right && pt.y >= thumb.top && pt.y < thumb.bottom) return TB_THUMBTRACK;
  return pt.x < TrackbarCenter(s, g, s.pos) ? TB_PAGEUP : TB_PAGEDOWN;
}
