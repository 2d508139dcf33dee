// Pictures of the dialogs: the message icon, the header icons of the
// full-screen dialogs and the picker's buttons, the colour picker's mode button.
#include <cmath>

#include "pictures.h"

void DrawMessageIcon(Canvas& c) {
  const double u = c.height / 29.0;
  const double d = 27 * u, x0 = (c.width - d) / 2, y0 = u;
  Paint(c, Oval(x0, y0, x0 + d, y0 + d), kNavy);
  Paint(c, Oval(x0 + 2 * u, y0 + 2 * u, x0 + d - 2 * u, y0 + d - 2 * u), kBlue);
  const double cx = c.width / 2.0;
  Paint(c, Oval(cx - 2 * u, y0 + 4.5 * u, cx + 2 * u, y0 + 8.5 * u), kWhite);
  Paint(c, Box(cx - 2 * u, y0 + 10.5 * u, cx + 2 * u, y0 + 22 * u), kWhite);
  Paint(c, Box(cx - 4 * u, y0 + 10.5 * u, cx, y0 + 12.5 * u), kWhite);
  Paint(c, Box(cx - 4 * u, y0 + 20 * u, cx + 4 * u, y0 + 22 * u), kWhite);
}

// A stroke drawn dark and then lighter inside, so it stands out on any background.
static void OutlinedStroke(Canvas& c, Shape outer, Shape inner, Rgb dark, Rgb light) {
  Paint(c, outer, dark);
  Paint(c, inner, light);
}

void DrawOk(Canvas& c) {
  const double w = c.width, h = c.height, u = h / 14.0;
  const Point a{w * 0.15, h * 0.52}, b{w * 0.4, h * 0.8}, e{w * 0.85, h * 0.18};
  OutlinedStroke(c, Polyline({a, b, e}, 3.6 * u), Polyline({a, b, e}, 1.6 * u), kDarkGreen, kGreen);
}

void DrawCancel(Canvas& c) {
  const double w = c.width, h = c.height, u = h / 14.0;
  const double x0 = w / 2 - 4.5 * u, x1 = w / 2 + 4.5 * u, y0 = h / 2 - 4.5 * u, y1 = h / 2 + 4.5 * u;
  const Shape outer = Union(Segment({x0, y0}, {x1, y1}, 3.6 * u), Segment({x1, y0}, {x0, y1}, 3.6 * u));
  const Shape inner = Union(Segment({x0, y0}, {x1, y1}, 1.6 * u), Segment({x1, y0}, {x0, y1}, 1.6 * u));
  OutlinedStroke(c, outer, inner, kDarkRed, kRed);
}

// Typing: a keyboard of two rows of five keys and a space bar.
void DrawNotesModeOff(Canvas& c) {
  const int u = c.width >= 32 ? 2 : 1;
  const int key = 2 * u, width = 2 * u + 5 * key + 4 * u, height = 2 * u + 3 * key + 2 * u;
  const int x0 = (c.width - width) / 2, y0 = (c.height - height) / 2;
  Paint(c, Box(x0, y0, x0 + width, y0 + height), kDarkGrey);
  for (int row = 0; row < 2; row++)
    for (int k = 0; k < 5; k++) {
      const int x = x0 + u + k * (key + u), y = y0 + u + row * (key + u);
      Paint(c, Box(x, y, x + key, y + key), kWhite);
    }
  const int spaceY = y0 + u + 2 * (key + u), spaceX = x0 + u + key + u;
  Paint(c, Box(spaceX, spaceY, spaceX + 3 * key + 2 * u, spaceY + key), kWhite);
}

// Writing: a pen over a scribble.
void DrawNotesModeOn(Canvas& c) {
  const double w = c.width, h = c.height, u = w >= 32 ? 2 : 1;
  const Point tip{w * 0.42, h * 0.72};
  Paint(c, Polyline({{u, h - 2 * u}, {3 * u, h - 4.5 * u}, {5 * u, h - 2 * u}, {7 * u, h - 4.5 * u}, {tip.x, tip.y}}, u),
        kBlack);
  Paint(c, Segment({w - 2.5 * u, 2 * u}, {tip.x + 2 * u, tip.y - 2.5 * u}, 3 * u), kBlue);
  Paint(c, Polygon({{tip.x + 3.2 * u, tip.y - 1.2 * u}, {tip.x + 0.8 * u, tip.y - 3.8 * u}, {tip.x, tip.y}}), kBlack);
}

// Letters of a 3 x 5 pixel font, drawn scale pixels to a dot.
static void Letter(Canvas& c, double x, double y, double scale, const char* rows[5], Rgb colour) {
  for (int r = 0; r < 5; r++)
    for (int k = 0; k < 3; k++)
      if (rows[r][k] == 'x')
        Paint(c, Box(x + k * scale, y + r * scale, x + (k + 1) * scale, y + (r + 1) * scale), colour);
}

// The alphabet bar: "ABC" in white on the bar's blue.
void DrawPickerAlphabet(Canvas& c) {
  static const char* a[5] = {".x.", "x.x", "xxx", "x.x", "x.x"};
  static const char* b[5] = {"xx.", "x.x", "xx.", "x.x", "xx."};
  static const char* k[5] = {".xx", "x..", "x..", "x..", ".xx"};
  const double s = c.width >= 31 ? 2 : 1;
  const double barH = 9 * s, y0 = std::floor((c.height - barH) / 2);
  Paint(c, Box(0, y0, c.width, y0 + barH), 0x0000C8);
  const double x0 = std::floor((c.width - 11 * s) / 2);
  Letter(c, x0, y0 + 2 * s, s, a, kWhite);
  Letter(c, x0 + 4 * s, y0 + 2 * s, s, b, kWhite);
  Letter(c, x0 + 8 * s, y0 + 2 * s, s, k, kWhite);
}

// The add/delete bar: a green plus and a red minus.
void DrawPickerAddDelete(Canvas& c) {
  const double s = c.width >= 29 ? 2 : 1, cy = c.height / 2.0;
  Paint(c, Union(Box(s, cy - s, 7 * s, cy + s), Box(3 * s, cy - 3 * s, 5 * s, cy + 3 * s)), kDarkGreen);
  Paint(c, Box(9 * s, cy - s, 13 * s, cy + s), kRed);
}

static void CheckBox(Canvas& c) {
  const double side = c.width, y0 = std::floor((c.height - side) / 2), t = c.width >= 22 ? 2 : 1;
  Paint(c, Box(0, y0, side, y0 + side), kBlack);
  Paint(c, Box(t, y0 + t, side - t, y0 + side - t), kWhite);
}

void DrawPickerTickAll(Canvas& c) {
  CheckBox(c);
  const double s = c.width / 11.0, y0 = std::floor((c.height - c.width) / 2);
  Paint(c, Polyline({{2.5 * s, y0 + 5.5 * s}, {4.5 * s, y0 + 7.8 * s}, {8.6 * s, y0 + 2.8 * s}}, 1.6 * s), kBlack);
}

void DrawPickerUntickAll(Canvas& c) { CheckBox(c); }

// Palette shown: a grid of colour swatches.
void DrawColorModePalette(Canvas& c) {
  static const Rgb swatches[12] = {kRed, kOrange, kYellow, kGreen, kSky, kBlue,
                                   kViolet, kPink, kBrown, kBlack, kGrey, kWhite};
  const int s = c.width >= 38 ? 2 : 1, cell = s == 2 ? 7 : 3;
  const int width = 4 * cell + 5 * s, height = 3 * cell + 4 * s;
  const int x0 = (c.width - width) / 2, y0 = (c.height - height) / 2;
  Paint(c, Box(x0, y0, x0 + width, y0 + height), kBlack);
  for (int i = 0; i < 12; i++) {
    const int x = x0 + s + (i % 4) * (cell + s), y = y0 + s + (i / 4) * (cell + s);
    Paint(c, Box(x, y, x + cell, y + cell), swatches[i]);
  }
}

// Number boxes shown: red, green and blue swatches, each beside a box of digits.
void DrawColorModeNumbers(Canvas& c) {
  static const Rgb channels[3] = {0xFF0000, 0x00A000, 0x0000FF};
  const int s = c.width >= 38 ? 2 : 1, rowH = 4 * s;
  const int y0 = (c.height - (3 * rowH + 2 * s)) / 2;
  for (int r = 0; r < 3; r++) {
    const int y = y0 + r * (rowH + s);
    Paint(c, Box(s, y, s + rowH, y + rowH), channels[r]);
    Paint(c, Box(6 * s, y, c.width - s, y + rowH), kBlack);
    Paint(c, Box(7 * s, y + s, c.width - 2 * s, y + rowH - s), kWhite);
    for (int digit = 0; digit < 3; digit++) {
      const int x = 9 * s + digit * 3 * s;
      Paint(c, Box(x, y + s, x + 2 * s, y + rowH - s), kDarkGrey);
    }
  }
}
