/*
 * Keeps one table, behind one lock, of the database volumes this process has mounted, together
 * with the object store. Mounting a file creates it if the flags allow, opens it and gives it a
 * new identifier; mounting the same file again raises a count and returns the first identifier.
 * Unmounting lowers that count and drops the entry at zero. Lookups hand out shared pointers, so a
 * volume outlives its entry for as long as a caller holds one.
 */
#include "platform/cedb/cedb_volumes.h"

#include <climits>
#include <cstdlib>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/base/device.h"

namespace {

struct MountedVolume {
  CEGUID guid;
  std::string hostPath;
  std::shared_ptr<Volume> volume;
  int mounts;
};

struct Volumes {
  std::mutex lock;
  std::vector<MountedVolume> mounted;
  DWORD serial = 0;
  std::string storeFolder;
  std::shared_ptr<Volume> store;
};

Volumes& Table() {
  static Volumes* volumes = new Volumes;  // used until the process ends
  return *volumes;
}

bool SameGuid(const CEGUID& a, const CEGUID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 && a.Data4 == b.Data4;
}

// One name per file, so a second mount of the same volume finds the first.
std::string CanonicalPath(const std::string& hostPath) {
  char resolved[PATH_MAX];
  return ::realpath(hostPath.c_str(), resolved) ? std::string(resolved) : hostPath;
}

// Call with the table locked. The pointer goes into the vector, so it is good only until an entry
// is added or erased.
MountedVolume* FindMounted(Volumes& table, const CEGUID& guid) {
  for (MountedVolume& entry : table.mounted)
    if (SameGuid(entry.guid, guid)) return &entry;
  return nullptr;
}

}  // namespace

// Takes the table lock, which is not recursive, so code that already holds it must not call this.
std::shared_ptr<Volume> VolumeFor(const CEGUID* guid) {
  if (!guid) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Volumes& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  if (CHECK_SYSTEMGUID(guid)) {
    // The store is opened on first use, again after a failed open, and again when the device
    // folder has changed since the last one.
    if (!table.store || table.storeFolder != Device().folder) {
      DWORD error = ERROR_SUCCESS;
      table.store = Volume::OpenObjectStore(Device().folder, &error);
      table.storeFolder = Device().folder;
      if (!table.store) {
        SetLastError(error);
        return nullptr;
      }
    }
    return table.store;
  }
  MountedVolume* entry = FindMounted(table, *guid);
  if (!entry) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return entry->volume;
}

BOOL CeMountDBVol(PCEGUID guid, const WCHAR* volumePath, DWORD flags) {
  std::string hostPath;
  if (!guid || !volumePath || (flags != CREATE_NEW && flags != OPEN_ALWAYS && flags != OPEN_EXISTING) ||
      !ResolveDevicePath(volumePath, &hostPath)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Volumes& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  struct stat info;
  bool exists = ::stat(hostPath.c_str(), &info) == 0;
  if (exists && flags == CREATE_NEW) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  if (!exists && flags == OPEN_EXISTING) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return FALSE;
  }
  if (!exists) {
    DWORD error = Volume::CreateFile(hostPath);
    // Another process may have created it meanwhile; open-always takes theirs.
    if (error != ERROR_SUCCESS && !(error == ERROR_ALREADY_EXISTS && flags == OPEN_ALWAYS)) {
      SetLastError(error);
      return FALSE;
    }
  }
  // Resolved only now because realpath needs the file to exist, and it may have just been created.
  std::string canonical = CanonicalPath(hostPath);
  for (MountedVolume& entry : table.mounted) {
    if (entry.hostPath == canonical) {
      entry.mounts++;
      *guid = entry.guid;
      return TRUE;
    }
  }
  DWORD error = ERROR_SUCCESS;
  std::shared_ptr<Volume> volume = Volume::OpenFile(hostPath, &error);
  if (!volume) {
    SetLastError(error);
    return FALSE;
  }
  // The serial rises only after a successful open, so the first volume gets {1, 1, 0, 0} and the
  // next {1, 2, 0, 0}.
  CEGUID id = {1, ++table.serial, 0, 0};
  table.mounted.push_back(MountedVolume{id, canonical, volume, 1});
  *guid = id;
  return TRUE;
}

BOOL CeUnmountDBVol(PCEGUID guid) {
  Volumes& table = Table();
  std::lock_guard<std::mutex> guard(table.lock);
  MountedVolume* entry = guid ? FindMounted(table, *guid) : nullptr;
  if (!entry) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Open database handles keep the file open until they are closed.
  if (--entry->mounts == 0) table.mounted.erase(table.mounted.begin() + (entry - table.mounted.data()));
  return TRUE;
}

BOOL CeFlushDBVol(PCEGUID guid) {
  // Each write commits with a full sync; a flush only checks the identifier.
  return VolumeFor(guid) != nullptr;
}
