// Timers: due times on the device clock; WM_TIMER is made when a thread
// looks for a message and finds nothing more urgent.
#include <algorithm>
#include <climits>

#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/user/user_state.h"

namespace {

// A timer of a window, or of a thread when hwnd is null. due is in device clock ticks, and
// threadId names the thread that receives WM_TIMER.
struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT elapse;
  uint64_t due;
  TIMERPROC proc;
  DWORD threadId;
};

std::vector<Timer>& Timers() {
  static auto* timers = new std::vector<Timer>;
  return *timers;
}

const UINT kMinimumElapse = 10;  // as the handheld: shorter periods are raised to this
UINT_PTR nextThreadTimerId = 1;

// A null filter accepts everything; otherwise the timer's window must be the filter or lie below
// it. Thread timers have no window record and so match only the null filter.
bool Belongs(HWND filter, HWND hwnd) {
  if (!filter) return true;
  for (Window* w = FindWindowRecord(hwnd); w; w = w->parent)
    if (w->handle == filter) return true;
  return false;
}

}  // namespace

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC proc) {
  UserGuard guard(UserLock());
  DWORD thread = CurrentThread()->id;
  if (hwnd) {
    Window* w = FindWindowRecord(hwnd);
    if (!w) return 0;
    // The message goes to the window's own thread, whichever thread sets the timer.
    thread = w->threadId;
  }
  auto& timers = Timers();
  auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) {
    return t.hwnd == hwnd && t.id == id && (hwnd || t.threadId == thread);
  });
  // An unknown id for a thread timer is replaced by a new one; a known id restarts that timer.
  if (!hwnd && it == timers.end()) id = nextThreadTimerId++;
  Timer timer{hwnd, id, std::max(elapse, kMinimumElapse), 0, proc, thread};
  // With elapse 3 at tick 1000 the period becomes 10 and the timer is due at 1010.
  timer.due = ClockTicks() + timer.elapse;
  if (it != timers.end())
    *it = timer;
  else
    timers.push_back(timer);
  // Sleeping threads must work out their wake time again, as this timer may be due first.
  UserNotifyAll();
  // A window timer with id 0 keeps that id but reports 1, because 0 means failure.
  return hwnd ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  UserGuard guard(UserLock());
  auto& timers = Timers();
  DWORD thread = CurrentThread()->id;
  auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) {
    return t.hwnd == hwnd && t.id == id && (hwnd || t.threadId == thread);
  });
  if (it == timers.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  timers.erase(it);
  return TRUE;
}

void ForgetWindowTimers(HWND hwnd) {
  auto& timers = Timers();
  timers.erase(std::remove_if(timers.begin(), timers.end(),
                              [&](const Timer& t) { return t.hwnd == hwnd; }),
               timers.end());
}

uint64_t NextTimerDue(DWORD threadId) {
  uint64_t due = UINT64_MAX;
  for (const Timer& t : Timers())
    if (threadId == 0 || t.threadId == threadId) due = std::min(due, t.due);
  return due;
}

uint64_t NextTimerDueAfter(uint64_t now) {
  uint64_t due = UINT64_MAX;
  for (const Timer& t : Timers())
    if (t.due > now) due = std::min(due, t.due);
  return due;
}

bool TakeDueTimer(DWORD threadId, HWND filter, bool remove, MSG* msg) {
  uint64_t now = ClockTicks();
  Timer* best = nullptr;
  for (Timer& t : Timers())
    if (t.threadId == threadId && t.due <= now && Belongs(filter, t.hwnd) &&
        (!best || t.due < best->due))
      best = &t;
  if (!best) return false;
  *msg = MSG{best->hwnd, WM_TIMER, best->id, (LPARAM)best->proc, (DWORD)now, POINT{0, 0}};
  // Counts from now, so missed periods are not made up: period 100, due at 1000 and taken at 1350,
  // is next due at 1450.
  if (remove) best->due = now + best->elapse;
  return true;
}
