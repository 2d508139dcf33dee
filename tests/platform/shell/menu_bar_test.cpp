// The menu bar, the taskbar strip, full-screen dialogs and the input panel
// in process.
#include <gtest/gtest.h>

#include "platform/base/device.h"
#include "platform/base/resources.h"
#include "platform/controls/controls.h"
#include "platform/display/screen.h"
#include "platform/shell/shell.h"
#include "platform/user/dialog.h"
#include "platform/user/menu.h"
#include "tests/platform/shell/shell_test_util.h"

namespace {

const MenuItemTemplate kMenuItems[] = {
    {MF_POPUP | MF_END, 0, u"Options"},
    {MF_STRING, 40011, u"Settings"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, 40007, u"About"},
};
const MenuTemplate kMenu = {kMenuItems, 4};
const MenuBarButton kButtons[] = {
    {MBB_TEXT, 40001, u"New", 0, -1, nullptr},
    {MBB_TEXT, 40004, u"Options", 0, 0, nullptr},
    {MBB_SEPARATOR, 0, nullptr, 0, -1, nullptr},
    {MBB_IMAGE, 40032, nullptr, 0, -1, nullptr},
    {MBB_IMAGE, 40033, nullptr, 1, -1, u"Month View"},
};
const MenuBarTemplate kBar = {103, kButtons, 5};

class MenuBars : public ::testing::Test {
 protected:
  void SetUp() override {
    UseShellDevice();
    static const std::vector<unsigned char> strip = MakeStripBmp();
    static const ResourceEntry entries[] = {
        {RT_MENU, 103, &kMenu, 0}, {RT_MENUBAR, 103, &kBar, 0}, {RT_BITMAP, 129, strip.data(), strip.size()}};
    RegisterModuleResources(nullptr, entries, 3);
    owner = MakeWindow(WS_VISIBLE, 0, 26, 240, 268);
    SetWindowTextW(owner, u"Calendar");
    SetActiveWindow(owner);
    bar = Create();
    ASSERT_TRUE(bar);
    Pump();
    TakeReceived();
  }
  void TearDown() override {
    if (IsWindow(bar)) DestroyWindow(bar);
    DestroyWindow(owner);
    SipShowIM(SIPF_OFF);
    Pump();
    TakeReceived();
  }
  HWND Create() {
    SHMENUBARINFO info = {};
    info.cbSize = sizeof(info);
    info.hwndParent = owner;
    info.nToolBarId = 103;
    info.nBmpId = 129;
    info.cBmpImages = 2;
    return SHCreateMenuBar(&info) ? info.hwndMB : nullptr;
  }
  nlohmann::json BarDump() { return MustFind(Dump()["windows"], "menu_worker"); }
  POINT ButtonCentre(size_t index) { return CentreOfRect(BarDump()["buttons"][index]["rect"]); }
  std::vector<int> Commands() {
    std::vector<int> ids;
    for (const Received& r : TakeReceived(WM_COMMAND))
      if (r.hwnd == owner) ids.push_back(LOWORD(r.wParam));
    return ids;
  }
  HWND owner = nullptr;
  HWND bar = nullptr;
};

TEST_F(MenuBars, SitsAtTheBottomAndDumpsItsButtons) {
  RECT r;
  GetWindowRect(bar, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.right, 240);
  EXPECT_EQ(r.bottom, 320);
  EXPECT_EQ(r.bottom - r.top, MenuBarHeight());
  EXPECT_EQ(MenuBarHeight(), 26);
  EXPECT_EQ(SHFindMenuBar(owner), bar);
  const WCHAR* tips[] = {u"New Appt", u"", u"Day View"};
  SendMessageW(bar, TB_SETTOOLTIPS, 3, reinterpret_cast<LPARAM>(tips));
  nlohmann::json dump = BarDump();
  const nlohmann::json& b = dump["buttons"];
  ASSERT_EQ(b.size(), 5u);
  EXPECT_EQ(b[0]["text"], "New");
  EXPECT_EQ(b[0]["tooltip"], "New Appt");
  EXPECT_EQ(b[1]["dropdown"], true);
  EXPECT_EQ(b[1]["tooltip"], "");
  EXPECT_EQ(b[2]["kind"], "separator");
  EXPECT_EQ(b[3]["kind"], "image");
  EXPECT_EQ(b[3]["tooltip"], "Day View");       // separators take no tooltip
  EXPECT_EQ(b[4]["tooltip"], "Month View");     // from the template, not replaced
  EXPECT_EQ(dump["sip"], false);
  // Buttons run left to right without overlapping.
  for (size_t i = 1; i < b.size(); i++) EXPECT_GE(b[i]["rect"][0].get<int>(), b[i - 1]["rect"][2].get<int>());
  // The image strip is drawn: the first image's red square shows in its button.
  POINT c = ButtonCentre(3);
  EXPECT_EQ(ScreenPixel(c.x, c.y), 0xDC2828u);
}

TEST_F(MenuBars, TapsSendCommandsToTheOwner) {
  Tap(ButtonCentre(0));
  Tap(ButtonCentre(3));
  Tap(ButtonCentre(2));  // a separator does nothing
  Pump();
  EXPECT_EQ(Commands(), (std::vector<int>{40001, 40032}));
  // Sliding off before release cancels.
  POINT c = ButtonCentre(0);
  InjectStylus(kStylusDown, c.x, c.y);
  InjectStylus(kStylusMove, c.x, c.y - 100);
  InjectStylus(kStylusUp, c.x, c.y - 100);
  Pump();
  EXPECT_TRUE(Commands().empty());
  // A greyed (indeterminate) button does nothing and shows so.
  SendMessageW(bar, TB_SETSTATE, 40001, TBSTATE_INDETERMINATE);
  EXPECT_EQ(SendMessageW(bar, TB_GETSTATE, 40001, 0), TBSTATE_INDETERMINATE);
  Tap(ButtonCentre(0));
  Pump();
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(BarDump()["buttons"][0]["enabled"], false);
  SendMessageW(bar, TB_SETSTATE, 40001, TBSTATE_ENABLED);
  // A disabled owner (a modal dialog is up) gets no command either.
  EnableWindow(owner, FALSE);
  Tap(ButtonCentre(0));
  Pump();
  EXPECT_TRUE(Commands().empty());
  EnableWindow(owner, TRUE);
  SendMessageW(bar, TB_CHECKBUTTON, 40032, TRUE);
  EXPECT_TRUE(SendMessageW(bar, TB_ISBUTTONCHECKED, 40032, 0));
  EXPECT_EQ(BarDump()["buttons"][3]["checked"], true);
}

// Pixels of a colour inside a dumped rectangle.
int CountPixels(const nlohmann::json& rect, uint32_t color) {
  int n = 0;
  for (int y = rect[1].get<int>(); y < rect[3].get<int>(); y++)
    for (int x = rect[0].get<int>(); x < rect[2].get<int>(); x++) n += ScreenPixel(x, y) == color;
  return n;
}

TEST_F(MenuBars, GreyedButtonsLookGreyTakeNoTapsAndComeBack) {
  // As an editor greys every button while it is open and restores them after.
  const int commands[] = {40001, 40004, 40032, 40033};
  auto countsOf = [&] {
    Pump();
    const nlohmann::json b = BarDump()["buttons"];
    // White text on the text buttons, the strip's red square on the first image.
    return std::vector<int>{CountPixels(b[0]["rect"], 0xFFFFFFu), CountPixels(b[1]["rect"], 0xFFFFFFu),
                            CountPixels(b[3]["rect"], 0xDC2828u)};
  };
  const std::vector<int> normal = countsOf();
  for (int n : normal) ASSERT_GT(n, 0);
  for (int id : commands) SendMessageW(bar, TB_SETSTATE, id, TBSTATE_INDETERMINATE);
  const std::vector<int> greyed = countsOf();
  EXPECT_EQ(greyed[0], 0);  // the text turns grey
  EXPECT_EQ(greyed[1], 0);
  EXPECT_LT(greyed[2], normal[2]);  // the image is veiled
  EXPECT_GT(greyed[2], 0);
  nlohmann::json b = BarDump()["buttons"];
  for (size_t i : {0u, 1u, 3u, 4u}) {
    EXPECT_EQ(b[i]["indeterminate"], true);
    EXPECT_EQ(b[i]["enabled"], false);
  }
  EXPECT_TRUE(SendMessageW(bar, TB_ISBUTTONINDETERMINATE, 40033, 0));
  // Neither a plain button nor a drop-down answers a tap (an opened menu would hold the test in its loop).
  Tap(ButtonCentre(0));
  Tap(ButtonCentre(1));
  Pump();
  EXPECT_TRUE(Commands().empty());
  for (int id : commands) SendMessageW(bar, TB_SETSTATE, id, TBSTATE_ENABLED);
  EXPECT_EQ(countsOf(), normal);
  b = BarDump()["buttons"];
  EXPECT_EQ(b[0]["enabled"], true);
  EXPECT_EQ(b[0]["indeterminate"], false);
  Tap(ButtonCentre(0));
  Pump();
  EXPECT_EQ(Commands(), (std::vector<int>{40001}));
}

TEST_F(MenuBars, DropDownOpensItsMenuAboveTheBar) {
  HMENU menu = reinterpret_cast<HMENU>(SendMessageW(bar, SHCMBM_GETSUBMENU, 0, 40004));
  ASSERT_TRUE(menu);
  EXPECT_EQ(GetMenuItemCount(menu), 3);
  // The owner fills and checks the drop-down's items.
  AppendMenuW(menu, MF_STRING, 60001, u"Work");
  CheckMenuItem(menu, 60001, MF_BYCOMMAND | MF_CHECKED);
  nlohmann::json popup;
  RECT barRect;
  GetWindowRect(bar, &barRect);
  Tap(ButtonCentre(1));  // queued first: the menu's loop then runs the steps
  StepDriver driver;
  driver.Start({[&] {
                  nlohmann::json dump = Dump();
                  for (const nlohmann::json& w : dump["windows"])
                    if (w["class"] == "#32768") popup = w;
                },
                [&] {
                  if (popup.is_object()) Tap(CentreOfRect(popup["items"][2]["rect"]));
                  else Key(VK_ESCAPE);
                }});
  Pump();
  ASSERT_TRUE(popup.is_object());
  ASSERT_EQ(popup["items"].size(), 4u);
  EXPECT_EQ(popup["items"][0]["text"], "Settings");
  EXPECT_EQ(popup["items"][3]["checked"], true);
  EXPECT_LE(popup["rect"][3].get<int>(), barRect.top);
  EXPECT_EQ(Commands(), (std::vector<int>{40007}));  // the pick, not the button's own id
}

TEST_F(MenuBars, DestroyedAndCreatedAgain) {
  DestroyWindow(bar);
  Pump();
  EXPECT_EQ(SHFindMenuBar(owner), nullptr);
  bar = Create();
  ASSERT_TRUE(bar);
  Tap(ButtonCentre(0));
  Pump();
  EXPECT_EQ(Commands(), (std::vector<int>{40001}));
  // A bar made straight from a menu: one drop-down per popup.
  DestroyWindow(bar);
  SHMENUBARINFO fromMenu = {sizeof(SHMENUBARINFO), owner, SHCMBF_HMENU | SHCMBF_HIDESIPBUTTON, 103, nullptr, 0, 0,
                            nullptr, 0};
  ASSERT_TRUE(SHCreateMenuBar(&fromMenu));
  bar = fromMenu.hwndMB;
  nlohmann::json buttons = BarDump()["buttons"];
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_EQ(buttons[0]["text"], "Options");
  EXPECT_EQ(buttons[0]["dropdown"], true);
  SHMENUBARINFO missing = {sizeof(SHMENUBARINFO), owner, 0, 999, nullptr, 0, 0, nullptr, 0};
  EXPECT_FALSE(SHCreateMenuBar(&missing));
  EXPECT_EQ(missing.hwndMB, nullptr);
}

TEST_F(MenuBars, InputPanelStateShowsInBarAndInfo) {
  SIPINFO info = {};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(SipGetInfo(&info));
  EXPECT_FALSE(info.fdwFlags & SIPF_ON);
  RECT barRect;
  GetWindowRect(bar, &barRect);
  EXPECT_EQ(info.rcVisibleDesktop.bottom, barRect.top);
  SipShowIM(SIPF_ON);
  ASSERT_TRUE(SipGetInfo(&info));
  EXPECT_TRUE(info.fdwFlags & SIPF_ON);
  EXPECT_EQ(info.rcSipRect.bottom, barRect.top);
  EXPECT_EQ(info.rcVisibleDesktop.bottom, info.rcSipRect.top);
  EXPECT_EQ(BarDump()["sip"], true);
  // The bar's input-panel button at the right end toggles it.
  Tap({barRect.right - 8, (barRect.top + barRect.bottom) / 2});
  Pump();
  SipGetInfo(&info);
  EXPECT_FALSE(info.fdwFlags & SIPF_ON);
  // Activation helpers give each window back its own panel state.
  SHACTIVATEINFO sai = {};
  sai.cbSize = sizeof(sai);
  SipShowIM(SIPF_ON);
  SHHandleWMActivate(owner, WA_INACTIVE, 0, &sai, 0);
  SipShowIM(SIPF_OFF);
  SHHandleWMActivate(owner, WA_ACTIVE, 0, &sai, 0);
  SipGetInfo(&info);
  EXPECT_TRUE(info.fdwFlags & SIPF_ON);
}

const DialogTemplate kFull = {WS_POPUP | WS_VISIBLE, 0, 0, 0, 100, 100, u"Edit", nullptr, 0};

int okCommands = 0;

INT_PTR FullProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) okCommands++;
  if (message == WM_INITDIALOG) {
    SHINITDLGINFO init = {SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN | SHIDIF_DONEBUTTON | SHIDIF_SIPDOWN};
    SHInitDialog(&init);
    return TRUE;
  }
  return FALSE;
}

TEST_F(MenuBars, FullScreenDialogAndTaskbar) {
  HWND taskbar = ShellCreateTaskbar();
  ASSERT_TRUE(taskbar);
  EXPECT_EQ(ShellCreateTaskbar(), taskbar);
  RECT r;
  GetWindowRect(taskbar, &r);
  EXPECT_EQ(r.top, 0);
  EXPECT_EQ(r.bottom, TaskbarHeight());
  EXPECT_EQ(r.right, 240);
  SipShowIM(SIPF_ON);
  HWND dialog = CreateDialogIndirectParamW(nullptr, &kFull, owner, FullProc, 0);
  ASSERT_TRUE(dialog);
  Pump();
  GetWindowRect(dialog, &r);
  RECT barRect;
  GetWindowRect(bar, &barRect);
  EXPECT_EQ(r.top, TaskbarHeight());  // the work area above the menu bar
  EXPECT_EQ(r.bottom, barRect.top);
  EXPECT_EQ(r.right - r.left, 240);
  nlohmann::json strip = MustFind(Dump()["windows"], "HHTaskBar");
  EXPECT_EQ(strip["title"], "Edit");  // the active window's title
  EXPECT_EQ(strip["done"], true);
  EXPECT_EQ(strip["sip"], false);  // SHIDIF_SIPDOWN
  EXPECT_EQ(strip["clock"].get<std::string>().find(':') != std::string::npos, true);
  EXPECT_EQ(ScreenPixel(1, 1), 0x00286Eu);  // the strip is drawn
  // Its "ok" button sends IDOK to the dialog.
  GetWindowRect(taskbar, &r);
  Tap({r.right - 58, (r.top + r.bottom) / 2});
  Pump();
  EXPECT_EQ(okCommands, 1);
  DestroyWindow(dialog);
  Pump();
  strip = MustFind(Dump()["windows"], "HHTaskBar");
  EXPECT_EQ(strip["title"], "Calendar");
  EXPECT_EQ(strip["done"], false);
}

const DialogItemTemplate kTypingItems[] = {
    {WC_SIPPREF, u"", -1, 0, 0, 0, 0, 0, 0},
    {u"EDIT", u"", 101, WS_VISIBLE | WS_TABSTOP, 0, 8, 8, 120, 20},
    {u"EDIT", u"Fixed", 102, WS_VISIBLE | ES_READONLY, 0, 8, 36, 120, 20},
    {u"BUTTON", u"Notes", 103, WS_VISIBLE | WS_TABSTOP, 0, 8, 64, 60, 20},
    {u"COMBOBOX", u"", 104, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 0, 8, 92, 120, 80},
};
const DialogTemplate kTyping = {WS_POPUP | WS_VISIBLE, 0, 0, 0, 240, 200, u"Typing", kTypingItems, 5};

int editFocusNotices = 0;

bool SipUp() {
  SIPINFO info = {};
  info.cbSize = sizeof(info);
  return SipGetInfo(&info) && (info.fdwFlags & SIPF_ON);
}

INT_PTR TypingProc(HWND, UINT message, WPARAM wParam, LPARAM) {
  if (message == WM_COMMAND && HIWORD(wParam) == EN_SETFOCUS) editFocusNotices++;
  return message == WM_INITDIALOG;
}

TEST_F(MenuBars, TheInputPanelPreferenceFollowsTheDialogsEdits) {
  RegisterControlClasses();
  ASSERT_TRUE(SHInitExtraControls());
  for (int round = 0; round < 2; round++) {  // a second dialog hooks afresh
    SCOPED_TRACE(round);
    SipShowIM(SIPF_OFF);
    HWND dialog = CreateDialogIndirectParamW(nullptr, &kTyping, owner, TypingProc, 0);
    ASSERT_TRUE(dialog);
    Pump();
    EXPECT_TRUE(SipUp());  // the first tab stop is the edit
    SetFocus(GetDlgItem(dialog, 103));
    Pump();
    ASSERT_FALSE(SipUp());
    editFocusNotices = 0;
    Tap(CentreOf(GetDlgItem(dialog, 101)));  // an edit: up
    Pump();
    EXPECT_TRUE(SipUp());
    EXPECT_EQ(editFocusNotices, 1);  // the dialog still hears its edits
    SetFocus(GetDlgItem(dialog, 103));  // a button: down
    Pump();
    EXPECT_FALSE(SipUp());
    SetFocus(GetDlgItem(dialog, 102));  // a read-only edit takes no typing
    Pump();
    EXPECT_FALSE(SipUp());
    SetFocus(GetDlgItem(dialog, 101));
    SetFocus(GetDlgItem(dialog, 104));  // a combo decides for itself
    Pump();
    EXPECT_FALSE(SipUp());
    DestroyWindow(dialog);
    Pump();
  }
}

}  // namespace
