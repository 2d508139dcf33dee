// Device contexts: what they draw into, their selected objects, attributes
// and clipping. Each drawing call holds its DC's lock for the call, so a DC
// used as a blit source on one thread while drawn into on another stays
// consistent.
#pragma once
#include <memory>
#include <mutex>
#include <vector>

#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"

struct DcState {
  std::shared_ptr<PenObject> pen;
  std::shared_ptr<BrushObject> brush;
  std::shared_ptr<FontObject> font;
  std::shared_ptr<BitmapObject> bitmap;  // memory DCs only
  HGDIOBJ penHandle = nullptr, brushHandle = nullptr, fontHandle = nullptr, bitmapHandle = nullptr;
  COLORREF textColor = RGB(0, 0, 0);
  COLORREF bkColor = RGB(255, 255, 255);
  int bkMode = OPAQUE;
  int polyFillMode = ALTERNATE;
  UINT textAlign = TA_LEFT | TA_TOP;
  POINT position{0, 0};   // MoveToEx / LineTo, logical
  POINT viewport{0, 0};   // logical (0, 0) in device units
  bool hasClip = false;   // the DC's own clip, device units
  Region clip;
};

struct DcObject : GdiObject {
  DcObject() : GdiObject(GdiKind::Dc) {}
  std::mutex lock;
  bool memory = true;
  Surface* target = nullptr;  // surface DCs: the pixels drawn into
  POINT origin{0, 0};         // surface DCs: device (0, 0) in the target
  bool hasBase = false;       // surface DCs: the creator's clip, target units
  Region base;
  DcState state;
  std::vector<DcState> saved;

  Surface* Target() const { return memory ? &state.bitmap->surface : target; }
  bool Mono() const { return memory && state.bitmap->mono; }
  void ClipChanged() { clipValid_ = false; }
  // A canvas for this DC's target, clip and viewport.
  Canvas MakeCanvas();
  // The visible part of the target, target units.
  const std::vector<RECT>& ClipRects();

 private:
  std::vector<RECT> clipRects_;
  RECT clipBox_{};
  bool clipValid_ = false;
  Surface clipFor_{};  // the target the cache was made for
};

// A locked DC for the length of one call; false for a bad handle.
class DcRef {
 public:
  explicit DcRef(HDC dc);
  DcRef() = default;  // no DC, until LockPair fills it
  // Two DCs locked together (a blit's source and destination) without
  // deadlocking against a blit the other way. They may be the same DC,
  // locked once. Both are empty when either handle is bad.
  static void LockPair(HDC a, HDC b, DcRef* first, DcRef* second);
  explicit operator bool() const { return dc_ != nullptr; }
  DcObject* operator->() const { return dc_.get(); }
  DcObject& operator*() const { return *dc_; }

 private:
  std::shared_ptr<DcObject> dc_;
  std::unique_lock<std::mutex> hold_;
};
