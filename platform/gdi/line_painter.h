// Lines of a pen on a pixel surface, in device coordinates.
#pragma once

#include "platform/gdi/gdi_pen.h"
#include "platform/gdi/pixel_surface.h"

class LinePainter {
 public:
  // `styleStep` keeps the position in a styled pen's pattern between lines;
  // gaps are filled with `bk` when `opaque`.
  LinePainter(PixelSurface& surface, const RECT& clip, const GdiPen& pen, COLORREF bk, bool opaque,
              int* styleStep);

  // Draws from `from` up to, not including, `to` (one-pixel pens); wider
  // pens stamp a square of their width on every point, both ends included.
  void Line(POINT from, POINT to);

 private:
  void Plot(int64_t x, int64_t y, uint32_t raw);
  bool PatternOn(int64_t step) const;

  PixelSurface& surface_;
  RECT clip_;
  const GdiPen& pen_;
  uint32_t penRaw_, bkRaw_;
  bool opaque_;
  int* styleStep_;
};
