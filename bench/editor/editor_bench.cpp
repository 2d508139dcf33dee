// Opening the editor on a stored appointment (the form built, filled from
// the store and closed) and saving it, each beside the Day view's own query
// of that day, in a store of 5,000 appointments. The counter "perDayQuery"
// is the ratio: how many Day view queries one open or one save costs.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "calendar/calendar_math.h"
#include "common/message_dialog.h"
#include "common/shell_fonts.h"
#include "common/shell_layout.h"
#include "common/shell_state.h"
#include "editor/appt_save.h"
#include "editor/editor_dialog.h"
#include "editor/editor_state.h"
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
#include "tests/store/records.h"
#include "tests/support/appointment_builder.h"
#include "tests/support/temp_device.h"

namespace {

// The total includes the kOnTheDay appointments: BenchDevice adds 4,988 in its spreading loop and
// then 12 more, from 08:00 on, for the measured day.
constexpr int kStoreSize = 5000;
constexpr int kOnTheDay = 12;
constexpr int32_t kMonth = 5, kDay = 14, kYear = 2026;
// Taken from the WM_APP range, which is left to applications, so it cannot be mistaken for a
// system message in CloserProc.
constexpr UINT kCloseEditor = WM_APP + 1;

// Stores one appointment with a reminder and returns its id. Times are counted in days, so hours
// are divided by 24: 0.75 hours becomes 0.03125.
long AddAppointment(double start, double hours, const WCHAR* subject, const WCHAR* location) {
  NewAppt a = {subject, start, start + hours / 24, location};
  a.reminder = true;
  a.reminderMinutes = 120;
  return StoreAppointment(storeConnection.app, a);
}

// Ends the open editor from inside its own message loop.
LRESULT CloserProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kCloseEditor) {
    CloseEditor();
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The one device that all the benchmarks here share: a filled store, a list for the Day view's
// query and the window that closes the editor. The device member is built before the constructor
// body and destroyed after the destructor body, so the store is opened and closed while its device
// still exists.
struct BenchDevice {
  BenchDevice() {
    Device().headless = true;
    ClockUseVirtualTime();
    RegisterProgramResources();
    RegisterControlClasses();
    ResetStoreRecords();
    shellState.lowDpi = 1;
    shellState.thinPenWidth = 1;
    CreateShellFonts();
    ComputeWorkSize();
    shellState.dayViewDate.month = kMonth;
    shellState.dayViewDate.day = kDay;
    shellState.dayViewDate.year = kYear;
    StartStore(nullptr);
    const double day = DaySerial(kMonth, kDay, kYear);
    // Spreads the appointments over about 3,000 days around the measured one, each at 0.4 of a
    // day, or 09:36. Even numbers fall from 1,000 days before to 998 after, odd ones from 1 to
    // 1,999 days after: i = 1 lands 397 days after, i = 2 lands 206 days before.
    for (int i = 0; i < kStoreSize - kOnTheDay; i++)
      AddAppointment(day - 1000 + (i * 397 % 2000) + (i % 2 ? 1000 : 0) + 0.4, 1, u"elsewhere", u"");
    // One appointment an hour, from 08:00 to 19:00, each 45 minutes long. oid is overwritten each
    // time and ends as the 19:00 one, which both the open and the save benchmark use.
    for (int i = 0; i < kOnTheDay; i++)
      oid = AddAppointment(day + (8 + i) / 24.0, 0.75, u"a subject of the busy day", u"Room 4.12");
    list = CreateWindowExW(0, u"SysListView32", u"", WS_POPUP | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER, 0, 0,
                           240, 250, nullptr, nullptr, nullptr, nullptr);
    // QueryDay gets this list on each call, so its three columns are set up once here, before the
    // first query.
    for (int i = 0; i < 3; i++) {
      LVCOLUMNW column = {};
      column.mask = LVCF_WIDTH | LVCF_SUBITEM;
      column.cx = 75;
      column.iSubItem = i;
      SendMessageW(list, LVM_INSERTCOLUMNW, (WPARAM)i, (LPARAM)&column);
    }
    WNDCLASSW closer = {};
    closer.lpfnWndProc = CloserProc;
    closer.lpszClassName = u"EditorBenchCloser";
    RegisterClassW(&closer);
    closerWindow = CreateWindowExW(0, u"EditorBenchCloser", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                   nullptr);
    // The Day view's own query of the day, the unit of both ratios.
    const int rounds = 200;
    // Measured after the store is filled, so the unit reflects a store of full size; the mean of
    // 200 rounds evens out single slow ones.
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; i++) QueryDay(list, kMonth, kDay, kYear);
    dayQuerySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() / rounds;
  }
  ~BenchDevice() {
    DestroyWindow(closerWindow);
    DestroyWindow(list);
    CloseStore();
    FreeDayRowTables();
    DeleteShellFonts();
  }
  TempDevice device;
  HWND list = nullptr;
  HWND closerWindow = nullptr;
  long oid = 0;
  double dayQuerySeconds = 0;
};

BenchDevice* benchDevice = nullptr;

// Builds the device on first use and keeps it, since the library may call a benchmark function
// several times while it settles on an iteration count. main deletes it.
BenchDevice& Bench() {
  if (!benchDevice) benchDevice = new BenchDevice;
  return *benchDevice;
}

// Divides the total by the iterations and then by one day query. For example, 0.5 s over 10
// iterations with a day query of 0.005 s gives 10.
void PerDayQuery(benchmark::State& state, double seconds) {
  state.counters["perDayQuery"] = seconds / state.iterations() / Bench().dayQuerySeconds;
}

void BM_QueryDay(benchmark::State& state) {
  // Fetched ahead of the loop, so that building the device on first use stays out of the timing.
  HWND list = Bench().list;
  for (auto _ : state) {
    QueryDay(list, kMonth, kDay, kYear);
    benchmark::DoNotOptimize(DayRowCount());
  }
  state.counters["rows"] = DayRowCount();
}
BENCHMARK(BM_QueryDay)->Unit(benchmark::kMillisecond);

void BM_OpenEditorOnAStoredAppointment(benchmark::State& state) {
  BenchDevice& bench = Bench();
  double seconds = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    // Posted and not sent, and before the editor opens: the message waits in the queue until the
    // editor's own loop dispatches it. If it were sent, CloserProc would run at once, with no
    // editor open yet, and nothing would end the loop afterwards.
    PostMessageW(bench.closerWindow, kCloseEditor, 0, 0);
    OpenAppointmentEditor(bench.oid, 1);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
  PerDayQuery(state, seconds);
}
BENCHMARK(BM_OpenEditorOnAStoredAppointment)->Unit(benchmark::kMillisecond);

void BM_SaveAStoredAppointment(benchmark::State& state) {
  BenchDevice& bench = Bench();
  const double day = DaySerial(kMonth, kDay, kYear);
  AppointmentSave save = {};
  // Names the stored 19:00 appointment, and the place, times and reminder below repeat what
  // BenchDevice gave it, so the subject is what varies between rounds. Dates are whole days and
  // times are fractions of a day: 19.75 / 24 is 19:45.
  save.itemOid = bench.oid;
  save.location = u"Room 4.12";
  save.startDate = day;
  save.endDate = day;
  save.startTime = 19 / 24.0;
  save.endTime = 19.75 / 24.0;
  save.remind = 1;
  save.reminderMinutes = 120;
  save.categories = u"";
  RecurrenceInfo pattern = {};
  double seconds = 0;
  int round = 0;
  for (auto _ : state) {
    // Each save changes the subject, so every one is a real write.
    save.subject = ++round % 2 ? u"a subject of the busy day" : u"a changed subject";
    const auto begin = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(saveAppointment(save, pattern));
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  }
  PerDayQuery(state, seconds);
}
BENCHMARK(BM_SaveAStoredAppointment)->Unit(benchmark::kMillisecond);

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the shared device can be torn down after the last
// benchmark.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // Still null if no benchmark that uses the device was selected; delete then does nothing.
  delete benchDevice;
  benchmark::Shutdown();
}
