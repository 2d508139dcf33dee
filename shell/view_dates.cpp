#include "shell/view_dates.h"

#include "common/shell_state.h"
#include "views/render.h"
#include "views/year_view.h"

void RebuildYearView() {
  ShowBusyCursor(TRUE);
  BuildYearTable(shellState.displayedDate.year);
  RequestRender();
  ShowBusyCursor(FALSE);
}
