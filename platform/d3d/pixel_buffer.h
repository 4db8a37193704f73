// The pixels of one surface, in one of the formats the renderer keeps.
//
// 32-bit formats are A8R8G8B8 and X8R8G8B8 (alpha byte kept at 0xFF); the
// 16-bit back-buffer formats are R5G6B5 and A1R5G5B5. Every drawing rule
// works on ARGB8888 values; 16-bit pixels are converted on the way: a channel
// c of 8 bits is stored as c * max / 255 (truncated, as the engine's own pixel
// copies do) and read back as (v * 255 + max / 2) / max.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/zeroed_memory.h"
#include "platform/d3d/d3d9.h"

class PixelBuffer {
 public:
  PixelBuffer(int width, int height, D3DFORMAT format);

  // True for the formats a PixelBuffer can hold.
  static bool IsSupported(D3DFORMAT format);
  static int BytesPerPixel(D3DFORMAT format);
  // Converts between a stored pixel and ARGB8888.
  static uint32_t ToArgb(D3DFORMAT format, uint32_t raw);
  static uint32_t FromArgb(D3DFORMAT format, uint32_t argb);

  int width() const { return width_; }
  int height() const { return height_; }
  int pitch() const { return pitch_; }  // bytes per row
  D3DFORMAT format() const { return format_; }
  bool is32() const { return format_ != D3DFMT_R5G6B5 && format_ != D3DFMT_A1R5G5B5; }
  // A writable row: the buffer counts as written from here on.
  uint8_t* Row(int y) {
    written_ = true;
    return bytes_.data() + static_cast<size_t>(y) * pitch_;
  }
  const uint8_t* Row(int y) const { return bytes_.data() + static_cast<size_t>(y) * pitch_; }
  uint32_t* Row32(int y) { return reinterpret_cast<uint32_t*>(Row(y)); }
  const uint32_t* Row32(int y) const { return reinterpret_cast<const uint32_t*>(Row(y)); }

  // One pixel as ARGB8888 (x and y inside the buffer).
  uint32_t GetArgb(int x, int y) const;
  void SetArgb(int x, int y, uint32_t argb);
  // Writes argb into the rectangle [x0, x1) x [y0, y1), already clipped.
  void Fill(int x0, int y0, int x1, int y1, uint32_t argb);

  // True when every stored pixel of row y of a 32-bit buffer has alpha 0xFF.
  // Each row is looked at once and remembered until the buffer is written.
  bool RowOpaque(int y) const {
    if (!written_ && rowOpaque_[static_cast<size_t>(y)] != 0) return rowOpaque_[static_cast<size_t>(y)] == 1;
    return LookAtRow(y);
  }
  // The number of leading entries of rows[0..h) whose rows share the
  // RowOpaque answer of rows[0], which goes to *opaque (h at least 1).
  int OpaqueRun(const int* rows, int h, bool* opaque) const;
  // Forgets what RowOpaque remembered (for writes through a pointer kept
  // from an earlier Row call, as a lock does).
  void MarkWritten() { written_ = true; }

 private:
  int width_;
  int height_;
  int pitch_;
  D3DFORMAT format_;
  bool LookAtRow(int y) const;

  ZeroedBytes bytes_;
  // Per row: 0 not looked at, 1 opaque, 2 not; stale while written_ is set.
  mutable std::vector<uint8_t> rowOpaque_;
  mutable bool written_ = true;
};
