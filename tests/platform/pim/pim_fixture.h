// Shared pieces of the store tests: a logged-on application object (the
// device folder, the owning pointer and program runs come from tests/support
// and platform/pim/ref.h).
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pim/pimstore.h"
#include "platform/pim/ref.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_device.h"

// Takes ownership of a BSTR and gives its text.
std::u16string Take(BSTR text);

class Bstr {
 public:
  explicit Bstr(const char16_t* text) : s_(SysAllocString(text)) {}
  ~Bstr() { SysFreeString(s_); }
  operator BSTR() const { return s_; }

 private:
  BSTR s_;
};

// COM initialised, the application class created and logged on.
class StoreSession {
 public:
  StoreSession();
  ~StoreSession();
  IPOutlookApp* app() const { return app_.get(); }
  IFolder* calendar() const { return calendar_.get(); }
  // A saved appointment; returns its identifier.
  long Add(const char16_t* subject, DATE start, DATE end);
  Ref<IAppointment> Get(long oid);
  // The items a Find/FindNext walk returns, as (oid, start, end, marker).
  struct Found {
    long oid;
    DATE start, end;
    long marker;
  };
  std::vector<Found> FindAll(const char16_t* restriction, bool includeRecurrences = true);

 private:
  Ref<IPOutlookApp> app_;
  Ref<IFolder> calendar_;
};

// Runs this test program again with only the (disabled) tests matching filter and the
// given environment additions; its standard output comes back on *output
// (a pipe to read). Returns the child's process id.
int SpawnSelf(const char* filter, const std::vector<std::string>& environment, int* output);

// Day serial of a date.
DATE Day(int year, int month, int day);
// The folder's appointments as (oid, start) over every day, for "unchanged" checks.
std::string StoreSnapshot(StoreSession& s);
