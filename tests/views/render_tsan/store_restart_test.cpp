// The store closed and reopened on this thread, as the store-restart request
// does, while the renderer's Month and Year passes walk it: each pass holds
// what it took of the connection, so nothing it uses changes or goes away
// under it (ThreadSanitizer reports any unguarded access), and a pass after
// the last restart draws the store's appointments.
#include <vector>

#include "tests/views/render_test_support.h"
#include "views/render.h"

namespace {

class StoreRestartTest : public ViewsTest {
 protected:
  // Draws the view alone, with the store as it is, and returns the image.
  std::vector<COLORREF> UndisturbedPass(int32_t view) {
    shellState.viewMode = view;
    const int32_t completed = renderStats.completed;
    RequestRender();
    EXPECT_TRUE(WaitFor([&] { return renderStats.completed > completed && renderState == RENDER_DONE; }));
    std::vector<COLORREF> pixels;
    EnterCriticalSection(&renderLock);
    for (int y = 0; y < renderBuffer.height; y++)
      for (int x = 0; x < renderBuffer.width; x++) pixels.push_back(GetPixel(renderBuffer.dc, x, y));
    LeaveCriticalSection(&renderLock);
    return pixels;
  }
};

TEST_F(StoreRestartTest, RestartsDuringMonthAndYearPassesRaceNothing) {
  ASSERT_TRUE(StartStore(nullptr));
  // Daily series with a label: every pass reads category texts and frees them.
  const int32_t from = DaySerial(1, 1, 2026);
  for (int n = 0; n < 40; n++) {
    NewAppt series = {u"Daily", from + (6 + n % 12) / 24.0, from + (7 + n % 12) / 24.0};
    series.recurrence = olRecursDaily;
    series.categories = u"Work";
    ASSERT_NE(StoreAppointment(storeConnection.app, series), 0);
  }
  settingsRecord.showindicator = 1;
  settingsRecord.usecategorycolorforbar = 1;
  settingsRecord.coloryearview = 1;
  SetDisplayedDate(6, 1, 2026);
  ASSERT_TRUE(CreateRenderBuffer(shellState.workWidth, shellState.workHeight));
  ASSERT_TRUE(StartRenderer());

  for (int i = 0; i < 60; i++) {
    shellState.viewMode = i % 3 == 2 ? VIEW_YEAR : VIEW_MONTH;
    const int32_t started = renderStats.started;
    RequestRender();
    ASSERT_TRUE(WaitFor([&] { return renderStats.started > started; })) << i;
    // Into the pass by a varying stretch, so restarts fall at every stage of it.
    Sleep((DWORD)(i % 6));
    CloseStore();
    ASSERT_EQ(StartStore(nullptr), 1) << i;
  }

  // A pass after the restarts shows the appointments: it differs from one
  // with the store closed.
  const std::vector<COLORREF> month = UndisturbedPass(VIEW_MONTH);
  const std::vector<COLORREF> year = UndisturbedPass(VIEW_YEAR);
  CloseStore();
  EXPECT_TRUE(month != UndisturbedPass(VIEW_MONTH));
  EXPECT_TRUE(year != UndisturbedPass(VIEW_YEAR));
}

}  // namespace
