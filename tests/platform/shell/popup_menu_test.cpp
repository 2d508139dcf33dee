// Tracked popup menus in process: picks by stylus and keys, disabled items,
// taps outside, Escape, submenus, notifications and placement.
#include <gtest/gtest.h>

#include "platform/user/menu.h"
#include "tests/platform/shell/shell_test_util.h"

namespace {

// TrackPopupMenuEx hands these ids back under TPM_RETURNCMD, where 0 means that nothing was
// picked, so no item may use 0. kWeek sits in the submenu.
enum { kOpen = 101, kDisabled = 102, kChecked = 103, kWeek = 201 };

// Gives each test a fresh menu whose positions the tests rely on: 0 Open, 1 separator, 2 greyed, 3
// checked, 4 the More submenu. Adding an item in front of another shifts the Item() indexes in the
// cases.
class PopupMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    UseShellDevice();
    owner = MakeWindow(WS_VISIBLE, 0, 26, 240, 268);
    SetActiveWindow(owner);
    menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kOpen, u"Open");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | MF_GRAYED, kDisabled, u"Disabled");
    AppendMenuW(menu, MF_STRING | MF_CHECKED, kChecked, u"Checked");
    HMENU more = CreatePopupMenu();
    AppendMenuW(more, MF_STRING, kWeek, u"Week");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(more), u"More");
    // Creation, activation and the first paint leave messages behind. They are handled and dropped
    // here so that a test counts only what tracking causes.
    Pump();
    TakeReceived();
  }
  void TearDown() override {
    // The submenu goes with its parent menu, so its handle is not kept.
    DestroyMenu(menu);
    DestroyWindow(owner);
    Pump();
    TakeReceived();
  }
  // The screen centre of item `index` of the open popup menu (the newest one).
  static POINT Item(size_t index) {
    nlohmann::json dump = Dump();
    const nlohmann::json* popup = nullptr;
    // There is no break, so the last match wins. With a submenu open, Item(0) therefore means the
    // first item of the submenu, not of the menu that opened it.
    for (const nlohmann::json& w : dump["windows"])
      if (w["class"] == "#32768") popup = &w;
    if (!popup) {
      ADD_FAILURE() << "no popup menu is open";
      return {-1, -1};
    }
    return CentreOfRect((*popup)["items"][index]["rect"]);
  }
  // The steps are posted before the call because TrackPopupMenuEx blocks in its own message loop,
  // and that loop is what dispatches them. The steps have to end by closing the menu, or the call
  // does not return. The result is the picked id only with TPM_RETURNCMD; otherwise it just tells
  // success from failure.
  UINT Track(std::vector<std::function<void()>> steps, UINT flags = TPM_RETURNCMD) {
    StepDriver driver;
    driver.Start(steps);
    return static_cast<UINT>(TrackPopupMenuEx(menu, flags, 20, 60, owner, nullptr));
  }
  HWND owner = nullptr;
  HMENU menu = nullptr;
};

TEST_F(PopupMenus, DumpShowsTheItemsAsDrawn) {
  // Filled inside the step with a copy, since the menu window and the local dump are both gone by
  // the time Track returns.
  nlohmann::json popup;
  Track({[&] {
    nlohmann::json dump = Dump();
    popup = MustFind(dump["windows"], "#32768");
    Key(VK_ESCAPE);
  }});
  ASSERT_EQ(popup["items"].size(), 5u);
  EXPECT_EQ(popup["items"][0]["text"], "Open");
  EXPECT_EQ(popup["items"][0]["enabled"], true);
  EXPECT_EQ(popup["items"][1]["separator"], true);
  EXPECT_EQ(popup["items"][2]["enabled"], false);
  EXPECT_EQ(popup["items"][3]["checked"], true);
  EXPECT_EQ(popup["items"][4]["popup"], true);
  EXPECT_EQ(popup["rect"][0], 20);  // TPM_LEFTALIGN | TPM_TOPALIGN at (20, 60)
  EXPECT_EQ(popup["rect"][1], 60);
  EXPECT_EQ(FindInDump(Dump()["windows"], "#32768"), nullptr);  // gone after Escape
}

TEST_F(PopupMenus, PicksAndCancels) {
  struct Case {
    const char* name;
    std::vector<std::function<void()>> steps;
    UINT expected;
  };
  // Arrow cases, traced: Down selects 0, the next Down passes over 1 and 2 and lands on 3, so
  // Return gives kChecked. Up starts at 4, the More item, and the next Up reaches 3. Cases whose
  // taps pick nothing end with Escape, because the menu is still open.
  const Case cases[] = {
      {"tap an item", {[] { Tap(Item(0)); }}, kOpen},
      {"a disabled item does nothing, the menu stays", {[] { Tap(Item(2)); }, [] { Tap(Item(3)); }}, kChecked},
      {"a separator does nothing", {[] { Tap(Item(1)); }, [] { Key(VK_ESCAPE); }}, 0},
      {"a tap outside cancels", {[] { Tap({200, 250}); }}, 0},
      {"escape cancels", {[] { Key(VK_ESCAPE); }}, 0},
      {"arrows skip separators and disabled items", {[] { Key(VK_DOWN); }, [] { Key(VK_DOWN); }, [] { Key(VK_RETURN); }},
       kChecked},
      {"up from nothing wraps to the last usable item", {[] { Key(VK_UP); }, [] { Key(VK_UP); }, [] { Key(VK_RETURN); }},
       kChecked},
      {"a submenu opens beside its item", {[] { Tap(Item(4)); }, [] { Tap(Item(0)); }}, kWeek},
      {"sliding off an item before release picks nothing",
       {[] {
          // Press, slide and release form one stylus stroke in a single step. The release 200
          // pixels lower picks nothing and leaves the menu open for the Escape that follows.
          POINT a = Item(0);
          InjectStylus(kStylusDown, a.x, a.y);
          InjectStylus(kStylusMove, a.x, a.y + 200);
          InjectStylus(kStylusUp, a.x, a.y + 200);
        },
        [] { Key(VK_ESCAPE); }},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Track(c.steps), c.expected);
    // Lets anything still queued for the owner arrive before its log is checked.
    Pump();
    // The menu swallows the stylus: the owner never sees the taps.
    EXPECT_TRUE(TakeReceived(WM_LBUTTONDOWN).empty());
    EXPECT_EQ(FindWindowW(WC_POPUPMENU, nullptr), nullptr);
  }
}

// Counts the entries with the given message. A negative id matches any; otherwise the low word of
// wParam is compared, which is where WM_COMMAND carries the item id.
size_t Count(const std::vector<Received>& log, UINT message, int id = -1) {
  size_t n = 0;
  for (const Received& r : log)
    if (r.message == message && (id < 0 || LOWORD(r.wParam) == id)) n++;
  return n;
}

TEST_F(PopupMenus, NotifiesTheOwnerUnlessAskedNotTo) {
  // Without TPM_RETURNCMD the pick is reported by WM_COMMAND, so the result is only tested for
  // being nonzero. The two WM_COMMAND counts together show that kOpen was sent once and no other
  // command came with it.
  EXPECT_TRUE(Track({[] { Tap(Item(0)); }}, TPM_LEFTALIGN));
  Pump();
  std::vector<Received> log = TakeReceived();
  EXPECT_EQ(Count(log, WM_INITMENUPOPUP), 1u);
  EXPECT_EQ(Count(log, WM_COMMAND, kOpen), 1u);
  EXPECT_EQ(Count(log, WM_COMMAND), 1u);

  // The same pick with TPM_NONOTIFY must leave no trace in the owner's log.
  Track({[] { Tap(Item(0)); }}, TPM_NONOTIFY);
  Pump();
  log = TakeReceived();
  EXPECT_EQ(Count(log, WM_INITMENUPOPUP), 0u);
  EXPECT_EQ(Count(log, WM_COMMAND), 0u);

  EXPECT_FALSE(Track({[] { Key(VK_ESCAPE); }}, TPM_LEFTALIGN));
  Pump();
  EXPECT_EQ(Count(TakeReceived(), WM_COMMAND), 0u);
}

TEST_F(PopupMenus, PlacementFollowsAlignmentAndStaysOnScreen) {
  struct Case {
    UINT flags;
    int x, y;
    // The menu's size depends on how it is drawn, so a case names just the two edges that its
    // alignment or the screen limit fixes.
    int left, top, right, bottom;  // -1: not checked
  };
  const Case cases[] = {
      {TPM_RIGHTALIGN | TPM_BOTTOMALIGN, 200, 300, -1, -1, 200, 300},
      {TPM_LEFTALIGN | TPM_TOPALIGN, 235, 315, -1, -1, 240, 320},  // pushed back onto the screen
      {TPM_LEFTALIGN | TPM_TOPALIGN, -30, -30, 0, 0, -1, -1},
  };
  for (const Case& c : cases) {
    RECT r = {};
    StepDriver driver;
    // The rectangle has to be read from inside the step, while the menu window exists; Escape then
    // ends the tracking.
    driver.Start({[&] {
      GetWindowRect(FindWindowW(WC_POPUPMENU, nullptr), &r);
      Key(VK_ESCAPE);
    }});
    TrackPopupMenuEx(menu, c.flags | TPM_RETURNCMD, c.x, c.y, owner, nullptr);
    if (c.left >= 0) {
      EXPECT_EQ(r.left, c.left);
    }
    if (c.top >= 0) {
      EXPECT_EQ(r.top, c.top);
    }
    if (c.right >= 0) {
      EXPECT_EQ(r.right, c.right);
    }
    if (c.bottom >= 0) {
      EXPECT_EQ(r.bottom, c.bottom);
    }
  }
  // No driver is running to close a menu here, so a null handle has to be refused without entering
  // the loop.
  EXPECT_FALSE(TrackPopupMenuEx(nullptr, TPM_RETURNCMD, 0, 0, owner, nullptr));
}

}  // namespace
