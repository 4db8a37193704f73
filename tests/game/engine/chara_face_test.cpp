/*
 * Checks DrawCharaFace's size and mirroring against a known texture. The fixture builds class 1's
 * 96 × 48 texture in slot 2: its first 48-pixel cell is red on the left half and green on the
 * right, and the next cell is grey. It adds a twin in slot 3 that aliases the texture and mirrors
 * by cells of 48. Each test paints the backdrop, draws a face and reads pixels at the corners and
 * just past them.
 */
#include "game/engine/chara_face.h"

#include <cstdint>

#include "datamodel/chara.h"
#include "game/engine/chara_texture.h"
#include "tests/game/engine/dd_test_support.h"

namespace {

constexpr uint32_t kBackdrop = 0x102030, kLeft = 0xF00000, kRight = 0x00F000, kOther = 0x808080;

// Class 1's texture: its first cell red on the left, green on the right;
// the next cell grey.
class CharaFaceTest : public ddtest::DrawingFixture {
 protected:
  void SetUp() override {
    ddtest::DrawingFixture::SetUp();
    g_CharaTextures.resize(4);
    SurfaceDesc* texture = &g_CharaTextures[2];
    MakeBlank(texture, 96, 48);
    // Columns 0..23 are kLeft, 24..47 are kRight, and 48 onward are kOther.
    Paint(texture, [](int x, int) { return 0xFF000000u | (x >= 48 ? kOther : x < 24 ? kLeft : kRight); });
    SurfaceDesc* twin = &g_CharaTextures[3];
    ASSERT_TRUE(DDCreateSurface(twin, 96, 48, 1, 1, DTMEMORYTYPE_SYSTEM, 1, 0));
    DDSetAlias(twin, texture);
    twin->nMirrorWidth = 48;
    c_.m_nClass = 1;
    DDFillRect(Screen(), 0, 0, 640, 480, 0xFF000000u | kBackdrop);
  }
  void TearDown() override {
    ReleaseCharaTextures();
    ddtest::DrawingFixture::TearDown();
  }
  uint32_t At(int x, int y) { return ddtest::PixelAt(Screen(), x, y) & 0xFFFFFF; }

  cChara c_;
};

// The side is 48 × (size + 1): 48, 96 and 144. Variant 1 takes the mirrored twin, so the green
// edge comes first.
TEST_F(CharaFaceTest, SizeScalesTheCellAndVariantOneMirrorsIt) {
  struct Case {
    int size, variant;
    uint32_t left, right;
  } cases[] = {{0, 0, kLeft, kRight}, {1, 0, kLeft, kRight}, {2, 1, kRight, kLeft}};
  for (const Case& c : cases) {
    DDFillRect(Screen(), 0, 0, 640, 480, 0xFF000000u | kBackdrop);
    DrawCharaFace(Screen(), c_, 100, 50, c.size, c.variant);
    const int side = 48 * c.size + 48;
    EXPECT_EQ(At(100, 50), c.left) << c.size;
    EXPECT_EQ(At(100 + side - 1, 50 + side - 1), c.right) << c.size;
    EXPECT_EQ(At(100 + side, 50), kBackdrop) << c.size;
    EXPECT_EQ(At(100, 50 + side), kBackdrop) << c.size;
  }
}

// Class 2 would need a texture beyond the four entries, so like class 0 it draws nothing.
TEST_F(CharaFaceTest, NothingForClassZeroOrAClassWithoutTexture) {
  for (int cls : {0, 2}) {
    c_.m_nClass = cls;
    DrawCharaFace(Screen(), c_, 0, 0, 1, 0);
    EXPECT_EQ(At(10, 10), kBackdrop) << cls;
  }
}

}  // namespace
