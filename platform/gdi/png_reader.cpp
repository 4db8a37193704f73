/*
 * Decodes a PNG held in memory into a top-down pixel buffer using libpng. DecodePng checks the
 * signature, creates the libpng read and info structs and passes them to Decode. Decode arms
 * setjmp, so any libpng error, including a short read raised by ReadBytes, comes back there as
 * kCorrupt. ReadHeader reads the header and rejects sizes that PngFileCanHold or kMaxPixels rule
 * out. It then sets up the transforms, after which Decode points one row pointer at each row of
 * out.pixels and reads the image. DecodePng frees the libpng structs on every path and empties out
 * on failure.
 */
#include "platform/gdi/png_reader.h"

#include <png.h>

#include <cstring>

namespace {

constexpr double kScreenGamma = 2.2;
constexpr double kDefaultFileGamma = 0.45455;
// Images beyond this many pixels are refused rather than allocated.
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

// A cursor over the caller's borrowed buffer that ReadBytes advances; pos never passes size,
// because a read that would go past the end raises a libpng error instead.
struct Reader {
  const uint8_t* data;
  std::size_t size, pos;
};

// png_error longjmps to Decode's setjmp, so the memcpy runs only when count bytes remain; e.g.
// with size 100 and pos 90, a request for 16 bytes fails.
void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
  auto* r = static_cast<Reader*>(png_get_io_ptr(png));
  if (count > r->size - r->pos) png_error(png, "truncated");
  std::memcpy(out, r->data + r->pos, count);
  r->pos += count;
}

// Header, transforms and size; the rows are read by the caller. No object
// with a destructor lives across the setjmp of the callers.
bool ReadHeader(png_structp png, png_infop info, PngImage& out) {
  png_read_info(png, info);
  const auto* reader = static_cast<const Reader*>(png_get_io_ptr(png));
  // This check uses the untransformed header's own channel count and depth, so a header that
  // claims a huge image in a small file is refused before any allocation.
  if (!PngFileCanHold(png_get_image_width(png, info), png_get_image_height(png, info),
                      png_get_channels(png, info), png_get_bit_depth(png, info), reader->size))
    return false;
  png_set_strip_16(png);
  png_set_palette_to_rgb(png);
  png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  double fileGamma = kDefaultFileGamma;
  png_get_gAMA(png, info, &fileGamma);
  png_set_gamma(png, kScreenGamma, fileGamma);
  // Applies the transforms to info, so the width, channels and depth read below describe the
  // output rows.
  png_read_update_info(png, info);
  png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
  int channels = png_get_channels(png, info), depth = png_get_bit_depth(png, info);
  // The 64-bit product keeps w * h from overflowing before it is compared with the 2^26 cap.
  if (w == 0 || h == 0 || uint64_t{w} * h > kMaxPixels) return false;
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  out.bitsPerPixel = channels * depth;
  // Rejects any layout where libpng's row size differs from the tight packing Decode assumes; e.g.
  // width 10 with 3 channels of 8 bits must give 30 bytes.
  return png_get_rowbytes(png, info) == static_cast<std::size_t>(w) * channels * depth / 8;
}

PngResult Decode(png_structp png, png_infop info, Reader& reader, PngImage& out,
                 std::vector<png_bytep>& rows) {
  // rows and out belong to DecodePng, so they survive the longjmp back to this point.
  if (setjmp(png_jmpbuf(png))) return PngResult::kCorrupt;
  png_set_read_fn(png, &reader, ReadBytes);
  if (!ReadHeader(png, info, out)) return PngResult::kCorrupt;
  // Equal to libpng's row size, which ReadHeader has already confirmed.
  std::size_t rowBytes = static_cast<std::size_t>(out.width) * out.bitsPerPixel / 8;
  out.pixels.assign(rowBytes * out.height, 0);
  rows.resize(out.height);
  for (int y = 0; y < out.height; ++y) rows[y] = out.pixels.data() + rowBytes * y;
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return PngResult::kOk;
}

}  // namespace

// A row is its packed bits rounded up to whole bytes plus one filter byte. E.g. width 100 with 4
// channels of 8 bits gives 401 bytes per row. With 1000 rows that is 401000 bytes, which needs a
// file of at least 389 bytes, because 1032 * 388 falls short.
bool PngFileCanHold(uint32_t width, uint32_t height, int channels, int bitDepth, std::size_t fileSize) {
  constexpr uint64_t kDeflateRatio = 1032;
  const uint64_t row = (uint64_t{width} * channels * bitDepth + 7) / 8 + 1;
  return row * height <= kDeflateRatio * fileSize;
}

PngResult DecodePng(const void* data, std::size_t size, PngImage& out) {
  // Emptied first, so the caller sees an empty image on every early return.
  out = PngImage{};
  if (!data || size < 8 || png_sig_cmp(static_cast<png_const_bytep>(data), 0, 8) != 0)
    return PngResult::kNotPng;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return PngResult::kCorrupt;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return PngResult::kCorrupt;
  }
  Reader reader{static_cast<const uint8_t*>(data), size, 0};
  std::vector<png_bytep> rows;
  PngResult result = Decode(png, info, reader, out, rows);
  // Runs outside the setjmp frame, and on success and failure alike.
  png_destroy_read_struct(&png, &info, nullptr);
  if (result != PngResult::kOk) out = PngImage{};
  return result;
}
