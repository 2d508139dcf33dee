// The handle table and DCs used from two threads at once, as the renderer
// (drawing into an off-screen bitmap) and the UI thread (painting) do.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/gdi/gdi.h"
#include "tests/platform/gdi/memory_canvas.h"

namespace {

TEST(Threads, RendererAndPainterShareTheHandleTable) {
  MemoryCanvas buffer(64, 64);  // the render buffer, drawn by one thread
  std::atomic<bool> done{false};
  std::thread renderer([&] {
    HFONT font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    SelectObject(buffer.dc, font);
    for (int i = 0; i < 300; i++) {
      HBRUSH brush = CreateSolidBrush(RGB(i, 0, 0));
      RECT r{0, 0, 64, 64};
      FillRect(buffer.dc, &r, brush);
      DeleteObject(brush);
      HPEN pen = CreatePen(PS_SOLID, 2, RGB(0, i, 0));
      HGDIOBJ old = SelectObject(buffer.dc, pen);
      Rectangle(buffer.dc, 4, 4, 60, 60);
      SelectObject(buffer.dc, old);
      DeleteObject(pen);
      DrawTextW(buffer.dc, u"12", -1, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    done = true;
  });
  // The painter copies the buffer to its own target and makes objects of its own.
  MemoryCanvas screen(64, 64);
  int copies = 0;
  while (!done || copies < 10) {
    ASSERT_TRUE(BitBlt(screen.dc, 0, 0, 64, 64, buffer.dc, 0, 0, SRCCOPY));
    HRGN region = CreateRectRgn(0, 0, 8, 8);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    FillRgn(screen.dc, region, brush);
    DeleteObject(brush);
    DeleteObject(region);
    copies++;
  }
  renderer.join();
  EXPECT_EQ(screen.At(1, 1), RGB(0, 0, 255));
}

}  // namespace
