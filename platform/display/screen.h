// The handheld's screen: one 32-bit surface that windows paint into, shown
// by a backend (headless framebuffer, or an SDL2 desktop window), and the
// stylus and key events that backend reads.
#pragma once
#include <string>
#include "platform/base/types.h"

struct Surface;

// Starts the screen at Device() size. Headless keeps only the framebuffer;
// otherwise an SDL2 window shows it, scaled ×2 at 96 dpi and ×1 at 192.
BOOL ScreenStart(bool headless);
void ScreenStop();
// The surface windows paint into. Its pixels move when the screen rotates.
Surface* ScreenSurface();
int ScreenWidth();
int ScreenHeight();
// Swaps width and height (rotation); the content is cleared to white.
void ScreenRotate();
// 0x00RRGGBB of a screen pixel; 0 outside the screen.
uint32_t ScreenPixel(int x, int y);
// Writes the whole screen as an RGB PNG file.
BOOL SaveScreenPng(const std::string& path);
// Painting changed the screen: the window backend shows it at its next poll.
void ScreenChanged();

enum ScreenEventKind {
  kScreenNone,
  kScreenStylusDown,  // x, y in screen pixels
  kScreenStylusMove,
  kScreenStylusUp,
  kScreenKeyDown,     // key = virtual-key code
  kScreenKeyUp,
  kScreenChar,        // ch = a typed character (the input panel)
  kScreenRotate,      // the rotate key
  kScreenQuit,        // the window was closed
};
struct ScreenEvent {
  ScreenEventKind kind = kScreenNone;
  int x = 0;
  int y = 0;
  int key = 0;
  WCHAR ch = 0;
};
// Shows pending changes and reads the next input event, waiting at most
// timeoutMs; FALSE when none came. Call from the thread that started the screen.
BOOL ScreenPollEvent(ScreenEvent* event, int timeoutMs);
