// Internal state of the window manager, shared by its modules: one lock for
// windows, classes, queues, timers and events, one condition variable that
// every state change broadcasts, and the records behind HWNDs and threads.
// Window procedures always run with the lock released.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <unordered_map>

#include "platform/base/types.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"

struct WindowClass {
  WNDCLASSW wc{};
  std::u16string name;
};

struct Window {
  HWND handle = nullptr;
  WindowClass* cls = nullptr;
  WNDPROC proc = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  Window* parent = nullptr;          // child windows
  Window* owner = nullptr;           // popups and owned top-level windows
  std::vector<Window*> children;     // z-order, topmost first
  RECT rect{};                       // parent-client coordinates (screen for top-level)
  std::u16string text;
  std::vector<unsigned char> extra;  // cbWndExtra bytes
  LONG_PTR userData = 0;
  LONG_PTR id = 0;                   // control id (child) or menu (top-level)
  HINSTANCE instance = nullptr;
  HFONT font = nullptr;
  DWORD threadId = 0;
  HRGN shape = nullptr;              // window coordinates; owned
  HRGN update = nullptr;             // client coordinates; nullptr = nothing to paint
  RECT updateRect{};                 // the update region when it is this one rectangle
  bool updateIsRect = false;
  bool erase = false;                // the update region wants WM_ERASEBKGND
  uint64_t paintAfter = 0;           // what other threads invalidate waits for this tick
  bool frame = false;                // the non-client frame wants painting
  bool redrawOff = false;            // WM_SETREDRAW FALSE
  bool destroying = false;
  bool created = false;              // WM_CREATE has returned
  Window* lastActivePopup = nullptr;
};

struct SentMessage {
  HWND hwnd = nullptr;
  UINT message = 0;
  WPARAM wParam = 0;
  LPARAM lParam = 0;
  std::function<void()> call;  // a call run on the thread instead of a message
  LRESULT result = 0;
  bool done = false;
  bool owned = false;  // queued without a waiting sender: deleted once handled
};

struct ThreadState {
  DWORD id = 0;
  bool appThread = false;  // counted by WaitForIdle
  bool ended = false;
  std::deque<MSG> posted;  // posted and input messages, in order
  std::deque<SentMessage*> sent;
  bool quit = false;
  int quitCode = 0;
  int inSend = 0;          // nesting of sent messages being handled
  // While the thread blocks: what would wake it (evaluated under the lock).
  bool waiting = false;
  std::function<bool()> ready;
  DWORD lastTime = 0;
  POINT lastPos{};
};

// The window manager's lock and its broadcast.
std::mutex& UserLock();
void UserNotifyAll();
typedef std::unique_lock<std::mutex> UserGuard;

// The calling thread's record (created on first use).
ThreadState* CurrentThread();
// A thread's record by id, or nullptr. Lock held.
ThreadState* FindThread(DWORD id);
// Every live thread record; valid while the lock is held.
std::vector<ThreadState*> AllThreads();
// Blocks the current thread until ready() (lock held by guard) or the
// deadline (host milliseconds, INFINITE for none); handles messages sent by
// other threads meanwhile when handleSent. Returns ready().
bool UserWait(UserGuard& guard, const std::function<bool()>& ready, DWORD timeoutMs,
              bool handleSent);
// Blocks an observer (not counted as waiting) until the next broadcast or until.
void UserIdleWait(UserGuard& guard, std::chrono::steady_clock::time_point until);
// Handles every message other threads sent to this one. Lock held; it is
// released around each call.
void HandleSentMessages(UserGuard& guard, ThreadState* self);

// Windows. Lock held for all of these.
std::unordered_map<HWND, Window*>& WindowTable();
Window* FindWindowRecord(HWND hwnd);  // nullptr (ERROR_INVALID_WINDOW_HANDLE) if gone
void RemoveWindowRecord(HWND hwnd);   // the window's record is about to be deleted
// Moves on whenever a window goes away or gets another procedure (lock held
// for the change; read without it): what a thread remembered of a window
// holds while this has not moved.
std::atomic<uint64_t>& WindowProcsChanged();
std::vector<Window*>& TopLevelWindows();  // z-order, topmost first
// The window's own list of siblings (top-level list or parent's children).
std::vector<Window*>& SiblingList(Window* w);
bool IsVisibleRecord(const Window* w);  // it and every ancestor visible
// Screen rectangles of the window and of its client area.
RECT WindowScreenRect(const Window* w);
RECT ClientScreenRect(const Window* w);
// The client area inside the window rectangle, window coordinates.
RECT ClientInWindow(const Window* w);
Window* TopLevelOf(Window* w);

// The deepest visible window under a screen point, passing over the windows
// in skip (shapes respected). Lock held.
Window* HitTestScreen(POINT pt, const std::vector<HWND>& skip);

// Calls a window procedure with the lock released.
LRESULT CallProcUnlocked(UserGuard& guard, Window* w, UINT message, WPARAM wParam, LPARAM lParam);

// Focus, activation and capture (lock held).
struct FocusState {
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  HWND foreground = nullptr;
};
FocusState& Focus();

// Called by DestroyWindow for the window's timers, paint state and focus.
void ForgetWindowTimers(HWND hwnd);
// Earliest tick at which a timer of this thread is due, or UINT64_MAX.
uint64_t NextTimerDue(DWORD threadId);
// Earliest due tick of any timer that is later than now, or UINT64_MAX.
uint64_t NextTimerDueAfter(uint64_t now);
// A due timer message for this thread matching the filter. Lock held.
bool TakeDueTimer(DWORD threadId, HWND filter, bool remove, MSG* msg);
// A window of this thread needing WM_PAINT, parents before children. What
// other threads invalidated less than a frame after a paint is held (the
// window's children with it) until the frame ends.
Window* WindowNeedingPaint(DWORD threadId, HWND filter);
// Earliest tick at which a held paint of this thread is due, or UINT64_MAX.
uint64_t NextHeldPaint(DWORD threadId);
// Lets every held paint happen now; false when none was held. For a device
// with nothing else to do, whose frame has no reason to wait (virtual time).
bool ReleaseHeldPaints();
// Paint bookkeeping when a window goes away or moves (lock held).
void InvalidateScreenArea(const RECT& screenRect, const Window* except);
void InvalidateWholeWindow(Window* w);
void DropUpdateRegion(Window* w);
