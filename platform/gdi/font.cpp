#include "platform/gdi/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/base/device.h"

namespace {

constexpr const char* kRegularFiles[] = {"/usr/share/wine/fonts/tahoma.ttf",
                                         "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
constexpr const char* kBoldFiles[] = {"/usr/share/wine/fonts/tahomabd.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
constexpr uint32_t kDirectGlyphs = 0x0530;  // Basic Latin .. Cyrillic Supplement
constexpr int kMaxEmPixels = 512;
// A bold glyph whose stems are thinner than this (in ems) reads as regular;
// those of a bold face lacking its weight are widened to kBoldStem.
constexpr double kLightestBoldStem = 0.15;
constexpr double kBoldStem = 0.16;

// FreeType wants face creation and destruction serialised on its library.
std::mutex libraryLock;
// Initialised once. A failure is remembered as null, and every later OpenFace then fails as well.
FT_Library Library() {
  static FT_Library library = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) l = nullptr;
    return l;
  }();
  return library;
}

FT_Face OpenFace(const char* path) {
  std::lock_guard<std::mutex> hold(libraryLock);
  FT_Face face = nullptr;
  if (!Library() || FT_New_Face(Library(), path, 0, &face) != 0) return nullptr;
  // Glyphs are looked up by Unicode code point, so a face without such a character map is of no
  // use.
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    FT_Done_Face(face);
    return nullptr;
  }
  return face;
}

void CloseFace(FT_Face face) {
  if (!face) return;
  std::lock_guard<std::mutex> hold(libraryLock);
  FT_Done_Face(face);
}

// The font's cell as Windows measures it: the OS/2 table's Windows ascent
// and descent, else the horizontal header's.
void CellUnits(FT_Face face, double* ascent, double* descent) {
  // The header stores the descender as a negative number, hence the sign change in that case. The
  // last resort below keeps the sum positive, because RealizeFont divides by it.
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  if (os2 && os2->usWinAscent + os2->usWinDescent > 0) {
    *ascent = os2->usWinAscent;
    *descent = os2->usWinDescent;
  } else {
    *ascent = face->ascender;
    *descent = -face->descender;
  }
  if (*ascent + *descent <= 0) {
    *ascent = face->units_per_EM;
    *descent = 0;
  }
}

// Text is cut at the cell's bottom (the descent). A descender that reaches
// further first gives up rows that repeat the row above them, so a hook at
// its end survives: Tahoma's J keeps its hook instead of turning into a bar.
void FitDescender(Glyph* glyph, int descent) {
  const size_t width = size_t(glyph->width);
  int overflow = glyph->height - glyph->top - descent;
  for (int row = glyph->height - 1; overflow > 0 && row > glyph->top && row > 0; row--) {
    auto at = glyph->coverage.begin() + ptrdiff_t(size_t(row) * width);
    if (!std::equal(at, at + ptrdiff_t(width), at - ptrdiff_t(width))) continue;
    glyph->coverage.erase(at, at + ptrdiff_t(width));
    glyph->height--;
    overflow--;
  }
}

// The width of the face's vertical stem in ems, from the outline of "l".
double OutlineStem(FT_Face face) {
  if (FT_Load_Char(face, 'l', FT_LOAD_NO_SCALE) != 0 || !face->units_per_EM) return kBoldStem;
  FT_BBox box;
  FT_Outline_Get_CBox(&face->glyph->outline, &box);
  return double(box.xMax - box.xMin) / face->units_per_EM;
}

// The stem of a strike's glyph in pixels: its most frequent run of ink
// across a row (the shorter of two as frequent).
int BitmapStem(const FT_Bitmap& bm) {
  const bool mono = bm.pixel_mode == FT_PIXEL_MODE_MONO;
  std::vector<int> runs(bm.width + 1, 0);
  for (unsigned y = 0; y < bm.rows; y++) {
    const unsigned char* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
    unsigned run = 0;
    for (unsigned x = 0; x <= bm.width; x++) {
      if (x < bm.width && (mono ? (row[x >> 3] & (0x80 >> (x & 7))) != 0 : row[x] >= 128)) {
        run++;
      } else if (run) {
        runs[run]++;
        run = 0;
      }
    }
  }
  return int(std::max_element(runs.begin(), runs.end()) - runs.begin());
}

}  // namespace

struct FontFaceFiles {
  FT_Face primary = nullptr;   // Tahoma, or DejaVu when Tahoma is missing
  FT_Face fallback = nullptr;  // DejaVu for characters the primary lacks
  ~FontFaceFiles() {
    CloseFace(primary);
    CloseFace(fallback);
  }
};

// Defined here because destroying files_ needs the complete FontFaceFiles, which the header only
// declares.
FontFace::~FontFace() = default;

LOGFONTW SystemLogFont() {
  LOGFONTW lf{};
  // At 96 dpi this is -12: a negative height asks for the em size rather than the cell.
  lf.lfHeight = -(9 * Device().dpi / 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  const char16_t name[] = u"Tahoma";
  std::copy(std::begin(name), std::end(name), lf.lfFaceName);
  return lf;
}

std::shared_ptr<FontFace> RealizeFont(const LOGFONTW& requested) {
  LOGFONTW lf = requested;
  if (lf.lfHeight == 0) lf.lfHeight = SystemLogFont().lfHeight;
  bool bold = lf.lfWeight >= FW_SEMIBOLD;
  bool italic = lf.lfItalic != 0;
  bool antialiased = lf.lfQuality == CLEARTYPE_QUALITY || lf.lfQuality == CLEARTYPE_COMPAT_QUALITY ||
                     lf.lfQuality == ANTIALIASED_QUALITY;
  int64_t height = std::min<int64_t>(std::llabs(int64_t(lf.lfHeight)), 4 * kMaxEmPixels);
  bool cellHeight = lf.lfHeight > 0;

  using Key = std::tuple<int64_t, bool, bool, bool, bool>;
  static std::mutex cacheLock;
  static std::map<Key, std::shared_ptr<FontFace>> cache;
  Key key{height, cellHeight, bold, italic, antialiased};
  std::lock_guard<std::mutex> hold(cacheLock);
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;

  auto files = std::make_unique<FontFaceFiles>();
  const char* const* candidates = bold ? kBoldFiles : kRegularFiles;
  files->primary = OpenFace(candidates[0]);
  files->fallback = OpenFace(candidates[1]);
  if (!files->primary) std::swap(files->primary, files->fallback);
  if (!files->primary) return nullptr;

  const double stem = OutlineStem(files->primary);  // before the slant is set
  double ascentUnits, descentUnits;
  CellUnits(files->primary, &ascentUnits, &descentUnits);
  double upem = files->primary->units_per_EM ? files->primary->units_per_EM : 2048;
  double em = cellHeight ? height * upem / (ascentUnits + descentUnits) : double(height);
  em = std::clamp(em, 1.0, double(kMaxEmPixels));
  FT_F26Dot6 em64 = FT_F26Dot6(std::lround(em * 64));
  FT_Matrix shear{0x10000, italic ? 0x3000 : 0, 0, 0x10000};  // about 11 degrees
  for (FT_Face face : {files->primary, files->fallback}) {
    if (!face) continue;
    FT_Set_Char_Size(face, 0, em64, 72, 72);
    FT_Set_Transform(face, italic ? &shear : nullptr, nullptr);
  }

  auto face = std::make_shared<FontFace>();
  double scale = em / upem;
  FontMetrics& m = face->metrics;
  m.ascent = int(std::lround(ascentUnits * scale));
  m.descent = int(std::lround(descentUnits * scale));
  if (cellHeight) m.descent = int(height) - m.ascent;
  m.height = m.ascent + m.descent;
  m.internalLeading = std::max(0, m.height - int(std::lround(em)));
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(files->primary, FT_SFNT_OS2));
  m.aveCharWidth = os2 && os2->xAvgCharWidth > 0 ? int(std::lround(os2->xAvgCharWidth * scale))
                                                  : int(std::lround(em / 2));
  m.maxCharWidth =
      int(std::lround((files->primary->bbox.xMax - files->primary->bbox.xMin) * scale));
  m.underlineThickness = std::max(1, int(std::lround(em / 14)));
  m.underlinePosition = std::max(1, m.descent / 2);
  face->antialiased = antialiased;
  face->bold = bold;
  face->em_ = em;
  // Some bold faces (Wine's Tahoma) carry the regular weight in their outlines.
  if (bold && stem < kLightestBoldStem) face->embolden_ = FT_Pos(std::lround((kBoldStem - stem) * em * 64));
  face->italic = italic;
  face->files_ = std::move(files);
  face->direct_.assign(kDirectGlyphs, nullptr);
  cache[key] = face;
  return face;
}

const Glyph& FontFace::Render(uint32_t code) {
  auto found = glyphs_.find(code);
  if (found != glyphs_.end()) return found->second;
  Glyph& glyph = glyphs_[code];
  FT_Face face = files_->primary;
  FT_UInt index = FT_Get_Char_Index(face, code);
  if (index == 0 && files_->fallback) {
    FT_UInt other = FT_Get_Char_Index(files_->fallback, code);
    if (other != 0) {
      face = files_->fallback;
      index = other;
    }
  }
  // Plain text may use the face's hand-tuned bitmap strikes; antialiased
  // and slanted text need the outlines.
  FT_Int32 flags = antialiased ? FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP : FT_LOAD_TARGET_MONO;
  if (italic) flags |= FT_LOAD_NO_BITMAP;
  if (FT_Load_Glyph(face, index, flags) != 0) return glyph;
  // A bold face's strike may hold some glyphs at the regular weight (Wine's
  // Tahoma Bold at 13 px: Cyrillic bold, Latin and digits regular); those
  // come from the outlines, which are widened when they lack the weight too.
  if (bold && face == files_->primary) {
    if (face->glyph->format == FT_GLYPH_FORMAT_BITMAP &&
        BitmapStem(face->glyph->bitmap) < kLightestBoldStem * em_ &&
        FT_Load_Glyph(face, index, flags | FT_LOAD_NO_BITMAP) != 0)
      return glyph;
    if (face->glyph->format == FT_GLYPH_FORMAT_OUTLINE && embolden_ > 0)
      FT_Outline_EmboldenXY(&face->glyph->outline, embolden_, embolden_ / 2);
  }
  glyph.advance = int((face->glyph->advance.x + 32) >> 6);
  if (FT_Render_Glyph(face->glyph, antialiased ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0)
    return glyph;
  const FT_Bitmap& bm = face->glyph->bitmap;
  glyph.left = face->glyph->bitmap_left;
  glyph.top = face->glyph->bitmap_top;
  glyph.width = int(bm.width);
  glyph.height = int(bm.rows);
  glyph.coverage.assign(size_t(glyph.width) * glyph.height, 0);
  for (int y = 0; y < glyph.height; y++) {
    const unsigned char* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
    uint8_t* out = glyph.coverage.data() + size_t(y) * glyph.width;
    for (int x = 0; x < glyph.width; x++) {
      if (bm.pixel_mode == FT_PIXEL_MODE_MONO)
        out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
      else
        out[x] = row[x];
    }
  }
  FitDescender(&glyph, metrics.descent);
  return glyph;
}

void FontFace::Lookup(const WCHAR* text, int count, const Glyph** out) {
  // Covers the glyph maps and the FreeType faces, which Render changes as it loads.
  std::lock_guard<std::mutex> hold(lock_);
  for (int i = 0; i < count; i++) {
    uint32_t code = text[i];
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      // The pair D83D DE00 gives 0x1F600. Its second half gets the empty glyph, so out keeps one
      // entry per code unit.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      out[i] = &Render(code);
      out[++i] = &empty_;
      continue;
    }
    // Common characters skip the hash lookup after their first use. An unpaired surrogate takes
    // the other branch and is looked up as its own code.
    if (code < kDirectGlyphs) {
      if (!direct_[code]) direct_[code] = &Render(code);
      out[i] = direct_[code];
    } else {
      out[i] = &Render(code);
    }
  }
}
