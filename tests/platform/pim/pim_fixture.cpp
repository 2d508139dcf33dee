/*
 * Gives the store tests a logged-on session on the calendar, helpers to add, fetch and list
 * appointments through the COM interfaces, and a way to run one test of the same program in a
 * second process. A session logs on when constructed and logs off when destroyed, so a nested
 * scope acts as a restart. Failures inside the helpers are mostly reported as test expectations,
 * and the caller still has to check for an empty result.
 */
#include "tests/platform/pim/pim_fixture.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/base/civil_date.h"
#include "platform/base/device.h"
#include "platform/base/wstr.h"
#include "tests/support/appointment_builder.h"

std::u16string Take(BSTR text) {
  // Takes ownership of the string and frees it. A null BSTR gives an empty string, and the stored
  // length keeps embedded zeros.
  std::u16string s = text ? std::u16string(text, SysStringLen(text)) : u"";
  SysFreeString(text);
  return s;
}

StoreSession::StoreSession() {
  EXPECT_TRUE(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  HRESULT hr = CoCreateInstance(CLSID_Application, nullptr, CLSCTX_INPROC_SERVER, IID_IPOutlookApp,
                                (void**)app_.out());
  EXPECT_EQ(hr, S_OK);
  if (!app_) return;
  EXPECT_EQ(app_->Logon(nullptr), S_OK);
  EXPECT_EQ(app_->GetDefaultFolder(olFolderCalendar, calendar_.out()), S_OK);
}

StoreSession::~StoreSession() {
  // The folder goes before the logoff and the application before CoUninitialize, since no COM
  // object may be released after that.
  calendar_.reset();
  if (app_) app_->Logoff();
  app_.reset();
  CoUninitialize();
}

long StoreSession::Add(const char16_t* subject, DATE start, DATE end) {
  const long oid = StoreAppointment(app_.get(), {subject, start, end});
  EXPECT_NE(oid, 0);
  return oid;
}

Ref<IAppointment> StoreSession::Get(long oid) {
  Ref<IDispatch> item;
  Ref<IAppointment> a;
  if (SUCCEEDED(app_->GetItemFromOid(oid, item.out())))
    item->QueryInterface(IID_IAppointment, (void**)a.out());
  IAppointment* raw = a.get();
  // The returned Ref gets a reference of its own, because the local one is released on return. It
  // is empty if the id is unknown or the item is no appointment.
  if (raw) raw->AddRef();
  return Ref<IAppointment>(raw);
}

std::vector<StoreSession::Found> StoreSession::FindAll(const char16_t* restriction,
                                                       bool includeRecurrences) {
  std::vector<Found> out;
  Ref<IPOutlookItemCollection> items;
  EXPECT_EQ(calendar_->get_Items(items.out()), S_OK);
  // Recurrences and sort order are set before Find, as they determine what it and FindNext walk
  // through.
  items->put_IncludeRecurrences(includeRecurrences ? VARIANT_TRUE : VARIANT_FALSE);
  EXPECT_EQ(items->Sort(Bstr(u"[Start]"), VARIANT_FALSE), S_OK);
  Ref<IDispatch> item;
  HRESULT hr = items->Find(Bstr(restriction), item.out());
  EXPECT_TRUE(SUCCEEDED(hr)) << std::hex << hr;
  while (item) {
    Ref<IAppointment> a;
    EXPECT_EQ(item->QueryInterface(IID_IAppointment, (void**)a.out()), S_OK);
    Found f{};
    a->get_Oid(&f.oid);
    a->get_Start(&f.start);
    a->get_End(&f.end);
    a->get_OccurrenceMarker(&f.marker);
    out.push_back(f);
    // Refills item; an empty one after the last match ends the loop.
    items->FindNext(item.out());
  }
  return out;
}

DATE Day(int year, int month, int day) { return (DATE)civil::SerialFromCivil(year, month, day); }

std::string StoreSnapshot(StoreSession& s) {
  std::string out;
  for (const auto& f : s.FindAll(u"[Start] >= <0", true))
    out += std::to_string(f.oid) + "@" + std::to_string(f.start) + "-" + std::to_string(f.end) + ";";
  return out;
}

int SpawnSelf(const char* filter, const std::vector<std::string>& environment, int* output) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  const std::string filterArg = std::string("--gtest_filter=") + filter;
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    // putenv keeps the pointer itself; the strings live in the caller's vector, which stays in
    // place until execl.
    for (const std::string& e : environment) putenv(const_cast<char*>(e.c_str()));
    // The child entry points are disabled tests, left out of ordinary runs.
    execl(self.c_str(), self.c_str(), filterArg.c_str(), "--gtest_also_run_disabled_tests",
          (char*)nullptr);
    // Reached only if execl failed. _exit avoids running the parent's exit handlers and flushing
    // its buffers a second time.
    _exit(127);
  }
  // While the parent held this write end open, a reader of the output would never see its end. The
  // caller closes the read end and waits for the child.
  close(fds[1]);
  *output = fds[0];
  return pid;
}
