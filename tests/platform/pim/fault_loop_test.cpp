// A save that meets a full disk or a failing device at any of its writes or
// syncs: whichever it is, every earlier save is there after a reopen, the
// broken one is there whole or not at all, and the file is intact.
#include <gtest/gtest.h>

#include "tests/platform/pim/pim_fixture.h"
#include "tests/support/appointment_builder.h"
#include "tests/support/faulty_disk.h"

namespace {

std::vector<std::u16string> Subjects(StoreSession& s) {
  std::vector<std::u16string> subjects;
  for (const StoreSession::Found& f : s.FindAll(u"[Start] >= <0")) {
    Ref<IAppointment> a = s.Get(f.oid);
    BSTR subject = nullptr;
    if (a) a->get_Subject(&subject);
    subjects.push_back(Take(subject));
  }
  return subjects;
}

TEST(FaultLoop, ASaveFailingAtAnyWriteOrSyncKeepsEverySaveBeforeIt) {
  FaultyDisk disk;
  const DATE d = Day(2024, 3, 5);
  int rounds = 0;
  for (int n = 1; n < 400; n++) {
    SCOPED_TRACE(n);
    TempDevice device;
    HRESULT saved = E_FAIL;
    {
      StoreSession s;
      s.Add(u"first", d + 0.25, d + 0.3);
      s.Add(u"second", d + 0.5, d + 0.6);
      Ref<IAppointment> third = CreateAppointment(s.app(), {u"third", d + 0.7, d + 0.8});
      ASSERT_TRUE(third);
      disk.FailAt(n);
      saved = third->Save();
      disk.FailAt(0);
    }
    const bool failed = disk.Failed();
    EXPECT_EQ(IntegrityCheck(device.File("pim.db")), "ok");
    {
      StoreSession s;
      const std::vector<std::u16string> subjects = Subjects(s);
      ASSERT_GE(subjects.size(), 2u);
      EXPECT_EQ(subjects[0], u"first");
      EXPECT_EQ(subjects[1], u"second");
      // A failure after the commit may leave the save in place; a reported
      // save must be there.
      if (SUCCEEDED(saved) || subjects.size() == 3) {
        ASSERT_EQ(subjects.size(), 3u);
        EXPECT_EQ(subjects[2], u"third");
      }
    }
    rounds++;
    if (!failed) break;  // the save ended before its nth write
  }
  EXPECT_GT(rounds, 2);
}

// The first write of a save or a delete goes to the log, so failing it is a
// full disk: the caller is told so (not a bare failure), and the store keeps
// what it had.
TEST(FaultLoop, ASaveOrDeleteOnAFullDiskSaysSoAndChangesNothing) {
  FaultyDisk disk;
  const DATE d = Day(2024, 3, 5);
  TempDevice device;
  {
    StoreSession s;
    s.Add(u"first", d + 0.25, d + 0.3);
    Ref<IAppointment> second = CreateAppointment(s.app(), {u"second", d + 0.5, d + 0.6});
    ASSERT_TRUE(second);
    disk.FailAt(1);
    EXPECT_EQ(second->Save(), E_PIM_DISK_FULL);
    disk.FailAt(0);
    EXPECT_TRUE(disk.Failed());
    Ref<IAppointment> first = s.Get(s.FindAll(u"[Start] >= <0").at(0).oid);
    ASSERT_TRUE(first);
    disk.FailAt(1);
    EXPECT_EQ(first->Delete(), E_PIM_DISK_FULL);
    disk.FailAt(0);
    EXPECT_TRUE(disk.Failed());
  }
  EXPECT_EQ(IntegrityCheck(device.File("pim.db")), "ok");
  StoreSession s;
  EXPECT_EQ(Subjects(s), std::vector<std::u16string>{u"first"});
}

}  // namespace
