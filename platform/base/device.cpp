#include "platform/base/device.h"

#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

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

namespace {

std::string RealPath(const std::string& path) {
  char* real = realpath(path.c_str(), nullptr);
  std::string out = real ? real : "";
  std::free(real);
  return out;
}

// A symbolic link below the folder may point anywhere on the host: it is
// followed only when it leads to a place inside the folder.
bool StaysInside(const std::string& folder, const std::string& path) {
  std::string root = RealPath(folder);
  if (root.empty()) return true;  // no folder yet, so nothing below it
  if (root.back() != '/') root += '/';
  for (size_t i = folder.size() + 1; i <= path.size(); i++) {
    if (i < path.size() && path[i] != '/') continue;
    const std::string prefix = path.substr(0, i);
    struct stat info;
    if (lstat(prefix.c_str(), &info) != 0) return true;  // the rest is yet to be made
    if (!S_ISLNK(info.st_mode)) continue;
    // A dangling link is refused too: a file made through it would be outside.
    const std::string target = RealPath(prefix);
    if (target.empty() || (target + "/").rfind(root, 0) != 0) return false;
  }
  return true;
}

}  // namespace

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
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      refused = true;
      break;
    }
    out += '/';
    out += part;
  }
  if (refused || !StaysInside(Device().folder, out)) {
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

std::string DeviceFolderProblem(const std::string& folder) {
  constexpr long kProcFs = 0x9fa0, kSysFs = 0x62656572;
  struct stat info;
  if (stat(folder.c_str(), &info) != 0) return "does not exist";
  if (!S_ISDIR(info.st_mode)) return "is not a folder";
  struct statfs kind;
  if (statfs(folder.c_str(), &kind) == 0 && (kind.f_type == kProcFs || kind.f_type == kSysFs))
    return "is a view of the running system, not a folder for files";
  if (access(folder.c_str(), W_OK | X_OK) != 0) return "cannot be written";
  return "";
}
