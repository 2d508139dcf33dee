#include "editor/editor_header.h"

#include "common/draw_helpers.h"
#include "common/shell_layout.h"
#include "common/shell_state.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/shell/shell.h"
#include "platform/user/dialog.h"
#include "platform/user/user.h"
#include "resources/bitmap_resources.h"

namespace {

constexpr COLORREF kHeaderFill = RGB(255, 255, 180);
constexpr COLORREF kHeaderLine = RGB(128, 128, 255);
constexpr COLORREF kTitleText = RGB(0, 0, 150);

}  // namespace

void SizeEditorDialog(HWND dialog) {
  SHINITDLGINFO info = {SHIDIM_FLAGS, dialog, SHIDIF_SIZEDLGFULLSCREEN};
  SHInitDialog(&info);
  SetWindowPos(dialog, nullptr, 0, 0, shellState.workWidth, shellState.workHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FollowSettingChange(HWND dialog, WPARAM wParam, LPARAM lParam, SHACTIVATEINFO* activateInfo) {
  SHHandleWMSettingChange(dialog, wParam, lParam, activateInfo);
  // The main window may hear of the new screen after the dialog: the work
  // area is read afresh here rather than taken from its last computation.
  ComputeWorkSize();
  SizeEditorDialog(dialog);
}

// At low dpi the ok and cancel handles are not written, so the struct must come in with both null;
// FreeHeaderIcons deletes whatever they hold.
void LoadHeaderIcons(HWND dialog, int okId, int cancelId, HeaderIcons* icons) {
  if (shellState.lowDpi != 1) {
    icons->ok = LoadBitmapW(shellState.hInstance, MAKEINTRESOURCE(IDB_OK));
    icons->cancel = LoadBitmapW(shellState.hInstance, MAKEINTRESOURCE(IDB_CANCEL));
    SendDlgItemMessageW(dialog, okId, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)icons->ok);
    SendDlgItemMessageW(dialog, cancelId, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)icons->cancel);
  }
  // Asking the control covers both cases, the bitmap just set and the template's own image. With
  // neither, the size is 0 x 0.
  HBITMAP ok = (HBITMAP)SendDlgItemMessageW(dialog, okId, STM_GETIMAGE, IMAGE_BITMAP, 0);
  BITMAP info = {};
  if (ok) GetObjectW(ok, sizeof(info), &info);
  icons->okSize = {info.bmWidth, info.bmHeight};
}

// Nulling the handles makes a second call do nothing. The template's images are not stored in
// icons and so are not deleted here.
void FreeHeaderIcons(HeaderIcons* icons) {
  for (HBITMAP* bitmap : {&icons->ok, &icons->cancel}) {
    if (*bitmap) DeleteObject(*bitmap);
    *bitmap = nullptr;
  }
}

int PlaceHeaderIcons(HWND dialog, int okId, int cancelId, const HeaderIcons& icons) {
  RECT client;
  GetClientRect(dialog, &client);
  const int w = icons.okSize.cx;
  const int h = icons.okSize.cy;
  const int y = client.top + shellState.thinPenWidth;
  // With client.right 480 and w 40, cancelX is 480 - 10 - 40 = 430 and okX is 430 - 60 = 370,
  // which leaves half an icon's width between the two.
  const int cancelX = client.right - w / 4 - w;
  const int okX = cancelX - (int)(1.5 * w);
  SetWindowPos(GetDlgItem(dialog, cancelId), nullptr, cancelX, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  SetWindowPos(GetDlgItem(dialog, okId), nullptr, okX, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  return okX;
}

int HeaderHeight(const HeaderIcons& icons) { return 3 * shellState.thinPenWidth + icons.okSize.cy; }

void PaintHeader(HDC dc, HWND dialog, const HeaderIcons& icons) {
  RECT client;
  GetClientRect(dialog, &client);
  FillRect(dc, &client, (HBRUSH)GetStockObject(WHITE_BRUSH));
  const int pen = shellState.thinPenWidth;
  RECT band = {0, 0, client.right, HeaderHeight(icons)};
  HBRUSH fill = CreateSolidBrush(kHeaderFill);
  FillRect(dc, &band, fill);
  DeleteObject(fill);
  DrawColorLine(dc, 0, band.bottom - pen, client.right, band.bottom - pen, kHeaderLine, pen);
  HGDIOBJ oldFont = SelectObject(dc, shellState.fontMediumBold.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kTitleText);
  RECT text = {shellState.fontMediumBold.height / 2, 0, client.right, band.bottom};
  WCHAR title[64];
  GetWindowTextW(dialog, title, 64);
  DrawTextW(dc, title, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  SelectObject(dc, oldFont);
}
