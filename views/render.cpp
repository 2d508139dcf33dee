#include "views/render.h"

#include "common/shell_state.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "views/month_view.h"
#include "views/year_view.h"

std::atomic<int32_t> renderState{RENDER_DONE};
HANDLE renderEvent = nullptr;
CRITICAL_SECTION renderLock;
RenderBuffer renderBuffer = {};
RenderStats renderStats;

namespace {

// Every wake reason the thread's queue can report.
constexpr DWORD kRenderWakeMask = 0x7F;

// Empties the whole queue, because the wait reports newly arrived messages and would sleep on ones
// left behind.
void PumpThreadMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void RunPass() {
  EnterCriticalSection(&renderLock);
  // A request that arrives between the wake-up and this line loses its 100, but it has set the
  // event again, so another pass follows.
  renderState = RENDER_RUNNING;
  renderStats.started++;
  int completed = 0;
  if (renderBuffer.dc) {
    PatBlt(renderBuffer.dc, 0, 0, renderBuffer.width, renderBuffer.height, WHITENESS);
    completed = DrawRenderPass(renderBuffer.dc);
  }
  LeaveCriticalSection(&renderLock);
  if (!completed) return;
  renderStats.completed++;
  InvalidateRect(shellState.hwndMain, nullptr, FALSE);
  // A request that came after the pass's last check keeps its 100.
  int32_t running = RENDER_RUNNING;
  renderState.compare_exchange_strong(running, RENDER_DONE);
}

}  // namespace

int DrawRenderPass(HDC dc) {
  // One copy for the whole pass: the user-interface thread may move the date meanwhile.
  const DateValue shown = DisplayedDate();
  const int32_t month = shown.month;
  const int32_t year = shown.year;
  switch (shellState.viewMode.load()) {
    case VIEW_MONTH: {
      DrawMonthStrip(dc, month);
      int result = DrawMonthView(dc, month, shown.day, year);
      if (result) renderStats.lastMonth = year * 100 + month;
      return result;
    }
    case VIEW_YEAR: {
      DrawYearHeader(dc, year);
      int result = DrawYearView(dc, year);
      DrawYearCompleteMark(dc);
      if (result) renderStats.lastYear = year;
      return result;
    }
  }
  return 0;
}

DWORD RenderThread(LPVOID) {
  for (;;) {
    DWORD woke = MsgWaitForMultipleObjectsEx(1, &renderEvent, INFINITE, kRenderWakeMask, 0);
    if (woke == WAIT_OBJECT_0) RunPass();
    else PumpThreadMessages();
  }
  return 0;
}

BOOL StartRenderer() {
  InitializeCriticalSection(&renderLock);
  renderEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  if (!renderEvent) return FALSE;
  HANDLE thread = CreateThread(nullptr, 0, RenderThread, nullptr, 0, nullptr);
  if (!thread) return FALSE;
  CloseHandle(thread);
  return TRUE;
}

BOOL CreateRenderBuffer(int width, int height) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // Made for the screen, since a new memory DC holds a monochrome bitmap and would give another
  // monochrome one.
  HBITMAP bitmap = dc ? CreateCompatibleBitmap(screen, width, height) : nullptr;
  ReleaseDC(nullptr, screen);
  if (!bitmap) {
    if (dc) DeleteDC(dc);
    return FALSE;
  }
  // The fields are overwritten without being freed, so an older image must go through
  // FreeRenderBuffer first.
  renderBuffer.previousBitmap = SelectObject(dc, bitmap);
  renderBuffer.dc = dc;
  renderBuffer.bitmap = bitmap;
  renderBuffer.width = width;
  renderBuffer.height = height;
  PatBlt(dc, 0, 0, width, height, WHITENESS);
  return TRUE;
}

void FreeRenderBuffer() {
  if (renderBuffer.dc) {
    SelectObject(renderBuffer.dc, renderBuffer.previousBitmap);
    DeleteDC(renderBuffer.dc);
  }
  if (renderBuffer.bitmap) DeleteObject(renderBuffer.bitmap);
  renderBuffer = {};
}

void PaintFromRenderBuffer(HWND hwnd) {
  if (!renderBuffer.dc) return;
  HDC dc = GetDC(hwnd);
  BitBlt(dc, 0, 0, renderBuffer.width, renderBuffer.height, renderBuffer.dc, 0, 0, SRCCOPY);
  ReleaseDC(hwnd, dc);
}

void RequestRender() {
  // State before event: the other way round, the thread could start its pass and then be stopped
  // by this 100, with no event left to start the next.
  renderState = RENDER_REQUESTED;
  EventModify(renderEvent, EVENT_SET);
}
