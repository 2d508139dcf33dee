// The picker in attendees mode end to end: a row per e-mail address, the
// attendees built from the ticked contacts, and the save with its
// notification question and the meeting request it sends.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/e2e/picker_support.h"

namespace {

using namespace picker_e2e;

// The meeting requests in the device folder's outbox, as text.
std::vector<std::string> Outbox(const TempDevice& device) {
  std::vector<std::string> out;
  const std::filesystem::path folder = std::filesystem::path(device.path()) / "Outbox";
  if (!std::filesystem::exists(folder)) return out;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() != ".vcs") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    out.push_back(text.str());
  }
  return out;
}

void AddContacts(const TempDevice& device) {
  Pimtool(device, "contacts add --file-as 'Doe, Jane' --first Jane --middle Q --last Doe --email jane@work.org "
                  "--email2 jane@home.org --company Acme");
  Pimtool(device, "contacts add --file-as 'Brown, Bob' --first Bob --last Brown --email3 bob@brown.org");
  Pimtool(device, "contacts add --file-as 'Nomail, Ned' --first Ned");  // no address: no row
}

TEST(PickerAttendeesE2E, AContactGivesARowPerAddressAndIsInvitedAtItsFirst) {
  TempDevice device;
  AddContacts(device);
  const long oid = Add(device, "Review", "2009-03-02 09:00", "2009-03-02 10:00");
  ASSERT_NE(oid, 0);
  PickerRun app(device, "2009-03-02T08:00", 0);
  OpenRow(app, "Review");
  app.OpenPicker(kAttendeesField);
  EXPECT_FALSE(app.PVisible(kAddDeleteIcon));
  EXPECT_FALSE(app.PVisible(kLabelEdit));
  const json list = app.P(kRows);
  EXPECT_EQ(list["rows"], json::parse(R"([[" ", "Brown, Bob", "bob@brown.org", ""],
                                          [" ", "Doe, Jane", "jane@work.org", "Acme"],
                                          [" ", "Doe, Jane", "jane@home.org", "Acme"]])"));
  EXPECT_TRUE(app.Ticked().empty());
  app.PickerOk();
  EXPECT_EQ(app.Text(kAttendeesField), "No Attendees...");

  // Jane ticked under her second address is still invited at her first.
  app.OpenPicker(kAttendeesField);
  app.TapRow(2);
  app.PickerOk();
  EXPECT_EQ(app.Text(kAttendeesField), "Jane Q Doe");
  app.Ok();
  EXPECT_EQ(app.Questions(),
            (std::vector<std::string>{"Appointment Notification: Inform attendees about this appointment change?"}));
  app.Answer("No");
  EXPECT_TRUE(app.Questions().empty());
  EXPECT_TRUE(app.Form().is_null());
  EXPECT_EQ(Show(device, oid)["recipients"], json::parse(R"([["Jane Q Doe", "jane@work.org"]])"));
  EXPECT_TRUE(Outbox(device).empty());

  // Opened again, Jane's row at the address she is invited at is ticked.
  OpenRow(app, "Review");
  EXPECT_EQ(app.Text(kAttendeesField), "Jane Q Doe");
  app.OpenPicker(kAttendeesField);
  EXPECT_EQ(app.P(kRows)["selected"], json::parse("[1]"));
  app.TapRow(0);
  app.PickerOk();
  EXPECT_EQ(app.Text(kAttendeesField), "Bob Brown,Jane Q Doe");
  app.Ok();
  EXPECT_EQ(app.Questions().size(), 1u);
  app.Answer("Yes");
  EXPECT_EQ(Show(device, oid)["recipients"],
            json::parse(R"([["Bob Brown", "bob@brown.org"], ["Jane Q Doe", "jane@work.org"]])"));
  const std::vector<std::string> sent = Outbox(device);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_NE(sent[0].find("METHOD:REQUEST\r\n"), std::string::npos);
  EXPECT_NE(sent[0].find("SUMMARY:Review\r\n"), std::string::npos);
  EXPECT_NE(sent[0].find("ATTENDEE;ROLE=ATTENDEE:Bob Brown <bob@brown.org>\r\n"), std::string::npos);
  EXPECT_NE(sent[0].find("ATTENDEE;ROLE=ATTENDEE:Jane Q Doe <jane@work.org>\r\n"), std::string::npos);

  // A save that leaves the attendees alone asks nothing.
  OpenRow(app, "Review");
  app.Ok();
  EXPECT_TRUE(app.Questions().empty());
  EXPECT_EQ(Outbox(device).size(), 1u);
  EXPECT_TRUE(app.Messages().empty());
  app.Quit();
}

TEST(PickerAttendeesE2E, CancelKeepsTheAttendeesAndTheListFollowsTheTurnedScreen) {
  TempDevice device;
  AddContacts(device);
  PickerRun app(device, "2009-03-02T08:00", 0);
  app.Send("command 40001");
  app.OpenPicker(kAttendeesField);
  app.TapRow(1);
  app.PTap(kPickerCancel);
  EXPECT_EQ(app.Text(kAttendeesField), "No Attendees...");
  app.OpenPicker(kAttendeesField);
  EXPECT_TRUE(app.Ticked().empty());
  const json before = app.Picker()["rect"];
  app.Send("rotate");
  app.Dump();
  const json dialog = app.Picker()["rect"];
  const json list = app.P(kRows)["rect"];
  EXPECT_GT(dialog[2].get<int>() - dialog[0].get<int>(), before[2].get<int>() - before[0].get<int>());
  EXPECT_EQ(list[0], dialog[0]);
  EXPECT_EQ(list[2], dialog[2]);
  EXPECT_EQ(list[3], dialog[3]);
  app.TapRow(0);
  EXPECT_EQ(app.Ticked(), (std::vector<std::string>{"Brown, Bob"}));
  app.PickerOk();
  EXPECT_EQ(app.Text(kAttendeesField), "Bob Brown");
  app.Quit();
}

TEST(PickerAttendeesE2E, WithoutTheStoreTheContactsAreReportedAndTheListStaysEmpty) {
  TempDevice device;
  PickerRun app(device, "2009-03-02T08:00", 0, {"--without-module", "pimstore.dll"});
  app.Send("key enter");  // the store's own report at start
  app.Send("command 40001");
  app.Dump();
  app.EditorRun::Tap(kAttendeesField);
  EXPECT_EQ(app.Messages(), (std::vector<std::string>{"Error: Could not open Contacts Folder!"}));
  app.Answer("OK");
  ASSERT_FALSE(app.Picker().is_null());
  EXPECT_TRUE(app.Rows().empty());
  app.PickerOk();
  EXPECT_EQ(app.Text(kAttendeesField), "No Attendees...");
  app.Quit();
}

}  // namespace
