// The device this process runs as: its folder on the host and the screen,
// locale and platform generation chosen at start. The host program fills it
// in before anything else runs; the rest of the device layer reads it.
#pragma once
#include <string>
#include "platform/base/types.h"

struct DeviceConfig {
  std::string folder;        // host path of the device folder, no trailing slash
  int screenWidth = 240;     // at start; rotation swaps the live values in the display
  int screenHeight = 320;
  int dpi = 96;              // 96 or 192
  bool headless = false;     // no window; the clock moves only when a script waits
  std::string locale = "en-US";  // BCP 47
  DWORD osMajor = 5;         // platform generation reported by GetVersionEx
  DWORD osMinor = 0;
};

DeviceConfig& Device();

// $XDG_DATA_HOME/tamberlinovex, else ~/.local/share/tamberlinovex.
std::string DefaultDeviceFolder();

// Maps a handheld path such as "\Program Files\Tamberlinovex\settings.vol"
// to a host path below the device folder. A path that would leave the folder
// (a ".." step, a drive letter, a host-absolute "/..." path, a UNC "\\..."
// path, a symbolic link below the folder that leads out of it) is refused:
// FALSE with ERROR_INVALID_NAME.
BOOL ResolveDevicePath(const WCHAR* handheldPath, std::string* hostPath);

// Creates a host folder and its parents (mode 0700 for new ones).
BOOL CreateHostFolders(const std::string& hostFolder);

// "" when the folder can be a device folder: a folder of the host this
// program can write in, not a regular file, a device such as /dev/null or a
// kernel view such as /proc/self; otherwise why not.
std::string DeviceFolderProblem(const std::string& folder);
