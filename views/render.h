// The background renderer: a worker thread draws the Month and Year views
// into the off-screen image; the main window's paint handler only copies it.
// A request made during a pass abandons that pass through renderState.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/base/types.h"
#include "platform/user/sync.h"

// renderState values.
constexpr int32_t RENDER_REQUESTED = 100;  // a new pass is wanted; a running pass stops
constexpr int32_t RENDER_RUNNING = 101;
constexpr int32_t RENDER_DONE = 102;       // the last pass completed and the window was invalidated

extern std::atomic<int32_t> renderState;
// Auto-reset, unnamed; wakes RenderThread.
extern HANDLE renderEvent;
// Held by RenderThread for one whole pass; the user-interface thread holds it
// while it replaces or frees the off-screen image.
extern CRITICAL_SECTION renderLock;

// The off-screen image: a memory DC with its bitmap selected.
struct RenderBuffer {
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ previousBitmap;  // the bitmap the memory DC came with
  int width;
  int height;
};
extern RenderBuffer renderBuffer;

// The main window's creation step: initialises the lock, creates the event
// and starts RenderThread (its handle is closed at once; it runs until the
// process ends). Returns FALSE when the event or the thread cannot be made.
BOOL StartRenderer();

DWORD RenderThread(LPVOID parameter);

// Creates the image of width x height, filled white. The caller holds
// renderLock when a renderer is running (layout change).
BOOL CreateRenderBuffer(int width, int height);
// Frees the image; safe when there is none.
void FreeRenderBuffer();
// Copies the image to the window at (0, 0); called between BeginPaint and EndPaint.
void PaintFromRenderBuffer(HWND hwnd);
// Sets renderState to 100 and wakes the renderer. Never waits.
void RequestRender();

// One pass of the current view into dc: the month strip and Month view, or
// the year header and Year view. 1 when it completed, 0 when it was abandoned
// because renderState became 100 or no calendar view is current.
int DrawRenderPass(HDC dc);

// What the passes did, for the dump and the tests.
struct RenderStats {
  std::atomic<int32_t> started;
  std::atomic<int32_t> completed;
  std::atomic<int32_t> lastMonth;  // year * 100 + month of the last completed Month pass
  std::atomic<int32_t> lastYear;   // the year of the last completed Year pass
};
extern RenderStats renderStats;
