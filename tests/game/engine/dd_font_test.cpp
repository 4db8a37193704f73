/*
 * Tests DDFont against a reference drawn glyph by glyph with a D3DX font of the same face and
 * height onto a second surface. The two must match pixel for pixel. The tests cover where
 * characters land in their cells, centring, #P icon tags, and how window boxes are measured,
 * centred and padded. They also cover text on a system-memory texture and drawing again after the
 * device is lost and restored. Each test creates its font from the records MakeFontRecords builds
 * for a face.
 */
#include "game/engine/dd_font.h"

#include <string>
#include <vector>

#include "game/engine/dd_present.h"
#include "platform/core/clock.h"
#include "platform/d3d/device_test_switches.h"
#include "tests/game/engine/dd_test_support.h"

namespace {

constexpr uint32_t kWindowColor = 0xFF203040;
constexpr uint32_t kBorder = 0xFFFAFAFA;
constexpr const char* kFixedFace = "ＭＳ ゴシック";
constexpr const char* kProportionalFace = "ＭＳ Ｐゴシック";

class DDFontTest : public ddtest::DrawingFixture {
 protected:
  void SetUp() override {
    ddtest::DrawingFixture::SetUp();
    // Window picture 640 x 480 in one colour; icon sheet 160 x 48 whose
    // 16 x 16 cell n has the colour 0xFF000000 + n + 1.
    MakeBlank(&g_Surfaces[IMG_WINDOW], 640, 480);
    Paint(&g_Surfaces[IMG_WINDOW], [](int, int) { return kWindowColor; });
    MakeBlank(&g_Surfaces[IMG_SYMBOL], 160, 48);
    Paint(&g_Surfaces[IMG_SYMBOL], [](int x, int y) { return 0xFF000000u + (y / 16) * 10 + x / 16 + 1; });
    // target_ receives DDFont's output and expected_ the reference, and both are 200 × 100.
    MakeBlank(&target_, 200, 100);
    MakeBlank(&expected_, 200, 100);
  }
  void TearDown() override {
    font_.Release();
    DDReleaseSurface(&target_);
    DDReleaseSurface(&expected_);
    ddtest::DrawingFixture::TearDown();
  }

  // Builds the records for the face and creates the font of the given slot, so a slot number picks
  // the cell size and height.
  void CreateFont(int number, const char* face, int centring = 0) {
    FontRecord records[kFontCount];
    MakeFontRecords(face, records);
    font_.Create(records[number]);
    font_.SetCentring(centring);
  }

  // Draws glyphs one by one with a D3DX font of the record's face and
  // height onto expected_, each at its own position.
  struct Glyph {
    const char* text;
    int x, y;
  };
  // Each glyph is drawn at its own point, so the reference does not depend on D3DX's own advance.
  // It is drawn in 0xFFFAFAFA, the colour DDFont's output has to match.
  void DrawExpected(const char* face, int height, const std::vector<Glyph>& glyphs) {
    D3DXFONT_DESCA desc{};
    desc.Height = height;
    desc.Weight = 400;
    desc.CharSet = 128;
    std::snprintf(desc.FaceName, sizeof desc.FaceName, "%s", face);
    ID3DXFont* font = nullptr;
    ID3DXSprite* sprite = nullptr;
    ASSERT_EQ(D3DXCreateFontIndirectA(lpDevice, &desc, &font), D3D_OK);
    ASSERT_EQ(D3DXCreateSprite(lpDevice, &sprite), D3D_OK);
    // Drawing happens inside a scene with expected_ as the render target. The previous target is
    // restored before the font and sprite are released.
    ASSERT_TRUE(DDBeginScene() && DDSetRenderTarget(&expected_));
    sprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_TEXTURE);
    for (const Glyph& g : glyphs) {
      // A zero-size rectangle at the glyph's point. DT_NOCLIP lets the text extend past it.
      RECT at{g.x, g.y, g.x, g.y};
      font->DrawTextA(sprite, g.text, -1, &at, DT_NOCLIP, 0xFFFAFAFA);
    }
    sprite->End();
    DDRestoreRenderTarget();
    sprite->Release();
    font->Release();
  }

  // The size DT_CALCRECT gives a glyph of the face.
  SIZE GlyphSize(const char* face, int height, const char* text) {
    D3DXFONT_DESCA desc{};
    desc.Height = height;
    desc.Weight = 400;
    desc.CharSet = 128;
    std::snprintf(desc.FaceName, sizeof desc.FaceName, "%s", face);
    ID3DXFont* font = nullptr;
    D3DXCreateFontIndirectA(lpDevice, &desc, &font);
    RECT r{0, 0, 0, 0};
    // DT_CALCRECT only measures and draws nothing, so no sprite is needed.
    font->DrawTextA(nullptr, text, -1, &r, DT_CALCRECT, 0xFFFFFFFF);
    font->Release();
    return SIZE{r.right - r.left, r.bottom - r.top};
  }

  // Number of pixels where target_ and expected_ differ.
  int Differences() {
    int n = 0;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 200; ++x) n += Pixel(&target_, x, y) != Pixel(&expected_, x, y);
    return n;
  }

  DDFont font_;
  SurfaceDesc target_, expected_;
};

TEST_F(DDFontTest, CharactersSitInTheirCells) {
  struct Case {
    const char* text;
    const char* face;
    // Every character takes one 16-pixel cell, whether one or two bytes. A space takes a cell too:
    // in "あ い", い starts at 32.
    std::vector<Glyph> glyphs;  // font 2: cell 16, one-byte glyphs 2 right (16 / 8), 0 down (16 / 16 - 1)
  };
  // The full-width space fills cell 0. "(" and "x" sit 2 pixels into cells 1 and 2 (18, 34), and
  // the two-byte "）" starts cell 3 at 48. With the proportional face, the brackets land 4 pixels
  // further right.
  const Case cases[] = {
      {"AB", kFixedFace, {{"A", 2, 0}, {"B", 18, 0}}},
      {"A\nB", kFixedFace, {{"A", 2, 0}, {"B", 2, 16}}},
      {"あ い", kFixedFace, {{"あ", 0, 0}, {"い", 32, 0}}},
      {"　(x）", kFixedFace, {{"(", 18, 0}, {"x", 34, 0}, {"）", 48, 0}}},
      {"　(x）", kProportionalFace, {{"(", 22, 0}, {"x", 34, 0}, {"）", 52, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CreateFont(2, c.face);
    // Both surfaces are cleared to the back-buffer key first, so untouched pixels compare equal.
    DDFillRect(&target_, 0, 0, 200, 100, lpDTCon->dwBackBufferKey);
    DDFillRect(&expected_, 0, 0, 200, 100, lpDTCon->dwBackBufferKey);
    font_.DrawText(&target_, 10, 20, c.text);
    std::vector<Glyph> moved;
    // Shifts the expected glyphs by the draw origin (10, 20).
    for (Glyph g : c.glyphs) moved.push_back({g.text, g.x + 10, g.y + 20});
    DrawExpected(c.face, 16, moved);
    EXPECT_EQ(Differences(), 0);
    font_.Release();
  }
}

TEST_F(DDFontTest, CentringPutsEachCharacterInTheMiddleOfItsCell) {
  CreateFont(4, kProportionalFace, 1);  // cell 32 x 32, height 30
  font_.DrawText(&target_, 0, 0, "（i");
  const SIZE paren = GlyphSize(kProportionalFace, 30, "（");
  const SIZE i = GlyphSize(kProportionalFace, 30, "i");
  // Each glyph is centred in its 32-pixel cell, at 16 minus half of its measured size, with the
  // second glyph one cell to the right.
  DrawExpected(kProportionalFace, 30,
               {{"（", 16 - paren.cx / 2, 16 - paren.cy / 2}, {"i", 32 + 16 - i.cx / 2, 16 - i.cy / 2}});
  EXPECT_EQ(Differences(), 0);
}

TEST_F(DDFontTest, PictureTagsDrawIconCells) {
  CreateFont(2, kFixedFace);
  // #P12 draws icon cell 12, and the dot after it takes no cell, since "x" lands in cell 1 at 18.
  // #P3 fills cell 2. "#Pz" has no number, so it is drawn as the three characters in cells 3 to 5.
  font_.DrawText(&target_, 0, 0, "#P12.x#P3#Pz");
  // Cell 12 of the 10-column sheet is row 1, column 2, whose colour is 12 + 1.
  EXPECT_EQ(Pixel(&target_, 8, 8), 0xFF000000u + 13);   // cell 12: row 1, column 2
  EXPECT_EQ(Pixel(&target_, 40, 8), 0xFF000000u + 4);   // after x
  DrawExpected(kFixedFace, 16, {{"x", 18, 0}, {"#", 50, 0}, {"P", 66, 0}, {"z", 82, 0}});
  // Only the icon cells differ from the glyphs drawn alone.
  int outside = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      // The icons fill cells 0 and 2 of the first 16-pixel line, x 0..16 and 32..48.
      const bool icon = y < 16 && ((x < 16) || (x >= 32 && x < 48));
      if (!icon) outside += Pixel(&target_, x, y) != Pixel(&expected_, x, y);
    }
  EXPECT_EQ(outside, 0);
}

TEST_F(DDFontTest, WindowBoxesAreMeasuredAndCentred) {
  CreateFont(2, kFixedFace);
  int w = 0, h = 0;
  // The width comes from the longest line: five cells of 16 = 80. The height is two lines of 16 =
  // 32.
  font_.Measure("ABCDE\nあいう", &w, &h);
  EXPECT_EQ(w, 80);
  EXPECT_EQ(h, 32);
  struct Case {
    int x, y, w, h;
    int left, top, right, bottom;  // the box drawn, frame outside it
  };
  // An x or y of 10000 centres the box on the 640 × 480 picture in that direction. For example,
  // (640 - 200) / 2 = 220 and (480 - 60) / 2 = 210. A fitted box takes the measured 80 × 32 of its
  // text.
  const Case cases[] = {
      {100, 200, 0, 0, 100, 200, 180, 232},        // fitted: 80 x 32
      {10000, 50, 200, 40, 220, 50, 420, 90},      // centred on the 640 wide picture
      {30, 10000, 100, 60, 30, 210, 130, 270},     // centred on its 480 height
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    DDFillRect(Screen(), 0, 0, 640, 480, 0xFF000000);
    if (c.w == 0)
      font_.DrawFittedWindowText(Screen(), c.x, c.y, "     \n   ");
    else
      font_.DrawWindow(Screen(), c.x, c.y, c.w, c.h);
    const int midY = (c.top + c.bottom) / 2, midX = (c.left + c.right) / 2;
    EXPECT_EQ(Pixel(Screen(), c.left, midY), kWindowColor);
    EXPECT_EQ(Pixel(Screen(), c.right - 1, midY), kWindowColor);
    // The border is one pixel just outside the box, at left - 1, right, top - 1 and bottom. The
    // pixel beyond it stays black.
    EXPECT_EQ(Pixel(Screen(), c.left - 1, midY), kBorder);
    EXPECT_EQ(Pixel(Screen(), c.right, midY), kBorder);
    EXPECT_EQ(Pixel(Screen(), c.right + 1, midY), 0xFF000000u);
    EXPECT_EQ(Pixel(Screen(), midX, c.top - 1), kBorder);
    EXPECT_EQ(Pixel(Screen(), midX, c.bottom), kBorder);
    EXPECT_EQ(Pixel(Screen(), midX, c.bottom + 1), 0xFF000000u);
  }
}

// A padded box leaves half a cell of window around the text: the last
// line's cells end 8 pixels above the bottom border.
TEST_F(DDFontTest, PaddedWindowBoxesLeaveRoomAroundTheText) {
  CreateFont(2, kFixedFace);
  struct Case {
    int x, y;
    int left, top;  // the box drawn (96 x 48 for 80 x 32 of text), frame outside it
  };
  // Padding adds half a cell on each side, so 80 × 32 of text makes a 96 × 48 box. Centred, it
  // sits at (640 - 96) / 2 = 272 and (480 - 48) / 2 = 216.
  const Case cases[] = {{100, 200, 100, 200}, {10000, 10000, 272, 216}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    DDFillRect(Screen(), 0, 0, 640, 480, 0xFF000000);
    font_.DrawPaddedWindowText(Screen(), c.x, c.y, "ABCDE\nFGHIJ");
    const int right = c.left + 96, bottom = c.top + 48;
    EXPECT_EQ(Pixel(Screen(), c.left - 1, c.top + 24), kBorder);
    EXPECT_EQ(Pixel(Screen(), right, c.top + 24), kBorder);
    EXPECT_EQ(Pixel(Screen(), c.left + 48, c.top - 1), kBorder);
    EXPECT_EQ(Pixel(Screen(), c.left + 48, bottom), kBorder);
    EXPECT_EQ(Pixel(Screen(), c.left + 48, bottom + 1), 0xFF000000u);
    int ink = 0, margin = 0;
    for (int y = c.top; y < bottom; ++y) {
      for (int x = c.left; x < right; ++x) {
        const bool text = Pixel(Screen(), x, y) != kWindowColor;
        // The inner rectangle is the box minus an 8-pixel margin. All text pixels must fall inside
        // it, and more than 40 are required there.
        const bool inside = x >= c.left + 8 && x < right - 8 && y >= c.top + 8 && y < bottom - 8;
        (inside ? ink : margin) += text;
      }
    }
    EXPECT_GT(ink, 40);
    EXPECT_EQ(margin, 0);
  }
}

TEST_F(DDFontTest, TextOntoASystemMemoryTextureLeavesNoBox) {
  DDSetTransmit(255, 0, 255);
  CreateFont(2, kFixedFace);
  SurfaceDesc system;
  ASSERT_TRUE(DDCreateSurface(&system, 64, 32, 1, 0, DTMEMORYTYPE_SYSTEM, 0, 0));
  Paint(&system, [](int, int) { return 0xFF00FF00u; });
  // The system-memory texture gets only the glyph, with no window box drawn around it.
  font_.DrawText(&system, 0, 0, "A");
  // Around the glyph the texture keeps its own pixels.
  EXPECT_EQ(Pixel(&system, 0, 0), 0xFF00FF00u);
  EXPECT_EQ(Pixel(&system, 15, 15), 0xFF00FF00u);
  int drawn = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) drawn += Pixel(&system, x, y) != 0xFF00FF00u;
  // Requires more than 4 changed pixels in the first cell, so the glyph was actually drawn.
  EXPECT_GT(drawn, 4);
  DDReleaseSurface(&system);
}

TEST_F(DDFontTest, TextWorksAgainAfterTheDeviceWasLost) {
  // A virtual clock for the duration of the test, around the present call that the switch makes
  // fail.
  ScopedVirtualClock clock;
  CreateFont(2, kFixedFace);
  DDFillRect(Screen(), 0, 0, 640, 480, 0xFF000000);
  font_.DrawText(Screen(), 0, 0, "ABC");
  std::vector<uint32_t> before;
  for (int x = 0; x < 48; ++x)
    for (int y = 0; y < 16; ++y) before.push_back(Pixel(Screen(), x, y));
  DeviceTestSwitches::LoseDeviceOnNextPresent();
  // The flip after the forced loss returns 0, and DDRestoreSurface then brings the device back
  // with 1.
  EXPECT_EQ(DDFlip(60), 0);
  ASSERT_EQ(DDRestoreSurface(), 1);
  DDFillRect(Screen(), 0, 0, 640, 480, 0xFF000000);
  font_.DrawText(Screen(), 0, 0, "ABC");
  std::vector<uint32_t> after;
  for (int x = 0; x < 48; ++x)
    for (int y = 0; y < 16; ++y) after.push_back(Pixel(Screen(), x, y));
  // The text drawn after restoring matches the text drawn before, and the next check rules out
  // both being blank.
  EXPECT_EQ(after, before);
  EXPECT_NE(after, std::vector<uint32_t>(before.size(), 0xFF000000u));
}

}  // namespace
