// The editor's window-free rules: reading typed times, the reminder
// amount's digits check, reminder minutes as amount and unit, the joined
// attendee names, the day masks and the save's checks at their limits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "editor/appt_save.h"
#include "editor/editor_save.h"
#include "editor/editor_state.h"
#include "editor/editor_text.h"
#include "platform/base/wstr.h"

namespace {

TEST(ParseTimeText, ReadsHourMinuteAndTheHalfOfTheDay) {
  struct Case {
    const char16_t* text;
    int read;
    int minutes;  // after midnight
  };
  // A suffix turns the hour into a 12-hour one: 12 AM is 0 minutes, 12 PM is 720, and 13 PM is
  // refused although 13 alone would fit a 24-hour clock. Without a suffix, hours run from 0 to 23.
  const Case cases[] = {
      {u"9", 1, 9 * 60},          {u"9:30", 1, 9 * 60 + 30},    {u"9.30 p.m.", 1, 21 * 60 + 30},
      {u"12 AM", 1, 0},           {u"12 PM", 1, 12 * 60},       {u"11:45 pm", 1, 23 * 60 + 45},
      {u"0:00", 1, 0},            {u"23:59", 1, 23 * 60 + 59},  {u"  7 a  ", 1, 7 * 60},
      {u"", 0, 0},                {u"noon", 0, 0},              {u"25:70", 0, 0},
      {u"24:00", 0, 0},           {u"9:60", 0, 0},              {u"13 PM", 0, 0},
  };
  for (const Case& c : cases) {
    // Starting at -1 shows that refused text still sets the time: those rows expect 0 minutes, and
    // an untouched -1 would give -1440.
    double time = -1;
    EXPECT_EQ(parseTimeText(c.text, &time), c.read) << WideToUtf8(c.text);
    // The time is a fraction of a day, so 9:30 is 570/1440, which a double cannot hold exactly;
    // rounding keeps the comparison to whole minutes.
    EXPECT_EQ(std::lround(time * 1440.0), c.minutes) << WideToUtf8(c.text);
  }
}

TEST(DigitsCheck, TrimsInPlaceAndWantsOnlyDigits) {
  struct Case {
    const char16_t* text;
    bool digits;
    const char16_t* trimmed;
  };
  const Case cases[] = {{u"15", true, u"15"},   {u"  45 ", true, u"45"}, {u"", false, u""},
                        {u"   ", false, u""},   {u"1 5", false, u"1 5"}, {u"-5", false, u"-5"},
                        {u"12a", false, u"12a"}};
  for (const Case& c : cases) {
    // The check trims its argument in place, so it needs a writable copy and not the literal.
    WCHAR text[16];
    WStrCopy(text, 16, c.text);
    EXPECT_EQ(IsDigitsText(text), c.digits) << WideToUtf8(c.text);
    EXPECT_EQ(WideToUtf8(text), WideToUtf8(c.trimmed));
  }
}

TEST(SplitReminderMinutes, LargestUnitThatTheMinutesAllow) {
  struct Case {
    long minutes;
    int amount;
    int unit;
  };
  // 1500 minutes is 25 hours but no whole number of days, so it stays in hours; 64800 is 45 days
  // but not whole weeks. 10100 is expected as 7 days, which is 10080 minutes: the other 20 do not
  // show in the amount.
  const Case cases[] = {{45, 45, kUnitMinutes}, {120, 2, kUnitHours},   {1500, 25, kUnitHours},
                        {3600, 60, kUnitHours}, {2880, 2, kUnitDays},   {20160, 2, kUnitWeeks},
                        {10100, 7, kUnitDays},  {0, 0, kUnitMinutes},   {90, 90, kUnitMinutes},
                        {64800, 45, kUnitDays}, {10080, 1, kUnitWeeks}};
  for (const Case& c : cases) {
    // -1 is no expected result, so an output left unwritten fails even in the row for 0 minutes.
    int32_t amount = -1;
    int32_t unit = -1;
    SplitReminderMinutes(c.minutes, &amount, &unit);
    EXPECT_EQ(amount, c.amount) << c.minutes;
    EXPECT_EQ(unit, c.unit) << c.minutes;
  }
}

TEST(JoinAttendeeName, CommasUntilFullThenDots) {
  WCHAR text[kAttendeeFieldChars] = {};
  EXPECT_EQ(joinAttendeeName(text, kAttendeeFieldChars, u"Ann"), 1);
  EXPECT_EQ(joinAttendeeName(text, kAttendeeFieldChars, u"Bob"), 1);
  EXPECT_EQ(WideToUtf8(text), "Ann,Bob");
  // "Ann,Bob," takes 8 characters and this name 71, 79 in all, which has to fill the field up to
  // its terminator.
  const std::u16string longName(71, u'x');
  EXPECT_EQ(joinAttendeeName(text, kAttendeeFieldChars, longName.c_str()), 1);
  EXPECT_EQ(WStrLen(text), (size_t)kAttendeeFieldChars - 1);
  // Nothing more fits, so the result is 0 and the dots replace the end of the text; its length
  // stays the same.
  EXPECT_EQ(joinAttendeeName(text, kAttendeeFieldChars, u"Cy"), 0);
  const std::string shown = WideToUtf8(text);
  EXPECT_EQ(shown.size(), (size_t)kAttendeeFieldChars - 1);
  EXPECT_EQ(shown.substr(shown.size() - 3), "...");
  EXPECT_EQ(shown.substr(0, 8), "Ann,Bob,");
}

TEST(DayMasks, OneBitPerWeekday) {
  int32_t all = 0;
  for (int weekday = 0; weekday < 7; weekday++) {
    const int32_t mask = dayMaskFromWeekday(weekday);
    EXPECT_TRUE(isSingleDayMask(mask));
    EXPECT_TRUE(weekdayInMask(62, weekday) == (weekday >= 1 && weekday <= 5));
    all |= mask;
  }
  // Seven single-bit masks can only add up to 127 if no two weekdays share a bit.
  EXPECT_EQ(all, 127);
  // 128 is a single bit too, but lies past the seven weekdays, so testing for a power of two would
  // not be enough.
  for (int32_t mask : {0, 3, 62, 65, 127, 128}) EXPECT_FALSE(isSingleDayMask(mask)) << mask;
}

TEST(SaveChecks, LimitsAndTheirOrder) {
  AppointmentSave save = {};
  const DATE march1 = 39873;  // 2009-03-01
  // Every call sets all six fields again, so no case depends on the one before; an empty string
  // means that no check failed.
  auto check = [&](double days, long reminder, int recurring, double startTime, double endTime) {
    save.startDate = march1;
    save.endDate = march1 + days;
    save.reminderMinutes = reminder;
    save.recurring = recurring;
    save.startTime = startTime;
    save.endTime = endTime;
    const WCHAR* message = FirstFailedCheck(save);
    return message ? WideToUtf8(message) : std::string();
  };
  const std::string tooLong = "Duration of appointment must be less than 31 days!";
  const std::string tooEarly = "Reminder time cannot be greater than than 45 days!";
  const std::string endFirst = "The defined start date must be before the end date!";
  // The limit counts the days between the dates: 31 passes despite the later end time, 32 does
  // not.
  EXPECT_EQ(check(31, 0, 0, 0.4, 0.5), "");
  EXPECT_EQ(check(32, 0, 0, 0.4, 0.5), tooLong);
  // A series is exempt from the length limit.
  EXPECT_EQ(check(32, 0, 1, 0.4, 0.5), "");
  // 64800 minutes is exactly 45 days and still allowed; a day more is refused.
  EXPECT_EQ(check(0, 64800, 0, 0.4, 0.5), "");
  EXPECT_EQ(check(0, 64800 + 1440, 0, 0.4, 0.5), tooEarly);
  EXPECT_EQ(check(0, 70560, 0, 0.4, 0.5), tooEarly);
  EXPECT_EQ(check(0, -1, 0, 0.4, 0.5), "");  // a reminder left off
  // The same day: an end time before the start time is refused for a one-off appointment...
  EXPECT_EQ(check(0, 0, 0, 10 / 24.0, 9 / 24.0), endFirst);
  EXPECT_EQ(check(0, 0, 0, 10 / 24.0, 10 / 24.0), "");
  // ... a series compares its dates only.
  EXPECT_EQ(check(0, 0, 1, 10 / 24.0, 9 / 24.0), "");
  // The times are in order here, so only the earlier end date can cause the refusal.
  EXPECT_EQ(check(-1, 0, 1, 0.4, 0.5), endFirst);
  // In order: the length first.
  EXPECT_EQ(check(32, 70560, 0, 0.4, 0.5), tooLong);
}

}  // namespace
