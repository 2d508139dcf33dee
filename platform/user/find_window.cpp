// FindWindowW, and the link between programs running on one device folder:
// each program listens on a local socket in the device folder
// (".instance-<pid>.sock"); another program asks it for a window by class
// and title, to bring it forward, or to post it a message. A lock file
// (".instances.lock") keeps two programs from clearing each other's sockets.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "platform/base/device.h"
#include "platform/base/error.h"
#include "platform/base/wstr.h"
#include "platform/user/automation.h"
#include "platform/user/input.h"
#include "platform/user/remote_window.h"
#include "platform/user/user_state.h"
#include "platform/user/window.h"

// Finds windows by class and title, first in this program and then in others sharing the device
// folder. StartInstanceLink binds a socket named after the process id and starts a thread that
// runs Serve, which passes each request line to Answer. On the asking side, FindWindowW sends a
// "find" request to the other sockets and wraps a hit in a proxy HWND kept in `remotes`.
// RemotePostMessage and RemoteSetForegroundWindow turn that proxy back into a socket path and the
// peer's own handle, then send "post" or "fore".
BOOL PostCallToThread(DWORD threadId, const std::function<void()>& call);

namespace {

struct RemoteWindow {
  std::string socketPath;
  // The handle as the peer knows it; it has meaning only in that process and is sent back to it as
  // a decimal number.
  uintptr_t remoteHandle;
};

std::mutex remoteLock;
std::map<HWND, RemoteWindow> remotes;
// The next proxy handle to give out, guarded by remoteLock like the map: 0x40000000 first, then
// 0x40000004.
uintptr_t nextRemote = 0x40000000;

bool SameText(const std::u16string& a, LPCWSTR b, bool ignoreCase) {
  return ignoreCase ? WStrCmpI(a.c_str(), b) == 0 : WStrCmp(a.c_str(), b) == 0;
}

HWND FindLocal(LPCWSTR className, LPCWSTR title) {
  UserGuard guard(UserLock());
  // A null class or title matches anything. Class names are compared without case, titles exactly,
  // and the first match in the list's order wins.
  for (Window* t : TopLevelWindows())
    if ((!className || SameText(t->cls->name, className, true)) &&
        (!title || SameText(t->text, title, false)))
      return t->handle;
  return nullptr;
}

std::string SocketPrefix() { return ".instance-"; }

std::string OwnSocketPath() {
  return Device().folder + "/" + SocketPrefix() + std::to_string(getpid()) + ".sock";
}

bool MakeAddress(const std::string& path, sockaddr_un* addr) {
  std::memset(addr, 0, sizeof *addr);
  addr->sun_family = AF_UNIX;
  // The path must leave room for the terminating zero, which the memset above has already
  // supplied.
  if (path.size() >= sizeof addr->sun_path) return false;
  std::memcpy(addr->sun_path, path.c_str(), path.size());
  return true;
}

// Holds the device folder's instance lock while alive.
struct InstanceLock {
  int fd;
  InstanceLock() {
    fd = open((Device().folder + "/.instances.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Blocks until the other holder is done. Closing the descriptor in the destructor releases the
    // lock, also on early returns.
    if (fd >= 0) flock(fd, LOCK_EX);
  }
  ~InstanceLock() {
    if (fd >= 0) close(fd);
  }
};

// A request or answer is one short line; a peer gets this long to send it
// and to take the answer, so one that stalls holds up nobody else.
constexpr size_t kMaxLine = 4096;
constexpr int kDeadlineMs = 5000;

bool ReadLine(int fd, std::string* line) {
  line->clear();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kDeadlineMs);
  char c;
  while (line->size() < kMaxLine) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, (int)left.count()) <= 0) return false;
    ssize_t n = read(fd, &c, 1);
    if (n <= 0) return false;
    if (c == '\n') return true;
    *line += c;
  }
  return false;
}

// MSG_NOSIGNAL: a peer that has hung up must not end this program.
bool WriteAll(int fd, const std::string& text) {
  timeval limit{kDeadlineMs / 1000, 0};
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
    if (n <= 0) return false;
    done += (size_t)n;
  }
  return true;
}

std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    // Empty fields are kept, so "find\t0\t\t1\tMain" always splits into five parts, and the result
    // has at least one element.
    parts.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return parts;
    start = tab + 1;
  }
}

// One request, one answer line; "" when the peer is gone or refuses.
std::string Ask(const std::string& socketPath, const std::string& request) {
  sockaddr_un addr;
  if (!MakeAddress(socketPath, &addr)) return "";
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return "";
  std::string answer;
  if (connect(fd, (sockaddr*)&addr, sizeof addr) == 0 && WriteAll(fd, request + "\n"))
    ReadLine(fd, &answer);
  close(fd);
  return answer;
}

// Only messages whose parameters are plain numbers may come from another
// program: a pointer from another address space would be followed here.
bool RemoteMessageAllowed(UINT message) {
  // Checked on both sides: by RemotePostMessage before sending and by Answer on receipt. The upper
  // bound leaves out registered messages, which start at 0xC000.
  return message == WM_NULL || message == WM_CLOSE || message == WM_COMMAND ||
         (message >= WM_USER && message < 0xC000);
}

std::string Answer(const std::string& request) {
  std::vector<std::string> p = Split(request);
  if (p[0] == "find" && p.size() == 5) {
    std::u16string cls = Utf8ToWide(p[2]), title = Utf8ToWide(p[4]);
    HWND h = FindLocal(p[1] == "1" ? cls.c_str() : nullptr, p[3] == "1" ? title.c_str() : nullptr);
    // Sends the handle in decimal; "0" means no match.
    return std::to_string((uintptr_t)h);
  }
  if (p[0] == "fore" && p.size() == 3) {
    HWND h = (HWND)(uintptr_t)std::stoull(p[1]);
    if (!IsWindow(h)) return "0";
    // The low bit carries the activatePopup flag to SetForegroundWindow. IsWindow and the thread
    // lookup use the plain handle, so the bit is added only to the target.
    HWND target = p[2] == "1" ? (HWND)((uintptr_t)h | 1) : h;
    DWORD thread = GetWindowThreadProcessId(h, nullptr);
    // Queued, not awaited: a busy first copy must not hang the one asking.
    return PostCallToThread(thread, [target] { SetForegroundWindow(target); }) ? "1" : "0";
  }
  if (p[0] == "post" && p.size() == 5) {
    HWND h = (HWND)(uintptr_t)std::stoull(p[1]);
    UINT message = (UINT)std::stoul(p[2]);
    if (!RemoteMessageAllowed(message)) return "0";
    // wParam is read as unsigned and lParam as signed, matching how RemotePostMessage writes them:
    // an lParam of -1 travels as "-1".
    return PostMessageW(h, message, (WPARAM)std::stoull(p[3]), (LPARAM)std::stoll(p[4])) ? "1" : "0";
  }
  return "0";
}

void ServeConnection(int fd) {
  // Only programs of the same user may drive this one.
  ucred peer{};
  socklen_t size = sizeof peer;
  std::string request;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == getuid() &&
      ReadLine(fd, &request)) {
    std::string answer;
    try {
      answer = Answer(request);
    } catch (...) {  // a malformed number from the peer
      answer = "0";
    }
    WriteAll(fd, answer + "\n");
  }
  close(fd);
}

// Each connection on a thread of its own, so a slow peer delays only itself;
// a bounded number at once, so a flood of them cannot exhaust the process.
constexpr int kMaxConnections = 16;
std::atomic<int> connections{0};

void Serve(int listener) {
  for (;;) {
    int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    if (connections.fetch_add(1) >= kMaxConnections) {
      connections--;
      close(fd);
      continue;
    }
    std::thread([fd] {
      ServeConnection(fd);
      connections--;
    }).detach();
  }
}

std::atomic<bool> serving{false};
// Set before the exit handler is registered and the thread starts; while it is empty there is
// nothing to remove.
std::string servedPath;

void RemoveOwnSocket() {
  if (!servedPath.empty()) unlink(servedPath.c_str());
}

}  // namespace

// Removes the socket file, so other programs no longer find this one; the listening thread is not
// stopped.
void StopInstanceLink() { RemoveOwnSocket(); }

BOOL StartInstanceLink() {
  // The exchange lets only one caller go on to bind, even if two threads start the link at once.
  if (serving.exchange(true)) return TRUE;
  std::string path = OwnSocketPath();
  sockaddr_un addr;
  if (!MakeAddress(path, &addr)) {
    std::fprintf(stderr, "device folder path too long for the instance link: %s\n", path.c_str());
    return FALSE;
  }
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return FALSE;
  // Held until return, so a program scanning the folder under the same lock does not meet a socket
  // that is bound but not yet listening.
  InstanceLock lock;
  // A file left by an ended process that had the same id would make bind fail.
  unlink(path.c_str());
  // bind creates the socket file with permissions cut by the umask, so 0077 leaves access to the
  // owner only. The umask belongs to the whole process and is restored at once.
  mode_t old = umask(0077);
  bool ok = bind(fd, (sockaddr*)&addr, sizeof addr) == 0 && listen(fd, 8) == 0;
  umask(old);
  if (!ok) {
    close(fd);
    return FALSE;
  }
  servedPath = path;
  std::atexit(RemoveOwnSocket);
  std::thread(Serve, fd).detach();
  return TRUE;
}

HWND FindWindowW(LPCWSTR className, LPCWSTR windowName) {
  if (HWND local = FindLocal(className, windowName)) return local;
  if (Device().folder.empty()) return nullptr;
  // Each text has a flag before it, so a null argument differs from an empty string: class "Main"
  // with any title gives "find\t1\tMain\t0\t".
  std::string request = std::string("find\t") + (className ? "1" : "0") + "\t" +
                        WideToUtf8(className) + "\t" + (windowName ? "1" : "0") + "\t" +
                        WideToUtf8(windowName);
  // Paths are collected under the lock but asked after its release, so a slow peer does not keep
  // other programs from starting or searching.
  std::vector<std::string> peers;
  {
    InstanceLock lock;
    DIR* dir = opendir(Device().folder.c_str());
    if (!dir) return nullptr;
    std::string own = OwnSocketPath();
    while (dirent* e = readdir(dir)) {
      std::string name = e->d_name;
      if (name.rfind(SocketPrefix(), 0) != 0 || name.size() < 5 ||
          name.compare(name.size() - 5, 5, ".sock") != 0)
        continue;
      std::string path = Device().folder + "/" + name;
      // This program's own windows were already searched by FindLocal.
      if (path == own) continue;
      // Cuts out the text between prefix and suffix: ".instance-1234.sock" has 19 characters, and
      // 19 - 10 - 5 leaves the four of "1234".
      std::string pid = name.substr(SocketPrefix().size(), name.size() - SocketPrefix().size() - 5);
      // A socket left by a program that has ended is cleared away.
      if (kill((pid_t)std::atoi(pid.c_str()), 0) != 0 && errno == ESRCH) {
        // Signal 0 only tests whether the process exists. Other errors, such as a lack of
        // permission, do not prove it has ended, so the file stays.
        unlink(path.c_str());
        continue;
      }
      peers.push_back(path);
    }
    closedir(dir);
  }
  for (const std::string& path : peers) {
    std::string answer = Ask(path, request);
    // A failed request and a "0" answer both mean no window here, and the next peer is asked.
    uintptr_t remote = answer.empty() ? 0 : (uintptr_t)std::strtoull(answer.c_str(), nullptr, 10);
    if (!remote) continue;
    std::lock_guard<std::mutex> hold(remoteLock);
    // A window found before gets its earlier proxy again, so repeated searches return equal
    // handles.
    for (auto& entry : remotes)
      if (entry.second.socketPath == path && entry.second.remoteHandle == remote) return entry.first;
    HWND proxy = (HWND)nextRemote;
    nextRemote += 4;
    remotes[proxy] = RemoteWindow{path, remote};
    return proxy;
  }
  return nullptr;
}

bool IsRemoteWindow(HWND hwnd) {
  std::lock_guard<std::mutex> hold(remoteLock);
  return remotes.count(hwnd) != 0;
}

namespace {
bool LookupRemote(HWND hwnd, RemoteWindow* out) {
  // The entry is copied out, so callers do not hold remoteLock while they wait for the peer's
  // answer.
  std::lock_guard<std::mutex> hold(remoteLock);
  auto it = remotes.find(hwnd);
  if (it == remotes.end()) return false;
  *out = it->second;
  return true;
}
}  // namespace

BOOL RemotePostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  RemoteWindow r;
  if (!LookupRemote(hwnd, &r) || !RemoteMessageAllowed(message)) return FALSE;
  // TRUE means that the peer queued the message, not that its window has handled it.
  return Ask(r.socketPath, "post\t" + std::to_string(r.remoteHandle) + "\t" +
                               std::to_string(message) + "\t" + std::to_string(wParam) + "\t" +
                               std::to_string(lParam)) == "1";
}

BOOL RemoteSetForegroundWindow(HWND hwnd, bool activatePopup) {
  RemoteWindow r;
  if (!LookupRemote(hwnd, &r)) return FALSE;
  // "1" says the peer queued the activation on the window's thread; the window may come forward
  // later.
  return Ask(r.socketPath, "fore\t" + std::to_string(r.remoteHandle) + "\t" +
                               (activatePopup ? "1" : "0")) == "1";
}
