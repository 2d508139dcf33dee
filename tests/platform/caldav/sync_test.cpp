// The sync as the program calls it, in process, against Radicale: a change
// made on the device while a sync runs is not written over.
#include <gtest/gtest.h>

#include "platform/caldav/caldav.h"
#include "tests/support/program_run.h"
#include "tests/support/radicale_server.h"

namespace {

pim::AppointmentRecord Plain(const std::string& uid, const char16_t* subject, double day) {
  pim::AppointmentRecord r;
  r.uid = uid;
  r.fields.subject = subject;
  r.fields.start = day + 10.0 / 24;
  r.fields.end = day + 11.0 / 24;
  return r;
}

std::u16string SubjectOf(pim::Store& store, const std::string& uid) {
  for (const pim::AppointmentRecord& a : ical::ReadAppointments(store, pim::DayWindow()))
    if (a.uid == uid) return a.fields.subject;
  return u"(none)";
}

TEST(CaldavSync, AChangeMadeOnTheDeviceDuringASyncIsKept) {
  RadicaleServer server{{{"alice", "secret"}}};
  const std::string url = server.MakeCalendar("alice", "secret", "calendar");
  ASSERT_FALSE(url.empty()) << server.Log();
  const std::string password = server.WriteFile("password", "secret\n");
  TempDevice other;
  TempDevice device;  // the process's device folder
  std::shared_ptr<pim::Store> store = pim::Store::Open();
  ASSERT_TRUE(store);
  pim::AppointmentRecord plan = Plain("plan@tests", u"Plan", 46400);
  ASSERT_TRUE(store->SaveAppointment(&plan));
  const caldav::Account account{url, "alice", "secret"};
  ical::DeviceZone zone;
  std::string error;
  ASSERT_TRUE(ical::FindDeviceZone("UTC", &zone, &error));
  caldav::SyncReport first;
  ASSERT_EQ(caldav::Sync(*store, account, zone, &first, &error), caldav::SyncResult::kDone) << error;

  // The other device changes the plan on the server.
  const std::vector<std::string> sync = {"sync", "--url", url, "--user", "alice", "--password-file", password};
  ASSERT_TRUE(Pim(other, sync));
  const std::string changed = server.WriteFile(
      "plan.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//tests//EN\r\nBEGIN:VEVENT\r\nUID:plan@tests\r\n"
                  "DTSTART:20270115T100000Z\r\nDTEND:20270115T110000Z\r\nSUMMARY:Plan from the other\r\nEND:VEVENT\r\n"
                  "END:VCALENDAR\r\n");
  ASSERT_TRUE(Pim(other, {"import", changed}));
  ASSERT_TRUE(Pim(other, sync));

  // This device has a new event to send; while it is sent, the plan is
  // changed here too.
  pim::AppointmentRecord review = Plain("review@tests", u"Review", 46401);
  ASSERT_TRUE(store->SaveAppointment(&review));
  bool changedHere = false;
  auto changeHere = [&](const char* what, size_t, size_t) {
    if (std::string(what) != "sending" || changedHere) return;
    changedHere = true;
    pim::AppointmentRecord mine;
    std::vector<std::pair<std::string, long>> uids;
    store->Db().Uids(&uids);
    for (const auto& [uid, oid] : uids)
      if (uid == "plan@tests") store->Db().LoadAppointment(oid, &mine);
    mine.fields.subject = u"Plan changed here";
    ASSERT_TRUE(store->SaveAppointment(&mine));
  };
  caldav::SyncReport during;
  ASSERT_EQ(caldav::Sync(*store, account, zone, &during, &error, changeHere), caldav::SyncResult::kDone) << error;
  ASSERT_TRUE(changedHere);
  EXPECT_EQ(during.sent, 1u);
  EXPECT_EQ(SubjectOf(*store, "plan@tests"), u"Plan changed here");
  ASSERT_EQ(during.notes.size(), 1u);
  EXPECT_EQ(during.notes[0].text, "changed on this device during the sync: left for the next one");

  // The next sync finds both changes: the server's stands, this device's is kept beside it.
  caldav::SyncReport next;
  ASSERT_EQ(caldav::Sync(*store, account, zone, &next, &error), caldav::SyncResult::kDone) << error;
  ASSERT_EQ(next.conflicts.size(), 1u);
  EXPECT_EQ(SubjectOf(*store, "plan@tests"), u"Plan from the other");
  const std::string copy = next.conflicts[0].text.substr(next.conflicts[0].text.rfind(' ') + 1);
  EXPECT_EQ(SubjectOf(*store, copy), u"[conflict] Plan changed here");
}

}  // namespace
