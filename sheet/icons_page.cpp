#include "sheet/icons_page.h"

#include "common/dispatch.h"
#include "common/draw_helpers.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "resources/sheet_resources.h"
#include "settings/settings_record.h"
#include "settings/settings_registry.h"
#include "sheet/icon_chooser.h"
#include "sheet/page_support.h"
#include "store/device_categories.h"

HWND iconsPageWindow = nullptr;

namespace {

constexpr int kEntriesPerPage = 16;
constexpr int kColumnEntries = 8;
constexpr int kRightColumnCode = 10;

struct IconsPage {
  int32_t pageNumber;
  CategoryLabel* labels;  // the device's labels the lists offer
  int32_t labelCount;
};

IconsPage iconsPage;

HWND Combo(HWND page, int slot) { return GetDlgItem(page, IDC_ICON_FIRST_COMBO + slot); }

// The icon box beside a combo box: a quarter of its height to its right,
// as high and as wide as it is high.
RECT IconBox(HWND page, int slot) {
  const RECT combo = ControlRectIn(page, IDC_ICON_FIRST_COMBO + slot);
  const int h = combo.bottom - combo.top;
  return {combo.right + h / 4, combo.top, combo.right + h / 4 + h, combo.top + h};
}

void FillLists(HWND page) {
  LoadDeviceCategories(&iconsPage.labelCount, &iconsPage.labels);
  for (int slot = 0; slot < kEntriesPerPage; slot++) {
    HWND combo = Combo(page, slot);
    SendMessageW(combo, CB_RESETCONTENT, 0, 0);
    SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)u"---");
    SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)u"(None)");
    for (int32_t i = 0; i < iconsPage.labelCount; i++) SendMessageW(combo, CB_ADDSTRING, 0, (LPARAM)iconsPage.labels[i]);
  }
}

void RepaintColumn(HWND page, int firstSlot) {
  const RECT top = IconBox(page, firstSlot), bottom = IconBox(page, firstSlot + kColumnEntries - 1);
  const RECT column = {top.left, top.top, top.right, bottom.bottom};
  InvalidateRect(page, &column, TRUE);
}

LRESULT OnInitDialog(HWND page, UINT, WPARAM, LPARAM) {
  InitPage(page);
  iconsPage = {};
  iconsPage.pageNumber = 1;
  // Known from the start, so the Category page reaches it before its first showing.
  iconsPageWindow = page;
  FillLists(page);
  showIconPage(page, iconsPage.pageNumber);
  return TRUE;
}

void OnNext(HWND page) {
  iconsPage.pageNumber = iconsPage.pageNumber % 3 + 1;
  showIconPage(page, iconsPage.pageNumber);
  RepaintColumn(page, 0);
  RepaintColumn(page, kColumnEntries);
  WCHAR text[16];
  wnsprintfW(text, 16, u"Page %d >>", iconsPage.pageNumber);
  SetDlgItemTextW(page, IDC_ICONS_NEXT, text);
}

LRESULT OnCommand(HWND page, UINT, WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id >= IDC_ICON_FIRST_COMBO && id <= IDC_ICON_LAST_COMBO && code == CBN_SELCHANGE)
    storeIconLabel((HWND)lParam, id, iconsPage.pageNumber);
  else if (id == IDC_ICONS_NEXT && code == BN_CLICKED) OnNext(page);
  else return FALSE;
  return TRUE;
}

// A tap on an icon box (or between it and its list) opens the chooser.
LRESULT OnStylusDown(HWND page, UINT, WPARAM, LPARAM lParam) {
  const POINT at = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
  for (int slot = 0; slot < kEntriesPerPage; slot++) {
    const RECT combo = ControlRectIn(page, IDC_ICON_FIRST_COMBO + slot);
    const RECT box = IconBox(page, slot);
    if (at.x < combo.right || at.x >= box.right || at.y < combo.top || at.y >= combo.bottom) continue;
    const int32_t code = slot < kColumnEntries ? slot : slot - kColumnEntries + kRightColumnCode;
    chooseIcon(page, code, iconsPage.pageNumber);
    const int32_t n = IconEntryOf(code, iconsPage.pageNumber);
    WCHAR name[20];
    wnsprintfW(name, 20, u"displayicon%d", n);
    setRegDword(name, settingsRecord.displayIcons[n].icon);
    RepaintColumn(page, slot < kColumnEntries ? 0 : kColumnEntries);
    return TRUE;
  }
  return FALSE;
}

LRESULT OnPaint(HWND page, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(page, &paint);
  for (int slot = 0; slot < kEntriesPerPage; slot++)
    DrawIconBox(dc, IconBox(page, slot),
                settingsRecord.displayIcons[(iconsPage.pageNumber - 1) * kEntriesPerPage + slot].icon);
  EndPaint(page, &paint);
  return TRUE;
}

LRESULT OnCtlColorStatic(HWND, UINT, WPARAM wParam, LPARAM lParam) {
  if (GetDlgCtrlID((HWND)lParam) != IDC_ICONS_HEADING) return FALSE;
  return ColorLabel((HDC)wParam, kHeadingColor);
}

LRESULT OnReload(HWND page, UINT, WPARAM, LPARAM) {
  FillLists(page);
  showIconPage(page, iconsPage.pageNumber);
  return TRUE;
}

void ReleaseLabels() {
  delete[] iconsPage.labels;
  iconsPage.labels = nullptr;
  iconsPage.labelCount = 0;
}

LRESULT OnNotify(HWND page, UINT, WPARAM, LPARAM lParam) {
  switch (NotifyCode(lParam)) {
    case PSN_SETACTIVE:
      iconsPageWindow = page;
      LowerInputPanel(page);
      return AnswerSheet(page, 0);
    case PSN_KILLACTIVE:
      return LeavePage(page);
    case PSN_APPLY:
      // Every change was written when it was made.
      ReleaseLabels();
      return AnswerSheet(page, PSNRET_NOERROR);
  }
  return FALSE;
}

LRESULT OnDestroy(HWND page, UINT, WPARAM, LPARAM) {
  ReleaseLabels();
  if (iconsPageWindow == page) iconsPageWindow = nullptr;
  return FALSE;
}

const MessageRow kIconsMessages[] = {
    {WM_INITDIALOG, OnInitDialog},
    {WM_COMMAND, OnCommand},
    {WM_LBUTTONDOWN, OnStylusDown},
    {WM_PAINT, OnPaint},
    {WM_CTLCOLORSTATIC, OnCtlColorStatic},
    {MSG_ICONS_RELOAD, OnReload},
    {WM_NOTIFY, OnNotify},
    {WM_DESTROY, OnDestroy},
};

}  // namespace

int32_t IconEntryOf(int32_t code, int32_t pageNumber) {
  const int32_t position = code < 9 ? code : code - 2;
  return (pageNumber - 1) * kEntriesPerPage + position;
}

void showIconPage(HWND page, int32_t pageNumber) {
  for (int slot = 0; slot < kEntriesPerPage; slot++) {
    const WCHAR* label = settingsRecord.displayIcons[(pageNumber - 1) * kEntriesPerPage + slot].label;
    HWND combo = Combo(page, slot);
    const LRESULT found = SendMessageW(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)label);
    SendMessageW(combo, CB_SETCURSEL, found == CB_ERR ? 0 : (WPARAM)found, 0);
  }
}

void storeIconLabel(HWND combo, int32_t controlId, int32_t pageNumber) {
  const int32_t n = (pageNumber - 1) * kEntriesPerPage + (controlId - IDC_ICON_FIRST_COMBO);
  WCHAR* label = settingsRecord.displayIcons[n].label;
  label[0] = 0;
  GetWindowTextW(combo, label, kCategoryLabelChars);
  WCHAR name[24];
  wnsprintfW(name, 24, u"displayiconstring%d", n);
  setRegString(name, label);
}

INT_PTR IconsPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kIconsMessages, page, message, wParam, lParam);
}
