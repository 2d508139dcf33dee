// Patterns of every kind made through the wizard (intervals, weekday
// masks, instances 1-5, months, counts and end dates), each stored series
// compared occurrence by occurrence over six years with python-dateutil's
// RRULE expansion of what was chosen (rrule_expand.py), which shares no
// code with the store.
#include <fstream>

#include "tests/e2e/wizard_support.h"

namespace {

using namespace wizard_e2e;

constexpr const char* kFrom = "2009-01-01";
constexpr const char* kTo = "2014-12-31";

// What the user chooses, in the store's terms: kind 0 daily, 1 weekly (mask
// 62 with interval 0 is the every-weekday radio), 2 a month's day, 3 its
// n-th weekday, 5 a year's date, 6 its n-th weekday.
struct Row {
  std::string name;
  int kind;
  std::string start;  // picked on the range screen; every row is 9:00 to 10:00
  int interval;
  int mask;
  int instance;
  int dayOfMonth;
  int month;
  int count;          // 0: no count
  std::string until;  // "": no end date
};

// The weekday-kind lists' entry for a mask: "Day", "Weekday", "Weekend Day", Sunday ... Saturday.
int KindEntry(int mask) {
  if (mask == 127) return kAnyDay;
  if (mask == 62) return kAnyWeekday;
  if (mask == 65) return kWeekendDay;
  for (int weekday = 0; weekday < 7; weekday++)
    if (mask == 1 << weekday) return kSundayEntry + weekday;
  return -1;
}

// The new appointment starts on Sunday 15 March: Sunday is the weekly
// screen's first selected day. The toggles stay in place, so one run of taps
// sets them all.
void SetToggles(WizardRun& app, int mask) {
  const int toggles[7] = {kSun, kMon, kTue, kWed, kThu, kFri, kSat};
  std::string taps;
  for (int on : {1, 0})  // days on first: the last selected day cannot go
    for (int weekday = 0; weekday < 7; weekday++) {
      const bool wanted = (mask >> weekday) & 1, selected = weekday == 0;
      if (wanted != selected && wanted == (on == 1)) taps += TapLine(app.W(toggles[weekday])["rect"]) + "\n";
    }
  app.Send(taps + "idle");
  app.Dump();
  ASSERT_EQ(app.WizardState()["dayOfWeekMask"], mask);
}

void Make(WizardRun& app, const Row& row) {
  app.Send("command 40001");
  app.Dump();
  app.TypeInto(kSubject, row.name);
  app.OpenWizard();
  app.GoTo(1);
  switch (row.kind) {
    case 0:
      app.Type(kDailyInterval, std::to_string(row.interval));
      break;
    case 1:
      if (row.mask == 62 && row.interval == 0) {
        app.WTap(kDailyWeekdays);
        break;
      }
      app.Kind(kWeekly);
      SetToggles(app, row.mask);
      app.Type(kWeeklyInterval, std::to_string(row.interval));
      break;
    case 2:
      app.Kind(kMonthly);
      app.Choose(kMonthlyDayList, row.dayOfMonth - 1);
      app.Type(kMonthlyDayInterval, std::to_string(row.interval));
      break;
    case 3:
      app.Kind(kMonthly);
      app.WTap(kMonthlyNth);
      app.Choose(kMonthlyInstance, row.instance - 1);
      app.Choose(kMonthlyWeekdayKind, KindEntry(row.mask));
      app.Type(kMonthlyNthInterval, std::to_string(row.interval));
      break;
    case 5:
      app.Kind(kYearly);
      app.Choose(kYearlyMonth, row.month - 1);
      app.Type(kYearlyDay, std::to_string(row.dayOfMonth));
      break;
    case 6:
      app.Kind(kYearly);
      app.WTap(kYearlyNth);
      app.Choose(kYearlyInstance, row.instance - 1);
      app.Choose(kYearlyWeekdayKind, KindEntry(row.mask));
      app.Choose(kYearlyNthMonth, row.month - 1);
      break;
  }
  app.GoTo(2);
  app.SetDate(kRangeStart, row.start);
  if (row.count > 0) {
    app.WTap(kEndByCount);
    app.Type(kCount, std::to_string(row.count));
  } else if (!row.until.empty()) {
    app.WTap(kEndByDate);
    app.SetDate(kRangeEnd, row.until);
  }
  app.Done();
  ASSERT_TRUE(app.Wizard().is_null()) << row.name;
  app.Ok();
  ASSERT_TRUE(app.Form().is_null()) << row.name;
}

// rrule_expand.py's occurrences of the rows, by name.
std::map<std::string, std::vector<std::string>> Expected(const TempDevice& device, const std::vector<Row>& rows) {
  json rules = json::array();
  for (const Row& r : rows)
    rules.push_back({{"name", r.name},         {"kind", r.kind},   {"start", r.start + " 09:00"},
                     {"interval", r.interval}, {"mask", r.mask},   {"instance", r.instance},
                     {"dayOfMonth", r.dayOfMonth}, {"month", r.month}, {"count", r.count},
                     {"until", r.until.empty() ? json(nullptr) : json(r.until)}, {"to", kTo}});
  const std::string file = device.File("rules.json");
  std::ofstream(file) << rules.dump();
  const std::string command = "python3 '" + std::string(TBX_SOURCE_DIR) + "/tests/e2e/rrule_expand.py' '" + file + "'";
  std::map<std::string, std::vector<std::string>> expected;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return expected;
  char line[256];
  while (std::fgets(line, sizeof line, pipe)) {
    std::string text = line;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    const size_t tab = text.find('\t');
    if (tab != std::string::npos) expected[text.substr(0, tab)].push_back(text.substr(tab + 1));
  }
  EXPECT_EQ(pclose(pipe), 0) << command;
  return expected;
}

void Compare(const std::vector<Row>& rows) {
  TempDevice device;
  {
    WizardRun app(device, "2009-03-15T08:00");
    for (const Row& row : rows) {
      Make(app, row);
      if (testing::Test::HasFatalFailure()) return;
    }
    app.Quit();
  }
  const auto stored = StartsBySubject(device, kFrom, kTo);
  const auto expected = Expected(device, rows);
  for (const Row& row : rows) {
    ASSERT_TRUE(expected.count(row.name)) << row.name;
    EXPECT_GE(expected.at(row.name).size(), 3u) << row.name;
    EXPECT_EQ(stored.count(row.name) ? stored.at(row.name) : std::vector<std::string>{}, expected.at(row.name))
        << row.name;
  }
}

// Rows: name, kind, start, interval, mask, instance, day of month, month, count, until.
// A table for each choice of the kind step, each run by one program.
TEST(WizardTableE2E, DailyPatternsOccurAsTheirRules) {
  Compare({
      {"every 3 days, 20 times", 0, "2009-03-15", 3, 0, 0, 0, 0, 20, ""},
      {"every weekday", 1, "2009-03-14", 0, 62, 0, 0, 0, 0, ""},
      {"every day until May", 0, "2009-04-20", 1, 0, 0, 0, 0, 0, "2009-05-31"},
  });
}

TEST(WizardTableE2E, WeeklyPatternsOccurAsTheirRules) {
  Compare({
      {"Mon Wed Fri every 2 weeks", 1, "2009-03-18", 2, 2 | 8 | 32, 0, 0, 0, 0, "2010-06-30"},
      {"Saturdays every 3 weeks", 1, "2009-03-15", 3, 64, 0, 0, 0, 15, ""},
      {"weekends", 1, "2009-03-16", 1, 65, 0, 0, 0, 0, ""},
  });
}

TEST(WizardTableE2E, MonthlyByDayPatternsOccurAsTheirRules) {
  Compare({
      {"day 31", 2, "2009-03-15", 1, 0, 0, 31, 0, 0, ""},
      {"day 29 every 6 months", 2, "2009-08-01", 6, 0, 0, 29, 0, 10, ""},
      {"day 5 every 4 months", 2, "2009-03-15", 4, 0, 0, 5, 0, 0, "2013-06-30"},
  });
}

TEST(WizardTableE2E, MonthlyByWeekdayPatternsOccurAsTheirRules) {
  Compare({
      {"second Tuesday every 2 months", 3, "2009-03-15", 2, 4, 2, 0, 0, 0, "2012-12-31"},
      {"last weekend day", 3, "2009-03-15", 1, 65, 5, 0, 0, 0, ""},
      {"fourth weekday every 3 months", 3, "2009-03-15", 3, 62, 4, 0, 0, 12, ""},
      {"first day every 4 months", 3, "2009-04-02", 4, 127, 1, 0, 0, 0, ""},
      {"third Friday", 3, "2009-03-21", 1, 32, 3, 0, 0, 30, ""},
  });
}

TEST(WizardTableE2E, YearlyByDatePatternsOccurAsTheirRules) {
  Compare({
      {"29 February", 5, "2009-03-15", 1, 0, 0, 29, 2, 0, ""},
      {"31 October", 5, "2009-03-15", 1, 0, 0, 31, 10, 0, "2013-12-31"},
      {"30 April", 5, "2009-02-01", 1, 0, 0, 30, 4, 4, ""},
  });
}

TEST(WizardTableE2E, YearlyByWeekdayPatternsOccurAsTheirRules) {
  Compare({
      {"fourth Thursday of November", 6, "2009-03-15", 1, 16, 4, 0, 11, 5, ""},
      {"last day of February", 6, "2009-03-15", 1, 127, 5, 0, 2, 0, ""},
      {"first weekend day of June", 6, "2009-06-10", 1, 65, 1, 0, 6, 0, ""},
      {"second Monday of January", 6, "2009-03-15", 1, 2, 2, 0, 1, 0, "2014-01-31"},
      {"third weekday of September", 6, "2009-03-15", 1, 62, 3, 0, 9, 0, ""},
  });
}

}  // namespace
