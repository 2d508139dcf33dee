#include "common/message_dialog.h"

#include <algorithm>

#include "common/dispatch.h"
#include "common/draw_helpers.h"
#include "common/shell_state.h"
#include "platform/base/wstr.h"
#include "platform/controls/button_static.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/user.h"
#include "resources/bitmap_resources.h"
#include "resources/dialog_resources.h"

namespace {

constexpr COLORREF kTitleColor = RGB(0, 0, 150);
constexpr COLORREF kMagenta = RGB(255, 0, 255);

// Button sets, the flags without the icon and default-button parts.
enum ButtonSet { kOk = 0, kOkCancel = 1, kYesNoCancel = 3, kYesNo = 4 };

struct MessageDialog {
  WCHAR message[kMessageTextChars];
  WCHAR caption[kMessageCaptionChars];
  int buttons;
  bool icon;
  bool secondDefault;
  HBITMAP iconBitmap;
  SIZE iconSize;
  HFONT titleFont;
  HFONT textFont;
  HFONT checkFont;
  int32_t h;  // the title font's pixel height
  HBRUSH white;
  HBRUSH title;
  HWND window;
  int top;  // where it first stood, screen pixels
};

// The message dialogs that are up, the newest last (one may ask over another).
constexpr int kMaxOpenMessages = 8;
MessageDialog* openMessages[kMaxOpenMessages];
int openMessageCount = 0;

// Null until OnInit has stored the record.
MessageDialog* StateOf(HWND dialog) { return (MessageDialog*)GetWindowLongW(dialog, DWL_USER); }

// Peels the parts off from the largest down; the order matters, because 256 alone would also pass
// the icon test. For 308, 256 sets the second default, the remaining 52 sets the icon, and 4 is
// left, which is kYesNo.
void DecodeFlags(unsigned int flags, MessageDialog* d) {
  d->secondDefault = flags >= 256;
  if (d->secondDefault) flags -= 256;
  d->icon = flags >= 48;
  if (d->icon) flags -= 48;
  d->buttons = (int)flags;
}

// The OK and Cancel controls are reused under other labels, so the result depends on the button
// set: the Cancel control answers IDNO in a Yes/No box. 0 means the control is not an answering
// button.
int ResultOf(const MessageDialog* d, int control) {
  bool yes = d->buttons == kYesNoCancel || d->buttons == kYesNo;
  switch (control) {
    case IDC_MESSAGE_OK:
      return yes ? IDYES : IDOK;
    case IDC_MESSAGE_CANCEL:
      return d->buttons == kYesNo ? IDNO : IDCANCEL;
    case IDC_MESSAGE_NO:
      return IDNO;
  }
  return 0;
}

// The child's rectangle in the dialog's client coordinates, the system MoveWindow expects for a
// child.
RECT ChildRect(HWND dialog, int id) {
  RECT r = {};
  HWND child = GetDlgItem(dialog, id);
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, dialog, (LPPOINT)&r, 2);
  return r;
}

// Moves the control without resizing or repainting it.
void MoveChild(HWND dialog, int id, int x, int y) {
  RECT r = ChildRect(dialog, id);
  MoveWindow(GetDlgItem(dialog, id), x, y, r.right - r.left, r.bottom - r.top, FALSE);
}

// Settles captions, visibility, the default button and horizontal places only; LayOut later
// changes the tops and keeps each left edge. OK/Cancel and Yes/No keep the horizontal places of
// the dialog template.
void PlaceButtons(HWND dialog, MessageDialog* d, int width) {
  RECT ok = ChildRect(dialog, IDC_MESSAGE_OK);
  int b = ok.right - ok.left;
  if (d->buttons != kOk) ShowWindow(GetDlgItem(dialog, IDC_MESSAGE_CANCEL), SW_SHOW);
  if (d->buttons == kOk) MoveChild(dialog, IDC_MESSAGE_OK, (width - b) / 2, ok.top);
  if (d->buttons == kYesNoCancel) {
    // Four equal gaps around three buttons as wide as OK: width 240 and buttons of 60 give g = 15
    // and left edges 15, 90 and 165, leaving 15 at the right.
    int g = (width - 3 * b) / 4;
    MoveChild(dialog, IDC_MESSAGE_OK, g, ok.top);
    MoveChild(dialog, IDC_MESSAGE_NO, b + 2 * g, ok.top);
    MoveChild(dialog, IDC_MESSAGE_CANCEL, 2 * b + 3 * g, ok.top);
    ShowWindow(GetDlgItem(dialog, IDC_MESSAGE_NO), SW_SHOW);
    SetDlgItemTextW(dialog, IDC_MESSAGE_OK, u"Yes");
  }
  if (d->buttons == kYesNo) {
    SetDlgItemTextW(dialog, IDC_MESSAGE_OK, u"Yes");
    SetDlgItemTextW(dialog, IDC_MESSAGE_CANCEL, u"No");
  }
  if (d->secondDefault) {
    // The styles change only the look of the buttons; DM_SETDEFID is what tells the dialog manager
    // which one Enter presses.
    SendDlgItemMessageW(dialog, IDC_MESSAGE_OK, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SendDlgItemMessageW(dialog, IDC_MESSAGE_CANCEL, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    SendMessageW(dialog, DM_SETDEFID, IDC_MESSAGE_CANCEL, 0);
  }
}

// The text's place from its wrapped height, the buttons below it, and the
// dialog's height from the buttons.
void LayOut(HWND dialog, MessageDialog* d, int width) {
  int h = d->h;
  // The icon is painted at x = h, so the text starts half an h after it. Either way the text ends
  // h / 2 short of the right edge. The top, 2.5 h, leaves half an h below the title strip, which
  // is 2 h high.
  int left = d->icon ? d->iconSize.cx + (int)(1.5 * h) : h / 2;
  int textWidth = d->icon ? width - 2 * h - d->iconSize.cx : width - h;
  int top = (int)(2.5 * h);
  RECT measure = {0, 0, textWidth, 0};
  HDC dc = GetDC(dialog);
  // Measuring needs the same font the text control was given, or the wrapped height would not
  // match what it draws.
  HGDIOBJ old = SelectObject(dc, d->textFont);
  DrawTextW(dc, d->message, -1, &measure, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  int textHeight = measure.bottom - measure.top;
  MoveWindow(GetDlgItem(dialog, IDC_MESSAGE_TEXT), left, top, textWidth, textHeight, FALSE);

  // One h below the text, or one h below the icon if that is lower; the icon spans 3 h to 3 h +
  // its height. With h 13, text height 16 and icon height 32, the text asks for 16 + 13 + 32 = 61
  // and the icon for 84, so 84 wins.
  int buttonsTop = textHeight + h + (int)(2.5 * h);
  if (d->icon && buttonsTop < d->iconSize.cy + 4 * h) buttonsTop = d->iconSize.cy + 4 * h;
  int buttonsBottom = buttonsTop;
  // Hidden buttons are moved and measured too; the tallest sets the dialog's height.
  for (int id : {IDC_MESSAGE_OK, IDC_MESSAGE_NO, IDC_MESSAGE_CANCEL}) {
    RECT r = ChildRect(dialog, id);
    MoveChild(dialog, id, r.left, buttonsTop);
    if (buttonsTop + (r.bottom - r.top) > buttonsBottom) buttonsBottom = buttonsTop + (r.bottom - r.top);
  }

  RECT frame;
  GetWindowRect(dialog, &frame);
  int height = buttonsBottom + h;
  // The resize must come before RoundWindowRegion, which reads the window's current size to find
  // the corners.
  MoveWindow(dialog, frame.left, frame.top, frame.right - frame.left, height, FALSE);
  HRGN shape = CreateRectRgn(0, 0, frame.right - frame.left, height);
  RoundWindowRegion(dialog, shape);
  // The system owns the region after this call, so it is not deleted here.
  SetWindowRgn(dialog, shape, TRUE);
}

INT_PTR OnInit(HWND dialog, UINT, WPARAM, LPARAM lParam) {
  MessageDialog* d = (MessageDialog*)lParam;
  SetWindowLongW(dialog, DWL_USER, (LONG_PTR)d);
  int low = shellState.lowDpi;
  d->iconBitmap = LoadBitmapW(nullptr, MAKEINTRESOURCE(low ? IDB_MESSAGE_ICON_LOWDPI : IDB_MESSAGE_ICON));
  BITMAP info = {};
  if (d->iconBitmap && GetObjectW(d->iconBitmap, sizeof(info), &info)) d->iconSize = {info.bmWidth, info.bmHeight};
  d->titleFont = CreateTahomaFont(10, FW_BOLD, &d->h);
  d->textFont = CreateTahomaFont(10, FW_NORMAL, nullptr);
  d->checkFont = CreateTahomaFont(8, FW_NORMAL, nullptr);
  d->white = CreateSolidBrush(RGB(255, 255, 255));
  d->title = CreateSolidBrush(kTitleColor);

  SetWindowTextW(dialog, d->caption);  // drawn by the dialog itself; named in the window list
  SetDlgItemTextW(dialog, IDC_MESSAGE_TEXT, d->message);
  SendDlgItemMessageW(dialog, IDC_MESSAGE_TEXT, WM_SETFONT, (WPARAM)d->textFont, FALSE);
  SendDlgItemMessageW(dialog, IDC_MESSAGE_DONT_SHOW, WM_SETFONT, (WPARAM)d->checkFont, FALSE);
  RECT client;
  GetClientRect(dialog, &client);
  PlaceButtons(dialog, d, client.right);
  LayOut(dialog, d, client.right);
  SetFocus(GetDlgItem(dialog, d->secondDefault ? IDC_MESSAGE_CANCEL : IDC_MESSAGE_OK));
  RECT frame;
  GetWindowRect(dialog, &frame);
  d->window = dialog;
  d->top = frame.top;
  if (openMessageCount < kMaxOpenMessages) openMessages[openMessageCount++] = d;
  return FALSE;  // the focus is set
}

// Paints back to front: white ground, title strip, caption, icon, then the frame, which would
// otherwise be covered at the top by the strip.
INT_PTR OnPaint(HWND dialog, UINT, WPARAM, LPARAM) {
  MessageDialog* d = StateOf(dialog);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(dialog, &paint);
  RECT client;
  GetClientRect(dialog, &client);
  FillRect(dc, &client, d->white);
  RECT strip = {0, 0, client.right, 2 * d->h};
  FillRect(dc, &strip, d->title);
  HGDIOBJ oldFont = SelectObject(dc, d->titleFont);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(255, 255, 255));
  DrawTextW(dc, d->caption, -1, &strip, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, oldFont);
  if (d->icon && d->iconBitmap)
    TransparentImage(dc, d->h, 3 * d->h, d->iconSize.cx, d->iconSize.cy, d->iconBitmap, 0, 0, d->iconSize.cx,
                     d->iconSize.cy, kMagenta);
  DrawRoundFrame(dc, 0, 0, client.right, client.bottom, shellState.thickPenWidth);
  EndPaint(dialog, &paint);
  return TRUE;
}

INT_PTR OnColor(HWND dialog, UINT, WPARAM wParam, LPARAM) {
  MessageDialog* d = StateOf(dialog);
  HDC dc = (HDC)wParam;
  SetTextColor(dc, RGB(0, 0, 0));
  SetBkColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  // The dialog keeps ownership of the brush, so one brush serves every colour message until
  // OnDestroy.
  return (INT_PTR)d->white;
}

INT_PTR OnCommand(HWND dialog, UINT, WPARAM wParam, LPARAM) {
  MessageDialog* d = StateOf(dialog);
  int id = LOWORD(wParam);
  // Enter and Escape from the dialog manager stand for the default and the
  // cancelling button; Yes/No has no cancelling button.
  if (id == IDOK) id = d->secondDefault ? IDC_MESSAGE_CANCEL : IDC_MESSAGE_OK;
  if (id == IDCANCEL) {
    // Swallows Escape, so a Yes/No box closes only on an explicit answer.
    if (d->buttons == kYesNo) return TRUE;
    id = d->buttons == kOk ? IDC_MESSAGE_OK : IDC_MESSAGE_CANCEL;
  }
  int result = ResultOf(d, id);
  // Other controls, such as the "don't show" box, give no result and leave the dialog open.
  if (!result) return FALSE;
  EndDialog(dialog, result);
  return TRUE;
}

INT_PTR OnDestroy(HWND dialog, UINT, WPARAM, LPARAM) {
  MessageDialog* d = StateOf(dialog);
  for (int i = 0; i < openMessageCount; i++)
    if (openMessages[i] == d) {
      for (int j = i + 1; j < openMessageCount; j++) openMessages[j - 1] = openMessages[j];
      openMessageCount--;
      break;
    }
  HGDIOBJ objects[] = {d->titleFont, d->textFont, d->checkFont, d->white, d->title, d->iconBitmap};
  for (HGDIOBJ object : objects)
    if (object) DeleteObject(object);
  return FALSE;
}

const MessageRow kHandlers[] = {
    {WM_INITDIALOG, OnInit},
    {WM_PAINT, OnPaint},
    {WM_CTLCOLORSTATIC, OnColor},
    {WM_CTLCOLORBTN, OnColor},
    {WM_CTLCOLORDLG, OnColor},
    {WM_COMMAND, OnCommand},
    {WM_DESTROY, OnDestroy},
};

INT_PTR MessageDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Until WM_INITDIALOG the dialog has no call record to answer from.
  if (!StateOf(dialog) && message != WM_INITDIALOG) return FALSE;
  return Dispatch(kHandlers, dialog, message, wParam, lParam);
}

}  // namespace

// When set, it replaces the dialog entirely: ShowMessage passes its arguments on untouched and
// returns the recorder's answer.
int (*messageRecorder)(HWND owner, const WCHAR* message, const WCHAR* caption, unsigned int flags) = nullptr;

// Null texts become empty and long ones are cut to the record's buffers. A dialog that could not
// be created returns 0 or -1, and both come back as 0.
int ShowMessage(HWND owner, const WCHAR* message, const WCHAR* caption, unsigned int flags) {
  if (messageRecorder) return messageRecorder(owner, message, caption, flags);
  MessageDialog d = {};
  WStrCopy(d.message, kMessageTextChars, message ? message : u"");
  WStrCopy(d.caption, kMessageCaptionChars, caption ? caption : u"");
  DecodeFlags(flags, &d);
  INT_PTR result = DialogBoxParamW(nullptr, MAKEINTRESOURCE(IDD_MESSAGE), owner, MessageDialogProc, (LPARAM)&d);
  return result > 0 ? (int)result : 0;
}

void RaisePopupOverView(HWND popup, int top) {
  RECT frame, work;
  GetWindowRect(popup, &frame);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const int bottom = work.top + shellState.workHeight;
  const int y = std::max((int)work.top, std::min(top, bottom - (int)(frame.bottom - frame.top)));
  SetWindowPos(popup, HWND_TOP, frame.left, y, 0, 0, SWP_NOSIZE);
}

void RaiseMessageDialogs() {
  for (int i = 0; i < openMessageCount; i++) RaisePopupOverView(openMessages[i]->window, openMessages[i]->top);
}

// Expects region to be the full window rectangle. XOR removes a piece only where the region covers
// it and would add it elsewhere, so a second call on the same region would restore the corners. In
// a window 200 wide, row 0 loses x 0-4 and 195-199.
void RoundWindowRegion(HWND window, HRGN region) {
  RECT frame;
  GetWindowRect(window, &frame);
  int w = frame.right - frame.left;
  int h = frame.bottom - frame.top;
  // Rows 0-4 from each corner lose 5, 3, 2, 1 and 1 pixels.
  static const int kStep[5] = {5, 3, 2, 1, 1};
  HRGN cut = CreateRectRgn(0, 0, 0, 0);
  for (int row = 0; row < 5; row++) {
    int n = kStep[row];
    const RECT pieces[4] = {{0, row, n, row + 1},
                            {w - n, row, w, row + 1},
                            {0, h - 1 - row, n, h - row},
                            {w - n, h - 1 - row, w, h - row}};
    for (const RECT& r : pieces) {
      SetRectRgn(cut, r.left, r.top, r.right, r.bottom);
      CombineRgn(region, region, cut, RGN_XOR);
    }
  }
  DeleteObject(cut);
}

void DrawRoundFrame(HDC dc, int left, int top, int right, int bottom, int penWidth) {
  // The outline's outer pixels follow the shape's edge: a pen pixel run
  // covers [x - w/2, x - w/2 + w), so points sit w/2 inside on the left and
  // top and (w - 1)/2 inside the last pixel on the right and bottom.
  static const POINT kStair[5] = {{0, 5}, {1, 3}, {2, 2}, {3, 1}, {5, 0}};
  int in = penWidth / 2;
  int x0 = left + in, y0 = top + in;
  // With pen width 3 and right 100, x1 is 98 and the pen covers 97 to 99, ending on the last pixel
  // inside.
  int x1 = right - 1 - (penWidth - 1) / 2, y1 = bottom - 1 - (penWidth - 1) / 2;
  // Five points for each of four corners, plus the closing one. Alternate corners run through the
  // steps backwards, which keeps the path clockwise without crossing itself.
  POINT points[21];
  int n = 0;
  for (int i = 0; i < 5; i++) points[n++] = {x0 + kStair[i].x, y0 + kStair[i].y};
  for (int i = 4; i >= 0; i--) points[n++] = {x1 - kStair[i].x, y0 + kStair[i].y};
  for (int i = 0; i < 5; i++) points[n++] = {x1 - kStair[i].x, y1 - kStair[i].y};
  for (int i = 4; i >= 0; i--) points[n++] = {x0 + kStair[i].x, y1 - kStair[i].y};
  points[n++] = points[0];
  HPEN pen = CreatePen(PS_SOLID, penWidth, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  Polyline(dc, points, n);
  SelectObject(dc, old);
  DeleteObject(pen);
}
