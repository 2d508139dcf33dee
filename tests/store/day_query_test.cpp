// Day queries: which appointments a day lists, their time labels, the
// profile filter, location rows, the "No Appointments" row in both forms,
// icon column widths, wrapping into continuation rows and bands.
#include "platform/base/resources.h"
#include "platform/gdi/gdi.h"
#include "resources/bitmap_resources.h"
#include "settings/profiles.h"
#include "tests/store/store_test_support.h"

namespace {

// The tests run a day query against a real store and read the outcome from two places: the list
// view's cells, columns and row identifiers, and the parallel arrays in dayRowTables. Each test
// adds appointments in March 2024, sets the fields of settingsRecord it depends on, calls Query
// and then inspects the rows. A list shows the state at its last query, so tests query again after
// adding something or switching the profile. The popup tests further down follow the same pattern
// with a second, two-column list and QueryPopupDay.
class DayQuery : public StoreTest {};

struct LabelCase {
  const char* name;
  DATE start, end;
  int day;  // of March 2024
  int use24;
  const char* label;
};

TEST_F(DayQuery, TimeLabels) {
  // On the first day of a span the end is replaced by "multiday", on the last day the start is,
  // and in between both are. An end at exactly 0:00 on the 6th still lists the appointment on the
  // 6th. The 24-hour form drops the a/p suffix and does not pad the hour, so 9:05 stays "9:05".
  const LabelCase cases[] = {
      {"overnight, first day", At(2024, 3, 5, 23), At(2024, 3, 6, 1), 5, 0, "11:00p-multiday"},
      {"overnight, second day", At(2024, 3, 5, 23), At(2024, 3, 6, 1), 6, 0, "multiday-1:00a"},
      {"three days, middle", At(2024, 3, 4, 10), At(2024, 3, 6, 10), 5, 0, "multiday"},
      {"ends at midnight", At(2024, 3, 5, 20), At(2024, 3, 6, 0), 6, 0, "multiday-12:00a"},
      {"24-hour", At(2024, 3, 7, 9, 5), At(2024, 3, 7, 17, 30), 7, 1, "9:05-17:30"},
      {"12-hour", At(2024, 3, 7, 9, 5), At(2024, 3, 7, 17, 30), 7, 0, "9:05a-5:30p"},
      {"noon and after midnight", At(2024, 3, 8, 0, 15), At(2024, 3, 8, 12, 0), 8, 0, "12:15a-12:00p"},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The framework builds one fixture per test, not per case, so the loop renews it by hand.
    // Otherwise the overnight appointment of the first case would still be in the store when the
    // second case queries the 6th, and the count of one row would fail.
    TearDown();
    SetUp();
    // This has to follow SetUp, which puts timeformat back to 0.
    settingsRecord.timeformat = c.use24;
    const long oid = Add({u"meeting", c.start, c.end});
    Query(2024, 3, c.day);
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Text(0, 0), c.label);
    EXPECT_EQ(Text(0, 2), "meeting");
    EXPECT_EQ(GetDayRowOid(list, 0), oid);
  }
}

// The two ends of the 12-hour clock are the special cases: hour 0 prints as 12 with "a", hour 12
// as 12 with "p", while 13 becomes 1.
TEST_F(DayQuery, FormatClockBothStyles) {
  const struct {
    int hour, minute, use24;
    const char* text;
  } cases[] = {{0, 15, 0, "12:15a"}, {9, 5, 0, "9:05a"},  {12, 0, 0, "12:00p"},
               {13, 45, 0, "1:45p"}, {9, 5, 1, "9:05"},   {17, 30, 1, "17:30"},  {0, 0, 1, "0:00"}};
  for (const auto& c : cases) {
    SYSTEMTIME time = {};
    time.wHour = (WORD)c.hour;
    time.wMinute = (WORD)c.minute;
    WCHAR text[kTimeLabelChars];
    FormatClock(text, &time, c.use24);
    EXPECT_EQ(WideToUtf8(text), c.text) << c.hour << ":" << c.minute;
  }
}

TEST_F(DayQuery, CategoryTexts) {
  WCHAR first[kCategoryTextChars];
  FirstCategory(u"Work, Home", first);
  EXPECT_EQ(WideToUtf8(first), "Work");
  FirstCategory(u"Solo", first);
  EXPECT_EQ(WideToUtf8(first), "Solo");
  // The buffer still holds "Solo", so this passes only if empty input also writes a terminator.
  FirstCategory(u"", first);
  EXPECT_EQ(WideToUtf8(first), "");

  // Labels are compared whole and by exact letter case, after splitting at commas or line breaks
  // and skipping the blanks around them. "Work" is therefore not found in "Workshop".
  EXPECT_EQ(HasCategory(u"Work, Home", u"Home"), 1);
  EXPECT_EQ(HasCategory(u"Work\n  Home", u"Home"), 1);
  EXPECT_EQ(HasCategory(u"Work, Home", u"home"), 0);
  EXPECT_EQ(HasCategory(u"Workshop", u"Work"), 0);
  EXPECT_EQ(HasCategory(u"", u"Work"), 0);

  // Slot 5 and icon 17 differ on purpose in the check below: the result is the slot's icon field,
  // not its position. Unlike HasCategory, this lookup ignores letter case.
  WStrCopy(settingsRecord.displayIcons[5].label, kCategoryLabelChars, u"Travel");
  settingsRecord.displayIcons[5].icon = 17;
  EXPECT_EQ(CategoryIconIndex(u"travel"), 17);
  EXPECT_EQ(CategoryIconIndex(u"Nothing like it"), -1);
  EXPECT_EQ(CategoryIconIndex(u""), -1);
}

TEST_F(DayQuery, AllDayRowEndsAt2359OnItsEndDate) {
  Add({u"holiday", At(2024, 3, 7), At(2024, 3, 7, 12), nullptr, nullptr, nullptr, true});
  Query(2024, 3, 7);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Text(0, 0), "All Day");
  ASSERT_EQ(DayRowCount(), 1);
  // Times are fractions of a day, and 23:59 has no exact binary form. The tolerance of 1e-6 day is
  // about 0.09 seconds, far below the 0.0007 of one minute.
  EXPECT_NEAR(dayRowTables.endTimes[0], At(2024, 3, 7, 23, 59), 1e-6);
  // The store's end at the following midnight does not list it on that day.
  Query(2024, 3, 8);
  // A row count could not tell the two outcomes apart, since an empty day also has one row. The
  // identifier -1 marks that row as the placeholder.
  EXPECT_EQ(GetDayRowOid(list, 0), -1);
  // A two-day event is listed on both of its days.
  Add({u"trip", At(2024, 3, 20), At(2024, 3, 21, 12), nullptr, nullptr, nullptr, true});
  for (int day : {20, 21}) {
    Query(2024, 3, day);
    EXPECT_EQ(Text(0, 2), "trip") << day;
  }
  Query(2024, 3, 22);
  EXPECT_EQ(GetDayRowOid(list, 0), -1);
}

TEST_F(DayQuery, NoAppointmentsRowInBothForms) {
  // Nothing found at all: centred over the whole list, the other columns closed.
  Query(2024, 3, 9);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Text(0, 0), "No Appointments");
  EXPECT_EQ(GetDayRowOid(list, 0), -1);
  EXPECT_EQ(Format(0), LVCFMT_CENTER);
  RECT frame;
  GetWindowRect(list, &frame);
  // The list is created 240 pixels wide with a border, so the column gets that width less the
  // border on both sides.
  EXPECT_EQ(Width(0), frame.right - frame.left - 2 * GetSystemMetrics(SM_CXBORDER));
  EXPECT_EQ(Width(1), 0);
  EXPECT_EQ(Width(2), 0);
  ASSERT_EQ(DayRowCount(), 1);
  // The placeholder takes an entry in the tables too, with the midnight that closes the day as its
  // end.
  EXPECT_DOUBLE_EQ(dayRowTables.endTimes[0], At(2024, 3, 10));

  // Found but hidden by the profile: right-aligned in a 140-pixel column.
  HWND box = CreateWindowExW(0, u"LISTBOX", u"", WS_POPUP | LBS_MULTIPLESEL, 0, 0, 100, 100, nullptr, nullptr,
                             nullptr, nullptr);
  SendMessageW(box, LB_ADDSTRING, 0, (LPARAM)u"Work");
  SendMessageW(box, LB_SETSEL, TRUE, 0);
  WCHAR database[kProfileDatabaseChars];
  BuildProfileDatabaseName(u"Office", database);
  saveProfileInfoToDatabase(database, box);
  DestroyWindow(box);
  WStrCopy(settingsRecord.activeprofilename, kProfileNameChars, u"Office");
  applyProfile(u"Office");
  // The label "Home" is not among the profile's labels, so the appointment is in the store but
  // filtered out.
  Add({u"dentist", At(2024, 3, 9, 9), At(2024, 3, 9, 10), nullptr, u"Home"});
  Query(2024, 3, 9);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Text(0, 0), "No Appointments");
  EXPECT_EQ(Format(0), LVCFMT_RIGHT);
  EXPECT_EQ(Width(0), 140);

  // The profile lets its own label through.
  Add({u"review", At(2024, 3, 9, 11), At(2024, 3, 9, 12), nullptr, u"Work"});
  Query(2024, 3, 9);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Text(0, 2), "review");

  // The same two appointments now both appear, which shows that the profile hides rows and leaves
  // the store alone.
  WStrCopy(settingsRecord.activeprofilename, kProfileNameChars, kAllProfile);
  applyProfile(kAllProfile);
  Query(2024, 3, 9);
  EXPECT_EQ(Rows(), 2);
}

TEST_F(DayQuery, LocationRowsAndTheirCut) {
  settingsRecord.showlocation = 1;
  // 29 characters are shown whole. The next location has 30 and is cut to its first 26 plus "...",
  // which makes 29 again. The third appointment has no location and gets no extra row, so the
  // total is 2 + 2 + 1 = 5.
  const long whole = Add({u"a", At(2024, 3, 11, 9), At(2024, 3, 11, 10), u"12345678901234567890123456789"});
  Add({u"b", At(2024, 3, 11, 11), At(2024, 3, 11, 12), u"123456789012345678901234567890"});
  Add({u"c", At(2024, 3, 11, 13), At(2024, 3, 11, 14)});
  Query(2024, 3, 11);
  ASSERT_EQ(Rows(), 5);
  EXPECT_EQ(Text(1, 0), "");
  EXPECT_EQ(Text(1, 1), " ");
  EXPECT_EQ(Text(1, 2), "[12345678901234567890123456789]");
  // A location row carries its appointment's identifier, so either row leads to the same
  // appointment.
  EXPECT_EQ(GetDayRowOid(list, 1), whole);
  EXPECT_EQ(Text(3, 2), "[12345678901234567890123456...]");
  EXPECT_EQ(Text(4, 2), "c");
  // Bands alternate by appointment; a location row shares its appointment's.
  ASSERT_EQ(DayBandCount(), 5);
  const int expected[5] = {1, 1, 0, 0, 1};
  for (int row = 0; row < 5; row++) EXPECT_EQ(dayRowTables.bands[row], expected[row]) << row;
  EXPECT_EQ(DayRowCount(), 5);
}

TEST_F(DayQuery, IconCodesAndIconColumnWidth) {
  Add({u"plain", At(2024, 3, 12, 9), At(2024, 3, 12, 10)});
  Query(2024, 3, 12);
  EXPECT_EQ(Text(0, 1), "");
  EXPECT_EQ(Width(1), 1);

  settingsRecord.alarmflag = 1;
  settingsRecord.categoryiconflag = 1;
  WStrCopy(settingsRecord.displayIcons[0].label, kCategoryLabelChars, u"Work");
  Add({u"noted", At(2024, 3, 12, 11), At(2024, 3, 12, 12), nullptr, u"Work", u"notes", false, true});
  // The 96-dpi glyphs: notes 8 and reminder 9 pixels wide, icon cells of 9.
  settingsRecord.noteGlyph = LoadBitmapW(nullptr, MAKEINTRESOURCE(IDB_NOTE_GLYPH_LOWDPI));
  settingsRecord.reminderGlyph = LoadBitmapW(nullptr, MAKEINTRESOURCE(IDB_REMINDER_GLYPH_LOWDPI));
  settingsRecord.iconCellSize = kIconCellLowDpi;
  Query(2024, 3, 12);
  ASSERT_EQ(Rows(), 2);
  EXPECT_EQ(Text(0, 1), "c");
  EXPECT_EQ(Text(1, 1), "nrc");
  // The inset, then each icon and a quarter of it: nothing reaches the subject.
  EXPECT_EQ(Width(1), 2 + (8 + 2) + (9 + 2) + (9 + 2));
  DeleteObject(settingsRecord.noteGlyph);
  DeleteObject(settingsRecord.reminderGlyph);
  settingsRecord.noteGlyph = settingsRecord.reminderGlyph = nullptr;
}

TEST_F(DayQuery, RecurringSeriesListsTheDaysOccurrence) {
  // Four weekly occurrences from Tuesday the 5th fall on the 5th, 12th, 19th and 26th. The row for
  // the 12th reports the identifier of the series, not one of its own.
  const long series = AddWeekly(u"standup", At(2024, 3, 5), 4, 9, 10);
  Query(2024, 3, 12);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Text(0, 0), "9:00a-10:00a");
  EXPECT_EQ(GetDayRowOid(list, 0), series);
  Query(2024, 3, 13);
  EXPECT_EQ(GetDayRowOid(list, 0), -1);
}

TEST_F(DayQuery, WrappingSplitsAtSpacesAndKeepsTablesInStep) {
  settingsRecord.wrapsubject = 1;
  const long wrapped =
      Add({u"a long subject that cannot possibly fit into one narrow row of the list", At(2024, 3, 14, 9),
           At(2024, 3, 14, 10)});
  const long unbroken = Add({u"Averyveryverylongsubjectwithoutanyspaceatallanywhere", At(2024, 3, 14, 11),
                             At(2024, 3, 14, 12)});
  Query(2024, 3, 14);
  const int rows = Rows();
  // Without wrapping there would be exactly two rows. The number of pieces depends on text
  // measurement, so it is counted below and not fixed.
  ASSERT_GT(rows, 2);
  EXPECT_EQ(DayRowCount(), rows);
  std::string joined;
  int pieces = 0;
  // Continuation rows repeat the identifier of their appointment, which is how the loop finds
  // where the first subject ends.
  for (int row = 0; row < rows && GetDayRowOid(list, row) == wrapped; row++, pieces++) {
    if (row > 0) {
      EXPECT_EQ(Text(row, 0), "");
      // The space at a break belongs to neither piece, so putting one back between pieces must
      // restore the subject exactly.
      joined += " ";
    }
    joined += Text(row, 2);
    EXPECT_EQ(dayRowTables.bands[row], 1);
  }
  EXPECT_GT(pieces, 1);
  EXPECT_EQ(joined, "a long subject that cannot possibly fit into one narrow row of the list");
  // No space to wrap at: one row.
  EXPECT_EQ(rows, pieces + 1);
  EXPECT_EQ(GetDayRowOid(list, rows - 1), unbroken);
  EXPECT_EQ(dayRowTables.bands[rows - 1], 0);
}

TEST_F(DayQuery, ManyRowsNeedAScrollBar) {
  // Ten one-line rows fit into the list's 250 pixels at the font size the fixture sets; twenty do
  // not.
  for (int hour = 0; hour < 10; hour++) Add({u"short", At(2024, 3, 15, hour), At(2024, 3, 15, hour, 30)});
  Query(2024, 3, 15);
  EXPECT_EQ(NeedsScrollBar(list), 0);
  for (int hour = 10; hour < 20; hour++) Add({u"short", At(2024, 3, 15, hour), At(2024, 3, 15, hour, 30)});
  Query(2024, 3, 15);
  EXPECT_EQ(NeedsScrollBar(list), 1);
}

// Only a failed fetch or the store-restart request reopens the connection,
// the same for every view; a query leaves a closed one closed.
TEST_F(DayQuery, AClosedConnectionListsNoAppointmentsAndStaysClosed) {
  Add({u"kept", At(2024, 3, 16, 9), At(2024, 3, 16, 10)});
  CloseStore();
  Query(2024, 3, 16);
  EXPECT_EQ(storeConnection.isOpen, 0);
  ASSERT_EQ(Rows(), 1);
  EXPECT_EQ(Text(0, 0), "No Appointments");
  ASSERT_EQ(StartStore(nullptr), 1);
  Query(2024, 3, 16);
  EXPECT_EQ(Text(0, 2), "kept");
}

}  // namespace

namespace {

class PopupDay : public StoreTest {
 protected:
  // The base goes first because it registers the control classes that the popup's window needs.
  void SetUp() override {
    StoreTest::SetUp();
    popup = CreateWindowExW(0, u"SysListView32", u"", WS_POPUP | LVS_REPORT, 0, 0, 200, 150, nullptr, nullptr,
                            nullptr, nullptr);
    for (int i = 0; i < 2; i++) {
      LVCOLUMNW column = {};
      column.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
      column.cx = 60;
      column.pszText = (LPWSTR)(i ? u"Subject" : u"Time");
      column.iSubItem = i;
      SendMessageW(popup, LVM_INSERTCOLUMNW, (WPARAM)i, (LPARAM)&column);
    }
  }
  void TearDown() override {
    DestroyWindow(popup);
    StoreTest::TearDown();
  }
  std::string Cell(int row, int column) {
    WCHAR text[kSubjectChars];
    GetDayRowText(popup, row, column, text, kSubjectChars);
    return WideToUtf8(text);
  }
  HWND popup = nullptr;
};

TEST_F(PopupDay, RowsAndTheEmptyDay) {
  // The return value counts the rows shown, so an empty day gives 1 for its placeholder.
  EXPECT_EQ(QueryPopupDay(popup, 3, 5, 2024), 1);
  EXPECT_EQ(Cell(0, 0), "No Appointments");
  EXPECT_EQ(GetDayRowOid(popup, 0), -1);
  EXPECT_EQ(SendMessageW(popup, LVM_GETCOLUMNWIDTH, 1, 0), 5);

  Add({u"early", At(2024, 3, 5, 8), At(2024, 3, 5, 9)});
  Add({u"late", At(2024, 3, 5, 20), At(2024, 3, 6, 1)});
  Add({u"next day", At(2024, 3, 6, 8), At(2024, 3, 6, 9)});
  EXPECT_EQ(QueryPopupDay(popup, 3, 5, 2024), 2);
  EXPECT_EQ(Cell(0, 0), "8:00a-9:00a");
  EXPECT_EQ(Cell(0, 1), "early");
  EXPECT_EQ(Cell(1, 0), "8:00p-multiday");
  // Appointment rows in the popup carry 0, not the store's identifier. Only the placeholder has
  // -1, so a popup row cannot be used to look up its appointment.
  EXPECT_EQ(GetDayRowOid(popup, 1), 0);
  RECT client;
  GetClientRect(popup, &client);
  // Together the two columns fill the client area exactly, leaving neither a gap nor a need to
  // scroll sideways.
  EXPECT_EQ(SendMessageW(popup, LVM_GETCOLUMNWIDTH, 0, 0) + SendMessageW(popup, LVM_GETCOLUMNWIDTH, 1, 0),
            client.right);
}

}  // namespace
