#include "views/colour_preview.h"

#include "calendar/date_text.h"
#include "common/draw_helpers.h"
#include "common/shell_state.h"
#include "platform/base/clock.h"
#include "platform/base/wstr.h"
#include "platform/gdi/gdi.h"
#include "platform/locale/locale.h"
#include "settings/settings_record.h"
#include "views/render_paint.h"

namespace {

// Month View items.
constexpr int kMonthBarBackground = 0, kMonthBarText = 1, kMonthHeaderBackground = 2, kMonthHeaderText = 3;
constexpr int kDayHeaderBackground = 4, kDayHeaderText = 5, kDateText = 6, kDateBackground1 = 7;
constexpr int kDateBackground2 = 8, kTodayBackground = 9, kWeekNumberText = 10, kMonthLine = 11;
constexpr int kOffMonthBackground = 12, kOffMonthText = 13;
// Daily View items.
constexpr int kDayHeaderBg = 14, kDayHeaderFg = 15, kAllDayText = 16, kAppointmentText = 17;
constexpr int kRowColor1 = 18, kRowColor2 = 19, kDayLine = 20;
// Year View items.
constexpr int kYearHeaderBackground = 23, kYearHeaderText = 24, kYearMonthHeaderBackground = 25;
constexpr int kYearMonthHeaderText = 26, kMonthBackground1 = 27, kMonthBackground2 = 28, kYearDayText = 29;
constexpr int kYearTodayBackground = 31;
// Popup Schedule and Popup Notes items.
constexpr int kPopupHeaderBackground = 32, kPopupHeaderText = 33, kPopupBackground = 34, kPopupText = 35;
constexpr int kNoteBackground = 36, kNoteText = 37;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kDateChars = 80;

const WCHAR* const kMonthAbbreviations[12] = {u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun",
                                              u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
const WCHAR* const kDayRows[5] = {u"All Day  My Birthday", u"7:00-8:00  Meeting in Room A",
                                  u"9:00-9:30  Teleconference Call", u"12:00-1:30  Lunch meeting",
                                  u"2:00-3:00  Business Review"};
const WCHAR* const kScheduleEntries[3] = {u"1:00 Main Meeting", u"2:00 Visit Clients", u"3:00 Telecon"};

struct PreviewFonts {
  HFONT f5, f6, f8;
  int32_t h5, h6, h8;
};

// Column k's left edge when the width is split into n equal columns.
int ColumnX(int w, int n, int k) { return (int)(k * ((double)w / n)); }

void Text(HDC dc, const WCHAR* text, int left, int top, int right, int bottom, HFONT font, int item, UINT format) {
  SelectObject(dc, font);
  SetTextColor(dc, ItemColor(item));
  RECT rect = {left, top, right, bottom};
  DrawTextW(dc, text, -1, &rect, format | DT_SINGLELINE | DT_NOPREFIX);
}

void Number(HDC dc, int32_t value, int left, int top, int right, int bottom, HFONT font, int item, UINT format) {
  SelectObject(dc, font);
  SetTextColor(dc, ItemColor(item));
  DrawNumberText(dc, value, left, top, right, bottom, format | DT_SINGLELINE | DT_NOPREFIX);
}

void Line(HDC dc, int x1, int y1, int x2, int y2, COLORREF color) { DrawColorLine(dc, x1, y1, x2, y2, color, 1); }

// A pen and a brush selected for one shape, put back when it goes.
struct ShapeTools {
  ShapeTools(HDC dc, COLORREF fill, COLORREF outline, bool hollow = false)
      : dc(dc), brush(hollow ? nullptr : CreateSolidBrush(fill)), pen(CreatePen(PS_SOLID, 1, outline)) {
    oldBrush = SelectObject(dc, hollow ? GetStockObject(NULL_BRUSH) : brush);
    oldPen = SelectObject(dc, pen);
  }
  ~ShapeTools() {
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    if (brush) DeleteObject(brush);
  }
  HDC dc;
  HBRUSH brush;
  HPEN pen;
  HGDIOBJ oldBrush, oldPen;
};

void Outline(HDC dc, int w, int h, COLORREF color) {
  ShapeTools tools(dc, 0, color, true);
  Rectangle(dc, 0, 0, w, h);
}

void RoundedShape(HDC dc, int left, int top, int right, int bottom, int ellipse, COLORREF fill, COLORREF outline) {
  ShapeTools tools(dc, fill, outline);
  RoundRect(dc, left, top, right, bottom, ellipse, ellipse);
}

// The sample month: four days of the previous month, then the 1st to the 31st.
int32_t SampleDay(int row, int column) {
  const int index = row * 7 + column;
  return index < 4 ? 28 + index : index - 3;
}

void DrawMonthSample(HDC dc, int w, int h, const PreviewFonts& f) {
  const int barBottom = (int)(0.1 * h);
  FillSolid(dc, 0, 0, w, barBottom, ItemColor(kMonthBarBackground));
  for (int m = 0; m < 12; m++)
    Text(dc, kMonthAbbreviations[m], ColumnX(w, 12, m), 0, ColumnX(w, 12, m + 1), barBottom, f.f5, kMonthBarText,
         DT_CENTER | DT_VCENTER);

  const int headerBottom = barBottom + (int)(0.12 * h);
  FillSolid(dc, 0, barBottom, w, headerBottom, ItemColor(kMonthHeaderBackground));
  const int year = shellState.today.wYear;
  Number(dc, year - 1, 0, barBottom, w / 6, headerBottom, f.f5, kMonthHeaderText, DT_CENTER | DT_VCENTER);
  Number(dc, year + 1, w - w / 6, barBottom, w, headerBottom, f.f5, kMonthHeaderText, DT_CENTER | DT_VCENTER);
  int month = shellState.displayedDate.month;
  if (month < 1 || month > 12) month = 1;
  WCHAR title[kMonthNameChars + 12];
  wnsprintfW(title, kMonthNameChars + 12, u"%s %d", monthNames[month - 1], year);
  Text(dc, title, 0, barBottom, w, headerBottom, f.f8, kMonthHeaderText, DT_CENTER | DT_VCENTER);

  const int weekTop = headerBottom;
  const int y0 = weekTop + (int)(0.1 * h);
  FillSolid(dc, 0, weekTop, w, y0, ItemColor(kDayHeaderBackground));
  for (int c = 0; c < 7; c++) {
    WCHAR name[kWeekdayNameChars];
    WeekdayNameForColumn(c, name, 1);
    Text(dc, name, ColumnX(w, 7, c), weekTop, ColumnX(w, 7, c + 1), y0, f.f5, kDayHeaderText,
         DT_CENTER | DT_VCENTER);
  }

  const double rh = 0.2 * (h - y0);
  for (int r = 0; r < 5; r++) {
    const int top = y0 + (int)(r * rh), bottom = y0 + (int)((r + 1) * rh);
    const int rowBackground = r % 2 == 1 ? kDateBackground2 : kDateBackground1;
    for (int c = 0; c < 7; c++) {
      const int left = ColumnX(w, 7, c), right = ColumnX(w, 7, c + 1);
      const bool offMonth = r == 0 && c < 4;
      int background = offMonth ? kOffMonthBackground : rowBackground;
      if (r == 2 && c == 2) background = kTodayBackground;
      FillSolid(dc, left, top, right, bottom, ItemColor(background));
      Number(dc, SampleDay(r, c), left, top, right - 2, bottom, f.f6, offMonth ? kOffMonthText : kDateText,
             DT_RIGHT | DT_TOP);
    }
    Number(dc, 48 + r, 1, top, w, bottom, f.f5, kWeekNumberText, DT_LEFT | DT_TOP);
  }

  const COLORREF line = ItemColor(kMonthLine);
  Line(dc, 0, weekTop, w, weekTop, line);
  for (int r = 0; r < 5; r++) Line(dc, 0, y0 + (int)(r * rh), w, y0 + (int)(r * rh), line);
  for (int c = 1; c < 7; c++) Line(dc, ColumnX(w, 7, c), weekTop, ColumnX(w, 7, c), h, line);
  Outline(dc, w, h, line);
}

void DrawDaySample(HDC dc, int w, int h, const PreviewFonts& f) {
  FillSolid(dc, 0, 0, w, h, ItemColor(kRowColor2));
  const int hb = (int)(0.13 * h);
  FillSolid(dc, 0, 0, w, hb, ItemColor(kDayHeaderBg));
  SYSTEMTIME now = {};
  GetLocalTime(&now);
  WCHAR picture[kDayHeaderFormatChars] = u"dddd, MMMM d";
  DayHeaderFormat(picture, settingsRecord.dayviewheaderformat);
  WCHAR date[kDateChars] = {};
  GetDateFormatW(LOCALE_SYSTEM_DEFAULT, 0, &now, picture, date, kDateChars);
  Text(dc, date, 2, 0, w, hb, f.f6, kDayHeaderFg, DT_LEFT | DT_VCENTER);

  const double rr = 0.12 * h;
  for (int k = 0; k < 5; k++) {
    const int top = hb + (int)(k * rr), bottom = hb + (int)((k + 1) * rr);
    FillSolid(dc, 0, top, w, bottom, ItemColor(k % 2 == 0 ? kRowColor1 : kRowColor2));
    Text(dc, kDayRows[k], 2, top, w, bottom, f.f6, k == 0 ? kAllDayText : kAppointmentText, DT_LEFT | DT_VCENTER);
  }
  for (int k = 1; k <= 5; k++) Line(dc, 0, hb + (int)(k * rr), w, hb + (int)(k * rr), ItemColor(kDayLine));
  Outline(dc, w, h, kBlack);
}

void DrawYearSample(HDC dc, int w, int h, const PreviewFonts& f) {
  for (int c = 0; c < 3; c++)
    FillSolid(dc, ColumnX(w, 3, c), 0, ColumnX(w, 3, c + 1), h, ItemColor(c == 1 ? kMonthBackground2 : kMonthBackground1));
  FillSolid(dc, 0, 0, w, f.h8, ItemColor(kYearHeaderBackground));
  Number(dc, shellState.today.wYear, 0, 0, w, f.h8, f.f8, kYearHeaderText, DT_CENTER | DT_VCENTER);

  int top = f.h8;
  for (int band = 0; band < 3; band++) {
    FillSolid(dc, 0, top, w, top + f.h6, ItemColor(kYearMonthHeaderBackground));
    for (int third = 0; third < 3; third++)
      Text(dc, monthNames[band * 3 + third], ColumnX(w, 3, third), top, ColumnX(w, 3, third + 1), top + f.h6, f.f6,
           kYearMonthHeaderText, DT_CENTER | DT_VCENTER);
    top += f.h6;
    if (band == 0) FillSolid(dc, 0, top, ColumnX(w, 21, 1), top + f.h5, ItemColor(kYearTodayBackground));
    for (int row = 0; row < 3; row++) {
      for (int column = 0; column < 21; column++)
        Number(dc, row * 7 + column % 7 + 1, ColumnX(w, 21, column), top, ColumnX(w, 21, column + 1), top + f.h5,
               f.f5, kYearDayText, DT_RIGHT | DT_VCENTER);
      top += f.h5;
    }
  }
  Outline(dc, w, h, kBlack);
}

void DrawScheduleSample(HDC dc, int w, int h, const PreviewFonts& f) {
  const int pw = (int)(0.85 * w), ph = (int)(0.5 * w), r = (int)(0.25 * ph);
  const int x0 = (w - pw) / 2, y0 = (h - ph) / 2;
  const int body = y0 + (2 * r) / 3;
  RoundedShape(dc, x0, y0, x0 + pw, y0 + ph, r / 2, ItemColor(kPopupHeaderBackground), kBlack);
  RoundedShape(dc, x0, body, x0 + pw, y0 + ph, r / 2, ItemColor(kPopupBackground), kBlack);
  FillSolid(dc, x0 + 1, body + 1, x0 + pw - 1, body + 6, ItemColor(kPopupBackground));
  Text(dc, u"Tues, Dec 14 2004", x0 + 1, y0, x0 + pw - 1, body, f.f6, kPopupHeaderText, DT_CENTER | DT_VCENTER);
  const int first = y0 + (int)(1.1 * r);
  const int offsets[3] = {0, (int)(0.9 * r), (int)(1.8 * r)};
  for (int i = 0; i < 3; i++)
    Text(dc, kScheduleEntries[i], x0 + r, first + offsets[i], x0 + pw, y0 + ph, f.f6, kPopupText, DT_LEFT | DT_TOP);
}

void DrawNoteSample(HDC dc, int w, const PreviewFonts& f) {
  const int pw = (int)(0.85 * w), ph = (int)(0.3 * w), r = (int)(0.25 * ph);
  const int x0 = (w - pw) / 2, top = ph / 2, b = top + ph;
  const COLORREF fill = ItemColor(kNoteBackground);
  RoundedShape(dc, x0, top, x0 + pw, b, r, fill, kBlack);
  const int cx = x0 + pw / 2;
  const POINT pointer[3] = {{cx, b - 1}, {cx + r, b - 1}, {cx, b + r}};
  {
    ShapeTools tools(dc, fill, fill);
    Polygon(dc, pointer, 3);
  }
  Line(dc, cx + r, b, cx, b + r, kBlack);
  Line(dc, cx, b + r, cx, b, kBlack);
  Text(dc, u"This is a popup note", x0 + r, top + r, x0 + pw - r, b - r, f.f8, kNoteText, DT_LEFT | DT_VCENTER);
}

}  // namespace

void DrawColourPreview(HDC dc, int w, int h, int group) {
  PreviewFonts f = {};
  f.f5 = CreateTahomaFont(5, FW_NORMAL, &f.h5);
  f.f6 = CreateTahomaFont(6, FW_NORMAL, &f.h6);
  f.f8 = CreateTahomaFont(8, FW_NORMAL, &f.h8);
  HGDIOBJ oldFont = SelectObject(dc, f.f5);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  FillSolid(dc, 0, 0, w, h, RGB(255, 255, 255));
  switch (group) {
    case 0: DrawMonthSample(dc, w, h, f); break;
    case 1: DrawDaySample(dc, w, h, f); break;
    case 2: DrawYearSample(dc, w, h, f); break;
    case 3: DrawScheduleSample(dc, w, h, f); break;
    case 4: DrawNoteSample(dc, w, f); break;
  }
  SetBkMode(dc, oldMode);
  SelectObject(dc, oldFont);
  DeleteObject(f.f5);
  DeleteObject(f.f6);
  DeleteObject(f.f8);
}
