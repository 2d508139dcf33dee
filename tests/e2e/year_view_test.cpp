// The Year view as the program draws it: with `coloryearview` a day that
// holds an appointment is drawn in "Appointment day text", its neighbour in
// "Day text"; today is highlighted; a completed pass shows the header dot.
#include <gtest/gtest.h>

#include <chrono>

#include "tests/e2e/month_year_probe.h"
#include "tests/support/snapshot_png.h"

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
    h11b = app["fontHeights"][6];
    columns = app["yearBlockColumns"];
    cw = app["yearColumnWidth"];
    rh = app["yearRowHeight"];
    stride = app["yearBlockStride"];
    nameHeight = app["yearNameHeight"];
    headerHeight = app["yearHeaderHeight"];
  }
  // Left, top, right, bottom of day row r, column c of month m.
  std::array<int, 4> Cell(int m, int r, int c) const {
    int left = (m - 1) % columns * W / columns;
    int blockTop = top + (m - 1) / columns * stride + headerHeight;
    int x = left + c * (cw - 1), y = blockTop + nameHeight + r * (rh - 1);
    return {x, y, x + cw, y + rh};
  }
  // The pixels that are the cell's alone: neighbours share its right column and bottom row.
  std::array<int, 4> Own(int m, int r, int c) const {
    auto cell = Cell(m, r, c);
    return {cell[0], cell[1], cell[2] - 1, cell[3] - 1};
  }
  int top, W, h11b, columns, cw, rh, stride, nameHeight, headerHeight;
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
  // Today's fill in the column kept free right of its digits.
  probe.Box("today", today[2] - 2, today[2] - 1, today[1] + 2, today[1] + 6);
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

// On every screen each day of 2026 is drawn whole inside its own cell, and no
// pixel of its ink touches the ink of another day (the slashes of two-day
// cells count as ink too).
TEST(YearViewInk, NoTwoDaysTouchOnAnyScreen) {
  const Resolution screens[] = {{"240x320", "96"}, {"320x240", "96"}, {"480x640", "192"}, {"640x480", "192"}};
  for (const Resolution& screen : screens) {
    SCOPED_TRACE(screen.screen);
    TempDevice device;
    RunningProgram app(AppPath(), device, {"--clock", "2026-06-18T10:00", "--screen", screen.screen, "--dpi", screen.dpi});
    const std::string snap = device.File("year.png");
    app.Send(std::string(kCloseFirstStartNote) + "command 40035\nidle\nsnap " + snap);
    const YearGeometry g(app.Dump());
    app.Send("quit");
    ASSERT_EQ(app.Finish().exitCode, 0);
    const Snapshot png = ReadSnapshot(snap);
    ASSERT_TRUE(png.ok);
    // The cell (month, row, column) each day pixel belongs to; -1 for none.
    std::vector<int> owner((size_t)png.width * png.height, -1);
    for (int m = 1; m <= 12; m++)
      for (int r = 0; r < 5; r++)
        for (int c = 0; c < 7; c++) {
          auto own = g.Own(m, r, c);
          for (int y = own[1]; y < own[3]; y++)
            for (int x = own[0]; x < own[2]; x++) owner[(size_t)y * png.width + x] = (m * 5 + r) * 7 + c;
        }
    auto ink = [&](int x, int y) { return png.Pixel(x, y) == kDayText; };
    int touching = 0;
    for (int y = 1; y + 1 < png.height; y++)
      for (int x = 1; x + 1 < png.width; x++) {
        const int cell = owner[(size_t)y * png.width + x];
        if (cell < 0 || !ink(x, y)) continue;
        for (int dy = -1; dy <= 1; dy++)
          for (int dx = -1; dx <= 1; dx++) {
            const int other = owner[(size_t)(y + dy) * png.width + x + dx];
            if (other >= 0 && other != cell && ink(x + dx, y + dy)) touching++;
          }
      }
    EXPECT_EQ(touching, 0);
    // Each day has ink, none of it on its cell's outer rows or right column (a cut day would).
    for (int m = 1; m <= 12; m++) {
      using namespace std::chrono;
      const int first = (int)weekday(sys_days(year(2026) / m / 1)).c_encoding();
      const int length = (int)(unsigned)(year(2026) / m / last).day();
      for (int r = 0; r < 5; r++)
        for (int c = 0; c < 7; c++) {
          const int day = 7 * r + c - first + 1;
          if (day < 1 || day > length || (r == 4 && day + 7 <= length)) continue;  // a slashed two-day cell
          auto own = g.Own(m, r, c);
          int inside = 0, edge = 0;
          for (int y = own[1]; y < own[3]; y++)
            for (int x = own[0]; x < own[2]; x++) {
              if (!ink(x, y)) continue;
              // A digit may start on the first column; the clip would show on the others.
              const bool onEdge = x == own[2] - 1 || y == own[1] || y == own[3] - 1;
              (onEdge ? edge : inside)++;
            }
          EXPECT_GT(inside, 0) << m << "/" << day;
          EXPECT_EQ(edge, 0) << m << "/" << day;
        }
    }
  }
}

}  // namespace
