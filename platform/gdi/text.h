// Runs of text in one font: measuring and painting, shared by ExtTextOutW
// and DrawTextW.
#pragma once
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"

// The DC's font face, or nullptr when no font file could be read (text then
// measures zero and draws nothing).
FontFace* DcFace(DcObject& dc);
FontMetrics DcMetrics(DcObject& dc);
// The width of text; advances (optional) receives each character's advance.
int MeasureRun(FontFace* face, const WCHAR* text, int count, int* advances);
// Paints text with its pen at (x, baseline) in target coordinates; dx
// (optional) overrides the advances. Draws the font's underline and
// strike-out.
void PaintRun(const Canvas& canvas, FontFace* face, const LOGFONTW& font, int x, int baseline,
              const WCHAR* text, int count, const int* dx, uint32_t pixel);
