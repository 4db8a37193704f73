/*
 * Keeps one surface's pixels as rows of width times bytes-per-pixel, converting each pixel to and
 * from ARGB8888 on get, set and fill. For 32-bit buffers it caches per-row opacity in rowOpaque_.
 * Any write through a writable row sets written_, which makes the whole cache stale; it is rebuilt
 * row by row on the next query. OpaqueRun uses the cache to group rows sharing one answer.
 */
#include "platform/d3d/pixel_buffer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// Truncates: 200 in 5 bits gives 200 * 31 / 255 = 24.
uint32_t Pack(uint32_t c, uint32_t max) { return c * max / 255; }
// Rounds to nearest: 24 of 31 reads back as (6120 + 15) / 31 = 197.
uint32_t Expand(uint32_t v, uint32_t max) { return (v * 255 + max / 2) / max; }

}  // namespace

PixelBuffer::PixelBuffer(int width, int height, D3DFORMAT format)
    : width_(width),
      height_(height),
      pitch_(width * BytesPerPixel(format)),
      format_(format),
      bytes_(static_cast<size_t>(pitch_) * static_cast<size_t>(height)) {
  // The stored alpha byte of every pixel starts at 0xFF.
  if (format == D3DFMT_X8R8G8B8) Fill(0, 0, width, height, 0xFF000000u);
}

bool PixelBuffer::IsSupported(D3DFORMAT format) {
  return format == D3DFMT_A8R8G8B8 || format == D3DFMT_X8R8G8B8 || format == D3DFMT_R5G6B5 ||
         format == D3DFMT_A1R5G5B5;
}

int PixelBuffer::BytesPerPixel(D3DFORMAT format) {
  // Formats not listed here are counted as 4 bytes.
  return (format == D3DFMT_R5G6B5 || format == D3DFMT_A1R5G5B5) ? 2 : 4;
}

uint32_t PixelBuffer::ToArgb(D3DFORMAT format, uint32_t raw) {
  switch (format) {
    case D3DFMT_X8R8G8B8:
      return raw | 0xFF000000u;
    case D3DFMT_R5G6B5:
      // Raw 0xF800 has red 31, which expands to 255: 0xFFFF0000.
      return 0xFF000000u | Expand((raw >> 11) & 31, 31) << 16 | Expand((raw >> 5) & 63, 63) << 8 |
             Expand(raw & 31, 31);
    case D3DFMT_A1R5G5B5:
      return ((raw & 0x8000) ? 0xFF000000u : 0) | Expand((raw >> 10) & 31, 31) << 16 |
             Expand((raw >> 5) & 31, 31) << 8 | Expand(raw & 31, 31);
    default:
      return raw;
  }
}

uint32_t PixelBuffer::FromArgb(D3DFORMAT format, uint32_t argb) {
  uint32_t a = argb >> 24, r = (argb >> 16) & 0xFF, g = (argb >> 8) & 0xFF, b = argb & 0xFF;
  switch (format) {
    case D3DFMT_X8R8G8B8:
      return argb | 0xFF000000u;
    case D3DFMT_R5G6B5:
      return Pack(r, 31) << 11 | Pack(g, 63) << 5 | Pack(b, 31);
    case D3DFMT_A1R5G5B5:
      // Pack(a, 1) is a / 255, so only alpha 255 sets the bit; 254 clears it.
      return Pack(a, 1) << 15 | Pack(r, 31) << 10 | Pack(g, 31) << 5 | Pack(b, 31);
    default:
      return argb;
  }
}

uint32_t PixelBuffer::GetArgb(int x, int y) const {
  if (is32()) return ToArgb(format_, Row32(y)[x]);
  uint16_t v;
  std::memcpy(&v, Row(y) + x * 2, 2);
  return ToArgb(format_, v);
}

void PixelBuffer::SetArgb(int x, int y, uint32_t argb) {
  uint32_t raw = FromArgb(format_, argb);
  if (is32()) {
    Row32(y)[x] = raw;
  } else {
    uint16_t v = static_cast<uint16_t>(raw);
    std::memcpy(Row(y) + x * 2, &v, 2);
  }
}

void PixelBuffer::Fill(int x0, int y0, int x1, int y1, uint32_t argb) {
  if (x0 >= x1 || y0 >= y1) return;
  uint32_t raw = FromArgb(format_, argb);
  for (int y = y0; y < y1; ++y) {
    if (is32()) {
      std::fill(Row32(y) + x0, Row32(y) + x1, raw);
    } else {
      uint16_t v = static_cast<uint16_t>(raw);
      uint16_t* row = reinterpret_cast<uint16_t*>(Row(y));
      std::fill(row + x0, row + x1, v);
    }
  }
}

bool PixelBuffer::LookAtRow(int y) const {
  if (!is32()) return false;
  if (written_) {
    // After a write every mark may be wrong, so all rows go back to "not looked at".
    rowOpaque_.assign(static_cast<size_t>(height_), 0);
    written_ = false;
  }
  uint8_t& known = rowOpaque_[static_cast<size_t>(y)];
  if (known == 0) {
    const uint32_t* row = Row32(y);
    uint32_t all = 0xFF000000u;
    // ANDing every pixel keeps 0xFF000000 only if every alpha byte is 0xFF; a width of 0 counts as
    // opaque.
    for (int x = 0; x < width_; ++x) all &= row[x];
    known = all == 0xFF000000u ? 1 : 2;
  }
  return known == 1;
}

int PixelBuffer::OpaqueRun(const int* rows, int h, bool* opaque) const {
  *opaque = RowOpaque(rows[0]);
  // A 16-bit buffer always answers "not opaque", so the whole span is one run.
  if (!is32()) return h;
  // RowOpaque has made the marks current: read them directly.
  const uint8_t want = *opaque ? 1 : 2;
  const uint8_t* known = rowOpaque_.data();
  int n = 1;
  for (; n < h; ++n) {
    uint8_t k = known[static_cast<size_t>(rows[n])];
    // A row not yet examined is examined now, which stores its mark.
    if (k == 0) k = LookAtRow(rows[n]) ? 1 : 2;
    if (k != want) break;
  }
  return n;
}
