// pimtool's import and export of iCalendar files.
#pragma once
#include <string>
#include <vector>

#include "platform/base/types.h"

struct CalendarRequest {
  std::string path = "-";  // a file, or "-" for standard input or output
  std::string zone;        // the device's time zone; empty for the host's
  bool window = false;     // export: only the days from..to
  DATE from = 0, to = 0;
};
bool CheckImport(const std::vector<std::string>& args, CalendarRequest* request, std::string* error);
int RunImport(const CalendarRequest& request);
bool CheckExport(const std::vector<std::string>& args, CalendarRequest* request, std::string* error);
int RunExport(const CalendarRequest& request);
