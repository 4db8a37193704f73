/*
 * Decodes PNG or BMP bytes held in memory into a DecodedImage of width*height 32-bit 0xAARRGGBB
 * pixels, top row first, with the source's D3D format and file format. Decode picks the reader by
 * the file signature. PNG goes through libpng, fed from memory. BMP is parsed by hand:
 * ReadBmpLayout checks the headers, then DecodeBmp bounds-checks the pixel data and palette and
 * converts each pixel with BmpPixel. Both readers fill a local image and move it to out only on
 * success, so out is left untouched on failure.
 */
#include "platform/d3d/image_decoder.h"

#include <png.h>

#include <climits>

#include <cstring>

#include "platform/gdi/png_reader.h"

namespace {

// ---- PNG ----------------------------------------------------------------------

struct PngSource {
  const std::vector<uint8_t>* bytes;
  // at is the read position in bytes, and it never passes the vector's size.
  size_t at;
};

void ReadFromMemory(png_structp png, png_bytep data, png_size_t length) {
  PngSource* src = static_cast<PngSource*>(png_get_io_ptr(png));
  // Written as length > size - at because at never exceeds size, which avoids overflow in at +
  // length; png_error longjmps back to ReadPng's setjmp.
  if (length > src->bytes->size() - src->at) png_error(png, "truncated");
  std::memcpy(data, src->bytes->data() + src->at, length);
  src->at += length;
}

// libpng reports errors by longjmp: only plain data and objects that already
// exist when setjmp runs live in this function.
bool ReadPng(PngSource& source, DecodedImage& out, std::vector<png_bytep>& rows) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // A later png_error jumps back here with setjmp returning nonzero, and both structs are then
  // destroyed.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_read_fn(png, &source, ReadFromMemory);
  png_read_info(png, info);
  png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  // Checked against the file's size before any pixel memory is allocated.
  if (!PngFileCanHold(w, h, png_get_channels(png, info), png_get_bit_depth(png, info), source.bytes->size()))
    png_error(png, "size");
  int colorType = png_get_color_type(png, info);
  // Taken before the transforms below, since png_set_add_alpha gives every output pixel an alpha
  // byte.
  bool alpha = (colorType & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  if (w == 0 || h == 0 || w > ImageDecoder::kMaxSide || h > ImageDecoder::kMaxSide) png_error(png, "size");
  // These transforms expand palette and low-depth grey, cut 16-bit samples to 8, turn grey into
  // RGB and add an opaque alpha where none exists, so every pixel ends up as four bytes.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);  // B, G, R, A in memory: little-endian 0xAARRGGBB
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // Each row is written straight into out.argb, so a row must be exactly w 32-bit pixels.
  if (png_get_rowbytes(png, info) != w * 4) png_error(png, "layout");
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  out.argb.assign(static_cast<size_t>(w) * h, 0);
  rows.resize(h);
  // The row pointers point into out.argb, so png_read_image writes pixels in place, with
  // interlaced passes merged by the interlace handling set above.
  for (png_uint_32 y = 0; y < h; ++y) rows[y] = reinterpret_cast<png_bytep>(out.argb.data() + size_t{y} * w);
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  out.sourceFormat = alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
  out.fileFormat = D3DXIFF_PNG;
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// ---- BMP ----------------------------------------------------------------------

uint32_t U16(const uint8_t* p) { return p[0] | (uint32_t{p[1]} << 8); }
// Little-endian reads, the byte order BMP uses for every field.
uint32_t U32(const uint8_t* p) { return U16(p) | (U16(p + 2) << 16); }

// Value of a channel under a bit mask, scaled to 8 bits.
uint32_t MaskedChannel(uint32_t pixel, uint32_t mask) {
  // A zero mask has no set bit for the shift loop to find, so it returns 0 first.
  if (mask == 0) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  uint32_t max = mask >> shift;
  // Shift to bit 0, then scale with rounding to 0..255: mask 0x7C00 gives shift 10 and max 31, so
  // a field of 16 gives (16 * 255 + 15) / 31 = 132.
  return (((pixel & mask) >> shift) * 255 + max / 2) / max;
}

struct BmpLayout {
  int width, height, bits;
  bool topDown;
  uint32_t compression, dataOffset, paletteOffset, paletteEntries, paletteEntrySize;
  uint32_t masks[4];  // red, green, blue, alpha
};

bool ReadBmpLayout(const std::vector<uint8_t>& b, BmpLayout& l) {
  if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return false;
  uint32_t headerSize = U32(&b[14]);
  l.dataOffset = U32(&b[10]);
  // A 12-byte header has 16-bit width, height and bit count, no compression field and 3-byte
  // palette entries.
  if (headerSize == 12) {
    l.width = static_cast<int>(U16(&b[18]));
    l.height = static_cast<int>(U16(&b[20]));
    l.bits = static_cast<int>(U16(&b[24]));
    l.compression = 0;
    l.paletteEntrySize = 3;
    l.paletteEntries = l.bits <= 8 ? (1u << l.bits) : 0;
  } else {
    if (headerSize < 40 || b.size() < 14 + size_t{40}) return false;
    l.width = static_cast<int32_t>(U32(&b[18]));
    l.height = static_cast<int32_t>(U32(&b[22]));
    l.bits = static_cast<int>(U16(&b[28]));
    l.compression = U32(&b[30]);
    // A used-colour count of 0 means the full 2^bits palette.
    uint32_t used = U32(&b[46]);
    l.paletteEntrySize = 4;
    l.paletteEntries = l.bits <= 8 ? (used ? used : (1u << l.bits)) : 0;
  }
  // Rejected before the negation, since -INT_MIN overflows int.
  if (l.height == INT_MIN) return false;
  l.topDown = l.height < 0;
  if (l.topDown) l.height = -l.height;
  l.paletteOffset = 14 + headerSize;
  // Default masks are 5-5-5 for 16 bits and 8-8-8 for 32 bits; BI_BITFIELDS replaces the three
  // colour masks.
  if (l.bits == 16) {
    l.masks[0] = 0x7C00, l.masks[1] = 0x03E0, l.masks[2] = 0x001F, l.masks[3] = 0;
  } else {
    l.masks[0] = 0xFF0000, l.masks[1] = 0xFF00, l.masks[2] = 0xFF, l.masks[3] = 0;
  }
  if (l.compression == 3) {  // BI_BITFIELDS: masks after a 40-byte header
    if (b.size() < 14 + size_t{40} + 12 || (l.bits != 16 && l.bits != 32)) return false;
    for (int i = 0; i < 3; ++i) l.masks[i] = U32(&b[54 + 4 * i]);
    // With a 40-byte header the three masks sit between the header and the palette, so the palette
    // moves by 12 bytes; larger headers contain the masks within themselves.
    if (headerSize == 40) l.paletteOffset += 12;
  } else if (l.compression != 0) {
    return false;
  }
  bool bitsOk = l.bits == 1 || l.bits == 4 || l.bits == 8 || l.bits == 16 || l.bits == 24 || l.bits == 32;
  // These bit depths, sides up to ImageDecoder::kMaxSide and at most 256 palette entries are the
  // only shapes DecodeBmp handles.
  return bitsOk && l.width > 0 && l.height > 0 && l.width <= ImageDecoder::kMaxSide &&
         l.height <= ImageDecoder::kMaxSide && l.paletteEntries <= 256;
}

uint32_t BmpPixel(const BmpLayout& l, const uint8_t* row, int x, const std::vector<uint32_t>& palette) {
  switch (l.bits) {
    case 1:
    case 4:
    case 8: {
      // Pixels are packed from the high bits: at 4 bits, x = 2 reads the high nibble of row[1] and
      // x = 3 reads its low nibble.
      int perByte = 8 / l.bits;
      uint32_t byte = row[x / perByte];
      uint32_t index = (byte >> ((perByte - 1 - x % perByte) * l.bits)) & ((1u << l.bits) - 1);
      // An index past the palette gives opaque black.
      return index < palette.size() ? palette[index] : 0xFF000000u;
    }
    case 24:
      // The bytes are stored as blue, green, red.
      return 0xFF000000u | row[x * 3] | (uint32_t{row[x * 3 + 1]} << 8) | (uint32_t{row[x * 3 + 2]} << 16);
    default: {
      uint32_t v = l.bits == 16 ? U16(row + x * 2) : U32(row + x * 4);
      // Alpha is forced opaque; masks[3] is not used.
      return 0xFF000000u | MaskedChannel(v, l.masks[0]) << 16 | MaskedChannel(v, l.masks[1]) << 8 |
             MaskedChannel(v, l.masks[2]);
    }
  }
}

// Records the file's depth; every palette depth reports D3DFMT_P8.
D3DFORMAT BmpSourceFormat(int bits) {
  switch (bits) {
    case 24:
      return D3DFMT_R8G8B8;
    case 32:
      return D3DFMT_X8R8G8B8;
    case 16:
      return D3DFMT_X1R5G5B5;
    default:
      return D3DFMT_P8;
  }
}

}  // namespace

bool ImageDecoder::Decode(const std::vector<uint8_t>& bytes, DecodedImage& out) {
  // The 8-byte PNG signature is tested first, then BMP's "BM"; anything else fails.
  if (bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0) return DecodePng(bytes, out);
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return DecodeBmp(bytes, out);
  return false;
}

bool ImageDecoder::DecodePng(const std::vector<uint8_t>& bytes, DecodedImage& out) {
  PngSource source{&bytes, 0};
  DecodedImage image;
  std::vector<png_bytep> rows;
  if (!ReadPng(source, image, rows)) return false;
  out = std::move(image);
  return true;
}

bool ImageDecoder::DecodeBmp(const std::vector<uint8_t>& bytes, DecodedImage& out) {
  BmpLayout l;
  if (!ReadBmpLayout(bytes, l)) return false;
  // Rows pad to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes. 64-bit arithmetic
  // keeps the product from overflowing.
  uint64_t stride = ((uint64_t{static_cast<uint32_t>(l.width)} * l.bits + 31) / 32) * 4;
  // dataOffset is checked first so that the subtraction cannot wrap.
  if (l.dataOffset > bytes.size() || stride * l.height > bytes.size() - l.dataOffset) return false;
  std::vector<uint32_t> palette;
  // Palette entries must lie inside the file. Each entry is stored as blue, green, red, and 4-byte
  // entries have an unused fourth byte.
  if (uint64_t{l.paletteOffset} + uint64_t{l.paletteEntries} * l.paletteEntrySize > bytes.size())
    return false;
  for (uint32_t i = 0; i < l.paletteEntries; ++i) {
    const uint8_t* e = &bytes[l.paletteOffset + i * l.paletteEntrySize];
    palette.push_back(0xFF000000u | (uint32_t{e[2]} << 16) | (uint32_t{e[1]} << 8) | e[0]);
  }
  DecodedImage image;
  image.width = l.width;
  image.height = l.height;
  image.argb.resize(static_cast<size_t>(l.width) * l.height);
  for (int y = 0; y < l.height; ++y) {
    // Bottom-up files store the last row first: with height 2, output row 0 reads file row 1.
    int fileRow = l.topDown ? y : l.height - 1 - y;
    const uint8_t* row = bytes.data() + l.dataOffset + stride * fileRow;
    for (int x = 0; x < l.width; ++x)
      image.argb[static_cast<size_t>(y) * l.width + x] = BmpPixel(l, row, x, palette);
  }
  image.sourceFormat = BmpSourceFormat(l.bits);
  image.fileFormat = D3DXIFF_BMP;
  out = std::move(image);
  return true;
}
