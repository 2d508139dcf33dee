#include "tests/support/small_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

constexpr off_t kPage = 4096;

bool WriteProcFile(const char* path, const std::string& text) {
  std::ofstream file(path);
  file << text;
  return bool(file.flush());
}

// A namespace of our own: root may take one directly; anyone else first
// takes a user namespace in which it is root.
bool OwnMountNamespace(std::string* problem) {
  if (unshare(CLONE_NEWNS) == 0) return true;
  const uid_t uid = getuid();
  const gid_t gid = getgid();
  if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
    *problem = std::string("no mount namespace: ") + std::strerror(errno);
    return false;
  }
  if (!WriteProcFile("/proc/self/setgroups", "deny") ||
      !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
      !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1")) {
    *problem = "no identity in the user namespace";
    return false;
  }
  return true;
}

std::string FillerPath(const std::string& folder) { return folder + "/.filler"; }

}  // namespace

SmallDisk::SmallDisk(const std::string& folder, int kilobytes) : folder_(folder) {
  if (!OwnMountNamespace(&problem_)) return;
  // Nothing mounted here may reach the machine's own namespace.
  if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("none", folder.c_str(), "tmpfs", 0, ("size=" + std::to_string(kilobytes) + "k").c_str()) != 0)
    problem_ = std::string("no small disk: ") + std::strerror(errno);
}

SmallDisk::~SmallDisk() {
  if (problem_.empty()) umount2(folder_.c_str(), MNT_DETACH);
}

void SmallDisk::Fill() {
  const int fd = open(FillerPath(folder_).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const std::vector<char> page(kPage, 0);
  while (write(fd, page.data(), page.size()) > 0) {
  }
  close(fd);
}

bool SmallDisk::GiveBack() {
  struct stat st;
  if (stat(FillerPath(folder_).c_str(), &st) != 0 || st.st_size == 0) return false;
  return truncate(FillerPath(folder_).c_str(), st.st_size > kPage ? st.st_size - kPage : 0) == 0;
}

void SmallDisk::Empty() { unlink(FillerPath(folder_).c_str()); }
