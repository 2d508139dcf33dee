// QueryDay over a busy day (12 appointments, wrapping and locations on)
// beside the bare store walk of the same day, with 5,000 appointments in
// the store: the list building should cost a small multiple of the walk.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "calendar/calendar_math.h"
#include "common/shell_state.h"
#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/pim/pimstore.h"
#include "platform/user/user.h"
#include "resources/dialog_resources.h"
#include "settings/settings_record.h"
#include "store/day_query.h"
#include "store/store_connection.h"

namespace {

constexpr int kStoreSize = 5000;
constexpr int kOnTheDay = 12;
constexpr int32_t kMonth = 5, kDay = 14, kYear = 2026;

// The start is a day serial whose fraction is the time of day. The length is given in hours and
// divided by 24 to fit it: 0.75 hours adds 0.03125 of a day, 45 minutes.
void AddAppointment(double start, double hours, const WCHAR* subject, const WCHAR* location) {
  IDispatch* item = nullptr;
  storeConnection.app->CreateItem(olAppointmentItem, &item);
  IAppointment* a = nullptr;
  item->QueryInterface(IID_IAppointment, (void**)&a);
  // QueryInterface gave a reference of its own, so the first one can go at once; the later Release
  // of a gives up the second.
  item->Release();
  BSTR text = SysAllocString(subject);
  BSTR place = SysAllocString(location);
  a->put_Subject(text);
  a->put_Location(place);
  a->put_Start(start);
  a->put_End(start + hours / 24);
  a->Save();
  a->Release();
  SysFreeString(text);
  SysFreeString(place);
}

struct BenchDevice {
  BenchDevice() {
    Device().headless = true;
    ClockUseVirtualTime();
    char pattern[] = "/tmp/tbx-store-bench-XXXXXX";
    folder = mkdtemp(pattern);
    // The folder has to be set before StartStore, so that the store is opened in the temporary
    // folder.
    Device().folder = folder;
    RegisterProgramResources();
    RegisterControlClasses();
    resetSettingsRecord();
    settingsRecord.wrapsubject = 1;
    settingsRecord.showlocation = 1;
    shellState.smallIconSize = 8;
    StartStore(nullptr);
    const double day = DaySerial(kMonth, kDay, kYear);
    // The step of 397 scatters the starts instead of adding them in date order, and odd i are
    // moved 1000 days later. i = 0 starts at day - 1000 and i = 1 at day - 1000 + 397 + 1000 = day
    // + 397, both at 0.4 of a day, 09:36.
    for (int i = 0; i < kStoreSize - kOnTheDay; i++)
      AddAppointment(day - 1000 + (i * 397 % 2000) + (i % 2 ? 1000 : 0) + 0.4, 1, u"elsewhere", u"");
    // One starts on each hour from 08:00 (i = 0) to 19:00 (i = 11), and each ends after 45
    // minutes, so they never overlap.
    for (int i = 0; i < kOnTheDay; i++)
      AddAppointment(day + (8 + i) / 24.0, 0.75, u"a subject long enough to be wrapped over two rows",
                     u"Room 4.12");
    list = CreateWindowExW(0, u"SysListView32", u"", WS_POPUP | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER, 0, 0,
                           240, 250, nullptr, nullptr, nullptr, nullptr);
    // Three columns of 75 pixels take 225 of the list's 240.
    for (int i = 0; i < 3; i++) {
      LVCOLUMNW column = {};
      column.mask = LVCF_WIDTH | LVCF_SUBITEM;
      column.cx = 75;
      column.iSubItem = i;
      SendMessageW(list, LVM_INSERTCOLUMNW, (WPARAM)i, (LPARAM)&column);
    }
  }
  ~BenchDevice() {
    DestroyWindow(list);
    // The store is closed before remove_all deletes the folder it lives in.
    CloseStore();
    FreeDayRowTables();
    std::filesystem::remove_all(folder);
  }
  std::string folder;
  HWND list = nullptr;
};

// Made on first use, ended in main while the thread's window state lives.
BenchDevice* benchDevice = nullptr;

// Both benchmarks share one filled store. They call this ahead of their timed loops, so filling it
// is never counted, whichever of them runs first.
BenchDevice& Bench() {
  if (!benchDevice) benchDevice = new BenchDevice;
  return *benchDevice;
}

void BM_StoreWalkOfTheDay(benchmark::State& state) {
  Bench();
  const double day = DaySerial(kMonth, kDay, kYear);
  WCHAR text[80];
  wnsprintfW(text, 80, u"[End] >= <%.0f AND [Start] <= <%.0f", day, day);
  BSTR restriction = SysAllocString(text);
  BSTR sort = SysAllocString(u"[Start]");
  for (auto _ : state) {
    // The collection is fetched, sorted and searched anew in each pass, so a pass pays for the
    // whole query and not just for stepping through a ready result.
    IPOutlookItemCollection* items = nullptr;
    storeConnection.calendarFolder->get_Items(&items);
    items->put_IncludeRecurrences(VARIANT_TRUE);
    items->Sort(sort, VARIANT_FALSE);
    IDispatch* item = nullptr;
    int found = 0;
    items->Find(restriction, &item);
    while (item) {
      found++;
      item->Release();
      // Clearing the pointer lets the loop end even if FindNext finds nothing and leaves its
      // argument alone.
      item = nullptr;
      items->FindNext(&item);
    }
    items->Release();
    benchmark::DoNotOptimize(found);
  }
  SysFreeString(restriction);
  SysFreeString(sort);
}
BENCHMARK(BM_StoreWalkOfTheDay)->Unit(benchmark::kMillisecond);

void BM_QueryDay(benchmark::State& state) {
  HWND list = Bench().list;
  for (auto _ : state) {
    QueryDay(list, kMonth, kDay, kYear);
    benchmark::DoNotOptimize(dayRowTables.count);
  }
  // This is the row count left by the last pass; it shows in the report how long a list was built.
  state.counters["rows"] = dayRowTables.count;
}
BENCHMARK(BM_QueryDay)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // If a filter on the command line picked no benchmark, the pointer is still null and delete does
  // nothing.
  delete benchDevice;
  benchmark::Shutdown();
  return 0;
}
