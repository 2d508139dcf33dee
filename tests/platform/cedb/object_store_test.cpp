#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/registry/registry.h"
#include "tests/platform/cedb/cedb_test_support.h"

namespace {

const CEPROPID kLabel = 0x4001001F, kNumber = 0x40020002, kInUse = 0x40030002;

// The device category database, found the way the personal-information
// programs find it: the first database whose name contains the words.
CEOID FindCategories() {
  HANDLE find = CeFindFirstDatabase(0);
  CEOID found = 0;
  while (CEOID oid = CeFindNextDatabase(find)) {
    CEOIDINFO info;
    if (CeOidGetInfo(oid, &info) && WStrFind(info.infDatabase.szDbaseName, u"Categories Database")) {
      found = oid;
      break;
    }
  }
  CloseHandle(find);
  return found;
}

// Runs one test of this program as another program on the same device
// folder: a new process, not a fork, since a database connection must not
// cross a fork. Returns its exit status.
int RunAsOtherProgram(const std::string& test, const std::string& folder) {
  char self[4096] = {};
  if (readlink("/proc/self/exe", self, sizeof(self) - 1) <= 0) return -1;
  std::string command = "TBX_OTHER_PROGRAM_DEVICE='" + folder + "' '" + self + "' --gtest_filter=" + test +
                        " > /dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ObjectStore, NewDeviceHasTheStockCategories) {
  TempDevice device;
  CEOID categories = FindCategories();
  ASSERT_NE(categories, 0u);
  HANDLE db = CeOpenDatabase(&categories, nullptr, 0, CEDB_AUTOINCREMENT, nullptr);
  ASSERT_NE(db, INVALID_HANDLE_VALUE);
  ASSERT_NE(CeSeekDatabase(db, CEDB_SEEK_BEGINNING, 0, nullptr), 0u);
  std::vector<std::u16string> labels;
  std::vector<SHORT> numbers;
  BYTE* buffer = nullptr;
  DWORD size = 0;
  WORD count = 0;
  while (CeReadRecordPropsEx(db, CEDB_ALLOWREALLOC, &count, nullptr, &buffer, &size, nullptr)) {
    const CEPROPVAL* values = (const CEPROPVAL*)buffer;
    EXPECT_EQ(count, 6);
    for (WORD i = 0; i < count; i++) {
      if (values[i].propid == kLabel) labels.push_back(values[i].val.lpwstr);
      if (values[i].propid == kNumber) numbers.push_back(values[i].val.iVal);
      // In use, with no appointment, task or contact carrying it yet.
      if (values[i].propid == kInUse) {
        EXPECT_EQ(values[i].val.iVal, 1);
      } else if (values[i].propid >= 0x40040002 && values[i].propid <= 0x40060002) {
        EXPECT_EQ(values[i].val.iVal, 0);
      }
    }
  }
  LocalFree(buffer);
  CloseHandle(db);
  ASSERT_GE(labels.size(), 3u);
  EXPECT_EQ(labels[0], u"Business");
  EXPECT_EQ(labels[1], u"Holiday");
  EXPECT_EQ(labels[2], u"Personal");
  for (size_t i = 1; i < numbers.size(); i++) EXPECT_NE(numbers[i], numbers[i - 1]);  // unique label numbers

  // Deleting it is the user's choice: it does not come back by itself.
  ASSERT_TRUE(CeDeleteDatabase(categories));
  EXPECT_EQ(FindCategories(), 0u);
}

TEST(ObjectStore, SharedWithOtherProgramsAndTheRegistry) {
  TempDevice device;
  CEOID categories = FindCategories();
  ASSERT_NE(categories, 0u);
  // Another program adds a label while this one has the database open.
  HANDLE db = CeOpenDatabase(&categories, nullptr, kLabel, CEDB_AUTOINCREMENT, nullptr);
  ASSERT_NE(db, INVALID_HANDLE_VALUE);
  ASSERT_EQ(RunAsOtherProgram("OtherProgram.AddsACategoryAndASetting", device.path()), 0);
  // Seen without reopening, in label order; reading had stood at the first
  // label, which keeps its place.
  std::vector<std::u16string> labels = ReadTexts(db, kLabel);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels[0], u"Business");
  EXPECT_NE(CeSeekDatabase(db, CEDB_SEEK_BEGINNING, 0, nullptr), 0u);
  labels = ReadTexts(db, kLabel);
  ASSERT_FALSE(labels.empty());
  EXPECT_EQ(labels[0], u"Aardvark");
  CloseHandle(db);

  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"Mistraven\\Tamberlinovex", 0, 0, &key), ERROR_SUCCESS);
  DWORD value = 0, bytes = 4;
  EXPECT_EQ(RegQueryValueExW(key, u"startmode", nullptr, nullptr, (BYTE*)&value, &bytes), ERROR_SUCCESS);
  EXPECT_EQ(value, 7u);
  RegCloseKey(key);
}

TEST(ObjectStore, ADamagedStoreIsReportedAndKept) {
  TempDevice device;
  const std::string path = device.path() + "/system.db";
  const std::string garbage(8192, 'x');
  std::ofstream(path, std::ios::binary) << garbage;
  testing::internal::CaptureStderr();
  SetLastError(0);
  EXPECT_EQ(CeFindFirstDatabase(0), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("system.db"), std::string::npos);
  std::ifstream in(path, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), garbage);
}

// The other program of the test above; it does nothing when run on its own.
TEST(OtherProgram, AddsACategoryAndASetting) {
  const char* folder = std::getenv("TBX_OTHER_PROGRAM_DEVICE");
  if (!folder) GTEST_SKIP() << "run by ObjectStore.SharedWithOtherProgramsAndTheRegistry";
  Device().folder = folder;
  CEOID oid = FindCategories();
  HANDLE other = CeOpenDatabase(&oid, nullptr, 0, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  CEPROPVAL label = TextProp(kLabel, u"Aardvark");
  CEOID record = CeWriteRecordProps(other, 0, 1, &label);
  ASSERT_NE(record, 0u);
  CEPROPVAL number = NumberProp(kNumber, 20);
  EXPECT_EQ(CeWriteRecordProps(other, record, 1, &number), record);
  CloseHandle(other);
  DWORD value = 7;
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"Mistraven\\Tamberlinovex", 0, nullptr, 0, 0, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(RegSetValueExW(key, u"startmode", 0, REG_DWORD, (const BYTE*)&value, 4), ERROR_SUCCESS);
  RegCloseKey(key);
}

}  // namespace
