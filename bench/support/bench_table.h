// What the project's benchmark programs share. A figure is always timed in
// the same run as the floor it is compared with, the two alternating round by
// round so that both meet the same load on a shared machine; each program
// prints its results as rows of the table that bench/run_all.sh writes into
// bench/README.md.
#pragma once
#include <functional>
#include <string>
#include <vector>

// Host seconds on a steady clock.
double Seconds();
double Median(std::vector<double> values);

struct Medians {
  double figure;  // seconds
  double floor;   // seconds
};
// One warm-up call of each, then rounds of figure and floor in turn: the
// median time of each.
Medians Interleaved(int rounds, const std::function<void()>& figure, const std::function<void()>& floor);

std::string Milliseconds(double seconds);
std::string Megabytes(double bytes);

// "| what | store | figure | beside | ratio | goal | met |": ratio is
// figure / beside, the goal its upper bound (0: no goal, only reported).
void PrintRow(const std::string& what, const std::string& store, const std::string& figure,
              const std::string& beside, double ratio, double goal);
// The header of the table, for a program run on its own.
void PrintHeader();

// The value of --name in argv, or fallback.
std::string Argument(int argc, char** argv, const std::string& name, const std::string& fallback = "");
