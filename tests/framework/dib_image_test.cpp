/*
 * Tests how DibImage loads BMP and PNG files and how the drawing helpers use the shared image
 * table. Each test writes small files built by the dibtest helpers into its own temporary folder.
 * It then loads them by a backslash path, with either a ".*" pattern or a fixed extension, and
 * reads pixels back as RRGGBB text through Px. Load errors are checked through the message boxes
 * recorded by the headless services. SetUp resets those services and sets the magenta key colour.
 * TearDown releases the image table, so sheets created in one test are gone before the next.
 */
#include "framework/image/dib_image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "dib_image_test_support.h"
#include "platform/core/services.h"
#include "tests/support/temp_folder.h"

namespace {

using dibtest::BmpLayout;
using dibtest::MakeBmp;
using dibtest::MakePng;
using dibtest::Row;
using dibtest::WriteFile;

const DWORD kKey = 0x00FF00FF;  // magenta, as B, G, R = FF, 00, FF

class DibImageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::ResetServices();
    SetKeyColour(kKey);
  }
  void TearDown() override {
    ReleaseImageTable();
    headless::ResetServices();
  }
  TempFolder folder_;  // each test writes its files in a folder of its own
  static std::string Px(const DibImage& image, int x, int y, bool mask = false) {
    // The mask flag reads the mask plane instead of the colour plane; a null pixel pointer prints
    // "none".
    const BYTE* p = mask ? image.MaskPixelAt(x, y) : image.PixelAt(x, y);
    if (!p) return "none";
    char text[16];
    std::snprintf(text, sizeof(text), "%02X%02X%02X", p[2], p[1], p[0]);  // as RRGGBB
    return text;
  }
  static std::vector<std::string> Boxes() {
    std::vector<std::string> texts;
    // Only the text of each recorded message box is compared.
    for (const auto& call : headless::MessageBoxCalls()) texts.push_back(call.text);
    return texts;
  }
};

TEST_F(DibImageTest, StarPrefersPng) {
  // The PNG holds red and the BMP holds green, so the first pixel shows which file the ".*"
  // pattern loaded.
  WriteFile("dibtest/MapChip.png", MakePng(1, 2, {{0xFF, 0, 0}}));
  BmpLayout bmp;
  bmp.width = 1;
  bmp.rows = {{0, 0xFF, 0}};
  WriteFile("dibtest/MapChip.bmp", MakeBmp(bmp));
  DibImage image;
  ASSERT_EQ(image.Load("dibtest\\MapChip.*", 24, 0, 0, 0), 1);
  EXPECT_EQ(Px(image, 0, 0), "FF0000");
  // Without the PNG the BMP is taken.
  std::filesystem::remove("dibtest/MapChip.png");
  ASSERT_EQ(image.Load("dibtest\\MapChip.*", 24, 0, 0, 0), 1);
  EXPECT_EQ(Px(image, 0, 0), "00FF00");
  // Neither load showed a message box.
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DibImageTest, StarMissingFile) {
  DibImage image;
  ImageLoadRequest request{};
  std::strcpy(request.szFile, "dibtest\\Character3.*");
  request.nBits = 24;
  // With bOptional set, a missing file still counts as a success with no image and no message.
  // With it cleared, the same request fails with 0 and shows one message naming both extensions.
  request.bOptional = 1;
  EXPECT_EQ(image.LoadFile(request), 1);
  EXPECT_FALSE(image.Exists());
  EXPECT_TRUE(Boxes().empty());
  request.bOptional = 0;
  EXPECT_EQ(image.LoadFile(request), 0);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"dibtest\\Character3.png(または.bmp) が見つかりません！"});
}

TEST_F(DibImageTest, FivePixelBmpWithRowPadding) {
  BmpLayout bmp;
  bmp.width = 5;
  for (int y = 0; y < 3; ++y) {
    Row row;
    // Pixel (x, y) holds x, y and 10x + y in bytes 0, 1 and 2, so any misplaced row or column
    // shows up.
    for (int x = 0; x < 5; ++x) row.insert(row.end(), {uint8_t(x), uint8_t(y), uint8_t(10 * x + y)});
    bmp.rows.push_back(row);
  }
  std::vector<uint8_t> file = MakeBmp(bmp);
  // Five 24-bit pixels take 15 bytes, padded to 16 per row. The file is 14 + 40 header bytes plus
  // 3 rows of 16, which is 102 bytes.
  ASSERT_EQ(file.size(), 14u + 40u + 3u * 16u);
  WriteFile("dibtest/five.bmp", file);
  DibImage image;
  ASSERT_EQ(image.Load("dibtest\\five.bmp", 24, 0, 0, 0), 1);
  EXPECT_EQ(image.Stride(), 16);
  // Rows in memory keep the same 16-byte stride.
  EXPECT_EQ(image.PixelAt(0, 1) - image.PixelAt(0, 0), 16);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const BYTE* p = image.PixelAt(x, y);
      EXPECT_EQ(p[0], x);
      EXPECT_EQ(p[1], y);
      EXPECT_EQ(p[2], 10 * x + y);
    }
}

// Layouts the reader once ignored: each must load pixel-exact.
TEST_F(DibImageTest, BmpLayouts) {
  struct Case {
    const char* name;
    BmpLayout layout;
  };
  // Each layout changes one thing from a plain 24-bit file: a gap of 6, a 108-byte header,
  // top-down rows, 8-bit palette indices, or 32-bit pixels.
  BmpLayout gap;
  gap.width = 2;
  gap.gap = 6;
  gap.rows = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
  BmpLayout v4 = gap;
  v4.gap = 0;
  v4.headerSize = 108;
  BmpLayout topDown = v4;
  topDown.headerSize = 40;
  topDown.topDown = true;
  BmpLayout eight;
  eight.width = 2;
  eight.bits = 8;
  eight.colours = {0x030201, 0x060504};  // two colours only
  eight.rows = {{0, 1}, {1, 0}};
  BmpLayout thirtyTwo;
  thirtyTwo.width = 1;
  thirtyTwo.bits = 32;
  thirtyTwo.rows = {{3, 2, 1, 0x77}, {6, 5, 4, 0x77}};
  const Case cases[] = {
      {"gap", gap}, {"v4", v4}, {"topdown", topDown}, {"eight", eight}, {"thirtytwo", thirtyTwo}};
  // Bytes are stored as B, G, R, so the row bytes 1, 2, 3 read back as 030201. The eight case maps
  // indices 0 and 1 through its palette, and the 32-bit rows drop their fourth byte. Every layout
  // must read back the same top-to-bottom order.
  const std::vector<std::vector<std::string>> expected = {
      {"030201", "060504", "090807", "0C0B0A"},
      {"030201", "060504", "090807", "0C0B0A"},
      {"030201", "060504", "090807", "0C0B0A"},
      {"030201", "060504", "060504", "030201"},
      {"010203", "040506"},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    std::string host = std::string("dibtest/") + cases[i].name + ".bmp";
    WriteFile(host, MakeBmp(cases[i].layout));
    DibImage image;
    std::string name = std::string("dibtest\\") + cases[i].name + ".bmp";
    ASSERT_EQ(image.Load(name.c_str(), 24, 0, 0, 0), 1) << cases[i].name;
    std::vector<std::string> got;
    for (int y = 0; y < image.Height(); ++y)
      for (int x = 0; x < image.Width(); ++x) got.push_back(Px(image, x, y));
    EXPECT_EQ(got, expected[i]) << cases[i].name;
  }
  EXPECT_TRUE(Boxes().empty());
}

// 32-bit BI_BITFIELDS pixels decode by the file's masks, scaled to 8 bits.
TEST_F(DibImageTest, BitFieldMasks) {
  struct Case {
    const char* name;
    uint32_t masks[3];  // red, green, blue
    uint32_t pixel;
    const char* expected;
  };
  // In ten_bits, red fills its 10-bit mask and reads as FF, and the green field value 0x200 reads
  // as 80. A zero green mask gives 00 however the pixel's bits are set.
  const Case cases[] = {
      {"plain", {0xFF0000, 0xFF00, 0xFF}, 0x00102030, "102030"},
      {"high_bytes", {0xFF000000, 0xFF0000, 0xFF00}, 0x10203000, "102030"},
      {"ten_bits", {0x3FF00000, 0xFFC00, 0x3FF}, (0x3FFu << 20) | (0x200u << 10), "FF8000"},
      {"no_green", {0xFF0000, 0, 0xFF}, 0x00FFFFFF, "FF00FF"},
  };
  for (const Case& c : cases) {
    BmpLayout bmp;
    bmp.width = 1;
    bmp.bits = 32;
    bmp.headerSize = 108;
    bmp.rows = {{static_cast<uint8_t>(c.pixel), static_cast<uint8_t>(c.pixel >> 8),
                 static_cast<uint8_t>(c.pixel >> 16), static_cast<uint8_t>(c.pixel >> 24)}};
    std::vector<uint8_t> file = MakeBmp(bmp);
    // Byte 30 is the compression field, 14 file-header bytes plus 16 into the info header; the
    // value 3 selects BI_BITFIELDS.
    file[30] = 3;  // BI_BITFIELDS
    // The three 4-byte masks go little-endian right after the first 40 header bytes, at bytes 54
    // to 65, which lie inside the 108-byte header.
    for (int i = 0; i < 12; ++i) file[54 + i] = static_cast<uint8_t>(c.masks[i / 4] >> (8 * (i % 4)));
    WriteFile(std::string("dibtest/") + c.name + ".bmp", file);
    DibImage image;
    std::string name = std::string("dibtest\\") + c.name + ".bmp";
    ASSERT_EQ(image.Load(name.c_str(), 24, 0, 0, 0), 1) << c.name;
    EXPECT_EQ(Px(image, 0, 0), c.expected) << c.name;
  }
  EXPECT_TRUE(Boxes().empty());
}

TEST_F(DibImageTest, DamagedBmpRefused) {
  BmpLayout good;
  good.width = 3;
  good.rows = {{1, 1, 1, 2, 2, 2, 3, 3, 3}, {4, 4, 4, 5, 5, 5, 6, 6, 6}};
  std::vector<uint8_t> file = MakeBmp(good);
  // The damaged files drop the last three pixel bytes, stop at 30 bytes, replace the 'B' of the
  // signature, or set the bit count at byte 28 to 4.
  std::vector<uint8_t> truncatedPixels(file.begin(), file.end() - 3);
  std::vector<uint8_t> truncatedHeader(file.begin(), file.begin() + 30);
  std::vector<uint8_t> notBm = file;
  notBm[0] = 'X';
  std::vector<uint8_t> fourBit = file;
  fourBit[28] = 4;
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    std::string message;
  };
  const Case cases[] = {
      {"truncated_pixels", truncatedPixels, "dibtest\\truncated_pixels.bmp が読み込めません！"},
      {"truncated_header", truncatedHeader, "dibtest\\truncated_header.bmp が読み込めません！"},
      {"not_bm", notBm, "dibtest\\not_bm.bmp はビットマップファイルではありません！"},
      {"four_bit", fourBit,
       "dibtest\\four_bit.bmp "
       "(4bit)の読み込みに失敗しました！\n8bit,24bit,32bit以外のカラーには対応していません。"},
  };
  for (const Case& c : cases) {
    // Services are reset per case so that Boxes holds only this case's message.
    headless::ResetServices();
    WriteFile(std::string("dibtest/") + c.name + ".bmp", c.bytes);
    DibImage image;
    // An image is created beforehand so that its width can be checked after the failed load.
    ASSERT_TRUE(image.Create(2, 2, 24, 0));
    std::string name = std::string("dibtest\\") + c.name + ".bmp";
    EXPECT_EQ(image.Load(name.c_str(), 24, 0, 0, 0), 0) << c.name;
    EXPECT_EQ(Boxes(), std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(image.Width(), 2) << c.name << ": a failed load keeps the old image";
  }
}

TEST_F(DibImageTest, PngAlphaAndBlack) {
  // transparent red, opaque black, opaque green, half-transparent blue
  WriteFile("dibtest/alpha.png",
            MakePng(4, 6, {{0xFF, 0, 0, 0, 0, 0, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0xFF, 0x80}}));
  DibImage image;
  // The third argument 1 asks for a mask. Alpha 0 gives a black colour with a white mask pixel,
  // and any other alpha, including 0x80, gives a black mask pixel with the colour kept.
  ASSERT_EQ(image.Load("dibtest\\alpha.png", 24, 1, 0, 0), 1);
  EXPECT_EQ(image.HadAlpha(), 1);
  EXPECT_EQ(Px(image, 0, 0), "000000");
  EXPECT_EQ(Px(image, 1, 0), "000001");  // blue 1 keeps it visible
  EXPECT_EQ(Px(image, 2, 0), "00FF00");
  EXPECT_EQ(Px(image, 3, 0), "0000FF");
  EXPECT_EQ(Px(image, 0, 0, true), "FFFFFF");
  EXPECT_EQ(Px(image, 1, 0, true), "000000");
  EXPECT_EQ(Px(image, 2, 0, true), "000000");
  EXPECT_EQ(Px(image, 3, 0, true), "000000");
}

TEST_F(DibImageTest, KeyColourMaskedAndBlackened) {
  BmpLayout bmp;
  bmp.width = 2;
  bmp.rows = {{0xFF, 0x00, 0xFF, 0x10, 0x20, 0x30}};
  WriteFile("dibtest/key.bmp", MakeBmp(bmp));
  DibImage sprite;
  ASSERT_EQ(sprite.Load("dibtest\\key.bmp", 24, 1, 0, 0), 1);
  // The key pixel turns black with a white mask pixel, while the other pixel keeps its colour,
  // bytes 10, 20, 30 read as 302010, with a black mask pixel.
  EXPECT_EQ(Px(sprite, 0, 0), "000000");
  EXPECT_EQ(Px(sprite, 1, 0), "302010");
  EXPECT_EQ(Px(sprite, 0, 0, true), "FFFFFF");
  EXPECT_EQ(Px(sprite, 1, 0, true), "000000");
  // Drawn with its mask, the key pixel lets the background through.
  DibImage canvas;
  ASSERT_TRUE(canvas.Create(2, 1, 24, 0));
  canvas.Clear(RGB(0x40, 0x50, 0x60));
  // Blitting over a 405060 canvas shows the background through at the key pixel.
  canvas.Blt(0, 0, 2, 1, sprite, 0, 0);
  EXPECT_EQ(Px(canvas, 0, 0), "405060");
  EXPECT_EQ(Px(canvas, 1, 0), "302010");
  // Without a mask the key colour stays.
  DibImage plain;
  ASSERT_EQ(plain.Load("dibtest\\key.bmp", 24, 0, 0, 0), 1);
  EXPECT_EQ(Px(plain, 0, 0), "FF00FF");
}

TEST_F(DibImageTest, BlankImageWithWhiteMask) {
  ImageLoadRequest request{};
  // Here the request, with its blank size of 5 x 3, gives a white image with a white mask.
  std::strcpy(request.szFile, "E");
  request.nBits = 24;
  request.bMask = 1;
  request.nBlankWidth = 5;
  request.nBlankHeight = 3;
  DibImage image;
  ASSERT_EQ(image.LoadFile(request), 1);
  EXPECT_EQ(image.Width(), 5);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(Px(image, x, y), "FFFFFF");
      EXPECT_EQ(Px(image, x, y, true), "FFFFFF");
    }
}

TEST_F(DibImageTest, CellMirroring) {
  // 4 x 2 pixels numbered 0..7 in the blue byte.
  BmpLayout bmp;
  bmp.width = 4;
  bmp.rows = {{0, 0, 0, 1, 0, 0, 2, 0, 0, 3, 0, 0}, {4, 0, 0, 5, 0, 0, 6, 0, 0, 7, 0, 0}};
  WriteFile("dibtest/cells.bmp", MakeBmp(bmp));
  struct Case {
    int cellWidth, cellHeight;
    std::vector<int> blues;
  };
  const Case cases[] = {
      {2, 2, {5, 4, 7, 6, 1, 0, 3, 2}},  // each 2 x 2 cell turned 180 degrees
      {2, 0, {1, 0, 3, 2, 5, 4, 7, 6}},  // column strips mirrored left to right
      {0, 1, {0, 1, 2, 3, 4, 5, 6, 7}},  // 1-pixel row strips: unchanged
      {0, 2, {4, 5, 6, 7, 0, 1, 2, 3}},  // row strips mirrored top to bottom
  };
  for (const Case& c : cases) {
    DibImage image;
    // The last two arguments are the cell width and height; a nonzero side mirrors each cell along
    // it. For example, with width 2 the row 0, 1, 2, 3 becomes 1, 0, 3, 2.
    ASSERT_EQ(image.Load("dibtest\\cells.bmp", 24, 0, c.cellWidth, c.cellHeight), 1);
    std::vector<int> blues;
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 4; ++x) blues.push_back(image.PixelAt(x, y)[0]);
    EXPECT_EQ(blues, c.blues) << c.cellWidth << "x" << c.cellHeight;
  }
}

TEST_F(DibImageTest, RecolourSkipsKeyColour) {
  // Character sheet 0 (graphics 1-19): 2 x 96 pixels, row 1 (graphic 1) at y 48.
  DibImage& sheet = ImageTable(IMG_CHARACTER);
  ASSERT_TRUE(sheet.Create(2, 96, 24, 0));
  BYTE* key = sheet.PixelAt(0, 48);
  // Bytes are stored as B, G, R: pixel 0 is the magenta key and pixel 1 is pure red.
  key[0] = 0xFF, key[1] = 0x00, key[2] = 0xFF;
  BYTE* red = sheet.PixelAt(1, 48);
  red[0] = 0, red[1] = 0, red[2] = 0xFF;
  DibImage& buffer = ImageTable(IMG_RECOLOUR48);
  ASSERT_TRUE(buffer.Create(960, 48, 24, 1));
  // Graphic 0 returns 0, while graphic 1 is recoloured by 120 degrees into the buffer.
  EXPECT_EQ(RecolourCell48(buffer, 0, 120, 0, 0), 0);
  ASSERT_EQ(RecolourCell48(buffer, 1, 120, 0, 0), 1);
  EXPECT_EQ(Px(buffer, 0, 0), "FF00FF");  // key colour kept
  EXPECT_EQ(Px(buffer, 1, 0), "00FF00");  // red turned by 120 degrees
  EXPECT_EQ(Px(buffer, 5, 0), "FF00FF");  // outside the sheet: the key fill
  // The companion sheet, when loaded, gives the source pixels.
  DibImage& companion = ImageTable(IMG_CHARACTER_COLOR);
  ASSERT_TRUE(companion.Create(2, 96, 24, 0));
  BYTE* blue = companion.PixelAt(1, 48);
  blue[0] = 0xFF, blue[1] = 0, blue[2] = 0;
  // Once the companion sheet exists, its blue pixel is used instead. Blue at 240 degrees plus 120
  // wraps to 0, which is red.
  ASSERT_EQ(RecolourCell48(buffer, 1, 120, 0, 0), 1);
  EXPECT_EQ(Px(buffer, 1, 0), "FF0000");
}

// A released sheet has no size left, so recolouring from it reads nothing.
TEST_F(DibImageTest, ReleasedImageHasNoSize) {
  DibImage& sheet = ImageTable(IMG_CHARACTER);
  ASSERT_TRUE(sheet.Create(4, 96, 24, 1));
  // Releasing empties the table entries in place, so the reference stays usable and reports no
  // size.
  ReleaseImageTable();
  EXPECT_FALSE(sheet.Exists());
  EXPECT_EQ(sheet.Width(), 0);
  EXPECT_EQ(sheet.Height(), 0);
  EXPECT_EQ(sheet.PixelAt(0, 0), nullptr);
  DibImage& buffer = ImageTable(IMG_RECOLOUR48);
  ASSERT_TRUE(buffer.Create(960, 48, 24, 1));
  // Recolouring still reports success but copies no pixels, so only the key fill remains.
  ASSERT_EQ(RecolourCell48(buffer, 1, 120, 0, 0), 1);
  EXPECT_EQ(Px(buffer, 0, 0), "FF00FF");  // the key fill only
}

TEST_F(DibImageTest, CellFormulas) {
  // Graphic 23 is sheet 1, row 3; 64-pixel graphic 18 is sheet 1, row 2;
  // event cell 33 is column 1 (x 64), row 1 (y 32).
  DibImage& chara = ImageTable(IMG_CHARACTER + 1);
  ASSERT_TRUE(chara.Create(96, 960, 24, 0));
  // The mark is set at the centre of the cell the formula should pick (x 48, row 3), so it must
  // land at the centre of the drawn 48-pixel cell.
  chara.PixelAt(48 + 24, 3 * 48 + 24)[1] = 0x11;
  DibImage& effect = ImageTable(IMG_EFFECT + 1);
  ASSERT_TRUE(effect.Create(128, 1024, 24, 0));
  effect.PixelAt(64 + 32, 2 * 64 + 32)[1] = 0x22;
  DibImage& event = ImageTable(IMG_EVENT);
  ASSERT_TRUE(event.Create(128, 1024, 24, 0));
  event.PixelAt(64 + 16, 32 + 16)[1] = 0x33;
  DibImage canvas;
  ASSERT_TRUE(canvas.Create(200, 100, 24, 0));
  DrawCharaCell48(canvas, 0, 0, 23, 1);
  DrawCharaCell64(canvas, 50, 0, 18, 1);
  DrawEventCell32(canvas, 120, 0, 33, 0);
  DrawEventCell32(canvas, 160, 0, 33, 1);
  EXPECT_EQ(canvas.PixelAt(24, 24)[1], 0x11);
  EXPECT_EQ(canvas.PixelAt(50 + 32, 32)[1], 0x22);
  EXPECT_EQ(canvas.PixelAt(120 + 16, 16)[1], 0x33);
  // With the last argument 1, the 32-pixel event cell is drawn at half size, so its centre mark
  // lands at 8, 8.
  EXPECT_EQ(canvas.PixelAt(160 + 8, 8)[1], 0x33);  // halved
  // The canvas is cleared to a known colour so that any pixel drawn for graphic 0 would show.
  canvas.Clear(RGB(1, 2, 3));
  DrawCharaCell48(canvas, 0, 0, 0, 0);
  DrawEventCell32(canvas, 0, 0, 0, 0);
  EXPECT_EQ(Px(canvas, 24, 24), "010203");  // graphic 0 draws nothing
}

TEST(DibImageFunctions, AddWrap) {
  struct Case {
    int counter, step, minimum, maximum, result;
  };
  // Stepping past the maximum wraps to the minimum, and stepping below the minimum wraps to the
  // maximum. In 0 to 5, 5 + 1 gives 0 and 0 - 1 gives 5, while a step of 0 leaves 5 unchanged.
  const Case cases[] = {{5, 1, 0, 5, 0}, {0, -1, 0, 5, 5}, {2, 1, 0, 5, 3}, {5, 0, 0, 5, 5}};
  for (const Case& c : cases) {
    int counter = c.counter;
    AddWrap(counter, c.step, c.minimum, c.maximum);
    EXPECT_EQ(counter, c.result) << c.counter << "+" << c.step;
  }
  int a = 1, b = 2;
  SwapInts(a, b);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 1);
}

}  // namespace
