// Shared pieces of the store tests: a temporary device folder, a logged-on
// application object and a small owning pointer for store objects.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/pim/pimstore.h"

// Owns one reference; Release on reset and destruction.
template <class T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* p) : p_(p) {}
  ~Ref() { reset(); }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  Ref(Ref&& other) : p_(other.p_) { other.p_ = nullptr; }
  Ref& operator=(Ref&& other) {
    if (this != &other) {
      reset();
      p_ = other.p_;
      other.p_ = nullptr;
    }
    return *this;
  }
  T* operator->() const { return p_; }
  T* get() const { return p_; }
  T** out() {
    reset();
    return &p_;
  }
  void reset() {
    if (p_) p_->Release();
    p_ = nullptr;
  }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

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

// A fresh device folder (removed afterwards) as the current device.
class TempDevice {
 public:
  TempDevice();
  ~TempDevice();
  const std::string& path() const { return path_; }

 private:
  std::string path_;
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
// Runs a program with arguments; returns its exit code and fills its output.
int RunProgram(const std::vector<std::string>& argv, std::string* output);
// The same with a standard input, and its standard error too.
struct ProgramRun {
  int code = -1;
  std::string out, err;
};
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::string& input);

// Day serial of a date.
DATE Day(int year, int month, int day);
// The folder's appointments as (oid, start) over every day, for "unchanged" checks.
std::string StoreSnapshot(StoreSession& s);
