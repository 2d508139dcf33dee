// Shared pieces of the iCalendar tests: fixture files, pimtool, imports and
// exports of the current device, and its appointments' occurrences.
#pragma once
#include <string>
#include <vector>

#include "platform/ical/ical.h"
#include "tests/platform/pim/pim_fixture.h"

// A file of tests/platform/pim/ical.
std::string IcalFixture(const std::string& name);
// pimtool on a device folder, with a standard input.
ProgramResult Pimtool(const std::string& device, const std::vector<std::string>& args, const std::string& input = "");

ical::DeviceZone ZoneNamed(const std::string& name);
// The current device's calendar, whole.
std::string ExportAll(const ical::DeviceZone& zone);
// A calendar text without its DTSTAMP lines (the time of the export).
std::string WithoutStamps(const std::string& text);
ical::ImportResult Import(const std::string& text, const ical::DeviceZone& zone, ical::ImportReport* report,
                          ical::ParseError* error);

// One occurrence (or appointment) of the current device as a line:
// "YYYY-MM-DD HH:MM-YYYY-MM-DD HH:MM subject".
struct Shown {
  std::string uid;
  double start, end;
  std::u16string subject;
};
// Every occurrence of every appointment touching the days from..to, in start order.
std::vector<Shown> Occurrences(int64_t fromDay, int64_t toDay);
std::string TimeText(double date);
