/*
 * Reads and writes single pixels of a DIB-layout buffer and converts between raw values and
 * COLORREF. Row order is resolved by Row, so callers always address y from the top. Sub-byte
 * layouts keep the leftmost pixel in the high bits of each byte. Direct-colour layouts convert by
 * bit arithmetic; indexed layouts map through the palette, with a one-entry cache for the
 * nearest-colour search. CopyRows snapshots a band of rows into caller-owned storage as a top-down
 * surface of the same format.
 */
#include "platform/gdi/pixel_surface.h"

#include <cstring>

PixelSurface::PixelSurface(BYTE* pixels, int width, int height, int stride, bool bottomUp, int bits,
                           const RGBQUAD* palette, int paletteSize, bool rgb565)
    : pixels_(pixels),
      width_(width),
      height_(height),
      stride_(stride),
      bits_(bits),
      bottomUp_(bottomUp),
      palette_(palette),
      paletteSize_(paletteSize),
      rgb565_(rgb565) {}

// 32-bit values are returned whole, fourth byte included. 24- and 16-bit values are little-endian.
// Example: at 4 bits, pixel x 3 is the low nibble of byte 1.
uint32_t PixelSurface::Raw(int x, int y) const {
  const BYTE* row = Row(y);
  switch (bits_) {
    case 32: {
      uint32_t v;
      std::memcpy(&v, row + x * 4, 4);
      return v;
    }
    case 24: {
      const BYTE* p = row + x * 3;
      return p[0] | (p[1] << 8) | (static_cast<uint32_t>(p[2]) << 16);
    }
    case 16:
      return row[x * 2] | (row[x * 2 + 1] << 8);
    case 8:
      return row[x];
    case 4:
      return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 0xF;
    case 1:
      return (row[x >> 3] >> (7 - (x & 7))) & 1;
  }
  return 0;
}

// At 4 and 1 bits only the target bits change, and neighbours in the same byte are kept. Bits of v
// beyond the layout's depth are dropped.
void PixelSurface::SetRaw(int x, int y, uint32_t v) {
  BYTE* row = Row(y);
  switch (bits_) {
    case 32:
      std::memcpy(row + x * 4, &v, 4);
      return;
    case 24: {
      BYTE* p = row + x * 3;
      p[0] = static_cast<BYTE>(v);
      p[1] = static_cast<BYTE>(v >> 8);
      p[2] = static_cast<BYTE>(v >> 16);
      return;
    }
    case 16:
      row[x * 2] = static_cast<BYTE>(v);
      row[x * 2 + 1] = static_cast<BYTE>(v >> 8);
      return;
    case 8:
      row[x] = static_cast<BYTE>(v);
      return;
    case 4: {
      int shift = (x & 1) ? 0 : 4;
      row[x >> 1] = static_cast<BYTE>((row[x >> 1] & ~(0xF << shift)) | ((v & 0xF) << shift));
      return;
    }
    case 1: {
      int shift = 7 - (x & 7);
      row[x >> 3] = static_cast<BYTE>((row[x >> 3] & ~(1 << shift)) | ((v & 1) << shift));
      return;
    }
  }
}

// Direct layouts hold blue in the low byte. A 5-bit channel of 0x1F widens to 0xFF and 0x10 widens
// to 0x84. An indexed value outside the palette, or a missing palette, gives 0.
COLORREF PixelSurface::ToColour(uint32_t raw) const {
  switch (bits_) {
    case 32:
    case 24:
      return RGB(static_cast<BYTE>(raw >> 16), static_cast<BYTE>(raw >> 8), static_cast<BYTE>(raw));
    case 16: {
      // Widen 5 (or 6) bits to 8 by repeating the high bits.
      auto widen5 = [](uint32_t v) { return static_cast<BYTE>((v << 3) | (v >> 2)); };
      uint32_t b = raw & 0x1F;
      if (rgb565_) {
        uint32_t g = (raw >> 5) & 0x3F, r = (raw >> 11) & 0x1F;
        return RGB(widen5(r), static_cast<BYTE>((g << 2) | (g >> 4)), widen5(b));
      }
      return RGB(widen5((raw >> 10) & 0x1F), widen5((raw >> 5) & 0x1F), widen5(b));
    }
  }
  if (!palette_ || static_cast<int>(raw) >= paletteSize_) return 0;
  const RGBQUAD& q = palette_[raw];
  return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
}

// 16-bit layouts keep the top bits of each channel.
uint32_t PixelSurface::FromColour(COLORREF c) const {
  uint32_t r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  switch (bits_) {
    case 32:
    case 24:
      return (r << 16) | (g << 8) | b;
    case 16:
      if (rgb565_) return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
      return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
  }
  return Nearest(c & 0xFFFFFF);
}

// Only entries that both exist and fit the depth are searched. Example: a 4-bit surface with a
// 256-entry table searches 16. The first entry with the smallest squared RGB distance wins, and
// the search stops early on an exact match.
uint32_t PixelSurface::Nearest(COLORREF c) const {
  if (c == lastColour_) return lastIndex_;
  int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  uint32_t best = 0;
  int bestDist = 0x7FFFFFFF;
  int n = paletteSize_ < (1 << bits_) ? paletteSize_ : (1 << bits_);
  for (int i = 0; i < n && bestDist != 0; ++i) {
    int dr = palette_[i].rgbRed - r, dg = palette_[i].rgbGreen - g, db = palette_[i].rgbBlue - b;
    int d = dr * dr + dg * dg + db * db;
    if (d < bestDist) {
      bestDist = d;
      best = static_cast<uint32_t>(i);
    }
  }
  lastColour_ = c;
  lastIndex_ = best;
  return best;
}

// Direct layouts only need equal depth and the same 16-bit arrangement. Indexed ones need the same
// table pointer, or tables of equal size and identical bytes.
bool PixelSurface::SameFormat(const PixelSurface& o) const {
  if (bits_ != o.bits_ || rgb565_ != o.rgb565_) return false;
  if (!Indexed()) return true;
  if (palette_ == o.palette_) return true;
  if (!palette_ || !o.palette_ || paletteSize_ != o.paletteSize_) return false;
  return std::memcmp(palette_, o.palette_, sizeof(RGBQUAD) * paletteSize_) == 0;
}

// Rows are copied top to bottom whatever the source's memory order, so the copy is marked
// top-down. It shares the source's palette pointer, and its pixels stay valid only while `storage`
// is unchanged.
PixelSurface PixelSurface::CopyRows(int first, int last, std::vector<BYTE>& storage) const {
  int rows = last - first + 1;
  storage.resize(static_cast<std::size_t>(rows) * stride_);
  for (int y = 0; y < rows; ++y)
    std::memcpy(&storage[static_cast<std::size_t>(y) * stride_], Row(first + y), stride_);
  PixelSurface copy = *this;
  copy.pixels_ = storage.data();
  copy.height_ = rows;
  copy.bottomUp_ = false;
  return copy;
}
