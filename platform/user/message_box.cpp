// MessageBoxW as a dialog built at run time: a title strip, an optional icon,
// the word-wrapped message and a centred row of buttons. MessageBeep only
// counts (the handheld's sound is not reproduced).
#include "platform/user/message_box.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "platform/base/device.h"
#include "platform/base/wstr.h"
#include "platform/controls/button_static.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog_internal.h"
#include "platform/user/user.h"

namespace {

// Turns the message box type into a button list and a computed layout, then runs them as a modal
// dialog from a template in memory. MessageBoxW passes its Box as the init parameter; BoxProc
// keeps that pointer in DWL_USER and uses it for painting and commands. Box and template live on
// the stack of MessageBoxW, which works because the dialog call returns only when the box is
// closed. The message and buttons are child controls, while the title strip and icon are painted.
// Beeps are a separate atomic count.
std::atomic<int> beeps{0};

// Template pixels (96 dpi).
const int kMargin = 8, kTitleHeight = 20, kIconSize = 32, kButtonWidth = 56, kButtonHeight = 22, kGap = 8;
// Differs from the button ids, so a command from the text control would match no button and be
// ignored.
const int kTextId = 0xFFFF;

// buttons holds ids in screen order from left to right. defaultButton is one of those ids, not an
// index.
struct Box {
  const WCHAR* caption;
  UINT type;
  std::vector<int> buttons;
  int defaultButton;
};

// The list is never empty, since unknown types fall back to OK; MessageBoxW relies on this when it
// takes entry 0. The default button is counted in this order.
std::vector<int> ButtonsOf(UINT type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE: return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL: return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO: return {IDYES, IDNO};
    case MB_RETRYCANCEL: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
  }
}

// Covers the ids ButtonsOf can return; another id would give a blank button.
const WCHAR* LabelOf(int id) {
  switch (id) {
    case IDOK: return u"OK";
    case IDCANCEL: return u"Cancel";
    case IDABORT: return u"Abort";
    case IDRETRY: return u"Retry";
    case IDIGNORE: return u"Ignore";
    case IDYES: return u"Yes";
    case IDNO: return u"No";
  }
  return u"";
}

// Painting and text measuring work in device pixels and convert here. MessageBoxW keeps its layout
// in template pixels.
int Scale(int pixels) { return DialogScale(pixels); }

// The icons are drawn, not loaded: a red disc with a cross (error), a yellow
// triangle with "!" (warning), blue discs with "i" or "?".
void DrawIcon(HDC dc, UINT icon, int x, int y) {
  int size = Scale(kIconSize);
  // Question and information share the last colour and differ only in their mark.
  COLORREF fill = icon == MB_ICONHAND ? RGB(200, 0, 0) : icon == MB_ICONEXCLAMATION ? RGB(250, 200, 0) : RGB(0, 70, 180);
  HBRUSH brush = CreateSolidBrush(fill);
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
  if (icon == MB_ICONEXCLAMATION) {
    POINT triangle[3] = {{x + size / 2, y}, {x + size - 1, y + size - 1}, {x, y + size - 1}};
    Polygon(dc, triangle, 3);
  } else {
    Ellipse(dc, x, y, x + size, y + size);
  }
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(brush);
  const WCHAR* mark = icon == MB_ICONHAND ? u"\u00D7" : icon == MB_ICONEXCLAMATION ? u"!" : icon == MB_ICONQUESTION ? u"?" : u"i";
  LOGFONTW lf = {};
  // A negative height asks for the size of the characters, without the internal leading a positive
  // one would include.
  lf.lfHeight = -Scale(20);
  lf.lfWeight = FW_BOLD;
  WStrCopy(lf.lfFaceName, LF_FACESIZE, u"Tahoma");
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, icon == MB_ICONEXCLAMATION ? RGB(0, 0, 0) : RGB(255, 255, 255));
  // A triangle has its weight near the base, so the mark sits lower: moving the top by 4 shifts
  // the centre by 2 at 96 dpi.
  RECT r = {x, y + (icon == MB_ICONEXCLAMATION ? Scale(4) : 0), x + size, y + size};
  DrawTextW(dc, mark, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SelectObject(dc, oldFont);
  DeleteObject(font);
}

void Paint(HWND dialog, const Box* box) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  RECT client;
  GetClientRect(dialog, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  RECT title = {0, 0, client.right, Scale(kTitleHeight)};
  FillRect(dc, &title, GetSysColorBrush(COLOR_ACTIVECAPTION));
  // Drawn after the title strip, which would otherwise cover the top of the border.
  FrameRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  HGDIOBJ oldFont = SelectObject(dc, DialogFont());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
  title.left += Scale(kMargin);
  DrawTextW(dc, box->caption, -1, &title, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  SelectObject(dc, oldFont);
  // This corner must agree with textLeft and textTop in MessageBoxW, which keep the space beside
  // the text free.
  if (UINT icon = box->type & MB_ICONMASK) DrawIcon(dc, icon, Scale(kMargin), Scale(kTitleHeight + kMargin));
  EndPaint(dialog, &ps);
}

INT_PTR BoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Box* box = reinterpret_cast<Box*>(GetWindowLongW(dialog, DWL_USER));
  switch (message) {
    case WM_INITDIALOG: {
      box = reinterpret_cast<Box*>(lParam);
      // Later messages find the Box only through this slot, so it is filled before anything else
      // is sent.
      SetWindowLongW(dialog, DWL_USER, lParam);
      // Makes Enter press the default button.
      SendMessageW(dialog, DM_SETDEFID, box->defaultButton, 0);
      if (box->type & (MB_SETFOREGROUND | MB_TOPMOST)) SetForegroundWindow(dialog);
      SetFocus(GetDlgItem(dialog, box->defaultButton));
      return FALSE;  // the focus is set
    }
    case WM_PAINT:
      Paint(dialog, box);
      return TRUE;
    case WM_ERASEBKGND:
      // A dialog procedure returns a message's result through this slot; TRUE alone only says it
      // was handled. The 1 reports the background as erased, since Paint fills it all.
      SetWindowLongW(dialog, DWL_MSGRESULT, 1);
      return TRUE;
    case WM_COMMAND: {
      int id = LOWORD(wParam);
      // Ids that are not among the buttons are ignored, so Escape does nothing in a Yes/No box.
      bool known = std::find(box->buttons.begin(), box->buttons.end(), id) != box->buttons.end();
      // Escape closes a lone OK box; Yes/No boxes must be answered.
      if (id == IDCANCEL && !known && box->buttons.size() == 1) id = box->buttons[0], known = true;
      if (known) EndDialog(dialog, id);
      return TRUE;
    }
  }
  return FALSE;
}

// Height of the wrapped text in template pixels for a width in template pixels.
int TextHeight(const WCHAR* text, int width) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, DialogFont());
  RECT r = {0, 0, Scale(width), 0};
  // DT_CALCRECT draws nothing and only extends r.bottom. The flags must match how the message
  // control wraps, or lines would be lost.
  DrawTextW(dc, text, -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // A whole-number factor, kept at 1 or more so the division below cannot be by zero.
  int scale = Device().dpi / 96 > 0 ? Device().dpi / 96 : 1;
  // Rounds up so the last line is not clipped: at 192 dpi, 45 device pixels become (45 + 1) / 2 =
  // 23.
  return (static_cast<int>(r.bottom - r.top) + scale - 1) / scale;
}

}  // namespace

// Returns the id of the pressed button, or 0 when the dialog could not be shown. A null text is
// shown as empty.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  Box box;
  box.caption = caption ? caption : u"Error";
  box.type = type;
  box.buttons = ButtonsOf(type);
  // MB_DEFBUTTON2 is 0x100, which gives index 1. MB_DEFBUTTON3 on a Yes/No box gives 2, past the
  // end, so the first button is used.
  size_t defaultIndex = (type & MB_DEFMASK) >> 8;
  if (defaultIndex >= box.buttons.size()) defaultIndex = 0;
  box.defaultButton = box.buttons[defaultIndex];

  // Back to template pixels: a screen 480 wide at 192 dpi counts as 240, so the box is min(240 -
  // 16, 280) = 224 wide.
  int screenWidth = GetSystemMetrics(SM_CXSCREEN) * 96 / Device().dpi;
  int width = std::min(screenWidth - 2 * kMargin, 280);
  bool icon = (type & MB_ICONMASK) != 0;
  // With an icon the text starts at 8 + 32 + 8 = 48, leaving 224 - 48 - 8 = 168 for a box 224
  // wide.
  int textLeft = kMargin + (icon ? kIconSize + kMargin : 0);
  int textWidth = width - textLeft - kMargin;
  int textTop = kTitleHeight + kMargin;
  int textHeight = TextHeight(text ? text : u"", textWidth);
  // A text too long for the screen is cut so the buttons stay reachable.
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  int workHeight = (work.bottom - work.top) * 96 / Device().dpi;
  // Everything but the text: 28 + 16 + 4 + 22 = 70. It must equal the height computed below less
  // the text, or the limit would be off.
  int chrome = textTop + 2 * kMargin + 4 + kButtonHeight;
  // A work area 300 high leaves at most 230 for the text; the lower bound avoids a negative height
  // on a tiny screen.
  textHeight = std::max(0, std::min(textHeight, workHeight - chrome));
  // A single line is shorter than the icon, so the buttons are kept below whichever ends lower.
  int contentBottom = std::max(textTop + textHeight, icon ? textTop + kIconSize : 0);
  int buttonsTop = contentBottom + kMargin + 4;
  int count = static_cast<int>(box.buttons.size());
  // Three buttons take 3 * 56 + 2 * 8 = 184, so in a box 224 wide the row starts at 20.
  int rowWidth = count * kButtonWidth + (count - 1) * kGap;
  int height = buttonsTop + kButtonHeight + kMargin;

  std::vector<DialogItemTemplate> items;
  items.push_back({u"STATIC", text ? text : u"", kTextId, SS_LEFT | SS_NOPREFIX | WS_VISIBLE, 0,
                   static_cast<short>(textLeft), static_cast<short>(textTop), static_cast<short>(textWidth),
                   static_cast<short>(textHeight)});
  for (int i = 0; i < count; i++) {
    int id = box.buttons[i];
    // WS_GROUP on the first button alone puts the whole row in one group, through which the arrow
    // keys move.
    DWORD style = (id == box.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_VISIBLE | WS_TABSTOP |
                  (i == 0 ? WS_GROUP : 0);
    items.push_back({u"BUTTON", LabelOf(id), id, style, 0,
                     static_cast<short>((width - rowWidth) / 2 + i * (kButtonWidth + kGap)),
                     static_cast<short>(buttonsTop), kButtonWidth, kButtonHeight});
  }
  DialogTemplate tmpl = {WS_POPUP | WS_VISIBLE | DS_CENTER | DS_MODALFRAME,
                         static_cast<DWORD>((type & MB_TOPMOST) ? WS_EX_TOPMOST : 0),
                         0,
                         0,
                         static_cast<short>(width),
                         static_cast<short>(height),
                         box.caption,
                         items.data(),
                         static_cast<int>(items.size())};
  INT_PTR result = DialogBoxIndirectParamW(nullptr, &tmpl, owner, BoxProc, reinterpret_cast<LPARAM>(&box));
  // A negative result means the dialog failed, which callers of MessageBoxW expect to see as 0.
  return result < 0 ? 0 : static_cast<int>(result);
}

BOOL MessageBeep(UINT type) {
  beeps++;
  return TRUE;
}

// Counts calls from all threads since the program started; nothing here resets it.
int MessageBeepCount() { return beeps.load(); }
