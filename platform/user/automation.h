// Device-internal: what the host program and the tests drive the window
// manager with — the app threads, input from the screen or a script,
// waiting for idle, virtual time and rotation.
#pragma once
#include <functional>

#include "platform/base/types.h"

// Counts the calling thread as an app thread (CreateThread does this for
// the threads it starts). The first one marked is the UI thread.
void MarkAppThread();
DWORD UiThreadId();
// Destroys the top-level windows the calling thread created.
void DestroyThreadWindows();
// Runs call on that thread (it must be waiting for messages) and waits.
BOOL RunOnThread(DWORD threadId, const std::function<void()>& call);

// Stylus and keys, callable from any thread. Stylus points are in screen
// pixels; they go to the capturing window, else to the window under the
// point unless it (or an ancestor) is disabled. Keys go to the focus.
enum StylusAction { kStylusDown, kStylusMove, kStylusUp };
void InjectStylus(StylusAction action, int x, int y);
void InjectKey(int virtualKey, bool down);
void InjectChar(WCHAR ch);
// The key state GetKeyState reports.
void SetKeyDown(int virtualKey, bool down);

// Returns when every app thread waits with nothing queued, nothing to paint
// and no timer due; FALSE after timeoutMs of host time without that.
BOOL WaitForIdle(DWORD timeoutMs);
// Moves the clock forward: under virtual time it steps from one due timer to
// the next, letting the app handle each before going on.
BOOL AdvanceTime(DWORD milliseconds, DWORD idleTimeoutMs);
// Swaps the screen's width and height, repaints, and sends WM_SETTINGCHANGE
// (SETTINGCHANGE_RESET) to every top-level window.
void RotateScreenAndNotify();
// The program's main window: its oldest unowned top-level window.
HWND MainWindow();
// "wait", "arrow" or "none": the cursor as SetCursor left it.
const char* CursorName();
// Lets other programs on the same device folder find this one's windows;
// Stop removes this program's socket (for an exit that skips atexit).
BOOL StartInstanceLink();
void StopInstanceLink();
// Hands an input event of the screen's window to the program: FALSE for
// kScreenQuit, which the caller handles.
struct ScreenEvent;
BOOL DeliverScreenEvent(const ScreenEvent& event);
