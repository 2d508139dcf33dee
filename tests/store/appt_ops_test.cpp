// Appointment operations: paste shifts by whole days, cut of one
// occurrence, delete modes, exception starts, beaming, subjects, and the
// connection's open and reopen.
#include <filesystem>
#include <fstream>

#include "platform/user/message_box.h"

#include "store/appt_ops.h"
#include "tests/store/store_test_support.h"

namespace {

// Checks the appointment operations by adding appointments, running an operation and listing the
// days it touched. PasteAppt takes the target day before the source day, both as month, day, year,
// while the listing helper takes year, month, day. DeleteAppt gets no day at all: it works on
// shellState.dayViewDate, which SetDayViewDate must set first. The operations share
// storeConnection, and the later tests cover how a failed fetch closes it and how StartStore opens
// it again.
class ApptOps : public StoreTest {
 protected:
  void SetDayViewDate(int year, int month, int day) {
    shellState.dayViewDate.year = year;
    shellState.dayViewDate.month = month;
    shellState.dayViewDate.day = day;
  }
};

TEST_F(ApptOps, PasteKeepsTimesOfDayAndDuration) {
  const struct {
    const char* name;
    DATE start, end;
    const char* pasted;
  } cases[] = {
      {"morning", At(2024, 3, 3, 9), At(2024, 3, 3, 10, 30), "2024-03-10 09:00-2024-03-10 10:30 copied"},
      {"across midnight", At(2024, 3, 3, 22), At(2024, 3, 4, 2), "2024-03-10 22:00-2024-03-11 02:00 copied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework calls these only around the whole test. Without a restart by hand, the copy
    // from the first case would still be listed on 10 March in the second.
    TearDown();
    SetUp();
    const long oid = Add({u"copied", c.start, c.end});
    // From 3 to 10 March is 7 days, added to both ends: 3 March 22:00 to 4 March 02:00 becomes 10
    // March 22:00 to 11 March 02:00.
    PasteAppt(oid, kPasteCopy, 3, 10, 2024, 3, 3, 2024);
    EXPECT_EQ(Listed(2024, 3, 10), std::vector<std::string>{c.pasted});
    EXPECT_EQ(Listed(2024, 3, 3).size(), 1u);  // the source stays
  }
}

TEST_F(ApptOps, MoveOfOneOccurrenceLeavesTheRestOfTheSeries) {
  const long series = AddWeekly(u"weekly", At(2024, 3, 3), 4, 9, 10);
  // Moves the occurrence of 3 March to 5 March. It leaves the series and returns as an appointment
  // of its own, while 10 March stays as it was.
  PasteAppt(series, kPasteMove, 3, 5, 2024, 3, 3, 2024);
  EXPECT_TRUE(Listed(2024, 3, 3).empty());
  EXPECT_EQ(Listed(2024, 3, 10), std::vector<std::string>{"2024-03-10 09:00-2024-03-10 10:00 weekly"});
  EXPECT_EQ(Listed(2024, 3, 5), std::vector<std::string>{"2024-03-05 09:00-2024-03-05 10:00 weekly"});
  IAppointment* pasted = nullptr;
  QueryDay(list, 3, 5, 2024);
  pasted = Fetch(GetDayRowOid(list, 0));
  ASSERT_TRUE(pasted);
  // Starts as true so that the check passes only if the call really writes false.
  VARIANT_BOOL recurring = VARIANT_TRUE;
  pasted->get_IsRecurring(&recurring);
  EXPECT_EQ(recurring, VARIANT_FALSE);
  pasted->Release();
}

TEST_F(ApptOps, PasteOfAMissingOccurrenceBeepsAndAddsNothing) {
  const long series = AddWeekly(u"weekly", At(2024, 3, 3), 4, 9, 10);
  // Only the difference matters, as the counter may already stand above zero.
  const int beeps = MessageBeepCount();
  // The weekly series starts on 3 March, so the source day, 4 March, has no occurrence to copy.
  PasteAppt(series, kPasteCopy, 3, 20, 2024, 3, 4, 2024);
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
  EXPECT_TRUE(Listed(2024, 3, 20).empty());
}

TEST_F(ApptOps, DeleteModes) {
  const long plain = Add({u"plain", At(2024, 3, 6, 9), At(2024, 3, 6, 10)});
  SetDayViewDate(2024, 3, 6);
  // For an appointment that does not recur, deleting the occurrence deletes the whole appointment.
  DeleteAppt(plain, kDeleteOccurrence);
  EXPECT_TRUE(Listed(2024, 3, 6).empty());

  const long series = AddWeekly(u"weekly", At(2024, 3, 3), 4, 9, 10);
  SetDayViewDate(2024, 3, 10);
  DeleteAppt(series, kDeleteOccurrence);
  EXPECT_TRUE(Listed(2024, 3, 10).empty());
  EXPECT_EQ(Listed(2024, 3, 3).size(), 1u);
  EXPECT_EQ(Listed(2024, 3, 17).size(), 1u);
  // The day view date is still 10 March, whose occurrence is already gone; deleting the series
  // does not depend on finding one there.
  DeleteAppt(series, kDeleteSeries);
  EXPECT_TRUE(Listed(2024, 3, 3).empty());
  EXPECT_TRUE(Listed(2024, 3, 17).empty());
}

TEST_F(ApptOps, MovedOccurrenceIsFoundThroughItsException) {
  const long series = AddWeekly(u"weekly", At(2024, 3, 3), 4, 9, 10);
  IAppointment* appt = Fetch(series);
  IRecurrencePattern* pattern = nullptr;
  ASSERT_EQ(appt->GetRecurrencePattern(&pattern), S_OK);
  DATE unchanged = At(2024, 3, 10, 9);
  // The series has no exceptions yet, so the answer is 0.
  EXPECT_EQ(FindExceptionStart(pattern, &unchanged), 0);
  IAppointment* occurrence = nullptr;
  ASSERT_EQ(pattern->GetOccurrence(At(2024, 3, 10, 9), &occurrence), S_OK);
  // Moving one occurrence from 9:00 to 15:00 and saving it turns it into an exception of the
  // series.
  occurrence->put_Start(At(2024, 3, 10, 15));
  occurrence->put_End(At(2024, 3, 10, 16));
  ASSERT_EQ(occurrence->Save(), S_OK);
  occurrence->Release();
  pattern->Release();
  appt->Release();

  // Everything was released above and is fetched anew, so the pattern is read with the saved
  // exception.
  appt = Fetch(series);
  ASSERT_EQ(appt->GetRecurrencePattern(&pattern), S_OK);
  // This gives the regular start by the pattern, 9:00, even though the occurrence now begins at
  // 15:00. FindExceptionStart then replaces the value in place with the moved start.
  DATE start = OccurrenceStartOnDay(appt, 3, 10, 2024);
  EXPECT_DOUBLE_EQ(start, At(2024, 3, 10, 9));
  EXPECT_EQ(FindExceptionStart(pattern, &start), 1);
  // A DATE counts days, so the tolerance of 1e-6 is about 0.09 seconds.
  EXPECT_NEAR(start, At(2024, 3, 10, 15), 1e-6);
  occurrence = nullptr;
  // GetOccurrence finds the moved occurrence by its new start, which is why the start has to be
  // corrected first.
  EXPECT_EQ(pattern->GetOccurrence(start, &occurrence), S_OK);
  if (occurrence) occurrence->Release();
  // Another day of the series keeps its start.
  DATE other = At(2024, 3, 17, 9);
  // The answer 1 does not mean that the start was changed: 17 March was never moved and also gives
  // 1, so callers must look at the value.
  EXPECT_EQ(FindExceptionStart(pattern, &other), 1);
  EXPECT_DOUBLE_EQ(other, At(2024, 3, 17, 9));
  pattern->Release();
  appt->Release();
}

TEST_F(ApptOps, RecurringFlagAndSubject) {
  const long plain = Add({u"a subject of some length", At(2024, 3, 6, 9), At(2024, 3, 6, 10)});
  const long series = AddWeekly(u"weekly", At(2024, 3, 3), 4, 9, 10);
  // An oid of 0 is answered with 0 and without a message, unlike a failed fetch.
  EXPECT_EQ(isApptRecurring(0), 0);
  EXPECT_EQ(isApptRecurring(plain), 0);
  EXPECT_EQ(isApptRecurring(series), 1);
  EXPECT_TRUE(RecordedMessages().empty());

  WCHAR subject[10];
  int recurring = -1;
  // The size includes the terminating null, so 10 leaves room for the 9 characters of "a subject".
  EXPECT_EQ(GetApptSubject(plain, subject, 10, &recurring), 1);
  EXPECT_EQ(WideToUtf8(subject), "a subject");
  EXPECT_EQ(recurring, 0);
  EXPECT_EQ(GetApptSubject(series, subject, 10, &recurring), 1);
  EXPECT_EQ(recurring, 1);

  WCHAR category[kCategoryTextChars];
  GetFirstCategory(plain, category, kCategoryTextChars);
  EXPECT_EQ(WideToUtf8(category), "(None)");
  const long filed = Add({u"filed", At(2024, 3, 6, 11), At(2024, 3, 6, 12), nullptr, u"Work, Home"});
  // Of "Work, Home" the first category is Work, and a size of 3 cuts it to two characters and the
  // null.
  GetFirstCategory(filed, category, 3);
  EXPECT_EQ(WideToUtf8(category), "Wo");
}

TEST_F(ApptOps, FailedFetchRenewsTheConnection) {
  const long oid = Add({u"gone", At(2024, 3, 6, 9), At(2024, 3, 6, 10)});
  Add({u"kept", At(2024, 3, 6, 11), At(2024, 3, 6, 12)});
  IAppointment* appt = Fetch(oid);
  appt->Delete();
  appt->Release();
  WCHAR subject[10];
  int recurring = 0;
  EXPECT_EQ(GetApptSubject(oid, subject, 10, &recurring), 0);
  // Open again at once, quietly: the views go on showing the store.
  ASSERT_EQ(storeConnection.isOpen, 1);
  EXPECT_EQ(Listed(2024, 3, 6).size(), 1u);
  EXPECT_EQ(BeamAppt(oid), 0);
  EXPECT_EQ(storeConnection.isOpen, 1);
  // isApptRecurring reports through the message dialog.
  EXPECT_EQ(isApptRecurring(oid), 0);
  EXPECT_EQ(RecordedMessages(), std::vector<std::string>{"isApptRecurring() failed!"});
}

TEST_F(ApptOps, BeamWritesAVCalendarFileToTheOutbox) {
  const long oid = Add({u"beamed", At(2024, 3, 6, 9), At(2024, 3, 6, 10)});
  EXPECT_EQ(BeamAppt(oid), 1);
  int files = 0;
  std::string text;
  for (const auto& entry : std::filesystem::directory_iterator(folder + "/Infrared")) {
    files++;
    std::ifstream in(entry.path());
    text.assign(std::istreambuf_iterator<char>(in), {});
  }
  EXPECT_EQ(files, 1);
  EXPECT_NE(text.find("BEGIN:VCALENDAR"), std::string::npos);
  EXPECT_NE(text.find("beamed"), std::string::npos);
}

TEST_F(ApptOps, StartTwiceAndRestartSeesCurrentContents) {
  IPOutlookApp* app = storeConnection.app;
  EXPECT_EQ(StartStore(nullptr), 1);
  // Starting an open connection succeeds and keeps the same application object.
  EXPECT_EQ(storeConnection.app, app);
  Add({u"before", At(2024, 3, 6, 9), At(2024, 3, 6, 10)});
  CloseStore();
  EXPECT_EQ(storeConnection.isOpen, 0);
  ASSERT_EQ(StartStore(nullptr), 1);
  EXPECT_EQ(Listed(2024, 3, 6).size(), 1u);
}

TEST_F(ApptOps, RegistrationRepairOpensWithoutMessages) {
  // StartStore leaves an open connection alone, so it must be closed for the creation to be tried
  // again.
  CloseStore();
  ASSERT_EQ(PimStoreDllUnregisterServer(), S_OK);
  // The first creation fails, the server registers itself, the second succeeds.
  ASSERT_EQ(StartStore(nullptr), 1);
  EXPECT_TRUE(storeConnection.calendarFolder != nullptr);
}

}  // namespace
