// The Day view window in-process: the day a day code opens, the rows of the
// list after opening, and the notes text rules of the bubble.
#include "platform/controls/controls.h"
#include "store/day_query.h"
#include "tests/views/render_test_support.h"
#include "views/clipboard.h"
#include "views/day_view.h"
#include "views/notes_bubble.h"

namespace {

class DayViewWindow : public ViewsTest {
 protected:
  void SetUp() override {
    ViewsTest::SetUp();
    static bool registered = [] {
      RegisterControlClasses();
      return true;
    }();
    (void)registered;
    ASSERT_EQ(StartStore(nullptr), 1);
  }
  void TearDown() override {
    if (shellState.hwndDayView) DestroyWindow(shellState.hwndDayView);
    ViewsTest::TearDown();
  }
  void Display(int32_t month, int32_t year) {
    shellState.displayedDate.month = month;
    shellState.displayedDate.day = 1;
    shellState.displayedDate.year = year;
  }
};

TEST_F(DayViewWindow, DayCodesAroundTheDisplayedMonth) {
  const struct {
    int month, year, code;
    int dayMonth, day, dayYear;
  } cases[] = {
      {12, 2024, 103, 1, 3, 2025},  // after December: January of the next year
      {1, 2024, 130, 12, 30, 2023}, // before January: December of the year before
      {3, 2024, 17, 3, 17, 2024},  {3, 2024, 115, 4, 15, 2024}, {3, 2024, 116, 2, 16, 2024},
  };
  for (const auto& c : cases) {
    Display(c.month, c.year);
    shellState.viewMode = VIEW_DAY;
    HWND view = CreateDayView(c.code);
    ASSERT_TRUE(view) << c.code;
    EXPECT_EQ(shellState.hwndDayView, view);
    EXPECT_EQ(shellState.dayViewDate.month, c.dayMonth) << c.code;
    EXPECT_EQ(shellState.dayViewDate.day, c.day) << c.code;
    EXPECT_EQ(shellState.dayViewDate.year, c.dayYear) << c.code;
    EXPECT_EQ(shellState.displayedDate.month, c.dayMonth) << c.code;
    EXPECT_EQ(shellState.displayedDate.year, c.dayYear) << c.code;
    DestroyWindow(view);
    EXPECT_EQ(shellState.hwndDayView, nullptr);
    EXPECT_EQ(shellState.viewMode, VIEW_DAY);
  }
}

TEST_F(DayViewWindow, OpensOnTheDaysRowsAndRefreshes) {
  Display(3, 2024);
  HWND view = CreateDayView(5);
  ASSERT_TRUE(view);
  HWND list = GetDlgItem(view, IDC_DAY_LIST);
  ASSERT_TRUE(list);
  EXPECT_EQ(GetDayRowOid(list, 0), -1);
  // A store change shows after the refresh.
  const long oid = StoreAppointment(storeConnection.app, {nullptr, DaySerial(3, 5, 2024) + 0.5,
                                                          DaySerial(3, 5, 2024) + 0.55});
  ASSERT_NE(oid, 0);
  RefreshDayView();
  EXPECT_EQ(GetDayRowOid(list, 0), oid);
  // The clipboard outlives the window.
  CopyToClipboard(oid, 3, 5, 2024);
  DestroyWindow(view);
  EXPECT_EQ(dayClipboard.copiedOid, oid);
  ClearClipboard();
  EXPECT_TRUE(ClipboardIsEmpty());
}

// Four Tuesdays 9:00-10:00 from 5 March 2024.
long AddSeries(const char16_t* body) {
  const DATE first = DaySerial(3, 5, 2024);  // a Tuesday
  NewAppt series = {nullptr, first + 9 / 24.0, first + 10 / 24.0};
  series.body = body;
  series.recurrence = olRecursWeekly;
  series.occurrences = 4;
  const long oid = StoreAppointment(storeConnection.app, series);
  EXPECT_NE(oid, 0);
  return oid;
}

void SetDayViewDate(int month, int day, int year) {
  shellState.dayViewDate.month = month;
  shellState.dayViewDate.day = day;
  shellState.dayViewDate.year = year;
}

TEST_F(DayViewWindow, NotesOfAnOccurrenceMovedWithinItsDay) {
  const long series = AddSeries(u"series notes");
  // The 12 March occurrence moves to the afternoon and gets notes of its own.
  IDispatch* item = nullptr;
  storeConnection.app->GetItemFromOid(series, &item);
  IAppointment* appt = nullptr;
  item->QueryInterface(IID_IAppointment, (void**)&appt);
  item->Release();
  IRecurrencePattern* pattern = nullptr;
  appt->GetRecurrencePattern(&pattern);
  IAppointment* occurrence = nullptr;
  ASSERT_EQ(pattern->GetOccurrence(DaySerial(3, 12, 2024) + 9 / 24.0, &occurrence), S_OK);
  occurrence->put_Start(DaySerial(3, 12, 2024) + 15 / 24.0);
  occurrence->put_End(DaySerial(3, 12, 2024) + 16 / 24.0);
  BSTR text = SysAllocString(u"moved notes  \r\n");
  occurrence->put_Body(text);
  SysFreeString(text);
  ASSERT_EQ(occurrence->Save(), S_OK);
  occurrence->Release();
  pattern->Release();
  appt->Release();

  SetDayViewDate(3, 12, 2024);
  LoadRowNotes(series);
  EXPECT_EQ(std::u16string(notesText), u"moved notes");
  SetDayViewDate(3, 19, 2024);
  LoadRowNotes(series);
  EXPECT_EQ(std::u16string(notesText), u"series notes");
  // An appointment that is gone shows no earlier bubble's text.
  LoadRowNotes(987654);
  EXPECT_EQ(std::u16string(notesText), u"(No Notes)");
}

TEST(NotesText, TrimmedCutAndEmpty) {
  std::u16string seven(700, u'x');
  const struct {
    std::u16string in;
    std::u16string out;
  } cases[] = {
      {seven, std::u16string(594, u'x') + u"..."},
      {u"short notes  \r\n\n ", u"short notes"},
      {u" \r\n", u"(No Notes)"},
      {u"", u"(No Notes)"},
      {std::u16string(598, u'y'), std::u16string(598, u'y')},
      // 599 units with blanks at the end are trimmed first, so nothing is cut.
      {std::u16string(590, u'z') + u"         ", std::u16string(590, u'z')},
  };
  for (const auto& c : cases) {
    WCHAR out[kNotesTextChars];
    TrimNotesText(c.in.c_str(), out);
    EXPECT_EQ(std::u16string(out), c.out) << c.in.size();
  }
}

}  // namespace
