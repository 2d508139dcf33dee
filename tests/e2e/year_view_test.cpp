// The Year view as the program draws it: with `coloryearview` a day that
// holds an appointment is drawn in "Appointment day text", its neighbour in
// "Day text"; today is highlighted; a completed pass shows the header dot.
#include <gtest/gtest.h>

#include "tests/e2e/month_year_probe.h"

namespace {

using nlohmann::json;

constexpr uint32_t kAppointmentDayText = 0xFF0000;
constexpr uint32_t kDayText = 0x000000;
constexpr uint32_t kTodayBackground = 0xFFD639;
constexpr uint32_t kCompleteDot = 0xC80000;

// The Year view's cells in screen pixels, from the shell's dump.
struct YearGeometry {
  explicit YearGeometry(const json& dump) {
    const json& app = dump["app"];
    top = FindWindowIn(dump, "Tamberlinovex")["rect"][1];
    W = app["workWidth"];
    int H = app["workHeight"];
    h9b = app["fontHeights"][4];
    h11b = app["fontHeights"][6];
    cw = W / 21 + (21 * (W / 21) < W ? 1 : 0);
    int available = (int)(H - 1.15 * h11b - 4 * h9b);
    rh = available / 20 + (20 * (available / 20) < available ? 1 : 0);
    stride = 5 * rh + h9b - 4;
  }
  // Left, top, right, bottom of day row r, column c of month m.
  std::array<int, 4> Cell(int m, int r, int c) const {
    int column = (m - 1) % 3;
    int left = column == 0 ? 0 : column == 1 ? W / 3 : 2 * W / 3;
    int blockTop = top + (int)(((m - 1) / 3) * stride + 1.15 * h11b);
    int x = left + c * (cw - 1), y = blockTop + rh + r * (rh - 1);
    return {x, y, x + cw, y + rh};
  }
  int top, W, h9b, h11b, cw, rh, stride;
};

class YearViewTest : public testing::TestWithParam<Resolution> {};

TEST_P(YearViewTest, AppointmentDaysAreColouredAndTodayHighlighted) {
  TempDevice device;
  // 1 March 2026 is a Sunday: the 10th is row 1, column 2; the 11th beside it.
  ASSERT_TRUE(Pim(device, {"add", "--subject", "Dentist", "--start", "2026-03-10 10:00", "--end", "2026-03-10 11:00"}));
  ASSERT_TRUE(SetSetting(device, "coloryearview", 1));
  RunningProgram app(AppPath(), device,
                     {"--clock", "2026-12-18T10:00", "--screen", GetParam().screen, "--dpi", GetParam().dpi});
  app.Send(std::string(kCloseFirstStartNote) + "command 40035\nidle");
  json dump = app.Dump();
  ASSERT_EQ(dump["app"]["viewMode"], 2);
  ASSERT_EQ(dump["app"]["renderState"], 102);
  YearGeometry g(dump);

  Probe probe;
  auto busy = g.Cell(3, 1, 2), plain = g.Cell(3, 1, 3), today = g.Cell(12, 2, 5);  // 1 December is a Tuesday
  probe.Box("busy", busy[0] + 1, busy[2] - 1, busy[1] + 1, busy[3] - 1);
  probe.Box("plain", plain[0] + 2, plain[2] - 1, plain[1] + 1, plain[3] - 1);
  probe.Box("today", today[0] + 2, today[0] + 4, today[1] + 2, today[1] + 4);
  int e = (int)(0.6 * g.h11b);
  int dotY = g.top + (int)(1.15 * g.h11b - e) / 2 + e / 2;
  probe.Box("dot", g.h11b + e / 2 - 1, g.h11b + e / 2 + 1, dotY - 1, dotY + 1);
  app.Send(probe.script + "quit");
  ProgramResult r = app.Finish();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto seen = probe.Split(r.pixels);

  EXPECT_GT(seen["busy"].count(kAppointmentDayText), 0u);
  EXPECT_EQ(seen["plain"].count(kAppointmentDayText), 0u);
  EXPECT_GT(seen["plain"].count(kDayText), 0u);
  EXPECT_EQ(seen["today"].count(kTodayBackground), 4u);
  EXPECT_EQ(seen["dot"].count(kCompleteDot), 4u);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, YearViewTest,
                         testing::Values(Resolution{"240x320", "96"}, Resolution{"480x640", "192"}),
                         ResolutionName);

}  // namespace
