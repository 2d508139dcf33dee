// Threads, events, critical sections and the waits on them. Event and thread
// state is guarded by the window manager's lock so that one wait can cover
// both objects and the message queue.
#include "platform/user/sync.h"

#include <atomic>
#include <future>
#include <map>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/user/automation.h"
#include "platform/user/user_state.h"

namespace {

// One waitable flag. The lock guards signaled; manual is set at creation and decides whether a
// satisfied wait clears the flag.
class EventObject : public KernelObject {
 public:
  bool manual = false;
  bool signaled = false;
  std::u16string name;
  ~EventObject() override;
};

// What a thread handle refers to. exitCode and ended change together under the lock, so a waiter
// that sees ended also sees the real exit code.
class ThreadObject : public KernelObject {
 public:
  bool ended = false;
  DWORD exitCode = STILL_ACTIVE;
  DWORD id = 0;
};

// Named events, so a second CreateEvent of the same name opens the first.
std::map<std::u16string, std::weak_ptr<EventObject>>& NamedEvents() {
  // Not freed at exit, so an event destroyed late can still look itself up here.
  static auto* named = new std::map<std::u16string, std::weak_ptr<EventObject>>;
  return *named;
}

// Takes the user lock, which is not recursive, so the last reference to a named event must not be
// dropped while that lock is held. The waits below declare their object vector before the guard
// for this reason: the guard is destroyed first. The expired() test spares an entry that a new
// event of the same name has already replaced.
EventObject::~EventObject() {
  if (name.empty()) return;
  UserGuard guard(UserLock());
  auto it = NamedEvents().find(name);
  if (it != NamedEvents().end() && it->second.expired()) NamedEvents().erase(it);
}

bool Signaled(KernelObject* o) {
  if (auto* e = dynamic_cast<EventObject*>(o)) return e->signaled;
  if (auto* t = dynamic_cast<ThreadObject*>(o)) return t->ended;
  return false;
}

// Only auto-reset events change. A manual event stays signaled until it is reset and an ended
// thread stays ended, so any number of waits can succeed on them.
void Consume(KernelObject* o) {
  if (auto* e = dynamic_cast<EventObject*>(o))
    if (!e->manual) e->signaled = false;
}

// Collects strong references, so an object outlives a CloseHandle made by another thread during
// the wait. A count of 0 succeeds with an empty list, which the message wait uses; a count of 65
// is refused.
bool Lookup(DWORD count, const HANDLE* handles, std::vector<std::shared_ptr<KernelObject>>* out) {
  if (count > MAXIMUM_WAIT_OBJECTS || (count && !handles)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  for (DWORD i = 0; i < count; i++) {
    auto o = LookupKernelObject(handles[i]);
    if (!o || (!dynamic_cast<EventObject*>(o.get()) && !dynamic_cast<ThreadObject*>(o.get()))) {
      SetLastError(ERROR_INVALID_HANDLE);
      return false;
    }
    out->push_back(o);
  }
  return true;
}

// Index of the handle that satisfies the wait (all of them: 0), or -1. Lock held.
int Satisfied(const std::vector<std::shared_ptr<KernelObject>>& objects, bool waitAll) {
  // Without this test an empty list would count as "all signaled" below and a wait for messages
  // alone would end at once.
  if (objects.empty()) return -1;
  if (waitAll) {
    for (auto& o : objects)
      if (!Signaled(o.get())) return -1;
    return 0;
  }
  // The lowest index wins: with handles 1 and 2 signaled and 0 not, the result is 1 and handle 2
  // is left as it is.
  for (size_t i = 0; i < objects.size(); i++)
    if (Signaled(objects[i].get())) return (int)i;
  return -1;
}

// Must run in the same hold of the lock as the successful Satisfied call, or two waiters could
// both take one auto-reset event. With waitAll nothing is consumed until everything is signaled,
// so a partial match takes no event from other waiters.
void ConsumeSatisfied(const std::vector<std::shared_ptr<KernelObject>>& objects, bool waitAll,
                      int index) {
  if (waitAll)
    for (auto& o : objects) Consume(o.get());
  else
    Consume(objects[(size_t)index].get());
}

// Does the thread's queue hold something the wake mask asks for? Lock held.
bool QueueWakes(ThreadState* self, DWORD mask) {
  // Posted and input messages share one queue, so either bit of the mask wakes for both kinds. A
  // pending quit counts as a message although it is a flag and not a queue entry.
  if ((mask & (QS_POSTMESSAGE | QS_INPUT)) && (!self->posted.empty() || self->quit)) return true;
  if ((mask & QS_PAINT) && WindowNeedingPaint(self->id, nullptr)) return true;
  MSG probe;
  // The timer is only looked at, not taken: passing false for remove leaves its due time alone, so
  // the later message retrieval still finds it.
  if ((mask & QS_TIMER) && TakeDueTimer(self->id, nullptr, false, &probe)) return true;
  return false;
}

std::shared_ptr<EventObject> LookupEvent(HANDLE h) { return LookupHandle<EventObject>(h); }

}  // namespace

namespace {
// 0 means no thread is marked yet; thread ids start at 1.
std::atomic<DWORD> uiThread{0};
}

DWORD UiThreadId() { return uiThread; }

void MarkAppThread() {
  ThreadState* t = CurrentThread();
  UserGuard guard(UserLock());
  t->appThread = true;
  DWORD none = 0;
  // Succeeds only while uiThread is 0, so the first marked thread keeps the role. If thread 1 is
  // stored, a call from thread 2 leaves 1 in place.
  uiThread.compare_exchange_strong(none, t->id);
  UserNotifyAll();
}

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, DWORD, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                    DWORD, LPDWORD threadId) {
  if (!start) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto object = std::make_shared<ThreadObject>();
  std::promise<DWORD> started;
  std::future<DWORD> id = started.get_future();
  // The lambda holds its own reference to the object, so the thread can record its end even after
  // the caller has closed the handle.
  std::thread([object, start, parameter, started = std::move(started)]() mutable {
    MarkAppThread();
    object->id = CurrentThread()->id;
    started.set_value(object->id);
    DWORD code = start(parameter);
    // Runs on this thread because DestroyWindow refuses windows of other threads, and before ended
    // is set, so whoever waits for the thread wakes after this cleanup.
    DestroyThreadWindows();
    UserGuard guard(UserLock());
    object->exitCode = code;
    object->ended = true;
    UserNotifyAll();
  }).detach();
  // Blocks until the new thread has its record, so the id is known and the thread is already
  // marked when the caller continues.
  DWORD newId = id.get();
  if (threadId) *threadId = newId;
  return InsertHandle(object);
}

DWORD GetCurrentThreadId() { return CurrentThread()->id; }
DWORD GetCurrentProcessId() { return (DWORD)getpid(); }

// Gives STILL_ACTIVE (259) until the thread has ended; a thread that itself returns 259 cannot be
// told apart from a running one.
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
  auto t = LookupHandle<ThreadObject>(thread);
  if (!t || !exitCode) return FALSE;
  UserGuard guard(UserLock());
  *exitCode = t->exitCode;
  return TRUE;
}

void Sleep(DWORD milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// Lookup and registration happen in one hold of the lock, so two threads asking for the same new
// name get one event. For an existing event manualReset and initialState are ignored.
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCWSTR name) {
  UserGuard guard(UserLock());
  if (name && *name) {
    auto it = NamedEvents().find(name);
    if (it != NamedEvents().end())
      if (auto existing = it->second.lock()) {
        guard.unlock();
        HANDLE h = InsertHandle(existing);
        // Set after InsertHandle, so that nothing in between can overwrite the code the caller
        // tests.
        SetLastError(ERROR_ALREADY_EXISTS);
        return h;
      }
  }
  auto e = std::make_shared<EventObject>();
  e->manual = manualReset != FALSE;
  e->signaled = initialState != FALSE;
  if (name && *name) {
    e->name = name;
    // Also replaces a leftover entry whose event is gone.
    NamedEvents()[e->name] = e;
  }
  guard.unlock();
  HANDLE h = InsertHandle(e);
  SetLastError(ERROR_SUCCESS);
  return h;
}

BOOL EventModify(HANDLE event, DWORD function) {
  auto e = LookupEvent(event);
  if (!e) return FALSE;
  UserGuard guard(UserLock());
  switch (function) {
    case EVENT_SET:
      e->signaled = true;
      break;
    case EVENT_RESET:
      e->signaled = false;
      // Returns without a broadcast, since clearing a flag cannot satisfy a wait.
      return TRUE;
    case EVENT_PULSE:
      // Wakes the waiters there are now; each wait consumes what it needs.
      e->signaled = true;
      UserNotifyAll();
      // Waiters test the flag under the lock, so it has to be free between setting and clearing.
      guard.unlock();
      std::this_thread::yield();
      guard.lock();
      e->signaled = false;
      return TRUE;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
  }
  UserNotifyAll();
  return TRUE;
}

BOOL SetEvent(HANDLE event) { return EventModify(event, EVENT_SET); }
BOOL ResetEvent(HANDLE event) { return EventModify(event, EVENT_RESET); }
BOOL PulseEvent(HANDLE event) { return EventModify(event, EVENT_PULSE); }

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds) {
  // Declared before the guard, so the references are dropped after the lock is released; see
  // ~EventObject.
  std::vector<std::shared_ptr<KernelObject>> objects;
  if (count == 0 || !Lookup(count, handles, &objects)) return WAIT_FAILED;
  UserGuard guard(UserLock());
  int index = -1;
  // UserWait returns true right after calling this test with the lock still held, so index matches
  // the state that is consumed next. Messages sent by other threads are not handled during this
  // wait.
  if (!UserWait(guard, [&] { return (index = Satisfied(objects, waitAll != FALSE)) >= 0; },
                milliseconds, false))
    return WAIT_TIMEOUT;
  ConsumeSatisfied(objects, waitAll != FALSE, index);
  return WAIT_OBJECT_0 + (DWORD)index;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
  return WaitForMultipleObjects(1, &handle, FALSE, milliseconds);
}

DWORD MsgWaitForMultipleObjectsEx(DWORD count, const HANDLE* handles, DWORD milliseconds,
                                  DWORD wakeMask, DWORD flags) {
  std::vector<std::shared_ptr<KernelObject>> objects;
  if (!Lookup(count, handles, &objects)) return WAIT_FAILED;
  bool waitAll = (flags & MWMO_WAITALL) != 0;
  UserGuard guard(UserLock());
  ThreadState* self = CurrentThread();
  int index = -1;
  bool message = false;
  bool ok = UserWait(
      guard,
      [&] {
        index = Satisfied(objects, waitAll);
        // Handles take precedence over messages. With two handles, a signaled second one gives 1
        // and a queued message gives 2. With MWMO_WAITALL a message alone still ends the wait.
        message = index < 0 && QueueWakes(self, wakeMask);
        return index >= 0 || message;
      },
      milliseconds, true);
  if (!ok) return WAIT_TIMEOUT;
  if (index >= 0) {
    ConsumeSatisfied(objects, waitAll, index);
    return WAIT_OBJECT_0 + (DWORD)index;
  }
  // The message stays in the queue; the caller has to fetch it.
  return WAIT_OBJECT_0 + count;
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll,
                                DWORD milliseconds, DWORD wakeMask) {
  return MsgWaitForMultipleObjectsEx(count, handles, milliseconds, wakeMask,
                                     waitAll ? MWMO_WAITALL : 0);
}

void InitializeCriticalSection(LPCRITICAL_SECTION section) {
  if (section) section->lock = new std::recursive_mutex;
}

// No thread may hold or wait for the section here. Clearing the pointer makes a second delete, and
// later enters and leaves, do nothing.
void DeleteCriticalSection(LPCRITICAL_SECTION section) {
  if (!section || !section->lock) return;
  delete (std::recursive_mutex*)section->lock;
  section->lock = nullptr;
}

void EnterCriticalSection(LPCRITICAL_SECTION section) {
  if (section && section->lock) ((std::recursive_mutex*)section->lock)->lock();
}

// Does not block. Each TRUE, including one for a thread that already owns the section, needs its
// own LeaveCriticalSection.
BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) {
  return section && section->lock && ((std::recursive_mutex*)section->lock)->try_lock();
}

void LeaveCriticalSection(LPCRITICAL_SECTION section) {
  if (section && section->lock) ((std::recursive_mutex*)section->lock)->unlock();
}
