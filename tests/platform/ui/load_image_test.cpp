/*
 * Tests that LoadImageA with LR_LOADFROMFILE turns BMP files on disk into icons or bitmaps, or
 * refuses them. BmpBuilder writes the 14-byte file header, a 40-byte info header, an optional
 * palette and the raw rows. Small factory functions give the same 2 x 2 picture in 24-bit
 * bottom-up, 8-bit palette and 32-bit top-down form. Each test writes bytes to one fixture file
 * through Write and loads it. It then reads the pixels back from the icon table or through a
 * memory DC, top row first, as 0xAARRGGBB.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi/wingdi.h"
#include "platform/ui/harness.h"
#include "platform/ui/icon_table.h"
#include "tests/support/temp_folder.h"

namespace {

// A BMP file built byte by byte: a 2 x 2 picture in the given depth.
struct BmpBuilder {
  int width = 2;
  int height = 2;  // negative: rows top-down
  int bits = 24;
  uint32_t compression = 0;
  // Each entry goes out as one little-endian 32-bit value, so 0x00RRGGBB lands on disk as blue,
  // green, red, zero bytes.
  std::vector<uint32_t> palette;  // 0x00RRGGBB
  std::vector<uint8_t> rows;      // as stored, padded to four bytes

  // Low byte first, the order BMP header fields are stored in.
  static void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
  }
  static void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
  }
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> b{'B', 'M'};
    // Pixel data starts after both headers and 4 bytes per palette entry: 54 with no palette, 70
    // for Depth8's four entries.
    uint32_t offset = 14 + 40 + static_cast<uint32_t>(palette.size()) * 4;
    // File size field, e.g. 70 + 8 row bytes = 78 for Depth8.
    Put32(b, offset + static_cast<uint32_t>(rows.size()));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, static_cast<uint32_t>(width));
    // A negative height is written as its two's-complement bit pattern, which is how a top-down
    // file stores it.
    Put32(b, static_cast<uint32_t>(height));
    Put16(b, 1);
    Put16(b, static_cast<uint32_t>(bits));
    Put32(b, compression);
    // Image size, two zero resolution fields, then colours used set to the palette's entry count
    // and colours important left zero.
    Put32(b, static_cast<uint32_t>(rows.size()));
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, static_cast<uint32_t>(palette.size()));
    Put32(b, 0);
    for (uint32_t c : palette) Put32(b, c);
    b.insert(b.end(), rows.begin(), rows.end());
    return b;
  }
};

// Four pixels: red, green (first row as shown), blue, white.
BmpBuilder Depth24BottomUp() {
  BmpBuilder b;
  // Each pixel is blue, green, red, and each 6-byte row gets 2 padding bytes to reach 8. The first
  // stored row is the bottom one.
  b.rows = {0xFF, 0, 0,    0xFF, 0xFF, 0xFF, 0, 0,   // bottom row: blue, white
            0,    0, 0xFF, 0,    0xFF, 0,    0, 0};  // top row: red, green
  return b;
}

BmpBuilder Depth8() {
  BmpBuilder b;
  b.bits = 8;
  b.palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
  // One palette index per byte, rows padded from 2 to 4 bytes. The bottom row is blue (2) and
  // white (3), then the top row is red (0) and green (1).
  b.rows = {2, 3, 0, 0, 0, 1, 0, 0};
  return b;
}

BmpBuilder Depth32TopDown(uint8_t alpha) {
  BmpBuilder b;
  b.bits = 32;
  b.height = -2;
  // Blue, green, red, alpha per pixel. Eight bytes per row need no padding, and the negative
  // height puts the top row first.
  b.rows = {0, 0, 0xFF, alpha, 0, 0xFF, 0, alpha, 0xFF, 0, 0, alpha, 0xFF, 0xFF, 0xFF, alpha};
  return b;
}

class LoadImageTest : public ::testing::Test {
 protected:
  void SetUp() override { harness::Reset(); }
  void TearDown() override { harness::Reset(); }
  // CTest runs the tests side by side: each writes in a folder of its own.
  TempFolder folder_;
  static constexpr const char* kFile = "load_image_fixture.bmp";

  // Truncates kFile in the current folder, so each case fully replaces the previous file.
  static void Write(const std::vector<uint8_t>& bytes) {
    std::ofstream f(kFile, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // An icon missing from the table yields an empty vector, so the comparison fails instead of
  // dereferencing null.
  static std::vector<uint32_t> IconPixels(HICON icon) {
    auto image = ui::IconTable::Get().Find(icon);
    return image ? image->pixels : std::vector<uint32_t>{};
  }
};

TEST_F(LoadImageTest, BmpDepthsAndRowOrdersGiveThePictureTopDown) {
  // An all-zero alpha channel is expected back as fully opaque, while a uniform 0x40 is kept as it
  // is.
  const std::vector<uint32_t> opaque = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF};
  struct Case {
    const char* what;
    BmpBuilder bmp;
    std::vector<uint32_t> pixels;
  } cases[] = {
      {"24-bit bottom-up", Depth24BottomUp(), opaque},
      {"8-bit palette", Depth8(), opaque},
      {"32-bit top-down with alpha", Depth32TopDown(0x40), {0x40FF0000, 0x4000FF00, 0x400000FF, 0x40FFFFFF}},
      {"32-bit without alpha is opaque", Depth32TopDown(0), opaque},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.bmp.Bytes());
    // Sizes 0 and 0 keep the file's own 2 x 2 size.
    HICON icon = static_cast<HICON>(LoadImageA(nullptr, kFile, IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(IconPixels(icon), c.pixels);
    EXPECT_TRUE(DestroyIcon(icon));
  }
}

TEST_F(LoadImageTest, DamagedOrUnsupportedFilesAreRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"truncated_pixels",
       [] {
         // The 16 row bytes lose their last 3, so the pixel data ends before the rows the header
         // describes.
         auto b = Depth24BottomUp().Bytes();
         b.resize(b.size() - 3);
         return b;
       }()},
      {"depth_16",
       [] {
         auto bmp = Depth24BottomUp();
         bmp.bits = 16;
         return bmp.Bytes();
       }()},
      {"run_length_compressed",
       [] {
         auto bmp = Depth8();
         // Compression 1 is BI_RLE8, run-length coding of 8-bit rows.
         bmp.compression = 1;
         return bmp.Bytes();
       }()},
      {"zero_width",
       [] {
         auto bmp = Depth24BottomUp();
         bmp.width = 0;
         return bmp.Bytes();
       }()},
      {"height_without_positive_form",
       [] {
         auto bmp = Depth24BottomUp();
         // INT32_MIN has no positive counterpart, so no row count can be taken from it.
         bmp.height = INT32_MIN;
         return bmp.Bytes();
       }()},
      {"palette_past_end",
       [] {
         // Byte 46 is the low byte of the colours-used field (file header 14 + 32 into the info
         // header). The data offset stays 70, so 255 entries would run far past the 78-byte file.
         auto b = Depth8().Bytes();
         b[46] = 0xFF;  // colours used: 255 entries that are not there
         return b;
       }()},
      {"not_a_picture", {'h', 'e', 'l', 'l', 'o'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write(c.bytes);
    // Cleared first, so the check below shows LoadImageA itself set the code.
    SetLastError(0);
    EXPECT_EQ(LoadImageA(nullptr, kFile, IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
    EXPECT_EQ(GetLastError(), 11u);  // ERROR_BAD_FORMAT
  }
  SetLastError(0);
  // A missing file fails too, with only a nonzero error required.
  EXPECT_EQ(LoadImageA(nullptr, "no_such_picture.bmp", IMAGE_ICON, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_NE(GetLastError(), 0u);
}

TEST_F(LoadImageTest, BitmapFromAFileIsADibSectionWithThePixels) {
  Write(Depth24BottomUp().Bytes());
  HBITMAP bitmap = static_cast<HBITMAP>(LoadImageA(nullptr, kFile, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  // The height comes back positive even though the file stored its rows bottom-up.
  ASSERT_NE(GetObjectA(bitmap, sizeof info, &info), 0);
  EXPECT_EQ(info.bmWidth, 2);
  EXPECT_EQ(info.bmHeight, 2);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // (0,0) is the top-left, so red here shows the last stored row became the top one.
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 255, 0));
  EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255));
  // The bitmap is selected out again before the DC and the bitmap are deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
}

TEST_F(LoadImageTest, AskedSizesScaleByTheNearestPixel) {
  Write(Depth24BottomUp().Bytes());
  // Asking 4 x 2 from 2 x 2 maps destination columns 0..3 to source columns 0, 0, 1, 1. Each pixel
  // doubles sideways while the rows stay as they are.
  HICON icon = static_cast<HICON>(LoadImageA(nullptr, kFile, IMAGE_ICON, 4, 2, LR_LOADFROMFILE));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(IconPixels(icon), (std::vector<uint32_t>{0xFFFF0000, 0xFFFF0000, 0xFF00FF00, 0xFF00FF00,
                                                     0xFF0000FF, 0xFF0000FF, 0xFFFFFFFF, 0xFFFFFFFF}));
  DestroyIcon(icon);
  // With LR_DEFAULTSIZE and zero sizes, the icon is expected at 32 x 32.
  icon = static_cast<HICON>(LoadImageA(nullptr, kFile, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
  EXPECT_EQ(IconPixels(icon).size(), 32u * 32u);
  DestroyIcon(icon);
}

}  // namespace
