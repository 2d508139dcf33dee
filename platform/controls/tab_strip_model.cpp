/*
 * Keeps one scroll position, first_, over a row of tab widths and works out from it where tabs lie
 * and what a point hits. Layout comes first, since the queries read the widths and room it stores.
 * Scroll and EnsureVisible then move first_, and HitTest considers only the tabs that Shown
 * accepts.
 */
#include "platform/controls/tab_strip_model.h"

#include <algorithm>
#include <numeric>

void TabStripModel::Layout(std::vector<int> widths, int width, int arrowWidth) {
  widths_ = std::move(widths);
  width_ = std::max(0, width);
  arrowWidth_ = std::max(0, arrowWidth);
  const int total = std::accumulate(widths_.begin(), widths_.end(), 0);
  overflows_ = total > width_;
  // Tabs of 40, 40 and 40 in a width of 100 with arrows of 15 total 120, so they overflow and the
  // room is 70.
  room_ = overflows_ ? std::max(0, width_ - 2 * arrowWidth_) : width_;
  first_ = std::clamp(first_, 0, MaxFirst());
}

// Tabs before first_ get a negative x, as the widths between are subtracted.
int TabStripModel::Left(int i) const {
  int x = 0;
  if (i >= first_)
    for (int k = first_; k < i; k++) x += widths_[k];
  else
    for (int k = i; k < first_; k++) x -= widths_[k];
  return x;
}

int TabStripModel::MaxFirst() const {
  int n = Count();
  if (n == 0) return 0;
  // Back from the last tab while the tail still fits the room.
  int first = n - 1, tail = widths_[n - 1];
  while (first > 0 && tail + widths_[first - 1] <= room_) tail += widths_[--first];
  return first;
}

bool TabStripModel::CanScroll(int step) const {
  return step < 0 ? first_ > 0 : step > 0 && first_ < MaxFirst();
}

bool TabStripModel::Scroll(int step) {
  if (!CanScroll(step)) return false;
  first_ += step < 0 ? -1 : 1;
  return true;
}

void TabStripModel::EnsureVisible(int i) {
  if (i < 0 || i >= Count()) return;
  if (i < first_) {
    first_ = i;
    return;
  }
  while (first_ < i && Right(i) > room_) first_++;
}

int TabStripModel::HitTest(int x) const {
  if (x < 0 || x >= width_) return kNowhere;
  if (x >= room_) return x < ArrowLeft(true) ? kArrowBack : kArrowForward;
  for (int i = first_; Shown(i); i++)
    if (x < Right(i)) return i;
  return kNowhere;
}
