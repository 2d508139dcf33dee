/*
 * Brings up the settings, store, window and off-screen image in this process and draws single
 * Month or Year passes into that image. OpenBenchDevice comes first, as it fills the shellState
 * and renderBuffer that the passes and CreateDayList read. RunMonthPass and RunYearPass both go
 * through RunPass, which puts the view and date into shellState and draws on the calling thread.
 * CloseBenchDevice comes last and frees the image, the store and the main window.
 */
#include "bench/views/bench_device.h"

#include "calendar/date_text.h"
#include "common/shell_fonts.h"
#include "common/shell_layout.h"
#include "common/shell_state.h"
#include "platform/base/clock.h"
#include "platform/base/device.h"
#include "platform/base/resources.h"
#include "platform/controls/controls.h"
#include "platform/display/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/pim/pimstore.h"
#include "platform/user/user.h"
#include "resources/dialog_resources.h"
#include "settings/category_props.h"
#include "settings/settings_load.h"
#include "settings/settings_record.h"
#include "settings/settings_registry.h"
#include "store/store_connection.h"
#include "views/hit_test.h"
#include "views/render.h"

namespace {

LRESULT PlainWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool RunPass(int32_t view, int32_t month, int32_t year) {
  // DrawRenderPass is handed only the device context, so the view and the date to draw have to
  // reach it through shellState.
  shellState.viewMode = view;
  shellState.displayedDate.month = month;
  shellState.displayedDate.day = 1;
  shellState.displayedDate.year = year;
  renderState = RENDER_RUNNING;
  // The image is wiped to white so that nothing of the pass before shows through; callers that
  // time a pass time this too.
  PatBlt(renderBuffer.dc, 0, 0, renderBuffer.width, renderBuffer.height, WHITENESS);
  return DrawRenderPass(renderBuffer.dc) == 1;
}

}  // namespace

void OpenBenchDevice(const std::string& folder) {
  DeviceConfig& device = Device();
  device.folder = folder;
  device.headless = true;
  ClockUseVirtualTime();
  // The fields run year, month, day of the week, day: Thursday 15 May 2025, 09:00. It is set after
  // the switch to virtual time, and each run starts from the same moment.
  SYSTEMTIME today = {2025, 5, 4, 15, 9, 0, 0, 0};
  SetLocalTime(&today);
  RegisterPimStoreModule();
  ScreenStart(true);
  RegisterControlClasses();
  RegisterProgramResources();
  WNDCLASSW plain = {};
  plain.lpfnWndProc = PlainWindowProc;
  plain.lpszClassName = u"BenchMain";
  RegisterClassW(&plain);
  RECT work = {};
  // The window covers the work area: with a top of 26, a right edge of 240 and a bottom of 294 it
  // sits at y = 26 and measures 240 by 268.
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  shellState.hwndMain = CreateWindowExW(0, u"BenchMain", u"", WS_VISIBLE, 0, work.top, work.right,
                                        work.bottom - work.top, nullptr, nullptr, nullptr, nullptr);
  ComputeLandscape();
  ComputeScreenClass();
  ComputeOsKind();
  // The key is created ahead of the load, so that there is one to read even in a new folder.
  createSettingsKey();
  loadSettings();
  CreateShellFonts();
  ComputeLayoutMetrics();
  shellState.headerBitmap = LoadBitmapW(nullptr, MAKEINTRESOURCE(HeaderBitmapId()));
  ComputeHitRects();
  // The store is given the main window, which is why the window is created earlier.
  StartStore(shellState.hwndMain);
  LoadMonthNames(monthNames);
  loadCategoryProps(&categoryPropsCount, &categoryProps);
  CreateRenderBuffer(shellState.workWidth, shellState.workHeight);
}

void CloseBenchDevice() {
  FreeRenderBuffer();
  CloseStore();
  DestroyWindow(shellState.hwndMain);
}

bool RunMonthPass(int32_t month, int32_t year) { return RunPass(VIEW_MONTH, month, year); }

// The Year view is chosen by year alone; January only fills the month of the displayed date.
bool RunYearPass(int32_t year) { return RunPass(VIEW_YEAR, 1, year); }

// Needs OpenBenchDevice to have run, for the control class and the work area size. The list has no
// owner window, so CloseBenchDevice does not destroy it along with the main window; that is left
// to the caller.
HWND CreateDayList() {
  HWND list = CreateWindowExW(0, u"SysListView32", u"", WS_POPUP | WS_BORDER | LVS_REPORT | LVS_NOCOLUMNHEADER,
                              0, 0, shellState.workWidth, shellState.workHeight, nullptr, nullptr, nullptr,
                              nullptr);
  for (int i = 0; i < 3; i++) {
    LVCOLUMNW column = {};
    column.mask = LVCF_WIDTH | LVCF_SUBITEM;
    column.cx = 75;
    column.iSubItem = i;
    SendMessageW(list, LVM_INSERTCOLUMNW, (WPARAM)i, (LPARAM)&column);
  }
  return list;
}
