/*
 * Checks the bit-block transfers (BitBlt, StretchBlt and PatBlt) on Canvas bitmaps. Paint gives
 * each source pixel its own colour, so a destination pixel shows which source pixel reached it.
 * Each destination is filled with kBackground first, so pixels the operation skipped can be told
 * apart. ExpectWhole then checks every destination pixel against a lambda that maps it back to its
 * source coordinate, or to none.
 */
#include <gtest/gtest.h>

#include "canvas.h"
#include "platform/gdi/wingdi.h"

namespace {

// A distinct colour per source pixel.
COLORREF SourceColour(int x, int y) { return RGB(x * 16 + 1, y * 16 + 1, 77); }

// Paints row by row through SetPixel. SourceColour stays within a byte only while x and y are at
// most 15, which covers every canvas here.
void Paint(Canvas& c, int w, int h) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) SetPixel(c.dc, x, y, SourceColour(x, y));
}

// Its blue channel, 199, differs from the fixed 77 of SourceColour, so the background never
// matches a painted pixel.
const COLORREF kBackground = RGB(9, 99, 199);

// Every destination pixel is the source pixel it maps to, or the background
// where the mapped source pixel does not exist.
template <class Map>
void ExpectWhole(const Canvas& dst, int w, int h, int srcW, int srcH, Map map) {
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int sx, sy;
      bool mapped = map(x, y, &sx, &sy);
      // A pixel counts as copied only if the map claims it and the claimed source coordinate lies
      // inside the srcW x srcH source. Anything else must still be background.
      bool inside = mapped && sx >= 0 && sy >= 0 && sx < srcW && sy < srcH;
      ASSERT_EQ(dst.At(x, y), inside ? SourceColour(sx, sy) : kBackground) << "at " << x << "," << y;
    }
}

// The cells alternate like a chessboard: cell (0,0) is opaque and cell (1,0) is transparent. The
// test runs once for each destination depth.
TEST(GdiBlit, MaskedSpriteShowsTheBackgroundThroughKeyedPixels) {
  // A 4 x 4 sheet of 8-pixel cells: sprite cells where (col + row) is even,
  // black (transparent) cells elsewhere; the mask is white where transparent.
  for (int bits : {24, 32, 8}) {
    SCOPED_TRACE(bits);
    Canvas sprite(32, 32, 24), mask(32, 32, 24), dst(40, 40, bits);
    const COLORREF kSprite = RGB(200, 200, 200), kBack = RGB(60, 60, 60);
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) {
        bool opaque = (row + col) % 2 == 0;
        RECT r{col * 8, row * 8, col * 8 + 8, row * 8 + 8};
        HBRUSH s = CreateSolidBrush(opaque ? kSprite : RGB(0, 0, 0));
        HBRUSH m = CreateSolidBrush(opaque ? RGB(0, 0, 0) : RGB(255, 255, 255));
        FillRect(sprite.dc, &r, s);
        FillRect(mask.dc, &r, m);
        DeleteObject(s);
        DeleteObject(m);
      }
    dst.Fill(kBack);
    // The AND with the mask keeps the background under white mask cells and zeroes it under black
    // ones. For example, (60,60,60) & (255,255,255) stays (60,60,60).
    ASSERT_TRUE(BitBlt(dst.dc, 4, 4, 32, 32, mask.dc, 0, 0, SRCAND));
    // The OR then adds the sprite: black sprite cells leave the kept background as it is, and
    // kSprite fills the zeroed cells. This two-step order is what makes the keyed pixels
    // transparent.
    ASSERT_TRUE(BitBlt(dst.dc, 4, 4, 32, 32, sprite.dc, 0, 0, SRCPAINT));
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col) {
        bool opaque = (row + col) % 2 == 0;
        // Samples the centre of each cell, offset by the blit origin of 4. For example, cell (1,0)
        // is read at (16,8).
        EXPECT_EQ(dst.At(4 + col * 8 + 4, 4 + row * 8 + 4), opaque ? kSprite : kBack) << col << "," << row;
      }
    // Points (2,2) and (37,37) lie outside the 32 x 32 area blitted at (4,4), so they must keep
    // the fill.
    EXPECT_EQ(dst.At(2, 2), kBack);
    EXPECT_EQ(dst.At(37, 37), kBack);
  }
}

// Source 0xF0,0x0F,0x33 meets destination 0xAA in every channel. For example, SRCAND gives 0xF0 &
// 0xAA = 0xA0 and SRCINVERT gives 0xF0 ^ 0xAA = 0x5A.
TEST(GdiBlit, RasterOperationsCombineBits) {
  Canvas src(1, 1), dst(1, 1);
  struct Case {
    DWORD rop;
    COLORREF expected;
  } cases[] = {{SRCCOPY, RGB(0xF0, 0x0F, 0x33)},    {SRCAND, RGB(0xA0, 0x0A, 0x22)},
               {SRCPAINT, RGB(0xFA, 0xAF, 0xBB)},   {SRCINVERT, RGB(0x5A, 0xA5, 0x99)},
               {BLACKNESS, RGB(0, 0, 0)},           {WHITENESS, RGB(255, 255, 255)},
               {NOTSRCCOPY, RGB(0x0F, 0xF0, 0xCC)}, {DSTINVERT, RGB(0x55, 0x55, 0x55)}};
  for (const Case& k : cases) {
    // Both pixels are reset before each case, so every operation starts from the same pair rather
    // than from the previous result.
    SetPixel(src.dc, 0, 0, RGB(0xF0, 0x0F, 0x33));
    SetPixel(dst.dc, 0, 0, RGB(0xAA, 0xAA, 0xAA));
    BitBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, k.rop);
    EXPECT_EQ(dst.At(0, 0), k.expected) << std::hex << k.rop;
  }
}

// Each case moves the destination or source rectangle past an edge of the 10 x 10 destination or
// the 4 x 4 source. The call must still succeed and copy only the overlap.
TEST(GdiBlit, ClipsSilentlyAtEveryEdgeWithASmallerSource) {
  struct Case {
    const char* name;
    int x, y, w, h, sx, sy;
  } cases[] = {
      {"left", -3, 2, 8, 4, 0, 0},
      {"top", 2, -3, 4, 8, 0, 0},
      {"right", 7, 2, 8, 4, 0, 0},
      {"bottom", 2, 7, 4, 8, 0, 0},
      {"source before", 2, 2, 8, 8, -2, -1},
      {"source beyond", 1, 1, 9, 9, 2, 3},
      {"everything", -5, -5, 30, 30, -1, -1},
      {"nothing", 20, 20, 4, 4, 0, 0},
      {"source far away", 0, 0, 4, 4, 100, 100},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Canvas src(4, 4), dst(10, 10);
    Paint(src, 4, 4);
    dst.Fill(kBackground);
    ASSERT_TRUE(BitBlt(dst.dc, k.x, k.y, k.w, k.h, src.dc, k.sx, k.sy, SRCCOPY));
    // Each destination pixel maps back by the blit offset. In "source before", destination (2,2)
    // maps to source (-2,-1) and stays background, while (4,3) maps to source (0,0).
    ExpectWhole(dst, 10, 10, 4, 4, [&](int x, int y, int* sx, int* sy) {
      *sx = x - k.x + k.sx;
      *sy = y - k.y + k.sy;
      return x >= k.x && y >= k.y && x < k.x + k.w && y < k.y + k.h;
    });
  }
}

TEST(GdiBlit, NegativeWidthMirrors) {
  Canvas src(4, 2), dst(6, 2);
  Paint(src, 4, 2);
  dst.Fill(kBackground);
  // The origin 5 with width -4 covers destination columns 1 to 4 and flips them left to right.
  // Columns 0 and 5 keep the background.
  ASSERT_TRUE(StretchBlt(dst.dc, 5, 0, -4, 2, src.dc, 0, 0, 4, 2, SRCCOPY));
  ExpectWhole(dst, 6, 2, 4, 2, [](int x, int y, int* sx, int* sy) {
    *sx = 4 - x;  // destination 1 .. 4 holds source 3 .. 0
    *sy = y;
    return x >= 1 && x <= 4;
  });
}

// Source and destination are the same bitmap and overlap exactly, so every source pixel has to be
// read before its place is overwritten.
TEST(GdiBlit, StretchTurnsACellInPlace) {
  Canvas c(8, 4);
  Paint(c, 8, 4);
  // Turn the right-hand 4 x 4 cell by 180 degrees onto itself.
  ASSERT_TRUE(StretchBlt(c.dc, 8, 4, -4, -4, c.dc, 4, 0, 4, 4, SRCCOPY));
  // The left half is untouched. In the right half, destination x 4 reads source 11 - 4 = 7 and y 0
  // reads 3, which is a 180-degree turn.
  ExpectWhole(c, 8, 4, 8, 4, [](int x, int y, int* sx, int* sy) {
    *sx = x < 4 ? x : 11 - x;
    *sy = x < 4 ? y : 3 - y;
    return true;
  });
}

TEST(GdiBlit, StretchScalesUpAndDown) {
  Canvas src(4, 4), up(8, 8), down(2, 2);
  Paint(src, 4, 4);
  // COLORONCOLOR keeps whole pixels. Doubling gives each source pixel a 2 x 2 block, so
  // destination (5,3) shows source (2,1).
  SetStretchBltMode(up.dc, COLORONCOLOR);
  ASSERT_TRUE(StretchBlt(up.dc, 0, 0, 8, 8, src.dc, 0, 0, 4, 4, SRCCOPY));
  ExpectWhole(up, 8, 8, 4, 4, [](int x, int y, int* sx, int* sy) {
    *sx = x / 2;
    *sy = y / 2;
    return true;
  });
  // A fresh DC starts in BLACKONWHITE, which merges pixels when shrinking; see the test below.
  EXPECT_EQ(GetStretchBltMode(down.dc), BLACKONWHITE);
  SetStretchBltMode(down.dc, COLORONCOLOR);
  ASSERT_TRUE(StretchBlt(down.dc, 0, 0, 2, 2, src.dc, 0, 0, 4, 4, SRCCOPY));
  // Halving picks one source pixel per destination pixel. Destination 1 reads source 1 x 4 / 2 =
  // 2.
  EXPECT_EQ(down.At(1, 1), SourceColour(2, 2));
}

// An uneven enlargement (3 x 2 onto 7 x 5, mirrored across) in both
// layouts, every byte-wise operation and both kinds of stretch mode: each
// destination pixel combines the source pixel k x 3 / 7 with the old one.
TEST(GdiBlit, UnevenMirroredEnlargementCombinesOnePixelEach) {
  // Each entry pairs a raster operation with the channel-wise result it must produce from source
  // and old destination.
  struct Op {
    DWORD rop;
    COLORREF (*apply)(COLORREF s, COLORREF d);
  } ops[] = {{SRCCOPY, [](COLORREF s, COLORREF) { return s; }},
             {SRCAND, [](COLORREF s, COLORREF d) { return s & d; }},
             {SRCPAINT, [](COLORREF s, COLORREF d) { return s | d; }},
             {SRCINVERT, [](COLORREF s, COLORREF d) { return s ^ d; }}};
  for (int bits : {24, 32})
    for (int mode : {BLACKONWHITE, COLORONCOLOR})
      for (const Op& op : ops) {
        Canvas src(3, 2, bits), dst(9, 6, bits);
        Paint(src, 3, 2);
        dst.Fill(kBackground);
        SetStretchBltMode(dst.dc, mode);
        // The origin 8 with width -7 covers columns 1 to 7 mirrored, and rows 1 to 5. Because this
        // enlarges, no two source pixels merge, so both stretch modes must agree.
        ASSERT_TRUE(StretchBlt(dst.dc, 8, 1, -7, 5, src.dc, 0, 0, 3, 2, op.rop));
        for (int y = 0; y < 6; ++y)
          for (int x = 0; x < 9; ++x) {
            bool inside = x >= 1 && x <= 7 && y >= 1;
            // Column 7 reads source x (7 - 7) x 3 / 7 = 0 and column 1 reads 18 / 7 = 2. Row 5
            // reads source y 4 x 2 / 5 = 1.
            COLORREF want = inside ? op.apply(SourceColour((7 - x) * 3 / 7, (y - 1) * 2 / 5), kBackground)
                                   : kBackground;
            ASSERT_EQ(dst.At(x, y), want) << bits << " " << mode << " " << op.rop << " at " << x << "," << y;
          }
      }
}

TEST(GdiBlit, ShrinkingInTheDefaultModeAndsThePixelsItMerges) {
  Canvas src(2, 1), dst(1, 1);
  SetPixel(src.dc, 0, 0, RGB(0xF0, 0xFF, 0x0F));
  SetPixel(src.dc, 1, 0, RGB(0x3C, 0x0F, 0xFF));
  // In the default mode the two source pixels are ANDed: 0xF0 & 0x3C = 0x30, 0xFF & 0x0F = 0x0F,
  // and 0x0F & 0xFF = 0x0F.
  ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(dst.At(0, 0), RGB(0x30, 0x0F, 0x0F));
  // WHITEONBLACK ORs them instead: 0xF0 | 0x3C = 0xFC, and both other channels become 0xFF.
  SetStretchBltMode(dst.dc, WHITEONBLACK);
  ASSERT_TRUE(StretchBlt(dst.dc, 0, 0, 1, 1, src.dc, 0, 0, 2, 1, SRCCOPY));
  EXPECT_EQ(dst.At(0, 0), RGB(0xFC, 0xFF, 0xFF));
}

TEST(GdiBlit, StretchClipsAtTheEdges) {
  Canvas src(4, 4), dst(6, 6);
  Paint(src, 4, 4);
  dst.Fill(kBackground);
  SetStretchBltMode(dst.dc, COLORONCOLOR);
  // Twice the size, starting off the top-left, from a source read past its end.
  ASSERT_TRUE(StretchBlt(dst.dc, -2, -2, 12, 12, src.dc, 0, 0, 6, 6, SRCCOPY));
  // Destination x maps to source (x + 2) / 2, so x 0 reads 1 and x 5 reads 3. Source columns 4 and
  // 5, which lie past the end, would land on destination 6 to 9 and so are clipped away.
  ExpectWhole(dst, 6, 6, 4, 4, [](int x, int y, int* sx, int* sy) {
    *sx = (x + 2) / 2;
    *sy = (y + 2) / 2;
    return true;
  });
}

TEST(GdiBlit, ConvertsBetweenLayouts) {
  Canvas c24(2, 1, 24), c32(2, 1, 32), c8(2, 1, 8);
  SetPixel(c24.dc, 0, 0, RGB(10, 20, 30));
  SetPixel(c24.dc, 1, 0, RGB(128, 128, 128));
  // The 24-bit pixels go to the bottom-up 32-bit layout and back out through GetPixel unchanged.
  BitBlt(c32.dc, 0, 0, 2, 1, c24.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(c32.At(0, 0), RGB(10, 20, 30));
  BitBlt(c8.dc, 0, 0, 2, 1, c32.dc, 0, 0, SRCCOPY);
  // Grey 128 lands on entry 128 of the grey table. With 8 bits, top-down, pixel 1 of row 0 is byte
  // 1.
  EXPECT_EQ(c8.Bits()[1], 128);
  BitBlt(c24.dc, 0, 0, 2, 1, c8.dc, 0, 0, SRCCOPY);
  EXPECT_EQ(c24.At(1, 0), RGB(128, 128, 128));
}

TEST(GdiBlit, OverlappingCopyOnOneBitmapReadsFirst) {
  Canvas c(6, 1);
  Paint(c, 6, 1);
  // Shifting right by one on the same bitmap must show the old neighbour everywhere. A copy that
  // wrote before reading would smear pixel 0 across the row.
  BitBlt(c.dc, 1, 0, 5, 1, c.dc, 0, 0, SRCCOPY);
  for (int x = 1; x < 6; ++x) EXPECT_EQ(c.At(x, 0), SourceColour(x - 1, 0));
}

TEST(GdiBlit, ViewportOriginAndClipRectangleApply) {
  Canvas c(8, 8);
  c.Fill(kBackground);
  // The viewport origin (2,3) shifts logical coordinates, so the logical clip (0,0)-(3,2) covers
  // device pixels 2 to 4 by 3 to 4.
  SetViewportOrgEx(c.dc, 2, 3, nullptr);
  IntersectClipRect(c.dc, 0, 0, 3, 2);
  // The huge rectangle is clipped down to that clip area alone.
  PatBlt(c.dc, -10, -10, 100, 100, BLACKNESS);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      bool inside = x >= 2 && x < 5 && y >= 3 && y < 5;
      // A 24-bit row 8 pixels wide is 24 bytes with no padding, stored blue, green, red.
      const BYTE* p = c.Bits() + y * 24 + x * 3;  // read past the clip through the bits
      ASSERT_EQ(RGB(p[2], p[1], p[0]), inside ? RGB(0, 0, 0) : kBackground) << x << "," << y;
    }
  RECT box;
  // GetClipBox answers in logical coordinates, so it reports the clip as it was given.
  EXPECT_EQ(GetClipBox(c.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 3);
  EXPECT_EQ(box.bottom, 2);
  SetViewportOrgEx(c.dc, 0, 0, nullptr);
  // With the origin back at zero, device (0,0) lies outside the clip, and GetPixel refuses it.
  EXPECT_EQ(GetPixel(c.dc, 0, 0), CLR_INVALID) << "outside the clip area";
}

}  // namespace
