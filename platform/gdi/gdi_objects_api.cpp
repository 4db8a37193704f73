// Win32 entry points: objects, DCs and their state.
#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/gdi/device_context.h"
#include "platform/gdi/stock_objects.h"
#include "platform/gdi/wingdi.h"

namespace {

// Each entry point below that takes an HDC resolves it through this helper, so a handle that
// yields null makes the call fail with that entry point's own failure value.
DeviceContext* Dc(HDC hdc) { return DeviceContext::Use(hdc); }

}  // namespace

// *bits is cleared before anything else, so every failure, including a non-null section handle,
// leaves the caller holding null. On success it points at the new bitmap's surface pixels. The HDC
// and the trailing offset are never read.
HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
  if (bits) *bits = nullptr;
  if (section) return nullptr;  // file-mapping sections are not offered
  GdiBitmap* bmp = GdiBitmap::FromInfo(info, usage);
  if (!bmp) return nullptr;
  if (bits) *bits = bmp->Surface().Pixels();
  return static_cast<HBITMAP>(GdiObject::Register(bmp));
}

// The new bitmap copies the format of the DC's current target. An unknown hdc, or a DC without a
// target, passes null to GdiBitmap::Make instead.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
  DeviceContext* dc = Dc(hdc);
  PixelSurface* like = dc ? dc->Target() : nullptr;
  // A fresh memory DC's 1 x 1 bitmap stands for no format at all.
  if (like && like->Width() == 1 && like->Height() == 1 && dc->State().bitmap &&
      dc->State().bitmap->IsStock())
    like = nullptr;
  // Example: a 1 x 1 target whose selected bitmap is stock is skipped. A 1 x 1 bitmap made by the
  // caller is not stock, so it still supplies its format.
  GdiBitmap* bmp = GdiBitmap::Make(width, height, like);
  return bmp ? static_cast<HBITMAP>(GdiObject::Register(bmp)) : nullptr;
}

// The source HDC is ignored, and each call gets a fresh MakeMemory context. The handle must go
// through DeleteDC, because DeleteObject refuses DCs.
HDC CreateCompatibleDC(HDC) { return static_cast<HDC>(GdiObject::Register(DeviceContext::MakeMemory())); }

// If MakeSurface returns null, nothing is registered and the call returns null.
HDC CreateSurfaceDC(void* pixels, int width, int height, int stride, int bitsPerPixel) {
  DeviceContext* dc = DeviceContext::MakeSurface(pixels, width, height, stride, bitsPerPixel);
  return dc ? static_cast<HDC>(GdiObject::Register(dc)) : nullptr;
}

// The typed lookup makes any handle that is not a live DC fail. The result also reflects
// SetPlacer's own success.
BOOL SetSurfaceDCPlacer(HDC hdc, SurfacePlacer placer, void* context) {
  DeviceContext* dc = GdiObject::As<DeviceContext>(hdc);
  return dc && dc->SetPlacer(placer, context) ? TRUE : FALSE;
}

// The DC's bitmap is deselected before the handle leaves the table. Unregister then removes only
// the handle, and under GdiObject's counting the object goes when its last reference is released.
BOOL DeleteDC(HDC hdc) {
  DeviceContext* dc = GdiObject::As<DeviceContext>(hdc);  // a dying DC is not placed again
  if (!dc) return FALSE;
  dc->DeselectBitmap();
  return GdiObject::Unregister(dc) ? TRUE : FALSE;
}

// Returns whatever DeviceContext::Select returns. A null or unknown hdc or object gives null.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  DeviceContext* dc = Dc(hdc);
  GdiObject* o = GdiObject::Lookup(object);
  // A DC is never selected into another DC.
  if (!dc || !o || DeviceContext::IsKind(o->Type())) return nullptr;
  return dc->Select(o);
}

// Stock objects report success without being removed, so deleting them is harmless. A bitmap still
// selected into a DC is refused. Other kinds are unregistered at once.
BOOL DeleteObject(HGDIOBJ object) {
  GdiObject* o = GdiObject::Lookup(object);
  if (!o || DeviceContext::IsKind(o->Type())) return FALSE;  // DCs go through DeleteDC
  if (o->IsStock()) return TRUE;
  if (o->Type() == OBJ_BITMAP && static_cast<GdiBitmap*>(o)->SelectedInto()) return FALSE;
  // Pens, brushes and fonts still selected somewhere live on until deselected.
  return GdiObject::Unregister(o) ? TRUE : FALSE;
}

// With a null buffer, put returns the full structure size so callers can query it. Otherwise it
// copies min(size, bytes) and returns that count, or 0 when size is not positive. Example: a
// LOGPEN query with size 4 copies 4 bytes and returns 4. Bitmaps use their own Describe, and any
// other kind gives 0.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer) {
  GdiObject* o = GdiObject::Lookup(object);
  if (!o) return 0;
  auto put = [&](const void* data, int bytes) {
    if (!buffer) return bytes;
    int n = std::min(size, bytes);
    if (n <= 0) return 0;
    std::memcpy(buffer, data, n);
    return n;
  };
  switch (o->Type()) {
    case OBJ_BITMAP:
      return static_cast<GdiBitmap*>(o)->Describe(size, buffer);
    case OBJ_PEN: {
      auto* p = static_cast<GdiPen*>(o);
      // The pen width goes in the x of the width point; y is always 0.
      LOGPEN lp{static_cast<UINT>(p->Style()), POINT{p->Width(), 0}, p->Colour()};
      return put(&lp, sizeof lp);
    }
    case OBJ_BRUSH: {
      auto* b = static_cast<GdiBrush*>(o);
      // The third field (hatch) is always 0.
      LOGBRUSH lb{b->Style(), b->Colour(), 0};
      return put(&lb, sizeof lb);
    }
    case OBJ_FONT:
      return put(&static_cast<GdiFont*>(o)->Logical(), sizeof(LOGFONTA));
  }
  return 0;
}

// Returns the objects held in the DC's current state. Any type other than the four listed gives
// null.
HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
  DeviceContext* dc = Dc(hdc);
  if (!dc) return nullptr;
  DcState& s = dc->State();
  switch (type) {
    case OBJ_PEN:
      return s.pen.get();
    case OBJ_BRUSH:
      return s.brush.get();
    case OBJ_FONT:
      return s.font.get();
    case OBJ_BITMAP:
      return s.bitmap.get();
  }
  return nullptr;
}

DWORD GetObjectType(HGDIOBJ object) {
  GdiObject* o = GdiObject::Lookup(object);
  return o ? o->Type() : 0;
}

HGDIOBJ GetStockObject(int index) { return StockObject(index); }

// Only the style bits are kept, and styles above PS_INSIDEFRAME are rejected. GdiPen raises widths
// below 1 to 1, so a width of 0 or a negative width makes a one-pixel pen.
HPEN CreatePen(int style, int width, COLORREF colour) {
  int s = style & PS_STYLE_MASK;
  if (s > PS_INSIDEFRAME) return nullptr;
  return static_cast<HPEN>(GdiObject::Register(new GdiPen(s, width, colour)));
}

HBRUSH CreateSolidBrush(COLORREF colour) {
  return static_cast<HBRUSH>(GdiObject::Register(new GdiBrush(BS_SOLID, colour)));
}

// Returns 0 for an unknown DC; otherwise the level comes from DeviceContext::Save.
int SaveDC(HDC hdc) {
  DeviceContext* dc = Dc(hdc);
  return dc ? dc->Save() : 0;
}

BOOL RestoreDC(HDC hdc, int level) {
  DeviceContext* dc = Dc(hdc);
  return dc && dc->Restore(level) ? TRUE : FALSE;
}

// `old` receives the previous origin before the new one replaces it outright.
BOOL SetViewportOrgEx(HDC hdc, int x, int y, LPPOINT old) {
  DeviceContext* dc = Dc(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->State().origin;
  dc->State().origin = POINT{x, y};
  return TRUE;
}

BOOL GetViewportOrgEx(HDC hdc, LPPOINT origin) {
  DeviceContext* dc = Dc(hdc);
  if (!dc || !origin) return FALSE;
  *origin = dc->State().origin;
  return TRUE;
}

// Both sums wrap modulo 2^32 in unsigned arithmetic instead of overflowing signed ints. Example: x
// 0x7FFFFFFF plus dx 1 becomes INT32_MIN.
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, LPPOINT old) {
  DeviceContext* dc = Dc(hdc);
  if (!dc) return FALSE;
  POINT o = dc->State().origin;
  if (old) *old = o;
  dc->State().origin = POINT{static_cast<LONG>(static_cast<uint32_t>(o.x) + static_cast<uint32_t>(dx)),
                             static_cast<LONG>(static_cast<uint32_t>(o.y) + static_cast<uint32_t>(dy))};
  return TRUE;
}

// The rectangle is mapped to device space and intersected into the stored clip edge by edge. Right
// and bottom are held at least at left and top, so an empty result is zero-size, not inverted.
// Example: clip (0,0,100,100) with (150,0,200,50) gives left 150 and right max(150, min(100,200))
// = 150, which returns NULLREGION.
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = Dc(hdc);
  if (!dc) return ERROR;
  POINT a = dc->ToDevice(left, top), b = dc->ToDevice(right, bottom);
  RECT& c = dc->State().clip;
  c.left = std::max(c.left, a.x);
  c.top = std::max(c.top, a.y);
  c.right = std::max(c.left, std::min(c.right, b.x));
  c.bottom = std::max(c.top, std::min(c.bottom, b.y));
  RECT clip = dc->DeviceClip();
  return clip.left < clip.right && clip.top < clip.bottom ? SIMPLEREGION : NULLREGION;
}

// DeviceClip is in device pixels, and subtracting the viewport origin returns it in logical units.
// Example: device clip (10,10,50,50) with origin (5,5) gives (5,5,45,45).
int GetClipBox(HDC hdc, LPRECT rect) {
  DeviceContext* dc = Dc(hdc);
  if (!dc || !rect) return ERROR;
  RECT clip = dc->DeviceClip();
  POINT o = dc->State().origin;
  *rect = RECT{clip.left - o.x, clip.top - o.y, clip.right - o.x, clip.bottom - o.y};
  return clip.left < clip.right && clip.top < clip.bottom ? SIMPLEREGION : NULLREGION;
}

// Modes other than TRANSPARENT and OPAQUE return 0 and leave the state untouched. A valid mode
// returns the previous one.
int SetBkMode(HDC hdc, int mode) {
  DeviceContext* dc = Dc(hdc);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->State().bkMode, mode);
}

int GetBkMode(HDC hdc) {
  DeviceContext* dc = Dc(hdc);
  return dc ? dc->State().bkMode : 0;
}

// Only the low 24 bits are stored, so any high flag byte is dropped. CLR_INVALID marks an unknown
// DC.
COLORREF SetTextColor(HDC hdc, COLORREF colour) {
  DeviceContext* dc = Dc(hdc);
  return dc ? std::exchange(dc->State().textColour, colour & 0xFFFFFF) : CLR_INVALID;
}

COLORREF GetTextColor(HDC hdc) {
  DeviceContext* dc = Dc(hdc);
  return dc ? dc->State().textColour : CLR_INVALID;
}

// The colour is masked to 24 bits here as in SetTextColor.
COLORREF SetBkColor(HDC hdc, COLORREF colour) {
  DeviceContext* dc = Dc(hdc);
  return dc ? std::exchange(dc->State().bkColour, colour & 0xFFFFFF) : CLR_INVALID;
}

COLORREF GetBkColor(HDC hdc) {
  DeviceContext* dc = Dc(hdc);
  return dc ? dc->State().bkColour : CLR_INVALID;
}

// Accepts BLACKONWHITE through HALFTONE inclusive and returns the previous mode; anything else
// returns 0.
int SetStretchBltMode(HDC hdc, int mode) {
  DeviceContext* dc = Dc(hdc);
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return std::exchange(dc->State().stretchMode, mode);
}

int GetStretchBltMode(HDC hdc) {
  DeviceContext* dc = Dc(hdc);
  return dc ? dc->State().stretchMode : 0;
}
