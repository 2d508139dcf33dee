// Imported rules give, occurrence by occurrence over nine years, the times
// libical's own expansion of the same RRULE gives in the device's zone:
// whether the import kept a pattern of the store or wrote single
// appointments, and whether the event's zone is the device's or not.
#include <gtest/gtest.h>

#include <libical/ical.h>

#include <set>

#include "platform/base/civil_date.h"
#include "tests/platform/pim/ical_fixture.h"

namespace {

struct Case {
  const char* rule;
  const char* start;  // wall clock of the zone
  const char* zone;
};

// The position of a row becomes its UID, case-0 to case-23, and the expectations at the end of the
// test name rows that way. A row inserted in the middle shifts them, so new rows belong at the
// end.
const Case kCases[] = {
    {"FREQ=DAILY;INTERVAL=3", "20240131T090000", "Europe/Berlin"},
    {"FREQ=DAILY;BYDAY=MO,WE,FR", "20240131T090000", "Europe/Berlin"},
    {"FREQ=WEEKLY;BYDAY=TU,TH;COUNT=40", "20240201T183000", "Europe/Berlin"},
    {"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,SU;WKST=MO", "20240204T090000", "Europe/Berlin"},
    {"FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,SU;WKST=SU", "20240204T090000", "Europe/Berlin"},
    {"FREQ=WEEKLY;INTERVAL=3;UNTIL=20270101T000000Z", "20240105T230000", "Europe/Berlin"},
    {"FREQ=WEEKLY;BYDAY=SA;UNTIL=20250301T235959Z", "20240106T100000", "Europe/Berlin"},
    {"FREQ=MONTHLY;BYMONTHDAY=31", "20240131T090000", "Europe/Berlin"},
    {"FREQ=MONTHLY;BYMONTHDAY=-1", "20240131T090000", "Europe/Berlin"},
    {"FREQ=MONTHLY;BYMONTHDAY=28,29,30;BYSETPOS=-1", "20240130T090000", "Europe/Berlin"},
    {"FREQ=MONTHLY;BYMONTHDAY=15;COUNT=20", "20240115T120000", "Europe/Berlin"},
    {"FREQ=MONTHLY;BYDAY=-1FR", "20240126T170000", "Europe/Berlin"},
    {"FREQ=MONTHLY;BYDAY=5FR", "20240329T170000", "Europe/Berlin"},
    {"FREQ=MONTHLY;BYDAY=MO,TU,WE,TH,FR;BYSETPOS=-1", "20240131T090000", "Europe/Berlin"},
    {"FREQ=MONTHLY;INTERVAL=2;BYDAY=2WE", "20240110T090000", "Europe/Berlin"},
    {"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=29", "20240229T090000", "Europe/Berlin"},
    {"FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU", "20240331T090000", "Europe/Berlin"},
    {"FREQ=YEARLY;BYMONTH=1,7;BYMONTHDAY=31", "20240131T090000", "Europe/Berlin"},
    {"FREQ=YEARLY;INTERVAL=2", "20240614T090000", "Europe/Berlin"},
    {"FREQ=DAILY;BYHOUR=9,17;COUNT=30", "20240131T090000", "Europe/Berlin"},
    {"FREQ=HOURLY;INTERVAL=5;COUNT=50", "20240131T090000", "Europe/Berlin"},
    {"FREQ=WEEKLY;BYDAY=MO,TH", "20240101T080000", "Asia/Tokyo"},
    {"FREQ=MONTHLY;BYMONTHDAY=15", "20240115T080000", "Asia/Tokyo"},
    {"FREQ=WEEKLY;BYDAY=WE", "20240103T120000", "UTC"},
};

const int64_t kFrom = civil::SerialFromCivil(2024, 1, 1);
const int64_t kTo = civil::SerialFromCivil(2032, 12, 31);

icaltimetype StartOf(const Case& c) {
  icaltimetype t = icaltime_from_string(c.start);
  // The parsed string carries no zone. It is attached here so that the rule is expanded on the
  // event's own wall clock.
  t.zone = std::string(c.zone) == "UTC" ? icaltimezone_get_utc_timezone() : icaltimezone_get_builtin_timezone(c.zone);
  return t;
}

std::string Calendar() {
  std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n";
  for (size_t i = 0; i < std::size(kCases); i++) {
    const Case& c = kCases[i];
    // Gives either ":20240103T120000Z" or ";TZID=Asia/Tokyo:20240101T080000", ready to follow
    // DTSTART. The calendar has no VTIMEZONE, so the import must know the zone by its name.
    const std::string zone = std::string(c.zone) == "UTC" ? ":" + std::string(c.start) + "Z"
                                                          : ";TZID=" + std::string(c.zone) + ":" + c.start;
    text += "BEGIN:VEVENT\r\nUID:case-" + std::to_string(i) + "\r\nDTSTAMP:20240101T000000Z\r\nDTSTART" + zone +
            "\r\nDURATION:PT1H\r\nSUMMARY:" + c.rule + "\r\nRRULE:" + c.rule + "\r\nEND:VEVENT\r\n";
  }
  return text + "END:VCALENDAR\r\n";
}

// libical's expansion in the device's zone, as pimtool lists times; for a
// rule written as single appointments, as far as they go.
std::vector<std::string> Reference(const Case& c, const ical::DeviceZone& device, bool expanded) {
  std::vector<std::string> out;
  // The rule is expanded in the event's zone and each result converted afterwards. Converting the
  // start first would lose the event's own summer-time changes and could move the weekday the rule
  // asks for.
  icalrecur_iterator* it = icalrecur_iterator_new(icalrecurrencetype_from_string(c.rule), StartOf(c));
  icaltimetype last = StartOf(c);
  last.year += ical::kExpandYears;
  size_t n = 0;
  for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t); t = icalrecur_iterator_next(it)) {
    // Both limits apply only to rules written as single appointments. The counter lets exactly
    // kMaxExpanded occurrences through, and one exactly kExpandYears after the start is already
    // out.
    if (expanded && (n++ == ical::kMaxExpanded || icaltime_compare(t, last) >= 0)) break;
    const icaltimetype local = icaltime_convert_to_zone(t, device.zone());
    const int64_t day = civil::SerialFromCivil(local.year, local.month, local.day);
    // Stopping here relies on the iterator giving times in ascending order; it is also what ends
    // rules that have no end.
    if (day > kTo) break;
    // Needed because conversion can cross the first day: case-21 starts on 1 January 2024 at 08:00
    // in Tokyo, which is 31 December 2023 at 23:00 in UTC.
    if (day < kFrom) continue;
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", local.year, local.month, local.day, local.hour,
                  local.minute);
    out.push_back(text);
  }
  icalrecur_iterator_free(it);
  return out;
}

class IcalSeries : public testing::TestWithParam<const char*> {};

TEST_P(IcalSeries, EveryOccurrenceAsLibicalExpandsTheRule) {
  TempDevice device;
  const ical::DeviceZone zone = ZoneNamed(GetParam());
  ical::ImportReport report;
  ical::ParseError error;
  ASSERT_EQ(Import(Calendar(), zone, &report, &error), ical::ImportResult::kDone) << error.line << ": " << error.message;
  // Counts events of the file, so a rule written as many single appointments still counts once.
  EXPECT_EQ(report.imported, std::size(kCases));
  EXPECT_TRUE(report.skipped.empty());
  std::set<std::string> expanded;
  for (const ical::ReportLine& l : report.expanded) expanded.insert(l.uid);
  std::map<std::string, std::vector<std::string>> shown;
  // Single appointments made from one rule have a UID with a '#' suffix. Cutting it off gathers
  // them under the event's UID, while a UID without '#' stays whole. The day filter matches the
  // one in Reference.
  for (const Shown& s : Occurrences(kFrom, kTo))
    if (civil::DayOf(s.start) >= kFrom && civil::DayOf(s.start) <= kTo)
      shown[s.uid.substr(0, s.uid.find('#'))].push_back(TimeText(s.start));
  for (size_t i = 0; i < std::size(kCases); i++) {
    SCOPED_TRACE(std::string(kCases[i].rule) + " from " + kCases[i].start + " " + kCases[i].zone);
    const std::string uid = "case-" + std::to_string(i);
    const std::vector<std::string> expected = Reference(kCases[i], zone, expanded.count(uid) != 0);
    // Guards against a comparison of nothing with nothing, should libical reject a rule and return
    // no times.
    ASSERT_GE(expected.size(), 3u);
    // Order counts as well as content. A UID that never showed up gives an empty list here and
    // fails.
    EXPECT_EQ(shown[uid], expected);
  }
  // On a device in UTC, Tokyo's weekly rule (no summer time there) is the
  // store's weekly pattern a day earlier; everything of Berlin, which has
  // summer time, comes in one by one.
  if (std::string(GetParam()) == "UTC") {
    // With both exceptions checked on the next line, this count means all 22 other rules were
    // expanded. Tokyo's monthly rule is among them: the 15th at 08:00 there is the 14th at 23:00
    // in UTC.
    EXPECT_EQ(expanded.size(), std::size(kCases) - 2);
    EXPECT_EQ(expanded.count("case-21") + expanded.count("case-23"), 0u);
  }
  // In the rule's own zone the store repeats every rule its patterns can.
  if (std::string(GetParam()) == "Europe/Berlin") {
    // Rows that differ little can part here. From Sunday 4 February, case-3 has weeks beginning on
    // Monday and goes on with the 12th and 18th; case-4 has weeks beginning on Sunday, gives the
    // 5th, 18th and 19th, and stays a pattern. Likewise day 31 is expanded but the last day is
    // not, and the fifth Friday is but the last Friday is not.
    EXPECT_EQ(expanded, (std::set<std::string>{"case-3", "case-7", "case-12", "case-15", "case-17",
                                                         "case-19", "case-20", "case-21", "case-22", "case-23"}));
  }
}

INSTANTIATE_TEST_SUITE_P(DeviceZones, IcalSeries, testing::Values("Europe/Berlin", "America/New_York", "UTC"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           // googletest allows only letters, digits and underscores in these
                           // names, so Europe/Berlin becomes Europe_Berlin.
                           for (char& c : name)
                             if (!isalnum((unsigned char)c)) c = '_';
                           return name;
                         });

}  // namespace
