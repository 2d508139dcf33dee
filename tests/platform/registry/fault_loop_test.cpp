// A registry write that meets a full disk or a failing device at any of its
// writes or syncs: the values written before it are there after a reopen,
// the broken one is there whole or not at all, and system.db is intact.
#include <gtest/gtest.h>

#include <string>

#include "platform/base/device.h"
#include "platform/registry/registry.h"
#include "tests/support/faulty_disk.h"
#include "tests/support/temp_device.h"

namespace {

LONG Write(const WCHAR* name, DWORD value) {
  HKEY key = nullptr;
  LONG rc = RegCreateKeyExW(HKEY_CLASSES_ROOT, u"Mistraven\\Tamberlinovex", 0, nullptr, 0, 0, nullptr, &key, nullptr);
  if (rc != ERROR_SUCCESS) return rc;
  rc = RegSetValueExW(key, name, 0, REG_DWORD, (const BYTE*)&value, sizeof value);
  RegCloseKey(key);
  return rc;
}

// -1 when the value cannot be read.
long Read(const WCHAR* name) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, u"Mistraven\\Tamberlinovex", 0, 0, &key) != ERROR_SUCCESS) return -1;
  DWORD value = 0, size = sizeof value;
  LONG rc = RegQueryValueExW(key, name, nullptr, nullptr, (LPBYTE)&value, &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS ? (long)value : -1;
}

// The registry opens its file afresh, as in a new process.
void Reopen(const TempDevice& device, const TempDevice& elsewhere) {
  Device().folder = elsewhere.path();
  Read(u"x");
  Device().folder = device.path();
}

TEST(FaultLoop, ARegistryWriteFailingAtAnyWriteOrSyncKeepsEveryValueBeforeIt) {
  FaultyDisk disk;
  TempDevice elsewhere;
  int rounds = 0;
  for (int n = 1; n < 400; n++) {
    SCOPED_TRACE(n);
    TempDevice device;
    ASSERT_EQ(Write(u"first", 1), ERROR_SUCCESS);
    ASSERT_EQ(Write(u"second", 2), ERROR_SUCCESS);
    disk.FailAt(n);
    const LONG written = Write(u"third", 3);
    disk.FailAt(0);
    const bool failed = disk.Failed();
    Reopen(device, elsewhere);
    EXPECT_EQ(IntegrityCheck(device.File("system.db")), "ok");
    EXPECT_EQ(Read(u"first"), 1);
    EXPECT_EQ(Read(u"second"), 2);
    const long third = Read(u"third");
    EXPECT_TRUE(third == 3 || (third == -1 && written != ERROR_SUCCESS)) << third;
    rounds++;
    if (!failed) break;
    Reopen(device, elsewhere);  // the next round's device is new
  }
  EXPECT_GT(rounds, 2);
}

}  // namespace
