#include "platform/gdi/dc.h"

#include "platform/base/device.h"
#include "platform/base/error.h"

// The shared pointer keeps the DC alive even if its handle is deleted meanwhile. hold_ is declared
// after dc_, so it is destroyed first and the mutex is unlocked before the DC can go away.
DcRef::DcRef(HDC dc) {
  dc_ = GdiLookupAs<DcObject>(dc, GdiKind::Dc);
  if (dc_) hold_ = std::unique_lock<std::mutex>(dc_->lock);
}

void DcRef::LockPair(HDC a, HDC b, DcRef* first, DcRef* second) {
  first->dc_ = GdiLookupAs<DcObject>(a, GdiKind::Dc);
  second->dc_ = GdiLookupAs<DcObject>(b, GdiKind::Dc);
  // Both are cleared, so testing either one is enough for the caller.
  if (!first->dc_ || !second->dc_) {
    first->dc_ = second->dc_ = nullptr;
    return;
  }
  // Locking one mutex twice from the same thread is undefined. Here second refers to the DC
  // without a hold of its own and is covered only while first lives.
  if (first->dc_ == second->dc_) {
    first->hold_ = std::unique_lock<std::mutex>(first->dc_->lock);
    return;
  }
  first->hold_ = std::unique_lock<std::mutex>(first->dc_->lock, std::defer_lock);
  second->hold_ = std::unique_lock<std::mutex>(second->dc_->lock, std::defer_lock);
  // std::lock takes both without deadlock whatever the order, so a blit from a to b and one from b
  // to a can run at once.
  std::lock(first->hold_, second->hold_);
}

const std::vector<RECT>& DcObject::ClipRects() {
  Surface* s = Target();
  // Comparing pixels and size with the copy in clipFor_ catches a target that was changed or
  // resized without a call to ClipChanged.
  if (clipValid_ && s->pixels == clipFor_.pixels && s->width == clipFor_.width &&
      s->height == clipFor_.height)
    return clipRects_;
  Region visible = Region::FromRect(RECT{0, 0, s->width, s->height});
  if (hasBase) visible = Region::Combine(visible, base, RGN_AND);
  if (state.hasClip) {
    // A copy is moved, so state.clip stays in device units. With origin (10, 20), an own clip of
    // (0, 0, 5, 5) becomes (10, 20, 15, 25) in the target. The base is in target units already.
    Region own = state.clip;
    own.Offset(origin.x, origin.y);
    visible = Region::Combine(visible, own, RGN_AND);
  }
  clipRects_ = visible.Rects();
  clipBox_ = visible.Box();
  clipFor_ = *s;
  clipValid_ = true;
  return clipRects_;
}

Canvas DcObject::MakeCanvas() {
  Canvas c;
  // ClipRects must run before clipBox_ is read, since it refreshes both. The canvas points into
  // the DC's cache, so it may be used only while the DC stays locked and its clip unchanged.
  c.clip = &ClipRects();
  c.box = clipBox_;
  c.surface = Target();
  c.mono = Mono();
  c.dx = origin.x + state.viewport.x;
  c.dy = origin.y + state.viewport.y;
  return c;
}

namespace {

template <class T>
void SelectStock(std::shared_ptr<T>* slot, HGDIOBJ* handle, int index, GdiKind kind) {
  *handle = GetStockObject(index);
  *slot = GdiLookupAs<T>(*handle, kind);
}

HDC InsertDc(std::shared_ptr<DcObject> dc) {
  DcState& s = dc->state;
  SelectStock(&s.pen, &s.penHandle, BLACK_PEN, GdiKind::Pen);
  SelectStock(&s.brush, &s.brushHandle, WHITE_BRUSH, GdiKind::Brush);
  SelectStock(&s.font, &s.fontHandle, SYSTEM_FONT, GdiKind::Font);
  // Target and Mono dereference the bitmap of a memory DC, so one must be selected before the
  // handle is given out.
  if (dc->memory) {
    s.bitmapHandle = StockBitmap();
    s.bitmap = LookupBitmap(static_cast<HBITMAP>(s.bitmapHandle));
  }
  return static_cast<HDC>(GdiInsert(std::move(dc)));
}

}  // namespace

HDC CreateCompatibleDC(HDC) { return InsertDc(std::make_shared<DcObject>()); }

// The target is not owned and must outlive the DC. The clip region is copied, so its handle may be
// changed or deleted afterwards.
HDC GdiCreateSurfaceDC(Surface* target, int originX, int originY, HRGN clip) {
  if (!target) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  auto dc = std::make_shared<DcObject>();
  dc->memory = false;
  dc->target = target;
  dc->origin = POINT{originX, originY};
  if (clip) {
    auto region = LookupRegion(clip);
    if (!region) return nullptr;
    dc->hasBase = true;
    dc->base = region->region;
  }
  return InsertDc(std::move(dc));
}

BOOL DeleteDC(HDC dc) {
  if (!GdiLookupAs<DcObject>(dc, GdiKind::Dc)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return GdiRemove(dc) ? TRUE : FALSE;
}

void GdiDestroySurfaceDC(HDC dc) { DeleteDC(dc); }

// Returns the new depth, which is also the level that brings this state back. The copy shares
// ownership of the selected objects and keeps them alive.
int SaveDC(HDC dc) {
  DcRef d(dc);
  if (!d) return 0;
  d->saved.push_back(d->state);
  return int(d->saved.size());
}

BOOL RestoreDC(HDC dc, int level) {
  DcRef d(dc);
  if (!d) return FALSE;
  int depth = int(d->saved.size());
  // With three states saved, level -1 gives 3, the newest, and -3 gives 1. Level 0 falls outside
  // the range and is refused.
  int target = level < 0 ? depth + level + 1 : level;  // the saved level to return to
  if (target < 1 || target > depth) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  d->state = std::move(d->saved[size_t(target - 1)]);
  // The restored level and those saved after it are dropped, so each can be restored once.
  d->saved.resize(size_t(target - 1));
  d->ClipChanged();
  return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
  DcRef d(dc);
  if (!d) return 0;
  switch (index) {
    case HORZRES: return d->Target()->width;
    case VERTRES: return d->Target()->height;
    case BITSPIXEL: return d->Mono() ? 1 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    case LOGPIXELSX:
    case LOGPIXELSY: return Device().dpi;
    default: return 0;
  }
}

BOOL GetViewportOrgEx(HDC dc, POINT* origin) {
  DcRef d(dc);
  if (!d || !origin) return FALSE;
  *origin = d->state.viewport;
  return TRUE;
}

BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* previous) {
  DcRef d(dc);
  if (!d) return FALSE;
  if (previous) *previous = d->state.viewport;
  // The cached clip needs no refresh, because it is kept in target units and does not depend on
  // the viewport.
  d->state.viewport = POINT{x, y};
  return TRUE;
}

BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* previous) {
  DcRef d(dc);
  if (!d) return FALSE;
  if (previous) *previous = d->state.viewport;
  d->state.viewport.x += dx;
  d->state.viewport.y += dy;
  return TRUE;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ handle) {
  std::shared_ptr<GdiObject> object = GdiLookup(handle);
  if (object && object->kind == GdiKind::Region) {
    int kind = SelectClipRgn(dc, static_cast<HRGN>(handle));
    return kind == ERROR ? HGDI_ERROR : reinterpret_cast<HGDIOBJ>(intptr_t(kind));
  }
  DcRef d(dc);
  if (!d || !object) return nullptr;
  DcState& s = d->state;
  HGDIOBJ previous = nullptr;
  switch (object->kind) {
    case GdiKind::Pen:
      previous = s.penHandle;
      s.pen = std::static_pointer_cast<PenObject>(object);
      s.penHandle = handle;
      break;
    case GdiKind::Brush:
      previous = s.brushHandle;
      s.brush = std::static_pointer_cast<BrushObject>(object);
      s.brushHandle = handle;
      break;
    case GdiKind::Font:
      previous = s.fontHandle;
      s.font = std::static_pointer_cast<FontObject>(object);
      s.fontHandle = handle;
      break;
    case GdiKind::Bitmap:
      if (!d->memory) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
      }
      previous = s.bitmapHandle;
      s.bitmap = std::static_pointer_cast<BitmapObject>(object);
      s.bitmapHandle = handle;
      d->ClipChanged();
      break;
    default:
      SetLastError(ERROR_INVALID_PARAMETER);
      return nullptr;
  }
  return previous;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
  DcRef d(dc);
  if (!d) return nullptr;
  switch (type) {
    case OBJ_PEN: return d->state.penHandle;
    case OBJ_BRUSH: return d->state.brushHandle;
    case OBJ_FONT: return d->state.fontHandle;
    case OBJ_BITMAP: return d->state.bitmapHandle;
    default: return nullptr;
  }
}

// ---- Attributes -------------------------------------------------------------

namespace {

// Sets one attribute of the DC's state, returning the previous value or
// failure when the handle is bad.
template <class T>
T Exchange(HDC dc, T DcState::*field, T value, T failure) {
  DcRef d(dc);
  if (!d) return failure;
  T previous = d->state.*field;
  d->state.*field = value;
  return previous;
}

template <class T>
T Read(HDC dc, T DcState::*field, T failure) {
  DcRef d(dc);
  return d ? d->state.*field : failure;
}

}  // namespace

COLORREF SetTextColor(HDC dc, COLORREF c) {
  // Dropping the top byte keeps a stored colour from ever equalling CLR_INVALID, the failure
  // value.
  return Exchange(dc, &DcState::textColor, c & 0xFFFFFF, COLORREF(CLR_INVALID));
}
COLORREF GetTextColor(HDC dc) { return Read(dc, &DcState::textColor, COLORREF(CLR_INVALID)); }
COLORREF SetBkColor(HDC dc, COLORREF c) {
  return Exchange(dc, &DcState::bkColor, c & 0xFFFFFF, COLORREF(CLR_INVALID));
}
COLORREF GetBkColor(HDC dc) { return Read(dc, &DcState::bkColor, COLORREF(CLR_INVALID)); }
int SetBkMode(HDC dc, int mode) {
  // Zero can report failure because neither accepted mode is zero.
  if (mode != TRANSPARENT && mode != OPAQUE) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Exchange(dc, &DcState::bkMode, mode, 0);
}
int GetBkMode(HDC dc) { return Read(dc, &DcState::bkMode, 0); }
int SetPolyFillMode(HDC dc, int mode) {
  if (mode != ALTERNATE && mode != WINDING) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  return Exchange(dc, &DcState::polyFillMode, mode, 0);
}
UINT SetTextAlign(HDC dc, UINT align) {
  return Exchange(dc, &DcState::textAlign, align, UINT(GDI_ERROR));
}
UINT GetTextAlign(HDC dc) { return Read(dc, &DcState::textAlign, UINT(GDI_ERROR)); }
