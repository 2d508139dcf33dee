/*
 * Measures the screen, platform and work area and writes the results into shellState for the
 * views. ComputeScreenClass has to run before ComputeWorkSize, which reads lowDpi, and the fonts
 * must exist before ComputeLayoutMetrics, which reads their heights.
 */
#include "common/shell_layout.h"

#include "common/shell_state.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "resources/bitmap_resources.h"

void ComputeScreenClass() {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  // 129 still counts as low, 130 does not.
  int32_t low = dpi < 130 ? 1 : 0;
  shellState.lowDpi = low;
  shellState.thinPenWidth = low ? 1 : 2;
  shellState.thickPenWidth = low ? 2 : 4;
  shellState.smallIconSize = low ? 8 : 16;
}

void ComputeLandscape() {
  shellState.landscape = GetSystemMetrics(SM_CXSCREEN) > GetSystemMetrics(SM_CYSCREEN) ? 1 : 0;
}

void ComputeOsKind() {
  OSVERSIONINFOW version = {};
  version.dwOSVersionInfoSize = sizeof(version);
  // Stays 0 when the version cannot be read or matches no case, such as major 4 with minor 10.
  int32_t kind = 0;
  if (GetVersionExW(&version)) {
    if (version.dwMajorVersion == 3) kind = 1;
    else if (version.dwMajorVersion == 4 && version.dwMinorVersion >= 20) kind = 2;
    else if (version.dwMajorVersion == 5) kind = 3;
  }
  shellState.osKind = kind;
}

void ComputeWorkSize() {
  RECT work = {};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  int32_t menuBarHeight = 0;
  if (shellState.hwndMenuBar) {
    RECT client = {};
    GetClientRect(shellState.hwndMenuBar, &client);
    menuBarHeight = client.bottom - client.top + (shellState.lowDpi == 1 ? 2 : 4);
  }
  shellState.menuBarHeight = menuBarHeight;
  shellState.workWidth = work.right - work.left;
  shellState.workHeight = work.bottom - work.top - menuBarHeight;
}

void ComputeLayoutMetrics() {
  ComputeWorkSize();
  int32_t width = shellState.workWidth;
  // A width of 240 gives cells of 34; the 2 pixels left over are split, so the grid starts at 1.
  int32_t cellWidth = width / 7;
  shellState.monthCellWidth = cellWidth;
  shellState.monthGridLeft = (width - 7 * cellWidth) / 2;
  // Font heights of 16 and 13 give 20.4 + 34.45, cut to 54. A work height of 268 then leaves (268
  // - 54 - 2) / 6 = 35 for each of six rows.
  int32_t header = (int32_t)(shellState.fontLargeBold.height * 1.275 +
                             shellState.fontSmallMedium.height * 2.65);
  shellState.monthHeaderHeight = header;
  shellState.monthCellHeight = (shellState.workHeight - header - 2) / 6;
}

int HeaderBitmapId() { return shellState.lowDpi == 1 ? IDB_TODAY_LOWDPI : IDB_TODAY; }
