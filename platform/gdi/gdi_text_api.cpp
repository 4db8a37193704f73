// Win32 entry points: fonts and text.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "platform/gdi/device_context.h"
#include "platform/gdi/text_layout.h"
#include "platform/gdi/text_rasterizer.h"
#include "platform/gdi/wingdi.h"

namespace {

DeviceContext* Dc(HDC hdc) { return DeviceContext::Use(hdc); }

// A DC with no font selected falls back to a default FontRequest. It is created once and never
// freed, so references to it stay valid for the rest of the process.
const FontRequest& Font(DeviceContext& dc) {
  static const FontRequest* fallback = new FontRequest;
  GdiFont* f = dc.State().font.get();
  return f ? f->Request() : *fallback;
}

// A negative count means the text runs to its terminating NUL. A null pointer gives an empty view
// whatever the count.
std::string_view Text(LPCSTR text, int64_t count) {
  if (!text) return {};
  return count < 0 ? std::string_view(text) : std::string_view(text, static_cast<std::size_t>(count));
}

// Empty intersections collapse to zero width or height at the left or top edge instead of
// inverting, so [left, right) loops run zero times. Example: (0,0,10,10) and (20,0,30,10) give
// (20,0,20,10).
RECT Intersect(const RECT& a, const RECT& b) {
  RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  if (r.right < r.left) r.right = r.left;
  if (r.bottom < r.top) r.bottom = r.top;
  return r;
}

// Blends `from` toward `to` by alpha/255 with rounding. Alpha 0 gives `from` and 255 gives `to`.
// Example: from 0, to 255, alpha 128 gives (32640 + 127) / 255 = 128.
uint8_t Mix(int from, int to, int alpha) {
  return static_cast<uint8_t>(from + ((to - from) * alpha + 127) / 255);
}

// Blends coverage onto the target in a colour; (x, y) is the device position
// of the coverage bitmap's top-left.
void Blend(PixelSurface& s, const RECT& clip, const TextBitmap& bm, int64_t x, int64_t y, COLORREF colour) {
  // Full coverage writes the pre-converted colour directly. Partial coverage reads the pixel back
  // as a colour, mixes each channel and converts again, so indexed surfaces snap to the nearest
  // palette entry. Positions outside clip are skipped before the int conversion, so only in-range
  // coordinates reach the surface.
  uint32_t full = s.FromColour(colour);
  for (int by = 0; by < bm.height; ++by) {
    int64_t py = y + by;
    if (py < clip.top || py >= clip.bottom) continue;
    for (int bx = 0; bx < bm.width; ++bx) {
      int64_t px = x + bx;
      uint8_t a = bm.At(bx, by);
      if (a == 0 || px < clip.left || px >= clip.right) continue;
      int ix = static_cast<int>(px), iy = static_cast<int>(py);
      if (a == 255) {
        s.SetRaw(ix, iy, full);
        continue;
      }
      COLORREF under = s.ToColour(s.Raw(ix, iy));
      COLORREF mixed =
          RGB(Mix(GetRValue(under), GetRValue(colour), a), Mix(GetGValue(under), GetGValue(colour), a),
              Mix(GetBValue(under), GetBValue(colour), a));
      s.SetRaw(ix, iy, s.FromColour(mixed));
    }
  }
}

// Clipping comes first, so `box` may lie partly or wholly outside the clip; an empty intersection
// draws nothing.
void FillBox(PixelSurface& s, const RECT& clip, const RECT& box, COLORREF colour) {
  RECT r = Intersect(clip, box);
  uint32_t raw = s.FromColour(colour);
  for (LONG y = r.top; y < r.bottom; ++y)
    for (LONG x = r.left; x < r.right; ++x) s.SetRaw(x, y, raw);
}

// Draws one line with its top-left at device (x, y), under the DC's modes.
void DrawLine(DeviceContext& dc, PixelSurface& s, const RECT& clip, std::string_view text, int64_t x,
              int64_t y, bool opaque, int underline) {
  // The opaque fill covers the line's cell from its top-left corner, while coverage is placed
  // shifted back by the bitmap's origin. The underline row is one pixel below the ascent, and
  // strike-out sits at two thirds of the ascent. Example: ascent 12 puts the underline at y + 13
  // and strike-out at y + 8.
  const FontRequest& font = Font(dc);
  TextBitmap bm = TextRasterizer::Instance().Render(font, text);
  // Clamping to half the 32-bit range keeps each 64-bit coordinate representable as a LONG with
  // margin left over.
  auto box = [&](int64_t l, int64_t t, int64_t r, int64_t b) {
    return RECT{static_cast<LONG>(std::clamp<int64_t>(l, INT32_MIN / 2, INT32_MAX / 2)),
                static_cast<LONG>(std::clamp<int64_t>(t, INT32_MIN / 2, INT32_MAX / 2)),
                static_cast<LONG>(std::clamp<int64_t>(r, INT32_MIN / 2, INT32_MAX / 2)),
                static_cast<LONG>(std::clamp<int64_t>(b, INT32_MIN / 2, INT32_MAX / 2))};
  };
  if (opaque) FillBox(s, clip, box(x, y, x + bm.boxWidth, y + bm.boxHeight), dc.State().bkColour);
  Blend(s, clip, bm, x - bm.originX, y - bm.originY, dc.State().textColour);
  const GdiFont* logical = dc.State().font.get();
  int ascent = TextRasterizer::Instance().Metrics(font).ascent;
  if (logical && logical->Logical().lfUnderline)
    FillBox(s, clip, box(x, y + ascent + 1, x + bm.boxWidth, y + ascent + 2), dc.State().textColour);
  if (logical && logical->Logical().lfStrikeOut)
    FillBox(s, clip, box(x, y + ascent * 2 / 3, x + bm.boxWidth, y + ascent * 2 / 3 + 1),
            dc.State().textColour);
  // A negative `underline` means no single-character underline.
  if (underline < 0) return;
  // Each laid-out character whose offset equals `underline` gets a one-pixel bar across its
  // advance, on the underline row.
  for (const TextChar& c : TextRasterizer::Instance().Layout(font, text)) {
    if (c.offset != underline) continue;
    int64_t uy = y + ascent + 1;
    FillBox(s, clip, box(x + c.x, uy, x + c.x + c.advance, uy + 1), dc.State().textColour);
  }
}

// Device clip narrowed to a logical rectangle.
RECT ClipTo(DeviceContext& dc, const RECT& logical) {
  // Maps the logical corners to device space and narrows the device clip by them. An inverted
  // rectangle yields an empty clip.
  POINT a = dc.ToDevice(logical.left, logical.top), b = dc.ToDevice(logical.right, logical.bottom);
  return Intersect(dc.DeviceClip(), RECT{a.x, a.y, b.x, b.y});
}

}  // namespace

// A null description fails with null.
HFONT CreateFontIndirectA(const LOGFONTA* font) {
  if (!font) return nullptr;
  return static_cast<HFONT>(GdiObject::Register(new GdiFont(*font)));
}

// Packs the arguments into a LOGFONTA and hands it to CreateFontIndirectA. Byte-sized fields keep
// only their low 8 bits. The face name is cut to LF_FACESIZE - 1 characters, and the
// zero-initialised struct supplies the terminator.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return CreateFontIndirectA(&lf);
}

// 0xFFFFFFFF marks an unknown DC. Any alignment value is stored without checks.
UINT SetTextAlign(HDC hdc, UINT align) {
  DeviceContext* dc = Dc(hdc);
  if (!dc) return 0xFFFFFFFFu;
  return std::exchange(dc->State().textAlign, align);
}

UINT GetTextAlign(HDC hdc) {
  DeviceContext* dc = Dc(hdc);
  return dc ? dc->State().textAlign : 0xFFFFFFFFu;
}

// The ETO_OPAQUE rectangle is filled within the whole device clip before the text clip is chosen,
// so ETO_CLIPPED does not narrow that fill. The per-character widths argument is ignored. Example:
// text 40 wide drawn with TA_CENTER at x 100 starts at 60, and TA_BASELINE at y 50 with ascent 12
// puts its top at 38.
BOOL ExtTextOutA(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const INT*) {
  DeviceContext* dc = Dc(hdc);
  PixelSurface* s = dc ? dc->Target() : nullptr;
  if (!s || (count > 0 && !text)) return FALSE;
  DcState& st = dc->State();
  std::string_view str = Text(text, count);
  if (rect && (options & ETO_OPAQUE)) FillBox(*s, dc->DeviceClip(), ClipTo(*dc, *rect), st.bkColour);
  RECT clip = rect && (options & ETO_CLIPPED) ? ClipTo(*dc, *rect) : dc->DeviceClip();
  const FontRequest& font = Font(*dc);
  int width = 0;
  TextRasterizer::Instance().Measure(font, str, &width, nullptr);
  FontMetrics m = TextRasterizer::Instance().Metrics(font);
  int64_t px = x, py = y;
  // With TA_UPDATECP the current position replaces (x, y).
  if (st.textAlign & TA_UPDATECP) {
    px = st.position.x;
    py = st.position.y;
  }
  // In Win32, TA_CENTER (6) contains TA_RIGHT's bit (2) and TA_BASELINE (24) contains TA_BOTTOM's
  // bit (8), so the full masks are compared first.
  UINT horizontal = st.textAlign & TA_CENTER;
  if (horizontal == TA_CENTER)
    px -= width / 2;
  else if (horizontal == TA_RIGHT)
    px -= width;
  if ((st.textAlign & TA_BASELINE) == TA_BASELINE)
    py -= m.ascent;
  else if (st.textAlign & TA_BOTTOM)
    py -= m.height;
  // The current position moves by the text width, backward for TA_RIGHT and forward otherwise,
  // TA_CENTER included.
  if (st.textAlign & TA_UPDATECP)
    st.position.x = static_cast<LONG>(st.position.x + (horizontal == TA_RIGHT ? -width : width));
  POINT o = st.origin;
  // The origin is added in 64 bits so extreme coordinates do not overflow before DrawLine clamps
  // them.
  DrawLine(*dc, *s, clip, str, px + o.x, py + o.y, st.bkMode == OPAQUE, -1);
  return TRUE;
}

// Negative counts are refused here because the UINT conversion would turn them into huge lengths.
BOOL TextOutA(HDC hdc, int x, int y, LPCSTR text, int count) {
  if (count < 0) return FALSE;
  return ExtTextOutA(hdc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

// With empty text, DT_CALCRECT shrinks the rectangle to zero size. Otherwise DT_CALCRECT only
// measures: right and bottom take the arranged extent and nothing is drawn. When drawing, output
// is clipped to the rectangle unless DT_NOCLIP is set. The return value is the arranged height.
int DrawTextA(HDC hdc, LPCSTR text, int count, LPRECT rect, UINT format) {
  DeviceContext* dc = Dc(hdc);
  if (!dc || !rect || !text) return 0;
  std::string_view str = Text(text, count);
  if (str.empty()) {
    if (format & DT_CALCRECT) {
      rect->right = rect->left;
      rect->bottom = rect->top;
    }
    return 0;
  }
  TextArrangement a = TextLayout::Arrange(Font(*dc), str, *rect, format);
  if (format & DT_CALCRECT) {
    rect->right = a.extent.right;
    rect->bottom = a.extent.bottom;
    return a.height;
  }
  PixelSurface* s = dc->Target();
  if (!s) return 0;
  RECT clip = (format & DT_NOCLIP) ? dc->DeviceClip() : ClipTo(*dc, *rect);
  POINT o = dc->State().origin;
  for (const TextLine& line : a.lines)
    DrawLine(*dc, *s, clip, line.text, int64_t{line.x} + o.x, int64_t{line.y} + o.y,
             dc->State().bkMode == OPAQUE, line.underline);
  return a.height;
}

// A count of 0 with null text is allowed and measures the empty string.
BOOL GetTextExtentPoint32A(HDC hdc, LPCSTR text, int count, LPSIZE size) {
  DeviceContext* dc = Dc(hdc);
  if (!dc || !size || count < 0 || (count > 0 && !text)) return FALSE;
  int w = 0, h = 0;
  TextRasterizer::Instance().Measure(Font(*dc), Text(text, count), &w, &h);
  *size = SIZE{w, h};
  return TRUE;
}

// Sizes come from the rasterizer's metrics for the effective font request. The underline and
// strike-out flags come from the selected LOGFONTA and are 0 when no font is selected. The aspect,
// character range, default character and character set are fixed values.
BOOL GetTextMetricsA(HDC hdc, LPTEXTMETRICA tm) {
  DeviceContext* dc = Dc(hdc);
  if (!dc || !tm) return FALSE;
  const FontRequest& font = Font(*dc);
  FontMetrics m = TextRasterizer::Instance().Metrics(font);
  const LOGFONTA* lf = dc->State().font ? &dc->State().font->Logical() : nullptr;
  *tm = TEXTMETRICA{};
  tm->tmHeight = m.height;
  tm->tmAscent = m.ascent;
  tm->tmDescent = m.descent;
  tm->tmInternalLeading = m.internalLeading;
  tm->tmExternalLeading = m.externalLeading;
  tm->tmAveCharWidth = m.aveCharWidth;
  tm->tmMaxCharWidth = m.maxCharWidth;
  tm->tmWeight = font.weight;
  tm->tmOverhang = m.overhang;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFF;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = font.italic ? 1 : 0;
  tm->tmUnderlined = lf && lf->lfUnderline ? 1 : 0;
  tm->tmStruckOut = lf && lf->lfStrikeOut ? 1 : 0;
  // As in Win32, the bit is set for variable pitch.
  tm->tmPitchAndFamily = static_cast<BYTE>((m.fixedPitch ? 0 : TMPF_FIXED_PITCH) | TMPF_TRUETYPE | FF_MODERN);
  tm->tmCharSet = SHIFTJIS_CHARSET;
  return TRUE;
}

// With a null buffer, returns the name length plus one for the terminator. Otherwise it copies at
// most size - 1 bytes, always terminates, and returns the count copied without the terminator.
// Example: a 5-byte name with size 4 copies 3 bytes and returns 3.
int GetTextFaceA(HDC hdc, int size, LPSTR face) {
  DeviceContext* dc = Dc(hdc);
  if (!dc) return 0;
  const std::string& name = Font(*dc).face;
  if (!face) return static_cast<int>(name.size()) + 1;
  if (size <= 0) return 0;
  std::size_t n = std::min(name.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(face, name.data(), n);
  face[n] = '\0';
  return static_cast<int>(n);
}
