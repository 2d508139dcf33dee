// What the Month and Year view tests share: reading many screen pixels in
// one run and the two screen resolutions (the store is filled with Pim).
#pragma once
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/e2e/e2e_support.h"

// `pixel` commands over rows and boxes of the screen, and their answers
// sorted back by name.
struct Probe {
  std::string script;
  std::vector<std::pair<std::string, size_t>> spans;  // name, pixel count, in order
  void Row(const std::string& name, int x0, int x1, int y) {
    for (int x = x0; x < x1; x++) script += "pixel " + std::to_string(x) + " " + std::to_string(y) + "\n";
    spans.push_back({name, (size_t)(x1 - x0)});
  }
  void Box(const std::string& name, int x0, int x1, int y0, int y1) {
    for (int y = y0; y < y1; y++)
      for (int x = x0; x < x1; x++) script += "pixel " + std::to_string(x) + " " + std::to_string(y) + "\n";
    spans.push_back({name, (size_t)((x1 - x0) * (y1 - y0))});
  }
  std::map<std::string, std::multiset<uint32_t>> Split(const std::vector<uint32_t>& pixels) const {
    std::map<std::string, std::multiset<uint32_t>> out;
    size_t at = 0;
    for (const auto& [name, count] : spans) {
      for (size_t i = 0; i < count && at < pixels.size(); i++) out[name].insert(pixels[at++]);
    }
    return out;
  }
};

struct Resolution {
  const char* screen;
  const char* dpi;
};
inline void PrintTo(const Resolution& r, std::ostream* out) { *out << r.screen << "@" << r.dpi; }
// "Dpi96", "Dpi192": test names that stay the same from run to run.
inline std::string ResolutionName(const testing::TestParamInfo<Resolution>& info) {
  return std::string("Dpi") + info.param.dpi;
}
