/*
 * Times a figure against its floor and prints the outcome as a Markdown table row. Interleaved
 * reads the clock through Seconds around each call and reduces both series with Median. Callers
 * format the times or sizes as text and pass them to PrintRow along with a ratio they worked out
 * themselves. Nothing is kept between calls.
 */
#include "bench/support/bench_table.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

double Seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Sorts its own copy, so the caller's order stays. An even count takes the mean of the middle two:
// {4, 1, 3, 2} gives 2.5. No values give 0.
double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

Medians Interleaved(int rounds, const std::function<void()>& figure, const std::function<void()>& floor) {
  figure();
  floor();
  std::vector<double> a, b;
  for (int i = 0; i < rounds; i++) {
    double t0 = Seconds();
    figure();
    // This one reading ends the figure and starts the floor.
    double t1 = Seconds();
    floor();
    double t2 = Seconds();
    a.push_back(t1 - t0);
    b.push_back(t2 - t1);
  }
  return {Median(a), Median(b)};
}

std::string Milliseconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, seconds < 0.001 ? "%.3f ms" : "%.2f ms", seconds * 1000);
  return text;
}

std::string Megabytes(double bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", bytes / (1024.0 * 1024.0));
  return text;
}

void PrintRow(const std::string& what, const std::string& store, const std::string& figure,
              const std::string& beside, double ratio, double goal) {
  char ratioText[32], goalText[32];
  std::snprintf(ratioText, sizeof ratioText, "%.2f", ratio);
  std::snprintf(goalText, sizeof goalText, goal > 0 ? "≤ %.3g" : "—", goal);
  // The unrounded ratio is compared, so 1.504 against a goal of 1.5 prints as 1.50 and still says
  // no.
  const char* met = goal <= 0 ? "" : ratio <= goal ? "yes" : "**no**";
  std::printf("| %s | %s | %s | %s | %s | %s | %s |\n", what.c_str(), store.c_str(), figure.c_str(),
              beside.c_str(), ratioText, goalText, met);
  std::fflush(stdout);
}

void PrintHeader() {
  std::printf("| What | Store | Figure | Beside it | Ratio | Goal | Met |\n|---|---|---|---|---|---|---|\n");
}

std::string Argument(int argc, char** argv, const std::string& name, const std::string& fallback) {
  // The loop stops one short of the end so that argv[i + 1] exists; a name given last without a
  // value yields the fallback.
  for (int i = 1; i + 1 < argc; i++)
    if (argv[i] == "--" + name) return argv[i + 1];
  return fallback;
}
