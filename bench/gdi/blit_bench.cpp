// Full-screen copies: the render buffer to the screen, at both resolutions.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

namespace {

// A 32-bit pixel array with a surface and a DC over it, standing for the display. The surface
// holds a bare pointer into pixels, so the vector must not be resized and a Screen must not be
// copied. The destructor destroys the DC before the members, and with them the pixels, go.
struct Screen {
  Screen(int w, int h) : pixels(size_t(w) * h, 0) {
    surface = Surface{w, h, w, pixels.data()};
    dc = GdiCreateSurfaceDC(&surface, 0, 0, nullptr);
  }
  ~Screen() { GdiDestroySurfaceDC(dc); }
  std::vector<uint32_t> pixels;
  Surface surface;
  HDC dc;
};

// The source of the copies: a memory DC with a bitmap of its own, painted white. GDI does not
// delete a bitmap that is still selected into a DC, so the destructor puts the old one back first.
struct Buffer {
  Buffer(int w, int h) {
    dc = CreateCompatibleDC(nullptr);
    bitmap = CreateCompatibleBitmap(dc, w, h);
    old = SelectObject(dc, bitmap);
    PatBlt(dc, 0, 0, w, h, WHITENESS);
  }
  ~Buffer() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  HDC dc;
  HBITMAP bitmap;
  HGDIOBJ old;
};

void BM_BitBltFullScreen(benchmark::State& state) {
  int w = int(state.range(0)), h = int(state.range(1));
  Screen screen(w, h);
  Buffer buffer(w, h);
  for (auto _ : state) {
    BitBlt(screen.dc, 0, 0, w, h, buffer.dc, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
  // Four bytes a pixel: 240 x 320 counts as 307,200 bytes a copy. The cast comes first so that the
  // product is formed in 64 bits.
  state.SetBytesProcessed(int64_t(state.iterations()) * w * h * 4);
}
BENCHMARK(BM_BitBltFullScreen)->Args({240, 320})->Args({480, 640});

// The same copy into a window DC clipped to a shaped (rounded) region.
void BM_BitBltShapedClip(benchmark::State& state) {
  int w = int(state.range(0)), h = int(state.range(1));
  Screen screen(w, h);
  Buffer buffer(w, h);
  HRGN shape = CreateRectRgn(0, 0, w, h);
  // Cuts a staircase out of the top left corner: row 0 loses 5 pixels, row 1 loses 4, down to 1 in
  // row 4. A region's right and bottom edges are exclusive, so i to i + 1 is a single row.
  for (int i = 0; i < 5; i++) {
    HRGN cut = CreateRectRgn(0, i, 5 - i, i + 1);
    CombineRgn(shape, shape, cut, RGN_DIFF);
    DeleteObject(cut);
  }
  // A second DC over the same pixels, with the region as its clip; the region is deleted only
  // after this DC is destroyed.
  HDC window = GdiCreateSurfaceDC(&screen.surface, 0, 0, shape);
  for (auto _ : state) {
    BitBlt(window, 0, 0, w, h, buffer.dc, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
  GdiDestroySurfaceDC(window);
  DeleteObject(shape);
  state.SetBytesProcessed(int64_t(state.iterations()) * w * h * 4);
}
BENCHMARK(BM_BitBltShapedClip)->Args({240, 320})->Args({480, 640});

void BM_TransparentImageFullScreen(benchmark::State& state) {
  int w = int(state.range(0)), h = int(state.range(1));
  Screen screen(w, h);
  Buffer buffer(w, h);
  for (auto _ : state) {
    // The key colour is magenta and the buffer is all white, so no pixel is skipped: each one is
    // compared and also copied.
    TransparentImage(screen.dc, 0, 0, w, h, buffer.dc, 0, 0, w, h, RGB(255, 0, 255));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * w * h * 4);
}
BENCHMARK(BM_TransparentImageFullScreen)->Args({240, 320})->Args({480, 640});

}  // namespace
