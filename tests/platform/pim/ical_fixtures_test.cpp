// Files shaped like the exports of common desktop and web calendars come in
// through pimtool with the times a user of the device's zone expects:
// desktop zone names with their VTIMEZONEs, UTC times, Olson names without
// a VTIMEZONE, floating times, folded lines, CRLF and LF, escaped commas and
// semicolons, and events across daylight-saving changes.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/base/device.h"
#include "platform/pim/store.h"
#include "tests/platform/pim/ical_fixture.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// `pimtool list` for 2024 without the identifiers: "START<TAB>END<TAB>SUBJECT".
std::vector<std::string> Listed(const TempDevice& device) {
  ProgramResult run = Pimtool(device.path(), {"list", "--from", "2024-01-01", "--to", "2024-12-31"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::vector<std::string> out;
  for (const std::string& line : Lines(run.out)) out.push_back(line.substr(line.find('\t') + 1));
  return out;
}

std::string ImportFixture(const TempDevice& device, const char* name, const char* zone) {
  ProgramResult run = Pimtool(device.path(), {"import", "--tz", zone, "-"}, IcalFixture(name));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  return run.out;
}

pim::AppointmentRecord WithSubject(const std::u16string& subject) {
  for (pim::AppointmentRecord& r : ical::ReadAppointments(*pim::Store::Open(), pim::DayWindow{}))
    if (r.fields.subject == subject) return r;
  ADD_FAILURE() << "no appointment with that subject";
  return {};
}

TEST(IcalFixtures, DesktopCalendarWithDesktopZoneNames) {
  TempDevice device;
  EXPECT_EQ(ImportFixture(device, "outlook.ics", "Europe/Berlin"), "imported 5, updated 0, expanded 0, skipped 0\n");
  const std::vector<std::string> expected = {
      "2024-03-12 10:00\t2024-03-12 11:30\tQuarterly review, Q1; budget",
      // New York is already on summer time, Berlin not yet: five hours apart.
      "2024-03-12 14:00\t2024-03-12 15:00\tNew York call",
      "2024-03-19 09:30\t2024-03-19 10:30\tTeam meeting",
      "2024-03-26 09:30\t2024-03-26 10:30\tTeam meeting",
      "2024-03-29 00:00\t2024-04-02 00:00\tOstern",
      // Overnight across the change to summer time, on the wall clock.
      "2024-03-30 22:00\t2024-03-31 06:00\tNight shift",
      "2024-04-09 11:00\t2024-04-09 12:00\tTeam meeting (later)",
      "2024-04-16 09:30\t2024-04-16 10:30\tTeam meeting",
      "2024-04-23 09:30\t2024-04-23 10:30\tTeam meeting",
  };
  EXPECT_EQ(Listed(device), expected);

  Device().folder = device.path();
  const pim::AppointmentRecord review = WithSubject(u"Quarterly review, Q1; budget");
  EXPECT_EQ(review.uid, "040000008200E00074C5B7101A82E00800000000D0A1B2C3D4E5DA01000000000000000"
                        "010000000A1B2C3D4E5F60718293A4B5C6D7E8F9");
  EXPECT_EQ(review.fields.location, u"Room 4.12, second floor");
  EXPECT_EQ(review.fields.body,
            u"Agenda: figures for Q1, the budget; travel.\r\nSecond line of the agenda, folded by Outlook at "
            u"seventy-five octets as it always does.\r\n");
  EXPECT_EQ(review.fields.sensitivity, 2);
  EXPECT_EQ(review.fields.busyStatus, 1);
  EXPECT_TRUE(review.fields.reminderSet);
  EXPECT_EQ(review.fields.reminderMinutes, 15);
  const pim::AppointmentRecord call = WithSubject(u"New York call");
  ASSERT_EQ(call.recipients.size(), 2u);
  EXPECT_EQ(call.recipients[0].name, u"Pat Smith");
  EXPECT_EQ(call.recipients[0].address, u"pat@example.com");
  EXPECT_EQ(call.recipients[1].name, u"Jörg Müller");
  EXPECT_EQ(call.recipients[1].address, u"joerg@example.de");
  EXPECT_EQ(call.fields.sensitivity, 0);
  EXPECT_FALSE(call.fields.reminderSet);
  const pim::AppointmentRecord easter = WithSubject(u"Ostern");
  EXPECT_TRUE(easter.fields.allDay);
  EXPECT_EQ(easter.fields.busyStatus, 0);
  EXPECT_EQ(WithSubject(u"Night shift").fields.busyStatus, 3);
  const pim::AppointmentRecord team = WithSubject(u"Team meeting");
  EXPECT_TRUE(team.recurring);
  ASSERT_EQ(team.exceptions.size(), 2u);
  EXPECT_TRUE(team.exceptions[0].deleted);
}

TEST(IcalFixtures, TheSameFileOnADeviceInNewYork) {
  TempDevice device;
  // The weekly meeting in Berlin moves an hour on New York's clock when
  // Berlin changes to summer time three weeks after New York: no pattern
  // of the device repeats like that, so its occurrences come in one by one.
  const std::vector<std::string> report = Lines(ImportFixture(device, "outlook.ics", "America/New_York"));
  ASSERT_EQ(report.size(), 2u);
  EXPECT_EQ(report[0], "imported 5, updated 0, expanded 1, skipped 0");
  EXPECT_EQ(report[1], "expanded\toutlook-team@example.com\t5 appointments: its time zone moves its clocks on "
                       "other days than the device's");
  const std::vector<std::string> expected = {
      "2024-03-12 05:00\t2024-03-12 06:30\tQuarterly review, Q1; budget",
      "2024-03-12 09:00\t2024-03-12 10:00\tNew York call",
      "2024-03-19 04:30\t2024-03-19 05:30\tTeam meeting",
      "2024-03-26 04:30\t2024-03-26 05:30\tTeam meeting",
      "2024-03-29 00:00\t2024-04-02 00:00\tOstern",
      "2024-03-30 17:00\t2024-03-31 00:00\tNight shift",
      "2024-04-09 05:00\t2024-04-09 06:00\tTeam meeting (later)",
      "2024-04-16 03:30\t2024-04-16 04:30\tTeam meeting",
      "2024-04-23 03:30\t2024-04-23 04:30\tTeam meeting",
  };
  EXPECT_EQ(Listed(device), expected);
}

TEST(IcalFixtures, WebCalendarWithUtcTimesAndAnOlsonZone) {
  TempDevice device;
  // A desktop-style name for the device's zone works as well as the Olson one.
  EXPECT_EQ(ImportFixture(device, "google.ics", "W. Europe Standard Time"),
            "imported 4, updated 0, expanded 0, skipped 0\n");
  const std::vector<std::string> listed = Listed(device);
  const std::vector<std::string> start = {
      "2024-01-26 18:00\t2024-01-26 20:00\tChoir practice",
      "2024-03-15 09:00\t2024-03-15 10:00\tАрзт — Termin",
      "2024-03-29 18:00\t2024-03-29 20:00\tChoir practice",
      // 08:00 UTC on the day of the change is 10:00 in Berlin.
      "2024-03-31 10:00\t2024-03-31 11:30\tEaster brunch",
      "2024-04-26 19:00\t2024-04-26 21:00\tChoir practice (concert rehearsal)",
      "2024-05-01 00:00\t2024-05-02 00:00\tMaifeiertag",
      "2024-05-31 18:00\t2024-05-31 20:00\tChoir practice",
  };
  ASSERT_GE(listed.size(), start.size());
  EXPECT_EQ(std::vector<std::string>(listed.begin(), listed.begin() + start.size()), start);
  EXPECT_EQ(listed.back(), "2024-12-27 18:00\t2024-12-27 20:00\tChoir practice");

  Device().folder = device.path();
  const pim::AppointmentRecord doctor = WithSubject(u"Арзт — Termin");
  EXPECT_EQ(doctor.fields.location, u"Praxis Dr. Weber, Hauptstraße 5, 10115 Berlin");
  EXPECT_EQ(doctor.fields.body, u"Позвонить врачу и записаться на приём, не забыть полис. Это длинная строка, "
                                u"которую Google сложил на семидесяти пяти октетах.");
  EXPECT_EQ(doctor.fields.reminderMinutes, 30);
  const pim::AppointmentRecord choir = WithSubject(u"Choir practice");
  ASSERT_EQ(choir.recipients.size(), 3u);
  EXPECT_EQ(choir.recipients[0].address, u"family123@group.calendar.google.com");
  EXPECT_EQ(choir.recipients[1].name, u"Maria Schmidt");
  EXPECT_EQ(choir.recipients[2].name, u"tom@example.org");
  EXPECT_EQ(WithSubject(u"Maifeiertag").fields.busyStatus, 0);
}

TEST(IcalFixtures, OlsonNamesWithoutVtimezoneAndFloatingTimes) {
  TempDevice device;
  EXPECT_EQ(ImportFixture(device, "olson.ics", "Europe/Berlin"), "imported 3, updated 0, expanded 0, skipped 0\n");
  const std::vector<std::string> expected = {
      // Three hours on New York's clock across its change back: four real ones.
      "2024-11-03 05:30\t2024-11-03 09:30\tWebinar: time zones, clocks and you",
      // Floating: the same wall-clock time wherever the device is.
      "2024-11-04 12:30\t2024-11-04 13:45\tLunch (wherever I am)",
      "2024-11-05 01:00\t2024-11-05 01:15\tTokyo stand-up",
      "2024-11-06 01:00\t2024-11-06 01:15\tTokyo stand-up",
      "2024-11-07 01:00\t2024-11-07 01:15\tTokyo stand-up",
  };
  EXPECT_EQ(Listed(device), expected);
  Device().folder = device.path();
  EXPECT_EQ(WithSubject(u"Webinar: time zones, clocks and you").fields.categories, u"Work, Webinar");
  EXPECT_TRUE(WithSubject(u"Tokyo stand-up").recurring);
}

}  // namespace
