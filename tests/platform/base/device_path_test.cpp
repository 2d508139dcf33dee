#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/base/device.h"
#include "platform/base/error.h"
#include "tests/support/temp_device.h"

namespace {

struct PathCase {
  const char16_t* handheld;
  const char* host;  // nullptr when refused
};

TEST(DevicePath, MapsBelowTheFolderOrRefuses) {
  Device().folder = "/dev-root";
  const PathCase cases[] = {
      {u"\\Program Files\\Tamberlinovex\\settings.vol", "/dev-root/Program Files/Tamberlinovex/settings.vol"},
      {u"\\diag.txt", "/dev-root/diag.txt"},
      {u"\\Infrared\\.\\a.vcs", "/dev-root/Infrared/a.vcs"},
      {u"Program Files/x", "/dev-root/Program Files/x"},
      {u"\\..\\etc\\passwd", nullptr},
      {u"\\Program Files\\..\\..\\x", nullptr},
      {u"\\a\\..", nullptr},
      {u"C:\\Windows", nullptr},
      {u"\\a\\b:c", nullptr},
      {u"/etc/passwd", nullptr},
      {u"\\\\server\\share", nullptr},
      {u"", nullptr},
  };
  for (const PathCase& c : cases) {
    // A refusal must leave the output string as it was, so it starts with a known text. The last
    // error is cleared for each case, or the code left by an earlier refusal could satisfy the
    // check below.
    std::string host = "unchanged";
    SetLastError(0);
    BOOL ok = ResolveDevicePath(c.handheld, &host);
    if (c.host) {
      EXPECT_TRUE(ok);
      EXPECT_EQ(host, c.host);
    } else {
      EXPECT_FALSE(ok);
      EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_NAME);
      EXPECT_EQ(host, "unchanged");
    }
  }
}

// A link below the device folder is followed only when it stays inside.
TEST(DevicePath, LinksThatLeadOutOfTheFolderAreRefused) {
  TempDevice outside, device;
  namespace fs = std::filesystem;
  fs::create_directories(device.File("Inside/Tamberlinovex"));
  fs::create_directory_symlink(outside.path(), device.File("Program Files"));
  fs::create_directory_symlink(device.File("Inside"), device.File("Linked"));
  fs::create_symlink(outside.File("gone.vol"), device.File("dangling.vol"));
  fs::create_symlink(outside.path() + "/../" + fs::path(outside.path()).filename().string(), device.File("up"));
  const struct {
    const char16_t* handheld;
    bool allowed;
  } cases[] = {
      {u"\\Program Files\\Tamberlinovex\\settings.vol", false},
      {u"\\Program Files", false},
      {u"\\dangling.vol", false},
      {u"\\up\\x", false},
      {u"\\Linked\\Tamberlinovex\\settings.vol", true},
      {u"\\Inside\\new\\file", true},
  };
  for (const auto& c : cases) {
    std::string host;
    EXPECT_EQ(ResolveDevicePath(c.handheld, &host), c.allowed ? TRUE : FALSE) << (int)c.allowed;
  }
}

}  // namespace
