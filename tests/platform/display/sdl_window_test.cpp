// The SDL2 backend under SDL's offscreen driver: the window opens at the
// scaled size, shows the screen, and a synthetic click arrives as a stylus
// tap in screen pixels.
#include <gtest/gtest.h>
#include <SDL.h>

#include <cstdlib>

#include "platform/base/device.h"
#include "platform/display/screen.h"
#include "platform/display/sdl_window.h"
#include "platform/gdi/surface.h"
#include "platform/user/input.h"

// SDL's video drivers keep allocations of their own until the process ends;
// they are not this program's leaks.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Device().screenWidth = 240;
    Device().screenHeight = 320;
    Device().dpi = 96;
    ASSERT_TRUE(ScreenStart(false));
  }
  void TearDown() override { ScreenStop(); }

  // Events the backend hands out, waiting briefly for each.
  std::vector<ScreenEvent> Poll(size_t count) {
    std::vector<ScreenEvent> got;
    for (int tries = 0; got.size() < count && tries < 200; tries++) {
      ScreenEvent e;
      if (ScreenPollEvent(&e, 10)) got.push_back(e);
    }
    return got;
  }
};

void PushButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  e.button.windowID = SdlWindowId();
  SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

TEST_F(SdlWindow, ASyntheticClickArrivesAsAStylusTapInScreenPixels) {
  int w = 0, h = 0;
  SDL_Window* window = SDL_GetWindowFromID(SdlWindowId());
  ASSERT_NE(window, nullptr);
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 480);  // twice the screen at 96 dpi
  EXPECT_EQ(h, 640);
  PushButton(SDL_MOUSEBUTTONDOWN, 41, 81);
  PushButton(SDL_MOUSEBUTTONUP, 41, 81);
  auto got = Poll(2);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].kind, kScreenStylusDown);
  EXPECT_EQ(got[1].kind, kScreenStylusUp);
  EXPECT_EQ(got[1].x, 20);
  EXPECT_EQ(got[1].y, 40);
}

TEST_F(SdlWindow, KeysBecomeTheDirectionPadActionKeyAndRotation) {
  PushKey(SDLK_LEFT);
  PushKey(SDLK_RETURN);
  PushKey(SDLK_F5);
  auto got = Poll(3);
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].kind, kScreenKeyDown);
  EXPECT_EQ(got[0].key, VK_LEFT);
  EXPECT_EQ(got[1].key, VK_RETURN);
  EXPECT_EQ(got[2].kind, kScreenRotate);
  ScreenRotate();
  int w = 0, h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(SdlWindowId()), &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  ScreenRotate();
}

}  // namespace
