// Fonts realised with FreeType: a face at one pixel size, weight and
// quality, with its rendered glyphs cached for the life of the process.
// Tahoma (fonts-wine) is the face; DejaVu Sans stands in when Tahoma is
// missing, and for each character Tahoma lacks. A bold face drawn at the
// regular weight (Wine's Tahoma Bold in its outlines and some strikes) gets
// its stems widened, so bold reads bold at every size and in every script.
#pragma once
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/gdi/gdi.h"

struct Glyph {
  int left = 0;     // bitmap x offset from the pen position
  int top = 0;      // rows of the bitmap above the baseline
  int width = 0;
  int height = 0;
  int advance = 0;  // whole pixels
  std::vector<uint8_t> coverage;  // width * height, 0 (none) .. 255 (full)
};

struct FontMetrics {
  int ascent = 0;
  int descent = 0;
  int height = 0;  // ascent + descent
  int internalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int underlinePosition = 1;  // rows below the baseline
  int underlineThickness = 1;
};

struct FontFaceFiles;

struct FontFace {
  ~FontFace();
  FontMetrics metrics;
  bool antialiased = false;
  bool bold = false;
  bool italic = false;

  // glyphs[i] for text[i]; the second half of a surrogate pair gets an empty
  // glyph. The pointers stay valid as long as the face.
  void Lookup(const WCHAR* text, int count, const Glyph** glyphs);

 private:
  friend std::shared_ptr<FontFace> RealizeFont(const LOGFONTW& logFont);
  const Glyph& Render(uint32_t code);  // lock_ held
  std::mutex lock_;
  double em_ = 0;      // pixels per em
  long embolden_ = 0;  // 26.6 pixels added to the stems of a bold face drawn regular
  std::unique_ptr<FontFaceFiles> files_;
  std::vector<const Glyph*> direct_;  // the Latin and Cyrillic blocks
  std::unordered_map<uint32_t, Glyph> glyphs_;
  Glyph empty_;
};

// The face a LOGFONTW asks for, shared by every font of the same size,
// weight and quality; nullptr when no font file can be read.
std::shared_ptr<FontFace> RealizeFont(const LOGFONTW& logFont);
// Tahoma 9 points at the device's resolution: SYSTEM_FONT and lfHeight 0.
LOGFONTW SystemLogFont();
