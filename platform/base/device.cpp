/*
 * Keeps the process-wide device settings and turns handheld paths into host paths below the
 * configured folder. Device().folder must be set before ResolveDevicePath is used, since every
 * result starts with it.
 */
#include "platform/base/device.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

#include "platform/base/error.h"
#include "platform/base/wstr.h"

DeviceConfig& Device() {
  static DeviceConfig config;
  return config;
}

std::string DefaultDeviceFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored and the HOME branch is used.
  if (xdg && *xdg == '/') return std::string(xdg) + "/tamberlinovex";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/tamberlinovex";
}

BOOL ResolveDevicePath(const WCHAR* handheldPath, std::string* hostPath) {
  if (!handheldPath || !hostPath) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string path = WideToUtf8(handheldPath);
  bool refused = path.empty() || path[0] == '/' || path.rfind("\\\\", 0) == 0 ||
                 path.find(':') != std::string::npos || path.find('\0') != std::string::npos;
  std::string out = Device().folder;
  size_t i = 0;
  while (!refused && i <= path.size()) {
    size_t end = path.find_first_of("\\/", i);
    if (end == std::string::npos) end = path.size();
    std::string part = path.substr(i, end - i);
    i = end + 1;
    // Empty steps vanish, so a leading or doubled separator is harmless: "\a\\b" adds "/a/b", and
    // "\" alone gives the device folder itself.
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      refused = true;
      break;
    }
    out += '/';
    out += part;
  }
  if (refused) {
    SetLastError(ERROR_INVALID_NAME);
    return FALSE;
  }
  *hostPath = out;
  return TRUE;
}

BOOL CreateHostFolders(const std::string& hostFolder) {
  // Starting at 1 skips the root slash: "/a/b" creates "/a" at i = 2 and "/a/b" at i = 4.
  for (size_t i = 1; i <= hostFolder.size(); i++) {
    if (i < hostFolder.size() && hostFolder[i] != '/') continue;
    std::string prefix = hostFolder.substr(0, i);
    if (mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) {
      SetLastError(errno == ENOSPC ? ERROR_DISK_FULL : ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  return TRUE;
}
