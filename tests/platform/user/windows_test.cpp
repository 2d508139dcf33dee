/*
 * Builds small window trees on the virtual screen and checks what the window manager does with
 * them: destruction order, coordinates, timers, hit testing, capture, focus and painting. Most
 * checks follow one path: create windows, pump and clear the log, inject or call something, pump
 * again, then compare the recorded messages or screen pixels. The log is shared by all recording
 * windows and threads, so setup messages must be cleared before the action under test. Tests that
 * need other behaviour swap in a window procedure that mostly hands on to RecordingProc.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/display/screen.h"
#include "platform/gdi/gdi.h"
#include "tests/platform/user/window_test_util.h"

namespace {

class Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    UseHeadlessDevice();
    Pump();
    TakeReceived();
  }
  void TearDown() override {
    // Goes in list order, so a window placed at the front is destroyed before the windows behind
    // it.
    for (HWND h : made) DestroyWindow(h);
    Pump();
    TakeReceived();
  }
  // Remembers top-level windows for TearDown. Children are left out because they are destroyed
  // with their parent.
  HWND Make(DWORD style, int x, int y, int w, int h, HWND parent = nullptr, int id = 0) {
    HWND hwnd = MakeWindow(style, x, y, w, h, parent, id);
    if (!parent) made.push_back(hwnd);
    return hwnd;
  }
  std::vector<HWND> made;
};

// Keeps just the mouse messages, as window and message pairs in arrival order, so that paints and
// activation do not disturb the comparison.
std::vector<std::pair<HWND, UINT>> Stylus(const std::vector<Received>& log) {
  std::vector<std::pair<HWND, UINT>> out;
  for (const Received& r : log)
    if (r.message >= WM_MOUSEFIRST && r.message <= WM_MOUSELAST) out.push_back({r.hwnd, r.message});
  return out;
}

TEST_F(Windows, DestroyGivesDestroyToParentFirstAndFinishesChildrenBeforeParent) {
  // Made without Make, because the test destroys it itself.
  HWND parent = MakeWindow(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  HWND a = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, 1);
  HWND a1 = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 5, 5, a, 11);
  HWND b = MakeWindow(WS_CHILD | WS_VISIBLE, 20, 0, 10, 10, parent, 2);
  Pump();
  TakeReceived();
  ASSERT_TRUE(DestroyWindow(parent));
  std::vector<std::pair<HWND, UINT>> got;
  for (const Received& r : TakeReceived())
    if (r.message == WM_DESTROY || r.message == WM_NCDESTROY) got.push_back({r.hwnd, r.message});
  // WM_DESTROY travels down from the parent, while WM_NCDESTROY comes once a window's own children
  // are finished. So a and its child a1 are complete before b hears anything.
  std::vector<std::pair<HWND, UINT>> want{
      {parent, WM_DESTROY}, {a, WM_DESTROY},  {a1, WM_DESTROY}, {a1, WM_NCDESTROY},
      {a, WM_NCDESTROY},    {b, WM_DESTROY},  {b, WM_NCDESTROY}, {parent, WM_NCDESTROY}};
  EXPECT_EQ(got, want);
  for (HWND h : {parent, a, a1, b}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(Windows, TreeIdsTextAndWindowLongs) {
  HWND parent = Make(WS_POPUP | WS_VISIBLE, 10, 20, 100, 100);
  HWND first = MakeWindow(WS_CHILD | WS_VISIBLE, 5, 5, 10, 10, parent, 101);
  HWND second = MakeWindow(WS_CHILD | WS_VISIBLE, 20, 5, 10, 10, parent, 102);
  EXPECT_EQ(GetDlgItem(parent, 102), second);
  EXPECT_EQ(GetDlgCtrlID(first), 101);
  EXPECT_EQ(GetWindow(parent, GW_CHILD), first);  // creation order is tab order
  EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
  EXPECT_EQ(GetParent(second), parent);
  EXPECT_TRUE(SetWindowTextW(first, u"Привет"));
  WCHAR text[4];
  // Four units hold three letters and the terminator. The length call still reports the full six.
  EXPECT_EQ(GetWindowTextW(first, text, 4), 3);  // cut, terminated
  EXPECT_EQ(std::u16string(text), u"При");
  EXPECT_EQ(GetWindowTextLengthW(first), 6);
  int marker = 0;
  SetWindowLongW(first, GWL_USERDATA, (LONG_PTR)&marker);
  EXPECT_EQ((int*)GetWindowLongW(first, GWL_USERDATA), &marker);
  // Setting the procedure returns the previous one, which can then be called directly: WM_USER + 1
  // with 4 gives 8. From here on this window no longer records.
  WNDPROC old = (WNDPROC)SetWindowLongW(first, GWL_WNDPROC, (LONG_PTR)DefWindowProcW);
  EXPECT_EQ(old, RecordingProc);
  EXPECT_EQ(CallWindowProcW(old, first, WM_USER + 1, 4, 0), 8);
  POINT pt{0, 0};
  ClientToScreen(second, &pt);
  EXPECT_EQ(pt.x, 10 + 20);
  EXPECT_EQ(pt.y, 20 + 5);
  RECT r;
  GetWindowRect(second, &r);
  EXPECT_EQ(r.right - r.left, 10);
  // The point still holds the screen position (30, 25) but is now read as client coordinates of
  // second. Mapping adds that child's offset of 20 in x, giving 50.
  MapWindowPoints(second, parent, &pt, 1);
  EXPECT_EQ(pt.x, 10 + 20 + 20);
}

// The window lives on its own thread, because a timer belongs to the thread that runs the window's
// message loop. The test thread only moves the clock.
TEST_F(Windows, TimersFireAtTheirVirtualTimesUntilKilled) {
  struct Context {
    HWND hwnd = nullptr;
    HANDLE ready;
  } context;
  context.ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  HANDLE thread = CreateThread(nullptr, 0, [](LPVOID p) -> DWORD {
    Context* c = (Context*)p;
    c->hwnd = MakeWindow(WS_POPUP, 0, 0, 10, 10);
    SetTimer(c->hwnd, 1, 200, nullptr);
    SetTimer(c->hwnd, 2, 500, nullptr);
    SetEvent(c->ready);
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) DispatchMessageW(&msg);
    return 0;
  }, &context, 0, nullptr);
  // The worker fills in hwnd before it sets the event, so the handle may be read after this wait.
  WaitForSingleObject(context.ready, INFINITE);
  // The worker must be back in GetMessageW before the clock moves. The creation messages are then
  // cleared.
  ASSERT_TRUE(WaitForIdle(10000));
  TakeReceived();
  DWORD start = GetTickCount();
  // The clock must stop at each due time on the way and not jump to the end: the recorded ticks
  // are 200, 400, 500 and so on. At 1000 both timers are due and timer 1 comes first.
  ASSERT_TRUE(AdvanceTime(1000, 10000));
  std::vector<std::pair<WPARAM, DWORD>> fired;
  for (const Received& r : TakeReceived(WM_TIMER)) fired.push_back({r.wParam, r.tick - start});
  EXPECT_EQ(fired, (std::vector<std::pair<WPARAM, DWORD>>{
                       {1, 200}, {1, 400}, {2, 500}, {1, 600}, {1, 800}, {1, 1000}, {2, 1000}}));
  HWND hwnd = context.hwnd;
  DWORD worker = GetWindowThreadProcessId(hwnd, nullptr);
  // The timer is killed on the thread that owns the window. Timer 2 goes on at its 500 ms steps,
  // giving 1500 and 2000 from the same start.
  RunOnThread(worker, [hwnd] { KillTimer(hwnd, 1); });
  ASSERT_TRUE(AdvanceTime(1000, 10000));
  fired.clear();
  for (const Received& r : TakeReceived(WM_TIMER)) fired.push_back({r.wParam, r.tick - start});
  EXPECT_EQ(fired, (std::vector<std::pair<WPARAM, DWORD>>{{2, 1500}, {2, 2000}}));
  // WM_CLOSE goes first so that the window is destroyed by its own thread before WM_QUIT ends the
  // loop.
  PostMessageW(hwnd, WM_CLOSE, 0, 0);
  PostThreadMessageW(worker, WM_QUIT, 0, 0);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  CloseHandle(context.ready);
}

// Holds the capture from press to release, then records the message as usual.
LRESULT CapturingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN) SetCapture(hwnd);
  if (message == WM_LBUTTONUP) ReleaseCapture();
  return RecordingProc(hwnd, message, wParam, lParam);
}

TEST_F(Windows, CaptureRoutesTheUpToTheCapturingWindow) {
  HWND left = Make(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  HWND right = Make(WS_POPUP | WS_VISIBLE, 60, 0, 50, 50);
  SetWindowLongW(left, GWL_WNDPROC, (LONG_PTR)CapturingProc);
  Pump();
  TakeReceived();
  InjectStylus(kStylusDown, 10, 10);
  // SetCapture runs when the press is dispatched, so this has to happen before the stylus moves
  // on.
  Pump();
  // The point (70, 10) lies in the right window, yet the capturing left one must get both the move
  // and the release.
  InjectStylus(kStylusMove, 70, 10);
  InjectStylus(kStylusUp, 70, 10);
  Pump();
  auto got = Stylus(TakeReceived());
  EXPECT_EQ(got, (std::vector<std::pair<HWND, UINT>>{
                     {left, WM_LBUTTONDOWN}, {left, WM_MOUSEMOVE}, {left, WM_LBUTTONUP}}));
  // Without capture the window under the point gets it.
  InjectStylus(kStylusDown, 70, 10);
  InjectStylus(kStylusUp, 70, 10);
  Pump();
  got = Stylus(TakeReceived());
  EXPECT_EQ(got, (std::vector<std::pair<HWND, UINT>>{{right, WM_LBUTTONDOWN}, {right, WM_LBUTTONUP}}));
}

TEST_F(Windows, DisabledWindowsAndAModalOwnerRefuseTaps) {
  HWND owner = Make(WS_POPUP | WS_VISIBLE, 0, 0, 200, 200);
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 150, 150, 40, 40, owner, 5);
  HWND dialog = CreateWindowExW(0, RecordingClass(), u"dialog", WS_POPUP | WS_VISIBLE, 50, 50, 60, 60,
                                owner, nullptr, nullptr, nullptr);
  // Put at the front so that TearDown destroys the dialog before its owner.
  made.insert(made.begin(), dialog);
  EnableWindow(owner, FALSE);  // what a modal dialog does to its owner
  Pump();
  TakeReceived();
  // The points hit the disabled owner, an enabled child inside it, and the dialog. Disabling the
  // owner blocks the child too, so only the third tap arrives.
  for (POINT p : {POINT{10, 10}, POINT{160, 160}, POINT{60, 60}}) {
    InjectStylus(kStylusDown, p.x, p.y);
    InjectStylus(kStylusUp, p.x, p.y);
  }
  Pump();
  auto got = Stylus(TakeReceived());
  EXPECT_EQ(got, (std::vector<std::pair<HWND, UINT>>{{dialog, WM_LBUTTONDOWN}, {dialog, WM_LBUTTONUP}}));
  EnableWindow(owner, TRUE);
  EnableWindow(child, FALSE);
  // A press on the disabled child is dropped and not passed to its enabled parent. The owner's
  // single press comes from (10, 10).
  InjectStylus(kStylusDown, 160, 160);
  InjectStylus(kStylusDown, 10, 10);
  Pump();
  got = Stylus(TakeReceived());
  EXPECT_EQ(got, (std::vector<std::pair<HWND, UINT>>{{owner, WM_LBUTTONDOWN}}));
  // Ends the stroke so that the stylus is up for the next test.
  InjectStylus(kStylusUp, 10, 10);
  Pump();
}

TEST_F(Windows, SecondTapOnADoubleClickClassIsADoubleClick) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  Pump();
  TakeReceived();
  InjectStylus(kStylusDown, 10, 10);
  InjectStylus(kStylusUp, 10, 10);
  // One pixel away and with no time passed, this press counts as the second of a double tap and
  // becomes WM_LBUTTONDBLCLK in place of WM_LBUTTONDOWN. The queue is pumped only after the clock
  // has moved, so the gap has to be measured between injections, not when the messages are
  // handled.
  InjectStylus(kStylusDown, 11, 10);
  InjectStylus(kStylusUp, 11, 10);
  ClockAdvance(1000);  // too late for a double tap
  InjectStylus(kStylusDown, 11, 10);
  InjectStylus(kStylusUp, 11, 10);
  Pump();
  std::vector<UINT> got;
  for (auto& e : Stylus(TakeReceived())) got.push_back(e.second);
  EXPECT_EQ(got, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP,
                                    WM_LBUTTONDOWN, WM_LBUTTONUP}));
  (void)w;
}

TEST_F(Windows, WindowShapeClipsHitTesting) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, 0, 0, 40, 40);
  HWND below = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  // The window created later would otherwise cover w.
  BringWindowToTop(w);
  // The region is relative to the window; w sits at the origin, so the numbers match screen
  // points. (5, 5) is cut away and falls through to the window below.
  HRGN shape = CreateRectRgn(10, 10, 40, 40);
  SetWindowRgn(w, shape, TRUE);
  EXPECT_EQ(WindowFromPoint(POINT{5, 5}), below);
  EXPECT_EQ(WindowFromPoint(POINT{15, 15}), w);
  // Setting the same shape again keeps it alive and in force.
  SetWindowRgn(w, shape, TRUE);
  RECT box;
  // The region handle must still be usable after being set twice.
  EXPECT_NE(GetRgnBox(shape, &box), ERROR);
  EXPECT_EQ(WindowFromPoint(POINT{5, 5}), below);
  ShowWindow(w, SW_HIDE);
  EXPECT_EQ(WindowFromPoint(POINT{15, 15}), below);
}

TEST_F(Windows, PaintErasesWithTheClassBrushAndClipsToTheWindow) {
  // A black window over a white one: erasing paints black inside it only.
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"BlackPaint";
  wc.hbrBackground = (HBRUSH)GetStockObject(BLACK_BRUSH);
  // Static, so the class is registered once per process even if the test is repeated.
  static ATOM atom = RegisterClassW(&wc);
  ASSERT_TRUE(atom);
  HWND back = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  HWND w = CreateWindowExW(0, u"BlackPaint", u"", WS_POPUP | WS_VISIBLE, 20, 20, 30, 30, nullptr,
                           nullptr, nullptr, nullptr);
  // It is not made by Make, so it is added by hand for TearDown.
  made.insert(made.begin(), w);
  Pump();
  // The black window covers 20 to 50 both ways: (25, 25) is inside, and the other two points show
  // the white one around it.
  EXPECT_EQ(ScreenPixel(25, 25), 0x000000u);
  EXPECT_EQ(ScreenPixel(10, 10), 0xFFFFFFu);
  EXPECT_EQ(ScreenPixel(55, 55), 0xFFFFFFu);
  // The window underneath repaints what a moved window uncovers, and nothing it still covers.
  MoveWindow(w, 60, 20, 30, 30, TRUE);
  Pump();
  // The black window now starts at x = 60, so its old place must be white again.
  EXPECT_EQ(ScreenPixel(25, 25), 0xFFFFFFu);
  EXPECT_EQ(ScreenPixel(65, 25), 0x000000u);
  // Repainting the whole lower window must leave the pixels under the black one alone.
  InvalidateRect(back, nullptr, TRUE);
  Pump();
  EXPECT_EQ(ScreenPixel(65, 25), 0x000000u);
}

TEST_F(Windows, FocusAndActivationMessages) {
  HWND a = Make(WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  HWND b = Make(WS_POPUP | WS_VISIBLE, 60, 0, 50, 50);
  HWND child = MakeWindow(WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, a, 3);
  Pump();
  EXPECT_EQ(GetActiveWindow(), b);  // the last one shown
  TakeReceived();
  // Focusing a child of an inactive window first activates its top-level window. That window takes
  // the focus itself and then passes it on, which is why a gets WM_SETFOCUS and at once
  // WM_KILLFOCUS.
  SetFocus(child);
  EXPECT_EQ(GetActiveWindow(), a);
  EXPECT_EQ(GetFocus(), child);
  std::vector<std::pair<HWND, UINT>> got;
  for (const Received& r : TakeReceived())
    if (r.message == WM_ACTIVATE || r.message == WM_SETFOCUS || r.message == WM_KILLFOCUS)
      got.push_back({r.hwnd, r.message});
  EXPECT_EQ(got, (std::vector<std::pair<HWND, UINT>>{{b, WM_ACTIVATE},
                                                     {a, WM_ACTIVATE},
                                                     {b, WM_KILLFOCUS},
                                                     {a, WM_SETFOCUS},
                                                     {a, WM_KILLFOCUS},
                                                     {child, WM_SETFOCUS}}));
  DestroyWindow(child);
  // Destroying the focused window leaves no focus; it does not return to the parent.
  EXPECT_EQ(GetFocus(), nullptr);
}

RECT paintedRect;
int erases = 0;

// Notes the update rectangle and counts erase requests. WM_PAINT ends here and is not logged,
// while WM_ERASEBKGND is counted and then still erases through RecordingProc.
LRESULT PaintProbeProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) erases++;
  if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(hwnd, &ps);
    paintedRect = ps.rcPaint;
    EndPaint(hwnd, &ps);
    return 0;
  }
  return RecordingProc(hwnd, message, wParam, lParam);
}

TEST_F(Windows, PaintGetsTheUpdateRectangleAndErasesOnlyWhenAsked) {
  HWND w = Make(WS_POPUP | WS_VISIBLE, 0, 0, 100, 100);
  SetWindowLongW(w, GWL_WNDPROC, (LONG_PTR)PaintProbeProc);
  Pump();
  // The window's first paint has already gone through the probe, so the count starts again.
  erases = 0;
  RECT a{10, 10, 20, 20}, b{30, 5, 40, 15};
  // Two separate invalid areas give one paint with their bounding box: left 10, top 5, right 40,
  // bottom 20. Neither asked for erasing, so the count stays 0.
  InvalidateRect(w, &a, FALSE);
  InvalidateRect(w, &b, FALSE);
  Pump();
  EXPECT_EQ(erases, 0);
  EXPECT_TRUE(EqualRect(&paintedRect, &(const RECT&)RECT{10, 5, 40, 20}));
  InvalidateRect(w, &a, TRUE);
  RECT pending;
  EXPECT_TRUE(GetUpdateRect(w, &pending, FALSE));
  EXPECT_TRUE(EqualRect(&pending, &a));
  UpdateWindow(w);  // paints now, without the queue
  EXPECT_EQ(erases, 1);
  EXPECT_FALSE(GetUpdateRect(w, &pending, FALSE));
  ValidateRect(w, nullptr);
}

// Answers hit tests as if the window were not there, so the tap goes to what lies under it.
LRESULT TransparentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCHITTEST) return HTTRANSPARENT;
  return RecordingProc(hwnd, message, wParam, lParam);
}

TEST_F(Windows, TapsPassThroughATransparentLabelAndFramesGetNcPaint) {
  HWND parent = Make(WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 0, 100, 100);
  HWND label = MakeWindow(WS_CHILD | WS_VISIBLE, 10, 10, 30, 30, parent, 7);
  SetWindowLongW(label, GWL_WNDPROC, (LONG_PTR)TransparentProc);
  Pump();
  // Read before the taps, since taking the log clears it.
  auto painted = TakeReceived(WM_NCPAINT);
  ASSERT_EQ(painted.size(), 1u);  // the bordered window only
  EXPECT_EQ(painted[0].hwnd, parent);
  EXPECT_EQ(ScreenPixel(0, 50), 0x000000u);  // its border
  // The point lies inside the label, but the parent gets both messages.
  InjectStylus(kStylusDown, 20, 20);
  InjectStylus(kStylusUp, 20, 20);
  Pump();
  auto got = Stylus(TakeReceived());
  EXPECT_EQ(got, (std::vector<std::pair<HWND, UINT>>{{parent, WM_LBUTTONDOWN}, {parent, WM_LBUTTONUP}}));
}

}  // namespace
