// The "RichInk" editor: one page of notes. The stylus writes strokes (a
// tap may place the caret instead); the keys and the input panel type text
// at the caret. Strokes are kept in page units and
// drawn through the zoom and the screen's resolution, so they stay where
// they were written on any screen.
#include "platform/ink/rich_ink.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/base/device.h"
#include "platform/base/wstr.h"
#include "platform/controls/control_common.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"
#include "platform/ink/ink.h"
#include "platform/ink/ink_raster.h"
#include "platform/user/dialog.h"
#include "platform/user/dump.h"
#include "platform/user/user.h"

namespace {

// Distances on the page, in page units (1/192 inch at 100 %).
constexpr int kInsetLeft = 4;
constexpr int kInsetTop = 2;
constexpr int kInsetRight = 4;
constexpr int kMarginLine = 40;  // the margin line of RIPS_MARGIN
constexpr int kMarginText = 48;  // where text starts after it
constexpr float kPenWidth = 3;
// This is in page units, so the slop in pixels grows with zoom and resolution: 3 pixels on a
// 96-dpi screen at 100 %, 6 at 200 %.
constexpr int kTapSlop = 6;      // a touch that moves less than this is a tap
constexpr int kMinStep = 4;      // the least distance between a stroke's points
constexpr int kTextPoints = 9;

constexpr COLORREF kInkColor = RGB(0, 0, 0);
constexpr COLORREF kRuleColor = RGB(176, 200, 232);
constexpr COLORREF kMarginColor = RGB(232, 160, 160);

constexpr int kMinZoom = 50, kMaxZoom = 300;
constexpr UINT kPageStyles = RIPS_PLAIN | RIPS_RULED | RIPS_MARGIN;

// The state of one editor window. Text and strokes live in notes; lines is a layout derived from
// the text, the zoomed font and the text area's width, and whoever changes one of these has to
// clear linesValid.
struct RichInk {
  InkNotes notes;
  int view = RI_VIEW_WRAP;
  bool tapCaret = true;
  UINT pageStyle = RIPS_PLAIN;
  int zoom = 100;
  // Borrowed: it is read to derive zoomedFont and is not deleted here.
  HFONT font = nullptr;        // WM_SETFONT's, the text's face and size at 100 %
  HFONT zoomedFont = nullptr;  // ours: that font at the zoom
  bool focused = false;
  int scrollY = 0;            // pixels of the page above the window
  std::vector<EditLine> lines;
  bool linesValid = false;
  bool writing = false;
  // Holds at least one point while writing is true; it joins notes only when the stylus lifts.
  InkStroke stroke;           // the stroke being written
  POINT down{};               // where it started, client pixels
  // Once set it stays set until the next touch, so a stroke that returns to its start is not taken
  // for a tap.
  bool moved = false;
};

RichInk* Get(HWND hwnd) { return (RichInk*)ControlState(hwnd); }

// Pixels per page unit.
double Scale(const RichInk* r) { return Device().dpi / (double)kInkPageDpi * r->zoom / 100.0; }
// At 96 dpi and 100 % a page unit is half a pixel, so the text inset of 48 units beside the margin
// line becomes 24 pixels.
int ToPixels(const RichInk* r, int pageUnits) { return (int)std::lround(pageUnits * Scale(r)); }

// The stylus touches the middle of a pixel.
InkPoint ToPage(const RichInk* r, POINT p) {
  const double s = Scale(r);
  auto unit = [](double v) { return (int16_t)std::clamp(std::lround(v), -32768L, 32767L); };
  // Adding the scroll offset makes the stored point independent of what was in view. At 96 dpi,
  // 100 % and no scrolling, pixel 10 becomes 10.5 / 0.5 = 21 units. The clamp keeps far-off points
  // within the 16 bits that the block stores.
  return InkPoint{unit((p.x + 0.5) / s), unit((p.y + 0.5 + r->scrollY) / s)};
}

// The inverse of ToPage, without rounding to whole pixels: 21 units at half a pixel each give
// 10.5, the middle of pixel 10 again.
InkPixelPoint ToClient(const RichInk* r, InkPoint p) {
  const double s = Scale(r);
  return InkPixelPoint{(float)(p.x * s), (float)(p.y * s - r->scrollY)};
}

void MakeFont(RichInk* r) {
  if (r->zoomedFont) DeleteObject(r->zoomedFont);
  LOGFONTW lf = {};
  // Without a usable font from WM_SETFONT the text falls back to Tahoma at 9 points, which is 12
  // pixels at 96 dpi. The negative height asks for character height rather than cell height.
  if (!r->font || !GetObjectW(r->font, sizeof lf, &lf)) {
    lf.lfHeight = -(kTextPoints * Device().dpi / 72);
    lf.lfWeight = FW_NORMAL;
    WStrCopy(lf.lfFaceName, LF_FACESIZE, u"Tahoma");
  }
  // Zoom applies to the given font and to the fallback alike: -12 at 150 % becomes -18. The stored
  // font keeps its own size, so repeated zooming does not add up rounding errors.
  lf.lfHeight = (LONG)std::lround(lf.lfHeight * r->zoom / 100.0);
  r->zoomedFont = CreateFontIndirectW(&lf);
  r->linesValid = false;
}

// The text's area: left and right edges, and the top of its first line, in
// client pixels before scrolling.
struct TextArea {
  int left, right, top;
};

TextArea Area(HWND hwnd, const RichInk* r) {
  RECT client;
  GetClientRect(hwnd, &client);
  const int left = ToPixels(r, (r->pageStyle & RIPS_MARGIN) ? kMarginText : kInsetLeft);
  // The right edge stays at least one pixel beyond the left, so a very narrow or empty window
  // still gives the layout a positive width.
  return TextArea{left, std::max(left + 1, (int)client.right - ToPixels(r, kInsetRight)), ToPixels(r, kInsetTop)};
}

const std::vector<EditLine>& Lines(HWND hwnd, RichInk* r, const TextMeasurer& m) {
  // The layout is made on first use after a change. The measurer has to measure zoomedFont, as it
  // does in the callers here, or the cached breaks would not fit the drawn text.
  if (!r->linesValid) {
    const TextArea a = Area(hwnd, r);
    r->lines = LayoutEditLines(r->notes.Text().Text(), a.right - a.left,
                               [&](const char16_t* t, int n) { return m.Width(t, n); });
    r->linesValid = true;
  }
  return r->lines;
}

// Where a character position shows: the top left of its cell, client pixels.
POINT PosToPoint(HWND hwnd, RichInk* r, const TextMeasurer& m, int pos) {
  const auto& lines = Lines(hwnd, r, m);
  const int li = EditLineOf(lines, pos);
  const EditLine& line = lines[li];
  const TextArea a = Area(hwnd, r);
  const std::u16string& t = r->notes.Text().Text();
  // A position beyond the end of the line's visible text is shown at that end.
  const int x = a.left + m.Width(t.data() + line.start, std::min(pos, line.end) - line.start);
  return POINT{x, a.top + li * m.Height() - r->scrollY};
}

int PointToPos(HWND hwnd, RichInk* r, const TextMeasurer& m, POINT p) {
  const auto& lines = Lines(hwnd, r, m);
  const TextArea a = Area(hwnd, r);
  const int y = p.y + r->scrollY - a.top;
  // Points above the first line or below the last are moved to the nearest one, so a tap anywhere
  // on the page finds a position. The layout must hold at least one line.
  const int li = std::clamp(y >= 0 ? y / m.Height() : -1, 0, (int)lines.size() - 1);
  return EditPosAtX(r->notes.Text().Text(), lines[li], p.x - a.left,
                    [&](const char16_t* t, int n) { return m.Width(t, n); });
}

void ScrollCaretIntoView(HWND hwnd, RichInk* r) {
  TextMeasurer m(r->zoomedFont);
  const int li = EditLineOf(Lines(hwnd, r, m), r->notes.Text().Caret());
  RECT client;
  GetClientRect(hwnd, &client);
  const TextArea a = Area(hwnd, r);
  // Whole lines, so the top line shows whole.
  const int h = m.Height(), bottom = a.top + (li + 1) * h;
  if (li * h < r->scrollY) r->scrollY = li * h;
  if (bottom - r->scrollY > client.bottom) r->scrollY = (bottom - (int)client.bottom + h - 1) / h * h;
  r->scrollY = std::max(0, r->scrollY);
}

void CaretMoved(HWND hwnd, RichInk* r) {
  ScrollCaretIntoView(hwnd, r);
  // The whole window is redrawn since the old caret, the selection or the scroll offset may all
  // have changed. No erase is asked for, because PaintPage fills the background.
  InvalidateRect(hwnd, nullptr, FALSE);
}

// After every change of the notes: layout, window text, the parent told.
void NotesChanged(HWND hwnd, RichInk* r) {
  // The old layout has to go first, since scrolling the caret into view measures the lines.
  r->linesValid = false;
  ScrollCaretIntoView(hwnd, r);
  // Goes straight to DefWindowProcW: a WM_SETTEXT message would come back to this window's own
  // handler, which replaces the text and calls this function again.
  DefWindowProcW(hwnd, WM_SETTEXT, 0, (LPARAM)r->notes.Text().Text().c_str());
  InvalidateRect(hwnd, nullptr, FALSE);
  // The parent is told last, when layout, scroll offset and window text already match the notes.
  NotifyCommand(hwnd, EN_CHANGE);
}

void TextEdited(HWND hwnd, RichInk* r) {
  // Edits made through Edit() do not mark the stored block stale by themselves. AddStroke and
  // SetText do, so their callers go to NotesChanged directly.
  r->notes.Changed();
  NotesChanged(hwnd, r);
}

void Insert(HWND hwnd, RichInk* r, std::u16string_view s) {
  // When ReplaceSel reports no change, the parent is not told and the block stays as it was.
  if (r->notes.Edit().ReplaceSel(s)) TextEdited(hwnd, r);
}

void OnChar(HWND hwnd, RichInk* r, WCHAR ch) {
  EditText& text = r->notes.Edit();
  if (ch == 1) {  // Ctrl+A
    text.SetSel(0, -1);
    CaretMoved(hwnd, r);
  } else if (ch == VK_BACK) {
    // This test comes before the one for printable characters, and control characters not named
    // here, such as Tab, fall through and are ignored.
    if (text.Backspace()) TextEdited(hwnd, r);
  } else if (ch == u'\r' || ch == u'\n') {
    // Either break character is stored as the pair, the form in which the notes keep line breaks.
    Insert(hwnd, r, u"\r\n");
  } else if (ch >= 0x20) {
    Insert(hwnd, r, std::u16string_view(&ch, 1));
  }
}

void OnKeyDown(HWND hwnd, RichInk* r, int key) {
  TextMeasurer m(r->zoomedFont);
  EditText& text = r->notes.Edit();
  const std::u16string& t = text.Text();
  const bool shift = ShiftDown(), ctrl = ControlDown();
  const auto& lines = Lines(hwnd, r, m);
  const int li = EditLineOf(lines, text.Caret());
  auto onLine = [&](int target) {
    // The column is taken afresh from the caret at each step and not remembered, so moving through
    // a short line and on continues from the short line's column.
    const int x = PosToPoint(hwnd, r, m, text.Caret()).x - Area(hwnd, r).left;
    return EditPosAtX(t, lines[target], x, [&](const char16_t* s, int n) { return m.Width(s, n); });
  };
  int pos;
  switch (key) {
    case VK_LEFT:
      // Without Shift, an arrow key first collapses the selection to its edge on that side instead
      // of moving on from the caret.
      if (text.HasSelection() && !shift) pos = text.SelStart();
      else pos = ctrl ? text.PrevWord(text.Caret()) : EditStepChar(t, text.Caret(), -1);
      break;
    case VK_RIGHT:
      if (text.HasSelection() && !shift) pos = text.SelEnd();
      else pos = ctrl ? text.NextWord(text.Caret()) : EditStepChar(t, text.Caret(), 1);
      break;
    case VK_UP: pos = li > 0 ? onLine(li - 1) : text.Caret(); break;
    case VK_DOWN: pos = li + 1 < (int)lines.size() ? onLine(li + 1) : text.Caret(); break;
    case VK_HOME: pos = ctrl ? 0 : lines[li].start; break;
    case VK_END: pos = ctrl ? (int)t.size() : lines[li].end; break;
    case VK_DELETE:
      if (text.Delete()) TextEdited(hwnd, r);
      // Leaves before MoveCaret: the deletion has settled the caret, and pos was not set.
      return;
    default:
      return;
  }
  // With Shift the selection's other end stays in place and the selection grows or shrinks;
  // without it the selection is dropped.
  text.MoveCaret(pos, shift);
  CaretMoved(hwnd, r);
}

// ---- the stylus ----

float PenPixels(const RichInk* r) { return (float)(kPenWidth * Scale(r)); }

std::vector<InkPixelPoint> ClientPoints(const RichInk* r, const InkStroke& stroke) {
  std::vector<InkPixelPoint> points;
  points.reserve(stroke.size());
  for (const InkPoint& p : stroke) points.push_back(ToClient(r, p));
  return points;
}

// The pixels a stroke can touch: its smoothed curve stays inside the hull
// of its points.
RECT StrokeBounds(const RichInk* r, const InkStroke& stroke) {
  // The stroke must hold at least one point. AddStroke and the block decoder refuse empty ones,
  // and a stroke being written starts with its first point.
  const std::vector<InkPixelPoint> points = ClientPoints(r, stroke);
  float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (const InkPixelPoint& p : points) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // Two pixels beyond half the pen's width is more than the rasterizer's one, even where it widens
  // a thin pen to a pixel, so no painted pixel falls outside the box.
  const float reach = PenPixels(r) / 2 + 2;
  return RECT{(LONG)std::floor(minX - reach), (LONG)std::floor(minY - reach), (LONG)std::ceil(maxX + reach),
              (LONG)std::ceil(maxY + reach)};
}

void InvalidateStroke(HWND hwnd, const RichInk* r, const InkStroke& stroke) {
  const RECT box = StrokeBounds(r, stroke);
  InvalidateRect(hwnd, &box, FALSE);
}

// The end of the stroke being written: the last curve changes as it grows.
void InvalidateStrokeEnd(HWND hwnd, const RichInk* r) {
  const size_t n = r->stroke.size();
  // A new point replaces the straight end of the path with a curve around the point before it,
  // starting midway from the one before that; the last three points therefore enclose all that
  // changed.
  InvalidateStroke(hwnd, r, InkStroke(r->stroke.begin() + (n > 3 ? n - 3 : 0), r->stroke.end()));
}

void StylusDown(HWND hwnd, RichInk* r, POINT p) {
  if (GetFocus() != hwnd) SetFocus(hwnd);
  // With the capture, moves and the lift still arrive when the stylus leaves the window.
  SetCapture(hwnd);
  r->writing = true;
  r->stroke = {ToPage(r, p)};
  r->down = p;
  r->moved = false;
  InvalidateStrokeEnd(hwnd, r);
}

void StylusMove(HWND hwnd, RichInk* r, POINT p, bool last) {
  if (!r->writing) return;
  const int slop = ToPixels(r, kTapSlop);
  // Measured from where the stylus came down, not from the last point, so a slow drag counts as
  // movement too.
  if (std::abs(p.x - r->down.x) >= slop || std::abs(p.y - r->down.y) >= slop) r->moved = true;
  const InkPoint at = ToPage(r, p), before = r->stroke.back();
  // Points closer than a step add nothing the curve needs, only bytes;
  // the stroke still ends exactly where the stylus lifts.
  const int step = std::max(std::abs(at.x - before.x), std::abs(at.y - before.y));
  // The distance runs from the last point kept, so small moves add up until they reach a step.
  // Three units are dropped in mid-stroke but kept at the lift; a lift on the last point adds no
  // duplicate.
  if (step == 0 || (step < kMinStep && !last)) return;
  r->stroke.push_back(at);
  InvalidateStrokeEnd(hwnd, r);
}

void StylusUp(HWND hwnd, RichInk* r) {
  if (!r->writing) return;
  // Cleared before the capture is released, since ReleaseCapture sends WM_CAPTURECHANGED, which
  // calls this function again; that inner call then returns at the check above instead of ending
  // the stroke twice.
  r->writing = false;
  if (GetCapture() == hwnd) ReleaseCapture();
  InvalidateStroke(hwnd, r, r->stroke);
  InkStroke stroke = std::move(r->stroke);
  r->stroke.clear();
  // A tap becomes a caret position, taken from where the stylus came down, and its points are
  // discarded. With tapCaret off, the same touch is stored as a stroke and shows as a dot.
  if (r->tapCaret && !r->moved) {
    TextMeasurer m(r->zoomedFont);
    r->notes.Edit().MoveCaret(PointToPos(hwnd, r, m, r->down), false);
    CaretMoved(hwnd, r);
    return;
  }
  r->notes.AddStroke(std::move(stroke));
  NotesChanged(hwnd, r);
}

// ---- painting ----

void FillColor(HDC dc, const RECT& rect, COLORREF color) {
  HBRUSH brush = CreateSolidBrush(color);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
}

void PaintPage(HWND hwnd, RichInk* r, HDC dc, const TextMeasurer& m) {
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
  const int thickness = std::max(1, Device().dpi / 96);
  if (r->pageStyle & RIPS_RULED) {
    // Each line of text sits on its rule: the rules lie at the lines'
    // baselines, one line height apart, from the first one below the top edge.
    const int h = m.Height();
    int y = Area(hwnd, r).top - r->scrollY + m.Ascent();
    if (y < 0) y += (-y + h - 1) / h * h;
    for (; y < client.bottom; y += h) FillColor(dc, RECT{client.left, y, client.right, y + thickness}, kRuleColor);
  }
  if (r->pageStyle & RIPS_MARGIN) {
    const int x = ToPixels(r, kMarginLine);
    FillColor(dc, RECT{x, client.top, x + thickness, client.bottom}, kMarginColor);
  }
}

void PaintText(HWND hwnd, RichInk* r, HDC dc, const TextMeasurer& m, const RECT& update) {
  const auto& lines = Lines(hwnd, r, m);
  const TextArea a = Area(hwnd, r);
  const EditText& text = r->notes.Text();
  const std::u16string& t = text.Text();
  const COLORREF textColor = GetSysColor(COLOR_WINDOWTEXT);
  SetBkMode(dc, TRANSPARENT);
  // Starts at the line under the top of the update area, so long notes do not measure every line
  // on a small repaint.
  const int first = std::max(0, (r->scrollY + (int)update.top - a.top) / m.Height());
  for (int li = first; li < (int)lines.size(); li++) {
    const EditLine& line = lines[li];
    const POINT p = PosToPoint(hwnd, r, m, line.start);
    if (p.y >= update.bottom) break;
    if (p.y < 0) continue;  // scrolled off but for its last rows
    RECT clip = {a.left, p.y, a.right, p.y + m.Height()};
    SetTextColor(dc, textColor);
    ExtTextOutW(dc, p.x, p.y, ETO_CLIPPED, &clip, t.data() + line.start, line.end - line.start, nullptr);
    // The line has been drawn in full in the normal colour; its selected part, cut to this line,
    // is then filled and drawn again on top, clipped to the highlight.
    const int from = std::max(text.SelStart(), line.start), to = std::min(text.SelEnd(), line.end);
    if (!text.HasSelection() || from >= to) continue;
    const int x1 = PosToPoint(hwnd, r, m, from).x, x2 = PosToPoint(hwnd, r, m, to).x;
    RECT sel = {x1, p.y, std::min(x2, a.right), p.y + m.Height()};
    FillRect(dc, &sel, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    ExtTextOutW(dc, x1, p.y, ETO_CLIPPED, &sel, t.data() + from, to - from, nullptr);
  }
  // The caret is painted as part of the page, and is left out while the stylus writes.
  if (r->focused && !r->writing) {
    const POINT p = PosToPoint(hwnd, r, m, text.Caret());
    const RECT caret = {p.x, p.y, p.x + std::max(1, Device().dpi / 96), p.y + m.Height()};
    FillColor(dc, caret, textColor);
  }
}

void PaintStroke(HDC dc, const RichInk* r, const InkStroke& stroke, const RECT& update) {
  RECT box = StrokeBounds(r, stroke), overlap;
  // Smoothing and rasterizing are the costly part, so strokes outside the update area are skipped
  // before either.
  if (!IntersectRect(&overlap, &box, &update)) return;
  const InkCoverage c = RasterizeInkPath(SmoothInkPath(ClientPoints(r, stroke)), PenPixels(r));
  GdiBlendCoverage(dc, c.box.left, c.box.top, c.alpha.data(), c.Width(), c.Height(), kInkColor);
}

void Paint(HWND hwnd, RichInk* r) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  TextMeasurer m(r->zoomedFont);
  HGDIOBJ oldFont = SelectObject(dc, r->zoomedFont);
  PaintPage(hwnd, r, dc, m);
  PaintText(hwnd, r, dc, m, ps.rcPaint);
  // Strokes are blended after the text, so ink lies over typed words, and the stroke still being
  // written comes last.
  for (const InkStroke& stroke : r->notes.Strokes()) PaintStroke(dc, r, stroke, ps.rcPaint);
  if (r->writing) PaintStroke(dc, r, r->stroke, ps.rcPaint);
  // The old font goes back before the device context is released, so zoomedFont is selected
  // nowhere when MakeFont deletes it.
  SelectObject(dc, oldFont);
  EndPaint(hwnd, &ps);
}

// ---- configuration ----

// A setting took a new value: the page is laid out and drawn again.
LRESULT Reconfigured(HWND hwnd, RichInk* r) {
  // Strokes need no such step: they are converted from page units at each paint and follow the
  // zoom by themselves.
  r->linesValid = false;
  CaretMoved(hwnd, r);
  return TRUE;
}

LRESULT Configure(HWND hwnd, RichInk* r, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case RI_SETPENMODE:
      // There is a single mode, so the answer is just whether it was the one asked for, and
      // nothing is stored.
      return wParam == RI_PEN_WRITE;
    case RI_SETVIEW:
      if (wParam != RI_VIEW_DEFAULT && wParam != RI_VIEW_WRAP) return FALSE;
      r->view = RI_VIEW_WRAP;
      return TRUE;
    case RI_SETTAPCARET:
      r->tapCaret = wParam != 0;
      return TRUE;
    case RI_SETPAGESTYLE:
      // One unknown flag refuses the whole value and leaves the style alone; 0 passes and draws a
      // page without rules or margin.
      if (wParam & ~(WPARAM)kPageStyles) return FALSE;
      r->pageStyle = (UINT)wParam;
      return Reconfigured(hwnd, r);
    case RI_SETZOOM:
      if (lParam < kMinZoom || lParam > kMaxZoom) return FALSE;
      r->zoom = (int)lParam;
      // The font comes before the new layout, which measures with it.
      MakeFont(r);
      return Reconfigured(hwnd, r);
  }
  return FALSE;
}

void DumpRichInk(HWND hwnd, nlohmann::json* object) {
  RichInk* r = Get(hwnd);
  if (!r) return;
  (*object)["view"] = r->view;
  (*object)["tapCaret"] = r->tapCaret;
  (*object)["pageStyle"] = r->pageStyle;
  (*object)["zoom"] = r->zoom;
  (*object)["selection"] = {r->notes.Text().SelStart(), r->notes.Text().SelEnd()};
  (*object)["scrollY"] = r->scrollY;
}

void FontChanged(HWND hwnd, RichInk* r, LPARAM) {
  // Reads r->font and not the message's argument, so that field must already hold the new font.
  MakeFont(r);
  Reconfigured(hwnd, r);
}

void Destroyed(HWND, RichInk* r) {
  if (r->zoomedFont) DeleteObject(r->zoomedFont);
}

const ControlBasics<RichInk> kBasics = {Paint, FontChanged, Destroyed, false};

LRESULT RichInkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  RichInk* r = nullptr;
  LRESULT result = 0;
  // The shared handler sees each message first and supplies r; the cases below run only when it
  // did not answer.
  if (CommonControlMessage(hwnd, message, wParam, lParam, &r, kBasics, &result)) return result;
  switch (message) {
    case WM_CREATE: {
      MakeFont(r);
      const CREATESTRUCTW* cs = (const CREATESTRUCTW*)lParam;
      // Sets the initial text without NotesChanged, so creating the window sends no EN_CHANGE to a
      // parent that may still be setting itself up.
      if (cs && cs->lpszName) r->notes.SetText(cs->lpszName);
      return 0;
    }
    case WM_SIZE:
      // Line breaks depend on the window's width, so the cached layout is dropped.
      Reconfigured(hwnd, r);
      return 0;
    case WM_SETTEXT:
      r->notes.SetText(MessageText(lParam));
      NotesChanged(hwnd, r);
      return TRUE;
    case WM_GETTEXT:
      return CopyOut(r->notes.Text().Text(), (WCHAR*)lParam, (int)wParam);
    case WM_GETTEXTLENGTH:
      return (LRESULT)r->notes.Text().Text().size();
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      r->focused = message == WM_SETFOCUS;
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_GETDLGCODE:
      // In a dialog this keeps Enter and the arrow keys with the editor instead of the default
      // button and the focus order.
      return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
      StylusDown(hwnd, r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_MOUSEMOVE:
      StylusMove(hwnd, r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, false);
      return 0;
    case WM_LBUTTONUP:
      // The lift position is added as the last point before the stroke is closed, as it may lie
      // less than a step from the one before.
      StylusMove(hwnd, r, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}, true);
      StylusUp(hwnd, r);
      return 0;
    case WM_CAPTURECHANGED:
      // lParam names the window that gains the capture. When another one takes it in mid-stroke,
      // what has been written so far is finished as if the stylus had lifted.
      if ((HWND)lParam != hwnd) StylusUp(hwnd, r);
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(hwnd, r, (int)wParam);
      return 0;
    case WM_CHAR:
      OnChar(hwnd, r, (WCHAR)wParam);
      return 0;
    case EM_GETSEL:
      return AnswerGetSel(r->notes.Text(), wParam, lParam);
    case EM_SETSEL:
      // The casts keep a -1 negative, so the usual pair 0 and -1 reaches SetSel as it does for
      // Ctrl+A.
      r->notes.Edit().SetSel((int)(INT_PTR)wParam, (int)lParam);
      CaretMoved(hwnd, r);
      return 0;
    case RI_SETPENMODE:
    case RI_SETVIEW:
    case RI_SETTAPCARET:
    case RI_SETPAGESTYLE:
    case RI_SETZOOM:
      return Configure(hwnd, r, message, wParam, lParam);
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

void RegisterRichInkClass() {
  RegisterControlClass(WC_RICHINK, RichInkProc, false);
  RegisterDumpExtension(WC_RICHINK, DumpRichInk);
}

// The pointer leads into the window's own state and is good only as long as the window lives.
// After replacing the notes through it, call RichInkNotesReplaced.
InkNotes* RichInkNotes(HWND editor) {
  RichInk* r = Get(editor);
  return r ? &r->notes : nullptr;
}

void RichInkNotesReplaced(HWND editor) {
  RichInk* r = Get(editor);
  if (!r) return;
  // A stroke begun on the old notes is dropped; later moves and the lift find writing false and
  // add nothing to the new ones.
  r->writing = false;
  r->stroke.clear();
  r->scrollY = 0;
  // Calls NotesChanged and not TextEdited, because marking the notes as changed would discard the
  // loaded block that has to go back byte for byte.
  NotesChanged(editor, r);
}
