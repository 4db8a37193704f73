// ID3DXFont: text measured and drawn through the shared rasteriser.
#include <gtest/gtest.h>

#include <cstring>

#include "d3d_test_support.h"
#include "platform/d3d/d3dx9.h"
#include "platform/gdi/text_rasterizer.h"

namespace {

using d3dtest::DeviceFixture;

// Each test gets a 64x32 device cleared to black, a 16-pixel font and a sprite; request_ gives the
// rasteriser the same face and height, so expected pixels come straight from it.
class FontDraw : public DeviceFixture {
 protected:
  // The base SetUp is not called; CreateDevice builds the device at 64x32 directly.
  void SetUp() override {
    CreateDevice(64, 32, D3DFMT_X8R8G8B8);
    D3DXFONT_DESCA desc{};
    desc.Height = 16;
    desc.Weight = FW_NORMAL;
    desc.MipLevels = 1;
    desc.CharSet = SHIFTJIS_CHARSET;
    std::strcpy(desc.FaceName, "ＭＳ ゴシック");
    request_.face = desc.FaceName;
    request_.height = 16;
    // The skip comes before the font and sprite are created, so TearDown can find both pointers
    // still null.
    if (!TextRasterizer::Instance().CanLoad(request_.face)) GTEST_SKIP() << "no Japanese font installed";
    ASSERT_EQ(D3DXCreateFontIndirectA(device_, &desc, &font_), D3D_OK);
    ASSERT_EQ(D3DXCreateSprite(device_, &sprite_), D3D_OK);
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  }
  // Each Release must return 0, showing no draw left a reference behind, and both run before the
  // base TearDown.
  void TearDown() override {
    if (sprite_) {
      EXPECT_EQ(sprite_->Release(), 0u);
    }
    if (font_) {
      EXPECT_EQ(font_->Release(), 0u);
    }
    DeviceFixture::TearDown();
  }
  std::vector<uint32_t> BackBuffer() {
    std::vector<uint32_t> pixels = d3dtest::ReadBackBuffer(device_);
    return pixels;
  }

  FontRequest request_;
  ID3DXFont* font_ = nullptr;
  ID3DXSprite* sprite_ = nullptr;
};

TEST_F(FontDraw, MeasuresCellsOfEachLine) {
  // DrawTextA reports height as a number of these cells, one per line.
  int cell = TextRasterizer::Instance().Metrics(request_).height;
  int w = 0, h = 0;
  TextRasterizer::Instance().Measure(request_, "あいA", &w, &h);
  // A zero-size rectangle at (5, 7): DT_CALCRECT grows right and bottom from that corner and draws
  // nothing.
  RECT r{5, 7, 5, 7};
  EXPECT_EQ(font_->DrawTextA(nullptr, "あいA", -1, &r, DT_CALCRECT, 0xFFFFFFFF), cell);
  EXPECT_EQ(r.right, 5 + w);
  EXPECT_EQ(r.bottom, 7 + cell);
  RECT two{0, 0, 0, 0};
  // The newline starts a second line, so the height is two cells.
  EXPECT_EQ(font_->DrawTextA(nullptr, "AB\nC", -1, &two, DT_CALCRECT, 0xFFFFFFFF), 2 * cell);
  EXPECT_EQ(two.bottom, 2 * cell);
  EXPECT_EQ(std::vector<uint32_t>(BackBuffer()),
            std::vector<uint32_t>(64 * 32, 0xFF000000u));  // nothing drawn
}

// White text over black shows the rasteriser's coverage, with the top of the
// cell at the rectangle's top; only the byte count asked for is drawn.
TEST_F(FontDraw, DrawsTheCoverageAtTheCellTop) {
  // The expectation uses the first character's bitmap alone, so any pixel of the second would fail
  // the exact comparison below.
  TextBitmap bitmap = TextRasterizer::Instance().Render(request_, "あ");
  device_->BeginScene();
  ASSERT_EQ(sprite_->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_TEXTURE), D3D_OK);
  RECT r{10, 6, 0, 0};
  EXPECT_GT(font_->DrawTextA(sprite_, "あい", 2, &r, DT_NOCLIP, 0xFFFFFFFF), 0);
  ASSERT_EQ(sprite_->End(), D3D_OK);
  device_->EndScene();
  std::vector<uint32_t> got = BackBuffer();
  int lit = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      // The rectangle's corner (10, 6) lines up with the bitmap origin; with originY 2, for
      // example, screen row 6 reads bitmap row 2.
      int bx = x - 10 + bitmap.originX, by = y - 6 + bitmap.originY;
      uint32_t cov = (bx >= 0 && by >= 0 && bx < bitmap.width && by < bitmap.height) ? bitmap.At(bx, by) : 0;
      // Full-alpha white over black blends to the coverage itself, so red, green and blue each
      // equal cov.
      ASSERT_EQ(got[y * 64 + x], 0xFF000000u | cov << 16 | cov << 8 | cov) << x << "," << y;
      lit += cov > 0;
    }
  // Requiring more than 10 lit pixels keeps an empty bitmap from passing.
  EXPECT_GT(lit, 10);
}

TEST_F(FontDraw, ClipsToTheRectangleWithoutNoClip) {
  device_->BeginScene();
  RECT r{4, 4, 12, 10};
  font_->DrawTextA(nullptr, "ああ", -1, &r, DT_LEFT | DT_TOP, 0xFF5A5AA0);  // no sprite: draws at once
  device_->EndScene();
  std::vector<uint32_t> got = BackBuffer();
  int lit = 0;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      // Right and bottom are exclusive, giving an 8x6 area outside which every pixel must stay
      // black.
      bool inside = x >= 4 && x < 12 && y >= 4 && y < 10;
      if (!inside) {
        EXPECT_EQ(got[y * 64 + x], 0xFF000000u) << x << "," << y;
      }
      uint32_t p = got[y * 64 + x];
      if (inside && p != 0xFF000000u) {
        ++lit;
        EXPECT_LE((p >> 16) & 0xFF, 0x5Au);  // the text colour, blended by coverage
        EXPECT_LE(p & 0xFF, 0xA0u);
      }
    }
  // At least one lit pixel inside shows that clipping did not drop the text entirely.
  EXPECT_GT(lit, 0);
}

}  // namespace
