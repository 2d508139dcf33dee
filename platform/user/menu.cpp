// Menus as item lists behind handles. Handles are checked against the set of
// live menus, so a stale handle is refused rather than followed.
#include "platform/user/menu_model.h"

#include <mutex>
#include <unordered_set>
#include "platform/base/error.h"
#include "platform/base/resources.h"

namespace {

// The address of a Menu serves as its HMENU. A submenu is a separate Menu that the parent's item
// refers to by handle, so it can outlive the parent's item.
struct Menu {
  std::vector<MenuItem> items;
};

// Guards the set and the items of each live menu. The helpers in this namespace do not lock; their
// callers must already hold it.
std::recursive_mutex menusLock;
std::unordered_set<Menu*> menus;

// Compares the pointer value with the set and does not read through it, so a handle to a destroyed
// menu can be tested. A failed lookup sets the last error.
Menu* Lookup(HMENU handle) {
  Menu* menu = reinterpret_cast<Menu*>(handle);
  if (menus.count(menu)) return menu;
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

HMENU NewMenu() {
  Menu* menu = new Menu;
  menus.insert(menu);
  return reinterpret_cast<HMENU>(menu);
}

// A null menu means not found. The index holds only until the item list changes, so it is used
// under the same lock that covered the search.
struct Found {
  Menu* menu = nullptr;
  size_t index = 0;
};

// MF_BYCOMMAND searches the submenus too, as the app reaches profile items
// through the bar's top menu.
Found FindById(Menu* menu, UINT id) {
  // Depth first in item order, so the first of several equal ids wins, even if it lies in a
  // submenu ahead of a match on this level.
  for (size_t i = 0; i < menu->items.size(); i++) {
    MenuItem& item = menu->items[i];
    // A popup item carries a handle instead of an id, so it can be reached by position only.
    if (item.flags & MF_POPUP) {
      if (Menu* sub = Lookup(item.popup)) {
        Found found = FindById(sub, id);
        if (found.menu) return found;
      }
    } else if (!(item.flags & MF_SEPARATOR) && item.id == id) {
      return {menu, i};
    }
  }
  return {};
}

Found Find(HMENU handle, UINT item, UINT flags) {
  Menu* menu = Lookup(handle);
  if (!menu) return {};
  // Positions count within this one menu; submenus are not entered.
  if (flags & MF_BYPOSITION) {
    if (item < menu->items.size()) return {menu, item};
    return {};
  }
  return FindById(menu, item);
}

// Frees the submenus before the menu itself. Items elsewhere that still name a freed handle are
// not updated, but Lookup refuses it from then on.
void DestroyTree(Menu* menu) {
  for (MenuItem& item : menu->items)
    if (item.flags & MF_POPUP)
      if (Menu* sub = Lookup(item.popup)) DestroyTree(sub);
  menus.erase(menu);
  delete menu;
}

const UINT kStateFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED;

MenuItem MakeItem(UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
  MenuItem item;
  // MF_BYPOSITION tells how to find an item and is not a property of it, so it is not stored.
  item.flags = flags & ~(MF_BYPOSITION | MF_HILITE);
  if (flags & MF_POPUP)
    item.popup = reinterpret_cast<HMENU>(idOrPopup);
  else
    item.id = static_cast<UINT>(idOrPopup);
  if (!(flags & MF_SEPARATOR) && text) item.text = text;
  return item;
}

// Needed before MakeItem, which stores a popup handle without checking it.
bool ValidNewItem(UINT flags, UINT_PTR idOrPopup) {
  if ((flags & MF_POPUP) && !Lookup(reinterpret_cast<HMENU>(idOrPopup))) return false;
  return true;
}

}  // namespace

// Returns a copy, so the caller can walk the items without the lock. An invalid handle looks like
// an empty menu here; GetMenuItemCount tells them apart.
std::vector<MenuItem> MenuItems(HMENU handle) {
  std::lock_guard lock(menusLock);
  Menu* menu = Lookup(handle);
  return menu ? menu->items : std::vector<MenuItem>();
}

HMENU CreateMenu() {
  std::lock_guard lock(menusLock);
  return NewMenu();
}

// Bars and popups have the same representation, so this does the same as CreateMenu.
HMENU CreatePopupMenu() {
  std::lock_guard lock(menusLock);
  return NewMenu();
}

BOOL DestroyMenu(HMENU handle) {
  std::lock_guard lock(menusLock);
  Menu* menu = Lookup(handle);
  if (!menu) return FALSE;
  DestroyTree(menu);
  return TRUE;
}

BOOL IsMenu(HMENU handle) {
  std::lock_guard lock(menusLock);
  return menus.count(reinterpret_cast<Menu*>(handle)) ? TRUE : FALSE;
}

// Reads the items of one level from `i` until one carries MF_END; a popup's
// own items follow it at once. Returns the index after the level.
static int ParseLevel(const MenuTemplate* tmpl, int i, Menu* menu, int depth) {
  // For the items File (popup), Open, Exit (end), Help (end), File at index 0 makes a nested call
  // that reads 1 and 2 and returns 3; Help then ends the outer level, which returns 4.
  while (i < tmpl->itemCount) {
    const MenuItemTemplate& t = tmpl->items[i++];
    UINT flags = t.flags & ~MF_END;
    // Bounds the recursion: the root has depth 0, so submenus nest 16 levels deep. A popup below
    // that is added as an ordinary item.
    if ((flags & MF_POPUP) && depth < 16) {
      HMENU sub = NewMenu();
      menu->items.push_back(MakeItem(flags, reinterpret_cast<UINT_PTR>(sub), t.text));
      i = ParseLevel(tmpl, i, Lookup(sub), depth + 1);
    } else {
      menu->items.push_back(MakeItem(flags & ~MF_POPUP, t.id, t.text));
    }
    // Tests the template's own flags, since MF_END was stripped from the local copy. For a popup
    // this runs after its submenu has been read.
    if (t.flags & MF_END) break;
  }
  return i;
}

HMENU LoadMenuIndirectW(const MenuTemplate* tmpl) {
  // A template with no items may have a null item array; it gives an empty menu.
  if (!tmpl || tmpl->itemCount < 0 || (tmpl->itemCount > 0 && !tmpl->items)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard lock(menusLock);
  HMENU root = NewMenu();
  ParseLevel(tmpl, 0, Lookup(root), 0);
  return root;
}

HMENU LoadMenuW(HINSTANCE module, LPCWSTR name) {
  // Only integer names are supported; the number is carried in the pointer value itself and
  // recovered below.
  if (!IS_INTRESOURCE(name)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const ResourceEntry* entry = FindModuleResource(module, RT_MENU, static_cast<int>(reinterpret_cast<uintptr_t>(name)));
  if (!entry) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  // The resource data must be a MenuTemplate, as nothing here checks its type.
  return LoadMenuIndirectW(static_cast<const MenuTemplate*>(entry->data));
}

HMENU GetSubMenu(HMENU handle, int position) {
  std::lock_guard lock(menusLock);
  Menu* menu = Lookup(handle);
  // The sign is tested before the cast, because a negative position would turn into a huge size_t.
  if (!menu || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return nullptr;
  const MenuItem& item = menu->items[position];
  return (item.flags & MF_POPUP) ? item.popup : nullptr;
}

BOOL AppendMenuW(HMENU handle, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
  std::lock_guard lock(menusLock);
  Menu* menu = Lookup(handle);
  if (!menu || !ValidNewItem(flags, idOrPopup)) return FALSE;
  menu->items.push_back(MakeItem(flags, idOrPopup, text));
  return TRUE;
}

BOOL InsertMenuW(HMENU handle, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
  std::lock_guard lock(menusLock);
  Menu* menu = Lookup(handle);
  if (!menu || !ValidNewItem(flags, idOrPopup)) return FALSE;
  MenuItem item = MakeItem(flags, idOrPopup, text);
  if (flags & MF_BYPOSITION) {
    // Past the end (including (UINT)-1) appends.
    size_t at = position < menu->items.size() ? position : menu->items.size();
    menu->items.insert(menu->items.begin() + at, item);
    return TRUE;
  }
  // The id may be found in a submenu; the new item then goes in front of it there, not into the
  // menu that was passed.
  Found found = FindById(menu, position);
  if (!found.menu) return FALSE;
  found.menu->items.insert(found.menu->items.begin() + found.index, item);
  return TRUE;
}

BOOL ModifyMenuW(HMENU handle, UINT position, UINT flags, UINT_PTR idOrPopup, LPCWSTR text) {
  std::lock_guard lock(menusLock);
  Found found = Find(handle, position, flags);
  if (!found.menu || !ValidNewItem(flags, idOrPopup)) return FALSE;
  // Replaces the whole item, so check and gray states not present in flags are lost. A submenu
  // held by the old item is not destroyed.
  found.menu->items[found.index] = MakeItem(flags, idOrPopup, text);
  return TRUE;
}

static BOOL RemoveItem(HMENU handle, UINT position, UINT flags, bool destroyPopup) {
  std::lock_guard lock(menusLock);
  Found found = Find(handle, position, flags);
  if (!found.menu) return FALSE;
  // Copied because the erase below ends the life of the element, while its popup handle is still
  // needed.
  MenuItem item = found.menu->items[found.index];
  found.menu->items.erase(found.menu->items.begin() + found.index);
  if (destroyPopup && (item.flags & MF_POPUP))
    if (Menu* sub = Lookup(item.popup)) DestroyTree(sub);
  return TRUE;
}

BOOL DeleteMenu(HMENU handle, UINT position, UINT flags) { return RemoveItem(handle, position, flags, true); }
// The submenu stays alive under its own handle, and whoever holds that handle must destroy it.
BOOL RemoveMenu(HMENU handle, UINT position, UINT flags) { return RemoveItem(handle, position, flags, false); }

// Replaces the bits of `mask` in the item's flags; the previous state or (UINT)-1.
static UINT SetState(HMENU handle, UINT item, UINT flags, UINT mask) {
  std::lock_guard lock(menusLock);
  Found found = Find(handle, item, flags);
  if (!found.menu) return static_cast<UINT>(-1);
  UINT& state = found.menu->items[found.index].flags;
  UINT previous = state & mask;
  // Bits outside the mask survive: clearing MF_CHECKED on a grayed, checked item leaves it grayed
  // and returns MF_CHECKED.
  state = (state & ~mask) | (flags & mask);
  return previous;
}

UINT EnableMenuItem(HMENU menu, UINT item, UINT flags) {
  return SetState(menu, item, flags, MF_GRAYED | MF_DISABLED);
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT flags) {
  return SetState(menu, item, flags, MF_CHECKED);
}

BOOL CheckMenuRadioItem(HMENU handle, UINT first, UINT last, UINT check, UINT flags) {
  std::lock_guard lock(menusLock);
  // Found first because it decides which menu the range is looked up in.
  Found target = Find(handle, check, flags);
  if (!target.menu) return FALSE;
  // The range lies in the menu that holds the checked item.
  std::vector<MenuItem>& items = target.menu->items;
  size_t from = 0, to = 0;
  if (flags & MF_BYPOSITION) {
    from = first;
    to = last;
  } else {
    Found a = FindById(target.menu, first), b = FindById(target.menu, last);
    // FindById also enters submenus, so an end of the range may turn up in another menu, where its
    // index would mean nothing here.
    if (a.menu != target.menu || b.menu != target.menu) return FALSE;
    from = a.index;
    to = b.index;
  }
  // Both ends are included. Checking item 1 in the range 0 to 2 clears 0 and 2 and marks 1 as a
  // radio item.
  if (from > to || to >= items.size()) return FALSE;
  for (size_t i = from; i <= to; i++) {
    if (items[i].flags & (MF_POPUP | MF_SEPARATOR)) continue;
    items[i].flags &= ~MF_CHECKED;
    if (i == target.index) items[i].flags |= MF_CHECKED | MFT_RADIOCHECK;
  }
  return TRUE;
}

UINT GetMenuState(HMENU handle, UINT item, UINT flags) {
  std::lock_guard lock(menusLock);
  Found found = Find(handle, item, flags);
  if (!found.menu) return static_cast<UINT>(-1);
  const MenuItem& it = found.menu->items[found.index];
  UINT state = it.flags & (kStateFlags | MF_SEPARATOR | MF_POPUP | MFT_RADIOCHECK);
  // The submenu's item count goes above the low 8 bits: three items add 0x300.
  if (it.flags & MF_POPUP)
    if (Menu* sub = Lookup(it.popup)) state |= static_cast<UINT>(sub->items.size()) << 8;
  return state;
}

int GetMenuItemCount(HMENU handle) {
  std::lock_guard lock(menusLock);
  Menu* menu = Lookup(handle);
  return menu ? static_cast<int>(menu->items.size()) : -1;
}

UINT GetMenuItemID(HMENU handle, int position) {
  std::lock_guard lock(menusLock);
  Menu* menu = Lookup(handle);
  if (!menu || position < 0 || static_cast<size_t>(position) >= menu->items.size()) return static_cast<UINT>(-1);
  const MenuItem& item = menu->items[position];
  if (item.flags & MF_POPUP) return static_cast<UINT>(-1);
  // Separators give 0, while popups and bad positions give (UINT)-1.
  return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

int GetMenuStringW(HMENU handle, UINT item, LPWSTR buffer, int capacity, UINT flags) {
  std::lock_guard lock(menusLock);
  Found found = Find(handle, item, flags);
  if (!found.menu) {
    if (buffer && capacity > 0) buffer[0] = 0;
    return 0;
  }
  const std::u16string& text = found.menu->items[found.index].text;
  // Without a buffer the result is the full length, not counting the terminator, so a caller must
  // allocate one more.
  if (!buffer || capacity <= 0) return static_cast<int>(text.size());
  // Leaves room for the terminator: 8 characters with a capacity of 5 copy 4, and the zero goes at
  // index 4.
  size_t n = text.size() < static_cast<size_t>(capacity - 1) ? text.size() : static_cast<size_t>(capacity - 1);
  text.copy(buffer, n);
  buffer[n] = 0;
  return static_cast<int>(n);
}
