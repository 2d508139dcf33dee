// The views' passes over a prepared store beside the bare SQLite reads of the
// same rows (bench/views/bare_floor.h): a full Month pass with busy bars and
// icons, the Day view's query with wrapping (and its list building beside its
// store walk), and a Year pass with coloured days, each over a run of months,
// days or years of the store's busy decade.
//   views_pass_bench --device DIR --store "100k / 1,000 series" [--rounds N]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/support/bench_table.h"
#include "bench/views/bare_floor.h"
#include "bench/views/bench_device.h"
#include "calendar/calendar_math.h"
#include "platform/base/wstr.h"
#include "platform/pim/pimstore.h"
#include "platform/user/user.h"
#include "store/day_query.h"
#include "store/store_connection.h"
#include "views/month_view.h"

namespace {

// What QueryDay asks of the store for a day: the walk and every property it
// reads, without building the list.
void WalkDay(int32_t serial) {
  IPOutlookItemCollection* items = nullptr;
  storeConnection.calendarFolder->get_Items(&items);
  WCHAR text[80];
  wnsprintfW(text, 80, u"[End] >= <%.0f AND [Start] <= <%.0f", (double)serial, (double)serial);
  BSTR restriction = SysAllocString(text);
  BSTR sort = SysAllocString(u"[Start]");
  items->put_IncludeRecurrences(VARIANT_TRUE);
  items->Sort(sort, VARIANT_FALSE);
  IDispatch* item = nullptr;
  items->Find(restriction, &item);
  while (item) {
    IAppointment* a = nullptr;
    item->QueryInterface(IID_IAppointment, (void**)&a);
    DATE start, end;
    VARIANT_BOOL allDay, reminder;
    long oid;
    BSTR texts[4] = {};
    a->get_Start(&start);
    a->get_End(&end);
    a->get_AllDayEvent(&allDay);
    a->get_Oid(&oid);
    a->get_Subject(&texts[0]);
    a->get_Categories(&texts[1]);
    a->get_Location(&texts[2]);
    a->get_Body(&texts[3]);
    a->get_ReminderSet(&reminder);
    for (BSTR t : texts) storeConnection.app->SysFreeString(t);
    a->Release();
    item->Release();
    item = nullptr;
    items->FindNext(&item);
  }
  SysFreeString(restriction);
  SysFreeString(sort);
  items->Release();
}

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "views_pass_bench: %s\n", what);
  std::exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string folder = Argument(argc, argv, "device");
  const std::string store = Argument(argc, argv, "store", folder);
  const int rounds = std::atoi(Argument(argc, argv, "rounds", "24").c_str());
  Check(!folder.empty(), "needs --device DIR");
  OpenBenchDevice(folder);
  BareFloor floor(folder);

  int month = 0;  // the months of 2025 in turn
  Medians m = Interleaved(
      rounds, [&] { Check(RunMonthPass(month % 12 + 1, 2025), "the Month pass did not complete"); },
      [&] {
        const int32_t mm = month % 12 + 1;
        const int32_t first = DaySerial(mm, 1, 2025);
        const int32_t last = first + MonthLength(mm, 2025) - 1;
        const int32_t gridFirst = first - WeekColumn(mm, 1, 2025);
        floor.Scan(gridFirst, first - 1, kMonthColumns);
        floor.Scan(first, last, kMonthColumns);
        floor.Scan(last + 1, gridFirst + 41, kMonthColumns);
        month++;
      });
  PrintRow("Month pass, bars and icons", store, Milliseconds(m.figure),
           Milliseconds(m.floor) + " bare scans", m.figure / m.floor, 2);

  HWND list = CreateDayList();
  int day = 0;  // the days of May 2025 in turn
  Medians d = Interleaved(
      rounds * 4, [&] { QueryDay(list, 5, day % 31 + 1, 2025); },
      [&] {
        const int32_t serial = DaySerial(5, day % 31 + 1, 2025);
        floor.Scan(serial, serial, kDayColumns);
        day++;
      });
  PrintRow("Day query, wrapping on", store, Milliseconds(d.figure), Milliseconds(d.floor) + " bare scan",
           d.figure / d.floor, 2);
  Medians w = Interleaved(
      rounds * 4, [&] { QueryDay(list, 5, day % 31 + 1, 2025); }, [&] { WalkDay(DaySerial(5, day++ % 31 + 1, 2025)); });
  PrintRow("Day list build beside its store walk", store, Milliseconds(w.figure - w.floor),
           Milliseconds(w.floor) + " store walk", (w.figure - w.floor) / w.floor, 1);
  DestroyWindow(list);

  int year = 0;  // 2020 to 2029 in turn
  Medians y = Interleaved(
      rounds, [&] { Check(RunYearPass(2020 + year % 10), "the Year pass did not complete"); },
      [&] {
        floor.Scan(DaySerial(1, 1, 2020 + year % 10), DaySerial(1, 1, 2021 + year % 10), kYearColumns);
        year++;
      });
  PrintRow("Year pass, coloured days", store, Milliseconds(y.figure), Milliseconds(y.floor) + " bare scan",
           y.figure / y.floor, 2);
  CloseBenchDevice();
  return 0;
}
