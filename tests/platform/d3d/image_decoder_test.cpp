// The renderer's image decoder on hostile headers: refused without
// undefined arithmetic or allocations beyond what the file can hold.
#include "platform/d3d/image_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/allocation_watch.h"

namespace {

// Appends integers one byte at a time; le16 and le32 write the low half first by recursing on
// halves, and be32 writes the high byte first. Example: le32(58) writes 3A 00 00 00.
struct Bytes {
  std::vector<uint8_t> b;
  Bytes& u8(uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    return *this;
  }
  Bytes& le16(uint32_t v) { return u8(v).u8(v >> 8); }
  Bytes& le32(uint32_t v) { return le16(v).le16(v >> 16); }
  Bytes& be32(uint32_t v) { return u8(v >> 24).u8(v >> 16).u8(v >> 8).u8(v); }
};

// Bitwise reflected CRC-32: 0u - (c & 1) is all ones when the low bit is set, so the polynomial is
// XORed in only then, without a branch.
uint32_t Crc32(const std::vector<uint8_t>& d) {
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t v : d) {
    c ^= v;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

// A chunk is written as length, four-byte type, data, then a CRC taken over type and data but not
// the length.
void Chunk(Bytes& png, const char* type, const std::vector<uint8_t>& data) {
  png.be32(static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> typed(type, type + 4);
  typed.insert(typed.end(), data.begin(), data.end());
  png.b.insert(png.b.end(), typed.begin(), typed.end());
  png.be32(Crc32(typed));
}

// A PNG whose header claims a size its few bytes of data cannot hold.
std::vector<uint8_t> HugeHeaderPng(uint32_t side) {
  Bytes png;
  for (int v : {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A}) png.u8(v);
  Bytes ihdr;
  // Width and height are both side, followed by five one-byte header fields.
  ihdr.be32(side).be32(side).u8(8).u8(6).u8(0).u8(0).u8(0);
  Chunk(png, "IHDR", ihdr.b);
  // Three bytes of data, far too few for side * side pixels.
  Chunk(png, "IDAT", {0x78, 0x01, 0x00});
  Chunk(png, "IEND", {});
  return png.b;
}

// A 24-bit BMP header with the given height and one row of data.
std::vector<uint8_t> BmpWithHeight(int32_t height) {
  Bytes bmp;
  // File header: total size 58 (54 header bytes plus one 4-byte row) and pixel data at offset 54.
  bmp.u8('B').u8('M').le32(58).le32(0).le32(54);
  // Info header: size 40, width 1, the given height, one plane and 24 bits per pixel.
  bmp.le32(40).le32(1).le32(static_cast<uint32_t>(height)).le16(1).le16(24);
  // The 4 is the image data size: one 3-byte pixel padded to a 4-byte row.
  bmp.le32(0).le32(4).le32(0).le32(0).le32(0).le32(0);
  // Little-endian, this stores the bytes 33 22 11 00: blue, green and red, then one padding byte,
  // which decodes to 0xFF112233.
  bmp.le32(0x00112233);
  return bmp.b;
}

TEST(ImageDecoderTest, BmpHeightsAtTheEdgesOfInt) {
  struct Case {
    int32_t height;
    bool decodes;
  } cases[] = {{1, true}, {-1, true}, {0, false}, {INT32_MIN, false}, {INT32_MAX, false}};
  for (const Case& c : cases) {
    DecodedImage image;
    EXPECT_EQ(ImageDecoder::Decode(BmpWithHeight(c.height), image), c.decodes) << c.height;
    if (c.decodes) {
      EXPECT_EQ(image.argb, std::vector<uint32_t>{0xFF112233u}) << c.height;
    }
  }
}

TEST(ImageDecoderTest, PngHeaderBeyondItsDataIsRefusedBeforeAllocating) {
  if (!AllocationWatch::Available()) GTEST_SKIP() << "needs the sanitizer build";
  // The header claims kMaxSide by kMaxSide pixels while carrying only a few bytes of data.
  const std::vector<uint8_t> file = HugeHeaderPng(ImageDecoder::kMaxSide);
  DecodedImage image;
  AllocationWatch watch;
  EXPECT_FALSE(ImageDecoder::Decode(file, image));
  // A peak under 1 MiB shows no buffer was sized from the header's claim.
  EXPECT_LT(watch.PeakBytes(), 1 << 20);
}

}  // namespace
