/*
 * Exercises the Windows-style file calls on a temporary device folder: opening, reading, seeking,
 * searching, moving and deleting. Paths use the device's own form with backslashes. A failure is
 * checked in two steps, first the returned value and then GetLastError, which has to be read
 * before another call can change it. Open files and searches share the HANDLE type, so the tests
 * also pin down which calls accept which kind. Within a test the steps build on each other: the
 * seek position, files and folders left by one step are where the next one starts.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/device.h"
#include "platform/base/file.h"
#include "platform/base/wstr.h"
#include "tests/support/temp_device.h"

namespace {

// A failed open gives INVALID_HANDLE_VALUE, not null, so callers have to compare with that. The
// share mode is 0 throughout.
HANDLE Open(const WCHAR* path, DWORD disposition, DWORD access = GENERIC_READ | GENERIC_WRITE) {
  return CreateFileW(path, access, 0, nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs a table of dispositions with the file present or absent, then the failures that come from
// the path itself. A successful open sets the last error too: CREATE_ALWAYS and OPEN_ALWAYS report
// ERROR_ALREADY_EXISTS when the file was there.
TEST(File, DispositionsAndTheirErrors) {
  TempDevice device;
  ASSERT_TRUE(CreateDirectoryW(u"\\Program Files", nullptr));
  const struct {
    DWORD disposition;
    bool exists;       // before the call
    DWORD error;       // last error afterwards (ERROR_SUCCESS or ERROR_ALREADY_EXISTS on success)
    bool opened;
  } cases[] = {
      {CREATE_NEW, false, ERROR_SUCCESS, true},         {CREATE_NEW, true, ERROR_FILE_EXISTS, false},
      {CREATE_ALWAYS, true, ERROR_ALREADY_EXISTS, true}, {CREATE_ALWAYS, false, ERROR_SUCCESS, true},
      {OPEN_EXISTING, false, ERROR_FILE_NOT_FOUND, false}, {OPEN_EXISTING, true, ERROR_SUCCESS, true},
      {OPEN_ALWAYS, true, ERROR_ALREADY_EXISTS, true},  {OPEN_ALWAYS, false, ERROR_SUCCESS, true},
      {TRUNCATE_EXISTING, false, ERROR_FILE_NOT_FOUND, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "disposition " << c.disposition << " exists " << c.exists);
    // Clears what the previous case left. In the first case there is nothing to delete, so the
    // result is not checked.
    DeleteFileW(u"\\Program Files\\a.txt");
    if (c.exists) {
      HANDLE file = Open(u"\\Program Files\\a.txt", CREATE_NEW);
      ASSERT_TRUE(WriteFile(file, "old", 3, nullptr, nullptr));
      CloseHandle(file);
    }
    // An arbitrary code, set after the preparation calls since they may change the last error. It
    // shows that a successful open resets the code to ERROR_SUCCESS instead of leaving it alone.
    SetLastError(12345);
    HANDLE file = Open(u"\\Program Files\\a.txt", c.disposition);
    EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opened);
    EXPECT_EQ(GetLastError(), c.error);
    if (file != INVALID_HANDLE_VALUE) {
      // Only the two plain open dispositions keep the three bytes "old"; CREATE_ALWAYS on an
      // existing file empties it.
      bool kept = c.exists && (c.disposition == OPEN_EXISTING || c.disposition == OPEN_ALWAYS);
      EXPECT_EQ(GetFileSize(file, nullptr), kept ? 3u : 0u);
      CloseHandle(file);
    }
  }
  SetLastError(0);
  EXPECT_EQ(Open(u"\\Missing\\a.txt", OPEN_EXISTING), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
  EXPECT_EQ(Open(u"\\..\\escape.txt", CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_NAME);
  EXPECT_EQ(Open(u"\\Program Files", OPEN_EXISTING), INVALID_HANDLE_VALUE);  // a folder
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
}

TEST(File, ReadWriteSeekAndSize) {
  TempDevice device;
  HANDLE file = Open(u"\\diag.txt", OPEN_ALWAYS);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD done = 0;
  ASSERT_TRUE(WriteFile(file, "hello world", 11, &done, nullptr));
  EXPECT_EQ(done, 11u);
  EXPECT_EQ(SetFilePointer(file, 0, nullptr, FILE_END), 11u);
  // 11 - 5 = 6, the offset of "world" in "hello world", so the read below asks for 16 bytes and
  // gets 5.
  EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_CURRENT), 6u);
  char text[16] = {};
  ASSERT_TRUE(ReadFile(file, text, sizeof(text), &done, nullptr));
  EXPECT_EQ(done, 5u);  // the end of the file is no failure
  EXPECT_STREQ(text, "world");
  // A seek to before the start fails. INVALID_SET_FILE_POINTER is also a possible low half of a
  // large offset, so the last error is what confirms the failure.
  EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
  LONG high = 0;
  // With a high part given, the distance is 64 bits wide and the upper half of the new position
  // comes back through the same variable.
  EXPECT_EQ(SetFilePointer(file, 5, &high, FILE_BEGIN), 5u);
  EXPECT_EQ(high, 0);
  // Cuts the file at the current position, which the seek above put at 5, leaving "hello".
  ASSERT_TRUE(SetEndOfFile(file));
  // Starts at a nonzero value so that the check shows the upper half was really written.
  DWORD sizeHigh = 7;
  EXPECT_EQ(GetFileSize(file, &sizeHigh), 5u);
  EXPECT_EQ(sizeHigh, 0u);
  EXPECT_TRUE(FlushFileBuffers(file));
  EXPECT_TRUE(CloseHandle(file));
  // The handle is dead after the first close: a second close and a write both report
  // ERROR_INVALID_HANDLE.
  EXPECT_FALSE(CloseHandle(file));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
  EXPECT_FALSE(WriteFile(file, "x", 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);

  // A handle opened for reading only refuses writes.
  file = Open(u"\\diag.txt", OPEN_EXISTING, GENERIC_READ);
  EXPECT_FALSE(WriteFile(file, "x", 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
  CloseHandle(file);
}

TEST(File, FoldersSearchesAndAttributes) {
  TempDevice device;
  ASSERT_TRUE(CreateDirectoryW(u"\\Program Files", nullptr));
  EXPECT_FALSE(CreateDirectoryW(u"\\Program Files", nullptr));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
  // Only the last folder of a path is created, so a missing parent is an error.
  EXPECT_FALSE(CreateDirectoryW(u"\\a\\b", nullptr));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
  ASSERT_TRUE(CreateDirectoryW(u"\\Program Files\\Tamberlinovex", nullptr));
  for (const WCHAR* name : {u"\\Program Files\\Tamberlinovex\\icons.bmp", u"\\Program Files\\Tamberlinovex\\Notes.TXT",
                            u"\\Program Files\\Tamberlinovex\\settings.vol"})
    CloseHandle(Open(name, CREATE_NEW));

  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(u"\\Program Files\\Tamberlinovex\\*.*", &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  std::vector<std::u16string> names = {data.cFileName};
  while (FindNextFileW(find, &data)) names.push_back(data.cFileName);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_MORE_FILES);
  // The names come in code unit order, not in the order of creation: "N" (0x4E) sorts before "i"
  // (0x69), although a comparison without letter case would put icons.bmp first. "." and ".." are
  // not listed.
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Notes.TXT", u"icons.bmp", u"settings.vol"}));
  DWORD bytes = 0;
  EXPECT_FALSE(ReadFile(find, &data, 1, &bytes, nullptr));  // a search is not a file
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_HANDLE);
  EXPECT_TRUE(FindClose(find));
  EXPECT_FALSE(FindClose(find));

  find = FindFirstFileW(u"\\Program Files\\Tamberlinovex\\*.txt", &data);  // letter case does not matter
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::u16string(data.cFileName), u"Notes.TXT");
  EXPECT_FALSE(FindNextFileW(find, &data));
  EXPECT_TRUE(CloseHandle(find));  // CloseHandle closes searches too

  find = FindFirstFileW(u"\\Program Files\\Tamberlinovex\\icons.bmp", &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_EQ(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  FindClose(find);
  find = FindFirstFileW(u"\\Program Files", &data);
  ASSERT_NE(find, INVALID_HANDLE_VALUE);
  EXPECT_NE(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  FindClose(find);
  EXPECT_EQ(FindFirstFileW(u"\\Program Files\\Tamberlinovex\\missing.bmp", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(FindFirstFileW(u"\\Nowhere\\*", &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
  // These name no pattern, yet they are refused like any other path that leaves the device folder,
  // with ERROR_INVALID_NAME and not a "not found" code.
  for (const WCHAR* above : {u"\\..", u"..", u"\\Program Files\\..\\.."}) {  // the folder above the device's
    EXPECT_EQ(FindFirstFileW(above, &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_NAME);
  }

  EXPECT_EQ(GetFileAttributesW(u"\\Program Files"), (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesW(u"\\"), (DWORD)FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_EQ(GetFileAttributesW(u"\\Program Files\\Tamberlinovex\\icons.bmp") & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(GetFileAttributesW(u"\\nothing"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(u"\\..\\etc"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_NAME);

  // A move never replaces an existing target; icons.bmp stays where it was, which the next move
  // relies on.
  EXPECT_FALSE(MoveFileW(u"\\Program Files\\Tamberlinovex\\icons.bmp", u"\\Program Files\\Tamberlinovex\\Notes.TXT"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(MoveFileW(u"\\Program Files\\Tamberlinovex\\icons.bmp", u"\\icons.bmp"));
  EXPECT_TRUE(DeleteFileW(u"\\icons.bmp"));
  EXPECT_FALSE(DeleteFileW(u"\\icons.bmp"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  // The folder still holds the Tamberlinovex folder, and a folder is removed only when empty.
  EXPECT_FALSE(RemoveDirectoryW(u"\\Program Files"));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_DIR_NOT_EMPTY);
}

TEST(File, ModulePath) {
  WCHAR path[MAX_PATH];
  const std::u16string expected = u"\\Program Files\\Tamberlinovex\\Tamberlinovex.exe";
  // The returned length leaves out the terminator.
  EXPECT_EQ(GetModuleFileNameW(nullptr, path, MAX_PATH), expected.size());
  EXPECT_EQ(std::u16string(path), expected);
  WCHAR small[8];
  // When the buffer is too small the result is its full size, 8, while the text is cut to 7
  // characters plus the terminator. A caller can tell the cut from a fit because a fit is always
  // below the size.
  EXPECT_EQ(GetModuleFileNameW(nullptr, small, 8), 8u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(std::u16string(small), expected.substr(0, 7));
}

}  // namespace
