/*
 * Exercises the registry calls against a store kept in the device folder: values and types, size
 * rules, enumeration order, damage, a killed writer and parallel threads. Each test makes a
 * TempDevice before its first registry call, so it begins with a fresh store. Where data must
 * outlive a process, a forked child writes while the parent has not yet opened the store; the
 * parent then opens it and reads what reached the disk. OpenSettings and Query wrap the calls for
 * the key that several tests share.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/base/device.h"
#include "platform/base/wstr.h"
#include "platform/registry/registry.h"
#include "tests/support/temp_device.h"

namespace {

// Runs body in a child process and returns its exit status.
template <class Body>
int RunChild(Body body) {
  pid_t pid = fork();
  // _exit skips the destructors and exit handlers the child inherited, so the parent's TempDevice
  // is not torn down from here.
  if (pid == 0) _exit(body());
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which no exit status can equal.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns null on any error. Without create the key must exist already, which shows that an
// earlier writer left it.
HKEY OpenSettings(bool create) {
  HKEY key = nullptr;
  LONG error = create ? RegCreateKeyExW(HKEY_CLASSES_ROOT, u"Mistraven\\Tamberlinovex", 0, nullptr, 0, 0,
                                        nullptr, &key, nullptr)
                      : RegOpenKeyExW(HKEY_CLASSES_ROOT, u"Mistraven\\Tamberlinovex", 0, 0, &key);
  return error == ERROR_SUCCESS ? key : nullptr;
}

// Asks for the size first, then for the data. An empty result stands for a failed query as well as
// for a value of no bytes, so a test that must tell them apart calls RegQueryValueExW itself.
std::vector<BYTE> Query(HKEY key, const WCHAR* name, DWORD* type) {
  DWORD size = 0;
  if (RegQueryValueExW(key, name, nullptr, type, nullptr, &size) != ERROR_SUCCESS) return {};
  std::vector<BYTE> data(size);
  if (RegQueryValueExW(key, name, nullptr, type, data.data(), &size) != ERROR_SUCCESS) return {};
  data.resize(size);
  return data;
}

TEST(Registry, ValuesOfEachTypeSurviveARestart) {
  TempDevice device;
  const char16_t text[] = u"Все";  // stored with its terminator
  const BYTE blob[] = {0, 1, 2, 0xFF, 0, 7};
  // Exit status 1 means the key could not be made and 2 that a write, the flush or the close
  // failed; the && chain stops at the first failure.
  int wrote = RunChild([&] {
    HKEY key = OpenSettings(true);
    if (!key) return 1;
    DWORD number = 0xDEADBEEF;
    bool ok = RegSetValueExW(key, u"dvfontsize", 0, REG_DWORD, (const BYTE*)&number, 4) == ERROR_SUCCESS &&
              RegSetValueExW(key, u"activeprofilename", 0, REG_SZ, (const BYTE*)text, sizeof(text)) == ERROR_SUCCESS &&
              RegSetValueExW(key, u"blob", 0, REG_BINARY, blob, sizeof(blob)) == ERROR_SUCCESS &&
              RegSetValueExW(key, u"empty", 0, REG_BINARY, nullptr, 0) == ERROR_SUCCESS &&
              RegFlushKey(key) == ERROR_SUCCESS && RegCloseKey(key) == ERROR_SUCCESS;
    return ok ? 0 : 2;
  });
  ASSERT_EQ(wrote, 0);

  // This process has not opened the store yet: it reads what the other one left.
  HKEY key = OpenSettings(false);
  ASSERT_NE(key, nullptr);
  DWORD type = 0;
  std::vector<BYTE> number = Query(key, u"DVFONTSIZE", &type);  // names are case-insensitive
  EXPECT_EQ(type, (DWORD)REG_DWORD);
  ASSERT_EQ(number.size(), 4u);
  EXPECT_EQ(*(DWORD*)number.data(), 0xDEADBEEFu);
  std::vector<BYTE> sz = Query(key, u"activeprofilename", &type);
  EXPECT_EQ(type, (DWORD)REG_SZ);
  // sizeof(text) is 8 bytes, three letters and the terminator, and all of them must come back.
  EXPECT_EQ(sz, std::vector<BYTE>((const BYTE*)text, (const BYTE*)text + sizeof(text)));
  EXPECT_EQ(Query(key, u"blob", &type), std::vector<BYTE>(blob, blob + sizeof(blob)));
  EXPECT_EQ(type, (DWORD)REG_BINARY);
  // Starts at a value the call has to overwrite, so that the 0 below is its answer.
  DWORD size = 99;
  EXPECT_EQ(RegQueryValueExW(key, u"empty", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST(Registry, QueriesFollowThePlatformSizeAndTypeRules) {
  TempDevice device;
  HKEY key = OpenSettings(true);
  ASSERT_NE(key, nullptr);
  const char16_t text[] = u"(None)";
  ASSERT_EQ(RegSetValueExW(key, u"strdefcategory", 0, REG_SZ, (const BYTE*)text, sizeof(text)), ERROR_SUCCESS);

  // A DWORD-sized read of a text: too small, the stored size and type come back.
  DWORD number = 5, size = 4, type = 0;
  // The text needs 14 bytes, seven characters of two bytes each, and only 4 are offered.
  EXPECT_EQ(RegQueryValueExW(key, u"strdefcategory", nullptr, &type, (BYTE*)&number, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, (DWORD)sizeof(text));
  EXPECT_EQ(type, (DWORD)REG_SZ);
  EXPECT_EQ(number, 5u);  // untouched

  // A DWORD read as a DWORD of a value stored with another type is not refused.
  BYTE two[2] = {1, 2};
  ASSERT_EQ(RegSetValueExW(key, u"short", 0, REG_DWORD, two, 2), ERROR_SUCCESS);
  // The size goes in as the room in the buffer and comes out as the length of the data, so it is
  // set again before each query.
  size = 4;
  EXPECT_EQ(RegQueryValueExW(key, u"short", nullptr, &type, (BYTE*)&number, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 2u);

  size = 4;
  EXPECT_EQ(RegQueryValueExW(key, u"missing", nullptr, &type, (BYTE*)&number, &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteValueW(key, u"STRDEFCATEGORY"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(key, u"strdefcategory"), ERROR_FILE_NOT_FOUND);

  // Paths are case-insensitive; an opened key sees the same values.
  HKEY same = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"MISTRAVEN\\tamberlinovex", 0, 0, &same), ERROR_SUCCESS);
  size = 4;
  EXPECT_EQ(RegQueryValueExW(same, u"short", nullptr, &type, (BYTE*)&number, &size), ERROR_SUCCESS);
  // The same path under another root is a different key, and none was made there.
  EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Mistraven\\Tamberlinovex", 0, 0, &same), ERROR_FILE_NOT_FOUND);

  // Deleting the parent deletes the key below it; its open handle stops working.
  ASSERT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, u"Mistraven"), ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(key, u"x", 0, REG_DWORD, two, 2), ERROR_KEY_DELETED);
  EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"Mistraven\\Tamberlinovex", 0, 0, &same), ERROR_FILE_NOT_FOUND);
  // A handle to a deleted key still has to be closed and closes normally; only the second close
  // finds it invalid.
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST(Registry, NewDeviceHasTheStockCalendarEntryAndEnumeratesInNameOrder) {
  TempDevice device;
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Shell\\RAI\\:MSCALENDAR", 0, 0, &key),
            ERROR_SUCCESS);
  WCHAR text[64] = {};
  DWORD size = sizeof(text), type = 0;
  ASSERT_EQ(RegQueryValueExW(key, u"1", nullptr, &type, (BYTE*)text, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, (DWORD)REG_SZ);
  EXPECT_EQ(std::u16string(text), u":MSPOUTLOOK calendar");
  // The size is in bytes and includes the terminator: 20 characters give 42.
  EXPECT_EQ(size, (WStrLen(text) + 1) * 2);
  RegCloseKey(key);

  HKEY shell = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"b", 0, nullptr, 0, 0, nullptr, &shell, nullptr), ERROR_SUCCESS);
  DWORD one = 1;
  for (const WCHAR* name : {u"zeta", u"Alpha", u"beta"})
    ASSERT_EQ(RegSetValueExW(shell, name, 0, REG_DWORD, (const BYTE*)&one, 4), ERROR_SUCCESS);
  std::vector<std::u16string> names;
  WCHAR name[16];
  DWORD chars = 16;
  // chars goes in as the room in characters and comes back changed, so each turn sets it to 16
  // again; otherwise a short name would leave too little room for a longer one.
  for (DWORD i = 0; RegEnumValueW(shell, i, name, &chars, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
       i++, chars = 16)
    names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Alpha", u"beta", u"zeta"}));
  chars = 3;  // "Alpha" needs 6 with its terminator
  EXPECT_EQ(RegEnumValueW(shell, 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  DWORD disposition = 0;
  HKEY sub = nullptr;
  // Creates A and the key c below it in one call. The second call differs only in case and must
  // find the same key.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"A\\c", 0, nullptr, 0, 0, nullptr, &sub, &disposition), ERROR_SUCCESS);
  EXPECT_EQ(disposition, (DWORD)REG_CREATED_NEW_KEY);
  RegCloseKey(sub);
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"a\\C", 0, nullptr, 0, 0, nullptr, &sub, &disposition), ERROR_SUCCESS);
  EXPECT_EQ(disposition, (DWORD)REG_OPENED_EXISTING_KEY);
  RegCloseKey(sub);
  chars = 16;
  // A comes before b although b was created first. These two are the only keys at this level, so
  // index 2 is past the end.
  ASSERT_EQ(RegEnumKeyExW(HKEY_CURRENT_USER, 0, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::u16string(name), u"A");
  chars = 16;
  EXPECT_EQ(RegEnumKeyExW(HKEY_CURRENT_USER, 2, name, &chars, nullptr, nullptr, nullptr, nullptr), ERROR_NO_MORE_ITEMS);
  RegCloseKey(shell);
}

TEST(Registry, ADamagedStoreIsReportedAndKept) {
  TempDevice device;
  const std::string path = device.path() + "/system.db";
  const std::string garbage(8192, 'x');
  // The file has to be in place before the first registry call, which is when the store is opened.
  std::ofstream(path, std::ios::binary) << garbage;
  testing::internal::CaptureStderr();
  HKEY key = nullptr;
  EXPECT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"Mistraven", 0, nullptr, 0, 0, nullptr, &key, nullptr), ERROR_BADDB);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("system.db"), std::string::npos);
  // The bytes must be exactly those written above: the store may not be replaced by an empty one.
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), garbage);
}

// The value written in round r: every value of a round is recognisable and whole.
std::u16string RoundText(int round) { return u"round " + Utf8ToWide(std::to_string(round)) + std::u16string(200, u'x'); }

TEST(Registry, AKilledWriterLeavesEveryValueOldOrNew) {
  TempDevice device;
  const int kValues = 20;
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    // The child keeps only the writing end and the parent only the reading end. If the child dies
    // early, the parent's read then returns 0 instead of waiting forever.
    close(pipeFds[0]);
    HKEY key = OpenSettings(true);
    for (int round = 0;; round++) {
      for (int i = 0; i < kValues; i++) {
        std::u16string text = RoundText(round);
        std::u16string name = u"text" + Utf8ToWide(std::to_string(i));
        RegSetValueExW(key, name.c_str(), 0, REG_SZ, (const BYTE*)text.c_str(), (DWORD)(text.size() + 1) * 2);
        // The byte holds the round modulo 256, so the comparison at the end narrows the round in
        // the same way.
        std::vector<BYTE> blob(4096, (BYTE)round);
        name = u"blob" + Utf8ToWide(std::to_string(i));
        RegSetValueExW(key, name.c_str(), 0, REG_BINARY, blob.data(), (DWORD)blob.size());
        // Flushing after each text and blob pair limits how far the two can drift apart when the
        // process is killed.
        RegFlushKey(key);
      }
      // By the end of round 2 all 20 pairs have been written and flushed, so the parent can expect
      // every name to exist.
      if (round == 2 && write(pipeFds[1], "r", 1) != 1) _exit(3);  // enough rounds exist: kill me any time
    }
  }
  close(pipeFds[1]);
  char ready = 0;
  ASSERT_EQ(read(pipeFds[0], &ready, 1), 1);
  close(pipeFds[0]);
  // Gives the writer time to go on, so that the kill lands somewhere within its work.
  usleep(20000);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // Confirms that the child was still writing when killed and had not left through _exit.
  ASSERT_TRUE(WIFSIGNALED(status));

  HKEY key = OpenSettings(false);
  ASSERT_NE(key, nullptr);
  for (int i = 0; i < kValues; i++) {
    DWORD type = 0;
    std::u16string name = u"text" + Utf8ToWide(std::to_string(i));
    std::vector<BYTE> text = Query(key, name.c_str(), &type);
    ASSERT_EQ(type, (DWORD)REG_SZ);
    ASSERT_GE(text.size(), 2u);
    // Leaves out the terminator. The size check before it keeps the length from dropping below
    // zero.
    std::u16string stored((const char16_t*)text.data(), text.size() / 2 - 1);
    // Skips the six characters of "round "; atoi stops at the first x, so "round 12xxx" gives 12.
    // The whole text is then rebuilt from that number, which exposes a value mixed from two
    // rounds.
    int round = std::atoi(WideToUtf8(stored.substr(6)).c_str());
    EXPECT_EQ(stored, RoundText(round)) << "value " << i;
    name = u"blob" + Utf8ToWide(std::to_string(i));
    std::vector<BYTE> blob = Query(key, name.c_str(), &type);
    ASSERT_EQ(blob.size(), 4096u);
    EXPECT_EQ(blob, std::vector<BYTE>(4096, blob[0])) << "value " << i;
    // Flushed pairs come in order: the blob is from the text's round or the one before.
    EXPECT_TRUE(blob[0] == (BYTE)round || blob[0] == (BYTE)(round - 1)) << "value " << i;
  }
  RegCloseKey(key);
}

TEST(Registry, ThreadsShareTheStore) {
  TempDevice device;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; t++)
    threads.emplace_back([t] {
      // Each thread opens the key for itself, so creating it is part of what runs in parallel.
      HKEY key = OpenSettings(true);
      for (DWORD i = 0; i < 25; i++) {
        // Names do not overlap between threads: thread 3 writes t300 to t324. Four threads with 25
        // names each give the 100 counted below, and a lost write would lower that count.
        std::u16string name = u"t" + Utf8ToWide(std::to_string(t * 100 + (int)i));
        RegSetValueExW(key, name.c_str(), 0, REG_DWORD, (const BYTE*)&i, 4);
      }
      RegCloseKey(key);
    });
  for (std::thread& thread : threads) thread.join();
  HKEY key = OpenSettings(false);
  DWORD count = 0, chars = 16;
  WCHAR name[16];
  while (RegEnumValueW(key, count, name, &chars, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
    count++;
    chars = 16;
  }
  EXPECT_EQ(count, 100u);
  RegCloseKey(key);
}

}  // namespace
