#include "tests/platform/pim/ical_fixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/base/variant_time.h"
#include "platform/pim/store.h"

std::string IcalFixture(const std::string& name) {
  std::ifstream in(std::string(TBX_SOURCE_DIR) + "/tests/platform/pim/ical/" + name, std::ios::binary);
  EXPECT_TRUE(in.good()) << name;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

ProgramResult Pimtool(const std::string& device, const std::vector<std::string>& args, const std::string& input) {
  std::vector<std::string> argv = {PimtoolPath(), "--device", device};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunTool(argv, input);
}

ical::DeviceZone ZoneNamed(const std::string& name) {
  ical::DeviceZone zone;
  std::string error;
  EXPECT_TRUE(ical::FindDeviceZone(name, &zone, &error)) << error;
  return zone;
}

std::string ExportAll(const ical::DeviceZone& zone) {
  std::shared_ptr<pim::Store> store = pim::Store::Open();
  std::string text;
  EXPECT_TRUE(ical::WriteCalendar(ical::ReadAppointments(*store, pim::DayWindow{}), zone, [&](std::string_view piece) {
    text += piece;
    return true;
  }));
  return text;
}

std::string WithoutStamps(const std::string& text) {
  std::string out;
  std::istringstream lines(text);
  // getline takes off the LF but leaves a CR, so CRLF lines come out unchanged; a last line
  // without a line break gains one.
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("DTSTAMP:", 0) != 0) out += line + "\n";
  return out;
}

ical::ImportResult Import(const std::string& text, const ical::DeviceZone& zone, ical::ImportReport* report,
                          ical::ParseError* error) {
  std::shared_ptr<pim::Store> store = pim::Store::Open();
  return ical::ImportCalendar(*store, text, zone, report, error);
}

std::vector<Shown> Occurrences(int64_t fromDay, int64_t toDay) {
  std::shared_ptr<pim::Store> store = pim::Store::Open();
  const pim::DayWindow window{fromDay, toDay};
  std::vector<Shown> out;
  for (const pim::AppointmentRecord& r : ical::ReadAppointments(*store, window)) {
    if (!r.recurring) {
      out.push_back({r.uid, r.fields.start, r.fields.end, r.fields.subject});
      continue;
    }
    std::vector<pim::AppointmentItem> items;
    pim::ExpandSeries(std::make_shared<const pim::AppointmentRecord>(r), pim::LastDay(r.rule), window, &items);
    for (const pim::AppointmentItem& i : items)
      out.push_back({r.uid, i.start, i.end, i.base().subject});
  }
  std::sort(out.begin(), out.end(), [](const Shown& a, const Shown& b) {
    return a.start != b.start ? a.start < b.start : a.uid < b.uid;
  });
  return out;
}

std::string TimeText(double date) {
  SYSTEMTIME t{};
  if (!VariantTimeToSystemTime(date, &t)) return "----";
  char text[32];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute);
  return text;
}
