// A full Month pass with busy bars and icons over a dense month, and a Year
// pass with coloured days, each beside the bare store queries of the same
// pass: 20,000 appointments in the store, 300 of them in the month's six weeks.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "calendar/calendar_math.h"
#include "calendar/date_text.h"
#include "common/shell_fonts.h"
#include "common/shell_layout.h"
#include "common/shell_state.h"
#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/base/resources.h"
#include "platform/base/wstr.h"
#include "platform/gdi/gdi.h"
#include "platform/pim/pimstore.h"
#include "resources/dialog_resources.h"
#include "settings/item_colors.h"
#include "settings/settings_load.h"
#include "settings/settings_record.h"
#include "store/store_connection.h"
#include "views/hit_test.h"
#include "views/render.h"
#include "views/year_view.h"

namespace {

// The 300 in view are part of the 20,000, which leaves 19,700 for the years before.
constexpr int kStoreSize = 20000;
constexpr int kInView = 300;
constexpr int32_t kMonth = 5, kYear = 2026;  // six weeks: 26 April to 6 June 2026

// Start is a day serial with the time of day as its fraction, and hours / 24 turns the length into
// the same unit: 1.5 hours add 0.0625.
void AddAppointment(double start, double hours, const WCHAR* categories) {
  IDispatch* item = nullptr;
  storeConnection.app->CreateItem(olAppointmentItem, &item);
  IAppointment* a = nullptr;
  item->QueryInterface(IID_IAppointment, (void**)&a);
  item->Release();
  BSTR text = SysAllocString(categories);
  a->put_Categories(text);
  a->put_Start(start);
  a->put_End(start + hours / 24);
  a->Save();
  a->Release();
  SysFreeString(text);
}

// One device for the whole run, filled once.
struct BenchDevice {
  BenchDevice() {
    Device().headless = true;
    ClockUseVirtualTime();
    char pattern[] = "/tmp/tbx-views-bench-XXXXXX";
    folder = mkdtemp(pattern);
    // The folder is set before StartStore, so the appointments go into the temporary store.
    Device().folder = folder;
    RegisterProgramResources();
    // Both resets come before the settings changed further down, which they would otherwise undo.
    resetSettingsRecord();
    resetItemColors(kAllItemColorGroups);
    LoadMonthNames(monthNames);
    ComputeScreenClass();
    ComputeOsKind();
    CreateShellFonts();
    ComputeLayoutMetrics();
    shellState.headerBitmap = LoadBitmapW(nullptr, MAKEINTRESOURCE(HeaderBitmapId()));
    ComputeHitRects();
    StartStore(nullptr);
    // The first day of the six weeks; the offsets below are counted from it.
    int32_t first = DaySerial(4, 26, kYear);
    // n % 42 picks the day and n % 9 an hour from 08:00 to 16:00: n = 100 falls 16 days on, 12
    // May, from 09:00 to 10:30. 300 = 7 * 42 + 6, so the first six days get eight appointments and
    // the others seven. As 42 is even, odd and even n never share a day, and days with and without
    // Holiday alternate.
    for (int n = 0; n < kInView; n++)
      AddAppointment(first + n % 42 + (8 + n % 9) / 24.0, 1.5, n % 2 ? u"Work" : u"Holiday, Work");
    // The rest lie in the years before, out of both passes' reach.
    int32_t old = DaySerial(1, 1, 2000);
    // The offsets stay below 7000 days, so the latest of these falls on 1 March 2019, at 0.4 of a
    // day, 09:36.
    for (int n = kInView; n < kStoreSize; n++) AddAppointment(old + n % 7000 + 0.4, 1, u"Work");
    settingsRecord.showindicator = 1;
    settingsRecord.showholiday = 1;
    settingsRecord.coloryearview = 1;
    // The labels are spelled like the category names given to the appointments above, so that the
    // marks have something to match.
    WStrCopy(settingsRecord.displayIcons[0].label, kCategoryLabelChars, u"Work");
    WStrCopy(settingsRecord.displayIcons[1].label, kCategoryLabelChars, u"Holiday");
    settingsRecord.displayIcons[1].icon = 1;
    CreateRenderBuffer(shellState.workWidth, shellState.workHeight);
    shellState.displayedDate.month = kMonth;
    shellState.displayedDate.day = 1;
    shellState.displayedDate.year = kYear;
  }
  ~BenchDevice() {
    FreeRenderBuffer();
    // The store is closed while its folder still exists.
    CloseStore();
    std::filesystem::remove_all(folder);
  }
  std::string folder;
};

// Built on the first call and shared by all four benchmarks; being a static local, it is destroyed
// when the program exits.
BenchDevice& Bench() {
  static BenchDevice device;
  return device;
}

void RunPass(benchmark::State& state, int32_t mode) {
  // Called ahead of the loop, so that filling the store is not timed, and ahead of the mode, so
  // that shellState is set up first.
  Bench();
  shellState.viewMode = mode;
  for (auto _ : state) {
    // Set again for each pass, so that every one starts in the running state whatever the last one
    // left behind.
    renderState = RENDER_RUNNING;
    PatBlt(renderBuffer.dc, 0, 0, renderBuffer.width, renderBuffer.height, WHITENESS);
    // A pass that stops early would look fast, so the run is reported as an error instead of as a
    // time.
    if (!DrawRenderPass(renderBuffer.dc)) state.SkipWithError("pass abandoned");
  }
}

// What the Month pass asks of the store: its three windows, walked with the
// same reads, without drawing.
int WalkWindow(const WCHAR* format, double from, double to) {
  IPOutlookItemCollection* items = nullptr;
  storeConnection.calendarFolder->get_Items(&items);
  WCHAR restriction[96];
  // The format must take exactly two doubles, from and then to. They are printed without decimals,
  // so the bounds are whole days.
  wnsprintfW(restriction, 96, format, from, to);
  BSTR restrictionText = SysAllocString(restriction);
  BSTR sortText = SysAllocString(u"[Start]");
  items->Sort(sortText, VARIANT_FALSE);
  items->put_IncludeRecurrences(VARIANT_TRUE);
  int found = 0;
  IDispatch* dispatch = nullptr;
  items->Find(restrictionText, &dispatch);
  while (dispatch) {
    IAppointment* a = nullptr;
    // The item now has two references, one through each pointer, and both are released before the
    // next is fetched.
    dispatch->QueryInterface(IID_IAppointment, (void**)&a);
    DATE start, end;
    VARIANT_BOOL allDay;
    long busy;
    BSTR categories = nullptr;
    // The five reads make the walk pay for fetching the values of each item, not just for finding
    // it.
    a->get_Start(&start);
    a->get_End(&end);
    a->get_AllDayEvent(&allDay);
    a->get_BusyStatus(&busy);
    a->get_Categories(&categories);
    // A string received from the item is freed through the store's application object, while the
    // two texts made here go to the plain SysFreeString.
    storeConnection.app->SysFreeString(categories);
    a->Release();
    dispatch->Release();
    found++;
    items->FindNext(&dispatch);
  }
  SysFreeString(restrictionText);
  SysFreeString(sortText);
  items->Release();
  return found;
}

void BM_MonthPass(benchmark::State& state) { RunPass(state, VIEW_MONTH); }

void BM_MonthStoreQueries(benchmark::State& state) {
  Bench();
  // The bounds of the three windows: the days before the month (26 to 30 April), the month itself,
  // and the days after it (1 to 6 June).
  double s = DaySerial(4, 26, kYear), m1 = DaySerial(5, 1, kYear), ml = DaySerial(5, 31, kYear);
  double e = DaySerial(6, 6, kYear);
  int found = 0;
  for (auto _ : state) {
    // The comparison signs differ so that the windows meet at the month's edges. An appointment
    // running from 30 April to 2 May satisfies the first two and is counted twice.
    found = WalkWindow(u"[End] >= <%.0f AND [Start] <  <%.0f", s, m1) +
            WalkWindow(u"[End] >= <%.0f AND [Start] <= <%.0f", m1, ml) +
            WalkWindow(u"[End] >  <%.0f AND [Start] <= <%.0f", ml, e);
  }
  state.counters["found"] = found;
}

void BM_YearPass(benchmark::State& state) { RunPass(state, VIEW_YEAR); }

void BM_YearStoreQuery(benchmark::State& state) {
  Bench();
  // This benchmark does not go through RunPass, so it sets the running state itself before it
  // calls the query.
  renderState = RENDER_RUNNING;
  for (auto _ : state) benchmark::DoNotOptimize(QueryYearBusyDays(kYear));
}

// Benchmarks run in the order they are registered, which puts each pass right beside its store
// queries in the report.
BENCHMARK(BM_MonthPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthStoreQueries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearStoreQuery)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
