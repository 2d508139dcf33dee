// The pure state of the controls: edit text and layout, list entries,
// list-view geometry, the month grid, scroll-bar arithmetic, the tab strip and the trackbar.
#include <gtest/gtest.h>

#include "platform/controls/controls.h"
#include "platform/controls/edit_text.h"
#include "platform/controls/list_items.h"
#include "platform/controls/list_view_model.h"
#include "platform/controls/month_grid.h"
#include "platform/controls/scroll_model.h"
#include "platform/controls/tab_strip_model.h"
#include "platform/controls/trackbar_model.h"

namespace {

// Every character 5 pixels wide.
const MeasureText kFixed = [](const char16_t*, int count) { return count * 5; };

TEST(EditText, TypingReplacesSelectionAndRespectsLimit) {
  EditText e;
  e.SetLimit(5);
  EXPECT_TRUE(e.ReplaceSel(u"abc"));
  EXPECT_EQ(e.Caret(), 3);
  EXPECT_TRUE(e.ReplaceSel(u"defgh"));  // only "de" fits
  EXPECT_EQ(e.Text(), u"abcde");
  // The return value tells whether the text changed: at the limit with nothing selected, no
  // character can go in.
  EXPECT_FALSE(e.ReplaceSel(u"x"));
  // Selects "bc", from 1 up to but not including 3. Without it three characters remain, so only
  // "XY" fits under the limit of 5, and the caret ends at 1 + 2 = 3.
  e.SetSel(1, 3);
  EXPECT_TRUE(e.ReplaceSel(u"XYZ"));  // replacing two makes room for two
  EXPECT_EQ(e.Text(), u"aXYde");
  EXPECT_EQ(e.Caret(), 3);
}

TEST(EditText, BackspaceDeleteAndSelection) {
  EditText e;
  e.SetText(u"ab\r\ncd");
  // Position 4 is right after the line break, as CR and LF take positions 2 and 3.
  e.MoveCaret(4, false);
  EXPECT_TRUE(e.Backspace());  // the CR LF pair goes together
  EXPECT_EQ(e.Text(), u"abcd");
  e.MoveCaret(0, false);
  EXPECT_FALSE(e.Backspace());
  EXPECT_TRUE(e.Delete());
  EXPECT_EQ(e.Text(), u"bcd");
  e.MoveCaret(3, false);
  EXPECT_FALSE(e.Delete());
  e.MoveCaret(1, false);
  // Passing true keeps the anchor at 1 and moves only the caret, so the selection runs from 1 to
  // 3.
  e.MoveCaret(3, true);  // shift+right twice
  EXPECT_EQ(e.SelStart(), 1);
  EXPECT_EQ(e.SelEnd(), 3);
  EXPECT_TRUE(e.Delete());
  EXPECT_EQ(e.Text(), u"b");
  // An end of -1 means the end of the text, here 1, while a start of -1 drops the selection.
  e.SetSel(0, -1);
  EXPECT_EQ(e.SelEnd(), 1);
  e.SetSel(-1, 0);
  EXPECT_FALSE(e.HasSelection());
  e.SetSel(7, 99);  // out of range clamps
  EXPECT_EQ(e.SelStart(), 1);
}

// The limit counts UTF-16 units. The emoji needs two and only one is left after "a", so the whole
// pair is dropped instead of leaving half of it.
TEST(EditText, LimitNeverSplitsASurrogatePair) {
  EditText e;
  e.SetLimit(2);
  e.ReplaceSel(u"a\U0001F600");
  EXPECT_EQ(e.Text(), u"a");
}

TEST(EditLayout, HardBreaksAndWordWrap) {
  // A width of 0 turns wrapping off, so only the line breaks in the text count, and a break at the
  // very end adds an empty line. At 5 pixels a character, 25 pixels hold five. Spaces at a wrap
  // point belong to neither line.
  struct Case {
    std::u16string text;
    int width;
    std::vector<std::u16string> lines;
  } cases[] = {
      {u"", 0, {u""}},
      {u"one\r\ntwo\nthree", 0, {u"one", u"two", u"three"}},
      {u"end\n", 0, {u"end", u""}},
      {u"aaa bbb ccc", 40, {u"aaa bbb", u"ccc"}},  // 8 characters fit
      {u"abcdefghijkl", 25, {u"abcde", u"fghij", u"kl"}},  // a long word breaks by characters
      {u"ab   cd", 15, {u"ab", u"cd"}},
  };
  for (const Case& c : cases) {
    auto lines = LayoutEditLines(c.text, c.width, kFixed);
    std::vector<std::u16string> got;
    // start and end are offsets into the whole text, with end exclusive and the break characters
    // left out.
    for (const EditLine& l : lines) got.push_back(c.text.substr(l.start, l.end - l.start));
    EXPECT_EQ(got, c.lines) << std::string(c.text.begin(), c.text.end());
  }
  std::u16string text = u"aaa bbb ccc";
  auto lines = LayoutEditLines(text, 40, kFixed);
  EXPECT_EQ(EditLineOf(lines, 9), 1);
  EXPECT_EQ(EditPosAtX(text, lines[0], 12, kFixed), 2);  // nearest boundary to 12 px is 10 px
  // An x far to the right stops at the end of the line, and the result is an offset into the whole
  // text: 11, not 3.
  EXPECT_EQ(EditPosAtX(text, lines[1], 500, kFixed), 11);
}

TEST(ListItems, SortedAddFindAndSelection) {
  ListItems l;
  // Sorting ignores case, which gives Apple, apple, banana, pear at 0 to 3.
  for (const char16_t* t : {u"pear", u"Apple", u"banana", u"apple"}) l.Add(t, true);
  ASSERT_EQ(l.Count(), 4);
  EXPECT_EQ(l.At(0).text, u"Apple");
  EXPECT_EQ(l.At(1).text, u"apple");  // equal texts keep their order of arrival
  EXPECT_EQ(l.At(3).text, u"pear");
  // A start of -1 searches from the first entry.
  EXPECT_EQ(l.FindPrefix(-1, u"BAN"), 2);
  EXPECT_EQ(l.FindPrefix(0, u"app"), 1);  // searches after the start entry
  EXPECT_EQ(l.FindPrefix(1, u"app"), 0);  // and wraps round
  EXPECT_EQ(l.FindExact(-1, u"PEAR"), 3);
  EXPECT_EQ(l.FindExact(-1, u"pea"), -1);
  l.SetCurSel(2);
  // Insert puts the entry at the given index whatever the sort order, which pushes the selected
  // banana from 2 to 3.
  l.Insert(0, u"first");
  EXPECT_EQ(l.CurSel(), 3);  // the selection follows its entry
  l.Remove(3);
  EXPECT_EQ(l.CurSel(), -1);
  // Four entries are left at this point, so index 9 is out of range and nothing is added.
  EXPECT_EQ(l.Insert(9, u"x"), -1);
  l.SetSelected(0, true);
  l.SetSelected(2, true);
  EXPECT_EQ(l.SelectedIndexes(), (std::vector<int>{0, 2}));
  // The ends may come in either order, and the range replaces the earlier selection: entry 0 is no
  // longer in it.
  l.SelectRange(3, 1);
  EXPECT_EQ(l.SelectedIndexes(), (std::vector<int>{1, 2, 3}));
}

TEST(ListItems, TopIndexStaysWithinPage) {
  ListItems l;
  for (int i = 0; i < 10; i++) l.Add(u"x", false);
  // With ten entries and four to a page, the last useful top is 10 - 4 = 6.
  l.SetTopIndex(9, 4);
  EXPECT_EQ(l.TopIndex(), 6);
  l.EnsureVisible(2, 4);
  EXPECT_EQ(l.TopIndex(), 2);
  // Scrolls only as far as needed: entry 8 becomes the last of the four shown, so the top is 8 - 4
  // + 1 = 5.
  l.EnsureVisible(8, 4);
  EXPECT_EQ(l.TopIndex(), 5);
}

TEST(ListViewModel, GeometryAndHitTests) {
  ListViewModel m;
  m.InsertColumn(0, {u"Time", 40, LVCFMT_RIGHT});
  m.InsertColumn(1, {u"Subject", 100, LVCFMT_LEFT});
  for (int i = 0; i < 20; i++) m.InsertRow(i, {});
  // Header height 12, row height 10, top row 3, then the width and height of the view. Row 5 is
  // the third one shown, so it starts at 12 + 2 * 10 = 32.
  ListViewLayout l{12, 10, 3, 150, 100};
  RECT cell = m.CellRect(l, 5, 1);
  EXPECT_EQ(cell.left, 40);
  EXPECT_EQ(cell.right, 140);
  EXPECT_EQ(cell.top, 12 + 2 * 10);
  // y is 37, and (37 - 12) / 10 gives 2 rows below the top row 3, so row 5. x = 50 lies in the
  // second column, which runs from 40 to 140.
  auto hit = m.HitTest(l, POINT{50, 12 + 25});
  EXPECT_EQ(hit.row, 5);
  EXPECT_EQ(hit.column, 1);
  EXPECT_EQ(m.HitTest(l, POINT{5, 5}).flags, (UINT)LVHT_ABOVE);
  EXPECT_EQ(m.HitTest(l, POINT{145, 40}).row, -1);  // right of the last column
  // (100 - 12) / 10 counts whole rows only, so 8, and the largest top row for 20 rows is 20 - 8 =
  // 12.
  EXPECT_EQ(ListViewRowsPerPage(l), 8);
  EXPECT_EQ(ListViewMaxTop(l, 20), 12);
  m.Row(4).state = LVIS_SELECTED;
  m.Row(9).state = LVIS_SELECTED | LVIS_FOCUSED;
  // The search begins after the given row, so -1 includes row 0. LVNI_ABOVE walks upwards instead,
  // again without the starting row.
  EXPECT_EQ(m.NextRow(-1, LVNI_SELECTED), 4);
  EXPECT_EQ(m.NextRow(4, LVNI_SELECTED), 9);
  EXPECT_EQ(m.NextRow(-1, LVNI_FOCUSED), 9);
  EXPECT_EQ(m.NextRow(9, LVNI_SELECTED | LVNI_ABOVE), 4);
  EXPECT_EQ(m.NextRow(-1, LVNI_ALL), 0);
}

TEST(ListViewModel, CellsFollowColumnInsertAndDelete) {
  ListViewModel m;
  m.InsertColumn(0, {u"a", 10, 0});
  m.InsertColumn(1, {u"b", 10, 0});
  m.InsertRow(0, {});
  m.SetText(0, 0, u"A");
  m.SetText(0, 1, u"B");
  // There are only columns 0 and 1 so far, so the text is refused.
  EXPECT_FALSE(m.SetText(0, 2, u"C"));
  // A new column in the middle starts out empty in existing rows and moves "B" from 1 to 2.
  // Deleting column 0 then brings it back to 1.
  m.InsertColumn(1, {u"mid", 10, 0});
  EXPECT_EQ(m.Text(0, 1), u"");
  EXPECT_EQ(m.Text(0, 2), u"B");
  m.DeleteColumn(0);
  EXPECT_EQ(m.Text(0, 1), u"B");
}

TEST(ListViewModel, AnEmptiedListGivesItsRowsBackBlank) {
  ListViewModel m;
  m.InsertColumn(0, {u"a", 10, 0});
  m.InsertColumn(1, {u"b", 10, 0});
  for (int i = 0; i < 2; i++) {
    ListViewRow row = m.SpareRow();
    row.cells = {u"a long first text", u"a long second text"};
    row.lParam = 7 + i;
    row.state = LVIS_SELECTED;
    m.InsertRow(i, std::move(row));
  }
  m.DeleteAllRows();
  EXPECT_EQ(m.RowCount(), 0);
  for (int i = 0; i < 3; i++) {  // the two rows the list had, then a new one
    ListViewRow row = m.SpareRow();
    EXPECT_EQ(row.lParam, 0);
    EXPECT_EQ(row.state, 0u);
    for (const std::u16string& cell : row.cells) EXPECT_TRUE(cell.empty());
    EXPECT_EQ(row.cells.size(), i < 2 ? 2u : 0u);
  }
}

TEST(MonthGrid, WeekdaysAndCellsAgreeOverCenturies) {
  // Day by day from 1601-01-01 (a Monday), the weekday advances by one.
  int weekday = 1;
  // The span of 800 years covers two full 400-year leap cycles, with century years of both kinds.
  // Weekdays count from 0 for Sunday.
  for (int y = 1601; y <= 2400; y++)
    for (int m = 1; m <= 12; m++)
      for (int d = 1; d <= MonthGridLength(y, m); d++) {
        // ASSERT stops at the first wrong day; otherwise one slip could be reported for nearly
        // every later date.
        ASSERT_EQ(WeekdayOf(y, m, d), weekday) << y << "-" << m << "-" << d;
        weekday = (weekday + 1) % 7;
      }
  EXPECT_EQ(WeekdayOf(2026, 12, 18), 5);  // a Friday
  // December 2026 starts on a Tuesday: two leading November days with Sunday first.
  GridDate first = MonthCellDate(2026, 12, 0, 0, 0);
  EXPECT_EQ(first.month, 11);
  EXPECT_EQ(first.day, 29);
  GridDate one = MonthCellDate(2026, 12, 0, 0, 2);
  EXPECT_EQ(one.day, 1);
  // Row 5, column 6 is cell 5 * 7 + 6 = 41. Cell 2 is 1 December, so this is day 40, and 40 - 31
  // gives 9 January.
  GridDate last = MonthCellDate(2026, 12, 0, 5, 6);
  EXPECT_EQ(last.year, 2027);
  EXPECT_EQ(last.month, 1);
  EXPECT_EQ(last.day, 9);
  // With Monday first only one November day leads, so the 1st moves to column 1.
  EXPECT_EQ(MonthCellDate(2026, 12, 1, 0, 1).day, 1);  // Monday first
}

TEST(MonthGrid, ShowableDatesAndMonthSteps) {
  EXPECT_TRUE(IsShowableDate(1601, 1, 1));
  EXPECT_TRUE(IsShowableDate(2024, 2, 29));
  EXPECT_FALSE(IsShowableDate(2023, 2, 29));
  EXPECT_FALSE(IsShowableDate(1600, 12, 31));
  EXPECT_FALSE(IsShowableDate(10000, 1, 1));
  EXPECT_FALSE(IsShowableDate(2024, 13, 1));
  EXPECT_FALSE(IsShowableDate(2024, 4, 31));
  int y = 2026, m = 12;
  EXPECT_TRUE(StepMonth(&y, &m, 1));
  EXPECT_EQ(y, 2027);
  EXPECT_EQ(m, 1);
  // Thirteen months back from January 2027 crosses two year ends and lands in December 2025.
  EXPECT_TRUE(StepMonth(&y, &m, -13));
  EXPECT_EQ(y, 2025);
  EXPECT_EQ(m, 12);
  y = 1601, m = 1;
  // Dates begin in January 1601. A step before that is refused and leaves the year unchanged.
  EXPECT_FALSE(StepMonth(&y, &m, -1));
  EXPECT_EQ(y, 1601);
}

TEST(MonthGrid, HitTestFindsArrowsAndCells) {
  // The 150 is the widest title's width, which the last check compares with the gap between the
  // arrows.
  MonthLayout l = MakeMonthLayout(12, 6, 150, true);
  SIZE size = MonthMinSize(l);
  RECT cell = MonthCellRect(l, size.cx, 2, 3);
  MonthHit hit = MonthHitTest(l, size.cx, POINT{cell.left + 1, cell.top + 1});
  EXPECT_EQ(hit.part, MonthPart::Day);
  EXPECT_EQ(hit.row, 2);
  EXPECT_EQ(hit.column, 3);
  RECT next = MonthArrowRect(l, size.cx, true);
  EXPECT_EQ(MonthHitTest(l, size.cx, POINT{next.left + 2, 2}).part, MonthPart::NextArrow);
  EXPECT_EQ(MonthHitTest(l, size.cx, POINT{3, 3}).part, MonthPart::PrevArrow);
  EXPECT_EQ(MonthHitTest(l, size.cx, POINT{size.cx / 2, size.cy - l.margin - 2}).part, MonthPart::Today);
  EXPECT_LE(next.right, size.cx);
  // The widest title fits between the arrows.
  EXPECT_GE(next.left - MonthArrowRect(l, size.cx, false).right, 150);
}

TEST(ScrollModel, ThumbFollowsPositionAndDragMapsBack) {
  ScrollState s;
  s.min = 0;
  s.max = 99;
  s.page = 10;
  // max is inclusive and the page takes up part of the range, so the last position is 99 - 10 + 1
  // = 90.
  EXPECT_EQ(s.MaxPos(), 90);
  EXPECT_EQ(s.Clamp(500), 90);
  EXPECT_EQ(s.Clamp(-3), 0);
  s.pos = 45;
  ScrollGeometry g = MakeScrollGeometry(s, 200, 13);
  EXPECT_EQ(g.arrow, 13);
  EXPECT_GT(g.thumbLength, 0);
  EXPECT_EQ(ScrollHitPart(g, 2), SB_LINEUP);
  EXPECT_EQ(ScrollHitPart(g, 198), SB_LINEDOWN);
  // The thumb covers thumbStart up to but not including thumbStart + thumbLength: one pixel before
  // it pages up, and the first pixel after it pages down.
  EXPECT_EQ(ScrollHitPart(g, g.thumbStart - 1), SB_PAGEUP);
  EXPECT_EQ(ScrollHitPart(g, g.thumbStart + 1), SB_THUMBTRACK);
  EXPECT_EQ(ScrollHitPart(g, g.thumbStart + g.thumbLength), SB_PAGEDOWN);
  for (int pos : {0, 17, 45, 90}) {
    s.pos = pos;
    ScrollGeometry h = MakeScrollGeometry(s, 200, 13);
    // Positions are rounded to whole pixels and back, so the round trip may be off by one.
    EXPECT_NEAR(ScrollPosFromThumb(s, h, h.thumbStart), pos, 1);
  }
  s.page = 100;  // the page shows everything
  EXPECT_FALSE(s.Scrollable());
  EXPECT_EQ(MakeScrollGeometry(s, 200, 13).thumbLength, 0);
}

TEST(TabStripModel, TabsThatFitNeedNoArrows) {
  TabStripModel strip;
  // The tabs cover 0 to 40, 40 to 90 and 90 to 120, with the right edge exclusive, so x = 39 is
  // tab 0 and x = 40 is tab 1.
  strip.Layout({40, 50, 30}, 200, 13);
  EXPECT_FALSE(strip.Overflows());
  EXPECT_EQ(strip.Room(), 200);
  EXPECT_EQ(strip.Left(1), 40);
  EXPECT_EQ(strip.Right(2), 120);
  EXPECT_TRUE(strip.Shown(2));
  EXPECT_EQ(strip.HitTest(39), 0);
  EXPECT_EQ(strip.HitTest(40), 1);
  EXPECT_EQ(strip.HitTest(150), TabStripModel::kNowhere);  // past the last tab
  EXPECT_EQ(strip.HitTest(-1), TabStripModel::kNowhere);
  EXPECT_FALSE(strip.CanScroll(1));
}

TEST(TabStripModel, OverflowingTabsScrollByWholeTabs) {
  TabStripModel strip;
  strip.Layout(std::vector<int>(8, 50), 240, 13);  // room 214: four whole tabs
  ASSERT_TRUE(strip.Overflows());
  // The two arrows take 2 * 13 from 240. Four tabs need 200 of the 214 left, and a fifth would end
  // at 250.
  EXPECT_EQ(strip.Room(), 214);
  EXPECT_TRUE(strip.Shown(3));
  EXPECT_FALSE(strip.Shown(4));  // cut by the arrows, so not drawn
  EXPECT_EQ(strip.HitTest(205), TabStripModel::kNowhere);
  // The back arrow covers 214 to 226, and the forward arrow starts at 227.
  EXPECT_EQ(strip.HitTest(214), TabStripModel::kArrowBack);
  EXPECT_EQ(strip.HitTest(227), TabStripModel::kArrowForward);
  EXPECT_FALSE(strip.CanScroll(-1));
  int steps = 0;
  while (strip.Scroll(1)) steps++;
  EXPECT_EQ(steps, 4);  // until the last four tabs show
  EXPECT_EQ(strip.First(), 4);
  EXPECT_TRUE(strip.Shown(7));
  // Positions are relative to the first tab shown, so tab 3, just before tab 4, begins at -50.
  EXPECT_EQ(strip.Left(3), -50);
  EXPECT_EQ(strip.HitTest(10), 4);
  strip.EnsureVisible(1);
  EXPECT_EQ(strip.First(), 1);
  strip.EnsureVisible(6);  // as little as needed: 6 becomes the last shown
  EXPECT_EQ(strip.First(), 3);
  strip.Layout(std::vector<int>(8, 50), 1000, 13);  // room for all: back to the start
  EXPECT_FALSE(strip.Overflows());
  EXPECT_EQ(strip.First(), 0);
}

TEST(TabStripModel, ATabWiderThanTheRoomStillShows) {
  TabStripModel strip;
  strip.Layout({300, 20}, 100, 10);
  // The room is 100 - 2 * 10 = 80. The 300-pixel tab can never fit whole, so the whole-tab rule
  // must make an exception for the first tab shown.
  EXPECT_EQ(strip.Room(), 80);
  EXPECT_TRUE(strip.Shown(0));
  EXPECT_EQ(strip.HitTest(50), 0);
  ASSERT_TRUE(strip.Scroll(1));
  strip.EnsureVisible(0);
  EXPECT_EQ(strip.First(), 0);
}

TEST(TrackbarModel, StepsStayInTheRange) {
  TrackbarState s;
  s.min = 0;
  s.max = 240;
  s.pos = 120;
  EXPECT_EQ(s.PageSize(), 48);  // a fifth of the range unless set
  // With a page of 48, 120 gives 72 and 168, while 30 - 48 and 220 + 48 stop at 0 and 240. The two
  // tracking codes leave the position as it is.
  const struct {
    int code, pos, expected;
  } cases[] = {
      {TB_LINEUP, 120, 119},  {TB_LINEDOWN, 120, 121}, {TB_PAGEUP, 120, 72},   {TB_PAGEDOWN, 120, 168},
      {TB_TOP, 120, 0},       {TB_BOTTOM, 120, 240},   {TB_LINEUP, 0, 0},      {TB_PAGEUP, 30, 0},
      {TB_PAGEDOWN, 220, 240}, {TB_LINEDOWN, 240, 240}, {TB_THUMBTRACK, 77, 77}, {TB_ENDTRACK, 77, 77},
  };
  for (const auto& c : cases) {
    s.pos = c.pos;
    EXPECT_EQ(s.Step(c.code), c.expected) << "code " << c.code << " from " << c.pos;
  }
  s.page = 10;
  s.line = 5;
  s.pos = 100;
  EXPECT_EQ(s.Step(TB_PAGEDOWN), 110);
  EXPECT_EQ(s.Step(TB_LINEUP), 95);
  s.min = 50;
  EXPECT_EQ(s.Clamp(3), 50);
}

TEST(TrackbarModel, ThumbFollowsThePositionAndADragMapsBack) {
  // At width 224 the travel is shorter than the 240 steps, so some positions share a pixel and the
  // exact round trip is not required of them.
  for (int width : {224, 448, 100}) {
    TrackbarState s;
    s.max = width == 100 ? 40 : 240;
    const TrackbarGeometry g = MakeTrackbarGeometry(width, 30, 11, 21, 4);
    // The thumb stays inside the control at both ends.
    s.pos = s.min;
    EXPECT_EQ(TrackbarThumbRect(s, g).left, 0) << width;
    s.pos = s.max;
    EXPECT_EQ(TrackbarThumbRect(s, g).right, width) << width;
    int lastCenter = -1;
    for (int pos = s.min; pos <= s.max; pos++) {
      const int center = TrackbarCenter(s, g, pos);
      // Equal centres are allowed, but a higher position must not lie further left.
      EXPECT_GE(center, lastCenter);
      lastCenter = center;
      // Where there is a pixel for every position, dragging there gives it back.
      if (g.travelRight - g.travelLeft >= s.max - s.min) {
        EXPECT_EQ(TrackbarPosFromCenter(s, g, center), pos) << width;
      }
    }
    EXPECT_EQ(TrackbarPosFromCenter(s, g, -50), s.min);
    EXPECT_EQ(TrackbarPosFromCenter(s, g, width + 50), s.max);
  }
}

TEST(TrackbarModel, ATapOnTheThumbDragsAndBesideItPages) {
  TrackbarState s;
  s.max = 100;
  s.pos = 50;
  const TrackbarGeometry g = MakeTrackbarGeometry(200, 30, 11, 21, 4);
  const RECT thumb = TrackbarThumbRect(s, g);
  EXPECT_EQ(thumb.bottom - thumb.top, 21);
  // Below the thumb there must be room for a gap of 1 and ticks of 4 within the height of 30.
  EXPECT_LE(thumb.bottom + 1 + 4, 30);  // the ticks fit below
  const int y = (thumb.top + thumb.bottom) / 2;
  // The left edge belongs to the thumb and the right edge does not, so x = thumb.right already
  // pages down.
  EXPECT_EQ(TrackbarHitTest(s, g, POINT{thumb.left, y}), TB_THUMBTRACK);
  EXPECT_EQ(TrackbarHitTest(s, g, POINT{thumb.left - 1, y}), TB_PAGEUP);
  EXPECT_EQ(TrackbarHitTest(s, g, POINT{thumb.right, y}), TB_PAGEDOWN);
  EXPECT_EQ(TrackbarHitTest(s, g, POINT{thumb.left + 2, thumb.bottom + 2}), TB_PAGEUP);  // below the thumb, left of its centre
  EXPECT_LT(g.channel.top, y);
  EXPECT_GT(g.channel.bottom, y);
}

}  // namespace
