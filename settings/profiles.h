// Profiles: named sets of category labels that filter every view. A profile
// is the database "pfile-" + name of the settings volume; "All" means no
// filter and is never stored. The profile menu is the drop-down menu of the
// menu bar's button IDM_PROFILES; its entries are IDM_PROFILE_FIRST ("Все")
// and the commands after it.
#pragma once
#include <cstdint>

#include "common/shell_state.h"
#include "platform/base/types.h"
#include "settings/settings_record.h"

extern const WCHAR kAllProfile[];        // "All"
extern const WCHAR kProfilePrefix[];     // "pfile-"
constexpr int kProfilePrefixChars = 6;
constexpr int kProfileDatabaseChars = 32;  // "pfile-" + name, 31 characters

typedef WCHAR CategoryLabel[kCategoryLabelChars];

// The active profile's labels; count 0 under "All". Replaced only by
// applyProfile, under a lock that isCategoryInProfile also takes, so the
// renderer thread may filter while the user-interface thread switches.
extern CategoryLabel* activeCategories;
extern int32_t activeCategoryCount;
// Profile entries of the menu after the last build.
extern int32_t profileMenuCount;

// "pfile-" + name, cut to the database name limit.
void BuildProfileDatabaseName(const WCHAR* profileName, WCHAR* destination);

// Replaces *labels (released first) by the labels of every record of the
// profile database, creating an empty database when there is none.
void loadProfileCategories(const WCHAR* database, CategoryLabel** labels, int32_t* count);
// Adds one record per selected entry of the multi-selection list box.
void saveProfileInfoToDatabase(const WCHAR* database, HWND listBox);
// Releases the active category list.
void FreeActiveCategories();

void applyProfile(const WCHAR* name);
// settingsRecord.activeprofilename = name, under the active list's lock, which
// ProfileFiltersItems takes to read it from the renderer thread.
void SetActiveProfileName(const WCHAR* name);
// 1 when an appointment with this Categories text is shown under the active
// profile: always under "All", never under an empty profile, else when one
// of its labels equals one of the profile's labels exactly.
int isCategoryInProfile(const WCHAR* categories);
// True while a profile other than "All" is active: items are then filtered by their categories.
bool ProfileFiltersItems();

// Rebuilds the profile entries of the menu (commands from IDM_PROFILE_FIRST + 1); their number.
int buildProfileMenu(const WCHAR* activeName);
void checkProfileMenuItem(int button, int item, int check);
int countProfileMenuItems(int button);
// 0 when the item does not exist, else 1 (a separator gives the empty text).
int getProfileMenuItemText(int button, int item, WCHAR* destination, int capacity);
void removeProfileMenuItems(int button, int firstPosition);
void fillProfileCombo(HWND comboBox);
