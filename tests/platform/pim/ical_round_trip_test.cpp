// A device's calendar out and into an empty device gives the same
// appointments, and out again the same file (its DTSTAMPs aside), for every
// kind of appointment the store keeps.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/civil_date.h"
#include "platform/base/wstr.h"
#include "platform/pim/store.h"
#include "tests/platform/pim/ical_fixture.h"

namespace {

using pim::AppointmentRecord;
using civil::SerialFromCivil;

// Date-times are serial day numbers with the time of day as a fraction: 09:30 adds (9 * 60 + 30) /
// 1440 = 0.3958.
double At(int y, int m, int d, int hour = 0, int minute = 0) {
  return (double)SerialFromCivil(y, m, d) + (hour * 60 + minute) / 1440.0;
}

AppointmentRecord Plain(const char16_t* subject, double start, double end) {
  AppointmentRecord r;
  r.fields.subject = subject;
  r.fields.start = start;
  r.fields.end = end;
  return r;
}

// A series from its first day at 09:30 for an hour.
AppointmentRecord Series(const char16_t* subject, long kind, int y, int m, int d) {
  AppointmentRecord r = Plain(subject, At(y, m, d, 9, 30), At(y, m, d, 10, 30));
  r.recurring = true;
  // The fields of every pattern kind are filled from the first day, so a caller picks a kind and
  // overrides only what should differ from that day.
  pim::RecurrenceRule& u = r.rule;
  u.kind = kind;
  u.patternStart = (double)SerialFromCivil(y, m, d);
  u.startTime = (9 * 60 + 30) / 1440.0;
  u.duration = 60;
  u.patternEnd = PIM_NO_DATE;
  // One bit, for the weekday of the first day; rows that repeat on several weekdays replace the
  // whole mask.
  u.dayOfWeekMask = 1L << civil::WeekdayOfSerial(SerialFromCivil(y, m, d));
  u.dayOfMonth = d;
  u.monthOfYear = m;
  // Which one of its weekday in the month the first day is: day 9 gives 8 / 7 + 1 = 2, day 28
  // gives 27 / 7 + 1 = 4, day 31 gives 5.
  u.instance = std::min(5, (d - 1) / 7 + 1);
  return r;
}

// Takes its record by value, as Until does, so one base series can go into the table bounded by a
// count, bounded by a date and unbounded.
AppointmentRecord Counted(AppointmentRecord r, long count) {
  r.rule.noEnd = false;
  r.rule.occurrences = count;
  return r;
}

AppointmentRecord Until(AppointmentRecord r, int y, int m, int d) {
  r.rule.noEnd = false;
  r.rule.patternEnd = (double)SerialFromCivil(y, m, d);
  return r;
}

// The table of appointments: every kind of field and pattern.
std::vector<AppointmentRecord> Table() {
  std::vector<AppointmentRecord> t;
  t.push_back(Plain(u"plain", At(2024, 3, 5, 9), At(2024, 3, 5, 10, 30)));
  // The end of an all-day appointment is the midnight after its last day: 6 to 7 March is one day,
  // and 8 to 12 March below is four.
  AppointmentRecord day = Plain(u"all day", At(2024, 3, 6), At(2024, 3, 7));
  day.fields.allDay = true;
  t.push_back(day);
  AppointmentRecord days = Plain(u"several days", At(2024, 3, 8), At(2024, 3, 12));
  days.fields.allDay = true;
  t.push_back(days);
  t.push_back(Plain(u"across midnight", At(2024, 3, 9, 22, 30), At(2024, 3, 10, 1, 15)));

  struct Kind {
    long kind;
    int y, m, d;
  };
  // Daily, weekly, monthly on a day, on the 2nd Tuesday, yearly on a day, on the 4th Thursday.
  const Kind kinds[] = {{0, 2024, 1, 3}, {1, 2024, 1, 4}, {2, 2024, 1, 15},
                        {3, 2024, 1, 9}, {5, 2024, 2, 14}, {6, 2024, 11, 28}};
  // Each kind goes in three times, ended by a count, ended by a date and without an end, which
  // makes 18 records from the six rows.
  for (const Kind& k : kinds) {
    AppointmentRecord r = Series(u"pattern", k.kind, k.y, k.m, k.d);
    if (k.kind == 0) r.rule.interval = 2;
    if (k.kind == 1) {
      r.rule.interval = 2;
      // Replaces the single-day mask from Series. The first day, 4 January 2024, is a Thursday and
      // so still belongs to the pattern.
      r.rule.dayOfWeekMask = olMonday | olThursday;
    }
    t.push_back(Counted(r, 12));
    t.push_back(Until(r, 2027, 6, 30));
    t.push_back(r);
  }
  AppointmentRecord lastFriday = Series(u"last Friday", 3, 2024, 1, 26);
  // Series works out 4 for the 26th (25 / 7 + 1), which is the fourth Friday. Instance 5 stands
  // for the last one, and the two differ in a month with five Fridays: in March 2024 they are the
  // 22nd and the 29th.
  lastFriday.rule.instance = 5;
  t.push_back(lastFriday);
  AppointmentRecord firstWeekday = Series(u"first weekday", 3, 2024, 1, 1);
  // 62 is 2 + 4 + 8 + 16 + 32, Monday to Friday, so instance 1 picks the first day of the month
  // that is any of these, not the first of one weekday.
  firstWeekday.rule.dayOfWeekMask = 62;
  firstWeekday.rule.instance = 1;
  t.push_back(Counted(firstWeekday, 30));
  // This and the next two series fall on days that some months or years lack, where the rule in
  // the file and the store's pattern could come to disagree about what happens then.
  t.push_back(Series(u"day 31", 2, 2024, 1, 31));
  t.push_back(Series(u"day 30", 2, 2024, 1, 30));
  t.push_back(Series(u"29 February", 5, 2024, 2, 29));

  AppointmentRecord changed = Counted(Series(u"with exceptions", 1, 2024, 3, 4), 8);
  pim::ExceptionRecord deleted;
  // The series runs on Mondays from 4 March. An exception is tied to the day the pattern would
  // have given, so the 18th stays the key of the moved one although it now starts on Tuesday the
  // 19th.
  deleted.originalDay = SerialFromCivil(2024, 3, 11);
  deleted.deleted = true;
  pim::ExceptionRecord moved;
  moved.originalDay = SerialFromCivil(2024, 3, 18);
  // Starts from the series' own fields, so that only the subject and the times differ from the
  // pattern.
  moved.fields = changed.fields;
  moved.fields.subject = u"moved to Tuesday afternoon";
  moved.fields.start = At(2024, 3, 19, 15);
  moved.fields.end = At(2024, 3, 19, 16, 45);
  changed.exceptions = {deleted, moved};
  t.push_back(changed);

  AppointmentRecord allDayWeekly = Counted(Series(u"all-day weekly", 1, 2024, 4, 5), 6);
  allDayWeekly.fields.allDay = true;
  allDayWeekly.fields.start = At(2024, 4, 5);
  allDayWeekly.fields.end = At(2024, 4, 6);
  // Series set 09:30 and 60 minutes in the rule. Both must change along with the fields, or the
  // rule would contradict the all-day start and end.
  allDayWeekly.rule.startTime = 0;
  allDayWeekly.rule.duration = 1440;
  pim::ExceptionRecord skipped;
  skipped.originalDay = SerialFromCivil(2024, 4, 19);
  skipped.deleted = true;
  allDayWeekly.exceptions = {skipped};
  t.push_back(allDayWeekly);

  AppointmentRecord reminder = Plain(u"reminder", At(2024, 3, 12, 8), At(2024, 3, 12, 9));
  reminder.fields.reminderSet = true;
  reminder.fields.reminderMinutes = 15;
  t.push_back(reminder);
  AppointmentRecord early = reminder;
  early.fields.subject = u"two days ahead";
  // 2880 minutes is two whole days, a reminder that falls on an earlier date than the appointment.
  early.fields.reminderMinutes = 2880;
  t.push_back(early);
  AppointmentRecord secret = Plain(u"private", At(2024, 3, 13, 12), At(2024, 3, 13, 13));
  secret.fields.sensitivity = 2;
  t.push_back(secret);
  for (long busy : {0L, 1L, 3L}) {
    // The state also shifts the hour, so the three appointments start at 08:00, 09:00 and 11:00
    // and do not overlap.
    AppointmentRecord b = Plain(u"busy state", At(2024, 3, 14, 8 + (int)busy), At(2024, 3, 14, 9 + (int)busy));
    b.fields.busyStatus = busy;
    t.push_back(b);
  }
  AppointmentRecord labelled = Plain(u"categories", At(2024, 3, 15, 10), At(2024, 3, 15, 11));
  // The commas separate categories while the semicolon is part of one. Both characters have a
  // meaning in iCalendar text, so the export has to keep them apart.
  labelled.fields.categories = u"Work, Личное, A;B";
  t.push_back(labelled);
  AppointmentRecord meeting = Plain(u"meeting", At(2024, 3, 15, 14), At(2024, 3, 15, 15));
  // Covers a name in another script, a name equal to the address, and a name whose comma and
  // double quotes are awkward inside an iCalendar parameter.
  meeting.recipients = {{u"Анна Петрова", u"anna@example.org"}, {u"bob@example.org", u"bob@example.org"},
                        {u"Chris, the \"boss\"", u"chris@example.org"}};
  t.push_back(meeting);
  AppointmentRecord notes = Plain(u"Заметки 日本語", At(2024, 3, 16, 10), At(2024, 3, 16, 11));
  notes.fields.location = u"Café \"Zum Löwen\"; room 2, floor 1";
  // Holds the characters iCalendar text escapes, an empty line, and enough UTF-8 bytes (over 75)
  // for the property to be folded across lines.
  notes.fields.body = u"Первая строка\r\nsecond line, with; punctuation \\ and a backslash\r\n\r\n日本語のテキスト";
  t.push_back(notes);
  for (AppointmentRecord& r : t) EXPECT_TRUE(pim::NormaliseForSave(&r));
  return t;
}

std::map<std::string, AppointmentRecord> ByUid() {
  std::map<std::string, AppointmentRecord> out;
  // Keyed by UID, the identity that travels in the file. Two records sharing a UID would fall into
  // one entry, which the size check against the table then shows.
  for (AppointmentRecord& r : ical::ReadAppointments(*pim::Store::Open(), pim::DayWindow{})) out[r.uid] = r;
  return out;
}

void ExpectSameFields(const pim::AppointmentFields& a, const pim::AppointmentFields& b) {
  EXPECT_EQ(a.subject, b.subject);
  EXPECT_EQ(a.location, b.location);
  EXPECT_EQ(a.body, b.body);
  EXPECT_EQ(a.categories, b.categories);
  // A tolerance of 1e-6 day is under a tenth of a second: it absorbs rounding of the fractions but
  // not a wrong minute.
  EXPECT_NEAR(a.start, b.start, 1e-6);
  EXPECT_NEAR(a.end, b.end, 1e-6);
  EXPECT_EQ(a.allDay, b.allDay);
  EXPECT_EQ(a.busyStatus, b.busyStatus);
  EXPECT_EQ(a.sensitivity, b.sensitivity);
  EXPECT_EQ(a.reminderSet, b.reminderSet);
  // Without a reminder the minutes mean nothing and are not compared.
  if (a.reminderSet) {
    EXPECT_EQ(a.reminderMinutes, b.reminderMinutes);
  }
}

class IcalRoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(IcalRoundTrip, OutAndInAgainGivesTheSameEventsAndTheSameFile) {
  const std::string name = GetParam();
  const ical::DeviceZone zone = name == "floating" ? ical::DeviceZone() : ZoneNamed(name);
  std::string first;
  std::map<std::string, AppointmentRecord> before;
  {
    // The inner block ends the first device before the empty one is made, so the import cannot
    // find the original appointments.
    TempDevice device;
    std::vector<AppointmentRecord> table = Table();
    ASSERT_TRUE(pim::Store::Open()->SaveAppointments(&table));
    first = ExportAll(zone);
    before = ByUid();
    ASSERT_EQ(before.size(), table.size());
  }
  TempDevice empty;
  ical::ImportReport report;
  ical::ParseError error;
  ASSERT_EQ(Import(first, zone, &report, &error), ical::ImportResult::kDone) << error.line << ": " << error.message;
  EXPECT_EQ(report.imported, before.size());
  // The streamed text is evaluated only when the check fails, so expanded[0] is not touched while
  // the list is empty.
  EXPECT_TRUE(report.expanded.empty()) << report.expanded[0].uid << " " << report.expanded[0].text;
  EXPECT_TRUE(report.skipped.empty());
  EXPECT_EQ(WithoutStamps(ExportAll(zone)), WithoutStamps(first));

  const std::map<std::string, AppointmentRecord> after = ByUid();
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [uid, a] : before) {
    SCOPED_TRACE(WideToUtf8(std::u16string_view(a.fields.subject)));
    ASSERT_EQ(after.count(uid), 1u);
    const AppointmentRecord& b = after.at(uid);
    ExpectSameFields(a.fields, b.fields);
    EXPECT_EQ(a.recurring, b.recurring);
    // The sizes are asserted, not just expected, because the loop indexes both lists with the same
    // i.
    ASSERT_EQ(a.recipients.size(), b.recipients.size());
    for (size_t i = 0; i < a.recipients.size(); i++) {
      EXPECT_EQ(a.recipients[i].name, b.recipients[i].name);
      EXPECT_EQ(a.recipients[i].address, b.recipients[i].address);
    }
    ASSERT_EQ(a.exceptions.size(), b.exceptions.size());
    for (size_t i = 0; i < a.exceptions.size(); i++) {
      EXPECT_EQ(a.exceptions[i].originalDay, b.exceptions[i].originalDay);
      EXPECT_EQ(a.exceptions[i].deleted, b.exceptions[i].deleted);
      if (!a.exceptions[i].deleted) ExpectSameFields(a.exceptions[i].fields, b.exceptions[i].fields);
    }
    if (!a.recurring) continue;
    // The same days from the pattern, over years.
    std::vector<int64_t> da, db;
    // Rules are compared by the days they give, not field by field, since different field values
    // can describe the same days. The fixed last day keeps series without an end finite.
    pim::OccurrenceDays(a.rule, 0, SerialFromCivil(2040, 12, 31), pim::LastDay(a.rule), &da);
    pim::OccurrenceDays(b.rule, 0, SerialFromCivil(2040, 12, 31), pim::LastDay(b.rule), &db);
    EXPECT_EQ(da, db);
    EXPECT_NEAR(a.rule.startTime, b.rule.startTime, 1e-6);
    EXPECT_EQ(a.rule.duration, b.rule.duration);
  }
}

// In a zone with daylight-saving time, in UTC, and floating (no zone known).
INSTANTIATE_TEST_SUITE_P(Zones, IcalRoundTrip, testing::Values("Europe/Berlin", "UTC", "floating"));

}  // namespace
