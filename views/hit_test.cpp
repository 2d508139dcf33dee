#include "views/hit_test.h"

#include "calendar/calendar_math.h"
#include "common/shell_state.h"
#include "platform/base/resources.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "resources/bitmap_resources.h"
#include "settings/settings_record.h"
#include "views/month_view.h"
#include "views/render_paint.h"
#include "views/year_view.h"

HitRects hitRects = {};

namespace {

RECT MakeRect(int left, int top, int right, int bottom) { return RECT{left, top, right, bottom}; }

// The right and bottom edges are outside, so a point on the border of two neighbouring cells
// belongs to just one.
bool Contains(const RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

void Grow(RECT* r, int by) {
  r->left -= by;
  r->top -= by;
  r->right += by;
  r->bottom += by;
}

void YearArrowSize(int* width, int* height) {
  int id = shellState.lowDpi == 1 ? IDB_PREV_YEAR_LOWDPI : IDB_PREV_YEAR;
  HBITMAP arrow = LoadBitmapW(shellState.hInstance, MAKEINTRESOURCE(id));
  BitmapSize(arrow, width, height);
  if (arrow) DeleteObject(arrow);
}

}  // namespace

void ComputeHitRects() {
  int W = shellState.workWidth;
  int h10 = shellState.fontMedium.height;
  int h10b = shellState.fontMediumBold.height;
  int bw = 0, bh = 0;
  YearArrowSize(&bw, &bh);
  int tbw = 0, tbh = 0;
  BitmapSize(shellState.headerBitmap, &tbw, &tbh);
  SIZE year = {};
  HDC screen = GetDC(nullptr);
  HGDIOBJ oldFont = SelectObject(screen, shellState.fontSmallMedium.font);
  GetTextExtentPoint32W(screen, u"2000", 4, &year);
  SelectObject(screen, oldFont);
  ReleaseDC(nullptr, screen);
  int tw = year.cx;
  int t0 = (int)(1.25 * h10b - bh) / 2;
  int margin = h10b / 4;

  HitRects& r = hitRects;
  r.yearNext = MakeRect(W - h10b - bw, t0, W - h10b, t0 + bh);
  r.yearPrevious = r.yearNext;
  OffsetRect(&r.yearPrevious, -(h10b + bw), 0);
  Grow(&r.yearNext, margin);
  Grow(&r.yearPrevious, margin);
  r.yearTitle = MakeRect(W / 3, 0, 2 * (W / 3), (int)(1.25 * h10b));

  // The Month view's hit regions are the drawn ones.
  MonthRegions month;
  ComputeMonthRegions(&month);
  int headerBottom = month.headerBottom;
  r.monthStripFirst = MakeRect(0, 0, W / 12, month.stripHeight);
  r.monthPreviousYear = MakeRect(0, 0, W / 25 + tw, headerBottom);
  r.monthNextYear = MakeRect(W - W / 25 - tw, 0, W, headerBottom);
  r.monthToday = MakeRect(W - 2 * (W / 25) - tw - tbw, 0, W - 2 * (W / 25) - tw, headerBottom);
  r.monthTitle = MakeRect(tw + 2 * (W / 25), 0, W - 3 * (W / 25) - tw - tbw, headerBottom);
  r.yearTipWidth = (int)(1.5 * h10);
  r.yearTipHeight = (int)(1.5 * h10);
}

int MonthHitTest(int x, int y, int* row, int* column, int* anchorX, int* anchorY, int* dayCode) {
  int32_t month = shellState.displayedDate.month;
  int32_t year = shellState.displayedDate.year;
  int32_t prevMonth, prevYear;
  PreviousMonth(month, year, &prevMonth, &prevYear);
  int32_t length = MonthLength(month, year);
  int32_t prevLength = MonthLength(prevMonth, prevYear);
  int32_t firstCol = WeekColumn(month, 1, year);
  bool showDays = settingsRecord.showdays == 1;
  MonthRegions regions;
  ComputeMonthRegions(&regions);
  int wR = shellState.monthCellWidth;
  int hR = shellState.monthCellHeight;
  int32_t counter = 1;
  bool started = false;
  *dayCode = 0;
  for (int r = 0; r < 6; r++) {
    if (counter > length && !showDays) break;
    for (int c = 0; c < 7; c++) {
      if (c == firstCol) started = true;
      if (Contains(MonthCellRect(regions, r, c), x, y)) {
        *row = r;
        *column = c;
        *anchorX = (wR - 1) * c + 1;
        *anchorY = (hR - 1) * r + 57;
        if (started && counter <= length) *dayCode = counter;
        else if (!started && showDays) *dayCode = 100 + (prevLength + c - firstCol + 1);
        else if (started && showDays) *dayCode = 100 + (counter - length);
        return 1;
      }
      if (started) counter++;
    }
  }
  return 0;
}

int YearHitTest(int x, int y, int* month, int* tipX, int* tipY) {
  YearLayout layout;
  ComputeYearLayout(&layout);
  int cw = layout.columnWidth;
  int rh = layout.rowHeight;
  int h11b = shellState.fontLargeBold.height;
  *month = 0;
  for (int m = 1; m <= 12; m++) {
    int left, top;
    YearBlockOrigin(layout, m, &left, &top);
    if (!(left < x && x < left + 7 * cw && top < y && y < top + layout.blockStride)) continue;
    for (int r = 0; r < 5; r++) {
      for (int c = 0; c < 7; c++) {
        RECT cell = YearCellRect(layout, left, top, r, c);
        if (!Contains(cell, x, y)) continue;
        *month = m;
        *tipX = cell.left;
        *tipY = cell.top + 2 * h11b - rh;
        int32_t value = yearTable[(m - 1) * 35 + r * 7 + c];
        if (value != kYearTwoDays) return value < 0 ? -value : value;
        int32_t above = yearTable[(m - 1) * 35 + 3 * 7 + c];
        if (above < 0) above = -above;
        return above + (x < cell.left + (cell.right - cell.left) / 2 ? 7 : 14);
      }
    }
    // Seven column widths reach past the block's last cell into the next
    // block, so a miss here may still be a cell of that one.
  }
  return 0;
}
