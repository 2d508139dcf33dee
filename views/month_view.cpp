#include "views/month_view.h"

#include <algorithm>

#include "calendar/calendar_math.h"
#include "calendar/date_text.h"
#include "common/draw_helpers.h"
#include "common/shell_state.h"
#include "platform/base/clock.h"
#include "platform/base/wstr.h"
#include "platform/gdi/gdi.h"
#include "platform/locale/locale.h"
#include "settings/settings_record.h"
#include "views/month_busy.h"
#include "views/render.h"
#include "views/render_paint.h"

namespace {

// Colour items of the Month View group.
enum MonthColor {
  // The values index the colour items, so their order is fixed; the last one is 13 and the Day
  // view's items go on from 14.
  kMonthBarBackground = 0,
  kMonthBarText,
  kMonthHeaderBackground,
  kMonthHeaderText,
  kDayHeaderBackground,
  kDayHeaderText,
  kDateText,
  kDateBackground1,
  kDateBackground2,
  kTodayDateBackground,
  kWeekNumberText,
  kLineColor,
  kOffMonthBackground,
  kOffMonthText,
};

constexpr COLORREF kStripMark = RGB(255, 255, 0);

// Cells of a neighbouring month must pass their own month and year, as December and January differ
// in both.
bool IsToday(const SYSTEMTIME& today, int32_t month, int32_t day, int32_t year) {
  return today.wMonth == month && today.wDay == day && today.wYear == year;
}

void DrawHeader(HDC dc, int32_t month, int32_t year, const MonthRegions& r) {
  int W = shellState.workWidth;
  int top = r.stripHeight;
  int bottom = r.headerBottom;
  FillSolid(dc, 0, top, W, bottom, ItemColor(kMonthHeaderBackground));
  HGDIOBJ oldFont = SelectObject(dc, shellState.fontSmallMedium.font);
  SetTextColor(dc, ItemColor(kMonthHeaderText));
  UINT oneLine = DT_SINGLELINE | DT_VCENTER | DT_NOCLIP;
  DrawNumberText(dc, year - 1, W / 25, top, W / 25 + 50, bottom, oneLine | DT_LEFT);
  DrawNumberText(dc, year + 1, W - W / 25 - 50, top, W - W / 25, bottom, oneLine | DT_RIGHT);
  WCHAR text[40];
  wnsprintfW(text, 12, u"%d", year - 1);
  const int previousYearRight = W / 25 + TextWidth(dc, text);
  wnsprintfW(text, 12, u"%d", year + 1);
  const int nextYearWidth = TextWidth(dc, text);

  int bw = 0, bh = 0;
  BitmapSize(shellState.headerBitmap, &bw, &bh);
  const int todayLeft = W - 2 * (W / 25) - bw - nextYearWidth;
  if (shellState.headerBitmap)
    DrawTransparentBitmap(dc, shellState.headerBitmap, todayLeft, top + (r.headerHeight - bh) / 2, bw, bh, 0, 0);

  // Centred on the header, unless that would bring it within W/25 of the
  // previous year or the today button: then it moves into the room between
  // them, cut with "..." when it is wider still.
  SelectObject(dc, shellState.fontLargeBold.font);
  wnsprintfW(text, 40, u"%s %d", monthNames[month - 1], year);
  const int roomLeft = previousYearRight + W / 25;
  const int roomRight = todayLeft - W / 25;
  const int width = TextWidth(dc, text);
  const int left = std::max(roomLeft, std::min((W - width) / 2, roomRight - width));
  RECT title = {left, top, roomRight, bottom};
  DrawTextW(dc, text, -1, &title, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_END_ELLIPSIS);
  SelectObject(dc, oldFont);
}

void DrawWeekdayRow(HDC dc, const MonthRegions& r) {
  int cw = shellState.monthCellWidth;
  int left = shellState.monthGridLeft;
  HGDIOBJ oldFont = SelectObject(dc, shellState.fontSmallMedium.font);
  SetTextColor(dc, ItemColor(kDayHeaderText));
  for (int c = 0; c < 7; c++) {
    int x = left + c * cw;
    DrawFilledCell(dc, x, r.headerBottom, x + cw, r.headerBottom + r.weekdayHeight,
                   ItemColor(kDayHeaderBackground), ItemColor(kLineColor));
    WCHAR name[kWeekdayNameChars];
    WeekdayNameForColumn(c, name, 1);
    RECT cell = {x, r.headerBottom, x + cw, r.headerBottom + r.weekdayHeight};
    DrawTextW(dc, name, -1, &cell, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOCLIP);
  }
  SelectObject(dc, oldFont);
}

COLORREF CellBackground(int row, int column) {
  if (settingsRecord.calendarcolorstyle == 1) {
    // With firstdayofweek 1 the weekend is the last two columns; otherwise it lies at both ends of
    // the row.
    bool weekend = settingsRecord.firstdayofweek == 1 ? column >= 5 : (column == 0 || column == 6);
    return ItemColor(weekend ? kDateBackground2 : kDateBackground1);
  }
  return ItemColor(row % 2 ? kDateBackground2 : kDateBackground1);
}

void DrawGrid(HDC dc, int32_t month, int32_t year, const MonthRegions& r) {
  SYSTEMTIME today;
  GetLocalTime(&today);
  int32_t length = MonthLength(month, year);
  int32_t prevMonth, prevYear, nextMonth, nextYear;
  PreviousMonth(month, year, &prevMonth, &prevYear);
  NextMonth(month, year, &nextMonth, &nextYear);
  int32_t prevLength = MonthLength(prevMonth, prevYear);
  int32_t firstCol = WeekColumn(month, 1, year);
  int cw = shellState.monthCellWidth;
  int left = shellState.monthGridLeft;
  bool showDays = settingsRecord.showdays == 1;
  bool offDays = settingsRecord.coloroffdays == 1;
  COLORREF line = ItemColor(kLineColor);
  HGDIOBJ oldFont = SelectObject(dc, shellState.fontSmallMediumBold.font);
  UINT numberFormat = DT_SINGLELINE | DT_RIGHT | DT_TOP | DT_NOCLIP;

  int32_t day = 1;
  int32_t next = 1;
  bool started = false;
  for (int row = 0; row < 6; row++) {
    bool weekDrawn = false;
    int32_t week = MonthRowWeekNumber(month, year, row);
    for (int c = 0; c < 7; c++) {
      const RECT cell = MonthCellRect(r, row, c);
      int x = cell.left;
      int y = cell.top;
      int h = cell.bottom - cell.top;
      const RECT number = MonthDayNumberRect(dc, cell);
      int textTop = number.top;
      int textRight = number.right;
      int textBottom = textTop + h;
      DrawFilledCell(dc, x, y, x + cw, y + h, CellBackground(row, c), line);
      if (c == firstCol) started = true;
      bool inMonth = started && day <= length;
      if (offDays) {
        if (!inMonth) DrawFilledCell(dc, x, y, x + cw, y + h, ItemColor(kOffMonthBackground), line);
        else if (IsToday(today, month, day, year))
          DrawFilledCell(dc, x, y, x + cw, y + h, ItemColor(kTodayDateBackground), line);
      }
      if (week && started && !weekDrawn) {
        SelectObject(dc, shellState.fontSmallMedium.font);
        SetTextColor(dc, ItemColor(kWeekNumberText));
        DrawNumberText(dc, week, left + cw / 20, textTop, left + cw, textBottom,
                       DT_SINGLELINE | DT_LEFT | DT_TOP | DT_NOCLIP);
        SelectObject(dc, shellState.fontSmallMediumBold.font);
        weekDrawn = true;
      }
      if (!started) {
        if (!showDays) continue;
        int32_t shown = prevLength - firstCol + c + 1;
        if (IsToday(today, prevMonth, shown, prevYear))
          DrawFilledCell(dc, x, y, x + cw, y + h, ItemColor(kTodayDateBackground), line);
        SetTextColor(dc, ItemColor(kOffMonthText));
        DrawNumberText(dc, shown, x, textTop, textRight, textBottom, numberFormat);
      } else if (day > length) {
        if (!showDays) continue;
        if (IsToday(today, nextMonth, next, nextYear))
          DrawFilledCell(dc, x, y, x + cw, y + h, ItemColor(kTodayDateBackground), line);
        SetTextColor(dc, ItemColor(kOffMonthText));
        DrawNumberText(dc, next, x, textTop, textRight, textBottom, numberFormat);
        next++;
      } else {
        if (IsToday(today, month, day, year))
          DrawFilledCell(dc, x, y, x + cw, y + h, ItemColor(kTodayDateBackground), line);
        SetTextColor(dc, ItemColor(kDateText));
        DrawNumberText(dc, day, x, textTop, textRight, textBottom, numberFormat);
        day++;
      }
    }
  }
  SelectObject(dc, oldFont);
}

}  // namespace

// Each height is truncated before it is added. Font heights of 14 (h9) and 16 (h11b) give a strip
// of 21, a header of 22 ending at 43, a weekday row of 16 and the grid at 59.
void ComputeMonthRegions(MonthRegions* r) {
  int h9 = shellState.fontSmallMedium.height;
  int h11b = shellState.fontLargeBold.height;
  r->stripHeight = (int)(1.5 * h9);
  r->headerHeight = (int)(1.375 * h11b);
  r->headerBottom = r->stripHeight + r->headerHeight;
  r->weekdayHeight = (int)(1.15 * h9);
  r->gridTop = r->headerBottom + r->weekdayHeight;
}

RECT MonthCellRect(const MonthRegions& r, int row, int column) {
  const int cw = shellState.monthCellWidth;
  const int ch = shellState.monthCellHeight;
  const int x = shellState.monthGridLeft + column * cw;
  const int y = r.gridTop + row * ch;
  // The last row reaches down to 4 pixels above the work area's bottom.
  const int bottom = row == 5 ? shellState.workHeight - 4 : y + ch;
  return RECT{x, y, x + cw, bottom};
}

RECT MonthDayNumberRect(HDC dc, const RECT& cell) {
  const int cw = shellState.monthCellWidth;
  const int ch = shellState.monthCellHeight;
  HGDIOBJ old = SelectObject(dc, shellState.fontSmallMediumBold.font);
  SIZE digits = {};
  GetTextExtentPoint32W(dc, u"00", 2, &digits);
  SelectObject(dc, old);
  const int top = cell.top + ch / 20;
  const int right = cell.left + cw - cw / 20;
  return RECT{right - digits.cx, top, right, top + shellState.fontSmallMediumBold.height};
}

int32_t MonthLength(int32_t month, int32_t year) { return DaysInMonth(month - 1, year); }

void PreviousMonth(int32_t month, int32_t year, int32_t* outMonth, int32_t* outYear) {
  *outMonth = month == 1 ? 12 : month - 1;
  *outYear = month == 1 ? year - 1 : year;
}

void NextMonth(int32_t month, int32_t year, int32_t* outMonth, int32_t* outYear) {
  *outMonth = month == 12 ? 1 : month + 1;
  *outYear = month == 12 ? year + 1 : year;
}

// Picks one day to stand for the row and hands it to the chosen numbering; any format but 1 or 2
// gives 0, which DrawGrid takes as no number.
int32_t MonthRowWeekNumber(int32_t month, int32_t year, int32_t row) {
  int32_t format = settingsRecord.weeknumberformat;
  if (format != 1 && format != 2) return 0;
  int32_t length = MonthLength(month, year);
  int32_t firstCol = WeekColumn(month, 1, year);
  // The in-month day of the row's first started cell.
  int32_t day = row == 0 ? 1 : 7 * row - firstCol + 1;
  int32_t m = month, y = year;
  // With the 1st in column 3 and 30 days, row 5 starts at 35 - 3 + 1 = 33, the 3rd of the next
  // month; without neighbouring days the row has no number.
  if (day > length) {
    if (settingsRecord.showdays != 1) return 0;
    NextMonth(month, year, &m, &y);
    day -= length;
  }
  int32_t first = settingsRecord.firstdayofweek;
  if (format == 1) return WeekNumberIso(m, day, y, first);
  return WeekNumberUs(m, day, y, first, settingsRecord.weekstartmonth, settingsRecord.weekstartday);
}

void DrawMonthStrip(HDC dc, int32_t month) {
  int W = shellState.workWidth;
  MonthRegions r;
  ComputeMonthRegions(&r);
  int s = r.stripHeight;
  int cellWidth = W / 12;
  // The locale's short names without their closing dot, in the largest size
  // down to 7 points at which all of them fit a cell with a pixel to spare
  // on each side; else their first three letters ("сент" is "сен") down to
  // 6 points; a name still too long is cut.
  WCHAR names[12][kMonthNameChars] = {};
  const WCHAR* texts[12];
  for (int m = 0; m < 12; m++) {
    GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SABBREVMONTHNAME1 + m, names[m], kMonthNameChars);
    const size_t length = WStrLen(names[m]);
    if (length > 1 && names[m][length - 1] == u'.') names[m][length - 1] = 0;
    texts[m] = names[m];
  }
  const int room = cellWidth - 2;
  HFONT font = CreateFittingTahomaFont(dc, 9, 7, 400, texts, 12, room, s, nullptr);
  HGDIOBJ oldFont = SelectObject(dc, font);
  if (!TextsFit(dc, texts, 12, room)) {
    for (WCHAR* name : names)
      if (WStrLen(name) > 3) name[3] = 0;
    SelectObject(dc, oldFont);
    DeleteObject(font);
    font = CreateFittingTahomaFont(dc, 9, 6, 400, texts, 12, room, s, nullptr);
    SelectObject(dc, font);
  }
  FillSolid(dc, 0, 0, W, s, ItemColor(kMonthBarBackground));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ItemColor(kMonthBarText));
  int lift = (int)(s * 0.125);
  RECT cell = {0, -lift, cellWidth, s - lift};
  for (int m = 1; m <= 12; m++) {
    WCHAR* name = names[m - 1];
    CutTextToWidth(dc, name, room);
    DrawTextW(dc, name, -1, &cell, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOCLIP);
    if (m == month)
      DrawColorLine(dc, cell.left, cell.bottom - 2, cell.right, cell.bottom - 2, kStripMark,
                    shellState.thickPenWidth);
    cell.left += cellWidth;
    cell.right += cellWidth;
  }
  SelectObject(dc, oldFont);
  DeleteObject(font);
}

// The grid goes to dc, but the bars and icons go to renderBuffer.dc, so dc must be that same
// context for them to land on this grid.
int DrawMonthView(HDC dc, int32_t month, int32_t day, int32_t year) {
  MonthRegions r;
  ComputeMonthRegions(&r);
  SetBkMode(dc, TRANSPARENT);
  DrawHeader(dc, month, year, r);
  DrawWeekdayRow(dc, r);
  DrawGrid(dc, month, year, r);
  // Leaves before the store is searched.
  if (renderState == RENDER_REQUESTED) return 0;
  // The bar pass draws icons too when showholiday is 1, so just one of the two passes runs.
  if (settingsRecord.showindicator == 1) return DrawMonthBusyBars(month, year);
  if (settingsRecord.showholiday == 1) return DrawMonthIcons(month, year);
  return 1;
}
