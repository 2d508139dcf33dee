/*
 * Does set algebra on pixel areas held as bands of x intervals. Rectangles and polygons are
 * converted to bands, Combine cuts two regions into strips and merges their intervals strip by
 * strip, and the queries read the resulting list. AppendBand joins rows and strips into the
 * canonical form, so they must reach it in rising y. Equality, the binary search in Contains and
 * the early exit in Intersects depend on that order.
 */
#include "platform/gdi/region.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/gdi.h"

namespace {

bool Apply(int mode, bool inA, bool inB) {
  switch (mode) {
    case RGN_AND: return inA && inB;
    case RGN_OR: return inA || inB;
    case RGN_XOR: return inA != inB;
    // Any mode not listed above also lands here, so callers have to check the mode first.
    default: return inA && !inB;  // RGN_DIFF
  }
}

// Combines two sorted interval lists by sweeping their boundaries; touching
// intervals of the result come out merged.
std::vector<LONG> CombineIntervals(const std::vector<LONG>* a, const std::vector<LONG>* b,
                                   int mode) {
  static const std::vector<LONG> none;
  const std::vector<LONG>& xa = a ? *a : none;
  const std::vector<LONG>& xb = b ? *b : none;
  std::vector<LONG> out;
  size_t i = 0, j = 0;
  bool inA = false, inB = false, in = false;
  while (i < xa.size() || j < xb.size()) {
    LONG x = i < xa.size() ? xa[i] : xb[j];
    if (j < xb.size()) x = std::min(x, xb[j]);
    while (i < xa.size() && xa[i] == x) inA = !inA, i++;
    while (j < xb.size() && xb[j] == x) inB = !inB, j++;
    // Both lists must be past x before this test. For RGN_OR of [0, 5) and [5, 9), A ends and B
    // starts at 5, the state stays true, and the output is 0, 9 with no break.
    bool now = Apply(mode, inA, inB);
    if (now != in) {
      out.push_back(x);
      in = now;
    }
  }
  return out;
}

// Sorted, disjoint, non-touching intervals from any list of intervals.
std::vector<LONG> Normalize(const std::vector<LONG>& xs) {
  std::vector<std::pair<LONG, LONG>> spans;
  // Empty and reversed pairs are dropped, and so is an unpaired last value.
  for (size_t k = 0; k + 1 < xs.size(); k += 2)
    if (xs[k] < xs[k + 1]) spans.push_back({xs[k], xs[k + 1]});
  // Sorting by start lets the merge compare each span with the last output end alone.
  std::sort(spans.begin(), spans.end());
  std::vector<LONG> out;
  for (auto& s : spans) {
    if (!out.empty() && s.first <= out.back()) {
      // The max keeps a nested span from shortening its container: (0, 4), (1, 3), (4, 6) become
      // 0, 6.
      out.back() = std::max(out.back(), s.second);
    } else {
      out.push_back(s.first);
      out.push_back(s.second);
    }
  }
  return out;
}

void AppendBand(Region& region, LONG top, LONG bottom, std::vector<LONG>&& xs) {
  if (xs.empty() || top >= bottom) return;
  if (!region.bands.empty()) {
    RegionBand& last = region.bands.back();
    // Extending the previous band instead of adding an equal one keeps the representation unique;
    // a block of 100 identical rows ends up as one band.
    if (last.bottom == top && last.xs == xs) {
      last.bottom = bottom;
      return;
    }
  }
  region.bands.push_back(RegionBand{top, bottom, std::move(xs)});
}

}  // namespace

Region Region::FromRect(const RECT& rect) {
  Region region;
  if (rect.left < rect.right && rect.top < rect.bottom)
    region.bands.push_back(RegionBand{rect.top, rect.bottom, {rect.left, rect.right}});
  return region;
}

void RegionBuilder::AddRow(LONG y, const std::vector<LONG>& xs) {
  AppendBand(region_, y, y + 1, Normalize(xs));
}

Region Region::FromPolygon(const POINT* points, int count, int fillMode, const RECT& limit) {
  RegionBuilder builder;
  if (!points || count < 3) return builder.Finish();
  LONG minY = points[0].y, maxY = points[0].y;
  for (int i = 1; i < count; i++) {
    minY = std::min(minY, points[i].y);
    maxY = std::max(maxY, points[i].y);
  }
  // Clamping before the loop bounds the work by the rows of limit, however far the points lie
  // outside it. The left and right of limit are not read.
  minY = std::max(minY, limit.top);
  maxY = std::min(maxY, limit.bottom);
  struct Crossing {
    double x;
    int dir;
  };
  std::vector<Crossing> crossings;
  std::vector<LONG> xs;
  for (LONG y = minY; y < maxY; y++) {
    // Rows are sampled at their centre. Vertices have integer y, so a sample never hits one and no
    // crossing is counted twice.
    double py = y + 0.5;
    crossings.clear();
    for (int i = 0; i < count; i++) {
      const POINT& p = points[i];
      const POINT& q = points[(i + 1) % count];
      // A horizontal edge crosses no row centre, and it would divide by zero below.
      if (p.y == q.y) continue;
      double y0 = p.y, y1 = q.y;
      if (py < std::min(y0, y1) || py >= std::max(y0, y1)) continue;
      // Edge (0, 0) to (10, 4) in row 0 has py = 0.5 and x = 1.25. The rounding below gives
      // ceil(0.75) = 1, so pixel 1 is the first one inside.
      double x = p.x + (py - y0) * (double(q.x) - p.x) / (y1 - y0);
      crossings.push_back({x, q.y > p.y ? 1 : -1});
    }
    std::sort(crossings.begin(), crossings.end(),
              [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
    xs.clear();
    int winding = 0;
    for (size_t k = 0; k + 1 < crossings.size(); k++) {
      // ALTERNATE counts crossings and tests parity; WINDING adds directions. Where two loops of
      // the same direction overlap, the count is 2: inside for WINDING, outside for ALTERNATE.
      winding += fillMode == WINDING ? crossings[k].dir : 1;
      bool inside = fillMode == WINDING ? winding != 0 : (winding & 1) != 0;
      if (!inside) continue;
      // Pixel x is inside when its centre x + 0.5 lies in [xa, xb).
      xs.push_back(LONG(std::ceil(crossings[k].x - 0.5)));
      xs.push_back(LONG(std::ceil(crossings[k + 1].x - 0.5)));
    }
    builder.AddRow(y, xs);
  }
  return builder.Finish();
}

Region Region::Combine(const Region& a, const Region& b, int mode) {
  std::vector<LONG> ys;
  ys.reserve(2 * (a.bands.size() + b.bands.size()));
  for (auto* r : {&a, &b})
    for (auto& band : r->bands) {
      ys.push_back(band.top);
      ys.push_back(band.bottom);
    }
  std::sort(ys.begin(), ys.end());
  // Between two neighbouring distinct edges neither region changes. Rows 0 to 10 and 5 to 15 give
  // the strips 0-5, 5-10 and 10-15.
  ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
  Region out;
  size_t ia = 0, ib = 0;
  for (size_t k = 0; k + 1 < ys.size(); k++) {
    // The cursors ia and ib move forward only, which works because both band lists are sorted by
    // y.
    LONG y0 = ys[k], y1 = ys[k + 1];
    while (ia < a.bands.size() && a.bands[ia].bottom <= y0) ia++;
    while (ib < b.bands.size() && b.bands[ib].bottom <= y0) ib++;
    const std::vector<LONG>* xa =
        ia < a.bands.size() && a.bands[ia].top <= y0 ? &a.bands[ia].xs : nullptr;
    const std::vector<LONG>* xb =
        ib < b.bands.size() && b.bands[ib].top <= y0 ? &b.bands[ib].xs : nullptr;
    if (!xa && !xb) continue;
    AppendBand(out, y0, y1, CombineIntervals(xa, xb, mode));
  }
  return out;
}

RECT Region::Box() const {
  if (bands.empty()) return RECT{0, 0, 0, 0};
  // Taking front() and back() of xs needs non-empty lists; the builders above never store a band
  // without intervals.
  RECT box{bands.front().xs.front(), bands.front().top, bands.front().xs.back(),
           bands.back().bottom};
  for (auto& band : bands) {
    box.left = std::min(box.left, band.xs.front());
    box.right = std::max(box.right, band.xs.back());
  }
  return box;
}

int Region::Kind() const {
  if (bands.empty()) return NULLREGION;
  return bands.size() == 1 && bands[0].xs.size() == 2 ? SIMPLEREGION : COMPLEXREGION;
}

void Region::Offset(LONG dx, LONG dy) {
  for (auto& band : bands) {
    band.top += dy;
    band.bottom += dy;
    for (auto& x : band.xs) x += dx;
  }
}

bool Region::Contains(LONG x, LONG y) const {
  // Finds the first band that ends below y. Its top must still be checked, since y may fall in a
  // gap between bands.
  auto it = std::upper_bound(bands.begin(), bands.end(), y,
                             [](LONG v, const RegionBand& b) { return v < b.bottom; });
  if (it == bands.end() || it->top > y) return false;
  // The number of boundaries at or left of x is odd inside an interval.
  size_t n = std::upper_bound(it->xs.begin(), it->xs.end(), x) - it->xs.begin();
  return (n & 1) != 0;
}

bool Region::Intersects(const RECT& rect) const {
  if (rect.left >= rect.right || rect.top >= rect.bottom) return false;
  for (auto& band : bands) {
    if (band.bottom <= rect.top) continue;
    // Bands are sorted, so none after this one can reach the rectangle either.
    if (band.top >= rect.bottom) break;
    for (size_t k = 0; k + 1 < band.xs.size(); k += 2)
      if (band.xs[k] < rect.right && band.xs[k + 1] > rect.left) return true;
  }
  return false;
}

std::vector<RECT> Region::Rects() const {
  std::vector<RECT> rects;
  for (auto& band : bands)
    for (size_t k = 0; k + 1 < band.xs.size(); k += 2)
      rects.push_back(RECT{band.xs[k], band.top, band.xs[k + 1], band.bottom});
  return rects;
}
