// A view of pixel memory in one of the DIB layouts, with raw pixel access
// and conversion between raw values and colours.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/win32.h"
#include "platform/gdi/wingdi.h"

class PixelSurface {
 public:
  PixelSurface() = default;
  // bits: 1, 4, 8 (with `palette` of `paletteSize` entries), 16 (5-5-5, or
  // 5-6-5 when `rgb565`), 24 or 32.
  PixelSurface(BYTE* pixels, int width, int height, int stride, bool bottomUp, int bits,
               const RGBQUAD* palette = nullptr, int paletteSize = 0, bool rgb565 = false);

  BYTE* Pixels() const { return pixels_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Stride() const { return stride_; }
  int Bits() const { return bits_; }
  bool BottomUp() const { return bottomUp_; }
  bool Indexed() const { return bits_ <= 8; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  // All bits of a raw pixel value.
  uint32_t RawMask() const { return bits_ >= 32 ? 0xFFFFFFFFu : (1u << bits_) - 1; }

  // Start of row y (0 = top row, whatever the memory order).
  BYTE* Row(int y) const {
    return pixels_ + static_cast<ptrdiff_t>(bottomUp_ ? height_ - 1 - y : y) * stride_;
  }
  uint32_t Raw(int x, int y) const;
  void SetRaw(int x, int y, uint32_t value);

  COLORREF ToColour(uint32_t raw) const;
  // Indexed layouts take the nearest table entry; 32 bits get a zero fourth byte.
  uint32_t FromColour(COLORREF colour) const;
  // Same layout and, for indexed ones, the same table: raw values carry over.
  bool SameFormat(const PixelSurface& other) const;

  // A surface over a copy of rows first .. last (inclusive), kept in
  // `storage`; row 0 of the copy is row `first`.
  PixelSurface CopyRows(int first, int last, std::vector<BYTE>& storage) const;

  // Row stride of a DIB: width x bits rounded up to whole 32-bit words.
  static int DibStride(int width, int bits) {
    return static_cast<int>(((static_cast<int64_t>(width) * bits + 31) / 32) * 4);
  }

 private:
  uint32_t Nearest(COLORREF colour) const;

  BYTE* pixels_ = nullptr;
  int width_ = 0, height_ = 0, stride_ = 0, bits_ = 24;
  bool bottomUp_ = false;
  const RGBQUAD* palette_ = nullptr;
  int paletteSize_ = 0;
  bool rgb565_ = false;
  // One-entry cache for the nearest-colour search of indexed layouts.
  mutable COLORREF lastColour_ = CLR_INVALID;
  mutable uint32_t lastIndex_ = 0;
};
