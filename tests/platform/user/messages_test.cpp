#include <gtest/gtest.h>

#include <time.h>

#include <atomic>

#include "platform/gdi/gdi.h"
#include "tests/platform/user/window_test_util.h"

namespace {

class Messages : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessDevice();
    hwnd = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    ASSERT_TRUE(hwnd);
    // The first paint happens here, so tests start with a valid window and an empty log.
    Pump();
    TakeReceived();
  }
  void TearDown() override { DestroyWindow(hwnd); Pump(); TakeReceived(); }
  HWND hwnd = nullptr;
};

// The timer is due and the window invalid before anything is posted, yet the posted messages come
// out first, then the paint, then the timer. That shows priority, not arrival order.
TEST_F(Messages, PostedInOrderThenPaintThenTimer) {
  SetTimer(hwnd, 7, 10, nullptr);
  ClockAdvance(10);
  InvalidateRect(hwnd, nullptr, FALSE);
  PostMessageW(hwnd, WM_USER + 5, 1, 0);
  PostMessageW(hwnd, WM_USER + 6, 2, 0);
  PostMessageW(hwnd, WM_USER + 7, 3, 0);
  std::vector<UINT> order;
  MSG msg;
  // Dispatching matters: WM_PAINT stays pending until the window is validated. The limit of five
  // ends the loop even if a message keeps coming back.
  for (int i = 0; i < 5 && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); i++) {
    order.push_back(msg.message);
    DispatchMessageW(&msg);
  }
  KillTimer(hwnd, 7);
  EXPECT_EQ(order, (std::vector<UINT>{WM_USER + 5, WM_USER + 6, WM_USER + 7, WM_PAINT, WM_TIMER}));
  // Painting validated the window, and the killed timer makes no more messages.
  ClockAdvance(50);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Messages, PeekWithoutRemoveLeavesTheMessageAndFiltersApply) {
  PostMessageW(hwnd, WM_USER + 1, 0, 0);
  PostMessageW(hwnd, WM_USER + 2, 0, 0);
  MSG msg;
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, (UINT)WM_USER + 1);
  // The filter admits only WM_USER + 2, so the older WM_USER + 1 is passed over and stays queued
  // for the next peek.
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, WM_USER + 2, WM_USER + 2, PM_REMOVE));
  EXPECT_EQ(msg.message, (UINT)WM_USER + 2);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, (UINT)WM_USER + 1);
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(Messages, QuitEndsGetMessageWithTheCode) {
  PostMessageW(hwnd, WM_USER + 3, 0, 0);
  PostQuitMessage(42);
  MSG msg;
  EXPECT_TRUE(GetMessageW(&msg, nullptr, 0, 0));  // posted messages come first
  // GetMessageW returns FALSE for WM_QUIT alone, and wParam carries the exit code.
  EXPECT_FALSE(GetMessageW(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.wParam, 42u);
}

LRESULT Subclassed(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_USER + 1) return 7;
  return RecordingProc(hwnd, message, wParam, lParam);
}

TEST_F(Messages, RunsOfSendsReachTheProcedureOfTheMomentAndNoneAfterDestroy) {
  EXPECT_EQ(SendMessageW(hwnd, WM_USER + 1, 20, 0), 40);
  EXPECT_EQ(SendMessageW(hwnd, WM_USER + 1, 21, 0), 42);
  const LONG_PTR old = SetWindowLongW(hwnd, GWL_WNDPROC, (LONG_PTR)Subclassed);
  EXPECT_EQ(SendMessageW(hwnd, WM_USER + 1, 20, 0), 7);
  SetWindowLongW(hwnd, GWL_WNDPROC, old);
  EXPECT_EQ(SendMessageW(hwnd, WM_USER + 1, 20, 0), 40);
  // Another window in between, then back: each gets its own.
  HWND other = MakeWindow(WS_POPUP, 0, 0, 10, 10);
  SetWindowLongW(other, GWL_WNDPROC, (LONG_PTR)Subclassed);
  EXPECT_EQ(SendMessageW(other, WM_USER + 1, 20, 0), 7);
  EXPECT_EQ(SendMessageW(hwnd, WM_USER + 1, 20, 0), 40);
  EXPECT_EQ(SendMessageW(other, WM_USER + 1, 20, 0), 7);
  DestroyWindow(other);
  TakeReceived();
  EXPECT_EQ(SendMessageW(other, WM_USER + 1, 20, 0), 0);
  EXPECT_TRUE(TakeReceived().empty());
}

TEST_F(Messages, KeyDownTranslatesToChar) {
  // Keys go to the focused window. The focus messages are dropped before typing starts.
  SetFocus(hwnd);
  Pump();
  TakeReceived();
  // No shift is held, so key 'A' yields the character 'a'. TranslateMessage in Pump makes the
  // WM_CHAR, and it has to arrive before the WM_KEYUP although both key events were injected
  // before pumping.
  InjectKey('A', true);
  InjectKey('A', false);
  InjectKey(VK_RETURN, true);
  Pump();
  std::vector<std::pair<UINT, WPARAM>> got;
  for (const Received& r : TakeReceived())
    if (r.message == WM_KEYDOWN || r.message == WM_KEYUP || r.message == WM_CHAR)
      got.push_back({r.message, r.wParam});
  EXPECT_EQ(got, (std::vector<std::pair<UINT, WPARAM>>{{WM_KEYDOWN, 'A'}, {WM_CHAR, 'a'},
                                                      {WM_KEYUP, 'A'}, {WM_KEYDOWN, VK_RETURN},
                                                      {WM_CHAR, '\r'}}));
  // Releases Return so that it is not left down for later tests.
  InjectKey(VK_RETURN, false);
  Pump();
}

// The other thread's work for the cross-thread tests.
struct Job {
  HWND target;
  // Written by the helper thread and read only after the wait for that thread has ended.
  LRESULT result = 0;
  int invalidations = 0;
};

// SendMessageW blocks until the window's own thread has run RecordingProc, which answers 21 * 2 =
// 42. The post afterwards tells the test's loop to stop.
DWORD SendFromThread(LPVOID p) {
  Job* job = (Job*)p;
  job->result = SendMessageW(job->target, WM_USER + 1, 21, 0);
  PostMessageW(job->target, WM_USER + 9, 0, 0);
  return 0;
}

DWORD PostFromThread(LPVOID p) {
  Sleep(20);  // let the other side block in GetMessage first
  PostMessageW(((Job*)p)->target, WM_USER + 9, 0, 0);
  return 0;
}

DWORD InvalidateFromThread(LPVOID p) {
  Job* job = (Job*)p;
  for (int i = 0; i < job->invalidations; i++) {
    // Squares of 5 by 5 step down the diagonal. From i = 50 on they lie outside the 50 by 50
    // window.
    RECT r{i, i, i + 5, i + 5};
    InvalidateRect(job->target, &r, FALSE);
  }
  return 0;
}

TEST_F(Messages, SendFromAnotherThreadReturnsThisThreadsResult) {
  Job job{hwnd};
  HANDLE thread = CreateThread(nullptr, 0, SendFromThread, &job, 0, nullptr);
  MSG msg;
  // The sent message is handled inside GetMessage, before the posted one arrives.
  while (GetMessageW(&msg, nullptr, 0, 0) && msg.message != WM_USER + 9) DispatchMessageW(&msg);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  CloseHandle(thread);
  // The answer crossed back to the sending thread: twice the 21 it sent.
  EXPECT_EQ(job.result, 42);
  auto sent = TakeReceived(WM_USER + 1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].hwnd, hwnd);
}

TEST_F(Messages, PostFromAnotherThreadWakesGetMessage) {
  Job job{hwnd};
  HANDLE thread = CreateThread(nullptr, 0, PostFromThread, &job, 0, nullptr);
  MSG msg;
  ASSERT_TRUE(GetMessageW(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, (UINT)WM_USER + 9);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

// Threads waiting for messages sleep: two waiting side by side take next
// to no processor time (each used to wake the other as it began to wait,
// so an idle program kept a core busy).
DWORD WaitForQuit(LPVOID started) {
  MSG msg;
  PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE);  // the thread's queue exists before it is counted
  ++*(std::atomic<int>*)started;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
  }
  return 0;
}

double ProcessCpuSeconds() {
  timespec t = {};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

TEST(Waiting, ThreadsWaitingForMessagesSleep) {
  std::atomic<int> started{0};
  DWORD ids[2];
  HANDLE threads[2];
  for (int i = 0; i < 2; i++) threads[i] = CreateThread(nullptr, 0, WaitForQuit, &started, 0, &ids[i]);
  while (started < 2) Sleep(1);
  Sleep(50);
  const double before = ProcessCpuSeconds();
  Sleep(500);
  const double used = ProcessCpuSeconds() - before;
  for (int i = 0; i < 2; i++) {
    PostThreadMessageW(ids[i], WM_QUIT, 0, 0);
    WaitForSingleObject(threads[i], INFINITE);
    CloseHandle(threads[i]);
  }
  EXPECT_LT(used, 0.1) << "seconds of processor time in half a second of waiting";
}

// What another thread invalidates, as a background pass does after every
// item it draws, is painted once a frame of the device clock, and at once
// when the device has nothing else to do; the window's own thread repaints
// at once.
TEST_F(Messages, InvalidationsFromAnotherThreadArePaintedOnceAFrame) {
  // Waits for the thread, so all 100 invalidations are in place before paints are counted.
  auto invalidateElsewhere = [this] {
    Job job{hwnd};
    job.invalidations = 100;
    HANDLE thread = CreateThread(nullptr, 0, InvalidateFromThread, &job, 0, nullptr);
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  };
  // Counts the paints that one pump delivers. Taking them also empties the log, so each count
  // starts from zero.
  auto paints = [] {
    Pump();
    return TakeReceived(WM_PAINT).size();
  };
  invalidateElsewhere();
  EXPECT_EQ(paints(), 0u);  // painted a moment ago (SetUp): held for the frame
  RECT pending;
  // The area is still recorded as invalid; only the WM_PAINT is held back.
  EXPECT_TRUE(GetUpdateRect(hwnd, &pending, FALSE));
  ClockAdvance(16);
  EXPECT_EQ(paints(), 1u);  // the frame is over: one paint for all of them
  invalidateElsewhere();
  EXPECT_EQ(paints(), 0u);
  // The clock does not advance by hand here: waiting for idle is what releases the held paint.
  EXPECT_TRUE(WaitForIdle(1000));
  EXPECT_EQ(paints(), 1u);
  invalidateElsewhere();
  // The window's own invalidation does not wait for the frame, and its single paint also covers
  // what the other thread left pending.
  InvalidateRect(hwnd, nullptr, FALSE);  // its own thread
  EXPECT_EQ(paints(), 1u);
  EXPECT_FALSE(GetUpdateRect(hwnd, &pending, FALSE));
}

TEST(Events, AutoResetWakesOneWaitManualStaysSet) {
  HANDLE autoEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE manual = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(WaitForSingleObject(autoEvent, 0), (DWORD)WAIT_TIMEOUT);
  // One set satisfies one wait, which resets the event; the next wait times out.
  EventModify(autoEvent, EVENT_SET);
  EXPECT_EQ(WaitForSingleObject(autoEvent, 0), (DWORD)WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(autoEvent, 0), (DWORD)WAIT_TIMEOUT);
  SetEvent(manual);
  EXPECT_EQ(WaitForSingleObject(manual, 0), (DWORD)WAIT_OBJECT_0);
  EXPECT_EQ(WaitForSingleObject(manual, 0), (DWORD)WAIT_OBJECT_0);
  HANDLE both[2] = {autoEvent, manual};
  // The auto-reset event was used up above, so the manual one at index 1 answers. Being manual, it
  // stays set until ResetEvent.
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), (DWORD)WAIT_OBJECT_0 + 1);
  ResetEvent(manual);
  EXPECT_EQ(WaitForMultipleObjects(2, both, FALSE, 0), (DWORD)WAIT_TIMEOUT);
  EXPECT_TRUE(CloseHandle(autoEvent));
  EXPECT_TRUE(CloseHandle(manual));
  // The handle is already closed, so closing it again and waiting on it both fail.
  EXPECT_FALSE(CloseHandle(manual));
  EXPECT_EQ(WaitForSingleObject(manual, 0), WAIT_FAILED);
}

// A worker in the renderer's shape: it waits on its event or its queue.
struct Worker {
  HANDLE event;
  // Atomic because the test reads the counters while the worker is still running.
  std::atomic<int> passes{0};
  std::atomic<int> messages{0};
};

DWORD WorkerLoop(LPVOID p) {
  Worker* w = (Worker*)p;
  for (;;) {
    // With one handle in the list, WAIT_OBJECT_0 is the event and WAIT_OBJECT_0 + 1 means that
    // messages are waiting.
    DWORD r = MsgWaitForMultipleObjectsEx(1, &w->event, INFINITE, QS_ALLINPUT, 0);
    if (r == WAIT_OBJECT_0 + 1) {
      MSG msg;
      // Takes out the whole queue, because this wait wakes for new input and not for messages an
      // earlier peek has already seen. WM_QUIT comes through here like any other message and ends
      // the thread.
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) return 0;
        w->messages++;
      }
    } else {
      w->passes++;
    }
  }
}

TEST(Events, MsgWaitWakesForTheEventAndForMessages) {
  UseHeadlessDevice();
  Worker worker;
  worker.event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, WorkerLoop, &worker, 0, &id);
  // The worker has to be waiting before it is signalled. The same call after each signal lets it
  // finish and wait again before a counter is read.
  ASSERT_TRUE(WaitForIdle(10000));
  EventModify(worker.event, EVENT_SET);
  ASSERT_TRUE(WaitForIdle(10000));
  EXPECT_EQ(worker.passes, 1);
  PostThreadMessageW(id, WM_USER, 0, 0);
  ASSERT_TRUE(WaitForIdle(10000));
  EXPECT_EQ(worker.messages, 1);
  PostThreadMessageW(id, WM_QUIT, 0, 0);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), (DWORD)WAIT_OBJECT_0);
  CloseHandle(thread);
  CloseHandle(worker.event);
}

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
  // Static, so the lambda can use it without a capture and still convert to a thread procedure.
  static CRITICAL_SECTION lock;
  InitializeCriticalSection(&lock);
  EnterCriticalSection(&lock);
  EnterCriticalSection(&lock);
  HANDLE thread = CreateThread(nullptr, 0, [](LPVOID) -> DWORD {
    return TryEnterCriticalSection(&lock) ? 1 : 0;
  }, nullptr, 0, nullptr);
  WaitForSingleObject(thread, INFINITE);
  // Starts at a value the thread does not return, so a failed read cannot pass for 0.
  DWORD code = 9;
  GetExitCodeThread(thread, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(thread);
  // Two enters by the same thread need two leaves.
  LeaveCriticalSection(&lock);
  LeaveCriticalSection(&lock);
  DeleteCriticalSection(&lock);
}

}  // namespace
