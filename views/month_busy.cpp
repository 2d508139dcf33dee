#include "views/month_busy.h"

#include "calendar/calendar_math.h"
#include "common/draw_helpers.h"
#include "common/shell_state.h"
#include "platform/base/wstr.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "settings/category_props.h"
#include "settings/profiles.h"
#include "settings/settings_record.h"
#include "store/day_query.h"
#include "store/store_connection.h"
#include "views/month_view.h"
#include "views/render.h"
#include "views/render_paint.h"

namespace {

constexpr COLORREF kBarFill = RGB(255, 255, 255);
constexpr COLORREF kBarOutline = RGB(173, 163, 173);
constexpr COLORREF kBusyColor = RGB(90, 131, 181);
constexpr COLORREF kOverlapColor = RGB(255, 0, 0);
constexpr COLORREF kAllDayColor = RGB(255, 128, 0);
constexpr COLORREF kTickColor = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// One pass's tables and geometry; zeroed at the start of every call.
struct BusyPass {
  HDC dc;
  int mode;  // 3 with bars, 6 icons only
  int barDrawn[kMonthCells];
  int iconCounts[kMonthCells];
  int slotFlags[kDisplayIconCount][kMonthCells];
  // End of the last timed segment as a fraction of a day, compared with the next start in
  // previousCell to find overlaps.
  float previousEnd;
  int previousCell;
  BarScale scale;
  int barHeight;
  int barInset;
  int cellWidth;
  int cellHeight;
  int gridLeft;
  int gridTop;
  int firstColumn;
  int32_t length;
  int32_t firstSerial;  // the date of cell 0
};

int Truncate(DATE value) { return (int)value; }

float DayFraction(DATE value) { return (float)TimeOfDayFraction(value); }

int BarX(const BusyPass& p, int cell) { return (cell % 7) * p.cellWidth + p.barInset + p.gridLeft; }

int BarY(const BusyPass& p, int cell) {
  return (cell / 7) * p.cellHeight + p.cellHeight - (int)(1.25 * p.barHeight) + p.gridTop;
}

// The cell shows that day when it is on the grid and, with `showdays` 0, in the month.
bool CellShown(const BusyPass& p, int cell) {
  if (cell < 0 || cell >= kMonthCells) return false;
  if (settingsRecord.showdays == 1) return true;
  return cell >= p.firstColumn && cell <= p.length + p.firstColumn - 1;
}

void DrawEmptyBar(BusyPass* p, int cell) {
  // A second fill would wipe out the segments already on this bar.
  if (p->barDrawn[cell]) return;
  p->barDrawn[cell] = 1;
  int x = BarX(*p, cell), y = BarY(*p, cell);
  DrawFilledCell(p->dc, x, y, x + p->scale.width, y + p->barHeight, kBarFill, kBarOutline);
}

void DrawSegment(BusyPass* p, int cell, int from, int to, COLORREF color) {
  // An appointment without length still gets one pixel.
  int width = to - from < 1 ? 1 : to - from;
  int x = BarX(*p, cell) + from, y = BarY(*p, cell) + 1;
  DrawFilledCell(p->dc, x, y, x + width, y + p->barHeight - 2, color, color);
}

// Offers the item to each slot in turn; DrawCellIcon decides whether it fits, so in a nearly full
// cell the earlier slots win.
void OfferIconSlots(BusyPass* p, const WCHAR* categories, int cell) {
  int size = settingsRecord.iconCellSize;
  for (int k = 0; k < kDisplayIconCount; k++)
    DrawCellIcon(p->dc, categories, settingsRecord.displayIcons[k].label, p->iconCounts, cell,
                 cell / 7, cell % 7, p->slotFlags[k], settingsRecord.displayIcons[k].icon, size,
                 size, p->mode);
}

COLORREF SegmentColor(const WCHAR* categories) {
  if (settingsRecord.usecategorycolorforbar != 1) return kBusyColor;
  WCHAR first[kCategoryTextChars];
  FirstCategory(categories, first);
  COLORREF color = getCategoryColor(first, categoryProps, categoryPropsCount);
  // White would vanish on the white bar.
  return color == kWhite ? kBlack : color;
}

struct FoundAppointment {
  DATE start;
  DATE end;
  VARIANT_BOOL allDay;
  long busyStatus;
  BSTR categories;
};

void DrawTimedDays(BusyPass* p, const FoundAppointment& a, bool shown, const WCHAR* categories) {
  int firstDay = Truncate(a.start);
  int lastDay = Truncate(a.end);
  float ts = DayFraction(a.start);
  float te = DayFraction(a.end);
  COLORREF color = p->mode == 3 ? SegmentColor(categories) : kBusyColor;
  // Days before the grid draw nothing; start at its first cell.
  int day = firstDay < p->firstSerial ? p->firstSerial : firstDay;
  for (; day <= lastDay; day++) {
    int cell = day - p->firstSerial;
    if (cell >= kMonthCells) break;
    if (!shown || !CellShown(*p, cell)) continue;
    if (p->mode == 6) {
      OfferIconSlots(p, categories, cell);
      continue;
    }
    // From 22:00 Monday to 02:00 Wednesday, Monday runs from 22:00 to the bar's end, Tuesday fills
    // the bar and Wednesday runs from its start to 02:00.
    int from = day == firstDay ? BarPosition(ts, false, p->scale) : 0;
    int to = day < lastDay ? p->scale.width : BarPosition(te, true, p->scale);
    DrawEmptyBar(p, cell);
    DrawSegment(p, cell, from, to, color);
    // Items arrive by start time, so a start before the previous end in the same cell is an
    // overlap: after 09:00-11:00, an item from 10:00 to 12:00 is red from 10:00 to 11:00.
    if (p->previousEnd > ts && p->previousCell == cell)
      DrawSegment(p, cell, BarPosition(ts, false, p->scale),
                  BarPosition(p->previousEnd, true, p->scale), kOverlapColor);
    else
      p->previousEnd = te;
    p->previousCell = cell;
    if (settingsRecord.showholiday == 1) OfferIconSlots(p, categories, cell);
  }
}

void DrawAllDayDays(BusyPass* p, const FoundAppointment& a, bool shown, const WCHAR* categories) {
  // With osKind 3 the end day itself is left out: an item from serial 100 to 101 covers only 100,
  // otherwise both.
  DATE end = shellState.osKind == 3 ? a.end - 1 : a.end;
  // Free all-day items lose the orange line and the bar when showfree is 0, but can still get an
  // icon.
  bool busy = !(settingsRecord.showfree == 0 && a.busyStatus == 0);
  int firstDay = Truncate(a.start) < p->firstSerial ? p->firstSerial : Truncate(a.start);
  for (int day = firstDay; day <= Truncate(end); day++) {
    int cell = day - p->firstSerial;
    if (cell >= kMonthCells) break;
    if (!shown || !CellShown(*p, cell)) continue;
    if (p->mode == 3 && busy) {
      int x = BarX(*p, cell), y = BarY(*p, cell) - 2;
      FillSolid(p->dc, x, y, x + p->scale.width, y + shellState.thinPenWidth, kAllDayColor);
      DrawEmptyBar(p, cell);
    }
    if (settingsRecord.showholiday == 1) OfferIconSlots(p, categories, cell);
  }
}

// Reads what the pass needs of one found item; false when it is no appointment.
bool ReadAppointment(IDispatch* dispatch, bool withCategories, FoundAppointment* a) {
  *a = {};
  // The struct is zeroed first, so categories stays null when this fails or the text is not asked
  // for, and the caller can test it before freeing.
  IAppointment* appointment = nullptr;
  if (FAILED(dispatch->QueryInterface(IID_IAppointment, (void**)&appointment)) || !appointment)
    return false;
  appointment->get_Start(&a->start);
  appointment->get_End(&a->end);
  appointment->get_AllDayEvent(&a->allDay);
  appointment->get_BusyStatus(&a->busyStatus);
  if (withCategories) appointment->get_Categories(&a->categories);
  appointment->Release();
  return true;
}

void DrawAppointment(BusyPass* p, const FoundAppointment& a) {
  const WCHAR* categories = a.categories ? a.categories : u"";
  bool shown = isCategoryInProfile(categories) != 0;
  if (a.allDay) DrawAllDayDays(p, a, shown, categories);
  else DrawTimedDays(p, a, shown, categories);
}

// Walks one restriction's matches; 0 when renderState became 100.
int WalkRestriction(BusyPass* p, const WCHAR* format, double from, double to) {
  CalendarQuery query = StartCalendarQuery();
  if (!query.items) return 1;
  IPOutlookItemCollection* items = query.items.get();
  WCHAR restriction[kRestrictionChars];
  wnsprintfW(restriction, kRestrictionChars, format, from, to);
  BSTR restrictionText = SysAllocString(restriction);
  BSTR sortText = SysAllocString(u"[Start]");
  items->Sort(sortText, VARIANT_FALSE);
  items->put_IncludeRecurrences(VARIANT_TRUE);
  bool withCategories =
      settingsRecord.showholiday == 1 || settingsRecord.usecategorycolorforbar == 1 || ProfileFiltersItems();
  int completed = 1;
  IDispatch* dispatch = nullptr;
  items->Find(restrictionText, &dispatch);
  while (dispatch) {
    if (renderState == RENDER_REQUESTED) {
      dispatch->Release();
      completed = 0;
      break;
    }
    FoundAppointment a;
    if (ReadAppointment(dispatch, withCategories, &a)) DrawAppointment(p, a);
    dispatch->Release();
    dispatch = nullptr;
    if (a.categories) query.app->SysFreeString(a.categories);
    InvalidateRect(shellState.hwndMain, nullptr, FALSE);
    items->FindNext(&dispatch);
  }
  SysFreeString(restrictionText);
  SysFreeString(sortText);
  return completed;
}

void DrawTickMarks(BusyPass* p) {
  int bh = p->barHeight;
  for (int cell = 0; cell < kMonthCells; cell++) {
    if (!p->barDrawn[cell]) continue;
    int y = BarY(*p, cell);
    for (int x : {BarX(*p, cell) + (int)p->scale.third, BarX(*p, cell) + (int)(2 * p->scale.third)}) {
      DrawColorLine(p->dc, x, y, x, y + bh / 3, kTickColor, 1);
      // The bar's last row is y + bh - 1: the rising tick starts there, not below the bar.
      DrawColorLine(p->dc, x, y + bh - 1, x, y + bh - 1 - bh / 3, kTickColor, 1);
    }
  }
}

// The walk both entry points share: three windows over the visible weeks.
int RunBusyPass(int32_t month, int32_t year, int mode) {
  if (renderState == RENDER_REQUESTED) return 0;
  if (!renderBuffer.dc) return 1;
  BusyPass pass = {};
  BusyPass* p = &pass;
  p->dc = renderBuffer.dc;
  p->mode = mode;
  p->previousEnd = 0.0f;
  p->previousCell = -1;
  p->cellWidth = shellState.monthCellWidth;
  p->cellHeight = shellState.monthCellHeight;
  p->gridLeft = shellState.monthGridLeft;
  p->gridTop = shellState.monthHeaderHeight;
  // A cell width of 34 gives a bar of 28 pixels with 3 on each side.
  int barWidth = (int)(p->cellWidth * 0.85);
  p->barInset = (p->cellWidth - barWidth) / 2;
  p->barHeight = p->cellHeight / 8;
  ComputeBarScale(barWidth, &p->scale);
  p->firstColumn = WeekColumn(month, 1, year);
  p->length = MonthLength(month, year);
  int32_t monthFirst = DaySerial(month, 1, year);
  p->firstSerial = monthFirst - p->firstColumn;

  // 30 days from column 3 reach 33 cells, about 4.7 weeks, so 5 rows; 31 days from column 6 reach
  // 37 and need 6.
  float weeks = (float)(p->length + p->firstColumn) * (1.0f / 7);
  int rows = weeks > 5.0f ? 6 : weeks > 4.0f ? 5 : 4;
  if (settingsRecord.showdays == 1) rows = 6;
  double gridEnd = p->firstSerial + 7 * rows - 1;
  double monthLast = monthFirst + p->length - 1;

  // The searches cover the days before the month, the month and the days after it. An item
  // crossing a boundary can match more than one; barDrawn and slotFlags keep its empty bar and
  // icons from being drawn again.
  if (!WalkRestriction(p, u"[End] >= <%.0f AND [Start] <  <%.0f", p->firstSerial, monthFirst)) return 0;
  if (!WalkRestriction(p, u"[End] >= <%.0f AND [Start] <= <%.0f", monthFirst, monthLast)) return 0;
  if (!WalkRestriction(p, u"[End] >  <%.0f AND [Start] <= <%.0f", monthLast, gridEnd)) return 0;
  if (mode == 3) DrawTickMarks(p);
  return 1;
}

}  // namespace

float HalfHourFraction(int32_t halfHourIndex) {
  int32_t hour = 0, minute = 0;
  HalfHourToTime(halfHourIndex, &hour, &minute);
  if (hour == 24) hour = 0;
  return (float)((hour * 60 + minute) / 1440.0);
}

void ComputeBarScale(int barWidth, BarScale* scale) {
  scale->a = HalfHourFraction(settingsRecord.timeA);
  scale->b = HalfHourFraction(settingsRecord.timeB);
  scale->c = HalfHourFraction(settingsRecord.timeC);
  scale->d = HalfHourFraction(settingsRecord.timeD);
  scale->width = barWidth;
  scale->third = barWidth / 3.0f;
}

namespace {

// Where x lies between lo and hi, 0-1; boundaries set out of order give 0.
float Share(float x, float lo, float hi) { return hi > lo ? (x - lo) / (hi - lo) : 0.0f; }

}  // namespace

// Each period takes a third of the bar whatever its length. With boundaries at 06:00, 12:00, 15:00
// and 18:00 and a width of 30, 09:00 falls at 5 and 13:30 at 15.
int BarPosition(float x, bool isEnd, const BarScale& s) {
  float t = s.third;
  float position;
  // Outside the periods start and end lie one pixel apart, so an appointment wholly before a
  // covers the first pixel and one wholly after d the last.
  if (x < s.a) return isEnd ? 1 : 0;
  if (x >= s.d) return isEnd ? s.width : s.width - 1;
  if (x <= s.b) position = t * Share(x, s.a, s.b);
  else if (x <= s.c) position = t * Share(x, s.b, s.c) + t;
  else position = t * Share(x, s.c, s.d) + 2 * t;
  int pixel = (int)position;
  return pixel < 0 ? 0 : pixel > s.width ? s.width : pixel;
}

void DrawCellIcon(HDC dc, const WCHAR* categories, const WCHAR* slotCategory, int* iconCounts,
                  int cell, int row, int column, int* slotFlags, int iconNumber, int iconWidth,
                  int iconHeight, int mode) {
  int cw = shellState.monthCellWidth;
  int ch = shellState.monthCellHeight;
  if (iconCounts[cell] >= mode || slotFlags[cell]) return;
  int lift = mode == 3 ? (int)((ch / 6) * 1.25) : 0;
  bool matches = categories[0] ? HasCategory(categories, slotCategory) == 1
                               : WStrCmp(slotCategory, u"(None)") == 0;
  if (!matches) return;
  int n = ++iconCounts[cell];
  slotFlags[cell] = 1;
  int gap = (cw - 3 * iconWidth) / 5;
  int line = (n - 1) / 3;
  int x = (column + 1) * cw - (n - 3 * line) * (gap + iconWidth) + gap;
  int y = (row + 1) * ch - (gap + iconHeight) * (line + 1) - lift + shellState.monthHeaderHeight;
  // In a cell too low for a line of icons below the day number, that line
  // fills leftwards from the number instead of from the cell's edge; an icon
  // with no room left of it is left out.
  MonthRegions regions;
  ComputeMonthRegions(&regions);
  const RECT cellRect = MonthCellRect(regions, row, column);
  const RECT number = MonthDayNumberRect(dc, cellRect);
  if (y < number.bottom && y + iconHeight > number.top) {
    x = number.left - (n - 3 * line) * (gap + iconWidth);
    if (x < cellRect.left) return;
  }
  HBITMAP strip;
  int32_t index;
  if (IconStripCell(iconNumber, &strip, &index))
    DrawTransparentBitmap(dc, strip, x, y, iconWidth, iconHeight, index * iconWidth, 0);
}

int DrawMonthBusyBars(int32_t month, int32_t year) { return RunBusyPass(month, year, 3); }

int DrawMonthIcons(int32_t month, int32_t year) { return RunBusyPass(month, year, 6); }
