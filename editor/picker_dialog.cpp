// Dialog 142: the header with its icons, the add/delete bar, the alphabet
// bar and the list of rows ticked by tapping.
#include "common/dispatch.h"
#include "common/draw_helpers.h"
#include "common/shell_state.h"
#include "editor/picker_rules.h"
#include "editor/picker_state.h"
#include "platform/base/local_heap.h"
#include "platform/base/wstr.h"
#include "platform/controls/button_static.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/shell/shell.h"
#include "platform/shell/sip.h"
#include "platform/user/dialog.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"
#include "resources/bitmap_resources.h"
#include "resources/picker_resources.h"
#include "settings/settings_record.h"
#include "settings/settings_registry.h"

PickerState pickerState;
PickerResults pickerResults;

namespace {

constexpr COLORREF kTickedRow = RGB(181, 193, 213);
constexpr COLORREF kCellFill = RGB(0, 0, 200);
constexpr COLORREF kCellOutline = RGB(0, 0, 100);
constexpr COLORREF kBarLine = RGB(128, 128, 255);
constexpr UINT_PTR kGuardTimer = 1;

// The four small header icons, right to left from the OK icon, with their 192-dpi images.
const struct {
  int id;
  int image;
} kBarIcons[] = {
    {IDC_PICKER_ALPHABET_BAR, IDB_PICKER_ALPHABET},
    {IDC_PICKER_UNTICK_ALL, IDB_PICKER_UNTICK_ALL},
    {IDC_PICKER_TICK_ALL, IDB_PICKER_TICK_ALL},
    {IDC_PICKER_ADD_DELETE_BAR, IDB_PICKER_ADD_DELETE},
};
constexpr int kAddDeleteControls[] = {IDC_PICKER_LABEL, IDC_PICKER_ADD, IDC_PICKER_DELETE};

HWND Item(int id) { return PickerItem(id); }
bool Categories() { return pickerState.request.mode == kPickCategories; }
bool AddDeleteShown() { return Categories() && settingsRecord.adddeletebarshow == 1; }
int Scaled(int pixels) { return shellState.lowDpi == 1 ? pixels : 2 * pixels; }

SIZE BitmapSize(HWND control) {
  HBITMAP bitmap = (HBITMAP)SendMessageW(control, STM_GETIMAGE, IMAGE_BITMAP, 0);
  BITMAP info = {};
  if (bitmap) GetObjectW(bitmap, sizeof(info), &info);
  return {info.bmWidth, info.bmHeight};
}

void AddColumn(int index, const WCHAR* title, int width) {
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  column.pszText = (LPWSTR)title;
  column.cx = width;
  column.iSubItem = index;
  SendMessageW(pickerState.list, LVM_INSERTCOLUMNW, (WPARAM)index, (LPARAM)&column);
}

// ---- layout ----

void LoadIcons() {
  LoadHeaderIcons(pickerState.dialog, IDC_PICKER_OK, IDC_PICKER_CANCEL, &pickerState.icons);
  if (shellState.lowDpi == 1) return;
  for (int i = 0; i < 4; i++) {
    pickerState.barIcons[i] = LoadBitmapW(shellState.hInstance, MAKEINTRESOURCE(kBarIcons[i].image));
    SendMessageW(Item(kBarIcons[i].id), STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)pickerState.barIcons[i]);
  }
}

void PlaceIcons() {
  int x = PlaceHeaderIcons(pickerState.dialog, IDC_PICKER_OK, IDC_PICKER_CANCEL, pickerState.icons);
  const int header = HeaderHeight(pickerState.icons);
  const int medium = shellState.fontMedium.height;
  for (int i = 0; i < 4; i++) {
    const SIZE size = BitmapSize(Item(kBarIcons[i].id));
    x -= (i == 0 ? (int)(1.2 * medium) : medium / 2) + size.cx;
    SetWindowPos(Item(kBarIcons[i].id), nullptr, x, (header - size.cy) / 2, size.cx, size.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void MoveControl(int id, int x, int y, int width, int height) {
  SetWindowPos(Item(id), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The edit takes the bar's width left of the buttons; Delete is not there on
// the newest generation, so Add takes its place.
void PlaceAddDeleteBar(const RECT& client, int top) {
  const RECT add = ControlRectIn(pickerState.dialog, IDC_PICKER_ADD);
  const int height = add.bottom - add.top, width = add.right - add.left;
  const int gap = Scaled(4);
  const int y = top + 3 * shellState.thinPenWidth;
  int x = client.right - gap - width;
  if (shellState.osKind != 3) {
    MoveControl(IDC_PICKER_DELETE, x, y, width, height);
    x -= gap + width;
  }
  MoveControl(IDC_PICKER_ADD, x, y, width, height);
  MoveControl(IDC_PICKER_LABEL, gap, y, x - 2 * gap, height);
}

void ShowAddDeleteControls() {
  const bool shown = AddDeleteShown();
  for (int id : kAddDeleteControls) {
    const bool hidden = !shown || (id == IDC_PICKER_DELETE && shellState.osKind == 3);
    ShowWindow(Item(id), hidden ? SW_HIDE : SW_SHOW);
  }
}

// Sizes the list's last column to the rest of its width (categories) or
// every column to its contents (attendees).
void SizeColumns() {
  RECT list;
  GetClientRect(pickerState.list, &list);
  if (!Categories()) {
    // The list does not scroll sideways: what is too wide ends with "..." at
    // the right edge, the company first, then the address.
    int room = list.right;
    for (int column = 0; column < 4; column++) {
      SendMessageW(pickerState.list, LVM_SETCOLUMNWIDTH, (WPARAM)column, LVSCW_AUTOSIZE);
      const int width = (int)SendMessageW(pickerState.list, LVM_GETCOLUMNWIDTH, (WPARAM)column, 0);
      if (width > room) SendMessageW(pickerState.list, LVM_SETCOLUMNWIDTH, (WPARAM)column, MAKELPARAM(room, 0));
      room -= width < room ? width : room;
    }
    return;
  }
  SendMessageW(pickerState.list, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(list.right - Scaled(10), 0));
}

// Header, add/delete bar, alphabet bar, then the list to the bottom.
void Layout() {
  RECT client;
  GetClientRect(pickerState.dialog, &client);
  PlaceIcons();
  int y = HeaderHeight(pickerState.icons);
  pickerState.addDeleteBar = {};
  pickerState.alphabetBar = {};
  if (AddDeleteShown()) {
    const RECT add = ControlRectIn(pickerState.dialog, IDC_PICKER_ADD);
    const int height = add.bottom - add.top + 6 * shellState.thinPenWidth;
    pickerState.addDeleteBar = {0, y, client.right, y + height};
    PlaceAddDeleteBar(client, y);
    y += height;
  }
  if (settingsRecord.abcbarshow == 1) {
    const int height = shellState.thinPenWidth + (int)(1.5 * shellState.fontSmallBold.height);
    pickerState.alphabetBar = {0, y, client.right, y + height};
    y += height;
  }
  ShowAddDeleteControls();
  MoveControl(IDC_PICKER_LIST, 0, y, client.right, client.bottom - y);
  SizeColumns();
  InvalidateRect(pickerState.dialog, nullptr, TRUE);
}

// ---- painting ----

void PaintAlphabetBar(HDC dc) {
  const RECT& bar = pickerState.alphabetBar;
  const int pen = shellState.thinPenWidth;
  const int w = shellState.workWidth / kAlphabetCells;
  const int height = bar.bottom - bar.top - pen;
  HGDIOBJ oldFont = SelectObject(dc, pickerState.alphabetFont);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  for (int i = 0; i < kAlphabetCells; i++) {
    RECT cell = {i * (w + 1), bar.top + 1, i * (w + 1) + w - pen, bar.top + 1 + height};
    DrawFilledCell(dc, cell.left, cell.top, cell.right, cell.bottom, kCellFill, kCellOutline);
    DrawTextW(dc, kAlphabetCellTexts[i], -1, &cell, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  }
  SelectObject(dc, oldFont);
}

void PaintBarLine(HDC dc, const RECT& bar) {
  const int pen = shellState.thinPenWidth;
  DrawColorLine(dc, 0, bar.bottom - pen, bar.right, bar.bottom - pen, kBarLine, pen);
}

LRESULT OnPaint(HWND dialog, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  PaintHeader(dc, dialog, pickerState.icons);
  if (!IsRectEmpty(&pickerState.addDeleteBar)) PaintBarLine(dc, pickerState.addDeleteBar);
  if (!IsRectEmpty(&pickerState.alphabetBar)) {
    PaintAlphabetBar(dc);
    PaintBarLine(dc, pickerState.alphabetBar);
  }
  EndPaint(dialog, &ps);
  return TRUE;
}

// Ticked rows in their own colour, without the list's selection look.
LRESULT DrawRow(NMLVCUSTOMDRAW* draw) {
  if (draw->nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
  if (draw->nmcd.dwDrawStage != CDDS_ITEMPREPAINT) return CDRF_DODEFAULT;
  const bool ticked = (draw->nmcd.uItemState & CDIS_SELECTED) != 0;
  draw->nmcd.uItemState &= ~(UINT)(CDIS_SELECTED | CDIS_FOCUS);
  draw->clrText = RGB(0, 0, 0);
  draw->clrTextBk = ticked ? kTickedRow : RGB(255, 255, 255);
  return CDRF_DODEFAULT;
}

// ---- the list's own stylus ----

void RowTapped(int row) {
  SetRowTicks(row, !RowTicked(row));
  if (!AddDeleteShown()) return;
  WCHAR label[kCategoryLabelChars];
  RowText(row, 1, label, kCategoryLabelChars);
  SetWindowTextW(Item(IDC_PICKER_LABEL), label);
  EnableWindow(Item(IDC_PICKER_DELETE), TRUE);
}

LRESULT ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam != kGuardTimer) break;
      KillTimer(list, kGuardTimer);
      pickerState.guard = 0;
      return 0;
    case WM_LBUTTONDBLCLK:
      return 0;
    case WM_LBUTTONDOWN: {
      RECT client;
      GetClientRect(list, &client);
      LVHITTESTINFO hit = {};
      hit.pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (!PtInRect(&client, hit.pt)) break;  // the scroll bar's
      if (pickerState.guard) return 0;
      const int row = (int)SendMessageW(list, LVM_HITTEST, 0, (LPARAM)&hit);
      if (row >= 0) RowTapped(row);
      return 0;
    }
    case WM_KEYDOWN:
      // The pad scrolls; moving the list's selection would clear the ticks.
      if (wParam == VK_UP || wParam == VK_DOWN) {
        SendMessageW(list, LVM_SCROLL, 0, wParam == VK_UP ? -1 : 1);
        return 0;
      }
      break;
  }
  return CallWindowProcW(pickerState.listProc, list, message, wParam, lParam);
}

// ---- alphabet bar ----

// The first row whose label (or file-as name) begins with the letter goes
// to the top, as far as the list scrolls.
void JumpToLetter(WCHAR letter) {
  ShowBusyCursor(TRUE);
  WCHAR text[200];
  for (int row = 0; row < pickerState.rowCount; row++) {
    RowText(row, 1, text, 200);
    if (!StartsWithLetter(text, letter)) continue;
    RECT first = {LVIR_BOUNDS, 0, 0, 0};
    SendMessageW(pickerState.list, LVM_GETITEMRECT, 0, (LPARAM)&first);
    const int top = (int)SendMessageW(pickerState.list, LVM_GETTOPINDEX, 0, 0);
    SendMessageW(pickerState.list, LVM_SCROLL, 0, (row - top) * (first.bottom - first.top));
    break;
  }
  ShowBusyCursor(FALSE);
}

// The tap counts anywhere in the bar's height (the cells fill it).
LRESULT OnStylusDown(HWND, UINT, WPARAM, LPARAM lParam) {
  const RECT& bar = pickerState.alphabetBar;
  const int x = GET_X_LPARAM(lParam), y = GET_Y_LPARAM(lParam);
  if (IsRectEmpty(&bar) || y < bar.top || y >= bar.bottom) return TRUE;
  const int cell = AlphabetCellAt(x, shellState.workWidth / kAlphabetCells);
  if (cell < 0) return TRUE;
  int index = pickerState.letterIndex;
  const WCHAR letter = ChooseAlphabetLetter(cell, pickerState.alphabetCell, &index);
  pickerState.alphabetCell = cell;
  pickerState.letterIndex = index;
  JumpToLetter(letter);
  return TRUE;
}

// ---- closing ----

void SaveBarSettings() {
  setRegDword(u"abcbarshow", settingsRecord.abcbarshow);
  setRegDword(u"adddeletebarshow", settingsRecord.adddeletebarshow);
  flushSettingsKey();
}

void EndPicker(INT_PTR result) {
  SaveBarSettings();
  SipShowIM(SIPF_OFF);
  EndDialog(pickerState.dialog, result);
}

void KeepResults() {
  pickerResults.text = JoinTicked(1);
  if (Categories()) return;
  long* contacts = (long*)LocalAlloc(LPTR, (size_t)(pickerState.rowCount + 1) * sizeof(long));
  if (!contacts) return;
  int32_t count = 0;
  for (int row = 0; row < pickerState.rowCount; row++) {
    if (!RowTicked(row)) continue;
    LVITEMW item = {};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    SendMessageW(pickerState.list, LVM_GETITEMW, 0, (LPARAM)&item);
    contacts[count++] = (long)item.lParam;
  }
  pickerResults.contacts = contacts;
  pickerResults.contactCount = count;
}

// ---- messages ----

void SetUpList() {
  pickerState.list = Item(IDC_PICKER_LIST);
  SendMessageW(pickerState.list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  for (HWND child = GetWindow(pickerState.dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    SendMessageW(child, WM_SETFONT, (WPARAM)shellState.fontMedium.font, FALSE);
  if (Categories()) {
    AddColumn(0, u"Blank", Scaled(10));
    AddColumn(1, u"Label", 0);
  } else {
    const WCHAR* titles[] = {u"", u"Name", u"Email", u"Company"};
    for (int i = 0; i < 4; i++) AddColumn(i, titles[i], 0);
  }
  pickerState.listProc = (WNDPROC)SetWindowLongPtrW(pickerState.list, GWL_WNDPROC, (LONG_PTR)ListProc);
}

LRESULT OnInitDialog(HWND dialog, UINT, WPARAM, LPARAM) {
  pickerState.dialog = dialog;
  SetWindowTextW(dialog, Categories() ? u"Categories" : u"Attendees");
  SizeEditorDialog(dialog);
  getRegDword(u"abcbarshow", &settingsRecord.abcbarshow);
  getRegDword(u"adddeletebarshow", &settingsRecord.adddeletebarshow);
  LoadIcons();
  int32_t height = 0;
  pickerState.alphabetFont = CreateTahomaFont(9, FW_BOLD, &height);
  SetUpList();
  if (Categories()) {
    LoadCategoryRows();
    FillCategoryRows(nullptr);
  } else {
    ShowBusyCursor(TRUE);
    FillContactRows();
    ShowBusyCursor(FALSE);
    ShowWindow(Item(IDC_PICKER_ADD_DELETE_BAR), SW_HIDE);
  }
  Layout();
  // Keeps the tap that opened the picker from ticking a row.
  pickerState.guard = 1;
  SetTimer(pickerState.list, kGuardTimer, 1000, nullptr);
  return TRUE;
}

LRESULT OnCommand(HWND, UINT, WPARAM wParam, LPARAM) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  switch (id) {
    case IDC_PICKER_OK:
    case IDOK:
      if (id == IDOK || code == STN_CLICKED) {
        KeepResults();
        EndPicker(1);
      }
      return TRUE;
    case IDC_PICKER_CANCEL:
      if (code == STN_CLICKED) EndPicker(0);
      return TRUE;
    case IDCANCEL:
      EndPicker(0);
      return TRUE;
    case IDC_PICKER_TICK_ALL:
    case IDC_PICKER_UNTICK_ALL:
      if (code == STN_CLICKED) SetRowTicks(-1, id == IDC_PICKER_TICK_ALL);
      return TRUE;
    case IDC_PICKER_ALPHABET_BAR:
      if (code == STN_CLICKED) {
        settingsRecord.abcbarshow = settingsRecord.abcbarshow == 1 ? 0 : 1;
        Layout();
      }
      return TRUE;
    case IDC_PICKER_ADD_DELETE_BAR:
      if (code == STN_CLICKED && Categories()) {
        settingsRecord.adddeletebarshow = settingsRecord.adddeletebarshow == 1 ? 0 : 1;
        Layout();
      }
      return TRUE;
    case IDC_PICKER_LABEL:
      if (code == EN_CHANGE) EnableWindow(Item(IDC_PICKER_ADD), GetWindowTextLengthW(Item(IDC_PICKER_LABEL)) > 0);
      if (code == EN_SETFOCUS) SipShowIM(SIPF_ON);  // a label is typed
      return TRUE;
    case IDC_PICKER_ADD:
      if (code == BN_CLICKED && AddTypedLabel()) SizeColumns();
      return TRUE;
    case IDC_PICKER_DELETE:
      if (code == BN_CLICKED && DeleteTypedLabel()) SizeColumns();
      return TRUE;
  }
  return FALSE;
}

LRESULT OnNotify(HWND dialog, UINT, WPARAM, LPARAM lParam) {
  NMHDR* header = (NMHDR*)lParam;
  if (header->idFrom != IDC_PICKER_LIST || header->code != NM_CUSTOMDRAW) return FALSE;
  SetWindowLongPtrW(dialog, DWL_MSGRESULT, (LONG_PTR)DrawRow((NMLVCUSTOMDRAW*)lParam));
  return TRUE;
}

SHACTIVATEINFO activateInfo = {sizeof(SHACTIVATEINFO), nullptr, 0, 0, 0, 0};

// The whole stack follows the new screen, not only the list's bottom: on a
// turned screen the list would otherwise keep the old width.
LRESULT OnSettingChange(HWND dialog, UINT, WPARAM wParam, LPARAM lParam) {
  FollowSettingChange(dialog, wParam, lParam, &activateInfo);
  Layout();
  return TRUE;
}

LRESULT OnActivate(HWND dialog, UINT, WPARAM wParam, LPARAM lParam) {
  SHHandleWMActivate(dialog, wParam, lParam, &activateInfo, 0);
  return FALSE;
}

LRESULT OnDestroy(HWND, UINT, WPARAM, LPARAM) {
  KillTimer(pickerState.list, kGuardTimer);
  FreeHeaderIcons(&pickerState.icons);
  for (HBITMAP& bitmap : pickerState.barIcons) {
    if (bitmap) DeleteObject(bitmap);
    bitmap = nullptr;
  }
  if (pickerState.alphabetFont) DeleteObject(pickerState.alphabetFont);
  pickerState.alphabetFont = nullptr;
  pickerState.dialog = nullptr;
  return TRUE;
}

const MessageRow kPickerMessages[] = {
    {WM_INITDIALOG, OnInitDialog},         {WM_PAINT, OnPaint},       {WM_COMMAND, OnCommand},
    {WM_NOTIFY, OnNotify},                 {WM_LBUTTONDOWN, OnStylusDown},
    {WM_SETTINGCHANGE, OnSettingChange},   {WM_ACTIVATE, OnActivate}, {WM_DESTROY, OnDestroy},
};

INT_PTR PickerProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kPickerMessages, dialog, message, wParam, lParam);
}

void FreeResults() {
  if (pickerResults.text) LocalFree(pickerResults.text);
  if (pickerResults.contacts) LocalFree(pickerResults.contacts);
  pickerResults = {};
}

}  // namespace

HWND PickerItem(int id) { return GetDlgItem(pickerState.dialog, id); }

int32_t RunPicker(const PickerRequest& request) {
  FreeResults();
  pickerState = {};
  pickerState.request = request;
  pickerState.alphabetCell = -1;
  if (request.mode == kPickCategories && request.categories) {
    const size_t bytes = (WStrLen(request.categories) + 1) * sizeof(WCHAR);
    pickerState.categories = (WCHAR*)LocalAlloc(LPTR, bytes);
    if (pickerState.categories) WStrCopy(pickerState.categories, bytes / sizeof(WCHAR), request.categories);
  }
  HWND owner = editorState.dialog ? editorState.dialog : shellState.hwndMain;
  const INT_PTR result = DialogBoxParamW(shellState.hInstance, MAKEINTRESOURCE(IDD_PICKER), owner, PickerProc, 0);
  if (pickerState.categories) LocalFree(pickerState.categories);
  delete[] pickerState.labels;
  pickerState.categories = nullptr;
  pickerState.labels = nullptr;
  pickerState.rowCount = 0;
  return result == 1 ? 1 : 0;
}

void RaisePicker() {
  if (pickerState.dialog) SetWindowPos(pickerState.dialog, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void DumpPickerState(DumpWriter* writer) {
  if (!pickerState.dialog) return;
  DumpBeginObject(writer, "picker");
  DumpInt(writer, "mode", pickerState.request.mode);
  DumpInt(writer, "guard", pickerState.guard);
  DumpInt(writer, "rowCount", pickerState.rowCount);
  DumpInt(writer, "alphabetCell", pickerState.alphabetCell);
  DumpInt(writer, "letterIndex", pickerState.letterIndex);
  DumpInt(writer, "abcbarshow", settingsRecord.abcbarshow);
  DumpInt(writer, "adddeletebarshow", settingsRecord.adddeletebarshow);
  const RECT& bar = pickerState.alphabetBar;
  DumpBeginList(writer, "alphabetBar");
  for (LONG v : {bar.left, bar.top, bar.right, bar.bottom}) DumpInt(writer, nullptr, v);
  DumpEnd(writer);
  DumpEnd(writer);
}
