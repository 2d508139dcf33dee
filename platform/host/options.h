// The host program's command line (the automation interface).
#pragma once
#include <string>
#include <vector>

#include "platform/base/types.h"

struct HostOptions {
  std::string device;         // empty: the default device folder
  int width = 240;
  int height = 320;
  int dpi = 96;
  std::string locale = "en-US";
  bool hasClock = false;
  SYSTEMTIME clock{};
  bool headless = false;
  std::string script;         // file name, "-" for standard input, empty for none
  DWORD osMajor = 5;
  DWORD osMinor = 0;
  std::vector<std::string> withoutModules;
  bool help = false;          // --help: print the usage and exit 0
};

// FALSE with a message naming the bad option.
bool ParseHostOptions(int argc, char** argv, HostOptions* options, std::string* error);
// Unsigned decimal digits (at most 9) whose value lies in low..high.
bool ParseInt(const std::string& text, int low, int high, int* out);
// "YYYY-MM-DDTHH:MM", a real date and time.
bool ParseClock(const std::string& text, SYSTEMTIME* time);
// "usage: NAME [--device DIR] ..." under the program's own name (its path's
// last part); with the options, one line each, for --help.
std::string HostUsage(const char* program, bool withOptions);
