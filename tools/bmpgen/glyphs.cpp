// The views' small pictures: note and reminder glyphs, the today button, the
// year arrows, and the menu-bar strip of view images.
#include <algorithm>
#include <cmath>

#include "pictures.h"

void DrawNoteGlyph(Canvas& c) {
  if (c.width == 8) {
    Art(c, 0, 0,
        {"kkkkk...",
         "kwwwkk..",
         "kwggkwk.",
         "kwwwkkkk",
         "kwggggwk",
         "kwwwwwwk",
         "kwggggwk",
         "kkkkkkkk"});
    return;
  }
  Art(c, 0, 0,
      {"................",
       "..kkkkkkkkk.....",
       "..kwwwwwwwkk....",
       "..kwggggwwkwk...",
       "..kwwwwwwwkwwk..",
       "..kwggggggkkkkk.",
       "..kwwwwwwwwwwwk.",
       "..kwggggggggwwk.",
       "..kwwwwwwwwwwwk.",
       "..kwggggggggwwk.",
       "..kwwwwwwwwwwwk.",
       "..kwggggggggwwk.",
       "..kwwwwwwwwwwwk.",
       "..kwggggggwwwwk.",
       "..kwwwwwwwwwwwk.",
       "..kkkkkkkkkkkkk."});
}

void DrawReminderGlyph(Canvas& c) {
  if (c.width == 9) {
    Art(c, 0, 0,
        {"....k....",
         "...kyk...",
         "..kywyk..",
         "..kyyyk..",
         "..kyyyk..",
         ".kyyyyyk.",
         "kkkkkkkkk",
         "...kyk..."});
    return;
  }
  Art(c, 0, 0,
      {"................",
       ".......kk.......",
       "......kyyk......",
       ".....kyyyyk.....",
       "....kywyyyyk....",
       "....kywyyyyk....",
       "....kyyyyyyk....",
       "....kyyyyyyk....",
       "...kyyyyyyyyk...",
       "...kyyyyyyyyk...",
       "..kyyyyyyyyyyk..",
       ".kyyyyyyyyyyyyk.",
       ".kkkkkkkkkkkkkk.",
       "......kyyk......",
       ".......kk.......",
       "................"});
}

// A calendar page: black frame of width t, a band of the given colour on top.
static void Page(Canvas& c, double x0, double y0, double x1, double y1, double t, double band, Rgb bandColour) {
  Paint(c, Box(x0, y0, x1, y1), kBlack);
  Paint(c, Box(x0 + t, y0 + t, x1 - t, y1 - t), kWhite);
  Paint(c, Box(x0 + t, y0 + t, x1 - t, y0 + t + band), bandColour);
}

// A grid of cols x rows cells of a colour filling [x0, x1) x [y0, y1) with gaps
// of width gap, cell edges on whole pixels; the cell at (markCol, markRow) in red.
static void Cells(Canvas& c, double x0, double y0, double x1, double y1, int cols, int rows, double gap, Rgb colour,
                  int markCol, int markRow) {
  const double cw = (x1 - x0 - (cols - 1) * gap) / cols, ch = (y1 - y0 - (rows - 1) * gap) / rows;
  for (int r = 0; r < rows; r++)
    for (int k = 0; k < cols; k++) {
      const double x = x0 + k * (cw + gap), y = y0 + r * (ch + gap);
      Paint(c, Box(std::round(x), std::round(y), std::round(x + cw), std::round(y + ch)),
            k == markCol && r == markRow ? kRed : colour);
    }
}

void DrawToday(Canvas& c) {
  const double w = c.width, h = c.height;
  const double t = std::max(1.0, std::round(w / 12));
  const double top = std::round(h / 10);
  const double band = std::round(h / 5);
  Page(c, 0, top, w, h, t, band, kRed);
  for (double rx : {std::round(w * 0.3), std::round(w * 0.7)}) Paint(c, Box(rx - t, 0, rx, top + t + t), kDarkGrey);
  const double gridTop = top + t + band + t;
  Cells(c, 2 * t, gridTop, w - 2 * t, h - 2 * t, 3, 3, t, kGrey, 2, 1);
}

void DrawPrevYear(Canvas& c) {
  Paint(c, Polygon({{double(c.width), 0}, {0, c.height / 2.0}, {double(c.width), double(c.height)}}), kNavy);
}

void DrawNextYear(Canvas& c) {
  Paint(c, Polygon({{0, 0}, {double(c.width), c.height / 2.0}, {0, double(c.height)}}), kNavy);
}

// The four images share a 16-unit grid; u is one unit, a whole number of pixels.
void DrawDayImage(Canvas& c, int x, int y, int size) {
  const int u = size / 16;
  Page(c, x + u, y + u, x + 15 * u, y + 15 * u, u, 3 * u, kNavy);
  for (int line = 0; line < 3; line++) {
    const int ly = y + (6 + 3 * line) * u;
    Paint(c, Box(x + 3 * u, ly, x + 5 * u, ly + u), line == 0 ? kRed : kBlue);
    Paint(c, Box(x + 6 * u, ly, x + 13 * u, ly + u), kGrey);
  }
}

void DrawMonthImage(Canvas& c, int x, int y, int size) {
  const int u = size / 16;
  Page(c, x + u, y + u, x + 15 * u, y + 15 * u, u, 2 * u, kNavy);
  Cells(c, x + 4 * u, y + 5 * u, x + 12 * u, y + 13 * u, 3, 3, u, kGrey, 1, 1);
}

void DrawYearImage(Canvas& c, int x, int y, int size) {
  const int u = size / 16;
  for (int r = 0; r < 2; r++)
    for (int k = 0; k < 2; k++) {
      const int px = x + (1 + 8 * k) * u, py = y + (1 + 8 * r) * u;
      Page(c, px, py, px + 6 * u, py + 6 * u, u, 2 * u, r == 0 && k == 0 ? kRed : kNavy);
    }
}

// A head and shoulders in white with a black outline, so it reads on the
// navy bar as the page images do.
void DrawProfileImage(Canvas& c, int x, int y, int size) {
  const int u = size / 16;
  const auto shoulders = [&](double inset) {
    return Minus(Oval(x + 2 * u + inset, y + 9 * u + inset, x + 14 * u - inset, y + 21 * u),
                 Box(x, y + 15 * u - inset, x + size, y + 22 * u));
  };
  Paint(c, shoulders(0), kBlack);
  Paint(c, shoulders(u), kWhite);
  Paint(c, Oval(x + 4.5 * u, y + u, x + 11.5 * u, y + 8 * u), kBlack);
  Paint(c, Oval(x + 5.5 * u, y + 2 * u, x + 10.5 * u, y + 7 * u), kWhite);
}

void DrawMenuBarStrip(Canvas& c) {
  const int s = c.height;  // square cells, as high as the strip
  DrawDayImage(c, 0, 0, s);
  DrawMonthImage(c, s, 0, s);
  DrawYearImage(c, 2 * s, 0, s);
  DrawProfileImage(c, 3 * s, 0, s);
}
