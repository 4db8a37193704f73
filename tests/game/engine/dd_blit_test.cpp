/*
 * Tests the low-level drawing calls on small surfaces: source and destination clipping, mirror
 * cells of an alias, DDDrawTexture across every mix of source and destination kind in both modes,
 * fills, frames and digit drawing. Each blit draws the 8 × 4 Picture, whose pixels all differ.
 * Each drawn pixel is then traced back to the source column and row it must come from. The
 * transparent top-left pixel shows whether a mode blends, copies the key, or writes zero.
 */
#include "game/engine/dd_blit.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "dd_test_support.h"
#include "game/engine/dd_batch.h"
#include "game/engine/dd_image_file.h"
#include "tests/support/temp_folder.h"

namespace {

using ddtest::Paint;
using ddtest::PixelAt;

constexpr uint32_t kBackground = 0xFF203040;
constexpr uint32_t kScreenKey = 0xFFFF00FF;  // magenta as an opaque screen pixel

// The 8 x 4 picture every blit draws; its top-left pixel is transparent.
uint32_t Picture(int x, int y) {
  // Zero is the transparent pixel, with alpha 0.
  if (x == 0 && y == 0) return 0;
  // Red encodes the column and green the row, so a wrong column or row changes the colour. For
  // example, (7, 3) gives red 7 × 16 + 8 = 0x78, green 3 × 40 + 8 = 0x80, and 0xFF788010 in total.
  return 0xFF000000u | uint32_t(x * 16 + 8) << 16 | uint32_t(y * 40 + 8) << 8 | 0x10;
}

// The rectangles passed to DDClipBlt, whether anything remains to draw, and the rectangles
// expected after clipping.
struct ClipCase {
  const char* name;
  int dx, dy, dw, dh, sx, sy, sw, sh;
  int left;  // 0: nothing to draw
  int ex, ey, ew, eh, esx, esy, esw, esh;
};

class DDClipTest : public ddtest::EngineFixture {};

TEST_F(DDClipTest, ClipsSameSizeAndScaledRectangles) {
  SurfaceDesc src;
  ASSERT_TRUE(DDCreateSurface(&src, 100, 50, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  // The screen is 640 × 480, as the right-edge case shows. A box at 600, 460 keeps 40 × 20. In the
  // scaled case only 80 of the 100 source columns from 20 lie inside the 100-wide picture, so the
  // doubled destination shrinks from 200 to 160. In the mirrored case, 20 of the -50 source
  // columns from 120 lie past the picture: sw becomes -30 from 100, and the doubled width loses
  // 40.
  const ClipCase cases[] = {
      {"left edge of the screen", -30, 0, 100, 50, 0, 0, 100, 50, 1, 0, 0, 70, 50, 30, 0, 70, 50},
      {"right edge of the screen", 600, 460, 100, 50, 0, 0, 100, 50, 1, 600, 460, 40, 20, 0, 0, 40, 20},
      {"source left of its picture", 50, 0, 100, 50, -10, 0, 100, 50, 1, 50, 0, 90, 50, 0, 0, 90, 50},
      {"scaled 20% past the source", 10, 10, 200, 100, 20, 0, 100, 50, 1, 10, 10, 160, 100, 20, 0, 80, 50},
      {"mirrored stays negative", 0, 0, 96, 50, 96, 0, -48, 50, 1, 0, 0, 96, 50, 96, 0, -48, 50},
      {"mirrored past the right", 0, 0, 100, 50, 120, 0, -50, 50, 1, 0, 0, 60, 50, 100, 0, -30, 50},
      {"empty destination", 0, 0, 0, 50, 0, 0, 0, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"right of the screen", 700, 0, 100, 50, 0, 0, 100, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {"source outside", 0, 0, 200, 100, 200, 0, 100, 50, 0, 0, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const ClipCase& c : cases) {
    int dx = c.dx, dy = c.dy, dw = c.dw, dh = c.dh, sx = c.sx, sy = c.sy, sw = c.sw, sh = c.sh;
    int left = DDClipBlt(Screen(), &dx, &dy, &dw, &dh, &src, &sx, &sy, &sw, &sh);
    EXPECT_EQ(left, c.left) << c.name;
    // Rectangles are only compared when a draw was both expected and reported.
    if (!c.left || !left) continue;
    EXPECT_EQ((std::array<int, 8>{dx, dy, dw, dh, sx, sy, sw, sh}),
              (std::array<int, 8>{c.ex, c.ey, c.ew, c.eh, c.esx, c.esy, c.esw, c.esh}))
        << c.name;
  }
}

TEST_F(DDClipTest, MirrorCellsOfAnAliasFlipTheSourceRectangle) {
  SurfaceDesc alias;
  alias.nMirrorWidth = 48;
  // Each row is sx, sw, then the expected sx and sw with 48-pixel mirror cells. A full cell 0..48
  // becomes 48, -48. Columns 10..30 of cell 0 become 38, -20. Column 50 is 2 into cell 1, so it
  // becomes 96 - 2 = 94. A 96-wide rectangle spanning two cells is left as it is.
  const int cases[][4] = {{0, 48, 48, -48}, {10, 20, 38, -20}, {50, 20, 94, -20}, {0, 96, 0, 96}};
  for (const auto& c : cases) {
    int sx = c[0], sy = 0, sw = c[1], sh = 48;
    DDAdjustMirrorRect(&alias, &sx, &sy, &sw, &sh);
    EXPECT_EQ(sx, c[2]) << c[0] << "," << c[1];
    EXPECT_EQ(sw, c[3]) << c[0] << "," << c[1];
    EXPECT_EQ(sh, 48);
  }
}

// The source and destination kinds: the screen, a render target with a key, a surface loaded from
// a BMP, and a system-memory texture.
enum class Kind { kScreen, kKeyedTarget, kFile, kSystem };
// How the 8 × 4 picture maps onto the destination: as is, doubled in both directions, mirrored
// left to right, or both.
enum class Map { kSame, kDouble, kMirror, kMirrorDouble };

struct BlitCase {
  const char* name;
  Kind src, dest;
  int mode;
  Map map;
};

class DDBlitTest : public ddtest::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The BMPs are written into an image folder under the current path, where the file-loading
    // kinds read them.
    std::filesystem::create_directory("image");
    ddtest::WriteBmp("image/pic.bmp", 8, 4,
                     [](int x, int y) { return x == 0 && y == 0 ? 0xFF00FF : Picture(x, y); });
    // The background file holds kBackground without its alpha byte, which is the form WriteBmp
    // takes.
    ddtest::WriteBmp("image/back.bmp", 32, 16, [](int, int) { return kBackground & 0xFFFFFF; });
  }
  // A source holding the picture, its transparent pixel made by the kind's own way.
  void MakeSource(Kind kind, SurfaceDesc* sd) {
    if (kind == Kind::kFile) {
      ASSERT_EQ(DDCreateSurfaceFromFile(sd, "image\\pic.bmp", 1, 32, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0, 0, 0, 0),
                0);
      return;
    }
    // Only the system kind differs from the keyed target, by its memory type.
    int type = kind == Kind::kSystem ? DTMEMORYTYPE_SYSTEM : DTMEMORYTYPE_VIDEO_RT;
    ASSERT_TRUE(DDCreateSurface(sd, 8, 4, 1, 0, type, 0, 0));
    Paint(sd, 8, 4, Picture);
  }
  SurfaceDesc* MakeDest(Kind kind, SurfaceDesc* sd) {
    if (kind == Kind::kScreen) {
      Paint(Screen(), 32, 16, [](int, int) { return kBackground; });
      return Screen();
    }
    if (kind == Kind::kFile) {
      EXPECT_EQ(
          DDCreateSurfaceFromFile(sd, "image\\back.bmp", 0, 32, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0, 0, 0, 0), 0);
    } else {
      EXPECT_TRUE(DDCreateSurface(sd, 32, 16, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
      Paint(sd, 32, 16, [](int, int) { return kBackground; });
    }
    return sd;
  }
  TempFolder folder_;
  SurfaceDesc src_, dest_;
};

// Each case draws the picture at (4, 2) and compares every pixel of the drawn rectangle. It then
// checks one pixel left of the box and one right of its bottom row to confirm nothing spilled.
TEST_F(DDBlitTest, SameSizeScaledAndMirroredInBothModes) {
  const BlitCase cases[] = {
      {"target onto the screen, blend", Kind::kKeyedTarget, Kind::kScreen, 1, Map::kSame},
      {"target onto the screen, copy", Kind::kKeyedTarget, Kind::kScreen, 0, Map::kSame},
      {"file onto the screen, copy", Kind::kFile, Kind::kScreen, 0, Map::kSame},
      {"file onto a keyed target, copy", Kind::kFile, Kind::kKeyedTarget, 0, Map::kSame},
      {"file onto a keyed target, blend", Kind::kFile, Kind::kKeyedTarget, 1, Map::kSame},
      {"file doubled onto the screen", Kind::kFile, Kind::kScreen, 1, Map::kDouble},
      {"target mirrored onto the screen", Kind::kKeyedTarget, Kind::kScreen, 1, Map::kMirror},
      {"file mirrored doubled, copy", Kind::kFile, Kind::kScreen, 0, Map::kMirrorDouble},
      {"pixels: file onto a file, blend", Kind::kFile, Kind::kFile, 1, Map::kSame},
      {"pixels: target onto a file, copy", Kind::kKeyedTarget, Kind::kFile, 0, Map::kSame},
      {"pixels: mirrored doubled onto a file", Kind::kFile, Kind::kFile, 0, Map::kMirrorDouble},
      {"pixels: system texture doubled", Kind::kSystem, Kind::kScreen, 1, Map::kDouble},
  };
  for (const BlitCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeSource(c.src, &src_);
    SurfaceDesc* dest = MakeDest(c.dest, &dest_);
    bool doubled = c.map == Map::kDouble || c.map == Map::kMirrorDouble;
    bool mirrored = c.map == Map::kMirror || c.map == Map::kMirrorDouble;
    int dw = doubled ? 16 : 8, dh = doubled ? 8 : 4;
    // Mirroring reads the source from x 8 with width -8, right to left.
    ASSERT_NE(DDDrawTexture(dest, 4, 2, dw, dh, &src_, mirrored ? 8 : 0, 0, mirrored ? -8 : 8, 4, c.mode), 0);
    bool screen = c.dest == Kind::kScreen;
    // A file destination or a system-memory source goes through the pixel path.
    bool pixelPath = c.dest == Kind::kFile || c.src == Kind::kSystem;
    // A copy onto the screen shows the key as opaque magenta, except on the pixel path. On the
    // pixel path, and on every non-screen destination, the transparent pixel is copied as 0.
    uint32_t copiedKey = screen && !pixelPath ? kScreenKey : 0;
    for (int j = 0; j < dh; ++j)
      for (int i = 0; i < dw; ++i) {
        // Maps a destination pixel back to its source: halve when doubled, then flip. For example,
        // i = 3 doubled and mirrored gives 7 - 1 = 6.
        int col = doubled ? i / 2 : i, row = doubled ? j / 2 : j;
        if (mirrored) col = 7 - col;
        uint32_t want = Picture(col, row);
        // In mode 1 the transparent pixel blends away to the background. In mode 0 it writes the
        // copied key.
        if (want == 0) want = c.mode == 1 ? kBackground : copiedKey;
        ASSERT_EQ(PixelAt(dest, 4 + i, 2 + j), want) << i << "," << j;
      }
    EXPECT_EQ(PixelAt(dest, 3, 2), kBackground);
    EXPECT_EQ(PixelAt(dest, 4 + dw, 2 + dh - 1), kBackground);
    // src_ and dest_ are reused by every case, so both are released before the next one.
    DDReleaseSurface(&src_);
    DDReleaseSurface(&dest_);
  }
}

TEST_F(DDBlitTest, AliasDrawsItsTargetMirroredCellByCell) {
  MakeSource(Kind::kKeyedTarget, &src_);
  SurfaceDesc alias;
  ASSERT_TRUE(DDCreateSurface(&alias, 8, 4, 1, 0, DTMEMORYTYPE_VIDEO_RT, 1, 0));
  DDSetAlias(&alias, &src_);
  // With 4-pixel mirror cells, drawing from alias x 4 takes cell 4..8 flipped, so screen column i
  // shows picture column 7 - i.
  alias.nMirrorWidth = 4;
  Paint(Screen(), 16, 8, [](int, int) { return kBackground; });
  DDBlt(Screen(), 0, 0, 4, 4, &alias, 4, 0, 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(PixelAt(Screen(), i, 1), Picture(7 - i, 1)) << i;
  DDReleaseSurface(&alias);
  // Releasing the alias leaves the surface it points at readable.
  EXPECT_EQ(PixelAt(&src_, 5, 1), Picture(5, 1)) << "the target outlives its alias";
}

TEST_F(DDBlitTest, FillsBlendOnTargetsAndWriteValuesElsewhere) {
  Paint(Screen(), 8, 8, [](int, int) { return 0xFFFFFFFF; });
  // Half-alpha black over white leaves each channel near 127. The check allows ±1 for rounding.
  DDFillRect(Screen(), 0, 0, 4, 4, 0x80000000);
  uint32_t half = PixelAt(Screen(), 1, 1);
  for (int shift : {0, 8, 16}) EXPECT_NEAR(static_cast<int>((half >> shift) & 0xFF), 127, 1);
  EXPECT_EQ(PixelAt(Screen(), 4, 4), 0xFFFFFFFFu);

  SurfaceDesc keyed;
  ASSERT_TRUE(DDCreateSurface(&keyed, 16, 16, 1, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  // The blank keyed target reads as the opaque screen key.
  EXPECT_EQ(PixelAt(&keyed, 0, 0), kScreenKey) << "a blank target starts as the opaque key";
  DDFillRect(&keyed, 0, 0, 8, 8, kScreenKey);
  // Filling a keyed target with the key value itself turns the pixels transparent (0).
  EXPECT_EQ(PixelAt(&keyed, 7, 7), 0u) << "the key value clears to transparent";
  DDFillRect(&keyed, 0, 0, 4, 4, 0xFF00FF00);
  EXPECT_EQ(PixelAt(&keyed, 3, 3), 0xFF00FF00u);

  MakeDest(Kind::kFile, &dest_);
  // The 10 × 10 fill at (30, 14) is clipped to the 2 × 2 corner of the 32 × 16 file surface. (29,
  // 13), just outside it, keeps the background.
  DDFillRectRgb(&dest_, 30, 14, 10, 10, 1, 2, 3);
  EXPECT_EQ(PixelAt(&dest_, 31, 15), 0xFF010203u);
  DDFillRect(&dest_, 0, 0, 2, 2, 0x40112233);
  // On the pixel path the fill value, alpha included, is stored as given.
  EXPECT_EQ(PixelAt(&dest_, 1, 1), 0x40112233u) << "no blending on the pixel path";
  EXPECT_EQ(PixelAt(&dest_, 29, 13), kBackground);
}

TEST_F(DDBlitTest, FrameBarsOverlapWhenThickerThanHalfTheBox) {
  Paint(Screen(), 32, 32, [](int, int) { return kBackground; });
  // A thickness of 6 exceeds half of the 10-pixel height, so the top and bottom bars overlap.
  // Every pixel of the 20 × 10 box is filled, with no hole left in the middle.
  DDDrawFrame(Screen(), 2, 2, 20, 10, 6, 0xFF00FF00);
  for (int y = 2; y < 12; ++y)
    for (int x = 2; x < 22; ++x) ASSERT_EQ(PixelAt(Screen(), x, y), 0xFF00FF00u) << x << "," << y;
  EXPECT_EQ(PixelAt(Screen(), 22, 12), kBackground);
}

TEST_F(DDBlitTest, NumbersShiftByMissingDigits) {
  SurfaceDesc digits;
  ASSERT_TRUE(DDCreateSurface(&digits, 40, 4, 0, 0, DTMEMORYTYPE_VIDEO_RT, 0, 0));
  // The digit sheet has ten 4 × 4 cells. Digit d fills x 4d..4d+3 with colour d + 1, so a drawn
  // pixel decodes back to its digit.
  Paint(&digits, 40, 4, [](int x, int) { return 0xFF000000u | uint32_t(x / 4 + 1); });
  struct NumberCase {
    int value, minDigits, centre, firstX;
    const char* digits;
  };
  // The fields are value, minimum digits, the centring flag, the expected x of the first digit,
  // and the digits shown. Missing digits shift the number right by 4 each, or by half that when
  // centred. For example, 7 with 3 digits starts at 100 + 8 = 108, or at 104 when centred, and 305
  // with 4 digits centred starts at 100 + 2 = 102.
  const NumberCase cases[] = {{7, 3, 0, 108, "7"},
                              {7, 3, 1, 104, "7"},
                              {1234, 3, 0, 100, "1234"},
                              {0, 1, 0, 100, "0"},
                              {305, 4, 1, 102, "305"}};
  for (const NumberCase& c : cases) {
    Paint(Screen(), 140, 4, [](int, int) { return kBackground; });
    DDDrawNumber(Screen(), 100, 0, 4, 4, &digits, 0, 0, 1, c.value, c.minDigits, c.centre);
    std::string drawn;
    // Pixels are sampled every 2 pixels across row 2. This gives two samples per 4-pixel digit.
    for (int x = 100; x < 140; x += 2) {
      uint32_t p = PixelAt(Screen(), x, 2);
      // After the first drawn sample, only samples in the same 4-pixel phase as that sample are
      // read, so each digit is counted once.
      if (p != kBackground && (drawn.empty() || x % 4 == c.firstX % 4)) {
        if (drawn.empty()) {
          EXPECT_EQ(x, c.firstX) << c.value;
        }
        drawn += static_cast<char>('0' + (p & 0xFF) - 1);
      }
    }
    EXPECT_EQ(drawn, c.digits) << c.value;
  }
}

}  // namespace
