/*
 * Owns the one framebuffer of the process and decides whether a desktop window mirrors it. The
 * buffer is created on first use through Ready(); painters write to it through the surface pointer
 * and raise the changed flag, and the next ScreenPollEvent uploads it when a window is open.
 * Starting a window, stopping, rotating, reading back and presenting take the same mutex, while
 * waiting for input happens outside it.
 */
#include "platform/display/screen.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/base/device.h"
#include "platform/display/png_file.h"
#include "platform/display/sdl_window.h"
#include "platform/gdi/surface.h"

namespace {

struct Screen {
  std::mutex lock;
  bool started = false;
  bool window = false;
  std::vector<uint32_t> pixels;
  Surface surface;
  std::atomic<bool> changed{false};
};

Screen& S() {
  static Screen* screen = new Screen;
  return *screen;
}

// Lock held.
void Allocate(Screen& s, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  s.pixels.assign((size_t)width * (size_t)height, 0x00FFFFFF);
  s.surface.width = width;
  s.surface.height = height;
  s.surface.stride = width;
  // Taken after assign, which may move the storage; the stride above counts pixels, not bytes.
  s.surface.pixels = s.pixels.data();
}

// The framebuffer exists from the first use; a window is added by ScreenStart.
Screen& Ready() {
  // The mutex is not recursive and is released on return, so callers lock again afterwards and
  // must not call this while holding it.
  Screen& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  if (!s.started) {
    Allocate(s, Device().screenWidth, Device().screenHeight);
    s.started = true;
  }
  return s;
}

int WindowScale() { return Device().dpi >= 192 ? 1 : 2; }

}  // namespace

BOOL ScreenStart(bool headless) {
  Screen& s = Ready();
  if (headless) return TRUE;
  std::lock_guard<std::mutex> hold(s.lock);
  if (!s.window && !SdlWindowOpen(s.surface.width, s.surface.height, WindowScale())) return FALSE;
  s.window = true;
  s.changed = true;
  return TRUE;
}

void ScreenStop() {
  Screen& s = S();
  std::lock_guard<std::mutex> hold(s.lock);
  // The pixels survive, so a later ScreenStart can show them again.
  if (s.window) SdlWindowClose();
  s.window = false;
}

Surface* ScreenSurface() { return &Ready().surface; }
int ScreenWidth() { return Ready().surface.width; }
int ScreenHeight() { return Ready().surface.height; }

void ScreenRotate() {
  Screen& s = Ready();
  std::lock_guard<std::mutex> hold(s.lock);
  Allocate(s, s.surface.height, s.surface.width);
  if (s.window) SdlWindowResize(s.surface.width, s.surface.height, WindowScale());
  s.changed = true;
}

uint32_t ScreenPixel(int x, int y) {
  Screen& s = Ready();
  std::lock_guard<std::mutex> hold(s.lock);
  if (x < 0 || y < 0 || x >= s.surface.width || y >= s.surface.height) return 0;
  return s.surface.pixels[(size_t)y * (size_t)s.surface.stride + (size_t)x] & 0x00FFFFFF;
}

BOOL SaveScreenPng(const std::string& path) {
  Screen& s = Ready();
  std::lock_guard<std::mutex> hold(s.lock);
  return WritePngFile(path, s.surface);
}

void ScreenChanged() { S().changed = true; }

BOOL ScreenPollEvent(ScreenEvent* event, int timeoutMs) {
  Screen& s = Ready();
  bool window;
  {
    std::lock_guard<std::mutex> hold(s.lock);
    window = s.window;
    // Clearing the flag before presenting keeps a change flagged during the upload for the next
    // poll; with no window the flag stays set.
    if (window && s.changed.exchange(false)) SdlWindowPresent(s.surface);
  }
  if (!window) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return FALSE;
  }
  return SdlWindowPoll(event, timeoutMs);
}
