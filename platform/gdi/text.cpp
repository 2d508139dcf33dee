/*
 * Measures and draws runs of text with the font selected into a DC. The public calls resolve the
 * DC and its face, then share MeasureRun, which adds up glyph advances, and PaintRun, which blends
 * glyph coverage and draws the decoration lines. Both take their advances from the same glyphs, so
 * measured widths match the drawn text unless the caller supplies its own spacing in dx.
 */
#include "platform/gdi/text.h"

#include <algorithm>
#include <vector>

#include "platform/base/error.h"

namespace {

// Glyph pointers for one run, reused per thread.
const Glyph** GlyphsFor(FontFace* face, const WCHAR* text, int count) {
  // The returned pointer is good only until the next call on this thread, which overwrites the
  // list and may reallocate it.
  thread_local std::vector<const Glyph*> glyphs;
  glyphs.resize(size_t(count));
  face->Lookup(text, count, glyphs.data());
  return glyphs.data();
}

}  // namespace

FontFace* DcFace(DcObject& dc) { return dc.state.font ? dc.state.font->face.get() : nullptr; }

FontMetrics DcMetrics(DcObject& dc) {
  FontFace* face = DcFace(dc);
  return face ? face->metrics : FontMetrics{};
}

int MeasureRun(FontFace* face, const WCHAR* text, int count, int* advances) {
  if (!face || count <= 0) {
    // Without a face the advances are still zeroed, so the caller never reads unset values.
    for (int i = 0; advances && i < count; i++) advances[i] = 0;
    return 0;
  }
  const Glyph** glyphs = GlyphsFor(face, text, count);
  int width = 0;
  for (int i = 0; i < count; i++) {
    width += glyphs[i]->advance;
    if (advances) advances[i] = glyphs[i]->advance;
  }
  return width;
}

void PaintRun(const Canvas& canvas, FontFace* face, const LOGFONTW& font, int x, int baseline,
              const WCHAR* text, int count, const int* dx, uint32_t pixel) {
  if (!face || count <= 0) return;
  const Glyph** glyphs = GlyphsFor(face, text, count);
  const FontMetrics& m = face->metrics;
  // Ink stays inside the text cell that measuring reports: the few hinted
  // glyphs that reach a row beyond the font's descent lose that row.
  int cellTop = baseline - m.ascent, cellBottom = baseline + m.descent;
  int pen = x;
  for (int i = 0; i < count; i++) {
    const Glyph& g = *glyphs[i];
    int top = baseline - g.top;
    // Picks the glyph rows inside the cell. With baseline 20, descent 4, g.top 2 and height 7, the
    // glyph starts at 18 and the cell ends at 24, so last is 6 and the seventh row is dropped.
    int first = std::max(0, cellTop - top), last = std::min(g.height, cellBottom - top);
    if (g.width > 0 && first < last)
      canvas.Blend(pen + g.left, top + first, g.coverage.data() + size_t(first) * g.width, g.width,
                   last - first, pixel);
    pen += dx ? dx[i] : g.advance;
  }
  // The lines run from x to the final pen position, so they have to follow the glyph loop.
  if (font.lfUnderline) {
    int top = baseline + m.underlinePosition;
    canvas.Fill(RECT{x, top, pen, top + m.underlineThickness}, pixel);
  }
  if (font.lfStrikeOut) {
    int top = baseline - m.ascent / 3;
    canvas.Fill(RECT{x, top, pen, top + m.underlineThickness}, pixel);
  }
}

BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, const WCHAR* text,
                 UINT count, const int* dx) {
  DcRef d(dc);
  if (!d) return FALSE;
  // Null text is treated as an empty run, so a call with ETO_OPAQUE can still fill its rectangle
  // before the early return.
  if (!text) count = 0;
  DcState& s = d->state;
  Canvas canvas = d->MakeCanvas();
  if ((options & ETO_OPAQUE) && rect)
    canvas.Fill(canvas.ToTarget(*rect), canvas.Pixel(s.bkColor));
  if (count == 0) return TRUE;
  // Declared outside the if because Restrict receives its address and the narrowed canvas is used
  // until the end of the function.
  std::vector<RECT> clipped;
  if ((options & ETO_CLIPPED) && rect) canvas = canvas.Restrict(canvas.ToTarget(*rect), &clipped);
  FontFace* face = DcFace(*d);
  FontMetrics m = DcMetrics(*d);
  int width = 0;
  if (dx) {
    for (UINT i = 0; i < count; i++) width += dx[i];
  } else {
    width = MeasureRun(face, text, int(count), nullptr);
  }
  if (s.textAlign & TA_UPDATECP) {
    x = s.position.x;
    y = s.position.y;
  }
  int left = x;
  // TA_CENTER includes the bit of TA_RIGHT, so the masked value is compared as a whole; a single
  // bit test would take centred text for right-aligned. TA_BASELINE and TA_BOTTOM are related in
  // the same way.
  UINT horizontal = s.textAlign & TA_CENTER;
  if (horizontal == TA_CENTER) left = x - width / 2;
  else if (horizontal == TA_RIGHT) left = x - width;
  UINT vertical = s.textAlign & TA_BASELINE;
  int top = vertical == TA_BASELINE ? y - m.ascent : vertical == TA_BOTTOM ? y - m.height : y;
  // For a run 30 wide at x = 100, the position moves to 130 when left-aligned and to 70 when
  // right-aligned; centred text leaves it at 100.
  if (s.textAlign & TA_UPDATECP)
    s.position.x = horizontal == TA_RIGHT ? left : horizontal == TA_CENTER ? x : left + width;
  RECT cell = canvas.ToTarget(RECT{left, top, left + width, top + m.height});
  if (s.bkMode == OPAQUE) canvas.Fill(cell, canvas.Pixel(s.bkColor));
  PaintRun(canvas, face, s.font->logFont, cell.left, cell.top + m.ascent, text, int(count), dx,
           canvas.Pixel(s.textColor));
  return TRUE;
}

BOOL GetTextExtentExPointW(HDC dc, const WCHAR* text, int count, int maxExtent, int* fit,
                           int* extents, SIZE* size) {
  DcRef d(dc);
  if (!d || count < 0 || (count > 0 && !text)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FontFace* face = DcFace(*d);
  thread_local std::vector<int> advances;
  // Filled even when the caller wants no extents, because the fit count needs the single advances.
  advances.resize(size_t(count));
  int width = MeasureRun(face, text, count, advances.data());
  int sum = 0, fitting = 0;
  for (int i = 0; i < count; i++) {
    sum += advances[size_t(i)];
    if (extents) extents[i] = sum;
    // Requiring fitting == i stops the count at the first character that does not fit. Advances 5,
    // 6, 4 with maxExtent 12 give sums 5, 11, 15 and a fit of 2.
    if (sum <= maxExtent && fitting == i) fitting = i + 1;
  }
  if (fit) *fit = fitting;
  if (size) *size = SIZE{width, DcMetrics(*d).height};
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC dc, const WCHAR* text, int count, SIZE* size) {
  if (!size) return FALSE;
  return GetTextExtentExPointW(dc, text, count, 0, nullptr, nullptr, size);
}

BOOL GetCharWidth32W(HDC dc, UINT first, UINT last, int* widths) {
  DcRef d(dc);
  // The upper bound also keeps the loop counter from wrapping around when last is the largest
  // UINT.
  if (!d || !widths || last < first || last > 0x10FFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  FontFace* face = DcFace(*d);
  for (UINT c = first; c <= last; c++) {
    WCHAR pair[2];
    int n = 1;
    if (c >= 0x10000) {
      // Code points above 0xFFFF need a surrogate pair: 0x1F600 becomes 0xD83D, 0xDE00, and the
      // pair is measured as one run.
      pair[0] = WCHAR(0xD800 + ((c - 0x10000) >> 10));
      pair[1] = WCHAR(0xDC00 + ((c - 0x10000) & 0x3FF));
      n = 2;
    } else {
      pair[0] = WCHAR(c);
    }
    widths[c - first] = MeasureRun(face, pair, n, nullptr);
  }
  return TRUE;
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* tm) {
  DcRef d(dc);
  if (!d || !tm) return FALSE;
  FontMetrics m = DcMetrics(*d);
  const LOGFONTW& lf = d->state.font->logFont;
  *tm = TEXTMETRICW{};
  // Fields not set below keep the zero from the reset above.
  tm->tmHeight = m.height;
  tm->tmAscent = m.ascent;
  tm->tmDescent = m.descent;
  tm->tmInternalLeading = m.internalLeading;
  tm->tmAveCharWidth = m.aveCharWidth;
  tm->tmMaxCharWidth = m.maxCharWidth;
  // A weight of 0 in the LOGFONT means no preference, so the normal weight is reported.
  tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = u' ';
  tm->tmLastChar = 0xFFFC;
  tm->tmDefaultChar = u'?';
  tm->tmBreakChar = u' ';
  tm->tmItalic = lf.lfItalic;
  tm->tmUnderlined = lf.lfUnderline;
  tm->tmStruckOut = lf.lfStrikeOut;
  tm->tmPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
  tm->tmCharSet = lf.lfCharSet;
  return TRUE;
}
