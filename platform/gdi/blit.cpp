// Block transfers: BitBlt, PatBlt, StretchBlt and the colour-keyed
// TransparentImage. Rows are processed whole; the common raster operations
// have their own loops, the rest go through the generic three-operand rule.
#include <cstring>
#include <initializer_list>

#include "platform/base/error.h"
#include "platform/gdi/dc.h"

namespace {

// Bit i of a raster operation's code is the result for pattern, source and
// destination bits (i >> 2 & 1, i >> 1 & 1, i & 1).
uint8_t Code(DWORD rop) { return uint8_t(rop >> 16); }
bool UsesSource(uint8_t code) { return ((code >> 2) ^ code) & 0x33; }
bool UsesPattern(uint8_t code) { return ((code >> 4) ^ code) & 0x0F; }

uint32_t Generic(uint8_t code, uint32_t p, uint32_t s, uint32_t d) {
  uint32_t r = 0;
  for (int i = 0; i < 8; i++)
    if (code & (1 << i)) r |= ((i & 4) ? p : ~p) & ((i & 2) ? s : ~s) & ((i & 1) ? d : ~d);
  return r & 0xFFFFFF;
}

template <class Op>
void Each(uint32_t* d, const uint32_t* s, int n, Op op) {
  for (int i = 0; i < n; i++) d[i] = op(s ? s[i] : 0, d[i]) & 0xFFFFFF;
}

// One row of n pixels; s may be null when the operation has no source.
void RowOp(uint8_t code, uint32_t* d, const uint32_t* s, int n, uint32_t p) {
  switch (code) {
    case 0xCC: std::memmove(d, s, size_t(n) * 4); break;                                // SRCCOPY
    case 0xF0: std::fill(d, d + n, p); break;                                            // PATCOPY
    case 0x00: std::fill(d, d + n, 0u); break;                                           // BLACKNESS
    case 0xFF: std::fill(d, d + n, 0xFFFFFFu); break;                                    // WHITENESS
    case 0x88: Each(d, s, n, [](uint32_t a, uint32_t b) { return a & b; }); break;       // SRCAND
    case 0xEE: Each(d, s, n, [](uint32_t a, uint32_t b) { return a | b; }); break;       // SRCPAINT
    case 0x66: Each(d, s, n, [](uint32_t a, uint32_t b) { return a ^ b; }); break;       // SRCINVERT
    case 0x33: Each(d, s, n, [](uint32_t a, uint32_t) { return ~a; }); break;            // NOTSRCCOPY
    case 0x55: Each(d, s, n, [](uint32_t, uint32_t b) { return ~b; }); break;            // DSTINVERT
    case 0x5A: Each(d, s, n, [p](uint32_t, uint32_t b) { return p ^ b; }); break;        // PATINVERT
    case 0xC0: Each(d, s, n, [p](uint32_t a, uint32_t) { return p & a; }); break;        // MERGECOPY
    default: Each(d, s, n, [code, p](uint32_t a, uint32_t b) { return Generic(code, p, a, b); });
  }
}

// What a blit reads from: a snapshot taken under the source DC's lock.
struct Source {
  std::shared_ptr<BitmapObject> keep;  // holds a memory DC's bitmap alive
  Surface surface;
  bool mono = false;
  uint32_t bk = 0xFFFFFF;    // the source DC's background colour
  int dx = 0, dy = 0;        // logical to target
};

// s is locked by the caller for the whole transfer.
void SourceOfDc(DcObject& s, Source* out) {
  if (s.memory) out->keep = s.state.bitmap;
  out->surface = *s.Target();
  out->mono = s.Mono();
  out->bk = ToPixel(s.state.bkColor);
  out->dx = s.origin.x + s.state.viewport.x;
  out->dy = s.origin.y + s.state.viewport.y;
}

bool SourceOfBitmap(HBITMAP bitmap, Source* out) {
  out->keep = LookupBitmap(bitmap);
  if (!out->keep) return false;
  out->surface = out->keep->surface;
  out->mono = out->keep->mono;
  return true;
}

struct Transfer {
  RECT dst;            // target coordinates of the destination
  RECT src;            // target coordinates of the source (same size unless stretching)
  uint8_t code = 0xCC;
  bool keyed = false;  // TransparentImage: skip source pixels equal to key
  uint32_t key = 0;
};

// Maps source rows to the destination's colours: a monochrome source takes
// the destination's text (black) and background (white) colours; a colour
// source going into a monochrome target becomes white where it has the
// source's background colour.
struct ColorMap {
  enum { None, MonoToColor, ColorToMono } kind = None;
  uint32_t fg = 0, bg = 0xFFFFFF, srcBk = 0;
  uint32_t operator()(uint32_t p) const {
    if (kind == MonoToColor) return p ? bg : fg;
    if (kind == ColorToMono) return p == srcBk ? 0xFFFFFF : 0;
    return p;
  }
};

BOOL Run(DcObject& d, const Transfer& t, const Source* source, uint32_t pattern) {
  Canvas canvas = d.MakeCanvas();
  int dstW = t.dst.right - t.dst.left, dstH = t.dst.bottom - t.dst.top;
  if (dstW <= 0 || dstH <= 0) return TRUE;
  if (!source) {
    canvas.ForEachClipped(t.dst, [&](const RECT& part) {
      for (int y = part.top; y < part.bottom; y++)
        RowOp(t.code, PixelRow(*canvas.surface, y) + part.left, nullptr, part.right - part.left,
              pattern);
    });
    return TRUE;
  }
  const Surface& ss = source->surface;
  int srcW = t.src.right - t.src.left, srcH = t.src.bottom - t.src.top;
  if (srcW <= 0 || srcH <= 0) return TRUE;
  ColorMap map;
  if (source->mono && !canvas.mono) {
    map.kind = ColorMap::MonoToColor;
    map.fg = ToPixel(d.state.textColor);
    map.bg = ToPixel(d.state.bkColor);
  } else if (canvas.mono && !source->mono) {
    map.kind = ColorMap::ColorToMono;
    map.srcBk = source->bk;
  }
  // Destination column and row i sample source column and row at the
  // centre of their share; samples outside the source are not drawn.
  auto sampleX = [&](int i) {
    return t.src.left + int((2 * int64_t(i) + 1) * srcW / (2 * int64_t(dstW)));
  };
  auto sampleY = [&](int i) {
    return t.src.top + int((2 * int64_t(i) + 1) * srcH / (2 * int64_t(dstH)));
  };
  bool identity = srcW == dstW && srcH == dstH;
  // Copying within one surface (scrolling) reads from a copy when the
  // rectangles overlap.
  std::vector<uint32_t> copy;
  const uint32_t* base = ss.pixels;
  ptrdiff_t stride = ss.stride;
  int originX = 0, originY = 0;  // source coordinates of base[0]
  bool overlap = ss.pixels == canvas.surface->pixels && t.dst.left < t.src.right &&
                 t.src.left < t.dst.right && t.dst.top < t.src.bottom && t.src.top < t.dst.bottom;
  RECT valid{0, 0, ss.width, ss.height};  // source coordinates that can be read
  if (overlap) {
    IntersectRect(&valid, &valid, &t.src);
    if (IsRectEmpty(&valid)) return TRUE;
    int w = valid.right - valid.left;
    copy.resize(size_t(w) * (valid.bottom - valid.top));
    for (int y = valid.top; y < valid.bottom; y++)
      std::memcpy(&copy[size_t(y - valid.top) * w], PixelRow(ss, y) + valid.left, size_t(w) * 4);
    base = copy.data();
    stride = w;
    originX = valid.left;
    originY = valid.top;
  }
  std::vector<uint32_t> row;
  std::vector<int> columns;
  canvas.ForEachClipped(t.dst, [&](const RECT& part) {
    int n = part.right - part.left;
    columns.resize(size_t(n));
    int first = n, last = -1;  // the columns whose samples lie in the source
    for (int i = 0; i < n; i++) {
      int sx = identity ? t.src.left + (part.left - t.dst.left) + i : sampleX(part.left - t.dst.left + i);
      columns[size_t(i)] = sx - originX;
      if (sx >= valid.left && sx < valid.right) {
        first = std::min(first, i);
        last = i;
      }
    }
    if (last < first) return;
    int count = last - first + 1;
    row.resize(size_t(count));
    for (int y = part.top; y < part.bottom; y++) {
      int sy = identity ? t.src.top + (y - t.dst.top) : sampleY(y - t.dst.top);
      if (sy < valid.top || sy >= valid.bottom) continue;
      const uint32_t* srcRow = base + ptrdiff_t(sy - originY) * stride;
      uint32_t* dstRow = PixelRow(*canvas.surface, y) + part.left + first;
      if (t.keyed) {
        if (identity && map.kind == ColorMap::None) {
          const uint32_t* from = srcRow + columns[size_t(first)];
          for (int i = 0; i < count; i++) {
            uint32_t p = from[i] & 0xFFFFFF;
            dstRow[i] = p != t.key ? p : dstRow[i];
          }
        } else {
          for (int i = 0; i < count; i++) {
            uint32_t p = srcRow[columns[size_t(first + i)]] & 0xFFFFFF;
            if (p != t.key) dstRow[i] = map(p);
          }
        }
        continue;
      }
      const uint32_t* s;
      if (identity && map.kind == ColorMap::None) {
        s = srcRow + columns[size_t(first)];
      } else {
        for (int i = 0; i < count; i++) row[size_t(i)] = map(srcRow[columns[size_t(first + i)]] & 0xFFFFFF);
        s = row.data();
      }
      RowOp(t.code, dstRow, s, count, pattern);
    }
  });
  return TRUE;
}

// The destination DC's brush as a pattern; false for a null brush.
bool Pattern(DcObject& d, uint32_t* pattern) {
  if (!d.state.brush || d.state.brush->null) return false;
  *pattern = d.MakeCanvas().Pixel(d.state.brush->color);
  return true;
}

// Coordinates beyond this cannot name pixels and could overflow.
constexpr int kFarCoordinate = 1 << 28;

bool Reasonable(std::initializer_list<int> values) {
  for (int v : values)
    if (v < -kFarCoordinate || v > kFarCoordinate) return false;
  return true;
}

BOOL Blt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
         int srcHeight, DWORD rop) {
  if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0 ||
      !Reasonable({x, y, width, height, srcX, srcY, srcWidth, srcHeight})) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  uint8_t code = Code(rop);
  Source source;
  bool withSource = UsesSource(code);
  DcRef d, s;
  if (withSource) DcRef::LockPair(dst, src, &d, &s);
  else d = DcRef(dst);
  if (!d) return FALSE;
  if (withSource) SourceOfDc(*s, &source);
  uint32_t pattern = 0;
  if (UsesPattern(code) && !Pattern(*d, &pattern)) return TRUE;
  Canvas canvas = d->MakeCanvas();
  Transfer t;
  t.code = code;
  t.dst = canvas.ToTarget(RECT{x, y, x + width, y + height});
  t.src = RECT{srcX + source.dx, srcY + source.dy, srcX + source.dx + srcWidth,
               srcY + source.dy + srcHeight};
  return Run(*d, t, withSource ? &source : nullptr, pattern);
}

}  // namespace

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  return Blt(dst, x, y, width, height, src, srcX, srcY, width, height, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                int srcWidth, int srcHeight, DWORD rop) {
  return Blt(dst, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, rop);
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  if (UsesSource(Code(rop)) || !Reasonable({x, y, width, height})) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // PatBlt takes negative sizes as extending left or up.
  if (width < 0) x += width, width = -width;
  if (height < 0) y += height, height = -height;
  return Blt(dc, x, y, width, height, nullptr, 0, 0, width, height, rop);
}

BOOL TransparentImage(HDC dst, int x, int y, int width, int height, HANDLE source, int srcX,
                      int srcY, int srcWidth, int srcHeight, COLORREF transparent) {
  if (width < 0 || height < 0 || srcWidth < 0 || srcHeight < 0 ||
      !Reasonable({x, y, width, height, srcX, srcY, srcWidth, srcHeight})) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  Source s;
  DcRef d, sourceDc;
  DWORD type = GetObjectType(source);
  if (type == OBJ_DC) {
    DcRef::LockPair(dst, static_cast<HDC>(source), &d, &sourceDc);
    if (!d) return FALSE;
    SourceOfDc(*sourceDc, &s);
  } else if (type == OBJ_BITMAP && SourceOfBitmap(static_cast<HBITMAP>(source), &s)) {
    d = DcRef(dst);
    if (!d) return FALSE;
  } else {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Canvas canvas = d->MakeCanvas();
  Transfer t;
  t.keyed = true;
  t.key = ToPixel(transparent);
  t.dst = canvas.ToTarget(RECT{x, y, x + width, y + height});
  t.src = RECT{srcX + s.dx, srcY + s.dy, srcX + s.dx + srcWidth, srcY + s.dy + srcHeight};
  return Run(*d, t, &s, 0);
}

BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY,
                    int srcWidth, int srcHeight, UINT transparent) {
  return TransparentImage(dst, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight,
                          transparent);
}
