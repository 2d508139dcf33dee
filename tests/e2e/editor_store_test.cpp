// Stored appointments in the editor end to end: opened from the Day view
// (with the open prompt for a series), the quick recurrence choices, one
// occurrence of a series, the round trip that changes nothing, and a store
// that refuses the save.

#include <functional>

#include <sqlite3.h>

#include "tests/e2e/editor_support.h"
#include "tests/support/small_disk.h"

namespace {

using namespace editor_e2e;

// Each quick choice is saved through the form, read back from the store and compared with its
// table row. The clock's day, Sunday 15 March 2009, decides what the choices mean and is where all
// three series start, so one day's listing finds them.
TEST(EditorStoreE2E, QuickRecurrenceChoicesStoreSeriesWithoutEnd) {
  TempDevice device;
  EditorRun app(device, "2009-03-15T08:00");
  struct Case {
    int entry;
    int type;
    int days;
    int dayOfMonth;
    int month;
  };
  // Entry 1 repeats on Sundays (day mask 1), entry 2 on day 15 of the month, entry 3 on 15 March.
  // A zero fills a field that the checks below do not compare for that type.
  const Case cases[] = {{1, 1, 1, 0, 0}, {2, 2, 0, 15, 0}, {3, 5, 0, 15, 3}};
  for (const Case& c : cases) {
    app.Send("command 40001");
    app.Dump();
    app.TypeInto(kSubject, "series " + std::to_string(c.entry));
    app.Tap(kOccurs);
    app.TapListEntry(c.entry);
    EXPECT_FALSE(app.Visible(kStartDate));  // a series shows no dates
    EXPECT_EQ(app.EditorState()["recurring"], 1);
    app.Ok();
  }
  const std::vector<std::string> rows = List(device, "2009-03-15", "2009-03-15");
  ASSERT_EQ(rows.size(), 3u);
  for (const std::string& row : rows) {
    const json stored = Show(device, std::stol(row));
    ASSERT_TRUE(stored["recurring"].get<bool>()) << row;
    // The subject's last digit leads back to the table row, whatever the listing's order: "series
    // 2" gives entry 2 and cases[1]. This needs one-digit entries.
    const int entry = stored["subject"].get<std::string>().back() - '0';
    const Case& c = cases[entry - 1];
    const json& p = stored["pattern"];
    EXPECT_EQ(p["type"], c.type) << row;
    EXPECT_EQ(p["noEnd"], true);
    EXPECT_EQ(p["start"], "2009-03-15 00:00");
    // Minutes after midnight: the default start of 9:00 is 540, and the default end of 10:00 makes
    // the duration 60.
    EXPECT_EQ(p["startMinute"], 9 * 60);
    EXPECT_EQ(p["duration"], 60);
    EXPECT_EQ(p["interval"], 1);
    if (c.type == 1) {
      EXPECT_EQ(p["days"], c.days);
    } else {
      EXPECT_EQ(p["dayOfMonth"], c.dayOfMonth);
    }
    if (c.type == 5) {
      EXPECT_EQ(p["month"], c.month);
    }
  }
  // A year later each series still falls on its day.
  EXPECT_EQ(List(device, "2010-03-15", "2010-03-15").size(), 2u);  // monthly and yearly; 15 March 2010 is a Monday
  app.Quit();
}

// An end date decides which entry a series opens on: the weekly series without one matches a quick
// choice, the one with an end shows the pattern entry. The second is then reduced to a single
// appointment, which must leave the first untouched.
TEST(EditorStoreE2E, SeriesOpenOnTheirEntryAndOnceClearsTheRecurrence) {
  TempDevice device;
  const long open = Add(device, "Open-ended", "2009-03-17 09:00", "2009-03-17 10:00", "--recur weekly --days Tue");
  const long ending =
      Add(device, "Ending", "2009-03-17 11:00", "2009-03-17 12:00", "--recur weekly --days Tue --until 2009-06-30");
  ASSERT_GT(open, 0);
  ASSERT_GT(ending, 0);
  EditorRun app(device, "2009-03-17T08:00", 0);
  OpenRow(app, "Open-ended");
  ChooseInPrompt(app, 1501);
  ASSERT_FALSE(app.Form().is_null());
  EXPECT_EQ(app.Text(kOccurs), "Every Tuesday");
  EXPECT_EQ(app.EditorState()["occurrenceMode"], 0);
  EXPECT_EQ(app.EditorState()["RecurrenceInfo"]["bNoEndDate"], 1);
  app.Cancel();
  OpenRow(app, "Ending");
  ChooseInPrompt(app, 1501);
  EXPECT_EQ(app.Text(kOccurs), "<Edit pattern...>");
  // "Once" makes the series a single appointment.
  app.Tap(kOccurs);
  app.TapListEntry(0);
  EXPECT_TRUE(app.Visible(kStartDate));
  app.Ok();
  EXPECT_FALSE(Show(device, ending)["recurring"].get<bool>());
  EXPECT_EQ(List(device, "2009-03-24", "2009-03-24").size(), 1u);  // only the open-ended series left there
  app.Quit();
}

// A change to one occurrence must leave its neighbours alone, and an occurrence lasting several
// days must open from a later day with its own first day as the start date.
TEST(EditorStoreE2E, OneOccurrenceChangesAloneAndALongOneIsFoundDaysBack) {
  TempDevice device;
  const long standup = Add(device, "Standup", "2009-03-02 09:00", "2009-03-02 09:30", "--recur weekly --days Mon");
  const long retreat = Add(device, "Retreat", "2009-03-04 10:00", "2009-03-06 18:00", "--recur weekly --days Wed");
  ASSERT_GT(standup, 0);
  ASSERT_GT(retreat, 0);
  EditorRun app(device, "2009-03-09T08:00", 0);
  OpenRow(app, "Standup");
  ChooseInPrompt(app, 1500);
  ASSERT_FALSE(app.Form().is_null());
  EXPECT_EQ(app.EditorState()["occurrenceMode"], 1);
  EXPECT_EQ(app.Item(kStartDate)["date"], "2009-03-09");
  for (int id : {kRemind, kPrivate, kOccurs, kAmount, kUnit, kCategories, kAttendees})
    EXPECT_FALSE(app.Enabled(id)) << id;
  EXPECT_TRUE(app.Enabled(kSubject));
  app.TypeInto(kSubject, "Late standup");
  app.Tap(kStartTime, -4);
  app.TapListEntry(20);  // 10:00 AM; the half hour follows
  app.LeaveField();
  EXPECT_EQ(app.Text(kEndTime), "10:30 AM");
  app.Ok();
  EXPECT_TRUE(app.Form().is_null());
  const std::vector<std::string> weeks = List(device, "2009-03-02", "2009-03-17");
  std::vector<std::string> standups;
  // The shared "tandup" catches both "Standup" and "Late standup". Cutting each row after its
  // first tab drops the identifier and leaves times and subject to compare.
  for (const std::string& row : weeks)
    if (row.find("tandup") != std::string::npos) standups.push_back(row.substr(row.find('\t') + 1));
  EXPECT_EQ(standups, (std::vector<std::string>{"2009-03-02 09:00\t2009-03-02 09:30\tStandup",
                                                "2009-03-09 10:00\t2009-03-09 10:30\tLate standup",
                                                "2009-03-16 09:00\t2009-03-16 09:30\tStandup"}));
  // The retreat began on Wednesday; on Friday its occurrence is two days back.
  app.Send("key right\nkey right\nkey right\nkey right");
  OpenRow(app, "Retreat");
  ChooseInPrompt(app, 1500);
  ASSERT_FALSE(app.Form().is_null());
  EXPECT_TRUE(app.Questions().empty());
  EXPECT_EQ(app.EditorState()["occurrenceMode"], 1);
  // Four steps right from Monday 9 March lead to Friday the 13th. The start must be Wednesday the
  // 11th, neither the day on view nor the series' first start on the 4th.
  EXPECT_EQ(app.Item(kStartDate)["date"], "2009-03-11");
  EXPECT_EQ(app.Item(kEndDate)["date"], "2009-03-13");
  app.Cancel();
  app.Quit();
}

// The appointments hold values the form shows only in part, such as a long attendee name and a
// reminder with a remainder. Pressing OK must not write the shortened values back.
TEST(EditorStoreE2E, OkWithoutChangesLeavesEveryStoredFieldAsItWas) {
  TempDevice device;
  const std::string longSubject(300, 's');
  const std::string longName(50, 'n');
  const long plain = Add(device, longSubject, "2009-03-10 09:07", "2009-03-10 11:52",
                         "--location 'Room 12' --categories 'Work, Travel' --reminder 10100 --busy 3 --private "
                         "--attendees '" + longName + " <" + std::string(90, 'a') + "@example.org>; Bo <bo@example.org>'");
  const long allDay = Add(device, "Holiday", "2009-03-10", "2009-03-11", "--all-day --reminder 1500");
  const long series = Add(device, "Weekly", "2009-03-03 14:00", "2009-03-03 15:00",
                          "--recur weekly --days Tue --count 6 --busy 1 --categories Work");
  ASSERT_GT(plain, 0);
  ASSERT_GT(allDay, 0);
  ASSERT_GT(series, 0);
  EditorRun app(device, "2009-03-10T08:00", 0);
  // One occurrence changed first, so the series has an exception to keep.
  OpenRow(app, "Weekly");
  ChooseInPrompt(app, 1500);
  app.TypeInto(kSubject, "Weekly, moved");
  app.Ok();
  // Taken after the exception is made, because that save does change the series. The later OKs
  // must leave the store equal to these snapshots.
  const json before[3] = {Show(device, plain), Show(device, allDay), Show(device, series)};
  ASSERT_EQ(before[2]["pattern"]["exceptions"].size(), 1u);
  // The reminder shows as the units it splits into.
  OpenRow(app, "Holiday");
  EXPECT_EQ(app.Text(kAmount), "25");
  EXPECT_EQ(app.Text(kUnit), "hour(s)");
  app.Ok();
  OpenRow(app, longSubject);
  // 10100 minutes are 7 days and 20 minutes, but the form shows just the days. Storing what is
  // shown would give 10080, which the comparison at the end would catch.
  EXPECT_EQ(app.Text(kAmount), "7");
  EXPECT_EQ(app.Text(kUnit), "day(s)");
  EXPECT_EQ(app.Text(kSubject), longSubject);
  EXPECT_EQ(app.Text(kAttendees).substr(0, 40), longName.substr(0, 39) + ",");
  app.Ok();
  // The series is saved unchanged both ways, as its altered occurrence and as a whole, and must
  // keep its exception through both.
  OpenRow(app, "Weekly, moved");
  ChooseInPrompt(app, 1500);
  app.Ok();
  OpenRow(app, "Weekly, moved");
  ChooseInPrompt(app, 1501);
  EXPECT_EQ(app.Text(kOccurs), "<Edit pattern...>");
  app.Ok();
  EXPECT_TRUE(app.Form().is_null());
  EXPECT_EQ(Show(device, plain), before[0]);
  EXPECT_EQ(Show(device, allDay), before[1]);
  EXPECT_EQ(Show(device, series), before[2]);
  app.Quit();
}

// Another program's personal (1) and confidential (3) marks show as
// private; a save that leaves the box as it was keeps the mark, one that
// clears the box makes the appointment normal.
TEST(EditorStoreE2E, AnotherProgramsPrivacyMarkIsKeptWhileTheBoxStaysTicked) {
  TempDevice device;
  const long personal = Add(device, "Personal", "2009-03-10 09:00", "2009-03-10 10:00");
  const long confidential = Add(device, "Confidential", "2009-03-10 11:00", "2009-03-10 12:00");
  ASSERT_GT(personal, 0);
  ASSERT_GT(confidential, 0);
  sqlite3* db = nullptr;
  sqlite3_open(device.File("pim.db").c_str(), &db);
  const std::string mark = "UPDATE appointments SET sensitivity = 1 WHERE oid = " + std::to_string(personal) +
                           "; UPDATE appointments SET sensitivity = 3 WHERE oid = " + std::to_string(confidential);
  ASSERT_EQ(sqlite3_exec(db, mark.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  EditorRun app(device, "2009-03-10T08:00", 0);
  for (const char* subject : {"Personal", "Confidential"}) {
    OpenRow(app, subject);
    EXPECT_EQ(app.Item(kPrivate)["checked"], true) << subject;
    app.TypeInto(kLocation, "Home");
    app.Ok();
  }
  EXPECT_EQ(Show(device, personal)["sensitivity"], 1);
  EXPECT_EQ(Show(device, confidential)["sensitivity"], 3);
  EXPECT_EQ(Show(device, confidential)["location"], "Home");
  OpenRow(app, "Confidential");
  app.Tap(kPrivate);
  app.Ok();
  EXPECT_EQ(Show(device, confidential)["sensitivity"], 0);
  app.Quit();
}

// A new appointment saved while the store's writes are refused
// (refusing(true) until refusing(false)): the form stays with what was
// typed and says why; once writes go through, OK saves it.
void RefusedSaveKeepsTheForm(const TempDevice& device, const std::function<void(bool)>& refusing,
                             const std::string& message) {
  EditorRun app(device, "2009-03-15T08:00");
  app.Send("command 40001");
  app.Dump();
  app.TypeInto(kSubject, "Kept through a refusal");
  app.TypeInto(kLocation, "Annex");
  refusing(true);
  app.Ok();
  EXPECT_FALSE(app.Form().is_null());
  EXPECT_EQ(app.Questions(), (std::vector<std::string>{message}));
  app.Answer("OK");
  EXPECT_EQ(app.Text(kSubject), "Kept through a refusal");
  EXPECT_EQ(app.Text(kLocation), "Annex");
  EXPECT_EQ(GreyedButtons(app.Last()), std::vector<bool>(7, true));
  refusing(false);
  app.Ok();
  EXPECT_TRUE(app.Form().is_null());
  const std::vector<std::string> rows = List(device, "2009-03-15", "2009-03-15");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find("Kept through a refusal"), std::string::npos);
  EXPECT_EQ(GreyedButtons(app.Last()), std::vector<bool>(7, false));
  app.Quit();
}

TEST(EditorStoreE2E, ARefusedSaveKeepsTheFormAndWhatWasTyped) {
  TempDevice device;
  RefusedSaveKeepsTheForm(device, StoreLockedWhile(device), "Error: Could not save the appointment");
}

TEST(EditorStoreE2E, OnAFullDiskASaveSaysSoAndKeepsTheForm) {
  TempDevice device;
  SmallDisk disk(device.path(), 2048);
  if (!disk.problem().empty()) GTEST_SKIP() << disk.problem();
  RefusedSaveKeepsTheForm(device, [&](bool on) { on ? disk.Fill() : disk.Empty(); }, "Error: Disk Full");
}

// A refused save of one occurrence shows the same message as a refused new appointment, and here
// the line in diag.txt is checked too. The file is read while the program still runs, before the
// retry.
TEST(EditorStoreE2E, ARefusedOccurrenceSaveWritesTheDiagLineAndKeepsTheForm) {
  TempDevice device;
  ASSERT_GT(Add(device, "Standup", "2009-03-02 09:00", "2009-03-02 09:30", "--recur weekly --days Mon"), 0);
  EditorRun app(device, "2009-03-09T08:00", 0);
  OpenRow(app, "Standup");
  ChooseInPrompt(app, 1500);
  app.TypeInto(kSubject, "Standup, refused once");
  {
    StoreLock lock(device);
    ASSERT_TRUE(lock.locked());
    app.Ok();
    EXPECT_EQ(app.Questions(), (std::vector<std::string>{"Error: Could not save the appointment"}));
    app.Answer("OK");
    EXPECT_EQ(app.Text(kSubject), "Standup, refused once");
  }
  FILE* diag = fopen(device.File("diag.txt").c_str(), "r");
  ASSERT_NE(diag, nullptr);
  // Zeroed so that a failed read leaves an empty string to compare. fgets keeps the line end,
  // hence the newline in the expected text.
  char line[100] = {};
  EXPECT_NE(fgets(line, sizeof line, diag), nullptr);
  fclose(diag);
  EXPECT_EQ(std::string(line), "Could not save single occurrence appt!\n");
  app.Ok();
  EXPECT_TRUE(app.Form().is_null());
  // One row on 9 March means the retried save replaced that day's occurrence and did not add an
  // appointment beside it.
  const std::vector<std::string> rows = List(device, "2009-03-09", "2009-03-09");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_NE(rows[0].find("\tStandup, refused once"), std::string::npos) << rows[0];
  app.Quit();
}

}  // namespace
