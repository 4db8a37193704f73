// A font object: the logical font as asked for, and its rasteriser request.
#pragma once

#include "platform/gdi/gdi_object.h"
#include "platform/gdi/text_rasterizer.h"
#include "platform/gdi/wingdi.h"

class GdiFont : public GdiObject {
 public:
  // True for the OBJ_* kinds that objects of this class have.
  static bool IsKind(DWORD type) { return type == OBJ_FONT; }
  explicit GdiFont(const LOGFONTA& font);

  const LOGFONTA& Logical() const { return logical_; }
  const FontRequest& Request() const { return request_; }

 private:
  LOGFONTA logical_;
  FontRequest request_;
};
