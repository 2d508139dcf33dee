#include "views/notes_bubble.h"

#include "common/dispatch.h"
#include "common/draw_helpers.h"
#include "common/shell_state.h"
#include "platform/base/resources.h"
#include "platform/base/wstr.h"
#include "platform/controls/controls.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialog.h"
#include "platform/user/message_box.h"
#include "platform/user/user.h"
#include "settings/item_colors.h"
#include "settings/settings_record.h"
#include "store/appt_ops.h"
#include "store/day_query.h"
#include "store/store_connection.h"
#include "views/day_view.h"

WCHAR notesText[kNotesTextChars] = {};

namespace {

constexpr int kWindowBackground = 36;
constexpr int kTextColor = 37;
const WCHAR kNoNotes[] = u"(No Notes)";

// Where the bubble goes, in screen coordinates, and how it is drawn.
struct BubbleLayout {
  int left, top, width, height;
  int tailX;         // inside the bubble
  int tail;          // 1 tail at the bottom, -1 at the top, 0 none
  int h;             // font pixel height: the tail's height
  int margin;
  HFONT font;
};

BubbleLayout bubble = {};
HWND openBubble = nullptr;

bool IsTrailingBlank(WCHAR c) { return c == u' ' || c == u'\n' || c == u'\r'; }

// The occurrence of the series on dayViewDate: its start (moved by an
// exception on that day) asked of the pattern, stepping back a day at a
// time for occurrences that began earlier and still run.
void LoadOccurrenceNotes(IAppointment* series, BSTR* body) {
  IRecurrencePattern* pattern = nullptr;
  if (FAILED(series->GetRecurrencePattern(&pattern)) || !pattern) {
    MessageBoxW(nullptr, u"Failed to GetRecurrencePattern", u"Error", MB_OK);
    return;
  }
  DATE start = OccurrenceStartOnDay(series, shellState.dayViewDate.month, shellState.dayViewDate.day,
                                    shellState.dayViewDate.year);
  HRESULT hr = E_FAIL;
  IAppointment* occurrence = FindOccurrence(series, pattern, start, &hr);
  pattern->Release();
  if (!occurrence) {
    MessageBoxW(nullptr, hr == E_INVALIDARG ? u"Failed getOccurrence: Invalid Arg" : u"Failed getOccurrence",
                u"Error", MB_OK);
    return;
  }
  // LoadRowNotes frees the string this returns. After the early returns above *body is still null,
  // and the bubble says "(No Notes)".
  occurrence->get_Body(body);
  occurrence->Release();
}

// ---- shape ----

// Cuts the five-step corners (rows 0-4: 5, 3, 2, 1, 1 pixels) of the rectangle.
void CutCorners(HRGN region, int left, int top, int right, int bottom) {
  static const int kStep[5] = {5, 3, 2, 1, 1};
  for (int row = 0; row < 5; row++) {
    const int n = kStep[row];
    // Right and bottom edges are excluded, so row 0 of a body 208 pixels wide loses x 0-4 and
    // 203-207; the last two pieces mirror this from bottom - 1 upward.
    const RECT pieces[4] = {{left, top + row, left + n, top + row + 1},
                            {right - n, top + row, right, top + row + 1},
                            {left, bottom - 1 - row, left + n, bottom - row},
                            {right - n, bottom - 1 - row, right, bottom - row}};
    for (const RECT& piece : pieces) {
      HRGN cut = CreateRectRgnIndirect(&piece);
      CombineRgn(region, region, cut, RGN_DIFF);
      DeleteObject(cut);
    }
  }
}

// The bubble's shape in window coordinates: the rounded body and the tail.
HRGN BubbleRegion() {
  const int bodyTop = bubble.tail < 0 ? bubble.h : 0;
  const int bodyBottom = bubble.tail > 0 ? bubble.height - bubble.h : bubble.height;
  HRGN region = CreateRectRgn(0, bodyTop, bubble.width, bodyBottom);
  CutCorners(region, 0, bodyTop, bubble.width, bodyBottom);
  if (bubble.tail != 0) {
    POINT tail[3];
    if (bubble.tail > 0) {
      // The base lies one pixel row inside the body, so the union leaves no gap between body and
      // tail.
      tail[0] = {bubble.tailX, bodyBottom - 1};
      tail[1] = {bubble.tailX, bubble.height};
      tail[2] = {bubble.tailX + bubble.h, bodyBottom - 1};
    } else {
      tail[0] = {bubble.tailX, bodyTop + 1};
      tail[1] = {bubble.tailX, 0};
      tail[2] = {bubble.tailX + bubble.h, bodyTop + 1};
    }
    HRGN triangle = CreatePolygonRgn(tail, 3, WINDING);
    CombineRgn(region, region, triangle, RGN_OR);
    DeleteObject(triangle);
  }
  return region;
}

// ---- layout ----

void LayOutBubble(HWND list, int row) {
  int32_t h = 0;
  bubble.font = CreateTahomaFont(settingsRecord.dvfontsize, 400, &h);
  bubble.h = h;
  bubble.margin = h / 2;
  const int m = bubble.margin;
  const int work = shellState.workWidth;

  HDC dc = GetDC(list);
  HGDIOBJ old = SelectObject(dc, bubble.font);
  // Leaves h + m free on both sides: with work 240, h 16 and m 8 the text wraps at 192. That makes
  // the bubble at most 208 wide, unless a single word is wider, and at least 80.
  RECT measure = {0, 0, work - 2 * (h + m), 0};
  DrawTextW(dc, notesText, -1, &measure, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(list, dc);
  bubble.width = measure.right + 2 * m;
  if (bubble.width < work / 3) bubble.width = work / 3;
  bubble.height = measure.bottom + 2 * m + h;

  RECT rowRect = {};
  // LVM_GETITEMRECT reads from left which part of the item is wanted before it overwrites the
  // rectangle.
  rowRect.left = LVIR_BOUNDS;
  SendMessageW(list, LVM_GETITEMRECT, (WPARAM)row, (LPARAM)&rowRect);
  POINT rowTop = {0, rowRect.top};
  POINT rowBottom = {0, rowRect.bottom};
  ClientToScreen(list, &rowTop);
  ClientToScreen(list, &rowBottom);
  POINT target = {(int)SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0) +
                      (int)SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0) / 2,
                  0};
  ClientToScreen(list, &target);

  const int caption = GetSystemMetrics(SM_CYCAPTION);
  bubble.tail = 1;
  // The tail reaches half a font height into the row. With the row's top at 100, h 16 and height
  // 60, the bubble covers 48 to 108. When its top would be above caption + 2, it goes below the
  // row with the tail pointing up.
  bubble.top = rowTop.y + h / 2 - bubble.height;
  if (bubble.top < caption + 2) {
    bubble.tail = -1;
    bubble.top = rowBottom.y - h / 2;
  }
  bubble.tailX = bubble.width / 2 - m;
  bubble.left = target.x - bubble.tailX;
  // Moving the bubble right shortens tailX by the same amount, so the tail still points at
  // target.x: with h 16, target 100 and tailX 96, left goes from 4 to 32 and tailX to 68.
  if (bubble.left < 2 * h) {
    bubble.left = 2 * h;
    bubble.tailX = target.x - 2 * h;
  }
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  // When the bubble would run past the screen's bottom, it sits on that edge and gives up the tail
  // and its strip.
  if (bubble.top + caption + bubble.height + 2 > screenHeight) {
    bubble.tail = 0;
    bubble.height -= h;
    bubble.top = screenHeight - bubble.height;
  }
}

// ---- messages ----

void CloseBubble(HWND dialog) {
  if (GetCapture() == dialog) ReleaseCapture();
  openBubble = nullptr;
  EndDialog(dialog, 0);
  if (dayViewState.list) SetFocus(dayViewState.list);
}

INT_PTR OnInitDialog(HWND dialog, UINT, WPARAM, LPARAM lParam) {
  HWND list = dayViewState.list;
  LayOutBubble(list, (int)lParam);
  SetWindowTextW(dialog, kProgramTitle);  // the taskbar keeps the program's title
  SetWindowPos(dialog, nullptr, bubble.left, bubble.top, bubble.width, bubble.height, SWP_NOZORDER);
  SetWindowRgn(dialog, BubbleRegion(), TRUE);
  SetFocus(dialog);
  // Every stylus-up closes the bubble, also one over the Day view or the menu bar.
  SetCapture(dialog);
  openBubble = dialog;
  return FALSE;
}

INT_PTR OnPaint(HWND dialog, UINT, WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(dialog, &ps);
  HRGN shape = BubbleRegion();
  HBRUSH background = CreateSolidBrush((COLORREF)itemColors[kWindowBackground].load());
  FillRgn(dc, shape, background);
  DeleteObject(background);
  const int pen = shellState.thinPenWidth;
  FrameRgn(dc, shape, (HBRUSH)GetStockObject(BLACK_BRUSH), pen, pen);
  DeleteObject(shape);
  const int m = bubble.margin;
  // Keeps the text out of the tail's strip: height 60, h 16 and m 8 give 8 to 36 with the tail at
  // the bottom and 24 to 52 with it at the top.
  RECT text = {m, m + (bubble.tail < 0 ? bubble.h : 0), bubble.width - m,
               bubble.height - m - (bubble.tail > 0 ? bubble.h : 0)};
  HGDIOBJ old = SelectObject(dc, bubble.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, (COLORREF)itemColors[kTextColor].load());
  DrawTextW(dc, notesText, -1, &text, DT_WORDBREAK | DT_NOPREFIX);
  SelectObject(dc, old);
  EndPaint(dialog, &ps);
  return TRUE;
}

INT_PTR OnStylusUp(HWND dialog, UINT, WPARAM, LPARAM) {
  CloseBubble(dialog);
  return TRUE;
}

// Escape (IDCANCEL) and the action key (IDOK).
INT_PTR OnCommand(HWND dialog, UINT, WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) != IDCANCEL && LOWORD(wParam) != IDOK) return FALSE;
  CloseBubble(dialog);
  return TRUE;
}

INT_PTR OnActivate(HWND dialog, UINT, WPARAM wParam, LPARAM) {
  if (LOWORD(wParam) == WA_INACTIVE) CloseBubble(dialog);
  return FALSE;
}

INT_PTR OnDestroy(HWND, UINT, WPARAM, LPARAM) {
  DeleteObject(bubble.font);
  bubble.font = nullptr;
  return TRUE;
}

const MessageRow kBubbleMessages[] = {
    {WM_INITDIALOG, OnInitDialog}, {WM_PAINT, OnPaint},       {WM_LBUTTONUP, OnStylusUp},
    {WM_KILLFOCUS, OnStylusUp},    {WM_ACTIVATE, OnActivate}, {WM_COMMAND, OnCommand},
    {WM_DESTROY, OnDestroy},
};

INT_PTR BubbleProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return Dispatch(kBubbleMessages, dialog, message, wParam, lParam);
}

}  // namespace

// Null counts as empty. "Call Bob" followed by a line break comes out as "Call Bob".
void TrimNotesText(const WCHAR* notes, WCHAR* out) {
  WStrCopy(out, kNotesTextChars, notes ? notes : u"");
  size_t length = WStrLen(out);
  while (length > 0 && IsTrailingBlank(out[length - 1])) out[--length] = 0;
  if (length == 0) {
    WStrCopy(out, kNotesTextChars, kNoNotes);
  } else if (length == kNotesTextChars - 1) {
    // A full buffer means the notes had at least 599 units; 594 plus three dots makes 597, which
    // fits.
    out[kNotesKeptChars] = 0;
    WStrAppend(out, kNotesTextChars, u"...");
  }
}

void LoadRowNotes(long oid) {
  BSTR body = nullptr;
  IAppointment* appt = FetchAppointment(oid);
  if (appt) {
    VARIANT_BOOL recurring = VARIANT_FALSE;
    appt->get_IsRecurring(&recurring);
    if (recurring)
      LoadOccurrenceNotes(appt, &body);
    else
      appt->get_Body(&body);
    appt->Release();
  }
  TrimNotesText(body, notesText);
  // Null, left by a failed fetch, is accepted here and by TrimNotesText.
  SysFreeString(body);
}

const WCHAR* OpenNotesBubbleText() { return openBubble ? notesText : nullptr; }

void ShowNotesBubble(HWND list, int row) {
  // Must come first, since OnInitDialog measures notesText. The layout looks row up in
  // dayViewState.list, so it has to be a row of that list.
  LoadRowNotes(GetDayRowOid(list, row));
  DialogBoxParamW(shellState.hInstance, MAKEINTRESOURCE(IDD_NOTES_BUBBLE), shellState.hwndDayView, BubbleProc,
                  (LPARAM)row);
}
