#include "store/day_query.h"

#include "calendar/calendar_math.h"
#include "common/draw_helpers.h"
#include "common/shell_state.h"
#include "platform/base/variant_time.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"
#include "settings/category_props.h"
#include "settings/profiles.h"
#include "settings/settings_record.h"
#include "store/store_connection.h"

// Entry n of each table belongs to row n of the Day list; the popup list does not use them. End
// times and colours grow row by row, while the bands are computed afresh once the rows are final.
DayRowTables dayRowTables = {};

namespace {

const WCHAR kNoAppointments[] = u"No Appointments";
const WCHAR kNoCategory[] = u"(None)";
constexpr int kLocationCutChars = 30;   // a location this long or longer is cut
constexpr int kLocationKeptChars = 26;  // to this many characters and "..."
constexpr int kHiddenRowsTimeWidth = 140;
constexpr int kPopupHiddenTimeWidth = 90;
constexpr int kPopupEmptySubjectWidth = 5;

// ---- row tables ----

constexpr size_t kFirstRowCapacity = 32;

// Room for `needed` rows: 32 at first, doubled until it is enough.
template <typename T>
void Reserve(std::vector<T>* table, size_t needed) {
  // Starting from nothing, a need of 1 row gives room for 32; a need of 33 with room for 32 gives
  // 64. Growing by single rows therefore seldom moves the table.
  size_t capacity = table->capacity();
  if (needed <= capacity) return;
  capacity = capacity ? capacity * 2 : kFirstRowCapacity;
  while (capacity < needed) capacity *= 2;
  table->reserve(capacity);
}

// ---- list helpers ----

int RowCount(HWND list) { return (int)SendMessageW(list, LVM_GETITEMCOUNT, 0, 0); }

// The insert message sets only column 0 and the row's parameter, so the other columns need
// messages of their own. The identifier travels in lParam, where GetDayRowOid finds it again. A
// null subject leaves column 2 unset.
void InsertRow(HWND list, int row, const WCHAR* time, long oid, const WCHAR* icons, const WCHAR* subject) {
  LVITEMW item = {};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = row;
  item.pszText = (LPWSTR)time;
  item.lParam = (LPARAM)oid;
  SendMessageW(list, LVM_INSERTITEMW, 0, (LPARAM)&item);
  item.mask = LVIF_TEXT;
  item.iSubItem = 1;
  item.pszText = (LPWSTR)icons;
  SendMessageW(list, LVM_SETITEMTEXTW, (WPARAM)row, (LPARAM)&item);
  if (!subject) return;
  item.iSubItem = 2;
  item.pszText = (LPWSTR)subject;
  SendMessageW(list, LVM_SETITEMTEXTW, (WPARAM)row, (LPARAM)&item);
}

void SetRowText(HWND list, int row, int column, const WCHAR* text) {
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = (LPWSTR)text;
  SendMessageW(list, LVM_SETITEMTEXTW, (WPARAM)row, (LPARAM)&item);
}

void SetColumnFormat(HWND list, int column, int format) {
  LVCOLUMNW col = {};
  col.mask = LVCF_FMT;
  col.fmt = format;
  SendMessageW(list, LVM_SETCOLUMNW, (WPARAM)column, (LPARAM)&col);
}

void SetColumnWidth(HWND list, int column, int width) {
  SendMessageW(list, LVM_SETCOLUMNWIDTH, (WPARAM)column, (LPARAM)width);
}

int ColumnWidth(HWND list, int column) { return (int)SendMessageW(list, LVM_GETCOLUMNWIDTH, (WPARAM)column, 0); }

int WindowWidth(HWND hwnd) {
  RECT rect = {};
  GetWindowRect(hwnd, &rect);
  return rect.right - rect.left;
}

int ClientWidth(HWND hwnd) {
  RECT rect = {};
  GetClientRect(hwnd, &rect);
  return rect.right - rect.left;
}

// ---- store walk ----

// What the selection reads of one item; the strings are the store's.
struct FoundItem {
  DATE start;
  // For an all-day event ReadFoundItem may have moved this back by a minute, so it can differ from
  // the end in the store.
  DATE end;
  VARIANT_BOOL allDay;
  long oid;
  BSTR subject;
  // Location, body and reminder stay zero when the item was read without details.
  BSTR location;
  BSTR categories;
  BSTR body;
  VARIANT_BOOL reminderSet;
};

void FreeFoundItem(IPOutlookApp* app, FoundItem* item) {
  for (BSTR* text : {&item->subject, &item->location, &item->categories, &item->body}) {
    if (*text) app->SysFreeString(*text);
    *text = nullptr;
  }
}

const WCHAR* TextOf(BSTR text) { return text ? text : u""; }

// Reads the item's fields; withDetails adds location, body and reminder.
void ReadFoundItem(IDispatch* dispatch, bool withDetails, FoundItem* found) {
  *found = {};
  IAppointment* appt = nullptr;
  // An item that is no appointment keeps the zeroed record; its dates of 0 then fail the day test
  // in WalkDay for any later day.
  if (FAILED(dispatch->QueryInterface(IID_IAppointment, (void**)&appt)) || !appt) return;
  appt->get_Start(&found->start);
  appt->get_End(&found->end);
  appt->get_AllDayEvent(&found->allDay);
  appt->get_Oid(&found->oid);
  appt->get_Subject(&found->subject);
  appt->get_Categories(&found->categories);
  if (withDetails) {
    appt->get_Location(&found->location);
    appt->get_Body(&found->body);
    appt->get_ReminderSet(&found->reminderSet);
  }
  appt->Release();
  // The store ends an all-day event at the following midnight; that day is
  // not one of the event's days.
  if (found->allDay && found->end == WholeDay(found->end) && found->end > found->start)
    found->end -= 1.0 / 1440.0;
}

// Walks every item the store gives for the day; visit sees each one with
// whether it belongs to the day. Returns 0 when Find gave no first item (a
// closed connection gives none).
template <class Visit>
int WalkDay(DATE daySerial, bool withDetails, Visit visit) {
  CalendarQuery query = StartCalendarQuery();
  if (!query.items) return 0;
  IPOutlookItemCollection* items = query.items.get();
  WCHAR restriction[80];
  wnsprintfW(restriction, 80, u"[End] >= <%.0f AND [Start] <= <%.0f", daySerial, daySerial);
  BSTR restrictionText = SysAllocString(restriction);
  BSTR sortText = SysAllocString(u"[Start]");
  items->put_IncludeRecurrences(VARIANT_TRUE);
  items->Sort(sortText, VARIANT_FALSE);
  IDispatch* dispatch = nullptr;
  items->Find(restrictionText, &dispatch);
  int foundAny = dispatch ? 1 : 0;
  while (dispatch) {
    FoundItem found;
    ReadFoundItem(dispatch, withDetails, &found);
    dispatch->Release();
    dispatch = nullptr;
    bool belongs = WholeDay(found.start) <= daySerial && WholeDay(found.end) >= daySerial;
    visit(found, belongs);
    FreeFoundItem(query.app.get(), &found);
    items->FindNext(&dispatch);
  }
  SysFreeString(restrictionText);
  SysFreeString(sortText);
  return foundAny;
}

void BreakTime(DATE value, SYSTEMTIME* time) {
  *time = {};
  storeConnection.app->VariantTimeToSystemTime(value, time);
}

// The time label; for an all-day item *end moves to 23:59 on its date.
void TimeLabel(const FoundItem& item, DATE daySerial, WCHAR* label, DATE* end) {
  *end = item.end;
  if (item.allDay) {
    WStrCopy(label, kTimeLabelChars, u"All Day");
    SYSTEMTIME time;
    BreakTime(item.end, &time);
    time.wHour = 23;
    time.wMinute = 59;
    time.wMilliseconds = 0;
    SystemTimeToVariantTime(&time, end);
    return;
  }
  WCHAR startText[kTimeLabelChars];
  WCHAR endText[kTimeLabelChars];
  if (item.start == PIM_NO_DATE) {
    WStrCopy(startText, kTimeLabelChars, u"---");
    WStrCopy(endText, kTimeLabelChars, u"---");
  } else {
    SYSTEMTIME time;
    BreakTime(item.start, &time);
    FormatClock(startText, &time, settingsRecord.timeformat != 0);
    BreakTime(item.end, &time);
    FormatClock(endText, &time, settingsRecord.timeformat != 0);
  }
  bool startsBefore = WholeDay(item.start) < daySerial;
  bool endsAfter = WholeDay(item.end) > daySerial;
  WStrCopy(label, kTimeLabelChars, startsBefore ? u"multiday" : startText);
  if (startsBefore && endsAfter) return;
  WStrAppend(label, kTimeLabelChars, u"-");
  WStrAppend(label, kTimeLabelChars, endsAfter ? u"multiday" : endText);
}

// The first category, or "(None)" for an appointment without one.
void FirstCategoryOrNone(const WCHAR* categories, WCHAR* out) {
  FirstCategory(categories, out);
  if (!out[0]) WStrCopy(out, kCategoryTextChars, kNoCategory);
}

// ---- measuring ----

struct Measurer {
  HDC dc;
  HFONT font;
  HGDIOBJ old;
};

// Takes a device context and a font that must both go back through StopMeasuring. The font size is
// the Day view's setting, since widths taken in another size would put the line breaks in the
// wrong places.
Measurer StartMeasuring(HWND list) {
  Measurer m;
  m.dc = GetDC(list);
  m.font = CreateTahomaFont(settingsRecord.dvfontsize, 400, nullptr);
  m.old = SelectObject(m.dc, m.font);
  return m;
}

void StopMeasuring(HWND list, Measurer* m) {
  // The old font goes back in first, because a font must not be deleted while it is selected in a
  // device context.
  SelectObject(m->dc, m->old);
  DeleteObject(m->font);
  ReleaseDC(list, m->dc);
}

// A subject with what the single-line measurement gives for each of its
// first 1, 2, ... characters. A character's width does not depend on its
// neighbours, so every piece's width follows from these sums.
struct Subject {
  std::u16string text;
  std::vector<int> extents;

  // The width of the count characters from `from` on.
  int Width(int from, int count) const {
    if (count <= 0) return 0;
    return extents[(size_t)(from + count - 1)] - (from > 0 ? extents[(size_t)(from - 1)] : 0);
  }
  int Width() const { return Width(0, (int)text.size()); }
};

// The subjects of the list measured last (the UI thread's), kept so that the
// next list is measured in their room.
std::vector<Subject> measuredSubjects;

// Each row's subject, in row order.
void MeasureSubjects(HWND list, const Measurer& m, std::vector<Subject>* out) {
  out->resize((size_t)RowCount(list));
  WCHAR subject[kSubjectChars];
  for (Subject& s : *out) {
    GetDayRowText(list, (int)(&s - out->data()), 2, subject, kSubjectChars);
    s.text = subject;
    // A single line shows its line breaks as spaces.
    for (size_t i = 0; i < s.text.size(); i++)
      if (subject[i] == u'\r' || subject[i] == u'\n') subject[i] = u' ';
    s.extents.resize(s.text.size());
    if (!s.text.empty())
      GetTextExtentExPointW(m.dc, subject, (int)s.text.size(), 0, nullptr, s.extents.data(), nullptr);
  }
}

// The space a subject has on one line before it needs another.
int LineSpace(HWND list) {
  const int space = WindowWidth(list) - ColumnWidth(list, 0) - ColumnWidth(list, 1) - 10;
  return space < 1 ? 1 : space;
}

int NeedsScrollBarFor(const std::vector<int>& widths, int space) {
  int lines = 0;
  for (int width : widths) lines += width >= space ? (width + space - 1) / space : 1;
  return lines > kDayListMaxLines ? 1 : 0;
}

std::vector<int> WidthsOf(const std::vector<Subject>& subjects) {
  std::vector<int> widths;
  for (const Subject& s : subjects) widths.push_back(s.Width());
  return widths;
}

// For the rest of a subject from `from` on (length characters): the largest
// i below its last index whose first i + 1 characters fit and are followed by
// a space; -1 when there is none.
int WrapPoint(const Subject& s, int from, int length, int width) {
  const WCHAR* text = s.text.c_str() + from;
  int found = -1;
  for (int i = 0; i + 1 < length; i++) {
    if (text[i + 1] != u' ') continue;
    if (s.Width(from, i + 1) > width) break;  // a longer prefix is never narrower
    found = i;
  }
  return found;
}

// ---- day list ----

void AddNoAppointmentsRow(HWND list, DATE daySerial) {
  // The identifier -1 marks a row that stands for no appointment. It gets table entries like any
  // other row, with the next midnight as its end and white as its colour.
  InsertRow(list, 0, kNoAppointments, -1, u"", u"");
  AppendDayRow(daySerial + 1.0, RGB(255, 255, 255));
}

void SetIconColumnWidth(HWND list, bool notes, bool reminder, bool categoryIcon) {
  const int width = kDayIconInset + (notes ? DayIconAdvance(u'n') : 0) + (reminder ? DayIconAdvance(u'r') : 0) +
                    (categoryIcon ? DayIconAdvance(u'c') : 0);
  SetColumnWidth(list, 1, width);
}

// A subject wider than the rest of the list ends in "..." at the list's
// edge instead of running past it.
void FitSubjectColumn(HWND list) {
  const int rest = ClientWidth(list) - ColumnWidth(list, 0) - ColumnWidth(list, 1);
  if (rest > 0 && ColumnWidth(list, 2) > rest) SetColumnWidth(list, 2, rest);
}

}  // namespace

int DayIconAdvance(WCHAR code) {
  int width = 0;
  if (code == u'c') {
    width = settingsRecord.iconCellSize;
  } else if (code == u'n' || code == u'r') {
    BITMAP info = {};
    HBITMAP glyph = code == u'n' ? settingsRecord.noteGlyph : settingsRecord.reminderGlyph;
    if (glyph && GetObjectW(glyph, sizeof(info), &info)) width = info.bmWidth;
  }
  return width + width / 4;
}

// Clearing keeps the memory, so the next day's rows can reuse it; FreeDayRowTables gives it up by
// replacing the tables.
void ResetDayRowTables() {
  dayRowTables.endTimes.clear();
  dayRowTables.categoryColors.clear();
  dayRowTables.bands.clear();
}

// Call this once for each row put into the Day list, in row order; a missed call would shift the
// end times and colours of the rows that follow. Bands are not touched here.
void AppendDayRow(DATE endTime, COLORREF categoryColor) {
  Reserve(&dayRowTables.endTimes, dayRowTables.endTimes.size() + 1);
  Reserve(&dayRowTables.categoryColors, dayRowTables.categoryColors.size() + 1);
  dayRowTables.endTimes.push_back(endTime);
  dayRowTables.categoryColors.push_back(categoryColor);
}

void FreeDayRowTables() { dayRowTables = {}; }

void FormatClock(WCHAR* out, const SYSTEMTIME* time, int32_t use24) {
  // Written digit by digit: the Day list formats two of these for every row.
  int hour = time->wHour % 24;
  const int minute = time->wMinute % 60;
  WCHAR suffix = 0;
  if (!use24) {
    suffix = hour < 12 ? u'a' : u'p';
    hour = hour % 12 == 0 ? 12 : hour % 12;
  }
  int n = 0;
  if (hour >= 10) out[n++] = (WCHAR)(u'0' + hour / 10);
  out[n++] = (WCHAR)(u'0' + hour % 10);
  out[n++] = u':';
  out[n++] = (WCHAR)(u'0' + minute / 10);
  out[n++] = (WCHAR)(u'0' + minute % 10);
  if (suffix) out[n++] = suffix;
  out[n] = 0;
}

// "Work, Home" gives "Work"; null, an empty list or one that starts with a comma gives "". A
// longer name is cut to fit, so out must hold kCategoryTextChars characters.
void FirstCategory(const WCHAR* categories, WCHAR* out) {
  out[0] = 0;
  if (!categories) return;
  int length = 0;
  while (categories[length] && categories[length] != u',') length++;
  if (length > kCategoryTextChars - 1) length = kCategoryTextChars - 1;
  for (int i = 0; i < length; i++) out[i] = categories[i];
  out[length] = 0;
}

// Compares whole entries, case included: in "Work, Homework" the label "Home" is not found. Spaces
// before an entry are skipped but those after it count, and a line break separates entries as a
// comma does.
int HasCategory(const WCHAR* categories, const WCHAR* label) {
  if (!categories || !categories[0]) return 0;
  const WCHAR* piece = categories;
  while (true) {
    while (*piece == u' ') piece++;
    const WCHAR* end = piece;
    while (*end && *end != u',' && *end != u'\n') end++;
    size_t length = (size_t)(end - piece);
    if (length == WStrLen(label) && std::u16string_view(piece, length) == label) return 1;
    if (!*end) return 0;
    piece = end + 1;
  }
}

int CategoryIconIndex(const WCHAR* label) {
  // An empty label is turned away first, so it cannot match an entry of displayIcons whose label
  // is blank.
  if (!label || !label[0]) return -1;
  for (const DisplayIcon& entry : settingsRecord.displayIcons)
    if (WStrCmpI(entry.label, label) == 0) return entry.icon;
  return -1;
}

void QueryDay(HWND list, int32_t month, int32_t day, int32_t year) {
  ResetDayRowTables();
  SendMessageW(list, WM_SETREDRAW, FALSE, 0);
  SetColumnFormat(list, 0, LVCFMT_RIGHT);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  const DATE daySerial = DaySerial(month, day, year);
  bool notesSeen = false;
  bool reminderSeen = false;
  bool categoryIconSeen = false;
  int rows = 0;
  int foundAny = WalkDay(daySerial, true, [&](const FoundItem& item, bool belongs) {
    bool reminder = item.reminderSet && settingsRecord.alarmflag == 1;
    if (reminder) reminderSeen = true;
    if (!belongs) return;
    WCHAR first[kCategoryTextChars];
    FirstCategoryOrNone(TextOf(item.categories), first);
    bool notes = item.body && item.body[0];
    if (notes) notesSeen = true;
    if (settingsRecord.categoryiconflag == 1 && CategoryIconIndex(first) != -1) categoryIconSeen = true;
    if (!isCategoryInProfile(TextOf(item.categories))) return;

    WCHAR label[kTimeLabelChars];
    DATE end;
    TimeLabel(item, daySerial, label, &end);
    WCHAR icons[kIconCodeChars] = {};
    int n = 0;
    if (notes) icons[n++] = u'n';
    if (reminder) icons[n++] = u'r';
    if (settingsRecord.categoryiconflag == 1) icons[n++] = u'c';
    WCHAR subject[kSubjectChars];
    WStrCopy(subject, kSubjectChars, TextOf(item.subject));
    WCHAR colorLabel[kCategoryTextChars];
    FirstCategory(TextOf(item.categories), colorLabel);
    COLORREF color = getCategoryColor(colorLabel, categoryProps, categoryPropsCount);

    InsertRow(list, rows++, label, item.oid, icons, subject);
    AppendDayRow(end, color);
    if (settingsRecord.showlocation == 1 && item.location && item.location[0]) {
      WCHAR place[kLocationCutChars + 4];
      if (WStrLen(item.location) >= (size_t)kLocationCutChars) {
        WStrCopy(place, kLocationKeptChars + 1, item.location);
        WStrAppend(place, kLocationCutChars + 4, u"...");
      } else {
        WStrCopy(place, kLocationCutChars + 4, item.location);
      }
      WCHAR bracketed[kSubjectChars];
      wnsprintfW(bracketed, kSubjectChars, u"[%s]", place);
      InsertRow(list, rows++, u"", item.oid, u" ", bracketed);
      AppendDayRow(end, color);
    }
  });

  if (!foundAny) {
    AddNoAppointmentsRow(list, daySerial);
    SetColumnFormat(list, 0, LVCFMT_CENTER);
    SetColumnWidth(list, 0, WindowWidth(list) - 2 * GetSystemMetrics(SM_CXBORDER));
    SetColumnWidth(list, 1, 0);
    SetColumnWidth(list, 2, 0);
  } else if (rows > 0) {
    SetColumnWidth(list, 0, LVSCW_AUTOSIZE_USEHEADER);
    if (!notesSeen && !reminderSeen && !categoryIconSeen)
      SetColumnWidth(list, 1, 1);
    else
      SetIconColumnWidth(list, notesSeen, reminderSeen, categoryIconSeen);
    // Wrapping sets the subject column's width itself, from its own measure.
    if (settingsRecord.wrapsubject != 1) {
      SetColumnWidth(list, 2, LVSCW_AUTOSIZE_USEHEADER);
      FitSubjectColumn(list);
    }
  } else {
    AddNoAppointmentsRow(list, daySerial);
    SetColumnWidth(list, 0, kHiddenRowsTimeWidth);
    SetColumnWidth(list, 1, LVSCW_AUTOSIZE);
    SetColumnWidth(list, 2, LVSCW_AUTOSIZE);
  }
  if (settingsRecord.wrapsubject == 1) WrapSubjects(list);
  ComputeBands(list);
  SendMessageW(list, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(list, nullptr, TRUE);
}

// Leaves dayRowTables alone, so the Day list keeps its entries while the popup is filled. The
// appointment rows carry no identifier. The result is the number of rows in the list, which is 1
// for an empty day because the message is a row too.
int QueryPopupDay(HWND list, int32_t month, int32_t day, int32_t year) {
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  const DATE daySerial = DaySerial(month, day, year);
  int rows = 0;
  int foundAny = WalkDay(daySerial, false, [&](const FoundItem& item, bool belongs) {
    if (!belongs || !isCategoryInProfile(TextOf(item.categories))) return;
    WCHAR label[kTimeLabelChars];
    DATE end;
    TimeLabel(item, daySerial, label, &end);
    WCHAR subject[kSubjectChars];
    WStrCopy(subject, kSubjectChars, TextOf(item.subject));
    LVITEMW row = {};
    row.mask = LVIF_TEXT | LVIF_PARAM;
    row.iItem = rows;
    row.pszText = label;
    SendMessageW(list, LVM_INSERTITEMW, 0, (LPARAM)&row);
    SetRowText(list, rows, 1, subject);
    rows++;
  });
  if (rows > 0) {
    SetColumnWidth(list, 0, LVSCW_AUTOSIZE);
    SetColumnWidth(list, 1, LVSCW_AUTOSIZE);
    SetColumnWidth(list, 1, ClientWidth(list) - ColumnWidth(list, 0));
    return rows;
  }
  LVITEMW row = {};
  row.mask = LVIF_TEXT | LVIF_PARAM;
  row.pszText = (LPWSTR)kNoAppointments;
  row.lParam = -1;
  SendMessageW(list, LVM_INSERTITEMW, 0, (LPARAM)&row);
  SetRowText(list, 0, 1, u"");
  if (foundAny) {
    SetColumnWidth(list, 0, kPopupHiddenTimeWidth);
    SetColumnWidth(list, 1, LVSCW_AUTOSIZE_USEHEADER);
  } else {
    SetColumnWidth(list, 0, LVSCW_AUTOSIZE);
    SetColumnWidth(list, 1, kPopupEmptySubjectWidth);
  }
  return 1;
}

void WrapSubjects(HWND list) {
  const int32_t saved = DayRowCount();
  const std::vector<DATE> savedEnds = dayRowTables.endTimes;
  const std::vector<COLORREF> savedColors = dayRowTables.categoryColors;
  ResetDayRowTables();

  // Each subject is measured once; its pieces take their widths from that.
  Measurer m = StartMeasuring(list);
  std::vector<Subject>& subjects = measuredSubjects;
  MeasureSubjects(list, m, &subjects);
  StopMeasuring(list, &m);
  std::vector<int> widths = WidthsOf(subjects);
  const int space = LineSpace(list);
  const int listWidth = WindowWidth(list);
  const int border = GetSystemMetrics(SM_CXBORDER);
  const int scrollWidth = GetSystemMetrics(SM_CXVSCROLL);
  const int c0 = ColumnWidth(list, 0);
  const int c1 = ColumnWidth(list, 1);
  const int f = settingsRecord.dvfontsize;
  const int width = NeedsScrollBarFor(widths, space) == 0
                        ? listWidth - 2 * border - (f + 12) - c1 - c0
                        : listWidth - 4 * border - (f + 12) - scrollWidth - c1 - c0 - 3;

  widths.clear();  // from here on those of the rows as wrapped
  int row = 0;
  const int32_t originals = std::min<int32_t>(saved, (int32_t)subjects.size());
  for (int32_t original = 0; original < originals; original++) {
    const Subject& subject = subjects[(size_t)original];
    int from = 0;
    int length = (int)subject.text.size();
    if (subject.Width() <= width) {
      AppendDayRow(savedEnds[original], savedColors[original]);
      widths.push_back(subject.Width());
      row++;
      continue;
    }
    const long oid = GetDayRowOid(list, row);
    auto place = [&](int count, bool first) {
      WCHAR piece[kSubjectChars];
      WStrCopy(piece, (size_t)count + 1, subject.text.c_str() + from);
      if (first)
        SetRowText(list, row, 2, piece);
      else
        InsertRow(list, row, u"", oid, u"", piece);
      AppendDayRow(savedEnds[original], savedColors[original]);
      widths.push_back(subject.Width(from, count));
      row++;
    };
    bool first = true;
    while (true) {
      int i = WrapPoint(subject, from, length, width);
      int count = i < 0 ? length : i + 1;
      place(count, first);
      first = false;
      if (count == length) break;
      from += count;
      length -= count;
      if (subject.text[(size_t)from] == u' ') {
        from++;
        length--;
      }
      if (length == 0) break;
      if (subject.Width(from, length) <= width) {
        place(length, false);
        break;
      }
    }
  }
  for (size_t rest = (size_t)originals; rest < subjects.size(); rest++) widths.push_back(subjects[rest].Width());
  const int bar = NeedsScrollBarFor(widths, space);
  SetColumnWidth(list, 2, bar == 0 ? listWidth - 2 * border - c1 - c0 : listWidth - 4 * border - scrollWidth - c1 - c0);
}

int NeedsScrollBar(HWND list) {
  Measurer m = StartMeasuring(list);
  std::vector<Subject>& subjects = measuredSubjects;
  MeasureSubjects(list, m, &subjects);
  StopMeasuring(list, &m);
  return NeedsScrollBarFor(WidthsOf(subjects), LineSpace(list));
}

void ComputeBands(HWND list) {
  const int rows = RowCount(list);
  Reserve(&dayRowTables.bands, (size_t)rows);
  dayRowTables.bands.clear();
  int band = 0;
  WCHAR time[kTimeLabelChars];
  for (int row = 0; row < rows; row++) {
    GetDayRowText(list, row, 0, time, kTimeLabelChars);
    // Only a row with a time starts a new band, so location rows and wrapped lines share their
    // appointment's. Times of "9:00a-10:00a", "" and "1:00p-2:00p" give 1, 1, 0.
    if (time[0]) band = 1 - band;
    dayRowTables.bands.push_back(band);
  }
}

void GetDayRowText(HWND list, int row, int column, WCHAR* out, int capacity) {
  // If the list has no such row, the caller still gets an empty string and not what was in the
  // buffer.
  out[0] = 0;
  LVITEMW item = {};
  item.iSubItem = column;
  item.pszText = out;
  item.cchTextMax = capacity;
  SendMessageW(list, LVM_GETITEMTEXTW, (WPARAM)row, (LPARAM)&item);
}

// A result of -1 means either that the row does not exist or that it is the "No Appointments" row.
long GetDayRowOid(HWND list, int row) {
  LVITEMW item = {};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!SendMessageW(list, LVM_GETITEMW, 0, (LPARAM)&item)) return -1;
  return (long)item.lParam;
}
