/*
 * Keeps drawing objects in one mutex-guarded slot table and hands out packed handles that name
 * them. The create functions validate their input, build an object and pass it to GdiInsert.
 * Queries go through GdiLookup, which returns a shared reference, so they read the object after
 * the lock is released. Deleting empties the slot and raises its generation before the slot is
 * reused, so old handles stop matching. Stock objects live in the same table, are built together
 * on first use, and are marked so that DeleteObject leaves them in place.
 */
#include "platform/gdi/objects.h"

#include <cstring>
#include <new>

#include "platform/base/error.h"
#include "platform/gdi/font.h"

static_assert(sizeof(void*) == 8, "handles pack a generation into the upper half");

namespace {

// A handle is (generation << 32) | ((slot + 1) << 8) | kind: a stale handle
// of a reused slot fails the generation check, and no handle is a small
// number, which frees those for (HBRUSH)(COLOR_* + 1).
struct Slot {
  // Null while the slot waits in the free list.
  std::shared_ptr<GdiObject> object;
  // Starts at 1 because Decode refuses generation 0.
  uint32_t generation = 1;
};

// The largest slot + 1 is 2^20, which shifted left by 8 gives 2^28, so slot and kind stay inside
// the lower 32 bits of a handle.
constexpr size_t kMaxSlots = size_t(1) << 20;

struct Table {
  // Held for every access to slots and free.
  std::mutex lock;
  std::vector<Slot> slots;
  std::vector<uint32_t> free;
};

Table& Objects() {
  static Table* table = new Table;  // outlives static destructors that still free objects
  return *table;
}

// Splits a handle without touching the table, so the caller must still check the slot's range and
// generation. For example, 0x100000101 gives slot 0, generation 1; the low kind byte is dropped,
// and callers that care compare object->kind.
bool Decode(HGDIOBJ handle, uint32_t* slot, uint32_t* generation) {
  uintptr_t v = reinterpret_cast<uintptr_t>(handle);
  uint64_t index = (v & 0xFFFFFFFFu) >> 8;
  // Index 0 would wrap around when 1 is subtracted, and small values such as (HBRUSH)(COLOR_* + 1)
  // have no generation.
  if (index == 0 || (v >> 32) == 0) return false;
  *slot = uint32_t(index - 1);
  *generation = uint32_t(v >> 32);
  return true;
}

}  // namespace

// Reuses the most recently freed slot first and grows the table only when none is free. The object
// must not be null, since its kind becomes part of the handle.
HGDIOBJ GdiInsert(std::shared_ptr<GdiObject> object) {
  Table& t = Objects();
  std::lock_guard<std::mutex> hold(t.lock);
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    if (t.slots.size() >= kMaxSlots) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    index = uint32_t(t.slots.size());
    t.slots.emplace_back();
  }
  Slot& slot = t.slots[index];
  // Read before the move below empties object.
  uintptr_t kind = uintptr_t(object->kind);
  slot.object = std::move(object);
  return reinterpret_cast<HGDIOBJ>((uintptr_t(slot.generation) << 32) | (uintptr_t(index + 1) << 8) |
                                   kind);
}

std::shared_ptr<GdiObject> GdiLookup(HGDIOBJ handle) {
  uint32_t index, generation;
  if (Decode(handle, &index, &generation)) {
    Table& t = Objects();
    std::lock_guard<std::mutex> hold(t.lock);
    // The shared pointer is copied while the lock is still held, so a concurrent GdiRemove cannot
    // drop the last reference in between.
    if (index < t.slots.size() && t.slots[index].generation == generation && t.slots[index].object)
      return t.slots[index].object;
  }
  SetLastError(ERROR_INVALID_HANDLE);
  return nullptr;
}

// Ignores the stock flag; DeleteObject tests that before calling. A failure here sets no last
// error.
bool GdiRemove(HGDIOBJ handle) {
  uint32_t index, generation;
  // Running a destructor under the lock would stall other threads, and would deadlock if it came
  // back to the table, as the mutex is not recursive.
  std::shared_ptr<GdiObject> doomed;  // destroyed after the lock is released
  {
    Table& t = Objects();
    if (!Decode(handle, &index, &generation)) return false;
    std::lock_guard<std::mutex> hold(t.lock);
    if (index >= t.slots.size() || t.slots[index].generation != generation ||
        !t.slots[index].object)
      return false;
    doomed = std::move(t.slots[index].object);
    t.slots[index].generation++;
    // After 2^32 - 1 the counter wraps to 0, which Decode would reject, so it skips to 1.
    if (t.slots[index].generation == 0) t.slots[index].generation = 1;
    t.free.push_back(index);
  }
  return true;
}

std::shared_ptr<BitmapObject> NewBitmap(int width, int height, uint32_t fill) {
  // Both limits matter: 16384 x 1024 is exactly the pixel limit and passes, while 16384 x 1025 is
  // refused although each side is allowed.
  if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
      int64_t(width) * height > kMaxBitmapPixels) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto bitmap = std::make_shared<BitmapObject>();
  try {
    bitmap->storage.assign(size_t(width) * height, fill);
  } catch (const std::bad_alloc&) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  // The stride counts pixels, not bytes. surface.pixels and bits point into storage, so storage
  // must not be resized after this.
  bitmap->surface = Surface{width, height, width, bitmap->storage.data()};
  bitmap->bits = bitmap->storage.data();
  return bitmap;
}

// ---- Stock objects --------------------------------------------------------

namespace {

constexpr int kStockCount = DEFAULT_GUI_FONT + 1;

struct Stock {
  HGDIOBJ objects[kStockCount] = {};
  HGDIOBJ monoBitmap = nullptr;
};

template <class T>
HGDIOBJ InsertStock(std::shared_ptr<T> object) {
  // Set before the insert, so the object is never reachable through a handle without its stock
  // mark.
  object->stock = true;
  return GdiInsert(std::move(object));
}

HGDIOBJ StockBrush(bool null, COLORREF color) {
  auto brush = std::make_shared<BrushObject>();
  brush->null = null;
  brush->color = color;
  return InsertStock(brush);
}

HGDIOBJ StockPen(UINT style, COLORREF color) {
  auto pen = std::make_shared<PenObject>();
  pen->pen = LOGPEN{style, POINT{1, 0}, color};
  return InsertStock(pen);
}

// The static initializer runs once even if several threads arrive together. It calls GdiInsert,
// which takes the table lock, so this must not be called with that lock held.
const Stock& Stocks() {
  static const Stock stock = [] {
    Stock s;
    s.objects[WHITE_BRUSH] = StockBrush(false, RGB(255, 255, 255));
    s.objects[LTGRAY_BRUSH] = StockBrush(false, RGB(192, 192, 192));
    s.objects[GRAY_BRUSH] = StockBrush(false, RGB(128, 128, 128));
    s.objects[DKGRAY_BRUSH] = StockBrush(false, RGB(64, 64, 64));
    s.objects[BLACK_BRUSH] = StockBrush(false, RGB(0, 0, 0));
    s.objects[NULL_BRUSH] = StockBrush(true, 0);
    s.objects[WHITE_PEN] = StockPen(PS_SOLID, RGB(255, 255, 255));
    s.objects[BLACK_PEN] = StockPen(PS_SOLID, RGB(0, 0, 0));
    s.objects[NULL_PEN] = StockPen(PS_NULL, 0);
    auto font = std::make_shared<FontObject>();
    font->logFont = SystemLogFont();
    font->face = RealizeFont(font->logFont);
    s.objects[SYSTEM_FONT] = InsertStock(font);
    // Both indexes share one handle, and so one font object.
    s.objects[DEFAULT_GUI_FONT] = s.objects[SYSTEM_FONT];
    auto mono = NewBitmap(1, 1, 0);
    mono->mono = true;
    s.monoBitmap = InsertStock(mono);
    return s;
  }();
  return stock;
}

}  // namespace

HGDIOBJ GetStockObject(int index) {
  // Indexes that Stocks() did not fill stay null and are refused like those out of range.
  if (index < 0 || index >= kStockCount || !Stocks().objects[index]) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return Stocks().objects[index];
}

HBITMAP StockBitmap() { return static_cast<HBITMAP>(Stocks().monoBitmap); }

// ---- Creating, asking and deleting ----------------------------------------

HPEN CreatePenIndirect(const LOGPEN* logPen) {
  if (!logPen || (logPen->lopnStyle != PS_SOLID && logPen->lopnStyle != PS_DASH &&
                  logPen->lopnStyle != PS_DOT && logPen->lopnStyle != PS_NULL)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto pen = std::make_shared<PenObject>();
  pen->pen = *logPen;
  // A width of 0 or less is stored as 1, so GetObjectW reports 1 for a pen created with width 0.
  if (pen->pen.lopnWidth.x < 1) pen->pen.lopnWidth.x = 1;
  pen->pen.lopnWidth.y = 0;
  return static_cast<HPEN>(GdiInsert(pen));
}

HPEN CreatePen(int style, int width, COLORREF color) {
  LOGPEN pen{UINT(style), POINT{width, 0}, color & 0xFFFFFF};
  return CreatePenIndirect(&pen);
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto brush = std::make_shared<BrushObject>();
  brush->color = color & 0xFFFFFF;
  return static_cast<HBRUSH>(GdiInsert(brush));
}

HFONT CreateFontIndirectW(const LOGFONTW* logFont) {
  if (!logFont) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto font = std::make_shared<FontObject>();
  font->logFont = *logFont;
  // The caller's array may be full with no terminator; this bounds later reads of the name.
  font->logFont.lfFaceName[LF_FACESIZE - 1] = 0;
  font->face = RealizeFont(font->logFont);  // nullptr without font files: text draws nothing
  return static_cast<HFONT>(GdiInsert(font));
}

BOOL BrushColor(HBRUSH brush, COLORREF* color) {
  uintptr_t v = reinterpret_cast<uintptr_t>(brush);
  uintptr_t index = v & ~uintptr_t(SYS_COLOR_INDEX_FLAG);
  // A real handle has a nonzero generation in its upper half, so it can't fall into this small
  // range. A system colour is looked up at each call and needs no table entry.
  if (v != 0 && index <= COLOR_STATICTEXT + 1) {
    *color = GetSysColor(int(index - 1));
    return TRUE;
  }
  auto object = GdiLookupAs<BrushObject>(brush, GdiKind::Brush);
  if (!object || object->null) return FALSE;
  *color = object->color;
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ handle) {
  std::shared_ptr<GdiObject> object = GdiLookup(handle);
  if (!object) return 0;
  // GdiKind takes its values from the OBJ_* constants, so the kind is already the answer.
  return DWORD(object->kind);
}

namespace {

// A null buffer asks for the size needed, and size is then ignored. Otherwise the structure is
// copied whole or not at all, and 0 means failure.
int CopyOut(const void* value, int valueSize, int size, LPVOID buffer) {
  if (!buffer) return valueSize;
  if (size < valueSize) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(buffer, value, size_t(valueSize));
  return valueSize;
}

}  // namespace

int GetObjectW(HGDIOBJ handle, int size, LPVOID buffer) {
  std::shared_ptr<GdiObject> object = GdiLookup(handle);
  if (!object) return 0;
  switch (object->kind) {
    case GdiKind::Pen:
      return CopyOut(&static_cast<PenObject&>(*object).pen, sizeof(LOGPEN), size, buffer);
    case GdiKind::Brush: {
      auto& brush = static_cast<BrushObject&>(*object);
      LOGBRUSH lb{UINT(brush.null ? BS_NULL : BS_SOLID), brush.color, 0};
      return CopyOut(&lb, sizeof lb, size, buffer);
    }
    case GdiKind::Font:
      return CopyOut(&static_cast<FontObject&>(*object).logFont, sizeof(LOGFONTW), size, buffer);
    case GdiKind::Bitmap: {
      auto& bitmap = static_cast<BitmapObject&>(*object);
      BITMAP bm{};
      bm.bmWidth = bitmap.surface.width;
      bm.bmHeight = bitmap.surface.height;
      bm.bmPlanes = 1;
      bm.bmBitsPixel = bitmap.mono ? 1 : 32;
      // Monochrome rows are reported as one bit per pixel, padded to 16 bits: width 17 gives (17 +
      // 15) / 16 * 2 = 4 bytes. The storage itself keeps 32 bits for each pixel either way.
      bm.bmWidthBytes = bitmap.mono ? (bm.bmWidth + 15) / 16 * 2 : bm.bmWidth * 4;
      bm.bmBits = bitmap.dib ? bitmap.bits : nullptr;
      return CopyOut(&bm, sizeof bm, size, buffer);
    }
    // Regions and DCs have no structure to report here.
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
  }
}

BOOL DeleteObject(HGDIOBJ handle) {
  std::shared_ptr<GdiObject> object = GdiLookup(handle);
  // A DC is refused with the same error as a dead handle.
  if (!object || object->kind == GdiKind::Dc) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (object->stock) return TRUE;
  // If two threads delete the same handle, both may pass the lookup, but GdiRemove checks again
  // under the lock and only one gets TRUE.
  return GdiRemove(handle) ? TRUE : FALSE;
}
