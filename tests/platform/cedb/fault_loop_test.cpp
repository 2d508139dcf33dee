// A record write to the settings volume that meets a full disk or a failing
// device at any of its writes or syncs: the records written before it are
// there after the volume is mounted again, the broken one is there whole or
// not at all, and settings.vol is intact.
#include <gtest/gtest.h>

#include "tests/platform/cedb/cedb_test_support.h"
#include "tests/support/faulty_disk.h"

namespace {

const WCHAR kVolume[] = u"\\Program Files\\Tamberlinovex\\settings.vol";
const CEPROPID kPretext = 0xD001F;

HANDLE OpenPretexts(CEGUID* volume) {
  CEOID oid = 0;
  HANDLE db = CeOpenDatabaseEx(volume, &oid, u"subjectpretext", kPretext, CEDB_AUTOINCREMENT, nullptr);
  if (db != INVALID_HANDLE_VALUE) return db;
  CEDBASEINFO info = {};
  info.dwFlags = CEDB_VALIDCREATE;
  WStrCopy(info.szDbaseName, CEDB_MAXDBASENAMELEN, u"subjectpretext");
  info.wNumSortOrder = 1;
  info.rgSortSpecs[0] = SORTORDERSPEC{kPretext, 0};
  oid = CeCreateDatabaseEx(volume, &info);
  return oid ? CeOpenDatabaseEx(volume, &oid, nullptr, kPretext, CEDB_AUTOINCREMENT, nullptr) : INVALID_HANDLE_VALUE;
}

CEOID WriteText(HANDLE db, const WCHAR* text) {
  CEPROPVAL value = TextProp(kPretext, text);
  return CeWriteRecordProps(db, 0, 1, &value);
}

TEST(FaultLoop, AVolumeWriteFailingAtAnyWriteOrSyncKeepsEveryRecordBeforeIt) {
  FaultyDisk disk;
  int rounds = 0;
  for (int n = 1; n < 400; n++) {
    SCOPED_TRACE(n);
    TempDevice device;
    CEOID written = 0;
    {
      CEGUID volume;
      ASSERT_TRUE(CeMountDBVol(&volume, kVolume, OPEN_ALWAYS));
      HANDLE db = OpenPretexts(&volume);
      ASSERT_NE(db, INVALID_HANDLE_VALUE);
      ASSERT_NE(WriteText(db, u"a first"), 0u);
      ASSERT_NE(WriteText(db, u"b second"), 0u);
      disk.FailAt(n);
      written = WriteText(db, u"c third");
      disk.FailAt(0);
      CloseHandle(db);
      CeUnmountDBVol(&volume);
    }
    const bool failed = disk.Failed();
    EXPECT_EQ(IntegrityCheck(device.File("Program Files/Tamberlinovex/settings.vol")), "ok");
    CEGUID volume;
    ASSERT_TRUE(CeMountDBVol(&volume, kVolume, OPEN_EXISTING));
    HANDLE db = OpenPretexts(&volume);
    ASSERT_NE(db, INVALID_HANDLE_VALUE);
    const std::vector<std::u16string> texts = ReadTexts(db, kPretext);
    CloseHandle(db);
    CeUnmountDBVol(&volume);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], u"a first");
    EXPECT_EQ(texts[1], u"b second");
    if (written || texts.size() == 3) {
      ASSERT_EQ(texts.size(), 3u);
      EXPECT_EQ(texts[2], u"c third");
    }
    rounds++;
    if (!failed) break;
  }
  EXPECT_GT(rounds, 2);
}

// A full disk is reported as one (the platform's disk-full code), never as a
// damaged volume, whether it meets the mount or the record write.
TEST(FaultLoop, AVolumeOnAFullDiskIsNotCalledDamaged) {
  FaultyDisk disk;
  TempDevice device;
  {
    CEGUID volume;
    ASSERT_TRUE(CeMountDBVol(&volume, kVolume, OPEN_ALWAYS));
    HANDLE db = OpenPretexts(&volume);
    ASSERT_NE(db, INVALID_HANDLE_VALUE);
    ASSERT_NE(WriteText(db, u"a first"), 0u);
    CloseHandle(db);
    CeUnmountDBVol(&volume);
  }
  testing::internal::CaptureStderr();
  CEGUID volume;
  disk.FailAt(1);
  const BOOL mounted = CeMountDBVol(&volume, kVolume, OPEN_EXISTING);
  const DWORD mountError = GetLastError();
  disk.FailAt(0);
  if (!mounted) {
    EXPECT_EQ(mountError, (DWORD)ERROR_DISK_FULL);
    ASSERT_TRUE(CeMountDBVol(&volume, kVolume, OPEN_EXISTING));
  }
  HANDLE db = OpenPretexts(&volume);
  ASSERT_NE(db, INVALID_HANDLE_VALUE);
  disk.FailAt(1);
  EXPECT_EQ(WriteText(db, u"b second"), 0u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_DISK_FULL);
  disk.FailAt(0);
  EXPECT_TRUE(disk.Failed());
  EXPECT_EQ(ReadTexts(db, kPretext), std::vector<std::u16string>{u"a first"});
  CloseHandle(db);
  CeUnmountDBVol(&volume);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("damaged"), std::string::npos);
  EXPECT_EQ(IntegrityCheck(device.File("Program Files/Tamberlinovex/settings.vol")), "ok");
}

}  // namespace
