// Per-thread message queues: sending, posting, retrieving and dispatching.
#include "platform/base/clock.h"
#include "platform/base/error.h"
#include "platform/user/input.h"
#include "platform/user/remote_window.h"
#include "platform/user/sync.h"
#include "platform/user/user_state.h"

namespace {

// Moves messages between threads through per-thread state guarded by one shared lock. Posting
// appends to the target's queue and wakes the waiters; sending to another thread queues a pointer
// to an item and blocks until it is done, while a send within the thread calls the window
// procedure directly. GetMessageW, PeekMessageW and WaitMessage all choose through TakeMessage. A
// message loop then passes the result to TranslateMessage, which may queue a character, and to
// DispatchMessageW, which calls the timer callback or the window procedure.
bool InFilter(HWND filter, UINT min, UINT max, HWND hwnd, UINT message) {
  if (min || max)
    if (message < min || message > max) return false;
  if (!filter) return true;
  if (filter == (HWND)(intptr_t)-1) return hwnd == nullptr;
  for (Window* w = FindWindowRecord(hwnd); w; w = w->parent)
    if (w->handle == filter) return true;
  return false;
}

// The next message of the thread by priority: posted and input messages,
// the quit request, WM_PAINT, then WM_TIMER. Lock held.
bool TakeMessage(ThreadState* self, HWND filter, UINT min, UINT max, bool remove, MSG* out) {
  for (auto it = self->posted.begin(); it != self->posted.end(); ++it)
    if (InFilter(filter, min, max, it->hwnd, it->message)) {
      *out = *it;
      // Erasing invalidates the iterator, so the message is copied out first.
      if (remove) self->posted.erase(it);
      return true;
    }
  // The quit request ignores both filters, but waits until no posted message matches them.
  if (self->quit) {
    *out = MSG{nullptr, WM_QUIT, (WPARAM)self->quitCode, 0, GetTickCount(), self->lastPos};
    // WM_QUIT is delivered once, so a nested loop that takes it must post it again for the loop
    // outside.
    if (remove) self->quit = false;
    return true;
  }
  // Only the range is tested here; the window filter goes to the search. Nothing is removed, as
  // the message is made from the window's state, so a window that stays invalid gets it again.
  if (InFilter(nullptr, min, max, nullptr, WM_PAINT))
    if (Window* w = WindowNeedingPaint(self->id, filter)) {
      *out = MSG{w->handle, WM_PAINT, 0, 0, GetTickCount(), self->lastPos};
      return true;
    }
  if (InFilter(nullptr, min, max, nullptr, WM_TIMER) && TakeDueTimer(self->id, filter, remove, out))
    return true;
  return false;
}

// Feeds GetMessageTime and GetMessagePos. Called only for messages really removed, so a plain peek
// does not disturb them.
void Remember(ThreadState* self, const MSG& msg) {
  self->lastTime = msg.time;
  self->lastPos = msg.pt;
}

// The window of this thread sent to last, with its procedure: a run of sends
// to one window (a list being filled) takes no lock. A window going away or
// changing its procedure drops it.
struct LastSend {
  HWND hwnd = nullptr;
  WNDPROC proc = nullptr;
  uint64_t seen = 0;  // WindowProcsChanged() when it was found
};
thread_local LastSend lastSend;

// Needs the lock held. It looks up no window, which is how messages for the thread itself are
// queued.
BOOL PostTo(ThreadState* t, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  t->posted.push_back(MSG{hwnd, message, wParam, lParam, GetTickCount(), POINT{0, 0}});
  UserNotifyAll();
  return TRUE;
}

}  // namespace

// Queues a message (input included) for a window's thread. Lock held.
BOOL PostLocked(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, POINT pt) {
  Window* w = FindWindowRecord(hwnd);
  // A window that is not found, or whose thread is gone, gives FALSE; no error code is set here.
  ThreadState* t = w ? FindThread(w->threadId) : nullptr;
  if (!t) return FALSE;
  t->posted.push_back(MSG{hwnd, message, wParam, lParam, GetTickCount(), pt});
  UserNotifyAll();
  return TRUE;
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (hwnd == HWND_BROADCAST) {
    std::vector<HWND> all;
    {
      UserGuard guard(UserLock());
      for (Window* t : TopLevelWindows()) all.push_back(t->handle);
    }
    for (HWND h : all) SendMessageW(h, message, wParam, lParam);
    return 0;
  }
  if (hwnd && hwnd == lastSend.hwnd && lastSend.seen == WindowProcsChanged().load(std::memory_order_acquire))
    return lastSend.proc ? lastSend.proc(hwnd, message, wParam, lParam) : 0;
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(hwnd);
  if (!w) {
    if (IsRemoteWindow(hwnd)) {
      guard.unlock();
      RemotePostMessage(hwnd, message, wParam, lParam);
    }
    return 0;
  }
  ThreadState* self = CurrentThread();
  if (w->threadId == self->id) {
    const WNDPROC proc = w->proc;
    lastSend = {hwnd, proc, WindowProcsChanged().load(std::memory_order_relaxed)};
    guard.unlock();
    return proc ? proc(hwnd, message, wParam, lParam) : 0;
  }
  ThreadState* target = FindThread(w->threadId);
  if (!target) return 0;
  SentMessage item;
  item.hwnd = hwnd;
  item.message = message;
  item.wParam = wParam;
  item.lParam = lParam;
  target->sent.push_back(&item);
  UserNotifyAll();
  UserWait(guard, [&] { return item.done; }, INFINITE, true);
  return item.result;
}

// Runs call on the thread with that id and waits for it, the way a sent
// message would; FALSE when the thread is gone.
BOOL RunOnThread(DWORD threadId, const std::function<void()>& call) {
  UserGuard guard(UserLock());
  ThreadState* self = CurrentThread();
  if (threadId == self->id) {
    // The call may itself use functions that take the lock, so it runs without it.
    guard.unlock();
    call();
    return TRUE;
  }
  ThreadState* target = FindThread(threadId);
  if (!target) return FALSE;
  SentMessage item;
  item.call = call;
  target->sent.push_back(&item);
  UserNotifyAll();
  UserWait(guard, [&] { return item.done; }, INFINITE, true);
  return TRUE;
}

// Queues call for that thread, ahead of its posted messages, without waiting.
BOOL PostCallToThread(DWORD threadId, const std::function<void()>& call) {
  UserGuard guard(UserLock());
  ThreadState* target = FindThread(threadId);
  if (!target) return FALSE;
  // Allocated on the heap because this function returns before the call runs; owned tells it apart
  // from the stack items of the waiting senders.
  auto* item = new SentMessage;
  item->call = call;
  item->owned = true;
  target->sent.push_back(item);
  UserNotifyAll();
  return TRUE;
}

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  UserGuard guard(UserLock());
  // Without a window the message goes to the calling thread's own queue.
  if (!hwnd) return PostTo(CurrentThread(), nullptr, message, wParam, lParam);
  if (hwnd == HWND_BROADCAST) {
    // Reports TRUE even if some window could not be reached.
    for (Window* t : TopLevelWindows()) PostLocked(t->handle, message, wParam, lParam, POINT{});
    return TRUE;
  }
  if (!FindWindowRecord(hwnd)) {
    guard.unlock();
    if (IsRemoteWindow(hwnd)) return RemotePostMessage(hwnd, message, wParam, lParam);
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  return PostLocked(hwnd, message, wParam, lParam, POINT{});
}

// The message carries no window, and DispatchMessageW drops those, so the receiving loop must
// handle it itself.
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  UserGuard guard(UserLock());
  ThreadState* t = FindThread(threadId);
  if (!t) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  return PostTo(t, nullptr, message, wParam, lParam);
}

void PostQuitMessage(int exitCode) {
  UserGuard guard(UserLock());
  ThreadState* self = CurrentThread();
  // A flag rather than a queued message, so posted messages still come first. A second call before
  // delivery replaces the exit code.
  self->quit = true;
  self->quitCode = exitCode;
  UserNotifyAll();
}

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax) {
  if (!msg) {
    SetLastError(ERROR_INVALID_PARAMETER);
    // Neither TRUE nor FALSE, so a loop should test for a result above zero, or it would treat
    // this as a message.
    return -1;
  }
  UserGuard guard(UserLock());
  ThreadState* self = CurrentThread();
  MSG probe;
  // The wait condition may be tested many times, so it only looks; the message is removed once, by
  // the call after it.
  UserWait(guard, [&] { return TakeMessage(self, hwnd, filterMin, filterMax, false, &probe); },
           INFINITE, true);
  TakeMessage(self, hwnd, filterMin, filterMax, true, msg);
  Remember(self, *msg);
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filterMin, UINT filterMax, UINT remove) {
  if (!msg) return FALSE;
  UserGuard guard(UserLock());
  ThreadState* self = CurrentThread();
  // Peeking does not wait, so sent messages are handled here; otherwise a thread that only polls
  // would leave its senders blocked.
  HandleSentMessages(guard, self);
  if (!TakeMessage(self, hwnd, filterMin, filterMax, (remove & PM_REMOVE) != 0, msg)) return FALSE;
  if (remove & PM_REMOVE) Remember(self, *msg);
  return TRUE;
}

BOOL WaitMessage() {
  UserGuard guard(UserLock());
  ThreadState* self = CurrentThread();
  MSG probe;
  // Only looks, so the message is still there for the next GetMessageW or PeekMessageW.
  UserWait(guard, [&] { return TakeMessage(self, nullptr, 0, 0, false, &probe); }, INFINITE, true);
  return TRUE;
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || msg->message != WM_KEYDOWN) return FALSE;
  int vk = (int)msg->wParam;
  bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  WCHAR ch = 0;
  // Letter key codes equal the capital letters: 'A' is 65, and without Shift becomes 65 - 65 + 97,
  // an 'a'. Digits ignore Shift, and keys outside these groups give no character.
  if (vk >= 'A' && vk <= 'Z')
    ch = (WCHAR)(shift ? vk : vk - 'A' + 'a');
  else if (vk >= '0' && vk <= '9')
    ch = (WCHAR)vk;
  else if (vk == VK_SPACE || vk == VK_RETURN || vk == VK_BACK || vk == VK_TAB || vk == VK_ESCAPE)
    ch = (WCHAR)vk;
  if (!ch) return FALSE;
  // No wake-up is needed after this, since the queue belongs to the calling thread, which is not
  // waiting now.
  UserGuard guard(UserLock());
  // The character comes next, before anything queued after the key press.
  CurrentThread()->posted.push_front(
      MSG{msg->hwnd, WM_CHAR, (WPARAM)ch, msg->lParam, msg->time, msg->pt});
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  // A timer with a callback bypasses the window procedure, and the callback runs without the lock.
  if (msg->message == WM_TIMER && msg->lParam) {
    ((TIMERPROC)msg->lParam)(msg->hwnd, WM_TIMER, (UINT_PTR)msg->wParam, msg->time);
    return 0;
  }
  if (!msg->hwnd) return 0;
  UserGuard guard(UserLock());
  Window* w = FindWindowRecord(msg->hwnd);
  // The window may have been destroyed after the message was taken, and a thread may only dispatch
  // to its own windows.
  if (!w || w->threadId != CurrentThread()->id) return 0;
  return CallProcUnlocked(guard, w, msg->message, msg->wParam, msg->lParam);
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, message, wParam, lParam) : 0;
}

BOOL InSendMessage() {
  UserGuard guard(UserLock());
  return CurrentThread()->inSend > 0;
}

DWORD GetMessagePos() {
  UserGuard guard(UserLock());
  POINT p = CurrentThread()->lastPos;
  // Each coordinate is packed as a signed 16-bit half: x = -5 becomes 0xFFFB, so readers must
  // sign-extend it.
  return (DWORD)MAKELONG((WORD)(SHORT)p.x, (WORD)(SHORT)p.y);
}

LONG GetMessageTime() {
  UserGuard guard(UserLock());
  return (LONG)CurrentThread()->lastTime;
}
