// Stores the profile named by TBX_PROFILE with the one category label
// TBX_PROFILE_LABEL in the device's settings volume, as the Profiles page
// would.
#include <cstdlib>

#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/user/user.h"
#include "settings/profiles.h"

int WinMain(HINSTANCE, HINSTANCE, LPWSTR, int) {
  const char* name = std::getenv("TBX_PROFILE");
  const char* label = std::getenv("TBX_PROFILE_LABEL");
  if (!name || !label) return 1;
  HWND list = CreateWindowExW(0, u"LISTBOX", u"", LBS_MULTIPLESEL, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                              nullptr);
  if (!list) return 1;
  SendMessageW(list, LB_ADDSTRING, 0, (LPARAM)Utf8ToWide(label).c_str());
  SendMessageW(list, LB_SETSEL, TRUE, 0);
  WCHAR database[kProfileDatabaseChars];
  BuildProfileDatabaseName(Utf8ToWide(name).c_str(), database);
  saveProfileInfoToDatabase(database, list);
  DestroyWindow(list);
  return 0;
}
