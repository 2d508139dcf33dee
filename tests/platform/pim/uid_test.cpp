// Every appointment has a calendar-exchange identity (UID): made when it is
// first saved, kept through every later save, new for a copy, and given
// once to the appointments of a store made before identities existed.
#include <gtest/gtest.h>

#include "platform/base/sqlite_db.h"
#include "platform/pim/store.h"
#include "tests/platform/pim/pim_fixture.h"

namespace {

std::string UidOf(long oid) {
  std::shared_ptr<pim::Store> store = pim::Store::Open();
  pim::AppointmentRecord r;
  std::lock_guard<std::recursive_mutex> hold(store->Mutex());
  return store->Db().LoadAppointment(oid, &r) ? r.uid : "";
}

TEST(Uid, MadeOnceKeptThroughSavesAndNewForACopy) {
  TempDevice device;
  StoreSession s;
  const DATE d = Day(2024, 3, 5);
  const long oid = s.Add(u"first", d + 0.375, d + 0.5);
  const std::string uid = UidOf(oid);
  ASSERT_EQ(uid.size(), 36u) << uid;  // the usual UUID form
  EXPECT_EQ(uid[14], '4');
  EXPECT_NE(UidOf(s.Add(u"second", d + 0.5, d + 0.6)), uid);

  Ref<IAppointment> a = s.Get(oid);
  a->put_Subject(Bstr(u"renamed"));
  ASSERT_EQ(a->Save(), S_OK);
  EXPECT_EQ(UidOf(oid), uid);

  // A record written over without its identity keeps the stored one.
  std::shared_ptr<pim::Store> store = pim::Store::Open();
  pim::AppointmentRecord r;
  {
    std::lock_guard<std::recursive_mutex> hold(store->Mutex());
    ASSERT_TRUE(store->Db().LoadAppointment(oid, &r));
  }
  r.uid.clear();
  ASSERT_TRUE(store->SaveAppointment(&r));
  EXPECT_EQ(r.uid, uid);
  EXPECT_EQ(UidOf(oid), uid);

  Ref<IAppointment> copy;
  ASSERT_EQ(a->Copy(copy.out()), S_OK);
  ASSERT_EQ(copy->Save(), S_OK);
  long copied = 0;
  copy->get_Oid(&copied);
  EXPECT_NE(copied, oid);
  EXPECT_NE(UidOf(copied), uid);
  EXPECT_EQ(UidOf(copied).size(), 36u);
}

TEST(Uid, AStoreFromBeforeIdentitiesGetsThemOnce) {
  TempDevice device;
  const DATE d = Day(2024, 3, 5);
  long first = 0, second = 0;
  {
    StoreSession s;
    first = s.Add(u"old one", d + 0.375, d + 0.5);
    second = s.Add(u"old two", d + 1.375, d + 1.5);
  }
  {  // the file as it was before the column
    SqliteDb db;
    ASSERT_EQ(db.open(device.path() + "/pim.db", false), SQLITE_OK);
    ASSERT_EQ(db.exec("DROP INDEX appointments_uid; ALTER TABLE appointments DROP COLUMN uid"), SQLITE_OK);
  }
  std::string a, b;
  {
    StoreSession s;
    a = UidOf(first);
    b = UidOf(second);
    EXPECT_EQ(a.size(), 36u);
    EXPECT_EQ(b.size(), 36u);
    EXPECT_NE(a, b);
    Ref<IAppointment> item = s.Get(first);
    ASSERT_TRUE(item);
    BSTR subject = nullptr;
    item->get_Subject(&subject);
    EXPECT_EQ(Take(subject), u"old one");
  }
  StoreSession again;
  EXPECT_EQ(UidOf(first), a);
  EXPECT_EQ(UidOf(second), b);
}

TEST(Uid, SavesAndDeletesOfOneCallAllHappenOrNone) {
  TempDevice device;
  StoreSession s;
  const DATE d = Day(2024, 3, 5);
  const long keep = s.Add(u"keep", d + 0.375, d + 0.5);
  const long gone = s.Add(u"gone", d + 0.5, d + 0.6);
  const std::string before = StoreSnapshot(s);
  std::shared_ptr<pim::Store> store = pim::Store::Open();
  std::vector<pim::AppointmentRecord> records(1);
  records[0].fields.subject = u"new";
  records[0].fields.start = d + 0.7;
  records[0].fields.end = d + 0.8;
  // A delete of an appointment that is not there spoils the whole call.
  EXPECT_FALSE(store->SaveAppointments(&records, {gone, 99999}));
  EXPECT_EQ(records[0].oid, 0);
  EXPECT_EQ(StoreSnapshot(s), before);

  ASSERT_TRUE(store->SaveAppointments(&records, {gone}));
  EXPECT_GT(records[0].oid, gone);
  EXPECT_FALSE(s.Get(gone));
  EXPECT_TRUE(s.Get(keep));
  EXPECT_TRUE(s.Get(records[0].oid));
}

}  // namespace
