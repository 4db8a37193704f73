// Decodes PNG and BMP files (told apart by their signatures) into ARGB8888.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/d3d/d3dx9.h"

// A decoded picture: rows top to bottom, 0xAARRGGBB; images without alpha
// are opaque.
struct DecodedImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> argb;
  D3DFORMAT sourceFormat = D3DFMT_UNKNOWN;  // the file's own pixel format
  D3DXIMAGE_FILEFORMAT fileFormat = D3DXIFF_BMP;
};

class ImageDecoder {
 public:
  // Largest width or height accepted.
  static constexpr int kMaxSide = 16384;

  // Decodes a whole file held in memory; false for anything else than a
  // complete, supported PNG or BMP (BMP: 1, 4, 8, 16, 24, 32 bits, BI_RGB or
  // BI_BITFIELDS, bottom-up or top-down; no RLE).
  static bool Decode(const std::vector<uint8_t>& bytes, DecodedImage& out);
  static bool DecodePng(const std::vector<uint8_t>& bytes, DecodedImage& out);
  static bool DecodeBmp(const std::vector<uint8_t>& bytes, DecodedImage& out);
};
