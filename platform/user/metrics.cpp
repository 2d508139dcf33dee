// Screen metrics, the work area, the platform version and the cursor.
#include "platform/user/metrics.h"

#include <atomic>

#include "platform/base/device.h"
#include "platform/base/error.h"
#include "platform/base/wstr.h"
#include "platform/display/screen.h"
#include "platform/user/automation.h"

namespace {
// Answers metric, work-area, version and cursor queries from the device settings and the screen
// size. Fixed pixel sizes are base values times one whole factor, 1 below 192 dpi and 2 from there
// up, so at 160 dpi a scroll bar is still 13 pixels wide. The current cursor is a single atomic
// shared by all threads, which is why the cursor calls take no lock.
int Scale() { return Device().dpi >= 192 ? 2 : 1; }

// Cursor handles are the resource numbers of the shared cursors.
std::atomic<uintptr_t> currentCursor{(uintptr_t)IDC_ARROW};
}  // namespace

int TaskbarHeight() { return 26 * Scale(); }

int GetSystemMetrics(int index) {
  int s = Scale();
  switch (index) {
    case SM_CXSCREEN: case SM_CXFULLSCREEN: return ScreenWidth();
    case SM_CYSCREEN: return ScreenHeight();
    // Leaves out the taskbar strip: a screen 320 pixels high at 96 dpi gives 294.
    case SM_CYFULLSCREEN: return ScreenHeight() - TaskbarHeight();
    case SM_CXVSCROLL: case SM_CYHSCROLL: case SM_CYVSCROLL: case SM_CXHSCROLL: return 13 * s;
    case SM_CYVTHUMB: case SM_CXHTHUMB: return 13 * s;
    case SM_CYCAPTION: return 24 * s;
    case SM_CXBORDER: case SM_CYBORDER: return 1 * s;
    case SM_CXDLGFRAME: case SM_CYDLGFRAME: return 2 * s;
    case SM_CXEDGE: case SM_CYEDGE: return 2 * s;
    case SM_CXICON: case SM_CYICON: case SM_CXCURSOR: case SM_CYCURSOR: return 32 * s;
    case SM_CXSMICON: case SM_CYSMICON: return 16 * s;
    case SM_CYMENU: return 26 * s;
    case SM_CXDOUBLECLK: case SM_CYDOUBLECLK: return 8 * s;
  }
  return 0;
}

BOOL SystemParametersInfoW(UINT action, UINT, LPVOID data, UINT) {
  if (action == SPI_GETWORKAREA && data) {
    *(RECT*)data = RECT{0, TaskbarHeight(), ScreenWidth(), ScreenHeight()};
    return TRUE;
  }
  SetLastError(ERROR_INVALID_PARAMETER);
  return FALSE;
}

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  info->dwMajorVersion = Device().osMajor;
  info->dwMinorVersion = Device().osMinor;
  info->dwBuildNumber = 0;
  info->dwPlatformId = VER_PLATFORM_WIN32_CE;
  info->szCSDVersion[0] = 0;
  return TRUE;
}

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR name) {
  // Compares the pointer value itself and never reads through it.
  if (name == IDC_ARROW || name == IDC_WAIT || name == IDC_IBEAM) return (HCURSOR)name;
  SetLastError(1814L);
  return nullptr;
}

HCURSOR SetCursor(HCURSOR cursor) { return (HCURSOR)currentCursor.exchange((uintptr_t)cursor); }

HCURSOR GetCursor() { return (HCURSOR)currentCursor.load(); }

int ShowCursor(BOOL show) {
  // Hiding is done by setting the null cursor, which CursorName reports as "none".
  if (!show) SetCursor(nullptr);
  return show ? 0 : -1;
}

const char* CursorName() {
  uintptr_t c = currentCursor.load();
  if (c == (uintptr_t)IDC_WAIT) return "wait";
  // Any other non-null handle, IDC_IBEAM included, reports as "arrow".
  return c ? "arrow" : "none";
}
