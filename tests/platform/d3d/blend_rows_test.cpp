// The source-over row loop against the one-pixel rule.
#include "platform/d3d/blend_rows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// s * a + d * (255 - a), (x + 127) / 255 per channel.
uint32_t RuleSrcOver(uint32_t s, uint32_t d) {
  uint32_t a = s >> 24, out = 0;
  for (int ch = 0; ch < 4; ++ch) {
    uint32_t sc = (s >> (8 * ch)) & 0xFF, dc = (d >> (8 * ch)) & 0xFF;
    out |= ((sc * a + dc * (255 - a) + 127) / 255) << (8 * ch);
  }
  return out;
}

// Runs the body once for each kernel level this processor has, then lifts
// the cap again.
template <class Body>
void AtEachLevel(Body body) {
  for (int level = BlendRows::kSse2; level <= BlendRows::ProcessorLevel(); ++level) {
    SCOPED_TRACE(::testing::Message() << "kernel level " << level);
    BlendRows::CapLevel(level);
    body();
  }
  BlendRows::CapLevel(BlendRows::kAvx512);
}

TEST(BlendRowsPixel, MatchesTheRuleOverAGridOfValues) {
  for (uint32_t a = 0; a < 256; a += 5)
    for (uint32_t c = 0; c < 256; c += 17)
      for (uint32_t d = 0; d < 256; d += 15) {
        uint32_t s = a << 24 | c << 16 | (255 - c) << 8 | (c ^ 0x5A);
        uint32_t dst = (255 - d) << 24 | d << 16 | (d ^ 0xA5) << 8 | (255 - d);
        ASSERT_EQ(BlendRows::SrcOverPixel(s, dst), RuleSrcOver(s, dst)) << std::hex << s << " " << dst;
      }
}

struct RowCase {
  const char* name;
  int length;
  // Source alpha of pixel i.
  uint32_t (*alpha)(int i);
};

uint32_t Opaque(int) { return 0xFF; }
uint32_t Clear(int) { return 0; }
uint32_t Ramp(int i) { return static_cast<uint32_t>(i * 37) & 0xFF; }
uint32_t Runs(int i) { return (i / 8) % 3 == 0 ? 0xFF : (i / 8) % 3 == 1 ? 0 : 0x80; }
uint32_t OneTranslucent(int i) { return i == 5 ? 0x7F : 0xFF; }

class BlendRowsRow : public ::testing::TestWithParam<RowCase> {};

// Every length cuts the row differently into wide blocks, narrow blocks and
// single pixels; opaque and clear blocks take the short paths.
TEST_P(BlendRowsRow, EveryPixelFollowsTheRuleWithAndWithoutTheAlphaMask) {
  const RowCase c = GetParam();
  AtEachLevel([&] {
    for (uint32_t orMask : {0u, 0xFF000000u}) {
      std::vector<uint32_t> src(static_cast<size_t>(c.length)), dst(src.size());
      for (int i = 0; i < c.length; ++i) {
        src[i] = c.alpha(i) << 24 | static_cast<uint32_t>(i * 29 & 0xFF) << 16 | 0x3300u | (i * 7 & 0xFF);
        dst[i] = static_cast<uint32_t>(i * 11 & 0xFF) << 24 | (0x00C0FF10u + static_cast<uint32_t>(i));
      }
      std::vector<uint32_t> expected = dst;
      for (int i = 0; i < c.length; ++i) expected[i] = RuleSrcOver(src[i], dst[i]) | orMask;
      BlendRows::SrcOver(src.data(), dst.data(), c.length, orMask);
      EXPECT_EQ(dst, expected) << c.name << " mask " << std::hex << orMask;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BlendRowsRow,
    ::testing::Values(RowCase{"empty", 0, Ramp}, RowCase{"three", 3, Ramp}, RowCase{"thirteen", 13, Ramp},
                      RowCase{"ramp", 67, Ramp}, RowCase{"opaque", 40, Opaque}, RowCase{"clear", 40, Clear},
                      RowCase{"runs", 75, Runs}, RowCase{"one_translucent", 16, OneTranslucent}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

// Rows picked through the row map (repeated and reversed), destination rows
// at their own pitch; pixels outside the rectangle stay as they were.
TEST(BlendRowsRect, BlendsEachRowFromItsMappedSourceRow) {
  constexpr int kSrcPitch = 21, kDstPitch = 25, kN = 19, kH = 4;
  std::vector<uint32_t> src(kSrcPitch * 5), dst(kDstPitch * kH);
  for (size_t i = 0; i < src.size(); ++i)
    src[i] = Ramp(static_cast<int>(i)) << 24 | static_cast<uint32_t>(i * 13 & 0xFF) << 8 | 0x00400005u;
  for (size_t i = 0; i < dst.size(); ++i) dst[i] = 0x80102030u + static_cast<uint32_t>(i * 0x010101);
  const int rows[kH] = {4, 4, 0, 2};
  const std::vector<uint32_t> before = dst;
  AtEachLevel([&] {
    dst = before;
    std::vector<uint32_t> expected = dst;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kN; ++x)
        expected[y * kDstPitch + x] = RuleSrcOver(src[rows[y] * kSrcPitch + 1 + x], dst[y * kDstPitch + x]);
    BlendRows::SrcOverRect(src.data() + 1, kSrcPitch, rows, dst.data(), kDstPitch, kN, kH, 0);
    EXPECT_EQ(dst, expected);
  });
}

// Every source alpha, source channel and destination channel: one row per
// (alpha, source value) with every destination value in each channel.
TEST(BlendRowsRect, EveryAlphaSourceAndDestinationValueFollowsTheRule) {
  constexpr int kN = 256;
  std::vector<uint32_t> src(kN), dst(kN), expected(kN);
  const int row = 0;
  AtEachLevel([&] {
    for (uint32_t a = 0; a < 256; ++a)
      for (uint32_t c = 0; c < 256; ++c) {
        for (uint32_t d = 0; d < kN; ++d) {
          src[d] = a << 24 | c << 16 | (255 - c) << 8 | (c ^ 0x5A);
          dst[d] = (255 - d) << 24 | d << 16 | (d ^ 0xA5) << 8 | ((d * 7) & 0xFF);
          expected[d] = RuleSrcOver(src[d], dst[d]);
        }
        BlendRows::SrcOverRect(src.data(), 0, &row, dst.data(), 0, kN, 1, 0);
        ASSERT_EQ(dst, expected) << "alpha " << a << " source " << c;
      }
  });
}

// Each channel of the texel times its multiplier, (x * m + 127) / 255, then
// blended by the rule.
uint32_t RuleModulate(uint32_t s, uint32_t m) {
  uint32_t out = 0;
  for (int ch = 0; ch < 32; ch += 8) out |= ((((s >> ch) & 0xFF) * ((m >> ch) & 0xFF) + 127) / 255) << ch;
  return out;
}

TEST(BlendRowsModulate, EveryTexelAndMultiplierValueRoundsToNearest) {
  for (uint32_t m = 0; m < 256; ++m)
    for (uint32_t c = 0; c < 256; ++c) {
      uint32_t s = c << 24 | (255 - c) << 16 | (c ^ 0x5A) << 8 | c;
      uint32_t mult = m << 24 | m << 16 | (255 - m) << 8 | m;
      ASSERT_EQ(BlendRows::ModulatePixel(s, mult), RuleModulate(s, mult)) << c << " " << m;
    }
}

// Modulated rows of several lengths and multipliers through the row map, with
// clear blocks, against modulate-then-blend per pixel; pixels outside stay.
TEST(BlendRowsModulate, RectanglesFollowModulateThenTheRule) {
  constexpr int kSrcPitch = 80, kDstPitch = 83, kH = 3;
  const uint32_t mults[] = {0xFFFFFFFFu, 0xFFFAFAFAu, 0x80FF4001u, 0x00000000u, 0xC0102030u};
  const int lengths[] = {1, 7, 8, 19, 75};
  const int rows[kH] = {2, 0, 2};
  std::vector<uint32_t> src(kSrcPitch * 3);
  for (size_t i = 0; i < src.size(); ++i)
    src[i] = Runs(static_cast<int>(i) + 3) << 24 | static_cast<uint32_t>(i * 29 & 0xFF) << 16 |
             static_cast<uint32_t>(i * 13 & 0xFF) << 8 | (i * 7 & 0xFF);
  src[5] = 0x40FFFFFFu;
  AtEachLevel([&] {
    for (uint32_t mult : mults)
      for (int n : lengths)
        for (uint32_t orMask : {0u, 0xFF000000u}) {
          std::vector<uint32_t> dst(kDstPitch * kH);
          for (size_t i = 0; i < dst.size(); ++i)
            dst[i] = 0x80102030u + static_cast<uint32_t>(i * 0x01030507);
          std::vector<uint32_t> expected = dst;
          for (int y = 0; y < kH; ++y)
            for (int x = 0; x < n; ++x)
              expected[y * kDstPitch + x] =
                  RuleSrcOver(RuleModulate(src[rows[y] * kSrcPitch + 1 + x], mult), dst[y * kDstPitch + x]) |
                  orMask;
          BlendRows::ModulateSrcOverRect(src.data() + 1, kSrcPitch, rows, dst.data(), kDstPitch, n, kH, mult,
                                         orMask);
          EXPECT_EQ(dst, expected) << std::hex << "mult " << mult << std::dec << " length " << n << " mask "
                                   << orMask;
        }
  });
}

}  // namespace
