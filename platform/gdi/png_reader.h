// Decoding of PNG files for the image loaders above this layer, which may
// not include libpng themselves. Bytes in, pixels out: the caller opens the
// file through the core's path mapping.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A decoded image: rows top-down, no padding, bytes B, G, R (and A).
struct PngImage {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;  // after the transforms: 24 (BGR) or 32 (BGRA), or what the file gave
  std::vector<uint8_t> pixels;
};

enum class PngResult {
  kOk,
  kNotPng,   // the first 8 bytes are not the PNG signature
  kCorrupt,  // libpng refused the file (damaged or unsupported)
};

// Whether `fileSize` bytes of compressed data could hold the rows of an
// image of this header (deflate packs at most 1032 to 1): a header that
// claims more is refused before anything is allocated for it.
bool PngFileCanHold(uint32_t width, uint32_t height, int channels, int bitDepth, std::size_t fileSize);

// Decodes a whole PNG file image: 16-bit channels stripped to 8, palettes,
// low-bit grey and transparency chunks expanded, grey turned to RGB, BGR
// order, gamma for a 2.2 screen against the file's gAMA (0.45455 without).
PngResult DecodePng(const void* data, std::size_t size, PngImage& out);
