/*
 * Colour helpers and a Canvas that keeps packed 0xRRGGBB pixels in one row-major vector, indexed y
 * * width + x. Pixel writes are clipped: Set ignores points outside and FillRect narrows its
 * ranges, so shapes may run past the edges, while reads outside give kKey. Text comes from the
 * shared TextRasterizer as a coverage bitmap that is blended in. Pictures leave as a PNG built
 * from a GDI DIB section, or as a BMP built byte by byte. Hash01 gives repeatable noise for
 * textures.
 */
#include "tools/gamegen/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/host_path.h"
#include "platform/gdi/text_rasterizer.h"
#include "platform/gdi/wingdi.h"
#include "tools/gamegen/output_files.h"

namespace {

// Takes the 8 bits at shift (16 red, 8 green, 0 blue): 0x123456 at shift 8 gives 0x34.
int Channel(Rgb c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

FontRequest RequestFor(const TextStyle& style) {
  FontRequest font;
  // "ＭＳ Ｐゴシック" / "ＭＳ ゴシック": the faces the programs map to the installed fonts.
  font.face = style.proportional ? "ＭＳ Ｐゴシック" : "ＭＳ ゴシック";
  font.height = -style.height;
  font.weight = style.bold ? FW_BOLD : FW_NORMAL;
  // Unsmoothed text is asked for without anti-aliasing; Text also thresholds whatever coverage
  // comes back.
  font.monochrome = !style.smooth;
  return font;
}

}  // namespace

Rgb MakeRgb(int r, int g, int b) {
  // Clamping keeps a channel from spilling into its neighbour: MakeRgb(300, -5, 0) gives 0xFF0000.
  r = std::clamp(r, 0, 255);
  g = std::clamp(g, 0, 255);
  b = std::clamp(b, 0, 255);
  return (static_cast<Rgb>(r) << 16) | (static_cast<Rgb>(g) << 8) | static_cast<Rgb>(b);
}

Rgb MixRgb(Rgb a, Rgb b, double t) {
  // Each channel is mixed and rounded on its own: black and white at t = 0.5 give 127.5, rounded
  // to 128, so 0x808080.
  t = std::clamp(t, 0.0, 1.0);
  auto mix = [&](int shift) {
    return static_cast<int>(std::lround(Channel(a, shift) * (1.0 - t) + Channel(b, shift) * t));
  };
  return MakeRgb(mix(16), mix(8), mix(0));
}

Rgb ShadeRgb(Rgb c, double factor) {
  // The factor is not limited; MakeRgb saturates instead, so 0x808080 at factor 2 gives 256, kept
  // at 255, so 0xFFFFFF.
  auto shade = [&](int shift) { return static_cast<int>(std::lround(Channel(c, shift) * factor)); };
  return MakeRgb(shade(16), shade(8), shade(0));
}

Rgb HsvRgb(double hue, double saturation, double value) {
  // Hue is wrapped into 0 .. 360, so -30 becomes 330 and falls in the last sector.
  hue = std::fmod(hue, 360.0);
  if (hue < 0) hue += 360.0;
  double c = value * saturation;
  double x = c * (1.0 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1.0));
  double m = value - c;
  double r = 0, g = 0, b = 0;
  // hue / 60 picks the sector. For hue 120 with saturation and value 1: c = 1, x = 1 - |fmod(2, 2)
  // - 1| = 0, and case 2 sets green only, so 0x00FF00.
  switch (static_cast<int>(hue / 60.0)) {
    case 0:
      r = c, g = x;
      break;
    case 1:
      r = x, g = c;
      break;
    case 2:
      g = c, b = x;
      break;
    case 3:
      g = x, b = c;
      break;
    case 4:
      r = x, b = c;
      break;
    default:
      r = c, b = x;
      break;
  }
  return MakeRgb(static_cast<int>(std::lround((r + m) * 255)), static_cast<int>(std::lround((g + m) * 255)),
                 static_cast<int>(std::lround((b + m) * 255)));
}

Canvas::Canvas(int width, int height, Rgb fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

Rgb Canvas::At(int x, int y) const {
  // Reads outside give the key colour, so keyed blits skip them and blends mix with black.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return kKey;
  return pixels_[static_cast<std::size_t>(y) * width_ + x];
}

void Canvas::Set(int x, int y, Rgb c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<std::size_t>(y) * width_ + x] = c;
}

void Canvas::Blend(int x, int y, Rgb c, int coverage) {
  // Coverage 0 leaves the pixel, 255 or more replaces it, and anything between mixes by coverage /
  // 255 (128 is about half).
  if (coverage <= 0) return;
  Set(x, y, coverage >= 255 ? c : MixRgb(At(x, y), c, coverage / 255.0));
}

void Canvas::Fill(Rgb c) { std::fill(pixels_.begin(), pixels_.end(), c); }

void Canvas::FillRect(int x, int y, int w, int h, Rgb c) {
  // A width or height of 0 or less draws nothing.
  for (int j = std::max(0, y); j < std::min(height_, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(width_, x + w); ++i)
      pixels_[static_cast<std::size_t>(j) * width_ + i] = c;
}

void Canvas::FrameRect(int x, int y, int w, int h, Rgb c, int thickness) {
  // The four bands lie inside the rectangle and overlap at the corners.
  FillRect(x, y, w, thickness, c);
  FillRect(x, y + h - thickness, w, thickness, c);
  FillRect(x, y, thickness, h, c);
  FillRect(x + w - thickness, y, thickness, h, c);
}

void Canvas::GradientRect(int x, int y, int w, int h, Rgb top, Rgb bottom) {
  // Row j uses j / (h - 1), so the first row is exactly top and the last exactly bottom: h = 5
  // gives 0, .25, .5, .75, 1. A one-row rectangle takes top.
  for (int j = 0; j < h; ++j) FillRect(x, y + j, w, 1, MixRgb(top, bottom, h > 1 ? j / double(h - 1) : 0.0));
}

// Bresenham's line with one error term for both axes; both ends are drawn, and each point stamps a
// thickness-sided square.
void Canvas::Line(int x0, int y0, int x1, int y1, Rgb c, int thickness) {
  int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  // Centres the square: thickness 3 gives -1 .. +1, and an even thickness 4 gives -1 .. +2.
  int lo = -(thickness - 1) / 2;
  while (true) {
    FillRect(x0 + lo, y0 + lo, thickness, thickness, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    // A step may move x, y or both, as the doubled error decides.
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void Canvas::FillCircle(double cx, double cy, double r, Rgb c) { FillEllipse(cx, cy, r, r, c); }

void Canvas::FillEllipse(double cx, double cy, double rx, double ry, Rgb c) {
  if (rx <= 0 || ry <= 0) return;
  for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y) {
    for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
      // Pixel centres are tested against the unit ellipse; the floor .. ceil box covers every
      // pixel that could pass.
      double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
      if (nx * nx + ny * ny <= 1.0) Set(x, y, c);
    }
  }
}

void Canvas::Ring(double cx, double cy, double r, double width, Rgb c) {
  for (int y = static_cast<int>(std::floor(cy - r)); y <= static_cast<int>(std::ceil(cy + r)); ++y) {
    for (int x = static_cast<int>(std::floor(cx - r)); x <= static_cast<int>(std::ceil(cx + r)); ++x) {
      // A pixel is drawn when its centre lies between r - width and r from the middle.
      double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      if (d <= r && d >= r - width) Set(x, y, c);
    }
  }
}

void Canvas::FillPolygon(const std::vector<double>& xy, Rgb c) {
  const std::size_t n = xy.size() / 2;
  // At least three points are needed; an odd trailing value is ignored.
  if (n < 3) return;
  double top = xy[1], bottom = xy[1];
  for (std::size_t i = 0; i < n; ++i)
    top = std::min(top, xy[2 * i + 1]), bottom = std::max(bottom, xy[2 * i + 1]);
  for (int y = static_cast<int>(std::floor(top)); y <= static_cast<int>(std::ceil(bottom)); ++y) {
    // Rows are sampled at their centres; each edge is half-open in y, so a vertex shared by two
    // edges counts once and level edges never.
    double sy = y + 0.5;
    std::vector<double> crossings;
    for (std::size_t i = 0; i < n; ++i) {
      double x0 = xy[2 * i], y0 = xy[2 * i + 1];
      double x1 = xy[2 * ((i + 1) % n)], y1 = xy[2 * ((i + 1) % n) + 1];
      if ((y0 <= sy && y1 > sy) || (y1 <= sy && y0 > sy))
        crossings.push_back(x0 + (sy - y0) * (x1 - x0) / (y1 - y0));
    }
    std::sort(crossings.begin(), crossings.end());
    // Sorted crossings pair up as spans, and a pixel is filled when its centre lies in [a, b):
    // crossings 2.0 and 5.0 give ceil(1.5) = 2 up to ceil(4.5) = 5, so x = 2, 3, 4.
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2) {
      for (int x = static_cast<int>(std::ceil(crossings[k] - 0.5));
           x < static_cast<int>(std::ceil(crossings[k + 1] - 0.5)); ++x)
        Set(x, y, c);
    }
  }
}

int Canvas::Text(int x, int y, const std::string& text, const TextStyle& style) {
  TextBitmap bitmap = TextRasterizer::Instance().Render(RequestFor(style), text);
  auto paint = [&](int ox, int oy, Rgb colour) {
    for (int j = 0; j < bitmap.height; ++j) {
      for (int i = 0; i < bitmap.width; ++i) {
        int cover = bitmap.At(i, j);
        // Without smoothing, coverage becomes all or nothing at 128.
        if (!style.smooth) cover = cover >= 128 ? 255 : 0;
        Blend(x + ox + i - bitmap.originX, y + oy + j - bitmap.originY, colour, cover);
      }
    }
  };
  // The outline is the glyph stamped at every offset within the outline distance except the centre
  // (8 copies for outline 1), with the fill drawn last on top.
  for (int oy = -style.outline; oy <= style.outline; ++oy)
    for (int ox = -style.outline; ox <= style.outline; ++ox)
      if (ox != 0 || oy != 0) paint(ox, oy, style.outlineColour);
  paint(0, 0, style.colour);
  return bitmap.boxWidth;
}

void Canvas::MeasureText(const std::string& text, const TextStyle& style, int* w, int* h) {
  TextRasterizer::Instance().Measure(RequestFor(style), text, w, h);
}

void Canvas::TextCentred(int x, int y, int w, int h, const std::string& text, const TextStyle& style) {
  int tw = 0, th = 0;
  MeasureText(text, style, &tw, &th);
  // Integer halving rounds toward zero, so an odd leftover puts the extra pixel on the right or
  // bottom.
  Text(x + (w - tw) / 2, y + (h - th) / 2, text, style);
}

void Canvas::Blit(const Canvas& src, int sx, int sy, int w, int h, int dx, int dy, bool keyed) {
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      // Source pixels outside src read as kKey: skipped when keyed, drawn as black otherwise.
      Rgb c = src.At(sx + i, sy + j);
      if (keyed && c == kKey) continue;
      Set(dx + i, dy + j, c);
    }
  }
}

void Canvas::BlitScaled(const Canvas& src, int dx, int dy, int dw, int dh) {
  // A zero destination size runs no loop, so no division by zero. The 64-bit product keeps i *
  // width from overflowing: width 4 into 8 samples 0, 0, 1, 1, 2, 2, 3, 3.
  for (int j = 0; j < dh; ++j)
    for (int i = 0; i < dw; ++i)
      Set(dx + i, dy + j,
          src.At(static_cast<int>(int64_t(i) * src.width_ / dw),
                 static_cast<int>(int64_t(j) * src.height_ / dh)));
}

void Canvas::MirrorBlock(int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j) {
    // Swaps column i with w - 1 - i; an odd width leaves the middle column.
    for (int i = 0; i < w / 2; ++i) {
      Rgb left = At(x + i, j);
      Set(x + i, j, At(x + w - 1 - i, j));
      Set(x + w - 1 - i, j, left);
    }
  }
}

int Canvas::SavePng(const std::string& path) const {
  std::string host;
  // 0 when the stored path has no host form.
  return MapToHostPath(path.c_str(), host, true) ? SaveHostPng(host) : 0;
}

int Canvas::SaveHostPng(const std::string& hostPath) const {
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width_;
  // A negative height makes the DIB top-down, so memory rows follow y.
  info.bmiHeader.biHeight = -height_;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap) return 0;
  // Rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes, stored in 16.
  const int stride = (width_ * 3 + 3) & ~3;
  auto* row = static_cast<uint8_t*>(bits);
  for (int y = 0; y < height_; ++y, row += stride) {
    for (int x = 0; x < width_; ++x) {
      Rgb c = At(x, y);
      // Each pixel is written blue, green, red.
      row[3 * x] = static_cast<uint8_t>(Channel(c, 0));
      row[3 * x + 1] = static_cast<uint8_t>(Channel(c, 8));
      row[3 * x + 2] = static_cast<uint8_t>(Channel(c, 16));
    }
  }
  int ok = WritePng(bitmap, hostPath.c_str()) ? 1 : 0;
  // The bitmap is freed whether or not the write succeeded.
  DeleteObject(bitmap);
  return ok;
}

int Canvas::SaveBmp(const std::string& path) const {
  const int stride = (width_ * 3 + 3) & ~3;
  const uint32_t imageSize = static_cast<uint32_t>(stride) * height_;
  ByteWriter out;
  out.U16(0x4D42);
  out.U32(14 + 40 + imageSize);
  out.U32(0);
  out.U32(14 + 40);
  out.U32(40);
  out.U32(static_cast<uint32_t>(width_));
  // A positive height marks the file bottom-up, so the loop below writes the last row first.
  out.U32(static_cast<uint32_t>(height_));
  out.U16(1);
  out.U16(24);
  out.U32(BI_RGB);
  out.U32(imageSize);
  out.U32(2835);
  out.U32(2835);
  out.U32(0);
  out.U32(0);
  for (int y = height_ - 1; y >= 0; --y) {
    for (int x = 0; x < width_; ++x) {
      Rgb c = At(x, y);
      out.U8(Channel(c, 0));
      out.U8(Channel(c, 8));
      out.U8(Channel(c, 16));
    }
    // Each row is zero-padded to the 4-byte stride.
    for (int pad = width_ * 3; pad < stride; ++pad) out.U8(0);
  }
  return WriteWholeFile(path, out.Bytes());
}

double Hash01(int x, int y, int seed) {
  // Unsigned arithmetic wraps, so equal inputs always give the same value.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               static_cast<uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // The low 24 bits over 2^24 give a value in [0, 1).
  return (h & 0xFFFFFF) / double(0x1000000);
}
