// The Month view as the program draws it: today's cell, neighbouring-month
// days with and without `showdays`, the red overlap and the orange all-day
// line, read back with `pixel` at both resolutions.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "tests/e2e/month_year_probe.h"
#include "tests/support/snapshot_png.h"

namespace {

using nlohmann::json;

constexpr uint32_t kTodayBackground = 0xFFD639;
constexpr uint32_t kOffMonthText = 0x808080;
constexpr uint32_t kBusy = 0x5A83B5;
constexpr uint32_t kOverlap = 0xFF0000;
constexpr uint32_t kAllDay = 0xFF8000;
constexpr uint32_t kStripBackground = 0x5A5A5A;

// December 2026 (1 December is a Tuesday: cell 2 with Sunday weeks), with
// two overlapping appointments on the 9th and a busy all-day event on the 15th.
void FillDecember(const TempDevice& device) {
  // A failing ASSERT here returns from this helper only; the test is still marked as failed. Plan
  // and Call share the hour from 10:00 to 11:00, which gives one bar both a busy part and an
  // overlapping part.
  ASSERT_TRUE(Pim(device, {"add", "--subject", "Plan", "--start", "2026-12-09 09:00", "--end", "2026-12-09 11:00"}));
  ASSERT_TRUE(Pim(device, {"add", "--subject", "Call", "--start", "2026-12-09 10:00", "--end", "2026-12-09 12:00"}));
  // Midnight to midnight, so the event covers the 15th and does not touch the 16th.
  ASSERT_TRUE(Pim(device, {"add", "--subject", "Trip", "--start", "2026-12-15 00:00", "--end", "2026-12-16 00:00",
                           "--all-day", "--busy", "2"}));
}

// The Month view's cells and bars in screen pixels, from the shell's dump.
struct MonthGeometry {
  explicit MonthGeometry(const json& dump) {
    const json& app = dump["app"];
    json main = FindWindowIn(dump, "Tamberlinovex");
    top = main["rect"][1];
    cw = app["monthCellWidth"];
    ch = app["monthCellHeight"];
    left = app["monthGridLeft"];
    layoutTop = app["monthHeaderHeight"];
    gridTop = app["monthGridTop"];
    barWidth = (int)(cw * 0.85);
    barHeight = ch / 8;
  }
  int CellX(int cell) const { return left + (cell % 7) * cw; }
  int CellY(int cell) const { return top + gridTop + (cell / 7) * ch; }
  int BarX(int cell) const { return (cell % 7) * cw + (cw - barWidth) / 2 + left; }
  int BarY(int cell) const { return top + (cell / 7) * ch + ch - (int)(1.25 * barHeight) + layoutTop; }
  int top, cw, ch, left, layoutTop, gridTop, barWidth, barHeight;
};

class MonthViewTest : public testing::TestWithParam<Resolution> {};

// The Month view of a fresh device at the clock, in the locale, at the test's
// resolution: its dump and its snapshot.
struct MonthSnapshot {
  json dump;
  Snapshot png;
};
MonthSnapshot SnapMonth(const Resolution& resolution, const char* clock, const char* locale) {
  TempDevice device;
  RunningProgram app(AppPath(), device,
                     {"--clock", clock, "--screen", resolution.screen, "--dpi", resolution.dpi, "--locale", locale});
  const std::string snap = device.File("month.png");
  app.Send(std::string(kCloseFirstStartNote) + "command 40033\nidle\nsnap " + snap);
  MonthSnapshot shot{app.Dump(), {}};
  app.Send("quit");
  EXPECT_EQ(app.Finish().exitCode, 0);
  shot.png = ReadSnapshot(snap);
  return shot;
}

TEST_P(MonthViewTest, TodayNeighboursOverlapAndAllDayLine) {
  for (int showDays : {1, 0}) {
    SCOPED_TRACE(testing::Message() << "showdays " << showDays);
    // A new device for each pass keeps the other pass's setting and appointments out. Everything
    // is stored before the program starts, so it is there from the first drawing on.
    TempDevice device;
    FillDecember(device);
    ASSERT_TRUE(SetSetting(device, "showindicator", 1));
    ASSERT_TRUE(SetSetting(device, "showdays", showDays));
    RunningProgram app(AppPath(), device,
                       {"--clock", "2026-12-18T10:00", "--screen", GetParam().screen, "--dpi", GetParam().dpi});
    app.Send(std::string(kCloseFirstStartNote) + "command 40033\nidle");
    json dump = app.Dump();
    ASSERT_EQ(dump["app"]["viewMode"], 1);
    ASSERT_EQ(dump["app"]["renderState"], 102);
    MonthGeometry g(dump);

    Probe probe;
    // A day's cell is 2 + day - 1, so the 18th is cell 19. 1 January follows 31 December (cell 32)
    // and is cell 33, in column 5 of row 4.
    int today = 2 + 17, overlap = 2 + 8, allDay = 2 + 14, january1 = 2 + 31;
    // The end coordinates are exclusive: 4 columns by 2 rows make the 8 pixels that are all
    // expected in today's background below.
    probe.Box("today", g.CellX(today) + 2, g.CellX(today) + 6, g.CellY(today) + g.ch / 2, g.CellY(today) + g.ch / 2 + 2);
    // The right half of the cell, from just under its top edge and a third of its height down, is
    // where the day's number is looked for.
    int textTop = g.CellY(january1) + g.ch / 20;
    probe.Box("january1", g.CellX(january1) + g.cw / 2, g.CellX(january1) + g.cw, textTop, textTop + g.ch / 3);
    probe.Row("overlapBar", g.BarX(overlap), g.BarX(overlap) + g.barWidth, g.BarY(overlap) + g.barHeight / 2);
    // The all-day line is sought two pixels above the top of the bar, over the bar's full width.
    probe.Row("allDayLine", g.BarX(allDay), g.BarX(allDay) + g.barWidth, g.BarY(allDay) - 2);
    // Each probe line ends in a newline, so "quit" stands as a command of its own. The answers are
    // complete only once the program has finished.
    app.Send(probe.script + "quit");
    ProgramResult r = app.Finish();
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto seen = probe.Split(r.pixels);

    EXPECT_EQ(seen["today"].count(kTodayBackground), 8u);
    // Checks both ways: with showdays 1 at least one grey pixel must be there, with 0 none at all.
    EXPECT_EQ(seen["january1"].count(kOffMonthText) > 0, showDays == 1);
    // Only the shared hour is red; the rest of the two appointments keeps the busy colour, so both
    // must occur in the same row of pixels.
    EXPECT_GT(seen["overlapBar"].count(kOverlap), 0u);
    EXPECT_GT(seen["overlapBar"].count(kBusy), 0u);
    EXPECT_EQ(seen["allDayLine"].count(kAllDay), (size_t)g.barWidth);
  }
}

// A pass invalidates the window after every appointment while its paints are
// coalesced: at the pass's end every appointment of the month is on the screen.
TEST_P(MonthViewTest, EveryAppointmentOfAPassIsShownAtItsEnd) {
  TempDevice device;
  std::string lines;
  for (int day = 1; day <= 31; day++)
    for (int hour : {9, 13, 18}) {
      // The longest line, for a two-digit hour, has 72 characters and fits with room to spare.
      char line[160];
      std::snprintf(line, sizeof line, "--subject \"Slot %d\" --start \"2026-12-%02d %02d:00\" --end \"2026-12-%02d %02d:30\"\n",
                    hour, day, hour, day, hour);
      lines += line;
    }
  // The stream is a temporary that is destroyed at the end of this statement, which flushes and
  // closes the file before pimtool reads it.
  std::ofstream(device.File("december.txt")) << lines;
  ASSERT_TRUE(Pim(device, {"add", "--file", device.File("december.txt")}));
  ASSERT_TRUE(SetSetting(device, "showindicator", 1));
  RunningProgram app(AppPath(), device,
                     {"--clock", "2026-12-18T10:00", "--screen", GetParam().screen, "--dpi", GetParam().dpi});
  app.Send(std::string(kCloseFirstStartNote) + "command 40033\nidle");
  json dump = app.Dump();
  ASSERT_EQ(dump["app"]["renderState"], 102);
  MonthGeometry g(dump);
  Probe probe;
  // All 31 rows go into one script, so they are read from the same screen without another command
  // in between.
  for (int day = 1; day <= 31; day++) {
    int cell = 2 + day - 1;  // 1 December 2026 is a Tuesday
    probe.Row(std::to_string(day), g.BarX(cell), g.BarX(cell) + g.barWidth, g.BarY(cell) + g.barHeight / 2);
  }
  app.Send(probe.script + "quit");
  ProgramResult r = app.Finish();
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto seen = probe.Split(r.pixels);
  // The three half-hour slots of a day do not overlap, so they stay in the busy colour; three
  // pixels allow for one from each slot.
  for (int day = 1; day <= 31; day++) EXPECT_GE(seen[std::to_string(day)].count(kBusy), 3u) << "day " << day;
}

// A tap just inside a cell's top or bottom edge opens that cell's day.
TEST_P(MonthViewTest, TapNearACellsEdgeOpensThatDay) {
  TempDevice device;
  RunningProgram app(AppPath(), device,
                     {"--clock", "2026-12-18T10:00", "--screen", GetParam().screen, "--dpi", GetParam().dpi});
  app.Send(std::string(kCloseFirstStartNote) + "command 40033\nidle");
  const MonthGeometry g(app.Dump());
  // 1 December 2026 is a Tuesday, in cell 2.
  for (int day : {1, 9, 13, 20, 27, 31}) {
    const int cell = 2 + day - 1;
    for (int y : {g.CellY(cell) + 1, g.CellY(cell) + g.ch - 2}) {
      app.Send("command 40033\nidle\ntap " + std::to_string(g.CellX(cell) + g.cw / 2) + " " + std::to_string(y) +
               "\nidle");
      const json dump = app.Dump();
      EXPECT_EQ(dump["app"]["viewMode"], 0) << "day " << day << " y " << y;
      char expected[16];
      std::snprintf(expected, sizeof expected, "2026-12-%02d", day);
      EXPECT_EQ(dump["app"]["dayViewDate"], expected) << "y " << y;
    }
  }
  app.Send("quit");
  EXPECT_EQ(app.Finish().exitCode, 0);
}

// Every short month name of the strip stays inside its twelfth of the width:
// the columns where two cells meet show only the strip's background.
TEST_P(MonthViewTest, StripNamesFitTheirCells) {
  for (const char* locale : {"en-US", "de-DE", "ru-RU"}) {
    SCOPED_TRACE(locale);
    const auto [dump, png] = SnapMonth(GetParam(), "2026-09-18T10:00", locale);
    ASSERT_TRUE(png.ok);
    const int top = FindWindowIn(dump, "Tamberlinovex")["rect"][1];
    const int cellWidth = dump["app"]["workWidth"].get<int>() / 12;
    const int strip = dump["app"]["monthStripHeight"];
    // Above the shown month's underline.
    const int textRows = strip - strip / 8 - 2 - dump["app"]["thickPenWidth"].get<int>();
    for (int m = 0; m < 12; m++) {
      int text = 0, onBorder = 0;
      for (int y = top; y < top + textRows; y++)
        for (int x = m * cellWidth; x < (m + 1) * cellWidth; x++) {
          const bool ink = png.Pixel(x, y) != kStripBackground;
          if (ink && (x == m * cellWidth || x == (m + 1) * cellWidth - 1)) onBorder++;
          if (ink) text++;
        }
      EXPECT_GT(text, 0) << "month " << m + 1;
      EXPECT_EQ(onBorder, 0) << "month " << m + 1;
    }
  }
}

// Between the grid's last row and the menu bar nothing stays of the options
// menu that covered it, nor of the other orientation's view after a turn.
TEST_P(MonthViewTest, BandBelowTheGridKeepsNothingOfWhatCoveredIt) {
  TempDevice device;
  FillDecember(device);
  ASSERT_TRUE(SetSetting(device, "showindicator", 1));
  RunningProgram app(AppPath(), device,
                     {"--clock", "2026-12-18T10:00", "--screen", GetParam().screen, "--dpi", GetParam().dpi});
  app.Send(std::string(kCloseFirstStartNote) + "command 40033\nidle");
  // The band's screen rows: from 4 pixels above the view's bottom to the menu bar.
  auto bandPixels = [&](const char* step) {
    const json dump = app.Dump();
    const int top = FindWindowIn(dump, "Tamberlinovex")["rect"][1];
    const int from = top + dump["app"]["workHeight"].get<int>() - 4;
    const int to = FindWindowIn(dump, "menu_worker")["rect"][1];
    const int width = dump["app"]["workWidth"];
    const std::string snap = device.File(std::string(step) + ".png");
    app.Send("snap " + snap);
    app.Dump();  // the snap is written before the dump answers
    const Snapshot png = ReadSnapshot(snap);
    std::multiset<uint32_t> seen;
    for (int y = from; y < to && png.ok; y++)
      for (int x = 0; x < width; x++) seen.insert(png.Pixel(x, y));
    EXPECT_TRUE(png.ok) << step;
    EXPECT_GT(to, from) << step;
    EXPECT_EQ(seen.count(0xFFFFFF), seen.size()) << step;
  };
  // "Опции" drops its menu over the band; Escape closes it.
  const json bar = FindWindowIn(app.Dump(), "menu_worker");
  const json& options = bar["buttons"][1]["rect"];
  app.Send("tap " + std::to_string((options[0].get<int>() + options[2].get<int>()) / 2) + " " +
           std::to_string((options[1].get<int>() + options[3].get<int>()) / 2) + "\nidle\nkey escape\nidle");
  bandPixels("menu");
  app.Send("rotate\nidle");
  bandPixels("turned");
  app.Send("rotate\nidle");
  bandPixels("upright");
  app.Send("quit");
  EXPECT_EQ(app.Finish().exitCode, 0);
}

// The title keeps as far from the today button as the next year does (a
// pixel less for the digits' bearings), with long month names and Russian
// ones too.
TEST_P(MonthViewTest, TitleKeepsClearOfTheTodayButton) {
  constexpr uint32_t kHeaderText = 0x0000AA;
  for (const char* locale : {"en-US", "ru-RU"})
    for (const char* clock : {"2026-09-18T10:00", "2026-12-18T10:00", "2026-02-18T10:00"}) {
      SCOPED_TRACE(testing::Message() << locale << " " << clock);
      const auto [dump, png] = SnapMonth(GetParam(), clock, locale);
      ASSERT_TRUE(png.ok);
      const int top = FindWindowIn(dump, "Tamberlinovex")["rect"][1];
      const int W = dump["app"]["workWidth"];
      const int headerTop = top + dump["app"]["monthStripHeight"].get<int>();
      const int headerBottom = top + dump["app"]["monthGridTop"].get<int>() - 1;
      const int buttonLeft = dump["app"]["monthTodayRect"][0], buttonRight = dump["app"]["monthTodayRect"][2];
      int titleRight = -1, nextYearLeft = W;
      for (int y = headerTop; y < headerBottom; y++)
        for (int x = W / 4; x < W; x++) {
          if (png.Pixel(x, y) != kHeaderText) continue;
          if (x < buttonLeft) titleRight = std::max(titleRight, x);
          if (x >= buttonRight) nextYearLeft = std::min(nextYearLeft, x);
        }
      ASSERT_GE(titleRight, W / 2);
      ASSERT_LT(nextYearLeft, W);
      EXPECT_GE(buttonLeft - titleRight - 1, nextYearLeft - buttonRight - 1);
    }
}

// In every month of the year the week numbers keep at least a column of
// background between them and the day numbers of the first column.
TEST_P(MonthViewTest, WeekNumbersKeepClearOfTheDays) {
  constexpr uint32_t kWeekNumber = 0xF70000, kDateText = 0x000000;
  for (const char* screen : {GetParam().screen, GetParam().dpi == std::string("96") ? "320x240" : "640x480"}) {
    SCOPED_TRACE(screen);
    TempDevice device;
    ASSERT_TRUE(SetSetting(device, "weeknumberformat", 1));
    ASSERT_TRUE(SetSetting(device, "showdays", 1));
    RunningProgram app(AppPath(), device, {"--clock", "2026-12-18T10:00", "--screen", screen, "--dpi", GetParam().dpi});
    app.Send(std::string(kCloseFirstStartNote) + "command 40033\nidle");
    const json dump = app.Dump();
    const MonthGeometry g(dump);
    const int W = dump["app"]["workWidth"];
    const int strip = dump["app"]["monthStripHeight"];
    const int textHeight = dump["app"]["fontHeights"][4];  // the day numbers' font, 9 points bold
    std::string script;
    for (int m = 0; m < 12; m++)
      script += "tap " + std::to_string(m * (W / 12) + W / 24) + " " + std::to_string(g.top + strip / 2) +
                "\nidle\nsnap " + device.File("m" + std::to_string(m) + ".png") + "\n";
    app.Send(script + "quit");
    ASSERT_EQ(app.Finish().exitCode, 0);
    for (int m = 0; m < 12; m++) {
      const Snapshot png = ReadSnapshot(device.File("m" + std::to_string(m) + ".png"));
      ASSERT_TRUE(png.ok);
      for (int row = 0; row < 6; row++) {
        const int y0 = g.CellY(row * 7) + g.ch / 20;
        int weekRight = -1, dayLeft = g.left + g.cw;
        for (int y = y0; y < y0 + textHeight; y++)
          for (int x = g.left + 1; x < g.left + g.cw - 1; x++) {
            const uint32_t p = png.Pixel(x, y);
            if (p == kWeekNumber) weekRight = std::max(weekRight, x);
            if (p == kDateText || p == kOffMonthText) dayLeft = std::min(dayLeft, x);
          }
        EXPECT_GE(weekRight, 0) << "month " << m + 1 << " row " << row;
        EXPECT_LT(weekRight + 1, dayLeft) << "month " << m + 1 << " row " << row;
      }
    }
  }
}

// Category icons never cover a day number, in cells high or low, with the
// busy bars and without: every pixel of a number drawn without icons is the
// same with them, and the icons are there.
TEST_P(MonthViewTest, IconsLeaveTheDayNumbersWhole) {
  constexpr uint32_t kDateText = 0x000000;
  const bool low = GetParam().dpi == std::string("96");
  for (const char* screen : {GetParam().screen, low ? "320x240" : "640x480"})
    for (int bars : {1, 0}) {
      SCOPED_TRACE(testing::Message() << screen << (bars ? " with bars" : " icons alone"));
      Snapshot shots[2];
      json dump;
      for (int icons : {0, 1}) {
        TempDevice device;
        for (const char* day : {"2026-12-02", "2026-12-09", "2026-12-24"})
          ASSERT_TRUE(Pim(device, {"add", "--subject", "Busy", "--start", std::string(day) + " 09:00", "--end",
                                   std::string(day) + " 11:00", "--categories", "Work, Phone, Holiday, Travel"}));
        ASSERT_TRUE(SetSetting(device, "showindicator", bars));
        ASSERT_TRUE(SetSetting(device, "showholiday", icons));
        const char* labels[] = {"Work", "Phone", "Holiday", "Travel"};
        for (int k = 0; k < 4; k++) {
          ASSERT_TRUE(SetSetting(device, "displayicon" + std::to_string(k), k + 1));
          ASSERT_EQ(RunTool({RegtoolPath(), "--device", device.path(), "set", "HKCR\\Mistraven\\Tamberlinovex",
                             "displayiconstring" + std::to_string(k), "--sz", labels[k]}).exitCode, 0);
        }
        RunningProgram app(AppPath(), device,
                           {"--clock", "2026-12-18T10:00", "--screen", screen, "--dpi", GetParam().dpi});
        const std::string snap = device.File("month.png");
        app.Send(std::string(kCloseFirstStartNote) + "command 40033\nidle\nsnap " + snap);
        dump = app.Dump();
        app.Send("quit");
        ASSERT_EQ(app.Finish().exitCode, 0);
        shots[icons] = ReadSnapshot(snap);
        ASSERT_TRUE(shots[icons].ok);
      }
      const MonthGeometry g(dump);
      for (int cell : {3, 10, 25}) {  // 2, 9 and 24 December
        int numberInk = 0, covered = 0, changed = 0;
        for (int y = g.CellY(cell); y < g.CellY(cell) + g.ch; y++)
          for (int x = g.CellX(cell); x < g.CellX(cell) + g.cw; x++) {
            const bool ink = shots[0].Pixel(x, y) == kDateText;
            numberInk += ink;
            covered += ink && shots[1].Pixel(x, y) != kDateText;
            changed += shots[0].Pixel(x, y) != shots[1].Pixel(x, y);
          }
        EXPECT_GT(numberInk, 0) << "cell " << cell;
        EXPECT_EQ(covered, 0) << "cell " << cell;
        EXPECT_GT(changed, 0) << "no icons in cell " << cell;
      }
    }
}

INSTANTIATE_TEST_SUITE_P(Resolutions, MonthViewTest,
                         testing::Values(Resolution{"240x320", "96"}, Resolution{"480x640", "192"}),
                         ResolutionName);

}  // namespace
