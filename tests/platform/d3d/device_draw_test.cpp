// Exact pixels of textured quads, fills and clears on the device.
#include <gtest/gtest.h>

#include "d3d_test_support.h"
#include "platform/d3d/quad_rasterizer.h"

namespace {

using d3dtest::DeviceFixture;

// Opaque blue; any pixel left this colour was not drawn.
constexpr uint32_t kBackground = 0xFF0000FFu;
// The coordinate texture's size. The expected colour of texel (tx, ty) is 0xFF000000 | ty << 8 |
// tx.
constexpr int kTexW = 8, kTexH = 6;

// floor(s + (i + 0.5) * sw / dw), wrapped into the texture.
int ModelTexel(int s, int sw, int i, int dw, int size) {
  long long num = (2LL * i + 1) * sw, den = 2LL * dw;
  // C++ division truncates toward zero, so one is taken off for a negative quotient with a
  // remainder, giving the floor. For mirrored_x (s = 8, sw = -4, dw = 4), i = 0 gives num = -4,
  // den = 8: -4 / 8 = 0, minus 1 = -1, so texel 7. i = 3 gives -28 / 8 = -3, minus 1 = -4, so
  // texel 4.
  long long q = num / den - ((num % den != 0 && num < 0) ? 1 : 0);
  // Adding size before the second % maps negative sums into [0, size).
  return static_cast<int>(((s + q) % size + size) % size);
}

// Destination rectangle in back-buffer pixels and source rectangle in texels. A negative sw or sh
// mirrors, with sx or sy then naming the far edge.
struct Draw {
  const char* name;
  int dx, dy, dw, dh, sx, sy, sw, sh;
};

class QuadGeometry : public DeviceFixture, public ::testing::WithParamInterface<Draw> {};

TEST_P(QuadGeometry, CoversPixelCentresAndSamplesTheRuleTexel) {
  const Draw d = GetParam();
  d3dtest::SetEngineStates(device_);
  IDirect3DTexture9* texture = d3dtest::MakeCoordTexture(device_, kTexW, kTexH);
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0), D3D_OK);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  ASSERT_EQ(d3dtest::DrawQuad(device_, texture, d.dx, d.dy, d.dw, d.dh, d.sx, d.sy, d.sw, d.sh), D3D_OK);
  ASSERT_EQ(device_->EndScene(), D3D_OK);
  IDirect3DSurface9* bb = nullptr;
  ASSERT_EQ(device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &bb), D3D_OK);
  std::vector<uint32_t> got = d3dtest::ReadTarget(device_, bb);
  bb->Release();
  texture->Release();
  int mismatches = 0;
  // The back buffer is 16 x 12. Destination pixels outside it are never visited, so clipping is
  // checked by the background around them.
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 16; ++x) {
      uint32_t want = kBackground;
      // Only pixels inside the destination rectangle take a texel; every other pixel must still be
      // the background.
      if (x >= d.dx && x < d.dx + d.dw && y >= d.dy && y < d.dy + d.dh) {
        int tx = ModelTexel(d.sx, d.sw, x - d.dx, d.dw, kTexW);
        int ty = ModelTexel(d.sy, d.sh, y - d.dy, d.dh, kTexH);
        // Blue carries the texel column and green the row, matching the coordinate texture.
        want = 0xFF000000u | static_cast<uint32_t>(ty) << 8 | tx;
      }
      // Only the first five mismatches are reported; the count still covers all of them.
      if (got[y * 16 + x] != want && ++mismatches <= 5)
        ADD_FAILURE() << d.name << " at (" << x << ", " << y << "): " << std::hex << got[y * 16 + x]
                      << " want " << want;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// The clip cases run partly off each edge. In scaled_down, pixel i takes texel floor((2i + 1) * 8
// / 6): 1, 4 and 6. In wraps_past_edge, the texels run 6, 7, 0, 1.
INSTANTIATE_TEST_SUITE_P(
    Draws, QuadGeometry,
    ::testing::Values(
        Draw{"same_size", 3, 2, 5, 4, 1, 1, 5, 4}, Draw{"whole_texture", 0, 0, 8, 6, 0, 0, 8, 6},
        Draw{"clip_left", -3, 2, 6, 4, 0, 0, 6, 4}, Draw{"clip_right", 13, 2, 6, 4, 0, 0, 6, 4},
        Draw{"clip_top", 2, -2, 6, 4, 0, 0, 6, 4}, Draw{"clip_bottom", 2, 10, 6, 4, 0, 0, 6, 4},
        Draw{"clip_all_edges", -5, -4, 26, 20, 0, 0, 8, 6}, Draw{"scaled_up", 1, 1, 13, 7, 2, 1, 5, 3},
        Draw{"scaled_down", 0, 0, 3, 2, 0, 0, 8, 6}, Draw{"mirrored_x", 2, 2, 4, 3, 8, 0, -4, 3},
        Draw{"mirrored_y", 2, 2, 4, 3, 0, 6, 4, -3}, Draw{"mirrored_both_scaled", 1, 0, 10, 9, 7, 5, -6, -4},
        Draw{"mirrored_clipped", -2, 3, 6, 3, 6, 0, -6, 3}, Draw{"wraps_past_edge", 0, 0, 4, 2, 6, 5, 4, 2}),
    [](const ::testing::TestParamInfo<Draw>& info) { return std::string(info.param.name); });

// Ratios whose steps leave remainders, mirrored and wrapping: the texel step
// carries its remainder from pixel to pixel without drifting.
INSTANTIATE_TEST_SUITE_P(UnevenSteps, QuadGeometry,
                         ::testing::Values(Draw{"up_seven_to_fifteen", 0, 0, 15, 11, 1, 1, 7, 5},
                                           Draw{"down_eight_to_seven", 2, 1, 7, 5, 0, 0, 8, 6},
                                           Draw{"mirrored_three_to_eleven", 1, 1, 11, 9, 7, 6, -3, -5},
                                           Draw{"scaled_wrapping", 0, 0, 16, 12, 5, 4, 11, 9}),
                         [](const ::testing::TestParamInfo<Draw>& info) {
                           return std::string(info.param.name);
                         });

// Checks all 65536 pairs. ASSERT stops at the first wrong one, so a failure prints only one pair.
TEST(QuadRasterizerMath, MulDiv255RoundsToNearest) {
  for (uint32_t x = 0; x < 256; ++x)
    for (uint32_t y = 0; y < 256; ++y)
      ASSERT_EQ(QuadRasterizer::MulDiv255(x, y), (x * y + 127) / 255) << x << "," << y;
}

// One pixel of src drawn over dst with blending on, read back from a render
// target texture: every channel, alpha included, is (s*a + d*(255-a) + 127) / 255.
class Blending : public DeviceFixture {
 protected:
  // Clears a 4 x 4 render-target texture to dst and draws a 2 x 2 quad of src at (1, 1). The back
  // buffer is made the target again before the read. It checks pixel (0, 0) is unchanged and
  // returns pixel (1, 1). The white default diffuse leaves the texel unmodulated. Blend states
  // come from the caller and are not reset.
  uint32_t DrawOver(uint32_t src, uint32_t dst, D3DCOLOR diffuse = 0xFFFFFFFF) {
    IDirect3DTexture9* target = d3dtest::MakeTexture(device_, 4, 4, D3DPOOL_DEFAULT, D3DUSAGE_RENDERTARGET,
                                                     [](int, int) { return 0u; });
    IDirect3DTexture9* source =
        d3dtest::MakeTexture(device_, 2, 2, D3DPOOL_MANAGED, 0, [src](int, int) { return src; });
    IDirect3DSurface9* level = nullptr;
    target->GetSurfaceLevel(0, &level);
    EXPECT_EQ(device_->SetRenderTarget(0, level), D3D_OK);
    EXPECT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, dst, 1.0f, 0), D3D_OK);
    device_->BeginScene();
    EXPECT_EQ(d3dtest::DrawQuad(device_, source, 1, 1, 2, 2, 0, 0, 2, 2, diffuse), D3D_OK);
    device_->EndScene();
    IDirect3DSurface9* bb = nullptr;
    device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &bb);
    // The texture level is no longer the bound render target when ReadTexture reads it.
    device_->SetRenderTarget(0, bb);
    bb->Release();
    std::vector<uint32_t> pixels = d3dtest::ReadTexture(device_, target);
    EXPECT_EQ(pixels[0], dst);  // outside the quad: untouched
    level->Release();
    target->Release();
    source->Release();
    return pixels[1 * 4 + 1];
  }
};

// The same formula applies to alpha: the destination alpha is weighted by 255 - a, like any
// channel.
uint32_t ModelOver(uint32_t s, uint32_t d) {
  uint32_t a = s >> 24, out = 0;
  for (int ch = 0; ch < 32; ch += 8) {
    uint32_t sc = (s >> ch) & 0xFF, dc = (d >> ch) & 0xFF;
    out |= ((sc * a + dc * (255 - a) + 127) / 255) << ch;
  }
  return out;
}

TEST_F(Blending, AllFourChannelsRoundToNearest) {
  d3dtest::SetEngineStates(device_);
  // The cases cover source alpha 0 (dst kept), 0xFF (src kept), 0x01, 0x7F and a transparent
  // destination.
  const uint32_t cases[][2] = {{0x80FF8040u, 0xFF102030u}, {0x00FFFFFFu, 0x80402010u},
                               {0xFF123456u, 0x00ABCDEFu}, {0x7F010203u, 0x40FEFDFCu},
                               {0x01FFFFFFu, 0x00000000u}, {0xC0336699u, 0xFFFFFFFFu}};
  for (const auto& c : cases)
    EXPECT_EQ(DrawOver(c[0], c[1]), ModelOver(c[0], c[1])) << std::hex << c[0] << " over " << c[1];
  // Alpha here: 0x80 * 0x80 + 0xFF * 0x7F + 127 = 48896, and / 255 = 191 = 0xBF.
  EXPECT_EQ(DrawOver(0x80FF8040u, 0xFF102030u), 0xBF885038u);  // worked by hand
}

// Factor pairs other than source-over: (s*fs + d*fd + 127) / 255 per channel,
// at most 255. Each case has a channel whose exact value ends in .5 or above.
TEST_F(Blending, OtherFactorPairsRoundToNearestAndSaturate) {
  // src and dest are the two blend factors; want is the expected pixel.
  struct Case {
    D3DBLEND src, dest;
    uint32_t s, d, want;
  };
  const Case cases[] = {
      {D3DBLEND_SRCALPHA, D3DBLEND_ONE, 0x40FF8043u, 0x40102030u, 0x50504041u},
      {D3DBLEND_SRCALPHA, D3DBLEND_ONE, 0x80FF8040u, 0xC0E0F0FFu, 0xFFFFFFFFu},  // saturates
      {D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, 0x80FF8040u, 0xFF7F3F1Fu, 0x807F2008u},
      {D3DBLEND_DESTALPHA, D3DBLEND_INVDESTALPHA, 0xFF123456u, 0x80ABCDEFu, 0xC05E80A2u},
      {D3DBLEND_SRCCOLOR, D3DBLEND_INVSRCCOLOR, 0xC0336699u, 0x40FEFDFCu, 0xA0D5C1C1u},
      {D3DBLEND_INVSRCALPHA, D3DBLEND_SRCALPHA, 0x40FF8040u, 0xFF102030u, 0x70C3683Cu},
  };
  d3dtest::SetEngineStates(device_);
  for (const Case& c : cases) {
    // Set after SetEngineStates so that these factors replace the defaults for this draw.
    device_->SetRenderState(D3DRS_SRCBLEND, c.src);
    device_->SetRenderState(D3DRS_DESTBLEND, c.dest);
    EXPECT_EQ(DrawOver(c.s, c.d), c.want)
        << std::hex << c.s << " over " << c.d << " with " << c.src << "/" << c.dest;
  }
  // Worked by hand, blue of the first case: 0x43 * 0x40 + 0x30 * 255 = 16528, / 255 = 64.8 -> 0x41.
}

TEST_F(Blending, CopiesWhenBlendingIsOff) {
  d3dtest::SetEngineStates(device_);
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  // With blending off, the texel is written as it is, its alpha 0x40 included.
  EXPECT_EQ(DrawOver(0x40FF8040u, 0xFF102030u), 0x40FF8040u);
}

// Grey alpha 0xFF leaves the texture alpha 0xC8 as it was.
TEST_F(Blending, ModulateWithGreyVertexColourKeepsTextureAlpha) {
  d3dtest::SetEngineStates(device_);
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  // (c * 128 + 127) / 255 per colour channel: FF -> 80, 80 -> 40, 01 -> 01, 00 -> 00.
  EXPECT_EQ(DrawOver(0xC8FF8001u, 0xFF000000u, 0xFF808080u), 0xC8804001u);
  // 0x7F * 128 + 127 = 16383, and / 255 = 64 = 0x40.
  EXPECT_EQ(DrawOver(0xFF00FF7Fu, 0xFF000000u, 0xFF808080u), 0xFF008040u);
}

TEST_F(Blending, TextureFactorFillBlendsItsColour) {
  d3dtest::SetEngineStates(device_);
  // Both colour and alpha select the texture factor, so the source texture's contents never reach
  // the target.
  device_->SetRenderState(D3DRS_TEXTUREFACTOR, 0x80FF0000u);
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  device_->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
  EXPECT_EQ(DrawOver(0xFF123456u, 0xFF0000FFu), ModelOver(0x80FF0000u, 0xFF0000FFu));
  // Red 0xFF * 0x80 + 127 = 32767, / 255 = 0x80. Blue 0xFF * 0x7F + 127 = 32512, / 255 = 0x7F.
  EXPECT_EQ(ModelOver(0x80FF0000u, 0xFF0000FFu), 0xBF80007Fu);  // alpha blends too
}

TEST_F(Blending, AlphaDisablePassesTheDiffuseAlpha) {
  d3dtest::SetEngineStates(device_);
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  device_->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  // Colour and alpha both come from the diffuse 0x40FF8000; the white texture is ignored.
  EXPECT_EQ(DrawOver(0xFFFFFFFFu, 0xFF000000u, 0x40FF8000u), ModelOver(0x40FF8000u, 0xFF000000u));
}

TEST_F(DeviceFixture, ClearWritesExactlyAndClipsItsRectangles) {
  d3dtest::SetEngineStates(device_);  // blending on: Clear must ignore it
  IDirect3DTexture9* target = d3dtest::MakeTexture(device_, 6, 4, D3DPOOL_DEFAULT, D3DUSAGE_RENDERTARGET,
                                                   [](int, int) { return 0xFFFFFFFFu; });
  IDirect3DSurface9* level = nullptr;
  target->GetSurfaceLevel(0, &level);
  ASSERT_EQ(device_->SetRenderTarget(0, level), D3D_OK);
  // The first rectangle clips to x < 2, y < 2; the second to x >= 4, y >= 3, only the last row of
  // the 6 x 4 target.
  D3DRECT rects[2] = {{-2, -1, 2, 2}, {4, 3, 9, 9}};
  ASSERT_EQ(device_->Clear(2, rects, D3DCLEAR_TARGET, 0x00000000u, 1.0f, 0), D3D_OK);
  // A count of 1 with no rectangles is refused and must change nothing.
  ASSERT_EQ(device_->Clear(1, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3DERR_INVALIDCALL);
  std::vector<uint32_t> got = d3dtest::ReadTexture(device_, target);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) {
      bool cleared = (x < 2 && y < 2) || (x >= 4 && y >= 3);
      EXPECT_EQ(got[y * 6 + x], cleared ? 0u : 0xFFFFFFFFu) << x << "," << y;
    }
  // Alpha 0x80 is written exactly, not blended.
  ASSERT_EQ(device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0x80402010u, 1.0f, 0), D3D_OK);
  for (uint32_t p : d3dtest::ReadTexture(device_, target)) EXPECT_EQ(p, 0x80402010u);
  level->Release();
  target->Release();
}

TEST_F(DeviceFixture, IndexedStripsDrawEachQuadOfTheBatch) {
  // Two fills through one buffer, as the engine's fill batch does.
  struct V {
    // The layout used with FVF 0x144 below.
    float x, y, z, rhw;
    DWORD c;
    float u, v;
  };
  // Corners are shifted by half a pixel so edges fall between pixel centres, covering pixels x to
  // x + w - 1. The order top-left, bottom-left, top-right, bottom-right makes two triangles as a
  // strip.
  auto quad = [](V* out, float x, float y, float w, float h, DWORD c) {
    out[0] = {x - 0.5f, y - 0.5f, 0, 1, c, 0, 0};
    out[1] = {x - 0.5f, y + h - 0.5f, 0, 1, c, 0, 0};
    out[2] = {x + w - 0.5f, y - 0.5f, 0, 1, c, 0, 0};
    out[3] = {x + w - 0.5f, y + h - 0.5f, 0, 1, c, 0, 0};
  };
  IDirect3DVertexBuffer9* vb = nullptr;
  IDirect3DIndexBuffer9* ib = nullptr;
  ASSERT_EQ(
      device_->CreateVertexBuffer(8 * sizeof(V), D3DUSAGE_WRITEONLY, 0x144, D3DPOOL_MANAGED, &vb, nullptr),
      D3D_OK);
  // 16 bytes hold 8 sixteen-bit indices, 0 to 7 in order.
  ASSERT_EQ(device_->CreateIndexBuffer(16, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &ib, nullptr),
            D3D_OK);
  void* data;
  vb->Lock(0, 0, &data, 0);
  quad(static_cast<V*>(data), 1, 1, 2, 3, 0xFF00FF00u);
  quad(static_cast<V*>(data) + 4, 10, 5, 3, 2, 0xFFFF0000u);
  vb->Unlock();
  ib->Lock(0, 0, &data, 0);
  for (uint16_t i = 0; i < 8; ++i) static_cast<uint16_t*>(data)[i] = i;
  ib->Unlock();
  d3dtest::SetEngineStates(device_);
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  device_->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_DISABLE);
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  device_->SetStreamSource(0, vb, 0, sizeof(V));
  device_->SetIndices(ib);
  device_->SetFVF(0x144);
  // Drawing outside BeginScene / EndScene is refused.
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 0, 4, 0, 2),
            D3DERR_INVALIDCALL);  // no scene
  device_->BeginScene();
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 0, 4, 0, 2), D3D_OK);
  // Indices 4 to 7, the second quad, with vertex range 4 to 7.
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 4, 4, 4, 2), D3D_OK);
  // Start index 6 with two triangles needs indices 6 to 9, but only 8 exist.
  EXPECT_EQ(device_->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 4, 4, 6, 2),
            D3DERR_INVALIDCALL);  // past the end
  device_->EndScene();
  device_->SetStreamSource(0, nullptr, 0, 0);
  device_->SetIndices(nullptr);
  vb->Release();
  ib->Release();
  std::vector<uint32_t> got = d3dtest::ReadBackBuffer(device_);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 16; ++x) {
      uint32_t want = 0xFF000000u;
      if (x >= 1 && x < 3 && y >= 1 && y < 4) want = 0xFF00FF00u;
      if (x >= 10 && x < 13 && y >= 5 && y < 7) want = 0xFFFF0000u;
      EXPECT_EQ(got[y * 16 + x], want) << x << "," << y;
    }
}

// Texel (2, 3) changed to 0x80FF0000 over 0xFF0000FF blends to this.
constexpr uint32_t kChangedOverBackground = 0xFF80007Fu;
constexpr uint32_t kGreen = 0xFF00FF00u;

// A texture modulated by the vertex colour in every channel and blended, as
// sprites and text draw: each covered pixel is the texel times the colour,
// (t * c + 127) / 255 per channel, over the background; wide enough for whole
// vector blocks, a clear row and a remainder.
TEST_F(DeviceFixture, ModulatedBlendedQuadsFollowTheRuleInEveryPixel) {
  d3dtest::SetEngineStates(device_);
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device_->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device_->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
  auto texel = [](int x, int y) {
    // Row 1 and every fourth diagonal get alpha 0, so fully transparent texels fall among partly
    // opaque ones in each row.
    uint32_t a = y == 1 || (x + y) % 4 == 0 ? 0 : static_cast<uint32_t>(x * 23 + y * 50) & 0xFF;
    return a << 24 | static_cast<uint32_t>(x * 29 & 0xFF) << 16 | static_cast<uint32_t>(y * 77) << 8 | 0xC5;
  };
  // Source x = 3 and an equal-size destination at (1, 2) make pixel (x, y) take texel (x + 2, y -
  // 2).
  IDirect3DTexture9* texture = d3dtest::MakeTexture(device_, 20, 4, D3DPOOL_MANAGED, 0, texel);
  auto modulate = [](uint32_t t, uint32_t c) {
    uint32_t out = 0;
    for (int ch = 0; ch < 32; ch += 8) out |= ((((t >> ch) & 0xFF) * ((c >> ch) & 0xFF) + 127) / 255) << ch;
    return out;
  };
  // Near-white, a mixed half-alpha colour, plain white and zero alpha; with zero alpha nothing may
  // change.
  for (uint32_t colour : {0xFFFAFAFAu, 0x80FF4001u, 0xFFFFFFFFu, 0x00FFFFFFu}) {
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0);
    device_->BeginScene();
    EXPECT_EQ(d3dtest::DrawQuad(device_, texture, 1, 2, 13, 4, 3, 0, 13, 4, colour), D3D_OK);
    device_->EndScene();
    std::vector<uint32_t> got = d3dtest::ReadBackBuffer(device_);
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 16; ++x) {
        bool inside = x >= 1 && x < 14 && y >= 2 && y < 6;
        // Alpha is forced to 0xFF to match how back-buffer reads come back.
        uint32_t want = inside ? ModelOver(modulate(texel(x + 2, y - 2), colour), kBackground) | 0xFF000000u
                               : kBackground;
        EXPECT_EQ(got[y * 16 + x], want) << std::hex << colour << std::dec << " at " << x << "," << y;
      }
  }
  texture->Release();
}

// A texture drawn while all opaque, then changed in one of the ways a
// texture's texels change; the next draw must blend the changed texel.
struct TexelChange {
  const char* name;
  // Selects a default-pool render-target texture instead of a managed one.
  bool renderTarget;
  // Makes texel (2, 3) 0x80FF0000; the texture stays locked when leavesLock.
  void (*change)(IDirect3DDevice9* device, IDirect3DTexture9* texture);
  bool leavesLock;
};

// Locks the texture, draws it while locked when asked, then writes the texel.
void WriteTexel(IDirect3DDevice9* device, IDirect3DTexture9* texture, bool drawWhileLocked) {
  D3DLOCKED_RECT lr;
  ASSERT_EQ(texture->LockRect(0, &lr, nullptr, 0), D3D_OK);
  if (drawWhileLocked) {
    device->BeginScene();
    EXPECT_EQ(d3dtest::DrawQuad(device, texture, 0, 0, 8, 6, 0, 0, 8, 6), D3D_OK);
    device->EndScene();
  }
  // Row 3 is reached through the pitch, then column 2 as a 32-bit pixel.
  reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + 3 * lr.Pitch)[2] = 0x80FF0000u;
}

void LockWriteUnlock(IDirect3DDevice9* device, IDirect3DTexture9* texture) {
  WriteTexel(device, texture, false);
  texture->UnlockRect(0);
}

// The lock stays open through the second draw; the test unlocks it.
void DrawThenWriteUnderOpenLock(IDirect3DDevice9* device, IDirect3DTexture9* texture) {
  WriteTexel(device, texture, true);
}

void DrawThenWriteThenUnlock(IDirect3DDevice9* device, IDirect3DTexture9* texture) {
  WriteTexel(device, texture, true);
  texture->UnlockRect(0);
}

// Clears only texel (2, 3) through the texture's own surface, then makes the back buffer the
// target again.
void ClearAsTarget(IDirect3DDevice9* device, IDirect3DTexture9* texture) {
  IDirect3DSurface9 *level = nullptr, *bb = nullptr;
  texture->GetSurfaceLevel(0, &level);
  device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &bb);
  ASSERT_EQ(device->SetRenderTarget(0, level), D3D_OK);
  D3DRECT r{2, 3, 3, 4};
  ASSERT_EQ(device->Clear(1, &r, D3DCLEAR_TARGET, 0x80FF0000u, 1.0f, 0), D3D_OK);
  device->SetRenderTarget(0, bb);
  bb->Release();
  level->Release();
}

// Copies a 1 x 1 system-memory pixel into (2, 3); UpdateSurface needs a default-pool destination,
// hence renderTarget.
void UpdateFromSystem(IDirect3DDevice9* device, IDirect3DTexture9* texture) {
  IDirect3DSurface9 *system = nullptr, *level = nullptr;
  ASSERT_EQ(device->CreateOffscreenPlainSurface(1, 1, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &system, nullptr),
            D3D_OK);
  D3DLOCKED_RECT lr;
  system->LockRect(&lr, nullptr, 0);
  *static_cast<uint32_t*>(lr.pBits) = 0x80FF0000u;
  system->UnlockRect();
  texture->GetSurfaceLevel(0, &level);
  POINT at{2, 3};
  EXPECT_EQ(device->UpdateSurface(system, nullptr, level, &at), D3D_OK);
  level->Release();
  system->Release();
}

class TexelChanges : public DeviceFixture, public ::testing::WithParamInterface<TexelChange> {
 protected:
  // Draws the whole 8 x 6 texture one to one at the origin over the background.
  std::vector<uint32_t> DrawAndRead(IDirect3DTexture9* texture) {
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0);
    device_->BeginScene();
    EXPECT_EQ(d3dtest::DrawQuad(device_, texture, 0, 0, 8, 6, 0, 0, 8, 6), D3D_OK);
    device_->EndScene();
    std::vector<uint32_t> got = d3dtest::ReadBackBuffer(device_);
    return got;
  }
};

TEST_P(TexelChanges, TheNextDrawBlendsTheChangedTexel) {
  const TexelChange c = GetParam();
  d3dtest::SetEngineStates(device_);
  IDirect3DTexture9* texture =
      d3dtest::MakeTexture(device_, 8, 6, c.renderTarget ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED,
                           c.renderTarget ? D3DUSAGE_RENDERTARGET : 0, [](int, int) { return kGreen; });
  // The first draw uses the texture while all opaque, so the change below happens after the device
  // has already drawn it.
  EXPECT_EQ(DrawAndRead(texture)[3 * 16 + 2], kGreen);
  c.change(device_, texture);
  std::vector<uint32_t> got = DrawAndRead(texture);
  // Unlocked only after the second draw, and before Release.
  if (c.leavesLock) texture->UnlockRect(0);
  texture->Release();
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(got[y * 16 + x], x == 2 && y == 3 ? kChangedOverBackground : kGreen) << x << "," << y;
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TexelChanges,
    ::testing::Values(TexelChange{"lock_write_unlock", false, LockWriteUnlock, false},
                      TexelChange{"written_under_open_lock", false, DrawThenWriteUnderOpenLock, true},
                      TexelChange{"drawn_while_locked_then_unlocked", false, DrawThenWriteThenUnlock, false},
                      TexelChange{"cleared_as_target", true, ClearAsTarget, false},
                      TexelChange{"updated_from_system", true, UpdateFromSystem, false}),
    [](const ::testing::TestParamInfo<TexelChange>& info) { return std::string(info.param.name); });

// Opaque and translucent rows mixed, read in order and mirrored: opaque rows
// give their texels, translucent ones blend, whatever the runs.
TEST_F(DeviceFixture, RowsOfMixedOpacityEachFollowTheRule) {
  d3dtest::SetEngineStates(device_);
  auto translucent = [](int y) { return y == 1 || y == 4 || y == 5; };
  // Rows 1, 4 and 5 are translucent red; the other rows are opaque coordinate colours.
  IDirect3DTexture9* texture = d3dtest::MakeTexture(device_, 8, 6, D3DPOOL_MANAGED, 0, [&](int x, int y) {
    return translucent(y) ? 0x80FF0000u : 0xFF000000u | static_cast<uint32_t>(y) << 8 | x;
  });
  for (bool mirrored : {false, true}) {
    device_->Clear(0, nullptr, D3DCLEAR_TARGET, kBackground, 1.0f, 0);
    device_->BeginScene();
    // Mirrored, sy = 6 and sh = -6 give ModelTexel(6, -6, i, 6, 6) = 5 - i: pixel row 0 takes
    // texel row 5.
    EXPECT_EQ(d3dtest::DrawQuad(device_, texture, 1, 2, 8, 6, 0, mirrored ? 6 : 0, 8, mirrored ? -6 : 6),
              D3D_OK);
    device_->EndScene();
    std::vector<uint32_t> got = d3dtest::ReadBackBuffer(device_);
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 8; ++x) {
        int ty = mirrored ? 5 - y : y;
        uint32_t want =
            translucent(ty) ? kChangedOverBackground : 0xFF000000u | static_cast<uint32_t>(ty) << 8 | x;
        // Offset by the quad's position (1, 2).
        EXPECT_EQ(got[(y + 2) * 16 + x + 1], want) << (mirrored ? "mirrored " : "") << x << "," << y;
      }
  }
  texture->Release();
}

}  // namespace
