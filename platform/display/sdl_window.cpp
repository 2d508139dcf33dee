#include "platform/display/sdl_window.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "platform/base/wstr.h"
#include "platform/gdi/surface.h"
#include "platform/user/input.h"

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* texture = nullptr;
int scale = 1;
bool stylusDown = false;
std::u16string pendingText;  // typed characters not yet handed out

// The texture has the unscaled size of the surface. A failure leaves it null, which turns
// SdlWindowPresent into a no-op.
bool MakeTexture(int width, int height) {
  if (texture) SDL_DestroyTexture(texture);
  texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                              width, height);
  return texture != nullptr;
}

}  // namespace

int SdlKeyToVirtualKey(int key) {
  switch (key) {
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_UP: return VK_UP;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_RETURN: case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_TAB: return VK_TAB;
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_HOME: return VK_HOME;
    case SDLK_END: return VK_END;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
  }
  return 0;
}

BOOL SdlWindowOpen(int width, int height, int newScale) {
  // Without a desktop SDL falls back to the console or an invisible driver and
  // the window shows nowhere; unless a driver was chosen, say so instead.
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "no display: neither DISPLAY nor WAYLAND_DISPLAY is set\n");
    return FALSE;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "cannot open the screen window: %s\n", SDL_GetError());
    return FALSE;
  }
  scale = newScale;
  window = SDL_CreateWindow("Tamberlinovex", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                            width * scale, height * scale, 0);
  renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  if (!renderer) renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer || !MakeTexture(width, height)) {
    std::fprintf(stderr, "cannot open the screen window: %s\n", SDL_GetError());
    SdlWindowClose();
    return FALSE;
  }
  SDL_StartTextInput();
  return TRUE;
}

void SdlWindowResize(int width, int height, int newScale) {
  if (!window) return;
  scale = newScale;
  SDL_SetWindowSize(window, width * scale, height * scale);
  MakeTexture(width, height);
}

unsigned SdlWindowId() { return window ? SDL_GetWindowID(window) : 0; }

void SdlWindowClose() {
  // Textures belong to the renderer and the renderer draws to the window, so they go in reverse
  // order of creation.
  if (texture) SDL_DestroyTexture(texture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  texture = nullptr;
  renderer = nullptr;
  window = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindowPresent(const Surface& surface) {
  if (!texture) return;
  // SDL wants the row pitch in bytes: 240 pixels of 4 bytes give 960.
  SDL_UpdateTexture(texture, nullptr, surface.pixels, surface.stride * 4);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);
}

// Takes at most one SDL event per call, so FALSE can come back before the timeout when that event
// has no ScreenEvent counterpart.
BOOL SdlWindowPoll(ScreenEvent* out, int timeoutMs) {
  if (!pendingText.empty()) {
    *out = ScreenEvent{kScreenChar, 0, 0, 0, pendingText.front()};
    pendingText.erase(0, 1);
    return TRUE;
  }
  SDL_Event e;
  if (!SDL_WaitEventTimeout(&e, timeoutMs)) return FALSE;
  switch (e.type) {
    case SDL_QUIT:
      *out = ScreenEvent{kScreenQuit};
      return TRUE;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button != SDL_BUTTON_LEFT) return FALSE;
      stylusDown = true;
      *out = ScreenEvent{kScreenStylusDown, e.button.x / scale, e.button.y / scale};
      return TRUE;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button != SDL_BUTTON_LEFT) return FALSE;
      stylusDown = false;
      *out = ScreenEvent{kScreenStylusUp, e.button.x / scale, e.button.y / scale};
      return TRUE;
    case SDL_MOUSEMOTION:
      if (!stylusDown) return FALSE;  // a stylus only moves while it touches
      *out = ScreenEvent{kScreenStylusMove, e.motion.x / scale, e.motion.y / scale};
      return TRUE;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.keysym.sym == SDLK_F5) {
        // Holding the key down must not rotate again and again, so repeats and the release are
        // dropped.
        if (e.type != SDL_KEYDOWN || e.key.repeat) return FALSE;
        *out = ScreenEvent{kScreenRotate};
        return TRUE;
      }
      int vk = SdlKeyToVirtualKey(e.key.keysym.sym);
      if (!vk) return FALSE;
      *out = ScreenEvent{e.type == SDL_KEYDOWN ? kScreenKeyDown : kScreenKeyUp, 0, 0, vk};
      return TRUE;
    }
    case SDL_TEXTINPUT:
      // One SDL text event can carry several characters: for "ab" this call returns a, and the
      // next one returns b from pendingText before it looks at SDL.
      pendingText += Utf8ToWide(e.text.text);
      if (pendingText.empty()) return FALSE;
      *out = ScreenEvent{kScreenChar, 0, 0, 0, pendingText.front()};
      pendingText.erase(0, 1);
      return TRUE;
    case SDL_WINDOWEVENT:
      // The last uploaded texture is enough to repaint an uncovered window, as the screen may have
      // no change pending.
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
      }
      return FALSE;
  }
  return FALSE;
}
