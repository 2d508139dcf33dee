// A calendar of 20,000 appointments and 200 series of every kind: the day
// restriction and the three six-week restrictions return, in start order,
// exactly the items a brute-force expansion says touch each window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <tuple>

#include "platform/base/civil_date.h"
#include "platform/pim/store.h"
#include "tests/platform/pim/pim_fixture.h"

using namespace civil;
using namespace pim;

namespace {

const int64_t kFirst = SerialFromCivil(2020, 1, 1);
const int64_t kLast = SerialFromCivil(2029, 12, 31);
// Expansion of series without an end stops here. It must lie beyond every window asked for: the
// latest query day is 2030-12-31, whose six-week grid ends on 2031-01-11.
const int64_t kHorizon = SerialFromCivil(2031, 12, 31);

// The pattern's days by its definition, walked one day at a time.
bool FallsOn(const RecurrenceRule& r, int64_t d) {
  const int64_t start = (int64_t)r.patternStart;
  // An interval below 1 counts as 1, which also keeps the remainders below from dividing by zero.
  const long n = r.interval < 1 ? 1 : r.interval;
  const CivilDate s = CivilFromSerial(start), c = CivilFromSerial(d);
  const int weekday = WeekdayOfSerial(d);
  const int length = DaysInMonth(c.year, c.month);
  const int months = (c.year - s.year) * 12 + c.month - s.month;
  // Counts the masked days of the month on either side of d. Instance 5 asks for none after it,
  // instance n for exactly n - 1 before it.
  auto nth = [&] {
    if (!(r.dayOfWeekMask & (1 << weekday))) return false;
    int before = 0, after = 0;
    for (int i = 1; i <= length; i++) {
      if (i == c.day || !(r.dayOfWeekMask & (1 << WeekdayOfSerial(d - c.day + i)))) continue;
      (i < c.day ? before : after)++;
    }
    return r.instance == 5 ? after == 0 : before == r.instance - 1;
  };
  switch (r.kind) {
    case 0: return (d - start) % n == 0;
    case 1:
      // Compares the Sundays of the two weeks, so the interval counts calendar weeks and not spans
      // of seven days from the start.
      return (r.dayOfWeekMask & (1 << weekday)) &&
             ((d - weekday) - (start - WeekdayOfSerial(start))) / 7 % n == 0;
    case 2: return months % n == 0 && c.day == std::min<int>(r.dayOfMonth, length);
    case 3: return months % n == 0 && nth();
    case 5:
      return (c.year - s.year) % n == 0 && c.month == r.monthOfYear &&
             c.day == std::min<int>(r.dayOfMonth, length);
    case 6: return (c.year - s.year) % n == 0 && c.month == r.monthOfYear && nth();
  }
  return false;
}

std::vector<int64_t> OracleDays(const RecurrenceRule& r) {
  std::vector<int64_t> days;
  // The end date matters only for a rule with neither an open end nor a count. A count that is not
  // used up by the horizon is cut off there.
  int64_t end = r.noEnd || r.occurrences > 0 ? kHorizon : std::min<int64_t>((int64_t)r.patternEnd, kHorizon);
  for (int64_t d = (int64_t)r.patternStart; d <= end; d++) {
    if (!FallsOn(r, d)) continue;
    days.push_back(d);
    if (r.occurrences > 0 && !r.noEnd && (long)days.size() == r.occurrences) break;
  }
  return days;
}

// Ordering by start, then oid, then end leaves no ties between different rows, so two sorted lists
// of the same rows are equal element by element. Times are compared exactly, without a tolerance.
struct Row {
  double start, end;
  long oid;
  bool operator<(const Row& o) const { return std::tie(start, oid, end) < std::tie(o.start, o.oid, o.end); }
  bool operator==(const Row& o) const { return start == o.start && oid == o.oid && end == o.end; }
};

struct Calendar {
  std::vector<Row> rows;  // every plain appointment, occurrence and moved occurrence, by start
  int64_t longest = 0;    // days from the start day to the end day, at most
};

// Built once for the whole suite, because filling the store is slow, and only read by the tests
// afterwards.
Calendar* gCalendar = nullptr;
TempDevice* gDevice = nullptr;

class WindowQuery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The device has to exist before Store::Open, which works on its files.
    gDevice = new TempDevice();
    gCalendar = new Calendar();
    std::shared_ptr<Store> store = Store::Open();
    ASSERT_TRUE(store);
    // A fixed seed repeats the same calendar on each run with the same library, so a failure can
    // be reproduced. Adding or reordering draws changes everything after them.
    std::mt19937 rng(20240305);
    auto uniform = [&](int64_t lo, int64_t hi) {
      return std::uniform_int_distribution<int64_t>(lo, hi)(rng);
    };
    std::vector<AppointmentRecord> records;
    for (int i = 0; i < 20000; i++) {
      AppointmentRecord r;
      AppointmentFields& f = r.fields;
      f.subject = u"plain";
      const int64_t day = uniform(kFirst, kLast);
      // Times fall on quarter hours: 95 * 15 is 1425 minutes, or 23:45.
      f.start = (double)day + uniform(0, 95) * 15 / 1440.0;
      int64_t kind = uniform(0, 999);
      // Of 1000 draws about 900 give 15 minutes to 4 hours, 70 a few days, 25 all-day items and 5
      // a length of 10 to 60 days. The few long ones start far before a window they still touch.
      if (kind < 900) {
        f.end = f.start + uniform(1, 16) * 15 / 1440.0;
      } else if (kind < 970) {
        f.end = f.start + uniform(1, 5) + uniform(0, 95) * 15 / 1440.0;
      } else if (kind < 995) {
        f.allDay = true;
        f.start = (double)day;
        f.end = (double)(day + uniform(1, 3));
      } else {
        f.end = f.start + uniform(10, 60);
      }
      records.push_back(std::move(r));
    }
    const long kinds[] = {0, 1, 2, 3, 5, 6};
    std::vector<std::vector<int64_t>> seriesDays;
    for (int i = 0; i < 200; i++) {
      AppointmentRecord r;
      r.recurring = true;
      r.fields.subject = u"series";
      RecurrenceRule& u = r.rule;
      u.kind = kinds[i % 6];
      u.patternStart = (double)uniform(kFirst, SerialFromCivil(2027, 12, 31));
      u.startTime = uniform(0, 95) * 15 / 1440.0;
      // About one series in ten lasts longer than the 1440 minutes of a day, so its occurrences
      // reach into later days.
      u.duration = uniform(0, 9) == 0 ? (long)uniform(1500, 3000) : (long)uniform(2, 12) * 15;
      u.interval = u.kind == 0 ? (long)uniform(1, 10) : (long)uniform(1, 3);
      u.dayOfWeekMask = (long)uniform(1, 127);
      u.dayOfMonth = (long)uniform(1, 31);
      u.instance = (long)uniform(1, 5);
      u.monthOfYear = (long)uniform(1, 12);
      // Picks one of three endings: none, a count, or an end date. The fields of the other two get
      // their neutral values.
      int end = (int)uniform(0, 2);
      u.noEnd = end == 0;
      u.occurrences = end == 1 ? (long)uniform(1, 60) : -1;
      u.patternEnd = end == 2 ? u.patternStart + (double)uniform(30, 1500) : PIM_NO_DATE;
      std::vector<int64_t> days = OracleDays(u);
      if (days.empty()) {  // the store refuses patterns without days; so does this calendar
        // Undoes the loop's step so that the same kind is drawn again and 200 series are really
        // made.
        i--;
        continue;
      }
      // The first occurrence can be later than the pattern start, for example when the start is
      // not on a masked weekday.
      r.fields.start = (double)days[0] + u.startTime;
      r.fields.end = r.fields.start + u.duration / 1440.0;
      // Some occurrences deleted, some moved (within the day or a few days on).
      for (size_t k = 0; k < days.size(); k++) {
        // One day in twenty is deleted and one in twenty moved; the others get no exception
        // record.
        int64_t roll = uniform(0, 19);
        if (roll > 1) continue;
        ExceptionRecord e;
        e.originalDay = days[k];
        e.deleted = roll == 0;
        if (!e.deleted) {
          e.fields = r.fields;
          e.fields.subject = u"moved";
          e.fields.start = (double)(days[k] + uniform(-1, 3)) + uniform(0, 95) * 15 / 1440.0;
          e.fields.end = e.fields.start + uniform(1, 8) * 15 / 1440.0;
        }
        r.exceptions.push_back(e);
      }
      seriesDays.push_back(days);
      records.push_back(std::move(r));
    }
    // Saving fills in each record's oid, which the rows below need, so they cannot be built
    // earlier.
    ASSERT_TRUE(store->SaveAppointments(&records));
    size_t series = 0;
    for (const AppointmentRecord& r : records) {
      if (!r.recurring) {
        gCalendar->rows.push_back({r.fields.start, r.fields.end, r.oid});
        continue;
      }
      // seriesDays holds entries for recurring records only, in the order they were added, hence
      // its own index. An exception is matched by its original day, also when it was moved to
      // another one.
      for (int64_t d : seriesDays[series]) {
        auto e = std::find_if(r.exceptions.begin(), r.exceptions.end(),
                              [&](const ExceptionRecord& x) { return x.originalDay == d; });
        double start = (double)d + r.rule.startTime;
        if (e == r.exceptions.end()) gCalendar->rows.push_back({start, start + r.rule.duration / 1440.0, r.oid});
        else if (!e->deleted) gCalendar->rows.push_back({e->fields.start, e->fields.end, r.oid});
      }
      series++;
    }
    // Expected does a binary search on this order.
    std::sort(gCalendar->rows.begin(), gCalendar->rows.end());
    for (const Row& r : gCalendar->rows)
      gCalendar->longest = std::max(gCalendar->longest, (int64_t)std::trunc(r.end) - (int64_t)std::trunc(r.start));
  }

  static void TearDownTestSuite() {
    delete gCalendar;
    delete gDevice;
  }
};

// Every row is tested; the scan only skips rows that start too early to
// reach lo or after hi.
std::vector<Row> Expected(int64_t lo, int64_t hi) {
  std::vector<Row> out;
  const std::vector<Row>& rows = gCalendar->rows;
  // A row starting before day lo - longest ends before lo. With longest 60 and lo 1000 the search
  // begins at 939, one day earlier than needed.
  auto from = std::lower_bound(rows.begin(), rows.end(), Row{(double)(lo - gCalendar->longest - 1), 0, 0});
  // Comparing with hi + 1 keeps rows that start at any time on day hi. An end at midnight still
  // touches its day: an all-day item from 100 to 101 is in the window of day 101.
  for (auto r = from; r != rows.end() && r->start < (double)(hi + 1); ++r)
    if ((int64_t)std::trunc(r->end) >= lo && (int64_t)std::trunc(r->start) <= hi) out.push_back(*r);
  return out;
}

std::u16string Format(const char* pattern, int64_t a, int64_t b) {
  char text[128];
  // The serials are passed as doubles to suit the %.0f in the patterns, which prints them without
  // a fraction.
  std::snprintf(text, sizeof text, pattern, (double)a, (double)b);
  return std::u16string(text, text + std::strlen(text));
}

// A failed assertion leaves only this function, so the caller goes on with its next window.
void Check(StoreSession& s, const std::u16string& restriction, int64_t lo, int64_t hi) {
  std::vector<StoreSession::Found> found = s.FindAll(restriction.c_str());
  std::vector<Row> got;
  for (size_t i = 0; i < found.size(); i++) {
    if (i > 0) {
      ASSERT_LE(found[i - 1].start, found[i].start) << "not in start order";
    }
    got.push_back({found[i].start, found[i].end, found[i].oid});
  }
  // Order was checked on the raw result. Items with the same start may come in any order, so both
  // lists are sorted the same way before comparing.
  std::sort(got.begin(), got.end());
  std::vector<Row> want = Expected(lo, hi);
  ASSERT_EQ(got.size(), want.size()) << std::string(restriction.begin(), restriction.end());
  ASSERT_TRUE(got == want) << std::string(restriction.begin(), restriction.end());
}

TEST_F(WindowQuery, DayAndSixWeekRestrictionsMatchBruteForce) {
  StoreSession s;
  std::mt19937 rng(7);
  size_t nonEmpty = 0;
  for (int i = 0; i < 400; i++) {
    const int64_t d = std::uniform_int_distribution<int64_t>(kFirst, SerialFromCivil(2030, 12, 31))(rng);
    Check(s, Format("[End] >= <%.0f AND [Start] <= <%.0f", d, d), d, d);
    nonEmpty += !Expected(d, d).empty();
    const CivilDate c = CivilFromSerial(d);
    const int64_t m1 = SerialFromCivil(c.year, c.month, 1);
    const int64_t ml = m1 + DaysInMonth(c.year, c.month) - 1;
    // Goes back to the Sunday on or before the first. March 2024 begins on a Friday, so its grid
    // runs from 25 February to 6 April, 42 days.
    const int64_t gridStart = m1 - WeekdayOfSerial(m1);
    const int64_t gridEnd = gridStart + 41;
    // The strict [Start] < m1 means up to the day before. In a month that begins on a Sunday
    // gridStart equals m1, and only items running across that midnight match.
    Check(s, Format("[End] >= <%.0f AND [Start] <  <%.0f", gridStart, m1), gridStart, m1 - 1);
    Check(s, Format("[End] >= <%.0f AND [Start] <= <%.0f", m1, ml), m1, ml);
    Check(s, Format("[End] >  <%.0f AND [Start] <= <%.0f", ml, gridEnd), ml + 1, gridEnd);
  }
  EXPECT_GT(nonEmpty, 300u);  // the days really hold appointments
}

}  // namespace
