// Pictures for icons and loaded bitmaps: a PNG file, a BMP file, or a
// device-independent bitmap without its file header (a bitmap resource).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ui/icon_table.h"

namespace ui {

// Decodes the bytes into out (8-, 24- or 32-bit uncompressed bitmaps; any
// PNG). False for anything else, damaged data, or a side over 4096 pixels.
bool DecodePicture(const uint8_t* data, size_t size, IconImage& out);
// The picture resized to width x height by taking the nearest pixel.
IconImage ScalePicture(const IconImage& in, int width, int height);

}  // namespace ui
