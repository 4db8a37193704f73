/*
 * Writes pixel data out as 8-bit RGB PNG files. WriteRgbPng repacks 0x00RRGGBB pixels into tight
 * RGB rows and has Encode write them to a temporary file. It renames that file over the target
 * only when encoding, flushing and closing all succeed. WritePng takes a GDI bitmap or device
 * context and reads its surface pixel by pixel through ToColour into the same packed form. It then
 * hands the result to WriteRgbPng.
 */
#include "platform/gdi/png_writer.h"

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/gdi/device_context.h"
#include "platform/gdi/wingdi.h"

namespace {

// libpng reports errors by longjmp; nothing with a destructor may live in
// the function that calls setjmp, so the rows are prepared by the caller.
bool Encode(FILE* file, int width, int height, const std::vector<png_bytep>& rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // Because of the short-circuit, setjmp is never armed when info is missing. Once it is armed,
  // any libpng error jumps back here and both structs are destroyed.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteRgbPng(const std::string& hostPath, int width, int height, const uint32_t* pixels, int stride) {
  if (hostPath.empty() || !pixels || width <= 0 || height <= 0 || stride < width) return false;
  // Three bytes per pixel with no row padding, which is the layout png_write_image expects for the
  // 8-bit RGB header set in Encode.
  std::vector<png_byte> rgb(static_cast<std::size_t>(width) * height * 3);
  std::vector<png_bytep> rows(height);
  for (int y = 0; y < height; ++y) {
    rows[y] = &rgb[static_cast<std::size_t>(y) * width * 3];
    // stride counts pixels, so row y starts stride pixels after row y - 1, and any pixels past
    // width are skipped.
    const uint32_t* in = pixels + static_cast<std::size_t>(y) * stride;
    for (int x = 0; x < width; ++x) {
      // Red comes from bits 16 to 23, green from 8 to 15 and blue from 0 to 7; the top byte is
      // dropped.
      rows[y][x * 3] = static_cast<png_byte>(in[x] >> 16);
      rows[y][x * 3 + 1] = static_cast<png_byte>(in[x] >> 8);
      rows[y][x * 3 + 2] = static_cast<png_byte>(in[x]);
    }
  }
  std::string temp = hostPath + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return false;
  bool ok = Encode(f, width, height, rows);
  // Flush and close both run even after a failed encode, so the file is always closed, and any one
  // failure leaves ok false.
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  // On any failure the temporary file is removed and the target is left untouched.
  if (!ok || std::rename(temp.c_str(), hostPath.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

namespace {

// Tries the handle as a bitmap first, then as a DC whose target surface is used; returns null when
// it is neither.
PixelSurface* SurfaceOf(HGDIOBJ object) {
  if (auto* bmp = GdiObject::As<GdiBitmap>(object)) return &bmp->Surface();
  if (auto* dc = DeviceContext::Use(object)) return dc->Target();
  return nullptr;
}

}  // namespace

BOOL WritePng(HGDIOBJ bitmapOrDc, const char* hostPath) {
  PixelSurface* s = SurfaceOf(bitmapOrDc);
  if (!s || !hostPath || !*hostPath) return FALSE;
  int w = s->Width(), h = s->Height();
  std::vector<uint32_t> pixels(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      COLORREF c = s->ToColour(s->Raw(x, y));
      pixels[static_cast<std::size_t>(y) * w + x] =
          (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    }
  }
  return WriteRgbPng(hostPath, w, h, pixels.data(), w) ? TRUE : FALSE;
}
