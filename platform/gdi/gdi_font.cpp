/*
 * Builds a font from a LOGFONTA. It forces a terminating null on the face name and derives the
 * rasteriser request: the absolute width capped at INT32_MAX, FW_DONTCARE treated as normal
 * weight, and non-antialiased quality treated as monochrome.
 */
#include "platform/gdi/gdi_font.h"

#include <algorithm>
#include <cstdlib>

GdiFont::GdiFont(const LOGFONTA& font) : GdiObject(OBJ_FONT), logical_(font) {
  logical_.lfFaceName[LF_FACESIZE - 1] = '\0';
  request_.face = logical_.lfFaceName;
  request_.height = logical_.lfHeight;
  request_.width =
      static_cast<int>(std::min<int64_t>(std::abs(static_cast<int64_t>(logical_.lfWidth)), INT32_MAX));
  request_.weight = logical_.lfWeight == FW_DONTCARE ? FW_NORMAL : logical_.lfWeight;
  request_.italic = logical_.lfItalic != 0;
  request_.monochrome = logical_.lfQuality == NONANTIALIASED_QUALITY;
}
