#include "platform/user/user_state.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <unordered_map>

#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/base/error.h"
#include "platform/display/screen.h"
#include "platform/user/metrics.h"
#include "platform/user/sync.h"

namespace {

struct Shared {
  std::mutex lock;
  std::mutex threadsLock;  // the thread list only; taken after lock, never before
  std::condition_variable changed;
  // The idle watcher's own: woken whenever a thread starts to wait. Waiters
  // are not woken by each other's waiting, or two idle threads would wake
  // each other for ever.
  std::condition_variable idleChanged;
  std::vector<ThreadState*> threads;
};

Shared& S() {
  static Shared* shared = new Shared;  // outlives threads still running at exit
  return *shared;
}

// Removes the thread's record when the thread ends; messages still being
// sent to it are answered with 0 so their senders do not wait forever.
struct ThreadSlot {
  ThreadState* state = nullptr;
  ~ThreadSlot() {
    if (!state) return;
    UserGuard guard(S().lock);
    for (SentMessage* m : state->sent) {
      m->done = true;
      if (m->owned) delete m;
    }
    state->sent.clear();
    state->ended = true;
    {
      std::lock_guard<std::mutex> hold(S().threadsLock);
      auto& all = S().threads;
      for (size_t i = 0; i < all.size(); i++)
        if (all[i] == state) all.erase(all.begin() + (long)i);
    }
    delete state;
    UserNotifyAll();
  }
};
thread_local ThreadSlot slot;

// Starts at 1, which leaves 0 to mean no thread, or every thread in NextTimerDue.
std::atomic<DWORD> nextThreadId{1};

}  // namespace

std::mutex& UserLock() { return S().lock; }
void UserNotifyAll() {
  S().changed.notify_all();
  S().idleChanged.notify_all();
}
std::vector<ThreadState*> AllThreads() {
  std::lock_guard<std::mutex> hold(S().threadsLock);
  return S().threads;
}

// Takes only threadsLock, so it can be called with or without the user lock held.
ThreadState* CurrentThread() {
  if (slot.state) return slot.state;
  ThreadState* t = new ThreadState;
  t->id = nextThreadId++;
  {
    std::lock_guard<std::mutex> hold(S().threadsLock);
    S().threads.push_back(t);
  }
  slot.state = t;
  return t;
}

ThreadState* FindThread(DWORD id) {
  std::lock_guard<std::mutex> hold(S().threadsLock);
  for (ThreadState* t : S().threads)
    if (t->id == id) return t;
  return nullptr;
}

void HandleSentMessages(UserGuard& guard, ThreadState* self) {
  while (!self->sent.empty()) {
    SentMessage* m = self->sent.front();
    self->sent.pop_front();
    LRESULT result = 0;
    self->inSend++;
    if (m->call) {
      guard.unlock();
      m->call();
      guard.lock();
    } else if (Window* w = FindWindowRecord(m->hwnd)) {
      result = CallProcUnlocked(guard, w, m->message, m->wParam, m->lParam);
    }
    self->inSend--;
    m->result = result;
    m->done = true;
    if (m->owned) delete m;
    UserNotifyAll();
  }
}

bool UserWait(UserGuard& guard, const std::function<bool()>& ready, DWORD timeoutMs,
              bool handleSent) {
  using namespace std::chrono;
  ThreadState* self = CurrentThread();
  auto deadline = steady_clock::now() + milliseconds(timeoutMs == INFINITE ? 0 : timeoutMs);
  for (;;) {
    if (handleSent) HandleSentMessages(guard, self);
    if (ready()) return true;
    auto now = steady_clock::now();
    if (timeoutMs != INFINITE && now >= deadline) return false;
    auto until = timeoutMs == INFINITE ? now + hours(24) : deadline;
    if (handleSent && !ClockIsVirtual()) {
      uint64_t due = std::min(NextTimerDue(self->id), NextHeldPaint(self->id));
      if (due != UINT64_MAX) {
        uint64_t ticks = ClockTicks();
        auto at = now + milliseconds(due > ticks ? due - ticks : 0);
        if (at < until) until = at;
      }
    }
    self->waiting = true;
    self->ready = [&]() { return ready() || (handleSent && !self->sent.empty()); };
    S().idleChanged.notify_all();  // the idle watcher may now see everyone waiting
    S().changed.wait_until(guard, until);
    self->waiting = false;
    self->ready = nullptr;
  }
}

// ---- Windows ---------------------------------------------------------------

std::unordered_map<HWND, Window*>& WindowTable();

namespace {
// The window found last: a run of messages to one window (a list being
// filled) finds it without a table search. Cleared when that window goes.
HWND lastFoundHandle = nullptr;
Window* lastFound = nullptr;
}  // namespace

Window* FindWindowRecord(HWND hwnd) {
  if (hwnd && hwnd == lastFoundHandle) return lastFound;
  auto& table = WindowTable();
  auto it = table.find(hwnd);
  if (it == table.end()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  lastFoundHandle = hwnd;
  lastFound = it->second;
  return it->second;
}

std::atomic<uint64_t>& WindowProcsChanged() {
  static std::atomic<uint64_t> changes{0};
  return changes;
}

void RemoveWindowRecord(HWND hwnd) {
  WindowProcsChanged().fetch_add(1, std::memory_order_release);
  if (hwnd == lastFoundHandle) {
    lastFoundHandle = nullptr;
    lastFound = nullptr;
  }
  WindowTable().erase(hwnd);
}

std::vector<Window*>& TopLevelWindows() {
  static std::vector<Window*>* list = new std::vector<Window*>;
  return *list;
}

std::vector<Window*>& SiblingList(Window* w) {
  return w->parent ? w->parent->children : TopLevelWindows();
}

// One hidden ancestor hides the window, whatever its own style says.
bool IsVisibleRecord(const Window* w) {
  for (; w; w = w->parent)
    if (!(w->style & WS_VISIBLE)) return false;
  return true;
}

RECT ClientInWindow(const Window* w) {
  RECT r{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  int edge = 0;
  // WS_CAPTION consists of the WS_BORDER and WS_DLGFRAME bits, so the whole mask is compared; a
  // single bit would match a plain border too.
  if ((w->style & WS_CAPTION) == WS_CAPTION || (w->style & WS_BORDER))
    edge += GetSystemMetrics(SM_CXBORDER);
  else if (w->style & WS_DLGFRAME)
    edge += GetSystemMetrics(SM_CXDLGFRAME);
  if (w->exStyle & WS_EX_CLIENTEDGE) edge += GetSystemMetrics(SM_CXEDGE);
  r.left += edge;
  r.top += edge;
  r.right -= edge;
  r.bottom -= edge;
  if ((w->style & WS_CAPTION) == WS_CAPTION) r.top += GetSystemMetrics(SM_CYCAPTION);
  if (w->style & WS_VSCROLL) r.right -= GetSystemMetrics(SM_CXVSCROLL);
  if (w->style & WS_HSCROLL) r.bottom -= GetSystemMetrics(SM_CYHSCROLL);
  // Windows smaller than their frame get an empty client area, not a negative one: width 4 with an
  // edge of 3 gives left 3 and right 1, raised to 3.
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// Climbs to the top-level window by turns with ClientScreenRect. A child at (10, 20) in a client
// area that starts at screen (5, 30) lands at (15, 50).
RECT WindowScreenRect(const Window* w) {
  RECT r = w->rect;
  if (w->parent) {
    RECT pc = ClientScreenRect(w->parent);
    r.left += pc.left;
    r.right += pc.left;
    r.top += pc.top;
    r.bottom += pc.top;
  }
  return r;
}

RECT ClientScreenRect(const Window* w) {
  RECT wr = WindowScreenRect(w);
  RECT c = ClientInWindow(w);
  return RECT{wr.left + c.left, wr.top + c.top, wr.left + c.right, wr.top + c.bottom};
}

Window* TopLevelOf(Window* w) {
  while (w && w->parent) w = w->parent;
  return w;
}

LRESULT CallProcUnlocked(UserGuard& guard, Window* w, UINT message, WPARAM wParam, LPARAM lParam) {
  // Copied before unlocking, because the record may be gone by the time the procedure runs.
  WNDPROC proc = w->proc;
  HWND hwnd = w->handle;
  guard.unlock();
  LRESULT result = proc ? proc(hwnd, message, wParam, lParam) : 0;
  guard.lock();
  return result;
}

FocusState& Focus() {
  static FocusState* focus = new FocusState;
  return *focus;
}

void UserIdleWait(UserGuard& guard, std::chrono::steady_clock::time_point until) {
  S().idleChanged.wait_until(guard, until);
}
