#include "sheet/category_page.h"

#include "common/dispatch.h"
#include "common/draw_helpers.h"
#include "common/message_dialog.h"
#include "common/shell_state.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/controls/list_items.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "resources/sheet_resources.h"
#include "settings/category_props.h"
#include "settings/settings_record.h"
#include "sheet/color_selector.h"
#include "sheet/icons_page.h"
#include "sheet/page_support.h"
#include "store/device_categories.h"

namespace {

constexpr int kTypedChars = 80;  // 79 characters
constexpr COLORREF kMarkBand = 0x960000;
constexpr COLORREF kGridLine = 0xDEC6B5;

struct CategoryPage {
  HWND page;
  CategoryLabel* labels;
  int32_t labelCount;
  CategoryProps* props;
  int32_t propsCount;
  CategoryColorEntry* table;
  bool changed;  // labels were added or removed
  WNDPROC oldListProc;
};

CategoryPage categoryPage;

HWND List(HWND page) { return GetDlgItem(page, IDC_CATEGORY_LIST); }

int MarkedRow(HWND list) { return (int)SendMessageW(list, LVM_GETSELECTIONMARK, 0, 0); }

// The device's labels as rows, the stored properties and the page's colours
// built afresh from them.
void Reload(HWND page) {
  HWND list = List(page);
  LoadDeviceCategories(&categoryPage.labelCount, &categoryPage.labels);
  SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
  for (int32_t i = 0; i < categoryPage.labelCount; i++) {
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = categoryPage.labels[i];
    SendMessageW(list, LVM_INSERTITEMW, 0, (LPARAM)&item);
  }
  loadCategoryProps(&categoryPage.propsCount, &categoryPage.props);
  delete[] categoryPage.table;
  categoryPage.table = buildCategoryColorTable(categoryPage.labels, categoryPage.labelCount, categoryPage.props,
                                               categoryPage.propsCount);
}

void Release() {
  delete[] categoryPage.labels;
  delete[] categoryPage.table;
  FreeCategoryProps(&categoryPage.propsCount, &categoryPage.props);
  categoryPage.labels = nullptr;
  categoryPage.labelCount = 0;
  categoryPage.table = nullptr;
}

void RedrawRow(HWND list, int row) {
  if (row >= 0) SendMessageW(list, LVM_REDRAWITEMS, (WPARAM)row, (LPARAM)row);
}

// Every stylus-down: the row under it becomes the marked row; in the
// colour cell the selector edits the row's colour.
LRESULT ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_LBUTTONDOWN) return CallWindowProcW(categoryPage.oldListProc, list, message, wParam, lParam);
  LVHITTESTINFO hit = {};
  hit.pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
  const int row = (int)SendMessageW(list, LVM_HITTEST, 0, (LPARAM)&hit);
  if (row < 0 || row >= categoryPage.labelCount) return 0;
  LVITEMW clear = {};
  clear.stateMask = LVIS_SELECTED;
  SendMessageW(list, LVM_SETITEMSTATE, (WPARAM)-1, (LPARAM)&clear);
  const int old = MarkedRow(list);
  SendMessageW(list, LVM_SETSELECTIONMARK, 0, row);
  RedrawRow(list, old);
  RedrawRow(list, row);
  const int labelWidth = (int)SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0);
  const int colorWidth = (int)SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0);
  if (hit.pt.x > labelWidth && hit.pt.x < labelWidth + colorWidth) {
    HWND page = categoryPage.page;
    LowerInputPanel(page);
    categoryPage.table[row].color = chooseColor(page, categoryPage.table[row].color);
    InvalidateRect(list, nullptr, FALSE);
  }
  return 0;
}

void InsertColumn(HWND list, int index, const WCHAR* title, int width) {
  LVCOLUMNW column = {};
  column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
  column.fmt = LVCFMT_LEFT;
  column.cx = width;
  column.pszText = (LPWSTR)title;
  column.iSubItem = index;
  SendMessageW(list, LVM_INSERTCOLUMNW, (WPARAM)index, (LPARAM)&column);
}

// On the newest generation the labels belong to the device's own programs:
// the page only edits colours, its list where the edit box was.
void ColorsOnly(HWND page) {
  for (int id : {IDC_CATEGORY_EDIT, IDC_CATEGORY_ADD, IDC_CATEGORY_DELETE}) {
    ShowWindow(GetDlgItem(page, id), SW_HIDE);
    EnableWindow(GetDlgItem(page, id), FALSE);
  }
  const RECT edit = ControlRectIn(page, IDC_CATEGORY_EDIT);
  const RECT list = ControlRectIn(page, IDC_CATEGORY_LIST);
  MoveWindow(List(page), edit.left, edit.top, list.right - list.left, list.bottom - edit.top, FALSE);
  RECT client;
  GetClientRect(page, &client);
  FitListToPage(page, IDC_CATEGORY_LIST, client.bottom, 2);
}

LRESULT OnInitDialog(HWND page, UINT, WPARAM, LPARAM) {
  InitPage(page);
  categoryPage = {};
  categoryPage.page = page;
  if (shellState.osKind == 3) ColorsOnly(page);
  HWND list = List(page);
  categoryPage.oldListProc = (WNDPROC)SetWindowLongW(list, GWL_WNDPROC, (LONG_PTR)ListProc);
  const RECT edit = ControlRectIn(page, IDC_CATEGORY_EDIT);
  const int colorWidth = edit.bottom - edit.top;
  RECT frame;
  GetWindowRect(list, &frame);
  const int labelWidth = (frame.right - frame.left) - colorWidth - GetSystemMetrics(SM_CXVSCROLL) -
                         2 * GetSystemMetrics(SM_CXBORDER);
  InsertColumn(list, 0, u"Category", labelWidth);
  InsertColumn(list, 1, u"Color", colorWidth);
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  SendDlgItemMessageW(page, IDC_CATEGORY_EDIT, EM_LIMITTEXT, kTypedChars - 1, 0);
  Reload(page);
  return TRUE;
}

void AfterLabelChange(HWND page) {
  Reload(page);
  categoryPage.changed = true;
}

void OnAdd(HWND page) {
  WCHAR label[kTypedChars];
  TrimmedControlText(page, IDC_CATEGORY_EDIT, label, kTypedChars);
  if (!label[0]) return;
  for (int32_t i = 0; i < categoryPage.labelCount; i++) {
    if (CompareTextNoCase(categoryPage.labels[i], label) != 0) continue;
    ShowMessage(page, u"The category label you entered is already in the Category Database!", u"Error", 48);
    return;
  }
  AddDeviceCategory(label);
  AfterLabelChange(page);
  SetDlgItemTextW(page, IDC_CATEGORY_EDIT, u"");
  SetFocus(GetDlgItem(page, IDC_CATEGORY_EDIT));
}

void OnDelete(HWND page) {
  HWND list = List(page);
  const int row = MarkedRow(list);
  if (row < 0 || row >= categoryPage.labelCount) return;
  WCHAR label[kTypedChars] = {};
  LVITEMW item = {};
  item.iSubItem = 0;
  item.pszText = label;
  item.cchTextMax = kTypedChars;
  SendMessageW(list, LVM_GETITEMTEXTW, (WPARAM)row, (LPARAM)&item);
  TrimSpaces(label);
  if (WStrCmp(label, settingsRecord.strdefcategory) == 0) {
    ShowMessage(page,
                u"Cannot remove the selected category, since it is being used as the default category in "
                u"'Settings->Options'",
                u"Error", 48);
    return;
  }
  if (RemoveDeviceCategory(label) == 1) AfterLabelChange(page);
}

LRESULT OnCommand(HWND page, UINT, WPARAM wParam, LPARAM) {
  if (HIWORD(wParam) != BN_CLICKED) return FALSE;
  if (LOWORD(wParam) == IDC_CATEGORY_ADD) OnAdd(page);
  else if (LOWORD(wParam) == IDC_CATEGORY_DELETE) OnDelete(page);
  else return FALSE;
  return TRUE;
}

// The marked row's label in white on a dark blue band, the others black on
// white; after each row its colour cell and the grid lines.
LRESULT DrawRow(NMLVCUSTOMDRAW* draw) {
  const DWORD stage = draw->nmcd.dwDrawStage;
  if (stage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  HWND list = draw->nmcd.hdr.hwndFrom;
  const int row = (int)draw->nmcd.dwItemSpec;
  if (stage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
  if (stage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
    const bool marked = draw->iSubItem == 0 && row == MarkedRow(list);
    draw->clrText = marked ? RGB(255, 255, 255) : RGB(0, 0, 0);
    draw->clrTextBk = marked ? kMarkBand : RGB(255, 255, 255);
    return CDRF_DODEFAULT;
  }
  if (stage != CDDS_ITEMPOSTPAINT || row < 0 || row >= categoryPage.labelCount) return CDRF_DODEFAULT;
  HDC dc = draw->nmcd.hdc;
  for (int column = 0; column < 2; column++) {
    RECT cell = {};
    cell.top = column;
    cell.left = LVIR_BOUNDS;
    SendMessageW(list, LVM_GETSUBITEMRECT, (WPARAM)row, (LPARAM)&cell);
    if (column == 0) cell.right = (int)SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0);
    if (column == 1)
      DrawFilledCell(dc, cell.left + 2, cell.top + 2, cell.right - 2, cell.bottom - 3, categoryPage.table[row].color,
                     RGB(0, 0, 0));
    DrawColorLine(dc, cell.left, cell.top, cell.right, cell.top, kGridLine, 1);
    DrawColorLine(dc, cell.left, cell.bottom - 1, cell.right, cell.bottom - 1, kGridLine, 1);
  }
  return CDRF_DODEFAULT;
}

void Apply() {
  for (int32_t i = 0; i < categoryPage.labelCount; i++) {
    CategoryProps props = {};
    WStrCopy(props.label, kCategoryLabelChars, categoryPage.labels[i]);
    props.color = categoryPage.table[i].color;
    props.reserved = categoryPage.table[i].reserved;
    saveCategoryProps(props);
  }
  loadCategoryProps(&categoryPropsCount, &categoryProps);
  Release();
}

LRESULT OnNotify(HWND page, UINT, WPARAM, LPARAM lParam) {
  const NMHDR* header = (const NMHDR*)lParam;
  if (header->code == NM_CUSTOMDRAW && header->idFrom == IDC_CATEGORY_LIST)
    return AnswerSheet(page, DrawRow((NMLVCUSTOMDRAW*)lParam));
  switch (header->code) {
    case PSN_SETACTIVE:
      if (IsWindowEnabled(GetDlgItem(page, IDC_CATEGORY_EDIT))) SetFocus(GetDlgItem(page, IDC_CATEGORY_EDIT));
      return AnswerSheet(page, 0);
    case PSN_KILLACTIVE:
      if (categoryPage.changed && iconsPageWindow) SendMessageW(iconsPageWindow, MSG_ICONS_RELOAD, 0, 0);
      categoryPage.changed = false;
      return LeavePage(page);
    case PSN_APPLY:
      Apply();
      return AnswerSheet(page, PSNRET_NOERROR);
  }
  return FALSE;
}

LRESULT OnSize(HWND page, UINT, WPARAM, LPARAM lParam) {
  return FitListToPage(page, IDC_CATEGORY_LIST, HIWORD(lParam), 2);
}

LRESULT OnDestroy(HWND page, UINT, WPARAM, LPARAM) {
  SetWindowLongW(List(page), GWL_WNDPROC, (LONG_PTR)categoryPage.oldListProc);
  Release();
  categoryPage = {};
  return FALSE;
}

const MessageRow kCategoryMessages[] = {
    {WM_INITDIALOG, OnInitDialog},
    {WM_COMMAND, OnCommand},
    {WM_NOTIFY, OnNotify},
    {WM_SIZE, OnSize},
    {WM_DESTROY, OnDestroy},
};

}  // namespace

INT_PTR CategoryPageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kCategoryMessages, page, message, wParam, lParam);
}
