/*
 * Creates and deletes the shell's fonts from one table of pointers to ShellState members, so both
 * functions cover the same set. The heights stored here feed ComputeLayoutMetrics, so the fonts
 * must be created first.
 */
#include "common/shell_fonts.h"

#include "common/draw_helpers.h"
#include "common/shell_state.h"
#include "platform/gdi/gdi.h"

namespace {

struct FontRow {
  ShellFont ShellState::*font;
  int points;
  int weight;
};

const FontRow kFonts[] = {
    {&ShellState::fontSmall, 8, FW_NORMAL},
    {&ShellState::fontSmallMedium, 9, FW_NORMAL},
    {&ShellState::fontMedium, 10, FW_NORMAL},
    {&ShellState::fontSmallBold, 8, FW_BOLD},
    {&ShellState::fontSmallMediumBold, 9, FW_BOLD},
    {&ShellState::fontMediumBold, 10, FW_BOLD},
    {&ShellState::fontLargeBold, 11, FW_BOLD},
    {&ShellState::fontExtraLargeBold, 12, FW_BOLD},
};

}  // namespace

void CreateShellFonts() {
  for (const FontRow& row : kFonts) {
    ShellFont& f = shellState.*row.font;
    f.font = CreateTahomaFont(row.points, row.weight, &f.height);
  }
}

void DeleteShellFonts() {
  for (const FontRow& row : kFonts) {
    ShellFont& f = shellState.*row.font;
    if (f.font) DeleteObject(f.font);
    // Cleared so that a repeated call does not delete the same handle twice.
    f.font = nullptr;
  }
}
