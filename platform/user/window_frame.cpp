/*
 * Draws a window's non-client frame from the outside in: border, then client edge, then caption
 * bar. One rectangle starts as the whole window and shrinks by the thickness of each ring drawn,
 * so the next part begins where the last one ended. The order of the steps therefore matters.
 */
#include "platform/user/window_frame.h"

#include "platform/gdi/gdi.h"
#include "platform/user/metrics.h"

namespace {

void Fill(HDC dc, int l, int t, int r, int b, int color) {
  RECT rect{l, t, r, b};
  FillRect(dc, &rect, GetSysColorBrush(color));
}

void Frame(HDC dc, RECT r, int width, int color) {
  Fill(dc, r.left, r.top, r.right, r.top + width, color);
  Fill(dc, r.left, r.bottom - width, r.right, r.bottom, color);
  Fill(dc, r.left, r.top, r.left + width, r.bottom, color);
  Fill(dc, r.right - width, r.top, r.right, r.bottom, color);
}

}  // namespace

void PaintWindowFrame(const Window* w, HDC dc) {
  RECT r{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; a plain bordered
  // window has only one.
  bool caption = (w->style & WS_CAPTION) == WS_CAPTION;
  if (caption || (w->style & WS_BORDER)) {
    int b = GetSystemMetrics(SM_CXBORDER);
    Frame(dc, r, b, COLOR_WINDOWFRAME);
    InflateRect(&r, -b, -b);
  } else if (w->style & WS_DLGFRAME) {
    int b = GetSystemMetrics(SM_CXDLGFRAME);
    Frame(dc, r, b, COLOR_BTNFACE);
    InflateRect(&r, -b, -b);
  }
  if (w->exStyle & WS_EX_CLIENTEDGE) {
    int e = GetSystemMetrics(SM_CXEDGE);
    Frame(dc, r, e / 2, COLOR_BTNSHADOW);
    RECT inner = r;
    InflateRect(&inner, -(e / 2), -(e / 2));
    // The inner ring takes the remainder, so an odd width still adds up: 3 gives 1 outside and 2
    // inside.
    Frame(dc, inner, e - e / 2, COLOR_3DDKSHADOW);
    InflateRect(&r, -e, -e);
  }
  if (caption) {
    int h = GetSystemMetrics(SM_CYCAPTION);
    Fill(dc, r.left, r.top, r.right, r.top + h, COLOR_ACTIVECAPTION);
    RECT text{r.left + 4, r.top, r.right - 4, r.top + h};
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
    DrawTextW(dc, w->text.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    r.top += h;
  }
  // The scroll bars' own areas are painted by the scroll bar code.
}
