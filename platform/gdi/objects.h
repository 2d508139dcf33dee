// Drawing objects and the handle table that names them. The table is shared
// by every thread: a lookup hands out a shared reference, so an object
// deleted on one thread stays alive while another thread still uses it.
#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

struct FontFace;

enum class GdiKind : uint8_t {
  Pen = OBJ_PEN,
  Brush = OBJ_BRUSH,
  Dc = OBJ_DC,
  Font = OBJ_FONT,
  Bitmap = OBJ_BITMAP,
  Region = OBJ_REGION,
};

struct GdiObject {
  explicit GdiObject(GdiKind k) : kind(k) {}
  virtual ~GdiObject() = default;
  const GdiKind kind;
  bool stock = false;  // never deleted
};

struct PenObject : GdiObject {
  PenObject() : GdiObject(GdiKind::Pen) {}
  LOGPEN pen{};
};

struct BrushObject : GdiObject {
  BrushObject() : GdiObject(GdiKind::Brush) {}
  bool null = false;
  COLORREF color = 0;
};

struct FontObject : GdiObject {
  FontObject() : GdiObject(GdiKind::Font) {}
  LOGFONTW logFont{};
  std::shared_ptr<FontFace> face;
};

struct BitmapObject : GdiObject {
  BitmapObject() : GdiObject(GdiKind::Bitmap) {}
  Surface surface;
  std::vector<uint32_t> storage;  // the pixels, surface.pixels points into it
  bool mono = false;              // black and white only
  bool dib = false;               // made by CreateDIBSection: bmBits is reported
  void* bits = nullptr;           // first byte of storage as the caller sees it
};

struct RegionObject : GdiObject {
  RegionObject() : GdiObject(GdiKind::Region) {}
  Region region;
};

// A new handle for object, or nullptr (ERROR_NOT_ENOUGH_MEMORY) when full.
HGDIOBJ GdiInsert(std::shared_ptr<GdiObject> object);
// The object of a live handle, or nullptr with ERROR_INVALID_HANDLE.
std::shared_ptr<GdiObject> GdiLookup(HGDIOBJ handle);
// Removes a handle; the object lives on while others hold it.
bool GdiRemove(HGDIOBJ handle);

template <class T>
std::shared_ptr<T> GdiLookupAs(HGDIOBJ handle, GdiKind kind) {
  std::shared_ptr<GdiObject> object = GdiLookup(handle);
  if (!object || object->kind != kind) return nullptr;
  return std::static_pointer_cast<T>(object);
}

inline std::shared_ptr<RegionObject> LookupRegion(HRGN region) {
  return GdiLookupAs<RegionObject>(region, GdiKind::Region);
}
inline std::shared_ptr<BitmapObject> LookupBitmap(HBITMAP bitmap) {
  return GdiLookupAs<BitmapObject>(bitmap, GdiKind::Bitmap);
}

// A bitmap of that size (32 bits a pixel, filled with fill), or nullptr with
// ERROR_INVALID_PARAMETER / ERROR_NOT_ENOUGH_MEMORY for a size out of bounds.
std::shared_ptr<BitmapObject> NewBitmap(int width, int height, uint32_t fill);
// Sizes beyond these are refused before anything is allocated.
constexpr int kMaxBitmapSide = 16384;
constexpr int64_t kMaxBitmapPixels = 16 * 1024 * 1024;

// The colour a brush paints; FALSE for a null brush or a bad handle. Accepts
// (HBRUSH)(COLOR_* + 1).
BOOL BrushColor(HBRUSH brush, COLORREF* color);

// The stock 1x1 monochrome bitmap a new memory DC starts with.
HBITMAP StockBitmap();
