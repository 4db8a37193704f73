// Byte builders for the image tests: BMP and PNG files made by hand.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace dibtest {

struct Bytes {
  std::vector<uint8_t> data;
  Bytes& U8(uint32_t v) {
    data.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  Bytes& U16(uint32_t v) { return U8(v).U8(v >> 8); }
  Bytes& U32(uint32_t v) { return U16(v).U16(v >> 16); }
  Bytes& BE32(uint32_t v) { return U8(v >> 24).U8(v >> 16).U8(v >> 8).U8(v); }
  Bytes& Raw(const std::vector<uint8_t>& v) {
    data.insert(data.end(), v.begin(), v.end());
    return *this;
  }
  Bytes& Text(const std::string& s) {
    data.insert(data.end(), s.begin(), s.end());
    return *this;
  }
};

// A pixel as B, G, R (and A for PNG rows with alpha).
using Row = std::vector<uint8_t>;

struct BmpLayout {
  int width = 0;
  int bits = 24;                  // 8, 24 or 32
  bool topDown = false;           // negative height
  uint32_t headerSize = 40;       // 40, or 108 for a V4 header
  uint32_t gap = 0;               // bytes between the colour table and the pixels
  std::vector<uint32_t> colours;  // 8-bit: the colour table (0x00RRGGBB), its count stored
  std::vector<Row> rows;          // top row first, packed pixels without padding
};

// A BMP file: rows written bottom-up unless topDown, padded to 4 bytes.
std::vector<uint8_t> MakeBmp(const BmpLayout& layout);
// A PNG of 8-bit RGB (colourType 2) or RGBA (6); rows as R, G, B(, A).
std::vector<uint8_t> MakePng(int width, int colourType, const std::vector<Row>& rows);
// Writes bytes to a file below the working folder (host path, "/" separated).
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace dibtest
