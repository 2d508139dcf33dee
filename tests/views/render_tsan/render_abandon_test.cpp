// The renderer thread against a dense month: requests made while a pass
// runs abandon it, only the last month is drawn to the end, and the image it
// leaves is the same as an undisturbed pass of that month.
#include <vector>

#include "platform/user/sync.h"
#include "tests/views/render_test_support.h"
#include "views/render.h"

namespace {

class RenderAbandonTest : public ViewsTest {
 protected:
  // A one-hour appointment every day from startSerial on, at that hour.
  void AddDailySeries(int32_t startSerial, double hour) {
    NewAppt series = {nullptr, startSerial + hour / 24, startSerial + (hour + 1) / 24};
    series.recurrence = olRecursDaily;
    ASSERT_NE(StoreAppointment(storeConnection.app, series), 0);
  }

  std::vector<COLORREF> Image() {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < renderBuffer.height; y++)
      for (int x = 0; x < renderBuffer.width; x++) pixels.push_back(GetPixel(renderBuffer.dc, x, y));
    return pixels;
  }
};

TEST_F(RenderAbandonTest, QuickMonthStepsDrawOnlyTheLastMonthToTheEnd) {
  ASSERT_TRUE(StartStore(nullptr));
  // 480 daily series from well before the shown weeks: about 20,000 items in each month's six weeks.
  int32_t from = DaySerial(1, 1, 2026);
  for (int n = 0; n < 480; n++) AddDailySeries(from, 6 + (n % 15));
  settingsRecord.showindicator = 1;
  ASSERT_TRUE(CreateRenderBuffer(shellState.workWidth, shellState.workHeight));
  ASSERT_TRUE(StartRenderer());

  shellState.viewMode = VIEW_MONTH;
  shellState.displayedDate.day = 1;
  shellState.displayedDate.year = 2026;
  for (int32_t month = 3; month <= 10; month++) {
    int32_t started = renderStats.started;
    shellState.displayedDate.month = month;
    RequestRender();
    // Step again as soon as this month's pass is under way.
    ASSERT_TRUE(WaitFor([&] { return renderStats.started > started; })) << month;
  }
  ASSERT_TRUE(WaitFor([] { return renderState == RENDER_DONE; }));
  EXPECT_EQ(renderStats.completed, 1);
  EXPECT_EQ(renderStats.lastMonth, 202610);
  EXPECT_GE(renderStats.started, 8);

  std::vector<COLORREF> stepped = Image();
  RequestRender();
  ASSERT_TRUE(WaitFor([] { return renderStats.completed == 2 && renderState == RENDER_DONE; }));
  EXPECT_TRUE(stepped == Image());
  EXPECT_EQ(renderStats.lastMonth, 202610);
}

TEST_F(RenderAbandonTest, ADayViewRequestClearsTheImageAndCompletesNothing) {
  // The renderer runs until the process ends; this test may be the first to start it.
  if (!renderEvent) {
    ASSERT_TRUE(StartRenderer());
  }
  if (!renderBuffer.dc) {
    ASSERT_TRUE(CreateRenderBuffer(shellState.workWidth, shellState.workHeight));
  }
  PatBlt(renderBuffer.dc, 0, 0, renderBuffer.width, renderBuffer.height, BLACKNESS);
  int32_t started = renderStats.started;
  int32_t completed = renderStats.completed;
  shellState.viewMode = VIEW_DAY;
  RequestRender();
  ASSERT_TRUE(WaitFor([&] { return renderStats.started > started; }));
  // The lock is held for the whole pass; once we get it, the pass is over.
  EnterCriticalSection(&renderLock);
  LeaveCriticalSection(&renderLock);
  EXPECT_EQ(renderStats.completed, completed);
  EXPECT_EQ(renderState, RENDER_RUNNING);
  EXPECT_EQ(GetPixel(renderBuffer.dc, 10, 10), RGB(255, 255, 255));
}

}  // namespace
