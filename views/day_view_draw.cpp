// The Day view list's custom drawing: row colours by rowcolorindex, the
// text colours of all-day, location, expired and "No Appointments" rows,
// the lines between appointments and the icons of the Icon column.
#include "calendar/calendar_math.h"
#include "common/draw_helpers.h"
#include "platform/base/clock.h"
#include "platform/base/variant_time.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "settings/settings_record.h"
#include "store/appt_ops.h"
#include "store/day_query.h"
#include "store/store_connection.h"
#include "views/day_view.h"
#include "views/day_view_parts.h"
#include "views/month_busy.h"

namespace {

constexpr int kRowWidening = 10;  // the row fill reaches under the list's left padding
constexpr int kLineOverhang = 5;

// The text colour chosen for the row drawn last, for its continuation rows.
COLORREF previousTextColor = 0;

// Each table lookup is guarded by its row count, as the list may ask for a row the tables do not
// hold; such a row gets a plain colour.
COLORREF RowBackground(int row) {
  switch (settingsRecord.rowcolorindex) {
    case 0:
      return row < DayBandCount() && dayRowTables.bands[row] == 1 ? DayItemColor(kDayViewRowColor1)
                                                                            : DayItemColor(kDayViewRowColor2);
    case 1: {
      if (row >= DayRowCount()) return DayItemColor(kDayViewRowColor1);
      // Only the time of day of the end counts. With timeB at 8:00 and timeC at 17:00, an end at
      // 12:00 gives 0.5, between 0.333 and 0.708, so the row gets colour 2. The lower bound is
      // excluded and the upper one included.
      const DATE end = dayRowTables.endTimes[row];
      const float f = (float)(end - WholeDay(end));
      return HalfHourFraction(settingsRecord.timeB) < f && f <= HalfHourFraction(settingsRecord.timeC)
                 ? DayItemColor(kDayViewRowColor2)
                 : DayItemColor(kDayViewRowColor1);
    }
    case 2:
      return row < DayRowCount() ? dayRowTables.categoryColors[row] : DayItemColor(kDayViewRowColor1);
  }
  return DayItemColor(kDayViewRowColor1);
}

// Variant time counts days, with the time of day as the fraction, so noon ends in .5. It is
// narrowed to float like the end time it is compared with.
float NowAsVariantTime() {
  SYSTEMTIME now;
  GetLocalTime(&now);
  double value = 0;
  SystemTimeToVariantTime(&now, &value);
  return (float)value;
}

// Relies on an appointment's rows standing next to each other; row 0 has nothing above it.
bool SameAppointmentAsAbove(HWND list, int row) {
  return row > 0 && GetDayRowOid(list, row - 1) == GetDayRowOid(list, row);
}

// Picks the row's colours and fills its background before the list draws the text. The text colour
// tests run from weakest to strongest: a later match replaces an earlier one, so expired beats
// location, and location beats the colour carried down from the row above. Asking for the
// post-paint stage is what makes AfterRow run.
LRESULT BeforeRow(NMLVCUSTOMDRAW* cd) {
  HWND list = cd->nmcd.hdr.hwndFrom;
  const int row = (int)cd->nmcd.dwItemSpec;
  WCHAR time[kTimeLabelChars];
  WCHAR icons[kIconCodeChars];
  GetDayRowText(list, row, 0, time, kTimeLabelChars);
  GetDayRowText(list, row, 1, icons, kIconCodeChars);

  COLORREF text = DayItemColor(kDayViewAppointmentText);
  COLORREF background = RowBackground(row);
  LRESULT answer = CDRF_NOTIFYPOSTPAINT;
  if (std::u16string_view(time).starts_with(u"All Day")) text = DayItemColor(kDayViewAllDayText);
  // Only the first 7 characters are compared. The length is tested first so that the 7-character
  // view cannot run past a shorter label.
  if (WStrLen(time) >= 7 && std::u16string_view(time, 7) == std::u16string_view(u"No Appointments", 7)) {
    SelectObject(cd->nmcd.hdc, dayViewState.dayBoldFont.font);
    // Tells the list that another font was selected into the device context.
    answer |= CDRF_NEWFONT;
    text = RGB(0, 0, 0);
    background = RGB(255, 255, 255);
  }
  // A continuation row repeats the colour of the row drawn just before it, so this counts on rows
  // being drawn from the top down.
  if (SameAppointmentAsAbove(list, row)) text = previousTextColor;
  // A single space as icon text marks a location row; AfterRow draws no icons for it.
  if (WStrCmp(icons, u" ") == 0) text = DayItemColor(kDayViewLocationText);
  if (settingsRecord.colorexpired == 1 && row < DayRowCount() &&
      (float)dayRowTables.endTimes[row] < NowAsVariantTime())
    text = DayItemColor(kDayViewExpiredText);
  previousTextColor = text;

  cd->clrText = text;
  cd->clrTextBk = background;
  RECT fill = {};
  // The message reads the wanted part of the row from left, then overwrites the whole rectangle.
  fill.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, (WPARAM)row, (LPARAM)&fill);
  fill.left -= kRowWidening;
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(cd->nmcd.hdc, &fill, brush);
  DeleteObject(brush);
  return answer;
}

RECT CellLabel(HWND list, int row, int column) {
  RECT rect = {};
  // On input top carries the column and left the part wanted; the list replaces both with
  // coordinates.
  rect.top = column;
  rect.left = LVIR_LABEL;
  SendMessageW(list, LVM_GETSUBITEMRECT, (WPARAM)row, (LPARAM)&rect);
  return rect;
}

void DrawAppointmentLines(HDC dc, HWND list, int row) {
  HPEN pen = CreatePen(PS_SOLID, 1, DayItemColor(kDayViewLineColor));
  HGDIOBJ oldPen = SelectObject(dc, pen);
  for (int column = 0; column < 3; column++) {
    RECT cell = CellLabel(list, row, column);
    // The lines run just outside the cell, at top - 1 and at bottom. An overhang of 5 on both
    // sides joins the lines of neighbouring columns across a gap of up to 10 pixels.
    MoveToEx(dc, cell.left - kLineOverhang, cell.top - 1, nullptr);
    LineTo(dc, cell.right + kLineOverhang, cell.top - 1);
    MoveToEx(dc, cell.left - kLineOverhang, cell.bottom, nullptr);
    LineTo(dc, cell.right + kLineOverhang, cell.bottom);
  }
  // The pen must be out of the device context before it is deleted.
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

// A null bitmap gives 0 by 0, so DrawIcons draws nothing for it and does not move on.
SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info = {};
  if (bitmap) GetObjectW(bitmap, sizeof(info), &info);
  return {info.bmWidth, info.bmHeight};
}

void DrawIcons(HDC dc, HWND list, int row, const WCHAR* icons) {
  RECT cell = CellLabel(list, row, 1);
  HBRUSH brush = CreateSolidBrush(GetPixel(dc, cell.left + 3, cell.top + 3));
  FillRect(dc, &cell, brush);
  DeleteObject(brush);
  int x = cell.left + kDayIconInset;
  const int middle = (cell.top + cell.bottom) / 2;
  for (const WCHAR* code = icons; *code; x += DayIconAdvance(*code), code++) {
    if (*code == u'n' || *code == u'r') {
      HBITMAP glyph = *code == u'n' ? settingsRecord.noteGlyph : settingsRecord.reminderGlyph;
      SIZE size = BitmapSize(glyph);
      if (glyph) DrawTransparentBitmap(dc, glyph, x, middle - size.cy / 2, size.cx, size.cy, 0, 0);
    } else if (*code == u'c') {
      // A failed fetch has closed the connection and said so once; the
      // repaints under its message draw no icon until the next query.
      WCHAR category[kCategoryTextChars] = {};
      if (storeConnection.isOpen) GetFirstCategory(GetDayRowOid(list, row), category, kCategoryTextChars);
      const int number = CategoryIconIndex(category);
      const int size = settingsRecord.iconCellSize;
      if (number != -1) {
        HBITMAP strip;
        int32_t index;
        if (IconStripCell(number, &strip, &index))
          DrawTransparentBitmap(dc, strip, x, middle - size / 2, size, size, index * size, 0);
      }
    }
  }
}

LRESULT AfterRow(NMLVCUSTOMDRAW* cd) {
  HWND list = cd->nmcd.hdr.hwndFrom;
  const int row = (int)cd->nmcd.dwItemSpec;
  HDC dc = cd->nmcd.hdc;
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  // Only an appointment's first row draws the lines, so its wrapped or location rows are not
  // separated from each other.
  if (!SameAppointmentAsAbove(list, row)) DrawAppointmentLines(dc, list, row);
  SelectObject(dc, oldBrush);
  WCHAR icons[kIconCodeChars];
  GetDayRowText(list, row, 1, icons, kIconCodeChars);
  if (icons[0] && WStrCmp(icons, u" ") != 0) DrawIcons(dc, list, row, icons);
  return CDRF_DODEFAULT;
}

}  // namespace

// The list sends the row stages only if the first stage answers CDRF_NOTIFYITEMDRAW, and the stage
// after a row only if BeforeRow asked for it.
LRESULT DrawDayRow(void* customDraw) {
  NMLVCUSTOMDRAW* cd = (NMLVCUSTOMDRAW*)customDraw;
  switch (cd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return BeforeRow(cd);
    case CDDS_ITEMPOSTPAINT: return AfterRow(cd);
  }
  return CDRF_DODEFAULT;
}
