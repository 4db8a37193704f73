/*
 * Checks the PNG reader and writer. PngBuilder assembles files in memory: the signature, chunks
 * carrying CRC-32, and an IDAT that wraps one stored deflate block in zlib with an Adler-32.
 * DecodePng must expand greyscale to BGR and a palette with transparency to BGRA. It must refuse
 * damaged files, leaving the image empty, and refuse oversized headers before allocating. A
 * snapshot written by WritePng must decode back to the pixels drawn.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "canvas.h"
#include "platform/gdi/png_reader.h"
#include "platform/gdi/wingdi.h"
#include "tests/support/allocation_watch.h"
#include "tests/support/temp_folder.h"

namespace {

using Bytes = std::vector<uint8_t>;

uint32_t Crc32(const uint8_t* p, std::size_t n) {
  uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // This is the reflected CRC-32 bit by bit. 0u - (c & 1) is all ones when the low bit is set,
    // so the polynomial is XORed in only then.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

// Writes the value big-endian, most significant byte first.
void Put32(Bytes& b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}

// A PNG file built chunk by chunk; IDAT holds one stored (uncompressed) block.
class PngBuilder {
 public:
  PngBuilder() { bytes_ = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}; }
  PngBuilder& Header(uint32_t w, uint32_t h, uint8_t depth, uint8_t colourType) {
    Bytes d;
    Put32(d, w);
    Put32(d, h);
    // Bit depth and colour type are followed by compression, filter and interlace, all 0.
    d.insert(d.end(), {depth, colourType, 0, 0, 0});
    return Chunk("IHDR", d);
  }
  PngBuilder& Chunk(const char* type, const Bytes& data) {
    Put32(bytes_, static_cast<uint32_t>(data.size()));
    // The CRC covers the type and data but not the length, so it starts after the length is
    // written.
    std::size_t start = bytes_.size();
    bytes_.insert(bytes_.end(), type, type + 4);
    bytes_.insert(bytes_.end(), data.begin(), data.end());
    Put32(bytes_, Crc32(&bytes_[start], bytes_.size() - start));
    return *this;
  }
  // Raw scanlines (each starting with its filter byte) as zlib data.
  PngBuilder& Image(const Bytes& raw) {
    // 0x78 0x01 is the zlib header and 0x01 marks a final stored block. LEN and NLEN follow as
    // little-endian 16-bit values, so raw must stay under 65536 bytes.
    Bytes z{0x78,
            0x01,
            0x01,
            static_cast<uint8_t>(raw.size()),
            static_cast<uint8_t>(raw.size() >> 8),
            static_cast<uint8_t>(~raw.size()),
            static_cast<uint8_t>(~raw.size() >> 8)};
    z.insert(z.end(), raw.begin(), raw.end());
    // This is Adler-32 over the uncompressed bytes, appended big-endian after the block.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
      a = (a + v) % 65521;
      b = (b + a) % 65521;
    }
    Put32(z, (b << 16) | a);
    return Chunk("IDAT", z);
  }
  // Appends the empty IEND chunk and returns a copy of everything built.
  Bytes End() {
    Chunk("IEND", {});
    return bytes_;
  }

 private:
  Bytes bytes_;
};

// Colour type 0 at depth 8: the filter byte 0, then pixels 0x00 and 0xFF, each repeated into three
// BGR bytes.
TEST(GdiPng, GreyBecomesBgr) {
  Bytes file = PngBuilder().Header(2, 1, 8, 0).Image({0, 0x00, 0xFF}).End();
  PngImage img;
  ASSERT_EQ(DecodePng(file.data(), file.size(), img), PngResult::kOk);
  EXPECT_EQ(img.width, 2);
  EXPECT_EQ(img.bitsPerPixel, 24);
  EXPECT_EQ(img.pixels, (Bytes{0, 0, 0, 0xFF, 0xFF, 0xFF}));
}

TEST(GdiPng, PaletteWithTransparencyBecomesBgra) {
  Bytes file = PngBuilder()
                   .Header(2, 1, 8, 3)
                   .Chunk("PLTE", {10, 20, 30, 40, 50, 60})
                   .Chunk("tRNS", {0})
                   .Image({0, 1, 0})
                   .End();
  PngImage img;
  ASSERT_EQ(DecodePng(file.data(), file.size(), img), PngResult::kOk);
  EXPECT_EQ(img.bitsPerPixel, 32);
  // The single tRNS entry makes palette entry 0 fully transparent, while entry 1 stays at 255.
  // Pixel 1 comes out as 60,50,40,255 and pixel 0 as 30,20,10,0.
  EXPECT_EQ(img.pixels, (Bytes{60, 50, 40, 255, 30, 20, 10, 0}));
}

// Cutting at 40 bytes keeps the 8-byte signature and the 25-byte IHDR and ends inside IDAT.
// Cutting at 8 keeps only the signature.
TEST(GdiPng, DamagedFilesAreRefused) {
  Bytes good = PngBuilder().Header(2, 1, 8, 0).Image({0, 0x00, 0xFF}).End();
  struct Case {
    const char* name;
    Bytes bytes;
    PngResult expected;
  } cases[] = {
      {"not_png", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0}, PngResult::kNotPng},
      {"empty", Bytes{}, PngResult::kNotPng},
      {"truncated_image", Bytes(good.begin(), good.begin() + 40), PngResult::kCorrupt},
      {"header_only", Bytes(good.begin(), good.begin() + 8), PngResult::kCorrupt},
      {"zero_width", PngBuilder().Header(0, 1, 8, 0).Image({0}).End(), PngResult::kCorrupt},
  };
  for (const Case& k : cases) {
    PngImage img;
    // The preset width shows that a refused decode resets the image, not only that it leaves the
    // image alone.
    img.width = 99;
    EXPECT_EQ(DecodePng(k.bytes.data(), k.bytes.size(), img), k.expected) << k.name;
    EXPECT_TRUE(img.pixels.empty()) << k.name;
    EXPECT_EQ(img.width, 0) << k.name;
  }
}

// Deflate packs at most 1032 to 1: a header claiming more rows than the
// file could hold is refused before its pixels are allocated.
TEST(GdiPng, HeaderBeyondItsDataIsRefusedBeforeAllocating) {
  // 1000 x 1000 with 4 and 8 fits in 4000000 / 1032 + 1000 = 4875 bytes, while 8192 x 8192 cannot
  // fit in 100.
  EXPECT_TRUE(PngFileCanHold(1000, 1000, 4, 8, 4000000 / 1032 + 1000));
  EXPECT_FALSE(PngFileCanHold(8192, 8192, 4, 8, 100));
  // The decode part needs the allocation counter, which only some builds provide.
  if (!AllocationWatch::Available()) GTEST_SKIP() << "needs the sanitizer build";
  Bytes file = PngBuilder().Header(8192, 8192, 8, 6).Image({0, 1, 2, 3, 4}).End();
  PngImage img;
  AllocationWatch watch;
  EXPECT_EQ(DecodePng(file.data(), file.size(), img), PngResult::kCorrupt);
  // 8192 x 8192 RGBA would need 268,435,456 bytes, so a peak under 1 MiB shows the header was
  // refused before allocating.
  EXPECT_LT(watch.PeakBytes(), 1 << 20);
}

TEST(GdiPng, WrittenSnapshotsDecodeToTheSamePixels) {
  TempFolder folder;  // a file of this process only: other runs of the program write the same name
  Canvas c(3, 2);
  SetPixel(c.dc, 0, 0, RGB(1, 2, 3));
  SetPixel(c.dc, 2, 1, RGB(250, 128, 7));
  ASSERT_TRUE(WritePng(c.dc, "gdi_roundtrip.png"));
  Bytes file;
  FILE* f = std::fopen("gdi_roundtrip.png", "rb");
  ASSERT_NE(f, nullptr);
  for (int ch; (ch = std::fgetc(f)) != EOF;) file.push_back(static_cast<uint8_t>(ch));
  std::fclose(f);
  PngImage img;
  ASSERT_EQ(DecodePng(file.data(), file.size(), img), PngResult::kOk);
  ASSERT_EQ(img.bitsPerPixel, 24);
  // The pixels are BGR, so RGB(1,2,3) at (0,0) stores 3 first and 1 third.
  EXPECT_EQ(img.pixels[0], 3);
  EXPECT_EQ(img.pixels[2], 1);
  // Row 1, column 2 of a 3-pixel-wide image is pixel 5, at byte 15, with rows packed at 9 bytes.
  std::size_t last = (1 * 3 + 2) * 3;
  EXPECT_EQ(img.pixels[last], 7);
  EXPECT_EQ(img.pixels[last + 2], 250);
}

}  // namespace
