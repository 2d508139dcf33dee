// A tab strip's geometry: tabs side by side in one row, scrolled by whole
// tabs when they do not all fit, with a pair of arrow buttons at the right
// end then. Pure, so it tests without a window.
#pragma once
#include <vector>

class TabStripModel {
 public:
  // What a point of the strip hits, besides a tab index.
  static constexpr int kNowhere = -1;
  static constexpr int kArrowBack = -2;
  static constexpr int kArrowForward = -3;

  // Tab widths in order, the strip's width and each arrow's width. The
  // scroll position is kept where it is still valid.
  void Layout(std::vector<int> widths, int width, int arrowWidth);

  int Count() const { return (int)widths_.size(); }
  // The tabs do not all fit: the arrows are shown.
  bool Overflows() const { return overflows_; }
  // Pixels left for the tabs (the strip less the arrows).
  int Room() const { return room_; }
  // The first tab shown.
  int First() const { return first_; }

  // Tab i's edges in strip x; a tab scrolled out lies outside [0, Room()).
  int Left(int i) const;
  int Right(int i) const { return Left(i) + widths_[i]; }
  // Whether tab i is drawn: only whole tabs are, except the first shown one
  // when even it is wider than the room.
  bool Shown(int i) const { return i >= first_ && i < Count() && (i == first_ || Right(i) <= room_); }
  // The x where the arrow starts (back, then forward right of it).
  int ArrowLeft(bool forward) const { return room_ + (forward ? arrowWidth_ : 0); }

  // Scrolls by one tab (step -1 or +1); false when it cannot.
  bool CanScroll(int step) const;
  bool Scroll(int step);
  // Scrolls as little as needed to show tab i whole (or from its start when
  // it is wider than the room).
  void EnsureVisible(int i);

  // A tab index, kArrowBack, kArrowForward or kNowhere.
  int HitTest(int x) const;

 private:
  // The largest first tab: from it on every tab fits.
  int MaxFirst() const;

  std::vector<int> widths_;
  int width_ = 0;
  int arrowWidth_ = 0;
  int room_ = 0;
  bool overflows_ = false;
  int first_ = 0;
};
