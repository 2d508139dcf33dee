// What every pimtool command shares: COM and the store's application object
// for one command, texts in and out of the store, and the error report.
#pragma once
#include <functional>
#include <string>

#include "platform/base/wstr.h"
#include "platform/pim/pimstore.h"
#include "platform/pim/ref.h"

inline std::u16string W(const std::string& s) { return Utf8ToWide(s); }
inline std::string U(const std::u16string& s) { return WideToUtf8(std::u16string_view(s)); }

struct Text {
  BSTR s;
  explicit Text(const std::u16string& t) : s(SysAllocStringLen(t.data(), (UINT)t.size())) {}
  ~Text() { SysFreeString(s); }
  Text(const Text&) = delete;
  Text& operator=(const Text&) = delete;
};

// The text of a store string, which is freed.
std::u16string Take(BSTR b);

// A text on one output line: tabs, line breaks and other control characters
// become spaces.
std::string OneLine(const std::u16string& text);

// Prints "pimtool: what" on standard error, led by "disk full: " when a full
// disk was why; returns exit code 1.
int StoreError(const std::string& what);
// StoreError("the store refused what").
int RefusedWrite(const std::string& what);

class Session {
 public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  bool ok() const { return ok_; }
  Ref<IPOutlookApp2> app;

 private:
  bool FromBuiltInModule();
  bool initialised_ = false;
  bool ok_ = false;
};

// Runs change as one write transaction of the device's store, which other
// programs wait for, so a read-modify-write (a label list) loses nothing to
// a writer beside it. False from change, or a refused commit, undoes it all.
bool InOneWrite(const std::function<bool()>& change);
// The same in the device's object store (system.db), where the older
// generations keep their category list.
bool InOneObjectStoreWrite(const std::function<bool()>& change);
