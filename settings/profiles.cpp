#include "settings/profiles.h"

#include <vector>

#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/shell/menubar.h"
#include "platform/user/menu.h"
#include "platform/user/message_box.h"
#include "platform/user/sync.h"
#include "platform/user/user.h"
#include "settings/category_labels.h"
#include "settings/settings_volume.h"

const WCHAR kAllProfile[] = u"All";
const WCHAR kProfilePrefix[] = u"pfile-";

CategoryLabel* activeCategories = nullptr;
int32_t activeCategoryCount = 0;
int32_t profileMenuCount = 0;

namespace {

// The renderer thread filters with the active list and name while the
// user-interface thread may replace them.
LPCRITICAL_SECTION ActiveListLock() {
  static CRITICAL_SECTION lock;
  // The initialiser of a local static runs once, on the first call, and C++ makes other threads
  // wait until it is done, so the lock is ready before anyone enters it.
  static bool ready = (InitializeCriticalSection(&lock), true);
  (void)ready;
  return &lock;
}

// Makes labels the active list and releases the previous one.
void PublishActiveCategories(CategoryLabel* labels, int32_t count) {
  EnterCriticalSection(ActiveListLock());
  // Pointer and count change within one hold of the lock; otherwise a reader could pair a new,
  // larger count with the old array.
  CategoryLabel* old = activeCategories;
  activeCategories = labels;
  activeCategoryCount = count;
  LeaveCriticalSection(ActiveListLock());
  // Freed after the lock is left, to keep the hold short. The filter uses the list only while
  // holding the lock, so after the swap it can no longer reach the old array.
  delete[] old;
}

// Gives null while there is no menu bar; the functions below then leave the menu alone.
HMENU ProfileMenu(int button) {
  if (!shellState.hwndMenuBar) return nullptr;
  return (HMENU)SendMessageW(shellState.hwndMenuBar, SHCMBM_GETSUBMENU, 0, (LPARAM)button);
}

// The profile name of a database name, or nullptr when it is not a profile's.
const WCHAR* ProfileNameOf(const WCHAR* databaseName) {
  // A name shorter than the prefix mismatches at its terminator, so nothing beyond its end is
  // read.
  for (int i = 0; i < kProfilePrefixChars; i++)
    if (databaseName[i] != kProfilePrefix[i]) return nullptr;
  return databaseName + kProfilePrefixChars;
}

// Travels through ForEachDatabase as the context pointer. The count in added also numbers the
// commands, and it grows even when menu is null, so the result is the number of stored profiles
// either way.
struct MenuBuild {
  HMENU menu;
  const WCHAR* activeName;
  int added;
};

bool AddProfileMenuItem(CEGUID*, CEOID, const WCHAR* name, void* context) {
  const WCHAR* profile = ProfileNameOf(name);
  // Databases that are not profiles are passed over; returning true keeps the walk going.
  if (!profile) return true;
  MenuBuild* build = (MenuBuild*)context;
  // The first profile found gets IDM_PROFILE_FIRST + 1, because IDM_PROFILE_FIRST itself is the
  // entry for "All".
  UINT command = (UINT)(IDM_PROFILE_FIRST + 1 + build->added);
  UINT checked = WStrCmp(profile, build->activeName) == 0 ? MF_CHECKED : MF_UNCHECKED;
  if (build->menu) AppendMenuW(build->menu, MF_STRING | checked, command, profile);
  build->added++;
  return true;
}

bool AddProfileComboItem(CEGUID*, CEOID, const WCHAR* name, void* context) {
  const WCHAR* profile = ProfileNameOf(name);
  if (profile) SendMessageW((HWND)context, CB_ADDSTRING, 0, (LPARAM)profile);
  return true;
}

}  // namespace

void BuildProfileDatabaseName(const WCHAR* profileName, WCHAR* destination) {
  // The prefix and the terminator leave 32 - 6 - 1 = 25 characters for the name, so two profiles
  // need names that differ within those to have separate databases.
  WStrCopy(destination, kProfileDatabaseChars, kProfilePrefix);
  WStrAppend(destination, kProfileDatabaseChars, profileName);
}

void loadProfileCategories(const WCHAR* database, CategoryLabel** labels, int32_t* count) {
  CEGUID volume;
  if (!mountVolume(&volume)) return;
  DWORD records = 0;
  HANDLE db = OpenCreateDB_profile(&volume, shellState.hwndMain, &records, database);
  if (db) {
    // The old list is released only once the database is open; after a failed mount or open the
    // caller's list and count are unchanged.
    delete[] *labels;
    *labels = new CategoryLabel[records ? records : 1]();
    *count = (int32_t)records;
    ForEachRecord(db, records, u"Failed to read record 1", [&](CEOID, const CEPROPVAL* values, WORD properties, DWORD i) {
      const WCHAR* label = FindTextProperty(values, properties, kPropLabel);
      // A record without a label leaves its zeroed slot as an empty text, so indexes still match
      // the records.
      if (label) WStrCopy((*labels)[i], kCategoryLabelChars, label);
      return true;
    });
    CloseHandle(db);
  }
  UnmountVolume(&volume);
}

void saveProfileInfoToDatabase(const WCHAR* database, HWND listBox) {
  LRESULT selected = SendMessageW(listBox, LB_GETSELCOUNT, 0, 0);
  int* indexes = nullptr;
  int count = 0;
  // A list box without multiple selection answers LB_ERR, which is negative and is treated like no
  // selection.
  if (selected > 0) {
    indexes = (int*)LocalAlloc(LPTR, (size_t)selected * sizeof(int));
    if (!indexes) {
      ShowMessage(nullptr, u"saveProfileInfoToDatabase: Could not allocate intIndexArray memory!", u"Error",
                      MB_ICONEXCLAMATION);
      return;
    }
    LRESULT got = SendMessageW(listBox, LB_GETSELITEMS, (WPARAM)selected, (LPARAM)indexes);
    count = got > 0 ? (int)got : 0;
  }
  CEGUID volume;
  if (mountVolume(&volume)) {
    DWORD records = 0;
    // Opened even when nothing is selected, so that an empty profile can be stored too.
    HANDLE db = OpenCreateDB_profile(&volume, shellState.hwndMain, &records, database);
    if (db) {
      for (int i = 0; i < count; i++) {
        LRESULT length = SendMessageW(listBox, LB_GETTEXTLEN, (WPARAM)indexes[i], 0);
        if (length < 0) continue;
        // LB_GETTEXTLEN leaves out the terminator that LB_GETTEXT writes, hence the extra
        // character.
        std::vector<WCHAR> text((size_t)length + 1, 0);
        SendMessageW(listBox, LB_GETTEXT, (WPARAM)indexes[i], (LPARAM)text.data());
        CEPROPVAL value = {};
        value.propid = kPropLabel;
        value.val.lpwstr = text.data();
        // Id 0 adds a new record each time; labels already in the database stay, so saving the
        // same selection twice stores it twice.
        reportWriteError(CeWriteRecordProps(db, 0, 1, &value));
      }
      CloseHandle(db);
    }
    UnmountVolume(&volume);
  }
  // The pointer is still null when nothing was selected, which LocalFree accepts.
  LocalFree(indexes);
}

void FreeActiveCategories() { PublishActiveCategories(nullptr, 0); }

void applyProfile(const WCHAR* name) {
  CategoryLabel* labels = nullptr;
  int32_t count = 0;
  if (WStrCmp(name, kAllProfile) == 0) {
    // Once a list existed it stays allocated, empty.
    if (activeCategories) labels = new CategoryLabel[1]();
  } else {
    WCHAR database[kProfileDatabaseChars];
    BuildProfileDatabaseName(name, database);
    // A profile that cannot be read filters everything out rather than
    // keeping the previous profile's labels.
    loadProfileCategories(database, &labels, &count);
  }
  // The database was read before the lock is taken, so a filtering thread waits only for the swap.
  // The array now belongs to the active list and must not be freed here.
  PublishActiveCategories(labels, count);
}

void SetActiveProfileName(const WCHAR* name) {
  EnterCriticalSection(ActiveListLock());
  WStrCopy(settingsRecord.activeprofilename, kProfileNameChars, name);
  LeaveCriticalSection(ActiveListLock());
}

bool ProfileFiltersItems() {
  EnterCriticalSection(ActiveListLock());
  const bool filters = WStrCmp(settingsRecord.activeprofilename, kAllProfile) != 0;
  LeaveCriticalSection(ActiveListLock());
  return filters;
}

int isCategoryInProfile(const WCHAR* categories) {
  if (!ProfileFiltersItems()) return 1;
  if (!categories || !categories[0]) return 0;
  int shown = 0;
  EnterCriticalSection(ActiveListLock());
  int position = 0;
  const WCHAR* piece;
  int length;
  while (!shown && activeCategoryCount > 0 && NextCategoryLabel(categories, &position, &piece, &length))
    for (int32_t i = 0; i < activeCategoryCount && !shown; i++)
      shown = CategoryLabelEquals(piece, length, activeCategories[i]);
  LeaveCriticalSection(ActiveListLock());
  return shown;
}

int buildProfileMenu(const WCHAR* activeName) {
  checkProfileMenuItem(IDM_PROFILES, IDM_PROFILE_FIRST, WStrCmp(activeName, kAllProfile) == 0 ? 1 : 0);
  // The first two entries are permanent and the rest are rebuilt. They are removed before the
  // mount, so if that fails the menu keeps just those two and the result is 0.
  removeProfileMenuItems(IDM_PROFILES, 2);
  CEGUID volume;
  if (!mountVolume(&volume)) return 0;
  MenuBuild build = {ProfileMenu(IDM_PROFILES), activeName, 0};
  ForEachDatabase(&volume, AddProfileMenuItem, &build);
  UnmountVolume(&volume);
  return build.added;
}

void checkProfileMenuItem(int button, int item, int check) {
  HMENU menu = ProfileMenu(button);
  if (menu) CheckMenuItem(menu, (UINT)item, MF_BYCOMMAND | (check == 1 ? MF_CHECKED : MF_UNCHECKED));
}

int countProfileMenuItems(int button) {
  HMENU menu = ProfileMenu(button);
  int count = menu ? GetMenuItemCount(menu) : 0;
  // GetMenuItemCount gives -1 on failure, reported here as 0.
  return count > 0 ? count : 0;
}

int getProfileMenuItemText(int button, int item, WCHAR* destination, int capacity) {
  // Emptied first so that the caller has a terminated text even when the item does not exist.
  if (capacity > 0) destination[0] = 0;
  HMENU menu = ProfileMenu(button);
  // The state is asked for first because an empty text alone could not tell a separator from a
  // missing item.
  if (!menu || GetMenuState(menu, (UINT)item, MF_BYCOMMAND) == (UINT)-1) return 0;
  if (capacity > 0) GetMenuStringW(menu, (UINT)item, destination, capacity, MF_BYCOMMAND);
  return 1;
}

void removeProfileMenuItems(int button, int firstPosition) {
  HMENU menu = ProfileMenu(button);
  if (!menu) return;
  // Runs from the last position down, since each deletion moves the later items up by one and an
  // upward loop would skip entries.
  for (int n = GetMenuItemCount(menu) - 1; n >= firstPosition; n--) DeleteMenu(menu, (UINT)n, MF_BYPOSITION);
}

void fillProfileCombo(HWND comboBox) {
  CEGUID volume;
  if (!mountVolume(&volume)) return;
  // Cleared only after the mount succeeded, so a failure keeps the old entries. Since "All" is
  // never stored, it is not among the names added here.
  SendMessageW(comboBox, CB_RESETCONTENT, 0, 0);
  ForEachDatabase(&volume, AddProfileComboItem, comboBox);
  UnmountVolume(&volume);
}
