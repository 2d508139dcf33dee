// Store query costs: the Day view's day query and the Month view's three
// six-week queries on 20,000 and 100,000 appointments (with 200 series),
// one month of 1,000 series, and a bare indexed SQLite range read of the
// same rows as the floor to compare with.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <random>

#include "platform/base/civil_date.h"
#include "platform/base/device.h"
#include "platform/base/sqlite_db.h"
#include "platform/pim/pimstore.h"
#include "platform/pim/store.h"

using namespace civil;
using namespace pim;

namespace {

// The ten years from 2020 to 2029: 3,650 days and the leap days of 2020, 2024 and 2028. Fixture
// records and queries draw their days from this same range, so a query does not fall outside the
// calendar.
const int64_t kFirst = SerialFromCivil(2020, 1, 1);
const int64_t kDays = 3653;

// One device folder per calendar size, built once and kept open.
struct Fixture {
  std::string folder;
  std::shared_ptr<Store> store;
  std::unique_ptr<SqliteDb> bare;  // a second connection for the floor
  IPOutlookApp* app = nullptr;
  IFolder* calendar = nullptr;
};

// Returns the calendar with this many plain appointments and series, building it on first use. A
// map does not move its elements, so a reference handed out earlier stays valid when another size
// is added.
Fixture& Calendar(int plain, int series) {
  static std::map<std::pair<int, int>, Fixture> built;
  Fixture& f = built[{plain, series}];
  // An open store marks a calendar as built. The device folder is global and may still point to
  // another size, so it is set back before the fixture is reused.
  if (f.store) {
    Device().folder = f.folder;
    return f;
  }
  char name[] = "/tmp/pim-bench-XXXXXX";
  f.folder = mkdtemp(name);
  Device().folder = f.folder;
  f.store = Store::Open();
  // The seed depends only on the sizes, so one size gets the same calendar in each run with the
  // same standard library.
  std::mt19937 rng(plain + series);
  auto uniform = [&](int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(rng); };
  std::vector<AppointmentRecord> records;
  for (int i = 0; i < plain; i++) {
    AppointmentRecord r;
    r.fields.subject = u"appointment";
    r.fields.start = (double)(kFirst + uniform(0, kDays - 1)) + uniform(0, 95) / 96.0;
    // One in twenty lasts one to four whole days; the others last 30 minutes to 4 hours, in steps
    // of 1 / 48 of a day.
    r.fields.end = r.fields.start + (uniform(0, 19) == 0 ? uniform(1, 4) : uniform(1, 8) / 48.0);
    records.push_back(std::move(r));
  }
  const long kinds[] = {0, 1, 2, 3, 5, 6};
  for (int i = 0; i < series; i++) {
    AppointmentRecord r;
    r.recurring = true;
    r.fields.subject = u"series";
    RecurrenceRule& u = r.rule;
    // Takes the six kinds in turn, so they are evenly spread. The fields below are filled for each
    // of them, and only kind 0 gets an interval other than 1.
    u.kind = kinds[i % 6];
    u.patternStart = (double)(kFirst + uniform(0, kDays - 1));
    u.startTime = uniform(0, 95) / 96.0;
    u.duration = 60;
    u.interval = u.kind == 0 ? (long)uniform(1, 7) : 1;
    u.dayOfWeekMask = (long)uniform(1, 127);
    u.dayOfMonth = (long)uniform(1, 31);
    u.instance = (long)uniform(1, 5);
    u.monthOfYear = (long)uniform(1, 12);
    // patternStart is a random day that the rule may not fall on, so the record's own start is
    // taken from the first day that it does. Duration is in minutes, hence the division by 1440.
    int64_t first = FirstDay(u);
    r.fields.start = (double)first + u.startTime;
    r.fields.end = r.fields.start + u.duration / 1440.0;
    records.push_back(std::move(r));
  }
  if (!f.store->SaveAppointments(&records)) std::abort();
  // The floor: a plain index on the start day, read for the same rows.
  f.bare = std::make_unique<SqliteDb>();
  // Opened after the save, on the database file that the store has just filled; the index is added
  // to that same file.
  if (f.bare->open(f.folder + "/pim.db", false) != SQLITE_OK ||
      f.bare->exec("CREATE INDEX IF NOT EXISTS bench_start ON appointments(start_day)") != SQLITE_OK)
    std::abort();
  // Declared before cleanup for a reason: objects and exit handlers are undone in reverse order,
  // so this list still exists when the handler reads it.
  static std::vector<std::string> folders;
  // A static initialiser runs once, so a single exit handler is registered however many calendars
  // are built, and it removes all their folders.
  static bool cleanup = [] {
    std::atexit([] {
      for (const std::string& folder : folders) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
      }
    });
    return true;
  }();
  (void)cleanup;
  folders.push_back(f.folder);
  CoInitializeEx(nullptr, COINIT_MULTITHREADED);
  CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp, (void**)&f.app);
  f.app->Logon(nullptr);
  f.app->GetDefaultFolder(olFolderCalendar, &f.calendar);
  return f;
}

// Puts the two numbers into the pattern without decimals and widens the result character by
// character, which is right for plain ASCII patterns. With 45000 twice, DayQuery's pattern gives
// "[End] >= <45000 AND [Start] <= <45000".
std::u16string Text(const char* pattern, double a, double b) {
  char text[128];
  std::snprintf(text, sizeof text, pattern, a, b);
  return std::u16string(text, text + std::strlen(text));
}

// The views' walk: Find, FindNext, each item's Start and End.
size_t Walk(IFolder* calendar, const std::u16string& restriction) {
  IPOutlookItemCollection* items = nullptr;
  calendar->get_Items(&items);
  // Asks for the single occurrences of a series. It is set, and the sort by start made, before
  // Find begins the walk.
  items->put_IncludeRecurrences(VARIANT_TRUE);
  BSTR sort = SysAllocString(u"[Start]");
  items->Sort(sort, VARIANT_FALSE);
  SysFreeString(sort);
  BSTR text = SysAllocString(restriction.c_str());
  IDispatch* item = nullptr;
  items->Find(text, &item);
  SysFreeString(text);
  size_t n = 0;
  while (item) {
    IAppointment* a = nullptr;
    item->QueryInterface(IID_IAppointment, (void**)&a);
    DATE start, end;
    a->get_Start(&start);
    a->get_End(&end);
    benchmark::DoNotOptimize(start + end);
    // Both references go before FindNext overwrites item; the loop ends when it leaves item null.
    a->Release();
    item->Release();
    n++;
    items->FindNext(&item);
  }
  items->Release();
  return n;
}

void DayQuery(benchmark::State& state) {
  Fixture& f = Calendar((int)state.range(0), 200);
  // The same seed and the same draw as in BareSqliteDay, so both ask for the same days in the same
  // order and can be compared.
  std::mt19937 rng(1);
  size_t items = 0;
  for (auto _ : state) {
    double d = (double)(kFirst + (int64_t)(rng() % kDays));
    items += Walk(f.calendar, Text("[End] >= <%.0f AND [Start] <= <%.0f", d, d));
  }
  state.counters["items/query"] = benchmark::Counter((double)items / (double)state.iterations());
}

void SixWeekQuery(benchmark::State& state) {
  Fixture& f = Calendar((int)state.range(0), 200);
  std::mt19937 rng(2);
  size_t items = 0;
  for (auto _ : state) {
    int64_t d = kFirst + (int64_t)(rng() % kDays);
    CivilDate c = CivilFromSerial(d);
    double m1 = (double)SerialFromCivil(c.year, c.month, 1);
    double ml = m1 + DaysInMonth(c.year, c.month) - 1;
    // s is the Sunday on or before the 1st, and e is 41 days later, which makes 42 days. If a
    // month of 31 days begins on a Wednesday, s is m1 - 3, ml is m1 + 30 and e is m1 + 38.
    double s = m1 - WeekdayOfSerial((int64_t)m1), e = s + 41;
    // Three queries, for the days before the month, the month and the days after it. The strict
    // comparisons with m1 and ml leave the edge days to the middle one. All three add to one
    // count, so items/query is per grid.
    items += Walk(f.calendar, Text("[End] >= <%.0f AND [Start] <  <%.0f", s, m1));
    items += Walk(f.calendar, Text("[End] >= <%.0f AND [Start] <= <%.0f", m1, ml));
    items += Walk(f.calendar, Text("[End] >  <%.0f AND [Start] <= <%.0f", ml, e));
  }
  state.counters["items/query"] = benchmark::Counter((double)items / (double)state.iterations());
}

void MonthOfSeries(benchmark::State& state) {
  // No plain appointments at all, so each item that the walk counts comes from a series.
  Fixture& f = Calendar(0, (int)state.range(0));
  std::mt19937 rng(3);
  size_t items = 0;
  for (auto _ : state) {
    int64_t d = kFirst + (int64_t)(rng() % kDays);
    CivilDate c = CivilFromSerial(d);
    double m1 = (double)SerialFromCivil(c.year, c.month, 1);
    items += Walk(f.calendar, Text("[End] >= <%.0f AND [Start] <= <%.0f", m1, m1 + DaysInMonth(c.year, c.month) - 1));
  }
  state.counters["items/query"] = benchmark::Counter((double)items / (double)state.iterations());
}

// Reading one day's rows straight from an index: what the day query costs
// at least.
void BareSqliteDay(benchmark::State& state) {
  Fixture& f = Calendar((int)state.range(0), 200);
  std::mt19937 rng(1);
  size_t items = 0;
  for (auto _ : state) {
    int64_t d = kFirst + (int64_t)(rng() % kDays);
    // Prepared anew in each round, so preparing is part of the floor. INDEXED BY makes SQLite
    // report an error if it cannot use bench_start, where it would otherwise quietly choose
    // another plan.
    SqliteStatement st(f.bare->handle(),
                       "SELECT oid, start, end FROM appointments INDEXED BY bench_start"
                       " WHERE start_day BETWEEN ?1 AND ?2");
    // Both bounds are the same day, so only rows that start on it are read.
    st.bind(1, d).bind(2, d);
    while (st.step() == SQLITE_ROW) {
      benchmark::DoNotOptimize(st.columnDouble(1) + st.columnDouble(2));
      items++;
    }
  }
  state.counters["items/query"] = benchmark::Counter((double)items / (double)state.iterations());
}

BENCHMARK(DayQuery)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SixWeekQuery)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(MonthOfSeries)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareSqliteDay)->Arg(20000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
