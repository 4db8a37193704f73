// WritePng: snapshots of bitmaps and surfaces for tests and tools.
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
  std::vector<png_byte> pixels(static_cast<std::size_t>(w) * h * 3);
  std::vector<png_bytep> rows(h);
  for (int y = 0; y < h; ++y) {
    rows[y] = &pixels[static_cast<std::size_t>(y) * w * 3];
    for (int x = 0; x < w; ++x) {
      COLORREF c = s->ToColour(s->Raw(x, y));
      rows[y][x * 3] = GetRValue(c);
      rows[y][x * 3 + 1] = GetGValue(c);
      rows[y][x * 3 + 2] = GetBValue(c);
    }
  }
  std::string temp = std::string(hostPath) + ".tmp";
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (!f) return FALSE;
  bool ok = Encode(f, w, h, rows);
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(temp.c_str(), hostPath) != 0) {
    std::remove(temp.c_str());
    return FALSE;
  }
  return TRUE;
}
