// A DIB section selected into a memory DC, released at the end of a test.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/wingdi.h"

// Owns the bitmap and the DC it creates, so copying is deleted to keep the destructor from freeing
// them twice.
class Canvas {
 public:
  // bits 24: top-down, rows padded; 32: bottom-up BI_BITFIELDS (V4 header);
  // 8: top-down with a grey ramp table whose entry 0 is black and 255 white.
  Canvas(int width, int height, int bits = 24) {
    // The buffer has room for the larger V4 header plus a full 256-entry table, whichever layout
    // is asked for.
    std::vector<BYTE> info(sizeof(BITMAPV4HEADER) + 256 * sizeof(RGBQUAD));
    auto* h = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    // Set to the plain header size first; the 32-bit branch then overwrites it through the V4
    // view, since the headers share their leading fields.
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = width;
    // A negative height makes the bitmap top-down.
    h->biHeight = bits == 32 ? height : -height;
    h->biPlanes = 1;
    h->biBitCount = static_cast<WORD>(bits);
    if (bits == 32) {
      auto* v4 = reinterpret_cast<BITMAPV4HEADER*>(info.data());
      v4->bV4Size = sizeof(BITMAPV4HEADER);
      v4->bV4V4Compression = BI_BITFIELDS;
      v4->bV4RedMask = 0xFF0000;
      v4->bV4GreenMask = 0xFF00;
      v4->bV4BlueMask = 0xFF;
      v4->bV4AlphaMask = 0xFF000000;
    }
    if (bits == 8) {
      // The colour table follows the plain 40-byte header, because the 8-bit layout keeps biSize
      // at that size.
      auto* table = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
      for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
    }
    bitmap = CreateDIBSection(nullptr, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &bits_,
                              nullptr, 0);
    dc = CreateCompatibleDC(nullptr);
    // The DC's original bitmap is kept so the destructor can put it back before deleting this one.
    old = SelectObject(dc, bitmap);
  }
  ~Canvas() {
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  BYTE* Bits() const { return static_cast<BYTE*>(bits_); }
  void Fill(COLORREF c) {
    // A rectangle this large covers any canvas, and the fill is clipped to the bitmap.
    RECT r{0, 0, 1 << 20, 1 << 20};
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
  }
  // Reads through the DC, so clipping and the viewport origin apply to the coordinates.
  COLORREF At(int x, int y) const { return GetPixel(dc, x, y); }

  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ old = nullptr;

 private:
  void* bits_ = nullptr;
};
