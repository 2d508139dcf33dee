#include "sheet/settings_sheet.h"

#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "platform/controls/controls.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "resources/sheet_resources.h"
#include "sheet/category_page.h"
#include "sheet/color_page.h"
#include "sheet/display_page.h"
#include "sheet/icons_page.h"
#include "sheet/options_page.h"
#include "sheet/page_support.h"
#include "sheet/pretext_page.h"
#include "sheet/profiles_page.h"
#include "sheet/times_page.h"

namespace {

struct SettingsPage {
  const WCHAR* title;
  int templateId;
  DLGPROC procedure;
};

// Tab order is apply order.
const SettingsPage kPages[] = {
    {u"Display", IDD_DISPLAY_PAGE, DisplayPageProc},
    {u"Options", IDD_OPTIONS_PAGE, OptionsPageProc},
    {u"Pretext", IDD_PRETEXT_PAGE, PretextPageProc},
    {u"Profiles", IDD_PROFILES_PAGE, ProfilesPageProc},
    {u"Times", IDD_TIMES_PAGE, TimesPageProc},
    {u"Color", IDD_COLOR_PAGE, ColorPageProc},
    {u"Category", IDD_CATEGORY_PAGE, CategoryPageProc},
    {u"Icons", IDD_ICONS_PAGE, IconsPageProc},
};
// Sizes the page array and sets the header's page count, so a new row in kPages is enough to add a
// page.
constexpr int kPageCount = sizeof(kPages) / sizeof(kPages[0]);

}  // namespace

int SettingsSheetCallback(HWND, UINT message, LPARAM) { return message == PSCB_GETVERSION ? COMCTL32_VERSION : 0; }

void openSettingsSheet(HWND owner) {
  PROPSHEETPAGEW pages[kPageCount] = {};
  for (int i = 0; i < kPageCount; i++) {
    pages[i].dwSize = sizeof(PROPSHEETPAGEW);
    pages[i].dwFlags = PSP_USETITLE | PSP_PREMATURE;
    pages[i].hInstance = shellState.hInstance;
    pages[i].pszTemplate = MAKEINTRESOURCE(kPages[i].templateId);
    pages[i].pszTitle = kPages[i].title;
    pages[i].pfnDlgProc = kPages[i].procedure;
  }
  PROPSHEETHEADERW header = {};
  header.dwSize = sizeof(PROPSHEETHEADERW);
  header.dwFlags = PSH_PROPSHEETPAGE | PSH_USECALLBACK | PSH_MAXIMIZE;
  header.hwndParent = owner;
  header.hInstance = shellState.hInstance;
  header.pszCaption = kProgramTitle;
  header.nPages = kPageCount;
  header.nStartPage = 0;
  header.ppsp = pages;
  header.pfnCallback = SettingsSheetCallback;
  if (PropertySheetW(&header) == -1) ShowMessage(owner, u"error in PropertySheet()", u"error", 0);
}
