#include "platform/base/file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/base/device.h"
#include "platform/base/wstr.h"

namespace {

const WCHAR kModulePath[] = u"\\Program Files\\Tamberlinovex\\Tamberlinovex.exe";

// Owns the descriptor: it is closed when the last shared_ptr goes, not necessarily at the moment
// the handle is closed.
struct FileObject : KernelObject {
  explicit FileObject(int descriptor) : fd(descriptor) {}
  ~FileObject() override { ::close(fd); }
  int fd;
};

struct FindEntry {
  std::u16string name;
  struct stat info;
};

// A snapshot of the matches. next is the index of the entry FindNextFileW hands out, and entry 0
// is already delivered by FindFirstFileW.
struct FindObject : KernelObject {
  std::vector<FindEntry> entries;
  size_t next = 0;
};

// An errno not listed here is reported as denied access, so one that needs its own meaning must
// get a case.
DWORD ErrnoToError(int error) {
  switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOSPC:
    case EDQUOT: return ERROR_DISK_FULL;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case ENAMETOOLONG: return ERROR_INVALID_NAME;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EIO: return ERROR_WRITE_FAULT;
    default: return ERROR_ACCESS_DENIED;  // EACCES, EPERM, EROFS, EISDIR, ...
  }
}

// Sets the last error from errno; a missing file whose folder is missing too
// is a missing path, as the platform reports it.
void SetErrnoError(int error, const std::string& hostPath) {
  DWORD code = ErrnoToError(error);
  // For "/d/x/f" this checks "/d/x": if that is missing too, the code becomes
  // ERROR_PATH_NOT_FOUND. A file directly under "/" has no folder text left to check and is
  // skipped. The errno arrives as a parameter because stat may overwrite the global one.
  if (error == ENOENT) {
    size_t slash = hostPath.rfind('/');
    struct stat info;
    if (slash != std::string::npos && slash > 0 &&
        ::stat(hostPath.substr(0, slash).c_str(), &info) != 0)
      code = ERROR_PATH_NOT_FOUND;
  }
  SetLastError(code);
}

// The constant is the number of seconds from 1601 to 1970, so a Unix time of 0 gives
// 116444736000000000 ticks, split into low and high halves.
FILETIME ToFileTime(const struct timespec& time) {
  // 100-nanosecond steps since 1 January 1601.
  uint64_t ticks = ((uint64_t)time.tv_sec + 11644473600ull) * 10000000ull + (uint64_t)time.tv_nsec / 100;
  return FILETIME{(DWORD)ticks, (DWORD)(ticks >> 32)};
}

DWORD AttributesOf(const struct stat& info) {
  if (S_ISDIR(info.st_mode)) return FILE_ATTRIBUTE_DIRECTORY;
  DWORD attributes = FILE_ATTRIBUTE_ARCHIVE;
  // Only the owner's write bit counts, not whether this process could really write the file.
  if (!(info.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  return attributes;
}

void FillFindData(const FindEntry& entry, LPWIN32_FIND_DATAW data) {
  *data = WIN32_FIND_DATAW{};
  data->dwFileAttributes = AttributesOf(entry.info);
  data->ftCreationTime = ToFileTime(entry.info.st_ctim);
  data->ftLastAccessTime = ToFileTime(entry.info.st_atim);
  data->ftLastWriteTime = ToFileTime(entry.info.st_mtim);
  uint64_t size = S_ISDIR(entry.info.st_mode) ? 0 : (uint64_t)entry.info.st_size;
  data->nFileSizeHigh = (DWORD)(size >> 32);
  data->nFileSizeLow = (DWORD)size;
  WStrCopy(data->cFileName, MAX_PATH, entry.name.c_str());
}

// Greedy matching that remembers just the latest star. On a mismatch it returns to that star and
// lets it swallow one more character. For "a*b" against "acb", the star first takes nothing, "b"
// fails on "c", the star then takes "c" and "b" matches. Without a star to return to, the mismatch
// is final.
bool WildcardMatch(std::u16string_view pattern, std::u16string_view name) {
  size_t p = 0, n = 0, starP = std::u16string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == u'*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == u'?' || WCharFoldCase(pattern[p]) == WCharFoldCase(name[n]))) {
      p++;
      n++;
    } else if (starP != std::u16string_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == u'*') p++;
  // Pattern left over after trailing stars means the name was too short, as with "ab?" against
  // "ab".
  return p == pattern.size();
}

}  // namespace

// shareMode, security and templateFile are not read, so opening a file does not keep others from
// opening it. Of flagsAndAttributes only FILE_FLAG_WRITE_THROUGH has an effect.
HANDLE CreateFileW(const WCHAR* fileName, DWORD desiredAccess, DWORD shareMode,
                   LPSECURITY_ATTRIBUTES security, DWORD creationDisposition,
                   DWORD flagsAndAttributes, HANDLE templateFile) {
  std::string host;
  if (!ResolveDevicePath(fileName, &host)) return INVALID_HANDLE_VALUE;
  bool read = desiredAccess & GENERIC_READ, write = desiredAccess & GENERIC_WRITE;
  // With neither access bit set the file is opened for reading.
  int flags = O_CLOEXEC | (read && write ? O_RDWR : write ? O_WRONLY : O_RDONLY);
  switch (creationDisposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
  }
  // Stops CREATE_ALWAYS and TRUNCATE_EXISTING without GENERIC_WRITE before the file is touched,
  // because POSIX leaves O_TRUNC on a read-only open undefined.
  if ((flags & O_TRUNC) && !write) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  // O_DSYNC makes each write wait until its data has reached the storage.
  if (flagsAndAttributes & FILE_FLAG_WRITE_THROUGH) flags |= O_DSYNC;
  struct stat before;
  // Must be asked before open, since after O_CREAT an old file and a new one look alike.
  bool existed = ::stat(host.c_str(), &before) == 0;
  // A read-only open of a folder would succeed on the host, so folders are refused explicitly.
  if (existed && S_ISDIR(before.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // The mode 0600 applies only when this call creates the file.
  int fd = ::open(host.c_str(), flags, 0600);
  if (fd < 0) {
    SetErrnoError(errno, host);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE handle = InsertHandle(std::make_shared<FileObject>(fd));
  bool reportExisting = existed && (creationDisposition == CREATE_ALWAYS || creationDisposition == OPEN_ALWAYS);
  // Set last, so that a successful open leaves either ERROR_ALREADY_EXISTS or ERROR_SUCCESS and no
  // stale code from an earlier call.
  SetLastError(reportExisting ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return handle;
}

BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytesToRead, LPDWORD bytesRead, LPOVERLAPPED overlapped) {
  if (bytesRead) *bytesRead = 0;
  // The shared_ptr held here keeps the descriptor open until the call returns, even if the handle
  // is closed meanwhile.
  std::shared_ptr<FileObject> object = LookupHandle<FileObject>(file);
  if (!object) return FALSE;
  if (overlapped || (!buffer && bytesToRead)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD done = 0;
  // One read may return less than asked, so it repeats until the buffer is full or the file ends.
  // A signal that interrupts the call just causes a retry.
  while (done < bytesToRead) {
    ssize_t n = ::read(object->fd, (BYTE*)buffer + done, bytesToRead - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The descriptor is open for as long as the object lives, so EBADF here means the file was
      // opened without read access.
      SetLastError(errno == EBADF ? ERROR_ACCESS_DENIED : ERROR_READ_FAULT);
      return FALSE;
    }
    if (n == 0) break;  // end of file: success with fewer bytes
    done += (DWORD)n;
  }
  if (bytesRead) *bytesRead = done;
  return TRUE;
}

BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytesToWrite, LPDWORD bytesWritten, LPOVERLAPPED overlapped) {
  if (bytesWritten) *bytesWritten = 0;
  std::shared_ptr<FileObject> object = LookupHandle<FileObject>(file);
  if (!object) return FALSE;
  if (overlapped || (!buffer && bytesToWrite)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  DWORD done = 0;
  while (done < bytesToWrite) {
    ssize_t n = ::write(object->fd, (const BYTE*)buffer + done, bytesToWrite - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      SetLastError(errno == EBADF ? ERROR_ACCESS_DENIED : ErrnoToError(errno));
      // Reports the part already written, so the caller can tell a partial write from none at all.
      if (bytesWritten) *bytesWritten = done;
      return FALSE;
    }
    done += (DWORD)n;
  }
  if (bytesWritten) *bytesWritten = done;
  return TRUE;
}

DWORD SetFilePointer(HANDLE file, LONG distance, LONG* distanceHigh, DWORD moveMethod) {
  std::shared_ptr<FileObject> object = LookupHandle<FileObject>(file);
  if (!object) return INVALID_SET_FILE_POINTER;
  int whence = moveMethod == FILE_BEGIN ? SEEK_SET : moveMethod == FILE_CURRENT ? SEEK_CUR
             : moveMethod == FILE_END ? SEEK_END : -1;
  // An unknown move method was mapped to -1 above, a value none of the SEEK constants has.
  if (whence < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  // With distanceHigh the two halves form one signed 64-bit offset, and the low half must be taken
  // unsigned: high 0 and distance -1 mean 4294967295. Without it, distance is a signed 32-bit
  // offset and -1 means one byte back.
  int64_t offset = distanceHigh ? (int64_t)(((uint64_t)(DWORD)*distanceHigh << 32) | (DWORD)distance)
                                : (int64_t)distance;
  off_t position = ::lseek(object->fd, offset, whence);
  if (position < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);  // before the start of the file
    return INVALID_SET_FILE_POINTER;
  }
  if (distanceHigh) *distanceHigh = (LONG)((uint64_t)position >> 32);
  SetLastError(ERROR_SUCCESS);  // tells a position of 0xFFFFFFFF from a failure
  return (DWORD)position;
}

BOOL SetEndOfFile(HANDLE file) {
  std::shared_ptr<FileObject> object = LookupHandle<FileObject>(file);
  if (!object) return FALSE;
  // Seeking by 0 only asks for the position. The file is then cut there, or extended with zeros
  // when the position lies beyond its end.
  off_t position = ::lseek(object->fd, 0, SEEK_CUR);
  if (position < 0 || ::ftruncate(object->fd, position) != 0) {
    SetLastError(ErrnoToError(errno));
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileSize(HANDLE file, LPDWORD sizeHigh) {
  std::shared_ptr<FileObject> object = LookupHandle<FileObject>(file);
  if (!object) return INVALID_FILE_SIZE;
  struct stat info;
  if (::fstat(object->fd, &info) != 0) {
    SetLastError(ErrnoToError(errno));
    return INVALID_FILE_SIZE;
  }
  uint64_t size = (uint64_t)info.st_size;
  if (sizeHigh) *sizeHigh = (DWORD)(size >> 32);
  // A file of 4294967295 bytes has a low half equal to INVALID_FILE_SIZE, and the cleared error
  // lets a caller tell it from a failure.
  SetLastError(ERROR_SUCCESS);
  return (DWORD)size;
}

BOOL FlushFileBuffers(HANDLE file) {
  std::shared_ptr<FileObject> object = LookupHandle<FileObject>(file);
  if (!object) return FALSE;
  if (::fsync(object->fd) != 0) {
    SetLastError(ErrnoToError(errno));
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteFileW(const WCHAR* fileName) {
  std::string host;
  if (!ResolveDevicePath(fileName, &host)) return FALSE;
  if (::unlink(host.c_str()) != 0) {
    SetErrnoError(errno, host);
    return FALSE;
  }
  return TRUE;
}

BOOL MoveFileW(const WCHAR* existingName, const WCHAR* newName) {
  std::string from, to;
  if (!ResolveDevicePath(existingName, &from) || !ResolveDevicePath(newName, &to)) return FALSE;
  // RENAME_NOREPLACE makes the test for an existing target and the rename one atomic step. A plain
  // rename would silently replace the target file.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno == EEXIST) {
      SetLastError(ERROR_ALREADY_EXISTS);
    } else {
      SetErrnoError(errno, from);
    }
    return FALSE;
  }
  return TRUE;
}

BOOL CreateDirectoryW(const WCHAR* pathName, LPSECURITY_ATTRIBUTES security) {
  std::string host;
  if (!ResolveDevicePath(pathName, &host)) return FALSE;
  if (::mkdir(host.c_str(), 0700) != 0) {
    if (errno == EEXIST) {
      SetLastError(ERROR_ALREADY_EXISTS);
    } else {
      // ENOENT from mkdir means that a parent folder is missing, since the last step is not
      // expected to exist.
      SetLastError(errno == ENOENT ? ERROR_PATH_NOT_FOUND : ErrnoToError(errno));
    }
    return FALSE;
  }
  return TRUE;
}

BOOL RemoveDirectoryW(const WCHAR* pathName) {
  std::string host;
  if (!ResolveDevicePath(pathName, &host)) return FALSE;
  // A path of nothing but separators and "." steps resolves to exactly this string, so a plain
  // comparison finds the root.
  if (host == Device().folder) {  // the root folder stays
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  if (::rmdir(host.c_str()) != 0) {
    SetErrnoError(errno, host);
    return FALSE;
  }
  return TRUE;
}

DWORD GetFileAttributesW(const WCHAR* fileName) {
  std::string host;
  if (!ResolveDevicePath(fileName, &host)) return INVALID_FILE_ATTRIBUTES;
  struct stat info;
  if (::stat(host.c_str(), &info) != 0) {
    SetErrnoError(errno, host);
    return INVALID_FILE_ATTRIBUTES;
  }
  return AttributesOf(info);
}

HANDLE FindFirstFileW(const WCHAR* fileName, LPWIN32_FIND_DATAW findData) {
  if (!fileName || !findData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::u16string path(fileName);
  size_t slash = path.find_last_of(u"\\/");
  std::u16string folder = slash == std::u16string::npos ? u"\\" : path.substr(0, slash + 1);
  std::u16string pattern = slash == std::u16string::npos ? path : path.substr(slash + 1);
  if (pattern == u"*.*") pattern = std::u16string(u"*");  // a moved string: GCC 12 misjudges assign(const char16_t*)
  std::string hostFolder;
  if (pattern.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (!ResolveDevicePath(folder.c_str(), &hostFolder)) return INVALID_HANDLE_VALUE;

  auto find = std::make_shared<FindObject>();
  if (pattern.find_first_of(u"*?") == std::u16string::npos) {
    // The whole path goes through the device folder's rules, so ".." cannot
    // name the folder above it.
    FindEntry entry{pattern, {}};
    std::string host;
    if (!ResolveDevicePath(path.c_str(), &host)) return INVALID_HANDLE_VALUE;
    if (::stat(host.c_str(), &entry.info) != 0) {
      SetErrnoError(errno, host);
      return INVALID_HANDLE_VALUE;
    }
    find->entries.push_back(entry);
  } else {
    DIR* dir = ::opendir(hostFolder.c_str());
    if (!dir) {
      SetLastError(errno == ENOENT || errno == ENOTDIR ? ERROR_PATH_NOT_FOUND : ErrnoToError(errno));
      return INVALID_HANDLE_VALUE;
    }
    while (struct dirent* item = ::readdir(dir)) {
      std::string name = item->d_name;
      if (name == "." || name == "..") continue;
      FindEntry entry{Utf8ToWide(name), {}};
      if (entry.name.size() >= MAX_PATH || !WildcardMatch(pattern, entry.name)) continue;
      if (::fstatat(dirfd(dir), item->d_name, &entry.info, 0) != 0) continue;  // vanished meanwhile
      find->entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    std::sort(find->entries.begin(), find->entries.end(),
              [](const FindEntry& a, const FindEntry& b) { return a.name < b.name; });
  }
  if (find->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  FillFindData(find->entries[0], findData);
  find->next = 1;
  return InsertHandle(find);
}

BOOL FindNextFileW(HANDLE find, LPWIN32_FIND_DATAW findData) {
  std::shared_ptr<FindObject> object = LookupHandle<FindObject>(find);
  if (!object) return FALSE;
  if (!findData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (object->next >= object->entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  FillFindData(object->entries[object->next++], findData);
  return TRUE;
}

BOOL FindClose(HANDLE find) {
  // The typed lookup restricts this call to search handles, while CloseHandle alone would also
  // close a file.
  if (!LookupHandle<FindObject>(find)) return FALSE;
  return CloseHandle(find);
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size) {
  if (!fileName || size == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  size_t length = WStrLen(kModulePath);
  WStrCopy(fileName, size, kModulePath);
  // The terminator needs a place too: the path has 46 characters, so a size of 46 is too small and
  // 47 is enough.
  if (length >= size) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return size;
  }
  SetLastError(ERROR_SUCCESS);
  return (DWORD)length;
}
