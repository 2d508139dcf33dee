/*
 * Stores the shown date field by field and, when the year changes, fills the year table before it
 * requests the next render.
 */
#include "shell/view_dates.h"

#include "common/shell_state.h"
#include "views/render.h"
#include "views/year_view.h"

void SetDisplayedDate(int32_t month, int32_t day, int32_t year) {
  shellState.displayedDate.year = year;
  shellState.displayedDate.month = month;
  shellState.displayedDate.day = day;
}

void RebuildYearView() {
  ShowBusyCursor(TRUE);
  BuildYearTable(shellState.displayedDate.year);
  RequestRender();
  ShowBusyCursor(FALSE);
}
