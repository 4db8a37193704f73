/*
 * Turns PNG, BMP-file or bare DIB bytes into an IconImage of 32-bit pixels with alpha in the top
 * byte, rows top first. DecodePicture picks the path from the leading bytes. PNG data goes through
 * the PNG reader. A BMP file drops its 14-byte file header and passes its pixel offset on to
 * DecodeDib. Anything else is read as a DIB starting at its info header. ScalePicture then resizes
 * a decoded image by nearest pixel.
 */
#include "platform/ui/picture_decoder.h"

#include <cstring>

#include "platform/gdi/png_reader.h"

namespace ui {

namespace {

// Largest accepted width or height, which bounds an image at 4096 by 4096 pixels.
constexpr int kMaxSide = 4096;

// Little-endian reads of 16 and 32 bits.
uint32_t U16(const uint8_t* p) { return static_cast<uint32_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return U16(p) | (U16(p + 2) << 16); }

// The bitmap starting at its info header; pixelOffset 0 means right after
// the colour table. Rows are stored bottom-up unless the height is negative.
bool DecodeDib(const uint8_t* b, size_t size, size_t pixelOffset, IconImage& out) {
  // 40 bytes is the smallest info header accepted.
  if (size < 40) return false;
  uint32_t headerSize = U32(b);
  int32_t width = static_cast<int32_t>(U32(b + 4));
  int32_t height = static_cast<int32_t>(U32(b + 8));
  uint32_t bits = U16(b + 14);
  uint32_t compression = U32(b + 16);
  uint32_t used = U32(b + 32);
  // INT32_MIN has no positive counterpart in int32_t, so it cannot be negated.
  if (height == INT32_MIN) return false;  // no top-down height to turn it into
  bool topDown = height < 0;
  if (topDown) height = -height;
  if (headerSize < 40 || headerSize > size || width <= 0 || height <= 0 || width > kMaxSide ||
      height > kMaxSide)
    return false;
  if (bits != 8 && bits != 24 && bits != 32) return false;
  if (compression != 0 && !(compression == 3 && bits == 32)) return false;
  // With bitfield compression and a 40-byte header, the 12 mask bytes after the header are
  // skipped, and pixels are still read as bytes in B, G, R, A order.
  size_t palette = headerSize + (compression == 3 && headerSize == 40 ? 12 : 0);
  // Only 8-bit images have a palette; a used count of 0 means all 256 entries.
  size_t colours = bits == 8 ? (used ? used : 256) : 0;
  if (colours > 256 || palette + colours * 4 > size) return false;
  if (pixelOffset == 0) pixelOffset = palette + colours * 4;
  // Rows are padded to a multiple of 4 bytes; e.g. width 10 at 24 bits is 30 bytes, rounded up to
  // 32.
  size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  // Compares against size - pixelOffset, which the first test keeps non-negative, so the sum with
  // pixelOffset is never formed.
  if (pixelOffset > size || stride * static_cast<size_t>(height) > size - pixelOffset) return false;
  out.width = width;
  out.height = height;
  out.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  bool anyAlpha = false;
  for (int y = 0; y < height; ++y) {
    // Output row y reads source row y for top-down data, and source row height-1-y otherwise.
    const uint8_t* row = b + pixelOffset + stride * static_cast<size_t>(topDown ? y : height - 1 - y);
    for (int x = 0; x < width; ++x) {
      // A palette index past the colour count falls back to entry 0 instead of reading past the
      // table.
      const uint8_t* p = bits == 8 ? b + palette + 4 * static_cast<size_t>(row[x] < colours ? row[x] : 0)
                                   : row + static_cast<size_t>(x) * (bits / 8);
      uint32_t alpha = bits == 32 ? p[3] : 0xFF;
      anyAlpha = anyAlpha || alpha != 0;
      out.pixels[static_cast<size_t>(y) * width + x] = (alpha << 24) | (p[2] << 16) | (p[1] << 8) | p[0];
    }
  }
  // A 32-bit bitmap whose fourth bytes are all zero has no alpha: opaque.
  if (!anyAlpha)
    for (uint32_t& px : out.pixels) px |= 0xFF000000u;
  return true;
}

// Accepts only 24- or 32-bit reader output. The buffer must hold at least width*height*step bytes,
// and pixels are packed like the DIB path, with alpha 0xFF at 24 bits.
bool DecodePngPicture(const uint8_t* data, size_t size, IconImage& out) {
  PngImage png;
  if (DecodePng(data, size, png) != PngResult::kOk) return false;
  if ((png.bitsPerPixel != 24 && png.bitsPerPixel != 32) || png.width <= 0 || png.height <= 0 ||
      png.width > kMaxSide || png.height > kMaxSide)
    return false;
  size_t step = static_cast<size_t>(png.bitsPerPixel / 8);
  size_t count = static_cast<size_t>(png.width) * static_cast<size_t>(png.height);
  if (png.pixels.size() < count * step) return false;
  out.width = png.width;
  out.height = png.height;
  out.pixels.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* p = png.pixels.data() + i * step;
    uint32_t alpha = step == 4 ? p[3] : 0xFF;
    out.pixels[i] = (alpha << 24) | (p[2] << 16) | (p[1] << 8) | p[0];
  }
  return true;
}

}  // namespace

bool DecodePicture(const uint8_t* data, size_t size, IconImage& out) {
  if (!data) return false;
  static const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // PNG is recognised by its 8-byte signature; 'BM' with room for a file header means a BMP file.
  if (size >= 8 && std::memcmp(data, kPngSignature, 8) == 0) return DecodePngPicture(data, size, out);
  if (size >= 14 && data[0] == 'B' && data[1] == 'M') {
    uint32_t offset = U32(data + 10);
    // The offset must lie past a file header plus a minimal info header and within the data; it is
    // then made relative to the info header.
    if (offset < 14 + 40 || offset > size) return false;
    return DecodeDib(data + 14, size - 14, offset - 14, out);
  }
  // Offset 0 tells DecodeDib that the pixels follow the colour table.
  return DecodeDib(data, size, 0, out);
}

IconImage ScalePicture(const IconImage& in, int width, int height) {
  // Equal sizes return a copy. Otherwise each output pixel takes source pixel (x*inW/outW,
  // y*inH/outH), computed in 64 bits; e.g. 32 to 16 wide takes every second column, and 16 to 32
  // repeats each column twice.
  if (width == in.width && height == in.height) return in;
  IconImage out;
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) {
    int sy = static_cast<int>(static_cast<int64_t>(y) * in.height / height);
    for (int x = 0; x < width; ++x) {
      int sx = static_cast<int>(static_cast<int64_t>(x) * in.width / width);
      out.pixels[static_cast<size_t>(y) * width + x] = in.pixels[static_cast<size_t>(sy) * in.width + sx];
    }
  }
  return out;
}

}  // namespace ui
