// The shape of a region: horizontal bands, each a sorted list of disjoint
// x intervals. Bands are sorted by y, do not overlap, and two touching bands
// never have the same intervals, so equal shapes have equal representations.
#pragma once
#include <vector>
#include "platform/base/types.h"

struct RegionBand {
  LONG top;
  LONG bottom;
  std::vector<LONG> xs;  // x0, x1, x0, x1, ...: [x0, x1) intervals
  bool operator==(const RegionBand&) const = default;
};

struct Region {
  std::vector<RegionBand> bands;

  static Region FromRect(const RECT& rect);
  // Pixels whose centres lie inside the polygon (ALTERNATE or WINDING),
  // limited to the rows of limit.
  static Region FromPolygon(const POINT* points, int count, int fillMode, const RECT& limit);
  // RGN_AND, RGN_OR, RGN_XOR or RGN_DIFF.
  static Region Combine(const Region& a, const Region& b, int mode);

  bool Empty() const { return bands.empty(); }
  RECT Box() const;
  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Kind() const;
  void Offset(LONG dx, LONG dy);
  bool Contains(LONG x, LONG y) const;
  bool Intersects(const RECT& rect) const;
  std::vector<RECT> Rects() const;
  bool operator==(const Region&) const = default;
};

// Builds a region one pixel row at a time, top to bottom.
class RegionBuilder {
 public:
  // xs: sorted x0, x1, ... intervals of row y; rows must come in rising y.
  void AddRow(LONG y, const std::vector<LONG>& xs);
  Region Finish() { return std::move(region_); }

 private:
  Region region_;
};
