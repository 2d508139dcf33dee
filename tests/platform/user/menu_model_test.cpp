// Menu item lists: templates, edits by command and by position, states.
#include <gtest/gtest.h>

#include "platform/base/resources.h"
#include "platform/user/menu.h"

namespace {

// Bar with two popups; the second nests a submenu.
const MenuItemTemplate kItems[] = {
    {MF_POPUP, 0, u"File"},
    {MF_STRING, 100, u"Open"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_GRAYED | MF_END, 101, u"Close"},
    {MF_POPUP | MF_END, 0, u"View"},
    {MF_STRING | MF_CHECKED, 200, u"Day"},
    {MF_POPUP, 0, u"More"},
    {MF_STRING | MF_END, 210, u"Week"},
    {MF_STRING | MF_END, 201, u"Month"},
};
// The items form a flat list: MF_POPUP opens a level whose items follow at once, and MF_END marks
// the last item of a level. View carries both, so it ends the bar, yet its own items still come
// after it: Day, More with Week inside, then Month. The count 9 must match the array.
const MenuTemplate kMenu = {kItems, 9};

// Reads an item's text by id or position, up to 31 characters. It relies on GetMenuStringW
// terminating the buffer even when there is no text, as for a separator.
std::u16string Text(HMENU menu, UINT item, UINT flags) {
  WCHAR buffer[32];
  GetMenuStringW(menu, item, buffer, 32, flags);
  return buffer;
}

TEST(MenuModel, TemplateBuildsNestedLevels) {
  // The id 103 here is what MAKEINTRESOURCE(103) looks up below, under the same null module.
  const ResourceEntry entries[] = {{RT_MENU, 103, &kMenu, 0}};
  RegisterModuleResources(nullptr, entries, 1);
  HMENU bar = LoadMenuW(nullptr, MAKEINTRESOURCE(103));
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(GetMenuItemCount(bar), 2);
  HMENU file = GetSubMenu(bar, 0), view = GetSubMenu(bar, 1);
  ASSERT_NE(file, nullptr);
  ASSERT_NE(view, nullptr);
  // Open, the separator and Close: MF_END on Close keeps View out of this level.
  EXPECT_EQ(GetMenuItemCount(file), 3);
  EXPECT_EQ(GetMenuItemID(file, 0), 100u);
  EXPECT_EQ(GetMenuItemID(file, 1), 0u);  // separator
  EXPECT_EQ(GetMenuItemCount(view), 3);
  // A popup has no id of its own and answers -1, which keeps it apart from a separator's 0.
  EXPECT_EQ(GetMenuItemID(view, 1), static_cast<UINT>(-1));  // a popup
  EXPECT_EQ(GetMenuItemCount(GetSubMenu(view, 1)), 1);
  EXPECT_EQ(GetMenuItemID(view, 2), 201u);
  // The state holds other bits as well, so the tests mask out the one they mean. Items 101 and 200
  // lie one level below the bar and are still found through it.
  EXPECT_EQ(GetMenuState(bar, 101, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(GetMenuState(bar, 200, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
  // By command reaches nested items from the bar.
  EXPECT_EQ(Text(bar, 210, MF_BYCOMMAND), u"Week");
  EXPECT_EQ(LoadMenuW(nullptr, MAKEINTRESOURCE(999)), nullptr);
  EXPECT_TRUE(DestroyMenu(bar));
  EXPECT_FALSE(IsMenu(view));  // submenus go with their menu
  EXPECT_EQ(GetMenuItemCount(view), -1);
}

// After the two inserts the positions are 0 All, 1 separator, 2 Home, 3 Work, 4 Last, with ids
// 60001 to 60003 at positions 2 to 4. The later checks mix both ways of addressing and depend on
// this order.
TEST(MenuModel, EditsByCommandAndPosition) {
  HMENU menu = CreatePopupMenu();
  ASSERT_TRUE(AppendMenuW(menu, MF_STRING, 60000, u"All"));
  ASSERT_TRUE(AppendMenuW(menu, MF_SEPARATOR, 0, nullptr));
  ASSERT_TRUE(AppendMenuW(menu, MF_STRING, 60002, u"Work"));
  ASSERT_TRUE(InsertMenuW(menu, 60002, MF_BYCOMMAND | MF_STRING, 60001, u"Home"));  // before 60002
  // Position -1 means the end of the menu.
  ASSERT_TRUE(InsertMenuW(menu, static_cast<UINT>(-1), MF_BYPOSITION | MF_STRING, 60003, u"Last"));
  EXPECT_EQ(GetMenuItemCount(menu), 5);
  EXPECT_EQ(Text(menu, 2, MF_BYPOSITION), u"Home");
  EXPECT_EQ(Text(menu, 4, MF_BYPOSITION), u"Last");
  EXPECT_EQ(Text(menu, 1, MF_BYPOSITION), u"");

  // Cut to capacity; a missing item gives 0 and an empty text.
  WCHAR small[3];
  // A capacity of 3 leaves room for two characters and the terminator, and the returned length
  // leaves the terminator out.
  EXPECT_EQ(GetMenuStringW(menu, 60001, small, 3, MF_BYCOMMAND), 2);
  EXPECT_EQ(std::u16string(small), u"Ho");
  EXPECT_EQ(GetMenuStringW(menu, 12345, small, 3, MF_BYCOMMAND), 0);
  EXPECT_EQ(small[0], 0);

  // The result is the state before the call, so checking reports unchecked and the following
  // uncheck reports checked.
  EXPECT_EQ(CheckMenuItem(menu, 60001, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
  EXPECT_EQ(CheckMenuItem(menu, 60001, MF_BYCOMMAND | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
  EXPECT_EQ(EnableMenuItem(menu, 60002, MF_BYCOMMAND | MF_GRAYED), static_cast<UINT>(MF_ENABLED));
  EXPECT_EQ(GetMenuState(menu, 3, MF_BYPOSITION) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
  // Here -1 says that no such item exists, since 0 is already the answer for an enabled one.
  EXPECT_EQ(EnableMenuItem(menu, 999, MF_BYCOMMAND), static_cast<UINT>(-1));

  // Within the given range one item is checked and the rest are cleared. The first call checks
  // 60002; the second covers positions 2 to 4 and moves the mark to position 4, which is 60003.
  ASSERT_TRUE(CheckMenuRadioItem(menu, 60001, 60003, 60002, MF_BYCOMMAND));
  EXPECT_EQ(GetMenuState(menu, 60002, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
  ASSERT_TRUE(CheckMenuRadioItem(menu, 2, 4, 4, MF_BYPOSITION));
  EXPECT_EQ(GetMenuState(menu, 60002, MF_BYCOMMAND) & MF_CHECKED, 0u);
  EXPECT_EQ(GetMenuState(menu, 60003, MF_BYCOMMAND) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));

  // Remove everything from position 2 on, as the profile menu rebuild does.
  while (GetMenuItemCount(menu) > 2) ASSERT_TRUE(DeleteMenu(menu, 2, MF_BYPOSITION));
  // Each deletion pulls the next item down to position 2, so three rounds take five items to two:
  // All and the separator. Home, Work and Last are gone, which is why removing 60002 fails below.
  EXPECT_EQ(GetMenuItemCount(menu), 2);
  EXPECT_FALSE(DeleteMenu(menu, 5, MF_BYPOSITION));
  EXPECT_FALSE(RemoveMenu(menu, 60002, MF_BYCOMMAND));
  DestroyMenu(menu);
}

TEST(MenuModel, PopupItemsAndStaleHandles) {
  HMENU bar = CreateMenu();
  HMENU popup = CreatePopupMenu();
  AppendMenuW(popup, MF_STRING, 7, u"Seven");
  ASSERT_TRUE(AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), u"Sub"));
  // RemoveMenu keeps the submenu alive, DeleteMenu destroys it.
  ASSERT_TRUE(RemoveMenu(bar, 0, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(popup));
  // The popup survived RemoveMenu, so the same handle can be attached again. This time DeleteMenu
  // takes it along.
  ASSERT_TRUE(AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), u"Sub"));
  ASSERT_TRUE(DeleteMenu(bar, 0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(popup));
  // A destroyed handle is refused in each role: as a submenu to attach, as a menu to append to,
  // and as a menu to destroy.
  EXPECT_FALSE(AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), u"Gone"));
  EXPECT_FALSE(AppendMenuW(popup, MF_STRING, 1, u"x"));
  EXPECT_FALSE(DestroyMenu(popup));
  DestroyMenu(bar);
}

}  // namespace
