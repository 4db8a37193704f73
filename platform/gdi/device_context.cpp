/*
 * Creates device contexts and keeps their drawing state: the pen, brush, font, bitmap, origin and
 * clip that drawing calls reach through State(), plus a stack of saved copies. A DC draws either
 * on a selected bitmap or on an outside buffer it wraps, and Target() prefers the wrapped buffer.
 * A surface DC may have a placer callback that Use() runs before handing the DC out. The callback
 * can swap the buffer and change an offset, which moves the origin and clip of the current state
 * and of every saved state. Selecting a bitmap also updates the bitmap's SelectedInto link, so a
 * non-stock bitmap sits in at most one DC.
 */
#include "platform/gdi/device_context.h"

#include <algorithm>

#include "platform/gdi/stock_objects.h"

// Every new DC starts with the stock black pen, white brush and system font. The bitmap slot stays
// empty until MakeMemory fills it.
DeviceContext::DeviceContext(DWORD type) : GdiObject(type) {
  state_.pen = GdiRef<GdiPen>(static_cast<GdiPen*>(StockObject(BLACK_PEN)));
  state_.brush = GdiRef<GdiBrush>(static_cast<GdiBrush*>(StockObject(WHITE_BRUSH)));
  state_.font = GdiRef<GdiFont>(static_cast<GdiFont*>(StockObject(SYSTEM_FONT)));
}

DeviceContext::~DeviceContext() { DeselectBitmap(); }

DeviceContext* DeviceContext::MakeMemory() {
  auto* dc = new DeviceContext(OBJ_MEMDC);
  // The default bitmap is stored directly rather than through SelectBitmapRef, so its SelectedInto
  // link is left alone.
  dc->state_.bitmap = GdiRef<GdiBitmap>(DefaultBitmap());
  return dc;
}

DeviceContext* DeviceContext::MakeSurface(void* pixels, int width, int height, int stride, int bits) {
  if (!pixels || width <= 0 || height <= 0 || (bits != 24 && bits != 32)) return nullptr;
  // The product is computed in 64 bits, so a huge width cannot overflow the check. For example,
  // width 100 at 24 bits needs a stride of at least 300.
  if (stride < static_cast<int64_t>(width) * (bits / 8)) return nullptr;
  auto* dc = new DeviceContext(OBJ_DC);
  dc->surface_ =
      std::make_unique<PixelSurface>(static_cast<BYTE*>(pixels), width, height, stride, false, bits);
  return dc;
}

DeviceContext* DeviceContext::Use(HGDIOBJ handle) {
  auto* dc = GdiObject::As<DeviceContext>(handle);
  if (dc && dc->placer_) dc->Place();
  return dc;
}

bool DeviceContext::SetPlacer(SurfacePlacer placer, void* context) {
  // Only 32-bit wrapped surfaces accept a placer. A null placer just clears it, and a non-null one
  // is applied at once.
  if (!surface_ || surface_->Bits() != 32) return false;
  placer_ = placer;
  placerContext_ = context;
  if (placer_) Place();
  return true;
}

void DeviceContext::Place() {
  const PixelSurface& s = *surface_;
  SurfacePlacement p{s.Pixels(), s.Width(), s.Height(), s.Stride(), offset_, bounds_};
  placer_(static_cast<HDC>(static_cast<HGDIOBJ>(static_cast<GdiObject*>(this))), placerContext_, &p);
  // A new layout from the placer is only adopted after it passes the same validity test as
  // MakeSurface, at 4 bytes per pixel. Otherwise the call returns with the surface, offset and
  // bounds unchanged.
  if (p.pixels != s.Pixels() || p.width != s.Width() || p.height != s.Height() || p.stride != s.Stride()) {
    if (!p.pixels || p.width <= 0 || p.height <= 0 || p.stride < static_cast<int64_t>(p.width) * 4) return;
    surface_ =
        std::make_unique<PixelSurface>(static_cast<BYTE*>(p.pixels), p.width, p.height, p.stride, false, 32);
  }
  // Only the change in offset is applied, because the states already carry the previous one. For
  // example, going from (10, 20) to (15, 20) moves every origin and clip by (5, 0).
  Shift(p.offset.x - offset_.x, p.offset.y - offset_.y);
  offset_ = p.offset;
  bounds_ = p.bounds;
}

void DeviceContext::Shift(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  // The sum is done in unsigned 32 bits, so it wraps instead of overflowing as a signed value.
  auto add = [](LONG v, int d) {
    return static_cast<LONG>(static_cast<uint32_t>(v) + static_cast<uint32_t>(d));
  };
  auto move = [dx, dy, add](DcState& s) {
    s.origin = POINT{add(s.origin.x, dx), add(s.origin.y, dy)};
    s.clip = RECT{add(s.clip.left, dx), add(s.clip.top, dy), add(s.clip.right, dx), add(s.clip.bottom, dy)};
  };
  move(state_);
  // Saved states move too, so a later Restore gives coordinates that match the current offset.
  for (DcState& s : saved_) move(s);
}

PixelSurface* DeviceContext::Target() {
  // A wrapped surface takes precedence; Select never puts a bitmap into such a DC.
  if (surface_) return surface_.get();
  return state_.bitmap ? &state_.bitmap->Surface() : nullptr;
}

void DeviceContext::DeselectBitmap() {
  // The link is cleared only if this DC holds it, so a bitmap that another DC now owns is not
  // disturbed.
  if (state_.bitmap && state_.bitmap->SelectedInto() == this) state_.bitmap->SetSelectedInto(nullptr);
  state_.bitmap = GdiRef<GdiBitmap>();
}

void DeviceContext::SelectBitmapRef(const GdiRef<GdiBitmap>& bitmap) {
  if (state_.bitmap && state_.bitmap->SelectedInto() == this) state_.bitmap->SetSelectedInto(nullptr);
  state_.bitmap = bitmap;
  // Stock bitmaps are never linked, so any number of DCs can hold one at once.
  if (bitmap && !bitmap->IsStock()) bitmap->SetSelectedInto(this);
}

GdiObject* DeviceContext::Select(GdiObject* object) {
  switch (object->Type()) {
    case OBJ_PEN: {
      GdiObject* old = state_.pen.get();
      state_.pen = GdiRef<GdiPen>(static_cast<GdiPen*>(object));
      return old;
    }
    case OBJ_BRUSH: {
      GdiObject* old = state_.brush.get();
      state_.brush = GdiRef<GdiBrush>(static_cast<GdiBrush*>(object));
      return old;
    }
    case OBJ_FONT: {
      GdiObject* old = state_.font.get();
      state_.font = GdiRef<GdiFont>(static_cast<GdiFont*>(object));
      return old;
    }
    case OBJ_BITMAP: {
      auto* bmp = static_cast<GdiBitmap*>(object);
      // A bitmap is refused on a surface DC and while another DC holds it. The caller then gets
      // null, as it does for any kind not listed here.
      if (surface_ || (bmp->SelectedInto() && bmp->SelectedInto() != this)) return nullptr;
      GdiObject* old = state_.bitmap.get();
      SelectBitmapRef(GdiRef<GdiBitmap>(bmp));
      return old;
    }
  }
  return nullptr;
}

// The result is the intersection of the state clip, the placer bounds and the target size. A
// missing target gives width and height 0. With the default clip and bounds on a 640 x 480 target,
// the result is (0, 0, 640, 480). An inverted result is collapsed: a left of 50 and right of 20
// becomes 50..50.
RECT DeviceContext::DeviceClip() {
  RECT r = state_.clip;
  PixelSurface* t = Target();
  int w = t ? t->Width() : 0, h = t ? t->Height() : 0;
  r.left = std::max<LONG>({r.left, bounds_.left, 0});
  r.top = std::max<LONG>({r.top, bounds_.top, 0});
  r.right = std::min<LONG>({r.right, bounds_.right, w});
  r.bottom = std::min<LONG>({r.bottom, bounds_.bottom, h});
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

int DeviceContext::Save() {
  saved_.push_back(state_);
  // The new depth is returned, so the first save gives 1.
  return static_cast<int>(saved_.size());
}

bool DeviceContext::Restore(int level) {
  int n = static_cast<int>(saved_.size());
  // A negative level counts from the top. With 3 saved states, -1 means 3 and -3 means 1, while -4
  // gives 0 and fails. The chosen level and all above it are dropped.
  int target = level < 0 ? n + level + 1 : level;
  if (target < 1 || target > n) return false;
  DcState restored = saved_[target - 1];
  saved_.resize(target - 1);
  // The saved bitmap is taken out and the current one is kept in the state for now. It is then
  // reselected through SelectBitmapRef, so the SelectedInto links of the old and new bitmaps both
  // stay correct.
  GdiRef<GdiBitmap> bitmap = restored.bitmap;
  restored.bitmap = state_.bitmap;
  state_ = restored;
  // A bitmap that moved into another DC meanwhile stays there.
  if (!surface_ && bitmap.get() != state_.bitmap.get() && (!bitmap || !bitmap->SelectedInto()))
    SelectBitmapRef(bitmap);
  return true;
}
