// Win32 entry points: block transfers, lines, shapes and pixels.
#include <algorithm>
#include <atomic>

#include "platform/gdi/blitter.h"
#include "platform/gdi/device_context.h"
#include "platform/gdi/line_painter.h"
#include "platform/gdi/raster_op.h"
#include "platform/gdi/wingdi.h"

namespace {

// The system-colour callback installed by SetGdiSysColorSource. It is atomic, so installing and
// reading it from different threads does not race.
std::atomic<COLORREF (*)(int)> g_sysColourSource{nullptr};

// Goes through Use, so a DC with a placer is re-placed before each entry point draws.
DeviceContext* Dc(HDC hdc) { return DeviceContext::Use(hdc); }

// A logical rectangle in device coordinates, cut to the DC's clip area.
RECT DeviceRect(DeviceContext& dc, int64_t left, int64_t top, int64_t right, int64_t bottom) {
  // The origin is added in 64 bits. Left is clamped into the clip, and right is clamped between
  // the new left and the clip's right, so the result is never inverted. For example, with origin
  // (10, 0) and clip (0, 0, 100, 100), a span of -30..50 becomes -20..60, then 0..60.
  RECT clip = dc.DeviceClip();
  POINT o = dc.State().origin;
  RECT r;
  r.left = static_cast<LONG>(std::clamp<int64_t>(left + o.x, clip.left, clip.right));
  r.right = static_cast<LONG>(std::clamp<int64_t>(right + o.x, r.left, clip.right));
  r.top = static_cast<LONG>(std::clamp<int64_t>(top + o.y, clip.top, clip.bottom));
  r.bottom = static_cast<LONG>(std::clamp<int64_t>(bottom + o.y, r.top, clip.bottom));
  return r;
}

// Right and bottom are exclusive, so an empty rectangle writes nothing.
void FillRaw(PixelSurface& s, const RECT& r, uint32_t raw) {
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x) s.SetRaw(x, y, raw);
}

// Fills a logical rectangle (right and bottom excluded) with a colour.
void Fill(DeviceContext& dc, int64_t left, int64_t top, int64_t right, int64_t bottom, COLORREF colour) {
  PixelSurface* s = dc.Target();
  if (!s) return;
  FillRaw(*s, DeviceRect(dc, left, top, right, bottom), s->FromColour(colour));
}

// Solid colour of a brush handle; false for the null brush or a bad handle.
bool BrushColour(HBRUSH brush, COLORREF* colour) {
  auto value = reinterpret_cast<uintptr_t>(brush);
  // Values 1 to 31 are system-colour brushes, where value 6 means colour index 5. Without a source
  // they fail like the null brush.
  if (value >= 1 && value <= 31) {  // (HBRUSH)(COLOR_xxx + 1)
    COLORREF (*source)(int) = g_sysColourSource.load();
    if (!source) return false;
    *colour = source(static_cast<int>(value - 1)) & 0xFFFFFF;
    return true;
  }
  GdiBrush* b = GdiObject::As<GdiBrush>(brush);
  if (!b || b->IsNull()) return false;
  *colour = b->Colour();
  return true;
}

// The DC brush's colour in the target's raw form; false for the null brush.
bool PatternRaw(DeviceContext& dc, const PixelSurface& target, uint32_t* raw) {
  GdiBrush* b = dc.State().brush.get();
  if (!b || b->IsNull()) return false;
  *raw = target.FromColour(b->Colour());
  return true;
}

LinePainter Painter(DeviceContext& dc, PixelSurface& s, const GdiPen& pen) {
  DcState& st = dc.State();
  // The state's styleStep is passed by pointer, so a styled pen's dashes continue from one line to
  // the next.
  return LinePainter(s, dc.DeviceClip(), pen, st.bkColour, st.bkMode == OPAQUE, &st.styleStep);
}

}  // namespace

void SetGdiSysColorSource(COLORREF (*source)(int index)) { g_sysColourSource.store(source); }

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  DeviceContext* d = Dc(dest);
  PixelSurface* target = d ? d->Target() : nullptr;
  if (!target) return FALSE;
  const PixelSurface* source = nullptr;
  POINT sp{srcX, srcY};
  // The source DC is resolved only when the operation reads it, so a sourceless operation accepts
  // any src handle. Source coordinates go through the source DC's own origin.
  if (RopUsesSource(rop)) {
    DeviceContext* s = Dc(src);
    source = s ? s->Target() : nullptr;
    if (!source) return FALSE;
    sp = s->ToDevice(srcX, srcY);
  }
  uint32_t pattern = 0;
  // A pattern operation with the null brush draws nothing but still reports success.
  if (RopUsesPattern(rop) && !PatternRaw(*d, *target, &pattern)) return TRUE;
  POINT dp = d->ToDevice(x, y);
  Blitter::Bit(*target, d->DeviceClip(), dp.x, dp.y, width, height, source, sp.x, sp.y, rop, pattern);
  return TRUE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
  // An unscaled copy with positive extents goes to BitBlt.
  if (width > 0 && height > 0 && width == srcWidth && height == srcHeight)
    return BitBlt(dest, x, y, width, height, src, srcX, srcY, rop);
  // A sourceless operation needs no scaling, so it becomes a PatBlt over the normalised rectangle.
  // For example, x 10 with width -4 becomes x 6 with width 4.
  if (!RopUsesSource(rop))
    return PatBlt(dest, std::min(x, x + width), std::min(y, y + height), std::abs(width), std::abs(height),
                  rop);
  DeviceContext* d = Dc(dest);
  DeviceContext* s = Dc(src);
  PixelSurface* target = d ? d->Target() : nullptr;
  PixelSurface* source = s ? s->Target() : nullptr;
  if (!target || !source) return FALSE;
  uint32_t pattern = 0;
  if (RopUsesPattern(rop) && !PatternRaw(*d, *target, &pattern)) return TRUE;
  POINT dp = d->ToDevice(x, y), sp = s->ToDevice(srcX, srcY);
  Blitter::Stretch(*target, d->DeviceClip(), dp.x, dp.y, width, height, *source, sp.x, sp.y, srcWidth,
                   srcHeight, rop, d->State().stretchMode, pattern);
  return TRUE;
}

BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop) {
  DeviceContext* d = Dc(hdc);
  PixelSurface* target = d ? d->Target() : nullptr;
  if (!target) return FALSE;
  uint32_t pattern = 0;
  if (RopUsesPattern(rop) && !PatternRaw(*d, *target, &pattern)) return TRUE;
  // Negative extents count from the other corner.
  int64_t x0 = x, y0 = y, x1 = int64_t{x} + width, y1 = int64_t{y} + height;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  RECT r = DeviceRect(*d, x0, y0, x1, y1);
  Blitter::Bit(*target, r, r.left, r.top, r.right - r.left, r.bottom - r.top, nullptr, 0, 0, rop, pattern);
  return TRUE;
}

BOOL MoveToEx(HDC hdc, int x, int y, LPPOINT old) {
  DeviceContext* dc = Dc(hdc);
  if (!dc) return FALSE;
  if (old) *old = dc->State().position;
  dc->State().position = POINT{x, y};
  // A new start point restarts a styled pen's pattern.
  dc->State().styleStep = 0;
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC hdc, LPPOINT position) {
  DeviceContext* dc = Dc(hdc);
  if (!dc || !position) return FALSE;
  *position = dc->State().position;
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  DeviceContext* dc = Dc(hdc);
  if (!dc) return FALSE;
  PixelSurface* s = dc->Target();
  GdiPen* pen = dc->State().pen.get();
  POINT from = dc->State().position;
  // Nothing is drawn without a target or pen, but the position still advances, and TRUE is
  // returned either way.
  if (s && pen) Painter(*dc, *s, *pen).Line(dc->ToDevice(from.x, from.y), dc->ToDevice(x, y));
  dc->State().position = POINT{x, y};
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  if (!points || count < 2 || !Dc(hdc)) return FALSE;
  POINT saved;
  // Polyline leaves the current position as it found it. The MoveToEx calls also reset styleStep
  // at the start and the end.
  GetCurrentPositionEx(hdc, &saved);
  MoveToEx(hdc, points[0].x, points[0].y, nullptr);
  for (int i = 1; i < count; ++i) LineTo(hdc, points[i].x, points[i].y);
  MoveToEx(hdc, saved.x, saved.y, nullptr);
  return TRUE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = Dc(hdc);
  if (!dc) return FALSE;
  // The corners are normalised and kept in 64 bits, so the inclusive edges r - 1 and b - 1 cannot
  // overflow.
  int64_t l = std::min(left, right), r = std::max(left, right);
  int64_t t = std::min(top, bottom), b = std::max(top, bottom);
  GdiPen* pen = dc->State().pen.get();
  GdiBrush* brush = dc->State().brush.get();
  bool outline = pen && !pen->IsNull();
  // The null pen leaves the right and bottom edges out of the fill as well.
  int64_t inset = outline ? 1 : 0;
  if (brush && !brush->IsNull()) Fill(*dc, l + inset, t + inset, r - 1, b - 1, brush->Colour());
  if (!outline || r - l < 1 || b - t < 1) return TRUE;
  PixelSurface* s = dc->Target();
  if (!s) return TRUE;
  // A solid one-pixel pen is drawn as four one-pixel-wide fills instead of through the line
  // painter.
  if (pen->Width() == 1 && !pen->IsStyled()) {
    Fill(*dc, l, t, r, t + 1, pen->Colour());
    Fill(*dc, l, b - 1, r, b, pen->Colour());
    Fill(*dc, l, t, l + 1, b, pen->Colour());
    Fill(*dc, r - 1, t, r, b, pen->Colour());
    return TRUE;
  }
  LinePainter painter = Painter(*dc, *s, *pen);
  auto pt = [&](int64_t x, int64_t y) { return dc->ToDevice(static_cast<int>(x), static_cast<int>(y)); };
  // Resetting the step makes each styled rectangle start its pattern at the top-left corner.
  dc->State().styleStep = 0;
  painter.Line(pt(l, t), pt(r - 1, t));
  painter.Line(pt(r - 1, t), pt(r - 1, b - 1));
  painter.Line(pt(r - 1, b - 1), pt(l, b - 1));
  painter.Line(pt(l, b - 1), pt(l, t));
  return TRUE;
}

// Right and bottom are excluded. The result is 0 when the brush has no usable colour.
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DeviceContext* dc = Dc(hdc);
  COLORREF colour;
  if (!dc || !rect || !BrushColour(brush, &colour)) return 0;
  Fill(*dc, rect->left, rect->top, rect->right, rect->bottom, colour);
  return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
  DeviceContext* dc = Dc(hdc);
  COLORREF c;
  if (!dc || !rect || !BrushColour(brush, &c)) return 0;
  int64_t l = rect->left, t = rect->top, r = rect->right, b = rect->bottom;
  // An empty or inverted rectangle succeeds without drawing.
  if (r <= l || b <= t) return 1;
  Fill(*dc, l, t, r, t + 1, c);
  Fill(*dc, l, b - 1, r, b, c);
  Fill(*dc, l, t, l + 1, b, c);
  Fill(*dc, r - 1, t, r, b, c);
  return 1;
}

BOOL InvertRect(HDC hdc, const RECT* rect) {
  if (!rect) return FALSE;
  return PatBlt(hdc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}

// A point outside the clip collapses to an empty rectangle and gives CLR_INVALID. Otherwise the
// return value is the colour read back from the stored raw value, which is what the target can
// actually hold.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour) {
  DeviceContext* dc = Dc(hdc);
  PixelSurface* s = dc ? dc->Target() : nullptr;
  if (!s) return CLR_INVALID;
  RECT r = DeviceRect(*dc, x, y, int64_t{x} + 1, int64_t{y} + 1);
  if (r.left == r.right || r.top == r.bottom) return CLR_INVALID;
  uint32_t raw = s->FromColour(colour);
  s->SetRaw(r.left, r.top, raw);
  return s->ToColour(raw);
}

BOOL SetPixelV(HDC hdc, int x, int y, COLORREF colour) {
  return SetPixel(hdc, x, y, colour) != CLR_INVALID ? TRUE : FALSE;
}

// The same clip test as SetPixel applies, so pixels outside the clip read as CLR_INVALID.
COLORREF GetPixel(HDC hdc, int x, int y) {
  DeviceContext* dc = Dc(hdc);
  PixelSurface* s = dc ? dc->Target() : nullptr;
  if (!s) return CLR_INVALID;
  RECT r = DeviceRect(*dc, x, y, int64_t{x} + 1, int64_t{y} + 1);
  if (r.left == r.right || r.top == r.bottom) return CLR_INVALID;
  return s->ToColour(s->Raw(r.left, r.top));
}
