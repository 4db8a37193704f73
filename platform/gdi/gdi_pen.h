// A pen: line style, width and colour.
#pragma once

#include "platform/gdi/gdi_object.h"
#include "platform/gdi/wingdi.h"

class GdiPen : public GdiObject {
 public:
  // True for the OBJ_* kinds that objects of this class have.
  static bool IsKind(DWORD type) { return type == OBJ_PEN; }
  GdiPen(int style, int width, COLORREF colour)
      : GdiObject(OBJ_PEN), style_(style & PS_STYLE_MASK), width_(width < 1 ? 1 : width), colour_(colour) {}

  int Style() const { return style_; }
  int Width() const { return width_; }
  COLORREF Colour() const { return colour_; }
  bool IsNull() const { return style_ == PS_NULL; }
  // Styled (dotted, dashed) pens are one pixel wide; wider ones draw solid.
  bool IsStyled() const { return width_ == 1 && style_ >= PS_DASH && style_ <= PS_DASHDOTDOT; }

 private:
  int style_;
  int width_;
  COLORREF colour_;
};
