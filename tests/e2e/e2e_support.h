// What the end-to-end tests share: the program and tool paths, settings put
// into a device's registry before a start, and lookups in a dump.
#pragma once
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

inline std::string AppPath() { return std::string(TBX_BINARY_DIR) + "/tamberlinovex"; }

// Runs pimtool on the device (arguments as shell words); its standard output
// without the last line end.
std::string Pimtool(const TempDevice& device, const std::string& arguments);

// pimtool add (arguments after the times as shell words); the new
// appointment's identifier, 0 when none was printed.
long Add(const TempDevice& device, const std::string& subject, const std::string& start, const std::string& end,
         const std::string& more = "");
// `pimtool list` of the days, one line each.
std::vector<std::string> List(const TempDevice& device, const std::string& from, const std::string& to);

// Writes a DWORD setting of the program's key with regtool; true on success.
bool SetSetting(const TempDevice& device, const std::string& name, int value);

// The colour 0xRRGGBB of each screen pixel, read with `pixel` from the running program.
std::vector<uint32_t> ReadPixels(RunningProgram& program, const std::vector<std::pair<int, int>>& points);

// Every window of a dump (or of one window's object), depth first, children included.
std::vector<nlohmann::json> AllWindows(const nlohmann::json& dump);
// The first window of that class (and, when given, that text), or null.
nlohmann::json FindWindowIn(const nlohmann::json& dump, const std::string& cls,
                            const std::string& text = "");
// The Day view's list (list view 222) of a dump, or null.
nlohmann::json DayList(const nlohmann::json& dump);
// The message texts of the open message dialogs ("#32770" with item 1013).
std::vector<std::string> DialogMessages(const nlohmann::json& dump);
// The texts of the open platform message boxes, as "caption: text".
std::vector<std::string> PlatformMessages(const nlohmann::json& dump);

// Posts message (hexadecimal) to the running program from another program
// (commands_poster_app); true when it was posted.
bool Post(const TempDevice& device, const std::string& message);

// The first start shows a note; Enter closes it.
constexpr const char* kCloseFirstStartNote = "idle\nkey enter\nidle\n";

// Holds the store's database locked for writing, as another program in
// the middle of a long write would.
class StoreLock {
 public:
  explicit StoreLock(const TempDevice& device) {
    sqlite3_open(device.File("pim.db").c_str(), &db_);
    locked_ = sqlite3_exec(db_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
  }
  ~StoreLock() { Release(); }
  bool locked() const { return locked_; }
  void Release() {
    if (db_) {
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      sqlite3_close(db_);
    }
    db_ = nullptr;
  }

 private:
  sqlite3* db_ = nullptr;
  bool locked_ = false;
};

// Holds another program's write lock on the store while on (on(true) until
// on(false)): for tests of the program's refused writes.
inline std::function<void(bool)> StoreLockedWhile(const TempDevice& device) {
  auto lock = std::make_shared<std::unique_ptr<StoreLock>>();
  return [&device, lock](bool on) {
    lock->reset(on ? new StoreLock(device) : nullptr);
    EXPECT_TRUE(!on || (*lock)->locked());
  };
}
