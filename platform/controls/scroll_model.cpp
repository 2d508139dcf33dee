/*
 * Turns a range, page and position into pixel lengths along a bar and back again, so that drawing,
 * hit testing and dragging can share one geometry.
 */
#include "platform/controls/scroll_model.h"

#include <algorithm>

#include "platform/controls/scroll_bar.h"

int ScrollState::MaxPos() const {
  const int top = page > 0 ? max - page + 1 : max;
  return std::max(min, top);
}

int ScrollState::Clamp(int value) const { return std::clamp(value, min, MaxPos()); }

bool ScrollState::Scrollable() const { return MaxPos() > min; }

ScrollGeometry MakeScrollGeometry(const ScrollState& state, int length, int thickness) {
  ScrollGeometry g{};
  g.length = length;
  g.arrow = std::min(thickness, length / 2);
  const int track = length - 2 * g.arrow;
  const int minThumb = std::max(6, thickness / 2);
  if (!state.Scrollable() || track < minThumb) return g;
  const long long range = (long long)state.max - state.min + 1;  // >= 2 here
  // A range of 0 to 99 with a page of 25 on a track of 200 gives a thumb of 50. The product is
  // 64-bit so that large pages do not overflow.
  int thumb = state.page > 0 ? (int)(track * (long long)state.page / range) : thickness;
  thumb = std::clamp(thumb, minThumb, track);
  const long long span = (long long)state.MaxPos() - state.min;
  g.thumbLength = thumb;
  // The span is above 0 because bars with nothing to scroll returned earlier. At the largest
  // position the thumb ends exactly where the track does.
  g.thumbStart = g.arrow + (int)((long long)(track - thumb) * (state.pos - state.min) / span);
  return g;
}

int ScrollHitPart(const ScrollGeometry& g, int offset) {
  if (offset < 0 || offset >= g.length) return -1;
  if (offset < g.arrow) return SB_LINEUP;
  if (offset >= g.length - g.arrow) return SB_LINEDOWN;
  // Without a thumb the track answers nothing, while the arrows still do.
  if (g.thumbLength == 0) return -1;
  if (offset < g.thumbStart) return SB_PAGEUP;
  if (offset >= g.thumbStart + g.thumbLength) return SB_PAGEDOWN;
  return SB_THUMBTRACK;
}

int ScrollPosFromThumb(const ScrollState& state, const ScrollGeometry& g, int thumbStart) {
  const int free = g.length - 2 * g.arrow - g.thumbLength;
  if (free <= 0) return state.pos;
  const int offset = std::clamp(thumbStart - g.arrow, 0, free);
  const long long span = (long long)state.MaxPos() - state.min;
  // Adding half of free rounds to the nearest position: span 10, free 40 and offset 6 give 80 / 40
  // = 2.
  return state.min + (int)((span * offset + free / 2) / free);
}
