// Resources the program holds without drawing them: the view images writ large,
// a drop-down arrow, a double arrow and the program's logo.
#include <algorithm>

#include "pictures.h"

static void Centred(Canvas& c, void (*image)(Canvas&, int, int, int)) {
  const int size = (c.height - c.height / 10) / 16 * 16;
  image(c, (c.width - size) / 2, (c.height - size) / 2, size);
}

void DrawSpareDay(Canvas& c) { Centred(c, DrawDayImage); }
void DrawSpareMonth(Canvas& c) { Centred(c, DrawMonthImage); }
void DrawSpareYear(Canvas& c) { Centred(c, DrawYearImage); }

void DrawSpareDropArrow(Canvas& c) {
  Paint(c, Polygon({{0, 0}, {double(c.width), 0}, {c.width / 2.0, double(c.height)}}), kBlack);
}

void DrawSpareDoubleArrow(Canvas& c) {
  const double w = c.width, h = c.height;
  Paint(c, Polygon({{0, h / 2}, {h / 2, 0}, {h / 2, h}}), kBlack);
  Paint(c, Polygon({{w, h / 2}, {w - h / 2, 0}, {w - h / 2, h}}), kBlack);
  Paint(c, Box(h / 2, h / 2 - 1, w - h / 2, h / 2 + 1), kBlack);
}

void DrawSpareLogo(Canvas& c) { DrawToday(c); }
