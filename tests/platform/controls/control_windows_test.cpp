// The control windows driven through the stylus and key routing of the
// window manager: what they hold, what they tell their owner, what the
// screen shows and what the dump reports.
#include <gtest/gtest.h>

#include "platform/controls/control_common.h"
#include "tests/platform/controls/control_test_util.h"

namespace {

// Each test builds a control under a fresh owner window, drives it with taps, keys or plain
// messages, and then checks the outcome from several sides. Message results give the control's own
// state, CountNotices gives what reached the owner, DumpOf gives the JSON report looked up by
// control id, and ScreenPixel gives what was painted. Tap positions go through OnScreen, which
// takes client coordinates, including ones just outside the client area where a scroll bar sits.
// Notice counts add up within a test, so later expectations include the earlier ones. Pump has to
// run before pixels are read, because painting waits for the message loop.
class Controls : public ::testing::Test {
 protected:
  void SetUp() override { owner = MakeOwner(); }
  // Shift is released here as well, so a test that ends with it held cannot change how the next
  // test's taps and keys are read.
  void TearDown() override {
    SetKeyDown(VK_SHIFT, false);
    DestroyWindow(owner);
    Pump();
  }
  // ListViewTest also builds on this window, so its SetUp has to run the base SetUp before it
  // makes the list.
  HWND owner = nullptr;
};

TEST_F(Controls, EditTakesTypingSelectionAndLimit) {
  HWND edit = MakeControl(owner, WC_EDIT, WS_BORDER | ES_AUTOHSCROLL, 10, 10, 120, 22, 100);
  Tap(OnScreen(edit, 5, 5));
  ASSERT_EQ(GetFocus(), edit);
  EXPECT_EQ(CountNotices(EN_SETFOCUS), 1);
  Type(u"Hello");
  EXPECT_EQ(WindowText(edit), u"Hello");
  // One change notice per typed character: five letters, five notices.
  EXPECT_EQ(CountNotices(EN_CHANGE), 5);
  // Shift+Left twice selects "lo"; typing replaces it; Backspace deletes.
  SetKeyDown(VK_SHIFT, true);
  Key(VK_LEFT);
  Key(VK_LEFT);
  SetKeyDown(VK_SHIFT, false);
  // The caret went from 5 back to 3 while the other end stayed at 5. EM_GETSEL reports the lower
  // end first, whichever way the selection was made.
  DWORD start = 0, end = 0;
  SendMessageW(edit, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
  EXPECT_EQ(start, 3u);
  EXPECT_EQ(end, 5u);
  // "p" replaces the selected "lo" to give "Help", "!" makes it "Help!", and the backspace takes
  // the "!" off again.
  Type(u"p!\b");
  EXPECT_EQ(WindowText(edit), u"Help");
  // Home puts the caret at 0, so Delete removes the "H" after it.
  Key(VK_HOME);
  Key(VK_DELETE);
  EXPECT_EQ(WindowText(edit), u"elp");
  // The limit cuts what does not fit and says so.
  SendMessageW(edit, EM_LIMITTEXT, 5, 0);
  // The caret goes behind the three characters of "elp". With a limit of 5 there is room for "x"
  // and "y", and "z" is refused.
  SendMessageW(edit, EM_SETSEL, 3, 3);
  Type(u"xyz");
  EXPECT_EQ(WindowText(edit), u"elpxy");
  // Only a lower bound is checked, so the test does not fix how often the refusal is reported.
  EXPECT_GE(CountNotices(EN_MAXTEXT), 1);
  // The dump reports the same text the control holds.
  EXPECT_EQ(DumpOf(100)["text"], "elpxy");
  // Read-only refuses typing.
  SendMessageW(edit, EM_SETREADONLY, TRUE, 0);
  // 0 to -1 selects the whole text, so an edit that ignored read-only would end up holding just
  // "q".
  SendMessageW(edit, EM_SETSEL, 0, -1);
  Type(u"q");
  EXPECT_EQ(WindowText(edit), u"elpxy");
  // The tap and the explicit SetFocus together must cost the edit its focus exactly once.
  Tap(OnScreen(owner, 200, 300));
  SetFocus(owner);
  Pump();
  EXPECT_EQ(CountNotices(EN_KILLFOCUS), 1);
}

// Covers the two ways an edit deals with text wider than itself: a single line scrolls sideways to
// follow the caret, a multiline one wraps and scrolls by lines.
TEST_F(Controls, EditScrollsLongTextSidewaysAndWrapsLines) {
  HWND edit = MakeControl(owner, WC_EDIT, ES_AUTOHSCROLL, 10, 10, 60, 20, 101);
  SetFocus(edit);
  Type(u"a long line that cannot fit in sixty pixels");
  RECT r;
  GetClientRect(edit, &r);
  // EM_POSFROMCHAR packs x in the low word and y in the high word. The casts to SHORT below
  // matter: without them an x left of the client area would read as a large positive number.
  const LRESULT first = SendMessageW(edit, EM_POSFROMCHAR, 0, 0);
  // The index is that of the last character, one less than the length, so the message is asked
  // about a character that exists.
  const LRESULT last = SendMessageW(edit, EM_POSFROMCHAR, WindowText(edit).size() - 1, 0);
  EXPECT_LT((SHORT)LOWORD(first), 0);  // the start scrolled out at the left
  EXPECT_LT((SHORT)LOWORD(last), r.right);
  // Home moves the caret to the start, and the view has to scroll back with it.
  Key(VK_HOME);
  EXPECT_GE((SHORT)LOWORD(SendMessageW(edit, EM_POSFROMCHAR, 0, 0)), 0);

  HWND memo = MakeControl(owner, WC_EDIT, ES_MULTILINE | WS_VSCROLL, 10, 40, 80, 40, 102);
  SetWindowTextW(memo, u"one two three four five six seven eight nine ten eleven twelve");
  // The text has no line breaks, so more than one line can only come from wrapping at the 80-pixel
  // width.
  const int lines = (int)SendMessageW(memo, EM_GETLINECOUNT, 0, 0);
  EXPECT_GT(lines, 3);
  // EM_GETLINE copies the asked line (the buffer's first word is its size),
  // and a line number outside the text copies nothing.
  for (int line : {0, lines, -1}) {
    // The size word says 63 of the 64 elements. EM_GETLINE adds no terminator, so the string below
    // is built from the returned length and not from a closing zero.
    WCHAR buffer[64] = {};
    *(WORD*)buffer = 63;
    // Lines count from 0, so "lines" is the first index past the end. -1 turns into a huge
    // unsigned value in the WPARAM and must be refused as well.
    const LRESULT n = SendMessageW(memo, EM_GETLINE, (WPARAM)line, (LPARAM)buffer);
    if (line == 0) {
      EXPECT_EQ(std::u16string(buffer, (size_t)n).substr(0, 3), u"one");
    } else {
      EXPECT_EQ(n, 0);
    }
  }
  SetFocus(memo);
  // With Ctrl held, End goes to the end of the whole text instead of the current line, which
  // forces the memo to scroll.
  SetKeyDown(VK_CONTROL, true);
  Key(VK_END);
  SetKeyDown(VK_CONTROL, false);
  EXPECT_GT(SendMessageW(memo, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  // The bar's position is counted in lines, so it must equal the first visible line.
  EXPECT_EQ(GetScrollPos(memo, SB_VERT), (int)SendMessageW(memo, EM_GETFIRSTVISIBLELINE, 0, 0));

  // Right-aligned text that fits ends at the right edge.
  HWND right = MakeControl(owner, WC_EDIT, ES_RIGHT, 10, 90, 100, 20, 103, u"42");
  GetClientRect(right, &r);
  // Two digits are far narrower than half of the 100-pixel control, so a first character beyond
  // the middle shows that the text was pushed right.
  EXPECT_GT((SHORT)LOWORD(SendMessageW(right, EM_POSFROMCHAR, 0, 0)), r.right / 2);
}

TEST_F(Controls, ListBoxSortsFindsSelectsAndScrolls) {
  // LBS_SORT orders without regard to case: Alpha, bravo, charlie, delta, echo, foxtrot, golf,
  // hotel. The indexes expected below follow that order, not the order of adding.
  HWND list = MakeControl(owner, WC_LISTBOX, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER, 10, 10, 100, 60, 200);
  for (const char16_t* t : {u"delta", u"Alpha", u"charlie", u"bravo", u"echo", u"foxtrot", u"golf", u"hotel"})
    SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)t);
  EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 8);
  // A start of -1 searches from the first entry. The search matches a beginning in either case, so
  // "CHA" finds "charlie" at 2.
  EXPECT_EQ(SendMessageW(list, LB_FINDSTRING, (WPARAM)-1, (LPARAM)u"CHA"), 2);
  EXPECT_EQ(SendMessageW(list, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)u"bravo"), 1);
  // "brav" is only the start of an entry, which the exact search must not accept.
  EXPECT_EQ(SendMessageW(list, LB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)u"brav"), LB_ERR);
  const int itemHeight = (int)SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
  // One and a half item heights down is the middle of row 1, clear of the borders between rows.
  Tap(OnScreen(list, 10, itemHeight + itemHeight / 2));
  EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 1);
  EXPECT_EQ(CountNotices(LBN_SELCHANGE), 1);
  WCHAR text[32];
  SendMessageW(list, LB_GETTEXT, 1, (LPARAM)text);
  EXPECT_EQ(std::u16string(text), u"bravo");
  // More entries than fit: the bar shows, and its down arrow scrolls a line.
  ASSERT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
  RECT r;
  // The client area leaves out the bar, so three pixels past its right edge is inside the bar, and
  // three above its bottom is on the down arrow.
  GetClientRect(list, &r);
  Tap(OnScreen(list, r.right + 3, r.bottom - 3));
  EXPECT_EQ(SendMessageW(list, LB_GETTOPINDEX, 0, 0), 1);
  nlohmann::json dump = DumpOf(200);
  // The dump lists entries from the start of the list, not from the first visible one: "Alpha"
  // stays items[0] although the top index is now 1.
  EXPECT_EQ(dump["items"][0], "Alpha");
  // Scrolling moves the view only; the entry picked before it stays selected.
  EXPECT_EQ(dump["selected"], 1);
  EXPECT_EQ(dump["top"], 1);
}

TEST_F(Controls, MultipleSelectionListTogglesEntries) {
  HWND list = MakeControl(owner, WC_LISTBOX, LBS_MULTIPLESEL, 10, 10, 100, 100, 201);
  for (const char16_t* t : {u"a", u"b", u"c", u"d"}) SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)t);
  const int h = (int)SendMessageW(list, LB_GETITEMHEIGHT, 0, 0);
  // The taps hit rows 0, 2, 3 and 2 again. The second hit on row 2 clears it, which leaves 0 and
  // 3.
  Tap(OnScreen(list, 5, h / 2));
  Tap(OnScreen(list, 5, 2 * h + h / 2));
  Tap(OnScreen(list, 5, 3 * h + h / 2));
  Tap(OnScreen(list, 5, 2 * h + h / 2));  // off again
  int selected[4] = {};
  // The 4 is the capacity of the array and the result is the number of indexes written. The test
  // stops on a wrong count, since the elements are read next.
  ASSERT_EQ(SendMessageW(list, LB_GETSELITEMS, 4, (LPARAM)selected), 2);
  EXPECT_EQ(selected[0], 0);
  EXPECT_EQ(selected[1], 3);
  EXPECT_EQ(SendMessageW(list, LB_GETSELCOUNT, 0, 0), 2);
  EXPECT_EQ(SendMessageW(list, LB_SETCURSEL, 1, 0), LB_ERR);  // not for multiple selection

  // Extended selection: a tap selects one entry, a shift-tap the range from it.
  HWND extended = MakeControl(owner, WC_LISTBOX, LBS_EXTENDEDSEL, 120, 10, 100, 100, 202);
  for (const char16_t* t : {u"a", u"b", u"c", u"d"}) SendMessageW(extended, LB_ADDSTRING, 0, (LPARAM)t);
  // This plain tap sets the fixed end of the range at row 3. The shift-tap on row 1 then selects
  // from 1 to 3, so the range also works upwards. The item height measured on the first list is
  // reused here.
  Tap(OnScreen(extended, 5, 3 * h + h / 2));
  SetKeyDown(VK_SHIFT, true);
  Tap(OnScreen(extended, 5, h + h / 2));
  SetKeyDown(VK_SHIFT, false);
  EXPECT_EQ(DumpOf(202)["selected"], nlohmann::json({1, 2, 3}));
  // Without shift, a tap drops the range and starts over with one entry.
  Tap(OnScreen(extended, 5, h / 2));
  EXPECT_EQ(DumpOf(202)["selected"], nlohmann::json({0}));
}

TEST_F(Controls, DropDownListPicksByStylus) {
  // For a combo box the height passed at creation covers the dropped list too, so 120 is not the
  // height of the closed control.
  HWND combo = MakeControl(owner, WC_COMBOBOX, CBS_DROPDOWNLIST, 10, 10, 120, 120, 300);
  for (const char16_t* t : {u"minute(s)", u"hours(s)", u"days(s)", u"weeks(s)"})
    SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)t);
  RECT wr;
  GetWindowRect(combo, &wr);
  EXPECT_LT(wr.bottom - wr.top, 40);  // the extra height went to the list
  Tap(OnScreen(combo, 20, 5));
  ASSERT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(CountNotices(CBN_DROPDOWN), 1);
  COMBOBOXINFO info = {};
  // The size field tells GetComboBoxInfo which structure it was given and has to be set before the
  // call.
  info.cbSize = sizeof(COMBOBOXINFO);
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  ASSERT_TRUE(IsWindowVisible(info.hwndList));
  RECT lr;
  GetWindowRect(info.hwndList, &lr);
  // The list may share one pixel line with the combo's bottom border, hence the -1.
  EXPECT_GE(lr.top, wr.bottom - 1);
  const int h = (int)SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0);
  // Two and a half item heights down is the middle of row 2, "days(s)".
  Tap(OnScreen(info.hwndList, 10, 2 * h + h / 2));
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_FALSE(IsWindowVisible(info.hwndList));
  EXPECT_EQ(WindowText(combo), u"days(s)");
  // One pick gives one selection change, one accepted end and one close. A second count of any of
  // them would mean the pick was handled twice.
  EXPECT_EQ(CountNotices(CBN_SELCHANGE), 1);
  EXPECT_EQ(CountNotices(CBN_SELENDOK), 1);
  EXPECT_EQ(CountNotices(CBN_CLOSEUP), 1);
  nlohmann::json dump = DumpOf(300);
  EXPECT_EQ(dump["selected"], 2);
  EXPECT_EQ(dump["text"], "days(s)");
  // A tap outside an open list closes it and keeps the selection.
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  // The open list holds the mouse capture, so it gets to see this tap although the tap lands on
  // the owner.
  Tap(OnScreen(owner, 200, 300));
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(CountNotices(CBN_SELENDCANCEL), 1);
  // Keys step the selection of a closed list.
  SetFocus(combo);
  Key(VK_DOWN);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 3);
  // One change from the stylus pick above and one from this key step. The cancelled list in
  // between added none.
  EXPECT_EQ(CountNotices(CBN_SELCHANGE), 2);
}

// The dropped list is a window of its own that holds the capture. Left behind by its combo, it
// would go on swallowing input.
TEST_F(Controls, DestroyingAnOpenComboTakesItsListAlong) {
  HWND combo = MakeControl(owner, WC_COMBOBOX, CBS_DROPDOWNLIST, 10, 10, 120, 120, 302);
  SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)u"one");
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  COMBOBOXINFO info = {};
  info.cbSize = sizeof(COMBOBOXINFO);
  // The list's handle is fetched while the combo exists, because after DestroyWindow there is no
  // combo left to ask.
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  ASSERT_EQ(GetCapture(), info.hwndList);
  DestroyWindow(combo);
  Pump();
  EXPECT_FALSE(IsWindow(info.hwndList));
  EXPECT_EQ(GetCapture(), nullptr);
  Tap(OnScreen(owner, 50, 50));  // input goes on as usual
}

// A press on the list's own scroll bar lies outside its client area, yet it must not be taken for
// a tap outside that closes the list.
TEST_F(Controls, ScrollingAnOpenListKeepsItOpen) {
  HWND combo = MakeControl(owner, WC_COMBOBOX, CBS_DROPDOWNLIST, 10, 10, 120, 80, 303);
  for (int i = 0; i < 48; i++) {
    // One entry per half hour: i = 0 gives "0:00", i = 1 gives "0:30" and i = 47 gives "23:30".
    std::u16string t = Utf8ToWide(std::to_string(i / 2) + (i % 2 ? ":30" : ":00"));
    SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)t.c_str());
  }
  SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
  Pump();
  COMBOBOXINFO info = {};
  info.cbSize = sizeof(COMBOBOXINFO);
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  RECT client;
  GetClientRect(info.hwndList, &client);
  Tap(OnScreen(info.hwndList, client.right + 3, client.bottom - 3));  // the bar's down arrow
  EXPECT_EQ(SendMessageW(info.hwndList, LB_GETTOPINDEX, 0, 0), 1);
  EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  const int h = (int)SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0);
  Tap(OnScreen(info.hwndList, 10, h / 2));  // the first row shown is entry 1
  EXPECT_EQ(WindowText(combo), u"0:30");
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
}

TEST_F(Controls, DropDownComboEditsAndFinds) {
  HWND combo = MakeControl(owner, WC_COMBOBOX, CBS_DROPDOWN, 10, 10, 120, 100, 301);
  for (const char16_t* t : {u"0", u"5", u"10", u"15"}) SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)t);
  EXPECT_EQ(SendMessageW(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)u"10"), 2);
  // "10" and "15" both start with "1"; the search from the top stops at the first of them, index
  // 2.
  EXPECT_EQ(SendMessageW(combo, CB_FINDSTRING, (WPARAM)-1, (LPARAM)u"1"), 2);
  // The editable combo has a child edit, and the tap and the typing go to that child while the
  // notices come from the combo.
  HWND edit = GetDlgItem(combo, IDC_COMBO_EDIT);
  ASSERT_TRUE(edit);
  Tap(OnScreen(edit, 5, 5));
  EXPECT_EQ(CountNotices(CBN_SETFOCUS), 1);
  Type(u"20");
  EXPECT_EQ(WindowText(combo), u"20");
  // Two typed characters, two notices. The count is taken again after CB_SETCURSEL to show that a
  // change of text from code adds none.
  EXPECT_EQ(CountNotices(CBN_EDITCHANGE), 2);
  SendMessageW(combo, CB_SETCURSEL, 1, 0);
  EXPECT_EQ(WindowText(combo), u"5");
  EXPECT_EQ(CountNotices(CBN_EDITCHANGE), 2);  // not the user's typing
  WCHAR text[8];
  // The result is the length of the copied text without its terminator, 2 for "15".
  EXPECT_EQ(SendMessageW(combo, CB_GETLBTEXT, 3, (LPARAM)text), 2);
  EXPECT_EQ(std::u16string(text), u"15");
  SendMessageW(combo, CB_LIMITTEXT, 2, 0);
  // The range 0 to -1 selects the "5" left by CB_SETCURSEL, so typing replaces it. With the limit
  // of 2, "1" and "2" go in and "3" is refused.
  SendMessageW(combo, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  Type(u"123");
  EXPECT_EQ(WindowText(combo), u"12");
  SetFocus(owner);
  Pump();
  EXPECT_EQ(CountNotices(CBN_KILLFOCUS), 1);
}

TEST_F(Controls, EditableComboAsAFormUsesIt) {
  // CBS_SORT gives home, Office, Room 1, Room 12 at 0 to 3. "Room 1" right before "Room 12" is the
  // pair that tells exact search from prefix search.
  HWND location = MakeControl(owner, WC_COMBOBOX, CBS_DROPDOWN | CBS_SORT, 10, 10, 150, 100, 305);
  for (const char16_t* t : {u"Room 12", u"Office", u"Room 1", u"home"}) SendMessageW(location, CB_ADDSTRING, 0, (LPARAM)t);
  // Exact search: the whole text (any case), never a longer entry that starts with it.
  EXPECT_EQ(SendMessageW(location, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)u"Room 1"), 2);
  EXPECT_EQ(SendMessageW(location, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)u"room 12"), 3);
  EXPECT_EQ(SendMessageW(location, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)u"Room"), CB_ERR);
  COMBOBOXINFO info = {};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetComboBoxInfo(location, &info));
  HWND edit = info.hwndItem;
  // The edit part has to be a window of its own, or the margin messages below would go to the
  // combo itself.
  ASSERT_NE(edit, location);
  // One pixel of margin on each side of the edit part.
  SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(1, 1));
  EXPECT_EQ(SendMessageW(edit, EM_GETMARGINS, 0, 0), MAKELONG(1, 1));
  RECT area, client;
  // The formatting area is the client area less the margins, so it starts at 1 and ends one pixel
  // before the right edge.
  SendMessageW(edit, EM_GETRECT, 0, (LPARAM)&area);
  GetClientRect(edit, &client);
  EXPECT_EQ(area.left, 1);
  EXPECT_EQ(area.right, client.right - 1);
  // The caret to the end of the text: the selection starts at its length with no end.
  SendMessageW(location, CB_SETCURSEL, 3, 0);
  SetFocus(location);
  SendMessageW(location, CB_SETEDITSEL, 0, MAKELPARAM(7, -1));
  DWORD start = 0, end = 0;
  // The selection comes back twice, through the two pointers and packed into the result as start
  // and end.
  EXPECT_EQ(SendMessageW(location, CB_GETEDITSEL, (WPARAM)&start, (LPARAM)&end), MAKELONG(7, 7));
  EXPECT_EQ(start, 7u);
  EXPECT_EQ(end, 7u);
  // The list dropped from code keeps the typing in the edit part; a pick fills it.
  SendMessageW(location, CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_TRUE(SendMessageW(location, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(GetFocus(), edit);
  const int h = (int)SendMessageW(info.hwndList, LB_GETITEMHEIGHT, 0, 0);
  // One and a half item heights down is row 1, "Office".
  Tap(OnScreen(info.hwndList, 10, 1 * h + h / 2));
  EXPECT_EQ(WindowText(location), u"Office");
  EXPECT_EQ(CountNotices(CBN_CLOSEUP), 1);
  EXPECT_EQ(GetFocus(), edit);
  // The caret goes behind the six letters of "Office", so the typed " 2" is appended and replaces
  // nothing.
  SendMessageW(location, CB_SETEDITSEL, 0, MAKELPARAM(6, -1));
  Type(u" 2");
  EXPECT_EQ(WindowText(location), u"Office 2");
  // A digits-only edit part takes digits and drops the rest.
  HWND amount = MakeControl(owner, WC_COMBOBOX, CBS_DROPDOWN, 10, 40, 60, 100, 306);
  HWND amountEdit = GetDlgItem(amount, IDC_COMBO_EDIT);
  // The style is added after the edit part was created, so the edit must look at its current style
  // when a character arrives.
  SetWindowLongW(amountEdit, GWL_STYLE, GetWindowLongW(amountEdit, GWL_STYLE) | ES_NUMBER);
  SetFocus(amount);
  // "x" and the space are dropped one by one, and the digits around them still go in.
  Type(u"1x2 ");
  EXPECT_EQ(WindowText(amount), u"12");
}

// Adds a report list of two columns and twenty rows. The rows overflow its height, so the bar is
// there from the start, and the tests below rely on these sizes and texts.
class ListViewTest : public Controls {
 protected:
  void SetUp() override {
    Controls::SetUp();
    list = MakeControl(owner, WC_LISTVIEW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER, 0, 20, 200,
                       120, 400);
    // The first value is the mask of styles to change, the second their new state.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    const char16_t* names[] = {u"Time", u"Subject"};
    for (int c = 0; c < 2; c++) {
      LVCOLUMNW col = {};
      col.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
      col.fmt = c == 0 ? LVCFMT_RIGHT : LVCFMT_LEFT;
      // The columns cover x from 0 to 60 and from 60 to 180. The tests choose their tap and pixel
      // positions by these widths.
      col.cx = c == 0 ? 60 : 120;
      col.pszText = (LPWSTR)names[c];
      SendMessageW(list, LVM_INSERTCOLUMNW, c, (LPARAM)&col);
    }
    for (int r = 0; r < 20; r++) {
      // Half-hour steps from 8:00: r = 3 gives 8 + 3 / 2 = 9 and ":30", so "9:30".
      std::u16string time = Utf8ToWide(std::to_string(8 + r / 2) + (r % 2 ? ":30" : ":00"));
      std::u16string subject = Utf8ToWide("Meeting " + std::to_string(r));
      LVITEMW item = {};
      item.mask = LVIF_TEXT | LVIF_PARAM;
      item.iItem = r;
      item.pszText = (LPWSTR)time.c_str();
      // The parameter differs from the row index, so a test that reads 1003 knows it got the
      // parameter and not the index.
      item.lParam = 1000 + r;
      SendMessageW(list, LVM_INSERTITEMW, 0, (LPARAM)&item);
      // The second cell can be filled only once its row exists, so this follows the insert.
      ListView_SetItemText(list, r, 1, subject.c_str());
    }
    Pump();
  }
  // The rectangle is in the list's client coordinates and moves as the list scrolls, so it has to
  // be fetched again after a scroll.
  RECT Row(int row, int code = LVIR_BOUNDS) {
    RECT r = {};
    ListView_GetItemRect(list, row, &r, code);
    return r;
  }
  HWND list = nullptr;
};

TEST_F(ListViewTest, TapSelectsRowAndCustomDrawColoursShow) {
  // The owner's custom drawing takes its row colours from this list. The entry is added before the
  // repaint is asked for, so that the paint finds it.
  CustomRowColors().push_back({1, RGB(255, 0, 0)});
  InvalidateRect(list, nullptr, FALSE);
  Pump();
  const RECT row1 = Row(1), row3 = Row(3);
  // x = 100 lies in the Subject column. The row is selected from there because of the full-row
  // style set in SetUp.
  Tap(OnScreen(list, 100, row3.top + 2));
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 3);
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_FOCUSED), 3);
  EXPECT_EQ(ListView_GetItemState(list, 3, LVIS_SELECTED), (UINT)LVIS_SELECTED);
  EXPECT_GE(CountNotices(LVN_ITEMCHANGED), 1);
  ASSERT_EQ(CountNotices(NM_CLICK), 1);
  Pump();
  // The owner's colour fills row 1 (away from its text); the tapped row is highlighted.
  const POINT red = OnScreen(list, 175, (row1.top + row1.bottom) / 2);
  // Screen pixels read as 0xRRGGBB while a COLORREF keeps red in the low byte. RGB(255, 0, 0)
  // therefore shows as 0xFF0000, and Rgb makes the same conversion for the highlight colour below.
  EXPECT_EQ(ScreenPixel(red.x, red.y), 0xFF0000u);
  const POINT sel = OnScreen(list, 175, (row3.top + row3.bottom) / 2);
  EXPECT_EQ(ScreenPixel(sel.x, sel.y), Rgb(GetSysColor(COLOR_HIGHLIGHT)));
  EXPECT_FALSE(PostPaintedRows().empty());
  // The dump holds the same columns, cells and selection.
  nlohmann::json dump = DumpOf(400);
  EXPECT_EQ(dump["columns"], nlohmann::json({"Time", "Subject"}));
  EXPECT_EQ(dump["rows"][3], nlohmann::json({"9:30", "Meeting 3"}));
  EXPECT_EQ(dump["selected"], nlohmann::json({3}));
  // Item parameter and text read back; the header is above row 0.
  LVITEMW item = {};
  WCHAR text[32];
  item.mask = LVIF_PARAM | LVIF_TEXT;
  item.iItem = 3;
  // The text asked for is that of column 1, while the parameter belongs to the row as a whole:
  // 1000 + 3.
  item.iSubItem = 1;
  item.pszText = text;
  item.cchTextMax = 32;
  ASSERT_TRUE(ListView_GetItem(list, &item));
  EXPECT_EQ(item.lParam, 1003);
  EXPECT_EQ(std::u16string(text), u"Meeting 3");
  // The header takes up the top of the client area, so row 0 starts below y = 0.
  EXPECT_GT(Row(0).top, 0);
}

TEST_F(ListViewTest, RowsThatOverflowScroll) {
  ASSERT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
  const int page = ListView_GetCountPerPage(list);
  EXPECT_LT(page, 20);
  EXPECT_EQ(ListView_GetTopIndex(list), 0);
  ListView_EnsureVisible(list, 19, FALSE);
  // With the last row at the bottom, the page shows rows 20 - page to 19.
  EXPECT_EQ(ListView_GetTopIndex(list), 20 - page);
  ListView_Scroll(list, 0, -10);  // less than a row still moves one
  EXPECT_EQ(ListView_GetTopIndex(list), 19 - page);
  // The bar's up arrow, then hit tests on the scrolled rows.
  RECT client;
  GetClientRect(list, &client);
  Tap(OnScreen(list, client.right + 3, 3));
  const int top = ListView_GetTopIndex(list);
  EXPECT_EQ(top, 18 - page);
  LVHITTESTINFO hit = {};
  // x = 130 falls in the Subject column. The y is taken from the row's current rectangle, so the
  // test also covers the offset caused by scrolling.
  hit.pt = POINT{130, Row(top + 1).top + 1};
  EXPECT_EQ(ListView_SubItemHitTest(list, &hit), top + 1);
  EXPECT_EQ(hit.iSubItem, 1);
  EXPECT_EQ(DumpOf(400)["top"], top);
  // Fewer rows than fit: the bar goes away.
  for (int r = 19; r >= 3; r--) ListView_DeleteItem(list, r);
  EXPECT_FALSE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(ListView_GetTopIndex(list), 0);
}

TEST_F(ListViewTest, HoldingTheScrollArrowKeepsScrolling) {
  RECT client;
  GetClientRect(list, &client);
  const POINT arrow = OnScreen(list, client.right + 3, client.bottom - 3);
  // The stylus goes down and stays down, which Tap would not allow. The first step comes with the
  // press itself, before the clock moves.
  InjectStylus(kStylusDown, arrow.x, arrow.y);
  Pump();
  EXPECT_EQ(ListView_GetTopIndex(list), 1);
  ClockAdvance(300);  // the pause, then a step every 50 ms
  Pump();
  for (int i = 0; i < 3; i++) {
    // The clock moves one step at a time with a Pump after each. The total is 1 for the press, 1
    // after the pause and 3 here, which makes 5.
    ClockAdvance(50);
    Pump();
  }
  EXPECT_EQ(ListView_GetTopIndex(list), 5);
  InjectStylus(kStylusUp, arrow.x, arrow.y);
  Pump();
  // A second at 50 ms a step would add many rows if the repeat were still running after the
  // release.
  ClockAdvance(1000);
  Pump();
  EXPECT_EQ(ListView_GetTopIndex(list), 5);
}

TEST_F(ListViewTest, NonClientTapsReachTheBar) {
  // A windows layer that reports taps outside the client area as non-client
  // messages gets the same scrolling.
  RECT client;
  GetClientRect(list, &client);
  const POINT arrow = OnScreen(list, client.right + 3, client.bottom - 3);
  // The non-client press carries screen coordinates and the release below client coordinates, as
  // those messages define. The list must read each in its own system to hit the same arrow.
  SendMessageW(list, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(arrow.x, arrow.y));
  SendMessageW(list, WM_LBUTTONUP, 0, MAKELPARAM(client.right + 3, client.bottom - 3));
  EXPECT_EQ(ListView_GetTopIndex(list), 1);
  // The release has to give the capture back, or later input would keep going to this list.
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ListViewTest, NothingPaintsWhileRedrawIsOff) {
  ListView_DeleteAllItems(list);
  Pump();
  ASSERT_FALSE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
  RECT wr;
  GetWindowRect(list, &wr);
  const POINT bar{wr.right - 5, (wr.top + wr.bottom) / 2};
  const uint32_t before = ScreenPixel(bar.x, bar.y);
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  for (int r = 0; r < 30; r++) {
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = r;
    item.pszText = (LPWSTR)u"row";
    ListView_InsertItem(list, &item);
  }
  Pump();
  EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(ScreenPixel(bar.x, bar.y), before);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  Pump();
  EXPECT_NE(ScreenPixel(bar.x, bar.y), before);  // now the bar shows
  // with the numbers of every row inserted meanwhile
  SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  ASSERT_TRUE(GetScrollInfo(list, SB_VERT, &si));
  EXPECT_EQ(si.nMax, 29);
  EXPECT_EQ((int)si.nPage, ListView_GetCountPerPage(list));
}

TEST_F(ListViewTest, ColumnsAutosizeAndStatesFollowMessages) {
  ListView_SetColumnWidth(list, 1, LVSCW_AUTOSIZE);
  const int fitted = ListView_GetColumnWidth(list, 1);
  TextMeasurer m(nullptr);
  // The fitted width has to exceed the bare text width, since a cell needs some room around its
  // text.
  EXPECT_GT(fitted, m.Width(u"Meeting 19"));
  ListView_SetColumnWidth(list, 1, LVSCW_AUTOSIZE_USEHEADER);  // the last column fills the width
  RECT client;
  GetClientRect(list, &client);
  // 60 is the width column 0 got in SetUp; the two columns together fill the client area exactly.
  EXPECT_EQ(60 + ListView_GetColumnWidth(list, 1), client.right);
  // A record holding only mask and fmt sets the alignment of column 0.
  struct {
    UINT mask;
    int fmt;
  } fmtOnly = {LVCF_FMT, LVCFMT_LEFT};
  EXPECT_TRUE(SendMessageW(list, LVM_SETCOLUMNW, 0, (LPARAM)&fmtOnly));
  ListView_SetItemState(list, 2, LVIS_SELECTED, LVIS_SELECTED);
  ListView_SetItemState(list, 5, LVIS_SELECTED, LVIS_SELECTED);  // single selection moves
  EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
  EXPECT_EQ(ListView_GetNextItem(list, -1, LVNI_SELECTED), 5);
  LVFINDINFOW find = {};
  find.flags = LVFI_PARAM;
  // Row r carries 1000 + r, so 1007 is found at row 7.
  find.lParam = 1007;
  EXPECT_EQ(SendMessageW(list, LVM_FINDITEMW, (WPARAM)-1, (LPARAM)&find), 7);
  ListView_DeleteAllItems(list);
  EXPECT_EQ(ListView_GetItemCount(list), 0);
  EXPECT_EQ(DumpOf(400)["rows"].size(), 0u);
}

TEST_F(Controls, MonthCalendarTapReturnsThatDate) {
  HWND cal = MakeControl(owner, MONTHCAL_CLASS, MCS_NOTODAY, 0, 0, 10, 10, 500);
  RECT need;
  // The calendar is created at a token 10 by 10 and asked for the size it needs, then moved to
  // that size before its cells are used.
  ASSERT_TRUE(MonthCal_GetMinReqRect(cal, &need));
  MoveWindow(cal, 10, 30, need.right, need.bottom, TRUE);
  SYSTEMTIME st = {};
  st.wYear = 2026;
  st.wMonth = 12;
  st.wDay = 18;
  ASSERT_TRUE(MonthCal_SetCurSel(cal, &st));
  // In turn: the day before 1601 begins, the day after 9999 ends, 29 February in a year that is
  // not a leap year, and a thirteenth month.
  for (auto [y, m, d] : {std::tuple{1600, 12, 31}, {10000, 1, 1}, {2026, 2, 29}, {2026, 13, 1}}) {
    SYSTEMTIME bad = {};
    bad.wYear = (WORD)y;
    bad.wMonth = (WORD)m;
    bad.wDay = (WORD)d;
    EXPECT_FALSE(MonthCal_SetCurSel(cal, &bad)) << y << "-" << m << "-" << d;
  }
  Pump();
  // The four refused dates have left the one set before them in place.
  EXPECT_EQ(DumpOf(500)["date"], "2026-12-18");
  // The dump gives each cell's date and place on the screen.
  nlohmann::json rect;
  const nlohmann::json dump = DumpOf(500);
  for (const nlohmann::json& cell : dump["cells"])
    if (cell["date"] == "2026-12-24") rect = cell["rect"];
  ASSERT_FALSE(rect.is_null());
  // The rectangle is left, top, right, bottom in screen coordinates, so the tap at its centre
  // needs no OnScreen.
  const POINT target{(rect[0].get<int>() + rect[2].get<int>()) / 2, (rect[1].get<int>() + rect[3].get<int>()) / 2};
  Tap(target);
  ASSERT_EQ(CountNotices(MCN_SELECT), 1);
  // The notice's date is packed as year * 10000 + month * 100 + day.
  EXPECT_EQ(Notices().back().item, 20261224);
  SYSTEMTIME got = {};
  ASSERT_TRUE(MonthCal_GetCurSel(cal, &got));
  EXPECT_EQ(got.wDay, 24);
  EXPECT_EQ(got.wDayOfWeek, 4);  // a Thursday
  // The selected day is highlighted on the screen.
  EXPECT_EQ(ScreenPixel(rect[0].get<int>() + 1, rect[1].get<int>() + 1), Rgb(GetSysColor(COLOR_HIGHLIGHT)));
  // The next arrow, at the top right, steps to January of the next year.
  RECT client;
  GetClientRect(cal, &client);
  Tap(OnScreen(cal, client.right - 3, 3));
  EXPECT_EQ(DumpOf(500)["month"], "2027-01");
  // The step changes the month and the year and keeps the day, 24.
  EXPECT_EQ(DumpOf(500)["date"], "2027-01-24");
}

TEST_F(Controls, DatePickerKeepsItsDateWithinTheCalendarSpan) {
  HWND picker = MakeControl(owner, DATETIMEPICK_CLASS, 0, 10, 10, 120, 20, 700);
  SYSTEMTIME st = {};
  st.wYear = 2026;
  st.wMonth = 12;
  st.wDay = 18;
  st.wHour = 23;
  st.wMinute = 30;
  // The time of day is set along with the date. The default format does not show it, but reading
  // the date back below must still return 23:30.
  ASSERT_TRUE(DateTime_SetSystemtime(picker, GDT_VALID, &st));
  // The default format is the locale's short date.
  EXPECT_EQ(WindowText(picker), u"12/18/26");
  for (auto [y, m, d] : {std::tuple{1600, 12, 31}, {10000, 1, 1}, {2026, 2, 29}, {2026, 0, 1}}) {
    // The bad dates start from a copy of the good one, so only year, month and day can be the
    // reason for the refusal.
    SYSTEMTIME bad = st;
    bad.wYear = (WORD)y;
    bad.wMonth = (WORD)m;
    bad.wDay = (WORD)d;
    EXPECT_FALSE(DateTime_SetSystemtime(picker, GDT_VALID, &bad)) << y << "-" << m << "-" << d;
  }
  EXPECT_FALSE(DateTime_SetSystemtime(picker, GDT_NONE, nullptr));  // a picker always holds a date
  SYSTEMTIME got = {};
  ASSERT_EQ(DateTime_GetSystemtime(picker, &got), (DWORD)GDT_VALID);
  EXPECT_EQ(got.wDay, 18);
  EXPECT_EQ(got.wDayOfWeek, 5);  // a Friday
  EXPECT_EQ(got.wHour, 23);
  EXPECT_EQ(got.wMinute, 30);
  // Steps stop at the span's ends too.
  st.wYear = 9999;
  ASSERT_TRUE(DateTime_SetSystemtime(picker, GDT_VALID, &st));
  // With only the year in the format, the Up key can act on nothing but the year, and 9999 has no
  // next one.
  ASSERT_TRUE(DateTime_SetFormat(picker, u"yyyy"));
  SetFocus(picker);
  Key(VK_UP);
  EXPECT_EQ(WindowText(picker), u"9999");
  // Neither setting the date from code nor a step that changes nothing may tell the owner of a
  // change.
  EXPECT_EQ(CountNotices(DTN_DATETIMECHANGE), 0);
  // The calendar is there only while dropped; losing the focus or being
  // disabled closes it unpicked.
  EXPECT_EQ(DateTime_GetMonthCal(picker), nullptr);
  // The first pass closes the calendar by taking the focus away, the second by disabling the
  // picker.
  for (int way = 0; way < 2; way++) {
    SetFocus(picker);
    Key(VK_F4);
    // The handle is kept, because once the calendar closes the picker no longer gives it out.
    HWND calendar = DateTime_GetMonthCal(picker);
    ASSERT_TRUE(calendar);
    EXPECT_TRUE(IsWindowVisible(calendar));
    EXPECT_EQ(GetCapture(), calendar);
    if (way == 0) SetFocus(owner);
    else EnableWindow(picker, FALSE);
    Pump();
    EXPECT_FALSE(IsWindowVisible(calendar));
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(DateTime_GetMonthCal(picker), nullptr);
    // The count runs on over both passes, so it is 1 after the first and 2 after the second.
    EXPECT_EQ(CountNotices(DTN_CLOSEUP), way + 1);
    EnableWindow(picker, TRUE);
  }
  EXPECT_EQ(CountNotices(DTN_DROPDOWN), 2);
  EXPECT_EQ(CountNotices(DTN_DATETIMECHANGE), 0);
  EXPECT_EQ(DumpOf(700)["date"], "9999-12-18");
}

TEST_F(Controls, ScrollBarControlReportsToItsOwner) {
  HWND bar = MakeControl(owner, WC_SCROLLBAR, SBS_VERT, 200, 10, 16, 100, 600);
  // The fields in order are size, mask, minimum 0, maximum 50, page 10, position 60 and track
  // position. The position is beyond the range on purpose.
  SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 50, 10, 60, 0};
  // 50 - 10 + 1 = 41 is the last position at which a page of 10 still ends within the range.
  EXPECT_EQ(SetScrollInfo(bar, SB_CTL, &si, TRUE), 41);  // kept within max - page + 1
  // SetScrollPos returns the position before the call, so this is the 41 from above and not the
  // new 5.
  EXPECT_EQ(SetScrollPos(bar, SB_CTL, 5, TRUE), 41);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 5);
  int lo = -1, hi = -1;
  ASSERT_TRUE(GetScrollRange(bar, SB_CTL, &lo, &hi));
  EXPECT_EQ(hi, 50);
  EXPECT_EQ(DumpOf(600)["pos"], 5);
  // y = 95 of 100 is on the arrow at the lower end.
  Tap(OnScreen(bar, 8, 95));
  // For a scroll bar the notice code is the request itself. The press sends the line step and the
  // release the end of scrolling.
  ASSERT_EQ(CountNotices(SB_LINEDOWN), 1);
  EXPECT_EQ(CountNotices(SB_ENDSCROLL), 1);
  EXPECT_EQ(Notices().front().message, (UINT)WM_VSCROLL);
}

}  // namespace
