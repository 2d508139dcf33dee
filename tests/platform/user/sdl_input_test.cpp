// A click on the SDL2 window (SDL's offscreen driver) reaches the window
// under it as a stylus tap, in its client coordinates.
#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>

#include "platform/display/screen.h"
#include "platform/display/sdl_window.h"
#include "tests/platform/user/window_test_util.h"

// SDL's video drivers keep allocations of their own until the process ends;
// they are not this program's leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

TEST(SdlInput, AClickOnTheWindowIsAStylusTap) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ASSERT_TRUE(ScreenStart(false));
  HWND target = MakeWindow(WS_POPUP | WS_VISIBLE, 10, 20, 100, 100);
  Pump();
  TakeReceived();
  for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.windowID = SdlWindowId();
    e.button.x = 2 * 30;  // the window shows the screen twice as large
    e.button.y = 2 * 50;
    SDL_PushEvent(&e);
  }
  int delivered = 0;
  for (int tries = 0; delivered < 2 && tries < 200; tries++) {
    ScreenEvent e;
    if (ScreenPollEvent(&e, 10) && DeliverScreenEvent(e)) delivered++;
  }
  Pump();
  std::vector<Received> got;
  for (const Received& r : TakeReceived())
    if (r.message == WM_LBUTTONDOWN || r.message == WM_LBUTTONUP) got.push_back(r);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].message, (UINT)WM_LBUTTONDOWN);
  EXPECT_EQ(got[1].message, (UINT)WM_LBUTTONUP);
  EXPECT_EQ(got[1].hwnd, target);
  EXPECT_EQ(got[1].lParam, MAKELPARAM(30 - 10, 50 - 20));
  DestroyWindow(target);
  ScreenStop();
}

}  // namespace
