/*
 * Checks how handheld paths turn into paths below the device folder, and which ones are refused
 * because they climb with "..", name a drive or server, start with a forward slash or are empty.
 */
#include <gtest/gtest.h>

#include "platform/base/device.h"
#include "platform/base/error.h"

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

}  // namespace
