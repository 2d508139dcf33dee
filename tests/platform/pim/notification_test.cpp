// A logged-on window hears of changes made through this process and, from
// the change log, of changes made by another process on the same device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/user/clock_task.h"
#include "platform/user/user.h"
#include "tests/platform/pim/pim_fixture.h"
#include "tests/support/program_run.h"

namespace {

// Does nothing with the store's messages: Collect takes them from the queue itself and never
// dispatches them.
LRESULT Plain(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND MakeTarget() {
  // A window class can be registered only once per process, and more than one test makes a window,
  // so the result is kept in a static.
  static bool registered = [] {
    WNDCLASSW wc{};
    wc.lpfnWndProc = Plain;
    wc.lpszClassName = u"PimNotified";
    return RegisterClassW(&wc) != 0;
  }();
  EXPECT_TRUE(registered);
  return CreateWindowExW(0, u"PimNotified", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                         nullptr);
}

struct Note {
  UINT message;
  long oid;
};

// Store notifications queued for hwnd, moving the virtual clock on (which
// runs the change-log reader) until count have come or a generous number of
// polls has passed.
std::vector<Note> Collect(HWND hwnd, size_t count) {
  std::vector<Note> notes;
  for (int i = 0; i < 100 && notes.size() < count; i++) {
    ClockAdvance(200);
    RunDueClockTasks(ClockTicks());
    MSG msg;
    while (PeekMessageW(&msg, hwnd, 0, 0, PM_REMOVE))
      if (msg.message >= 0x8100 && msg.message <= 0x8107) notes.push_back({msg.message, (long)msg.wParam});
  }
  return notes;
}

// The notification connection: a second application object on the window,
// told of every change to the calendar.
Ref<IPOutlookApp2> Listen(HWND hwnd) {
  Ref<IPOutlookApp2> notifier;
  Ref<IFolder> calendar;
  Ref<IItem> item;
  CEPROPVAL value{};
  value.propid = PIMPR_FOLDERNOTIFICATIONS;
  value.val.ulVal = PIMFOLDERNOTIFICATION_ALL;
  // Each step needs the object from the one before, and the first failure skips the rest. The
  // caller then gets an empty reference, which the tests assert on. On success the caller holds
  // the object for as long as it wants notices, and logs it off.
  if (FAILED(CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp2,
                              (void**)notifier.out())) ||
      FAILED(notifier->Logon(hwnd)) || FAILED(notifier->GetDefaultFolder(olFolderCalendar, calendar.out())) ||
      FAILED(calendar->QueryInterface(IID_IItem, (void**)item.out())) || FAILED(item->SetProps(0, 1, &value)))
    notifier.reset();
  return notifier;
}

// Another process changes the subject of an appointment.
TEST(NotificationChild, DISABLED_ChangeSubject) {
  const char* folder = std::getenv("PIM_NOTIFY_DEVICE");
  const char* oid = std::getenv("PIM_NOTIFY_OID");
  if (!folder || !oid) GTEST_SKIP() << "run only by Notification.OwnAndOtherProcessesChanges";
  // Must come before the session is opened, so that this process works on the parent's device
  // folder.
  Device().folder = folder;
  StoreSession s;
  Ref<IAppointment> a = s.Get(std::atol(oid));
  ASSERT_TRUE(a);
  a->put_Subject(Bstr(u"changed elsewhere"));
  ASSERT_EQ(a->Save(), S_OK);
}

TEST(Notification, OwnAndOtherProcessesChanges) {
  TempDevice device;
  Device().headless = true;
  ClockUseVirtualTime();
  HWND hwnd = MakeTarget();
  ASSERT_TRUE(hwnd);
  // Two application objects are in play: this session makes the changes and the notifier below is
  // the one that hears of them.
  StoreSession s;
  Ref<IPOutlookApp2> notifier = Listen(hwnd);
  ASSERT_TRUE(notifier);

  const DATE d = Day(2024, 3, 5);
  long oid = s.Add(u"own", d + 0.4, d + 0.5);
  Ref<IAppointment> a = s.Get(oid);
  a->put_Subject(Bstr(u"own, renamed"));
  ASSERT_EQ(a->Save(), S_OK);
  ASSERT_EQ(a->Delete(), S_OK);
  // Add, rename and delete are collected together, so the three notices must arrive as separate
  // messages and in the order of the calls.
  std::vector<Note> own = Collect(hwnd, 3);
  ASSERT_EQ(own.size(), 3u);
  EXPECT_EQ(own[0].message, (UINT)PIM_ITEM_CREATED_LOCAL);
  EXPECT_EQ(own[1].message, (UINT)PIM_ITEM_CHANGED_LOCAL);
  EXPECT_EQ(own[2].message, (UINT)PIM_ITEM_DELETED_LOCAL);
  // The deletion too carries the id, although the appointment is gone by then.
  for (const Note& n : own) EXPECT_EQ(n.oid, oid);

  const ProgramResult add = RunTool({PimtoolPath(), "--device", device.path(), "add", "--subject", "from pimtool",
                                     "--start", "2024-03-06 09:00", "--end", "2024-03-06 10:00"});
  ASSERT_EQ(add.exitCode, 0);
  const long added = std::atol(add.out.c_str());
  // pimtool prints the new id. Being greater than oid shows that the deleted id was not given out
  // again, and it also rejects the 0 that atol returns for text without a number.
  ASSERT_GT(added, oid);
  int childOutput = -1;
  int child = SpawnSelf("NotificationChild.*",
                        {"PIM_NOTIFY_DEVICE=" + device.path(), "PIM_NOTIFY_OID=" + std::to_string(added)},
                        &childOutput);
  char buffer[512];
  // Reads until the child closes its end by exiting. Waiting for it first could hang both
  // processes if its output filled the pipe.
  while (read(childOutput, buffer, sizeof buffer) > 0) {
  }
  close(childOutput);
  int status = 0;
  waitpid(child, &status, 0);
  // Status 0 means the child's checks passed; SpawnSelf's child exits with 127 if the program
  // could not be started.
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(RunTool({PimtoolPath(), "--device", device.path(), "delete", std::to_string(added)}).exitCode, 0);
  // The appointment is already deleted when the notices are collected, yet its creation and change
  // must still be reported, so the log is followed entry by entry and not by its final state.
  std::vector<Note> other = Collect(hwnd, 3);
  ASSERT_EQ(other.size(), 3u);
  EXPECT_EQ(other[0].message, (UINT)PIM_ITEM_CREATED_REMOTE);
  EXPECT_EQ(other[1].message, (UINT)PIM_ITEM_CHANGED_REMOTE);
  EXPECT_EQ(other[2].message, (UINT)PIM_ITEM_DELETED_REMOTE);
  for (const Note& n : other) EXPECT_EQ(n.oid, added);

  // Logs off while the window still exists, so the connection does not outlive its target.
  notifier->Logoff();
  DestroyWindow(hwnd);
}

// An import by pimtool is one notice per appointment it wrote: created the
// first time, changed when the same calendar comes in again.
TEST(Notification, AnImportOfAnotherProcessIsHeard) {
  TempDevice device;
  Device().headless = true;
  ClockUseVirtualTime();
  HWND hwnd = MakeTarget();
  ASSERT_TRUE(hwnd);
  StoreSession s;
  Ref<IPOutlookApp2> notifier = Listen(hwnd);
  ASSERT_TRUE(notifier);
  const std::string calendar = std::string(TBX_SOURCE_DIR) + "/tests/platform/pim/ical/google.ics";
  // The second pass imports the same file into the same device, where its appointments are found
  // again and changed instead of added.
  for (UINT expected : {(UINT)PIM_ITEM_CREATED_REMOTE, (UINT)PIM_ITEM_CHANGED_REMOTE}) {
    ASSERT_EQ(RunTool({PimtoolPath(), "--device", device.path(), "import", "--tz", "Europe/Berlin", calendar}).exitCode,
              0);
    std::vector<Note> notes = Collect(hwnd, 4);
    ASSERT_EQ(notes.size(), 4u);
    std::set<long> oids;
    for (const Note& n : notes) {
      EXPECT_EQ(n.message, expected);
      oids.insert(n.oid);
    }
    // Four different ids rule out one appointment being reported several times in place of
    // another.
    EXPECT_EQ(oids.size(), 4u);
    EXPECT_TRUE(s.Get(*oids.begin()));
  }
  notifier->Logoff();
  DestroyWindow(hwnd);
}

}  // namespace

namespace {

// Series are kept in memory between queries; a series another process adds
// or removes shows at the next query.
TEST(Notification, SeriesOfAnotherProcessShowAtTheNextQuery) {
  TempDevice device;
  StoreSession s;
  // The occurrence expected below starts at 45359.333 and still has to meet [Start] <= 45359, so
  // that bound takes in the whole day.
  const char16_t* day = u"[End] >= <45359 AND [Start] <= <45359";  // 2024-03-08
  // Not just a check of the empty store: this first query loads the series into memory, so the
  // next one has to notice that they are out of date.
  EXPECT_TRUE(s.FindAll(day).empty());
  const ProgramResult add = RunTool({PimtoolPath(), "--device", device.path(), "add", "--subject", "daily", "--start",
                                     "2024-03-06 08:00", "--end", "2024-03-06 08:30", "--recur", "daily", "--count",
                                     "5"});
  ASSERT_EQ(add.exitCode, 0);
  const long oid = std::atol(add.out.c_str());
  auto found = s.FindAll(day);
  // The series covers 6 to 10 March, and only its third occurrence touches the day asked for.
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].oid, oid);
  EXPECT_DOUBLE_EQ(found[0].start, 45359 + 8 / 24.0);
  ASSERT_EQ(RunTool({PimtoolPath(), "--device", device.path(), "delete", std::to_string(oid)}).exitCode, 0);
  // The same session must also drop the series again, now that the other process has deleted it.
  EXPECT_TRUE(s.FindAll(day).empty());
}

}  // namespace
