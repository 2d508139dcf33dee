#include "shell/app_dump.h"

#include "common/shell_layout.h"
#include "common/shell_state.h"
#include "editor/editor_dialog.h"
#include "editor/new_command.h"
#include "platform/controls/controls.h"
#include "platform/user/dump.h"
#include "settings/settings_record.h"
#include "shell/menu_bar.h"
#include "store/day_query.h"
#include "views/clipboard.h"
#include "views/day_view.h"
#include "views/hit_test.h"
#include "views/month_view.h"
#include "views/notes_bubble.h"
#include "views/render.h"
#include "views/year_view.h"

namespace {

// Unpacks a ShellDate for DumpDate; today's stamp has other field names and is passed to DumpDate
// directly.
void DumpShellDate(DumpWriter* writer, const char* name, const ShellDate& date) {
  DumpDate(writer, name, date.year, date.month, date.day);
}

// The Day view's part: its selection, the clipboard, the edit target and
// the list's rows and columns.
void DumpDayViewState(DumpWriter* writer) {
  DumpInt(writer, "selectedRow", dayViewState.selectedRow);
  DumpInt(writer, "copiedOid", dayClipboard.copiedOid);
  DumpInt(writer, "cutOid", dayClipboard.cutOid);
  if (dayClipboard.clipYear)
    DumpDate(writer, "clipboardDate", dayClipboard.clipYear, dayClipboard.clipMonth, dayClipboard.clipDay);
  else
    DumpText(writer, "clipboardDate", u"");
  DumpInt(writer, "editOid", dayClipboard.editOid);
  DumpInt(writer, "editSeries", editSeriesFlag);
  DumpInt(writer, "rowcolorindex", settingsRecord.rowcolorindex);
  DumpInt(writer, "dayRows", DayRowCount());
  const WCHAR* notes = OpenNotesBubbleText();
  DumpText(writer, "notesBubble", notes ? notes : u"");
  DumpBeginList(writer, "todayZone");
  DumpInt(writer, nullptr, dayViewState.todayX0);
  DumpInt(writer, nullptr, dayViewState.todayX1);
  DumpEnd(writer);
  DumpBeginList(writer, "dayColumns");
  for (int column = 0; column < 3; column++)
    DumpInt(writer, nullptr,
            dayViewState.list ? SendMessageW(dayViewState.list, LVM_GETCOLUMNWIDTH, (WPARAM)column, 0) : 0);
  DumpEnd(writer);
}

void DumpShellState(DumpWriter* writer) {
  const ShellState& s = shellState;
  DumpInt(writer, "viewMode", s.viewMode);
  DumpShellDate(writer, "displayedDate", s.displayedDate);
  DumpShellDate(writer, "dayViewDate", s.dayViewDate);
  DumpDate(writer, "today", s.today.wYear, s.today.wMonth, s.today.wDay);
  DumpInt(writer, "renderState", renderState);
  DumpInt(writer, "osKind", s.osKind);
  DumpInt(writer, "lowDpi", s.lowDpi);
  DumpInt(writer, "landscape", s.landscape);
  DumpInt(writer, "thinPenWidth", s.thinPenWidth);
  DumpInt(writer, "thickPenWidth", s.thickPenWidth);
  DumpInt(writer, "smallIconSize", s.smallIconSize);
  DumpInt(writer, "keyUpSeen", s.keyUpSeen);
  DumpInt(writer, "clearType", s.clearType);
  DumpBool(writer, "richInkLoaded", s.hRichInk != nullptr);
  DumpBool(writer, "inkXLoaded", s.hInkX != nullptr);
  DumpInt(writer, "menuBarStrip", MenuBarStripId());
  DumpInt(writer, "headerBitmap", HeaderBitmapId());
  DumpBool(writer, "headerBitmapLoaded", s.headerBitmap != nullptr);
  DumpInt(writer, "workWidth", s.workWidth);
  DumpInt(writer, "workHeight", s.workHeight);
  DumpInt(writer, "menuBarHeight", s.menuBarHeight);
  DumpInt(writer, "monthCellWidth", s.monthCellWidth);
  DumpInt(writer, "monthGridLeft", s.monthGridLeft);
  DumpInt(writer, "monthHeaderHeight", s.monthHeaderHeight);
  DumpInt(writer, "monthCellHeight", s.monthCellHeight);
  MonthRegions month;
  ComputeMonthRegions(&month);
  DumpInt(writer, "monthGridTop", month.gridTop);
  DumpInt(writer, "monthStripHeight", month.stripHeight);
  DumpBeginList(writer, "monthTodayRect");  // where a tap shows today
  for (LONG side : {hitRects.monthToday.left, hitRects.monthToday.top, hitRects.monthToday.right,
                    hitRects.monthToday.bottom})
    DumpInt(writer, nullptr, side);
  DumpEnd(writer);
  YearLayout year;
  ComputeYearLayout(&year);
  DumpInt(writer, "yearBlockColumns", year.blockColumns);
  DumpInt(writer, "yearColumnWidth", year.columnWidth);
  DumpInt(writer, "yearRowHeight", year.rowHeight);
  DumpInt(writer, "yearBlockStride", year.blockStride);
  DumpInt(writer, "yearNameHeight", year.monthNameHeight);
  DumpInt(writer, "yearHeaderHeight", year.headerHeight);
  DumpInt(writer, "offscreenWidth", s.offscreenWidth);
  DumpInt(writer, "offscreenHeight", s.offscreenHeight);
  DumpBeginList(writer, "fontHeights");
  for (const ShellFont* f : {&s.fontSmall, &s.fontSmallMedium, &s.fontMedium, &s.fontSmallBold,
                             &s.fontSmallMediumBold, &s.fontMediumBold, &s.fontLargeBold,
                             &s.fontExtraLargeBold})
    DumpInt(writer, nullptr, f->height);
  DumpEnd(writer);
  DumpDayViewState(writer);
  DumpEditorState(writer);
}

}  // namespace

// InitInstance calls this before the main window exists, so the section has to cope with views and
// handles that are still null.
void RegisterShellDumpSection() { RegisterDumpAppSection(DumpShellState); }
