// One Month view frame: 42 day cells, each filled, outlined and numbered,
// drawn into the off-screen buffer as the renderer does.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/gdi/gdi.h"

namespace {

// Draws the grid again and again into one memory bitmap, with fonts, brushes and pens made once
// beforehand, so that the loop times drawing and not object creation. Scale multiplies the sizes,
// and the second argument chooses the text quality.
void BM_MonthGrid(benchmark::State& state) {
  int scale = int(state.range(0));  // 1 at 96 dpi (240x320), 2 at 192 dpi (480x640)
  bool clearType = state.range(1) != 0;
  int w = 240 * scale, h = 320 * scale;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, w, h);
  HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
  LOGFONTW lf{};
  // 8 points in pixels, multiplied before the integer division: -10 at scale 1 and -21 at scale 2.
  // A negative height asks for the character height without the internal leading.
  lf.lfHeight = -(8 * 96 * scale / 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfQuality = clearType ? CLEARTYPE_QUALITY : DEFAULT_QUALITY;
  std::u16string face = u"Tahoma";
  // copy writes no terminator; the zeroed structure supplies it.
  face.copy(lf.lfFaceName, face.size());
  HFONT font = CreateFontIndirectW(&lf);
  HGDIOBJ oldFont = SelectObject(dc, font);
  HBRUSH weekday = CreateSolidBrush(RGB(255, 255, 255));
  HBRUSH weekend = CreateSolidBrush(RGB(230, 230, 240));
  HBRUSH today = CreateSolidBrush(RGB(255, 230, 150));
  HPEN outline = CreatePen(PS_SOLID, scale, RGB(128, 128, 128));
  HGDIOBJ oldPen = SelectObject(dc, outline);
  // At scale 1 a cell is 34 by 43 pixels, so 7 columns cover 238 of the 240 and 6 rows 258 of the
  // 260; the remainder stays white.
  const int top = 60 * scale, cellW = w / 7, cellH = (h - top) / 6;
  WCHAR number[3];
  for (auto _ : state) {
    PatBlt(dc, 0, 0, w, h, WHITENESS);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    for (int cell = 0; cell < 42; cell++) {
      int col = cell % 7, row = cell / 7;
      RECT r{col * cellW, top + row * cellH, (col + 1) * cellW, top + (row + 1) * cellH};
      // Cell 17 is tested first, so the highlight would win over the weekend colour; columns 5 and
      // 6 are the weekend.
      HBRUSH fill = cell == 17 ? today : col >= 5 ? weekend : weekday;
      HGDIOBJ oldBrush = SelectObject(dc, fill);
      // Rectangle leaves out its right and bottom edges. The extra pixel makes neighbours share a
      // line: cell 0 ends on x = 34, where cell 1 begins.
      Rectangle(dc, r.left, r.top, r.right + 1, r.bottom + 1);
      SelectObject(dc, oldBrush);
      // Runs from 1 to 31 and starts again: cell 30 shows 31 and cell 31 shows 1. Below 10 the
      // second character is the terminator that DrawTextW needs for its length of -1.
      int day = cell % 31 + 1;
      number[0] = day >= 10 ? WCHAR(u'0' + day / 10) : WCHAR(u'0' + day);
      number[1] = day >= 10 ? WCHAR(u'0' + day % 10) : 0;
      number[2] = 0;
      RECT text{r.left + 2 * scale, r.top + scale, r.right - 2 * scale, r.bottom};
      DrawTextW(dc, number, -1, &text, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    benchmark::ClobberMemory();
  }
  // The old objects go back into the DC first, because a pen, font or bitmap still in use there
  // must not be deleted.
  SelectObject(dc, oldPen);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBitmap);
  for (HGDIOBJ o : {HGDIOBJ(outline), HGDIOBJ(font), HGDIOBJ(weekday), HGDIOBJ(weekend),
                    HGDIOBJ(today), HGDIOBJ(bitmap)})
    DeleteObject(o);
  DeleteDC(dc);
  state.SetItemsProcessed(int64_t(state.iterations()) * 42);
}
BENCHMARK(BM_MonthGrid)
    ->ArgNames({"scale", "cleartype"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1});

}  // namespace
