// A brush: solid colour or none.
#pragma once

#include "platform/gdi/gdi_object.h"
#include "platform/gdi/wingdi.h"

class GdiBrush : public GdiObject {
 public:
  // True for the OBJ_* kinds that objects of this class have.
  static bool IsKind(DWORD type) { return type == OBJ_BRUSH; }
  GdiBrush(UINT style, COLORREF colour) : GdiObject(OBJ_BRUSH), style_(style), colour_(colour & 0xFFFFFF) {}

  UINT Style() const { return style_; }
  COLORREF Colour() const { return colour_; }
  bool IsNull() const { return style_ == BS_NULL; }

 private:
  UINT style_;
  COLORREF colour_;
};
