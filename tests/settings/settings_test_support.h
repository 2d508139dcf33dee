// Shared pieces of the settings tests: a fresh headless device folder per
// test, the program's resources, the control classes, and a message
// recorder standing in for the message dialog.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "platform/base/device.h"
#include "platform/base/wstr.h"
#include "platform/cedb/cedb.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "resources/dialog_resources.h"
#include "settings/settings_volume.h"
#include "tests/platform/user/window_test_util.h"
#include "tests/settings/records.h"
#include "tests/support/program_device.h"
#include "tests/support/temp_device.h"

// Gives each settings test a new device folder, cleared settings records and an empty message
// list. SetUp puts RecordMessage into messageRecorder, so messages land in ShownMessages(), where
// the tests read them. VolumeTexts and VolumeDatabases mount the settings volume themselves, so a
// test can compare what is stored with what the tested functions returned. Both give an empty list
// if the volume cannot be mounted, and unmount it again after reading.
struct ShownMessage {
  HWND owner;
  std::u16string text;
  std::u16string caption;
  unsigned int flags;
};

inline std::vector<ShownMessage>& ShownMessages() {
  static std::vector<ShownMessage> shown;
  return shown;
}

// The strings are copied, so the caller's buffers may go away afterwards, but neither pointer may
// be null. The answer 1 equals IDOK.
inline int RecordMessage(HWND owner, const WCHAR* text, const WCHAR* caption, unsigned int flags) {
  ShownMessages().push_back({owner, text, caption, flags});
  return 1;
}

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseProgramDevice();
    device.emplace();
    folder = device->path();
    Device().locale = "en-US";
    ShownMessages().clear();
    ResetSettingsRecords();
    messageRecorder = RecordMessage;
    shellState.lowDpi = 1;
  }
  void TearDown() override {
    ResetSettingsRecords();
    device.reset();
  }
  std::string ProgramFile(const char* name) const { return folder + "/Program Files/Tamberlinovex/" + name; }
  void WriteProgramFile(const char* name, const std::string& bytes) const {
    std::filesystem::create_directories(folder + "/Program Files/Tamberlinovex");
    std::ofstream(ProgramFile(name), std::ios::binary) << bytes;
  }
  std::optional<TempDevice> device;
  std::string folder;
};

// Every text of a database of the settings volume, in its sort order.
inline std::vector<std::u16string> VolumeTexts(const WCHAR* database, CEPROPID key) {
  std::vector<std::u16string> texts;
  CEGUID volume;
  WCHAR path[120];
  BuildVolumePath(path, 120);
  if (!CeMountDBVol(&volume, path, OPEN_EXISTING)) return texts;
  CEOID oid = 0;
  // The zero oid makes the name select the database. Sorting by key and CEDB_AUTOINCREMENT let
  // each read below move on to the next record in key order.
  HANDLE db = CeOpenDatabaseEx(&volume, &oid, database, key, CEDB_AUTOINCREMENT, nullptr);
  if (db != INVALID_HANDLE_VALUE && db) {
    BYTE* buffer = nullptr;
    DWORD size = 0;
    WORD count = 0;
    // The read allocates the buffer and enlarges it when needed. Later reads reuse it, so texts
    // are copied out at once and the buffer is freed after the loop.
    while (CeReadRecordPropsEx(db, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size, nullptr)) {
      const CEPROPVAL* values = (const CEPROPVAL*)buffer;
      for (WORD i = 0; i < count; i++)
        if (values[i].propid == key) texts.push_back(values[i].val.lpwstr);
    }
    LocalFree(buffer);
    CloseHandle(db);
  }
  CeUnmountDBVol(&volume);
  return texts;
}

// Names of every database of the settings volume.
inline std::vector<std::u16string> VolumeDatabases() {
  std::vector<std::u16string> names;
  CEGUID volume;
  WCHAR path[120];
  BuildVolumePath(path, 120);
  if (!CeMountDBVol(&volume, path, OPEN_EXISTING)) return names;
  HANDLE find = CeFindFirstDatabaseEx(&volume, 0);
  // An oid of 0 marks the end of the enumeration.
  while (CEOID oid = CeFindNextDatabaseEx(find, &volume)) {
    CEOIDINFO info = {};
    if (CeOidGetInfoEx(&volume, oid, &info)) names.push_back(info.infDatabase.szDbaseName);
  }
  CloseHandle(find);
  CeUnmountDBVol(&volume);
  return names;
}

inline std::string Utf8(const std::u16string& text) { return WideToUtf8(text); }
