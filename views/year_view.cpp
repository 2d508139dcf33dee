#include "views/year_view.h"

#include <algorithm>

#include "calendar/calendar_math.h"
#include "calendar/date_text.h"
#include "common/draw_helpers.h"
#include "common/shell_state.h"
#include "platform/base/clock.h"
#include "platform/base/resources.h"
#include "platform/base/wstr.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "resources/bitmap_resources.h"
#include "settings/profiles.h"
#include "settings/settings_record.h"
#include "store/store_connection.h"
#include "views/month_view.h"
#include "views/render.h"
#include "views/render_paint.h"

std::atomic<int32_t> yearTable[kYearTableCells];
// Fixed 31 slots per month, so 3 March is (3 - 1) * 31 + 3 - 1 = 64; slots past the end of a short
// month stay 0.
int32_t yearBusyDays[12 * 31];
std::atomic<int32_t> yearComplete{0};

namespace {

// Colour items of the Year View group.
enum YearColor {
  // The enumerators below count on from 23, up to 31 for kTodayDateBackground, and go to ItemColor
  // as indexes, so their order matters.
  kYearHeaderBackground = 23,
  kYearHeaderText,
  kMonthHeaderBackground,
  kMonthHeaderText,
  kMonthBackground1,
  kMonthBackground2,
  kDayText,
  kAppointmentDayText,
  kTodayDateBackground,
};

constexpr COLORREF kCompleteMarkColor = RGB(200, 0, 0);
// Smaller days could not be read; in the tightest layouts they are clipped.
constexpr int kSmallestDayPoints = 5;

// Every other column of months (the middle one of three) has the second background.
bool SecondBackground(const YearLayout& layout, int month) { return (month - 1) % layout.blockColumns % 2 == 1; }

COLORREF MonthBackground(const YearLayout& layout, int month) {
  return ItemColor(SecondBackground(layout, month) ? kMonthBackground2 : kMonthBackground1);
}

int32_t TableValue(int month, int row, int column) {
  return yearTable[(month - 1) * 35 + row * 7 + column];
}

// The two days a -100 cell stands for: its own and a week later.
void TwoDayCell(int month, int column, int32_t* first, int32_t* second) {
  // Row 3 always holds a real day, so it can serve as the base. With 16 there, the cell stands for
  // 23 and 30; the sign is dropped first because today is stored negative.
  int32_t above = TableValue(month, 3, column);
  if (above < 0) above = -above;
  *first = above + 7;
  *second = above + 14;
}

bool DayBusy(int month, int32_t day) {
  // The range check comes first because it guards the index: day 0 of January would read slot -1.
  return day >= 1 && day <= 31 && yearBusyDays[(month - 1) * 31 + day - 1] == 1;
}

// What a pass creates and must delete on every way out.
struct YearTools {
  HFONT dayFont;
  int dayCapHeight;  // the day font's digit height, for centring the digits
  int daySpare;      // pixels kept free right of a day, so neighbours stay apart
  HFONT nameFont;
  HBRUSH background1;
  HBRUSH background2;
  HBRUSH today;
  HPEN pen;
  // What the DC held before; it must be selected back before our own objects are deleted, since
  // GDI objects should not be deleted while selected.
  HGDIOBJ oldFont;
  HGDIOBJ oldPen;
};

void CreateBrushesAndPen(HDC dc, YearTools* t, COLORREF penColor) {
  t->background1 = CreateSolidBrush(ItemColor(kMonthBackground1));
  t->background2 = CreateSolidBrush(ItemColor(kMonthBackground2));
  t->today = CreateSolidBrush(ItemColor(kTodayDateBackground));
  t->pen = CreatePen(PS_SOLID, 1, penColor);
  t->oldPen = SelectObject(dc, t->pen);
}

void DeleteBrushesAndPen(HDC dc, YearTools* t) {
  SelectObject(dc, t->oldPen);
  for (HGDIOBJ object : {(HGDIOBJ)t->background1, (HGDIOBJ)t->background2, (HGDIOBJ)t->today,
                         (HGDIOBJ)t->pen})
    DeleteObject(object);
  t->background1 = t->background2 = t->today = nullptr;
  t->pen = nullptr;
}

void DeleteFonts(HDC dc, YearTools* t) {
  // Either dayFont or nameFont may be selected at this point, depending on how far drawing got;
  // putting oldFont back releases both.
  SelectObject(dc, t->oldFont);
  DeleteObject(t->dayFont);
  DeleteObject(t->nameFont);
}

void DrawSlash(HDC dc, const RECT& cell) {
  MoveToEx(dc, cell.left + 3, cell.bottom - 2, nullptr);
  LineTo(dc, cell.right - 2, cell.top + 2);
}

// A cell's own pixels: neighbouring cells share the right column and the
// bottom row, which belong to the cell to the right and below.
RECT OwnPixels(const RECT& cell) { return RECT{cell.left, cell.top, cell.right - 1, cell.bottom - 1}; }

// The day right-aligned with daySpare pixels free and its digits centred,
// clipped to the cell's own pixels, so no two days touch whatever the screen.
void DrawDay(HDC dc, RECT cell, int32_t value, const YearTools& t) {
  if (value < 0) {
    RECT moved = cell;
    OffsetRect(&moved, 1, 1);
    FillRect(dc, &moved, t.today);
  }
  if (value == 0) return;
  WCHAR text[12];
  wnsprintfW(text, 12, u"%d", value < 0 ? -value : value);
  const int length = (int)WStrLen(text);
  SIZE size = {};
  GetTextExtentPoint32W(dc, text, length, &size);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  const RECT own = OwnPixels(cell);
  const int digitsTop = own.top + (own.bottom - own.top - t.dayCapHeight) / 2;
  const int y = digitsTop + t.dayCapHeight - metrics.tmAscent;
  ExtTextOutW(dc, own.right - t.daySpare - size.cx, y, ETO_CLIPPED, &own, text, (UINT)length, nullptr);
}

// A sixth of a cell, at least a pixel.
int DaySpare(const YearLayout& layout) { return std::max(1, (layout.columnWidth - 1) / 6); }

// The described day font, or the largest smaller one whose widest two-digit
// day fits a cell's own pixels with DaySpare free.
HFONT CreateYearDayFont(HDC dc, const YearLayout& layout, int* capHeight) {
  WCHAR days[22][3];
  const WCHAR* texts[22];
  for (int i = 0; i < 22; i++) {
    wnsprintfW(days[i], 3, u"%d", 10 + i);
    texts[i] = days[i];
  }
  const int points = shellState.lowDpi == 1 ? 9 : 8;
  HFONT font = CreateFittingTahomaFont(dc, points, kSmallestDayPoints, 400, texts, 22,
                                       layout.columnWidth - 1 - DaySpare(layout), layout.rowHeight - 3, nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics = {};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  *capHeight = metrics.tmAscent - metrics.tmInternalLeading;
  return font;
}

// The plain year: block backgrounds, days, today, month names. 0 when abandoned.
int DrawPlainYear(HDC dc, const YearLayout& layout, YearTools* t) {
  int blockWidth = shellState.workWidth / layout.blockColumns;
  int cw = layout.columnWidth;
  SelectObject(dc, t->dayFont);
  SetTextColor(dc, ItemColor(kDayText));
  for (int m = 1; m <= 12; m++) {
    int left, top;
    YearBlockOrigin(layout, m, &left, &top);
    RECT block = {left, top + layout.monthNameHeight, left + 7 * cw, top + layout.blockStride};
    FillRect(dc, &block, SecondBackground(layout, m) ? t->background2 : t->background1);
    for (int r = 0; r < 5; r++) {
      for (int c = 0; c < 7; c++) {
        if (renderState == RENDER_REQUESTED) return 0;
        RECT cell = YearCellRect(layout, left, top, r, c);
        int32_t value = TableValue(m, r, c);
        if (value == kYearTwoDays) DrawSlash(dc, cell);
        else DrawDay(dc, cell, value, *t);
      }
    }
  }
  SelectObject(dc, t->nameFont);
  SetTextColor(dc, ItemColor(kMonthHeaderText));
  for (int m = 1; m <= 12; m++) {
    int left, top;
    YearBlockOrigin(layout, m, &left, &top);
    FillSolid(dc, left, top, left + blockWidth, top + layout.monthNameHeight, ItemColor(kMonthHeaderBackground));
    RECT name = {left, top, left + blockWidth, top + layout.monthNameHeight};
    // The band is the font's height, less than its line: standing on the band's
    // bottom keeps the descenders (J, y) on it, the accents' room is what is cut.
    DrawTextW(dc, monthNames[m - 1], -1, &name, DT_SINGLELINE | DT_CENTER | DT_BOTTOM | DT_NOCLIP);
  }
  return 1;
}

// Redraws the days that hold appointments. 0 when abandoned.
int DrawBusyYear(HDC dc, const YearLayout& layout, YearTools* t) {
  SelectObject(dc, t->dayFont);
  SetTextColor(dc, ItemColor(kAppointmentDayText));
  bool clearType = settingsRecord.cleartype == 1;
  for (int m = 1; m <= 12; m++) {
    int left, top;
    YearBlockOrigin(layout, m, &left, &top);
    for (int r = 0; r < 5; r++) {
      for (int c = 0; c < 7; c++) {
        if (renderState == RENDER_REQUESTED) return 0;
        RECT cell = YearCellRect(layout, left, top, r, c);
        int32_t value = TableValue(m, r, c);
        if (value == kYearTwoDays) {
          int32_t first, second;
          TwoDayCell(m, c, &first, &second);
          if (DayBusy(m, first) || DayBusy(m, second)) DrawSlash(dc, cell);
          continue;
        }
        if (value == 0 || !DayBusy(m, value < 0 ? -value : value)) continue;
        // Smoothed text would blend into the plain day below; clear it first.
        if (clearType) {
          const RECT own = OwnPixels(cell);
          FillSolid(dc, own.left + 2, own.top + 1, own.right, own.bottom, MonthBackground(layout, m));
        }
        DrawDay(dc, cell, value, *t);
        InvalidateRect(shellState.hwndMain, nullptr, FALSE);
      }
    }
  }
  return 1;
}

// Must be on the same day scale as the whole part of a store DATE, as QueryYearBusyDays compares
// the two directly.
int32_t JanuaryFirst(int32_t year) { return DaySerial(1, 1, year); }

}  // namespace

void ComputeYearLayout(YearLayout* l) {
  int W = shellState.workWidth;
  int H = shellState.workHeight;
  int h9b = shellState.fontSmallMediumBold.height;
  int h11b = shellState.fontLargeBold.height;
  l->blockColumns = W > H ? 4 : 3;
  const int dayColumns = 7 * l->blockColumns;
  const int dayRows = 5 * (12 / l->blockColumns);
  l->columnWidth = W / dayColumns;
  if (dayColumns * l->columnWidth < W) l->columnWidth++;
  l->headerHeight = (int)(1.15 * h11b);
  int available = (int)(H - 1.15 * h11b - (12 / l->blockColumns) * h9b);
  l->rowHeight = available / dayRows;
  if (dayRows * l->rowHeight < available) l->rowHeight++;
  l->blockStride = 5 * l->rowHeight + h9b - 4;
  l->monthNameHeight = h9b;
}

void YearBlockOrigin(const YearLayout& l, int month, int* left, int* top) {
  int W = shellState.workWidth;
  int column = (month - 1) % l.blockColumns;
  int row = (month - 1) / l.blockColumns;
  *left = column * W / l.blockColumns;
  *top = (int)(row * l.blockStride + 1.15 * shellState.fontLargeBold.height);
}

RECT YearCellRect(const YearLayout& l, int left, int top, int row, int column) {
  int x = left + column * (l.columnWidth - 1);
  int y = top + l.monthNameHeight + row * (l.rowHeight - 1);
  return RECT{x, y, x + l.columnWidth, y + l.rowHeight};
}

void BuildYearTable(int32_t year) {
  SYSTEMTIME today;
  GetLocalTime(&today);
  for (int m = 1; m <= 12; m++) {
    std::atomic<int32_t>* cells = &yearTable[(m - 1) * 35];
    int32_t length = MonthLength(m, year);
    int32_t firstCol = WeekColumn(m, 1, year);
    int32_t day = 1;
    bool started = false;
    // A 31-day month starting in column 6 puts day 1 in cell 6 and day 29 in cell 34. Days 30 and
    // 31 do not fit, so cells 28 and 29, which held 23 and 24, become kYearTwoDays.
    for (int i = 0; i < 35; i++) {
      int c = i % 7;
      if (c == firstCol) started = true;
      int32_t value = 0;
      if (started && day <= length) {
        bool isToday = today.wYear == year && today.wMonth == m && today.wDay == day;
        value = isToday ? -day : day;
        day++;
      }
      cells[i] = value;
    }
    // Days left over belong to a sixth week: its first cells double up in row 4.
    for (int c = 0; day <= length; c++, day++) cells[28 + c] = kYearTwoDays;
  }
}

int QueryYearBusyDays(int32_t year) {
  for (int32_t& flag : yearBusyDays) flag = 0;
  if (renderState == RENDER_REQUESTED) return 0;
  CalendarQuery query = StartCalendarQuery();
  if (!query.items) return 1;
  WCHAR restriction[kRestrictionChars];
  int32_t first = JanuaryFirst(year);
  int32_t last = JanuaryFirst(year + 1) - 1;
  wnsprintfW(restriction, kRestrictionChars, u"[End] >= <%.0f AND [Start] <= <%.0f", (double)first,
             (double)JanuaryFirst(year + 1));
  BSTR restrictionText = SysAllocString(restriction);
  BSTR sortText = SysAllocString(u"[Start]");
  IPOutlookItemCollection* restricted = nullptr;
  query.items->Restrict(restrictionText, &restricted);
  int completed = 1;
  if (restricted) {
    restricted->Sort(sortText, VARIANT_FALSE);
    restricted->put_IncludeRecurrences(VARIANT_TRUE);
    IDispatch* dispatch = nullptr;
    for (int index = 1; restricted->Item(index, &dispatch) == S_OK && dispatch; index++) {
      if (renderState == RENDER_REQUESTED) {
        dispatch->Release();
        completed = 0;
        break;
      }
      IAppointment* appointment = nullptr;
      dispatch->QueryInterface(IID_IAppointment, (void**)&appointment);
      dispatch->Release();
      dispatch = nullptr;
      if (!appointment) continue;
      DATE start = 0, end = 0;
      VARIANT_BOOL allDay = VARIANT_FALSE;
      BSTR categories = nullptr;
      appointment->get_Start(&start);
      appointment->get_End(&end);
      appointment->get_Categories(&categories);
      appointment->get_AllDayEvent(&allDay);
      appointment->Release();
      if (allDay && shellState.osKind == 3) end -= 1;
      if (isCategoryInProfile(categories ? categories : u"")) {
        int from = (int)start < first ? first : (int)start;
        int to = (int)end > last ? last : (int)end;
        for (int serial = from; serial <= to; serial++) {
          int32_t month = 1, day = 1, y = year;
          AddDays(&month, &day, &y, serial - first);
          yearBusyDays[(month - 1) * 31 + day - 1] = 1;
        }
      }
      if (categories) query.app->SysFreeString(categories);
    }
    restricted->Release();
  }
  SysFreeString(restrictionText);
  SysFreeString(sortText);
  return completed;
}

void DrawYearHeader(HDC dc, int32_t year) {
  int W = shellState.workWidth;
  int h11b = shellState.fontLargeBold.height;
  int hh = (int)(1.15 * h11b);
  COLORREF background = ItemColor(kYearHeaderBackground);
  FillSolid(dc, 0, 0, W, hh, background);
  HGDIOBJ oldFont = SelectObject(dc, shellState.fontLargeBold.font);
  SetBkColor(dc, background);
  SetTextColor(dc, ItemColor(kYearHeaderText));
  DrawNumberText(dc, year, 0, 0, W, hh, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOCLIP);
  SelectObject(dc, oldFont);

  bool low = shellState.lowDpi == 1;
  HBITMAP previous = LoadBitmapW(shellState.hInstance,
                                 MAKEINTRESOURCE(low ? IDB_PREV_YEAR_LOWDPI : IDB_PREV_YEAR));
  HBITMAP next = LoadBitmapW(shellState.hInstance,
                             MAKEINTRESOURCE(low ? IDB_NEXT_YEAR_LOWDPI : IDB_NEXT_YEAR));
  int bw = 0, bh = 0;
  BitmapSize(previous, &bw, &bh);
  // Both arrows use the size of the previous-year bitmap, so the pair must match in size. The gap
  // between them, and from the right edge, is one header font height.
  int y = (int)(1.15 * h11b - bh) / 2;
  if (next) DrawTransparentBitmap(dc, next, W - bw - h11b, y, bw, bh, 0, 0);
  if (previous) DrawTransparentBitmap(dc, previous, W - 2 * bw - 2 * h11b, y, bw, bh, 0, 0);
  if (next) DeleteObject(next);
  if (previous) DeleteObject(previous);
}

void DrawYearCompleteMark(HDC dc) {
  if (yearComplete != 1) return;
  int h11b = shellState.fontLargeBold.height;
  // For a font height of 24 the dot is 14 across, and y is (int)(27.6 - 14) / 2 = 6, which centres
  // it in the header.
  int e = (int)(0.6 * h11b);
  int y = (int)(1.15 * h11b - e) / 2;
  HBRUSH brush = CreateSolidBrush(kCompleteMarkColor);
  HPEN pen = CreatePen(PS_SOLID, shellState.thinPenWidth, RGB(0, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  Ellipse(dc, h11b, y, h11b + e, y + e);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
}

int DrawYearView(HDC dc, int32_t year) {
  ShowBusyCursor(TRUE);
  yearComplete = 0;
  // The table follows the year drawn, also when no view command rebuilt it.
  BuildYearTable(year);
  YearLayout layout;
  ComputeYearLayout(&layout);
  YearTools t = {};
  int32_t h = 0;
  t.dayFont = CreateYearDayFont(dc, layout, &t.dayCapHeight);
  t.daySpare = DaySpare(layout);
  t.nameFont = CreateTahomaFont(9, 700, &h);
  t.oldFont = SelectObject(dc, t.dayFont);
  SetBkMode(dc, TRANSPARENT);
  CreateBrushesAndPen(dc, &t, RGB(0, 0, 0));
  int completed = DrawPlainYear(dc, layout, &t);
  DeleteBrushesAndPen(dc, &t);
  ShowBusyCursor(FALSE);
  if (!completed) {
    DeleteFonts(dc, &t);
    return 0;
  }
  InvalidateRect(shellState.hwndMain, nullptr, FALSE);
  if (settingsRecord.coloryearview == 1) {
    if (!QueryYearBusyDays(year)) {
      DeleteFonts(dc, &t);
      return 0;
    }
    CreateBrushesAndPen(dc, &t, RGB(255, 0, 0));
    completed = DrawBusyYear(dc, layout, &t);
    DeleteBrushesAndPen(dc, &t);
    if (!completed) {
      DeleteFonts(dc, &t);
      return 0;
    }
  }
  DeleteFonts(dc, &t);
  yearComplete = 1;
  return 1;
}
