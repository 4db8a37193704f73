/*
 * Checks how the engine turns picture files into surfaces: DDLoadImage over a list of table slots,
 * and DDCreateSurfaceFromFile with key colours, unreadable input, power-of-two texture sizes and
 * mirrored cells. The fixture builds on EngineFixture's 8-slot table, so each test fills entries
 * with Entry, writes its files under image/ and names them with backslashes. It reads the report
 * log back with Log to check the messages.
 */
#include "game/engine/dd_image_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "dd_test_support.h"
#include "platform/core/services.h"
#include "reportlog/report_log.h"
#include "tests/support/temp_folder.h"

namespace {

using ddtest::PixelAt;

class DDImageFileTest : public ddtest::EngineFixture {
 protected:
  // The base SetUp runs DDInit and sets magenta as the key colour, so it must come before anything
  // here that loads pictures.
  void SetUp() override {
    EngineFixture::SetUp();
    std::filesystem::create_directory("image");
    // The loader's messages go to Report.txt; two of the tests read it back.
    ASSERT_TRUE(CreateLogFile("Report.txt"));
  }
  // Every entry gets colour key 1 and an 8 x 6 size; the "E" entry in
  // RequiredFailureStopsAtItsIndex takes that width. snprintf cuts a name that is too long for
  // szFileName.
  void Entry(int slot, const char* file, int optional = 0) {
    std::snprintf(images_[slot].szFileName, sizeof images_[slot].szFileName, "%s", file);
    images_[slot].nColorKey = 1;
    images_[slot].bOptional = optional;
    images_[slot].nWidth = 8;
    images_[slot].nHeight = 6;
  }
  // Binary mode keeps the log's bytes unchanged, so the Japanese messages compare byte for byte.
  static std::string Log() {
    std::ifstream in("Report.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  TempFolder folder_;
};

// A ".*" name prefers the PNG: Both.png is 3 wide and Both.bmp is 2 wide, so a width of 3 shows
// the PNG was taken. The PNG's 0x00FF00 reads back with an opaque alpha as 0xFF00FF00. The missing
// optional Window.* only writes a log line and raises no box.
TEST_F(DDImageFileTest, StarTriesPngThenBmp) {
  ddtest::WriteBmp("image/Both.bmp", 2, 2, [](int, int) { return 0x0000FFu; });
  ddtest::WritePng("image/Both.png", 3, 2, [](int, int) { return 0x00FF00u; });
  ddtest::WriteBmp("image/BmpOnly.bmp", 5, 4, [](int, int) { return 0x0000FFu; });
  Entry(0, "image\\Both.*");
  Entry(1, "image\\BmpOnly.*");
  Entry(2, "image\\Window.*", 1);
  const int list[] = {0, 1, 2};
  ASSERT_TRUE(DDLoadImage(table_, list, 3));
  EXPECT_EQ(table_[0].nWidth, 3);
  EXPECT_EQ(PixelAt(&table_[0], 0, 0), 0xFF00FF00u);
  EXPECT_EQ(table_[1].nWidth, 5);
  EXPECT_EQ(table_[1].nHeight, 4);
  ASSERT_NE(table_[2].lpDT, nullptr);
  EXPECT_EQ(table_[2].lpDT->lpTexture, nullptr) << "an optional missing picture leaves its slot without a texture";
  EXPECT_NE(Log().find("LoadImage Err image\\Window.png(bmp)"), std::string::npos);
  EXPECT_TRUE(headless::MessageBoxCalls().empty());
}

// The key colour is applied when a surface is made. The first load keys magenta, so pixel 0 reads
// 0. After DDSetTransmit(0x12, 0x34, 0x56) the second load keys 0x123456 instead and keeps magenta
// opaque.
TEST_F(DDImageFileTest, KeyColourBecomesTransparentWhenTheTextureIsMade) {
  ddtest::WritePng("image/k.png", 2, 1, [](int x, int) { return x ? 0x123456u : 0xFF00FFu; });
  SurfaceDesc keyed;
  ASSERT_EQ(DDCreateSurfaceFromFile(&keyed, "image\\k.png", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0, 0, 0, 0), 0);
  DDSetTransmit(0x12, 0x34, 0x56);
  SurfaceDesc later;
  ASSERT_EQ(DDCreateSurfaceFromFile(&later, "image\\k.png", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(PixelAt(&keyed, 0, 0), 0u);
  EXPECT_EQ(PixelAt(&keyed, 1, 0), 0xFF123456u) << "a later key does not change a made texture";
  EXPECT_EQ(PixelAt(&later, 0, 0), 0xFFFF00FFu);
  EXPECT_EQ(PixelAt(&later, 1, 0), 0u);
  DDReleaseSurface(&keyed);
  DDReleaseSurface(&later);
}

// An empty file, text, a BMP whose magic is "XM", a missing file and an empty name all give result
// 8. DDReleaseSurface is still called on each surface.
TEST_F(DDImageFileTest, UnreadableFilesGiveResultEight) {
  ddtest::WriteBytes("image/empty.png", "");
  ddtest::WriteBytes("image/text.png", "this is not a picture");
  ddtest::WriteBytes("image/bad.bmp", std::string("XM") + std::string(60, '\0'));
  for (const char* name : {"image\\empty.png", "image\\text.png", "image\\bad.bmp", "image\\none.png", ""}) {
    SurfaceDesc sd;
    EXPECT_EQ(DDCreateSurfaceFromFile(&sd, name, 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0, 0, 0, 0), 8) << name;
    EXPECT_FALSE(DDSurfaceErrorMessage(8));
    DDReleaseSurface(&sd);
  }
  EXPECT_NE(Log().find("image\\text.png はpngファイルではありません！"), std::string::npos);
  EXPECT_NE(Log().find("image\\bad.bmp はビットマップファイルではありません！"), std::string::npos);
}

// Slots load in list order. Slot 3 ("E") becomes a blank OffScreen surface, slot 0 loads and slot
// 1 fails with one box. Slot 2 is never reached, so DDLoadImage returns false and slot 2 keeps a
// null lpDT.
TEST_F(DDImageFileTest, RequiredFailureStopsAtItsIndex) {
  ddtest::WriteBmp("image/a.bmp", 2, 2, [](int, int) { return 0x0000FFu; });
  Entry(0, "image\\a.bmp");
  Entry(1, "image\\missing.bmp");
  Entry(2, "image\\a.bmp");
  Entry(3, "E");
  const int list[] = {3, 0, 1, 2};
  EXPECT_FALSE(DDLoadImage(table_, list, 4));
  EXPECT_NE(table_[3].lpDT, nullptr);
  EXPECT_EQ(table_[3].nWidth, 8) << "E makes a blank surface of the entry's size";
  EXPECT_STREQ(table_[3].szSurfaceType, "OffScreen");
  EXPECT_NE(table_[0].lpDT, nullptr);
  EXPECT_EQ(table_[2].lpDT, nullptr) << "slots after the failure stay as they were";
  auto boxes = headless::MessageBoxCalls();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "image\\missing.bmp の読み込みに失敗！");
  EXPECT_EQ(boxes[0].caption, "エラー");
}

// With bPow2 the surface keeps its width of 640 while the texture grows to the next power of two,
// 1024; NextPowerOfTwo(480) is 512.
TEST_F(DDImageFileTest, PowerOfTwoDevicesGetFittedTextures) {
  lpDTCon->bPow2 = 1;
  ddtest::WriteBmp("image/wide.bmp", 640, 4, [](int, int) { return 0x010203u; });
  SurfaceDesc sd;
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "image\\wide.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0, 0, 0, 0), 0);
  EXPECT_EQ(sd.nWidth, 640);
  EXPECT_EQ(sd.nTexWidth, 1024);
  EXPECT_EQ(NextPowerOfTwo(1), 1);
  EXPECT_EQ(NextPowerOfTwo(480), 512);
  DDReleaseSurface(&sd);
}

// Pixel x holds 0x10 * (x + 1). A mirror width of 4 flips each 4-pixel cell on its own, so the
// stored order is 4,3,2,1 then 8,7,6,5.
TEST_F(DDImageFileTest, MirrorCellsAreDrawnFlippedIntoTheTexture) {
  ddtest::WriteBmp("image/cells.bmp", 8, 1, [](int x, int) { return 0x000010u * uint32_t(x + 1); });
  SurfaceDesc sd;
  ASSERT_EQ(DDCreateSurfaceFromFile(&sd, "image\\cells.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0, 4, 0, 0), 0);
  const uint32_t want[] = {4, 3, 2, 1, 8, 7, 6, 5};
  for (int x = 0; x < 8; ++x) EXPECT_EQ(PixelAt(&sd, x, 0), 0xFF000000u | want[x] * 0x10) << x;
  EXPECT_EQ(sd.nMirrorWidth, 4);
  DDReleaseSurface(&sd);
}

}  // namespace
