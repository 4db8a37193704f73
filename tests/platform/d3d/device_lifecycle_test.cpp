// Device queries, resource rules, presentation and device loss.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "d3d_test_support.h"
#include "platform/d3d/headless_present_sink.h"
#include "platform/d3d/image_decoder.h"
#include "tests/support/temp_folder.h"

namespace {

using d3dtest::DeviceFixture;

// Every check reads a fixed answer: one adapter, 4096-texel sides, two texture stages and a 60 Hz
// X8R8G8B8 desktop mode.
TEST(Direct3D9, AnswersWithTheFixedCapabilities) {
  // An SDK version other than D3D_SDK_VERSION is refused with a null interface, not an error code.
  EXPECT_EQ(Direct3DCreate9(31), nullptr);
  IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
  ASSERT_NE(d3d, nullptr);
  // With a single adapter, the identifier query for adapter 1 further down is expected to fail.
  EXPECT_EQ(d3d->GetAdapterCount(), 1u);
  D3DCAPS9 caps;
  ASSERT_EQ(d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps), D3D_OK);
  EXPECT_EQ(caps.MaxTextureWidth, 4096u);
  EXPECT_EQ(caps.MaxTextureHeight, 4096u);
  EXPECT_EQ(caps.MaxTextureBlendStages, 2u);
  EXPECT_EQ(caps.MaxSimultaneousTextures, 2u);
  EXPECT_TRUE(caps.Caps2 & D3DCAPS2_DYNAMICTEXTURES);
  EXPECT_TRUE(caps.Caps3 & D3DCAPS3_ALPHA_FULLSCREEN_FLIP_OR_DISCARD);
  // By default the caps claim neither power-of-two nor square-only textures, so non-square sizes
  // such as 640x480 are allowed.
  EXPECT_FALSE(caps.TextureCaps & (D3DPTEXTURECAPS_POW2 | D3DPTEXTURECAPS_SQUAREONLY));
  // The switch is set through a static call rather than through d3d, so it is not released with
  // the interface; ResetAll puts it back before the test moves on.
  DeviceTestSwitches::SetExtraTextureCaps(D3DPTEXTURECAPS_POW2);
  d3d->GetDeviceCaps(0, D3DDEVTYPE_HAL, &caps);
  EXPECT_TRUE(caps.TextureCaps & D3DPTEXTURECAPS_POW2);
  DeviceTestSwitches::ResetAll();
  D3DADAPTER_IDENTIFIER9 id;
  ASSERT_EQ(d3d->GetAdapterIdentifier(0, 0, &id), D3D_OK);
  EXPECT_STRNE(id.Description, "");
  EXPECT_EQ(d3d->GetAdapterIdentifier(1, 0, &id), D3DERR_INVALIDCALL);
  D3DDISPLAYMODE mode;
  ASSERT_EQ(d3d->GetAdapterDisplayMode(0, &mode), D3D_OK);
  // The desktop format is the one a windowed device's D3DFMT_UNKNOWN back buffer resolves to in
  // the next test.
  EXPECT_EQ(mode.RefreshRate, 60u);
  EXPECT_EQ(mode.Format, D3DFMT_X8R8G8B8);
  // A count of 0 shows nothing in this test kept a reference to the interface.
  EXPECT_EQ(d3d->Release(), 0u);
}

// Every row uses X8R8G8B8 as both adapter and resource format, so only usage and resource type
// vary; supported, not available and invalid call are three distinct outcomes.
TEST(Direct3D9, CheckDeviceFormatTable) {
  IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
  struct Row {
    DWORD usage;
    D3DRESOURCETYPE type;
    HRESULT want;
  } rows[] = {{D3DUSAGE_RENDERTARGET, D3DRTYPE_TEXTURE, D3D_OK},
              {D3DUSAGE_DYNAMIC, D3DRTYPE_TEXTURE, D3D_OK},
              {D3DUSAGE_RENDERTARGET, D3DRTYPE_SURFACE, D3D_OK},
              {D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, D3DERR_NOTAVAILABLE},
              {D3DUSAGE_AUTOGENMIPMAP, D3DRTYPE_TEXTURE, D3DERR_NOTAVAILABLE},
              {D3DUSAGE_WRITEONLY, D3DRTYPE_TEXTURE, D3DERR_INVALIDCALL}};
  // The usage and type are streamed so that a failing row can be identified in the output.
  for (const Row& r : rows)
    EXPECT_EQ(d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, r.usage, r.type, D3DFMT_X8R8G8B8),
              r.want)
        << r.usage << " " << r.type;
  d3d->Release();
}

// A second device with zero back-buffer size and D3DFMT_UNKNOWN, created beside the fixture's own
// device.
TEST_F(DeviceFixture, WindowedBackBufferTakesTheClientSize) {
  D3DPRESENT_PARAMETERS p{};
  p.Windowed = TRUE;
  p.SwapEffect = D3DSWAPEFFECT_DISCARD;
  p.BackBufferFormat = D3DFMT_UNKNOWN;
  IDirect3DDevice9* windowed = nullptr;
  // On success CreateDevice writes the chosen size and format back into p, which is why p is read
  // after the call.
  ASSERT_EQ(
      d3d_->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &p, &windowed),
      D3D_OK);
  EXPECT_EQ(p.BackBufferWidth, 640u);
  EXPECT_EQ(p.BackBufferHeight, 480u);
  EXPECT_EQ(p.BackBufferFormat, D3DFMT_X8R8G8B8);
  EXPECT_EQ(windowed->SetDialogBoxMode(TRUE), D3DERR_INVALIDCALL);  // back buffer not lockable
  // The fixture's device passes where the windowed one fails, so the difference lies in its
  // presentation parameters.
  EXPECT_EQ(device_->SetDialogBoxMode(TRUE), D3D_OK);
  // Shifting by 20 turns bytes into MiB, so any value from 256 MiB up to just under 257 MiB
  // passes.
  EXPECT_EQ(windowed->GetAvailableTextureMem() >> 20, 256u);
  EXPECT_EQ(windowed->Release(), 0u);
}

TEST_F(DeviceFixture, ResourceRulesOfTheDefaultPool) {
  IDirect3DTexture9* t = nullptr;
  // Render-target usage is refused in the managed pool; the next two refusals cover the size limit
  // and dynamic usage.
  EXPECT_EQ(
      device_->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr),
      D3DERR_INVALIDCALL);
  // 4097 is one texel past MaxTextureWidth.
  EXPECT_EQ(device_->CreateTexture(4097, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr),
            D3DERR_INVALIDCALL);
  // Dynamic usage is refused in the managed pool even though the caps advertise dynamic textures.
  EXPECT_EQ(device_->CreateTexture(8, 8, 1, D3DUSAGE_DYNAMIC, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr),
            D3DERR_INVALIDCALL);
  // Level 0 of this 8x4 default-pool render target is the destination of the updates below, and it
  // cannot be locked.
  ASSERT_EQ(
      device_->CreateTexture(8, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &t, nullptr),
      D3D_OK);
  D3DLOCKED_RECT lr;
  EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), D3DERR_INVALIDCALL);  // read through GetRenderTargetData
  IDirect3DSurface9* small = nullptr;
  ASSERT_EQ(device_->CreateOffscreenPlainSurface(4, 4, D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, &small, nullptr),
            D3D_OK);
  IDirect3DSurface9* level = nullptr;
  t->GetSurfaceLevel(0, &level);
  EXPECT_EQ(device_->GetRenderTargetData(level, small), D3DERR_INVALIDCALL);  // size differs
  // part covers source texels x 1..2 and y 1..2, with right and bottom exclusive; placed at (6, 2)
  // in the 8x4 level, it fills x 6..7, y 2..3 exactly.
  RECT part{1, 1, 3, 3};
  POINT at{6, 2};
  ASSERT_EQ(small->LockRect(&lr, nullptr, 0), D3D_OK);
  // Texel (x, y) holds 0x11000000 * (y * 4 + x), so copied texels can be traced back to their
  // source; the largest, index 15, is 0xFF000000, so no product overflows. Rows are addressed
  // through lr.Pitch because a locked row may be wider than 4 texels.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x)
      reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch)[x] =
          0x11000000u * (y * 4 + x);
  EXPECT_EQ(device_->UpdateSurface(small, &part, level, &at), D3DERR_INVALIDCALL);  // still locked
  small->UnlockRect();
  // The same copy succeeds once the source is unlocked.
  EXPECT_EQ(device_->UpdateSurface(small, &part, level, &at), D3D_OK);
  EXPECT_EQ(device_->UpdateSurface(level, nullptr, small, nullptr), D3DERR_INVALIDCALL);  // wrong way round
  // The result is row-major with 8 texels per row, so texel (x, y) is at index y * 8 + x.
  std::vector<uint32_t> got = d3dtest::ReadTexture(device_, t);
  // Destination (6, 2) receives source (1, 1), index 1 * 4 + 1 = 5.
  EXPECT_EQ(got[2 * 8 + 6], 0x11000000u * 5);
  // Destination (7, 3) receives source (2, 2), index 2 * 4 + 2 = 10.
  EXPECT_EQ(got[3 * 8 + 7], 0x11000000u * 10);
  // (5, 2) lies just left of the copied area and reads as 0.
  EXPECT_EQ(got[2 * 8 + 5], 0u);
  EXPECT_EQ(device_->SetRenderTarget(0, small), D3DERR_INVALIDCALL);  // not a render target
  // Index 1 is refused even for a surface that really is a render target.
  EXPECT_EQ(device_->SetRenderTarget(1, level), D3DERR_INVALIDCALL);
  // The surface level shares the texture's references.
  EXPECT_EQ(level->Release(), 1u);
  // The texture reaching 0 also frees the level, whose count was the texture's.
  EXPECT_EQ(t->Release(), 0u);
  EXPECT_EQ(small->Release(), 0u);
}

// With POW2 added, each side must be a power of two: 640x480 fails, while 1024x512 passes because
// square shapes are still not required.
TEST_F(DeviceFixture, PowerOfTwoSwitchRefusesOtherSizes) {
  DeviceTestSwitches::SetExtraTextureCaps(D3DPTEXTURECAPS_POW2);
  IDirect3DTexture9* t = nullptr;
  EXPECT_EQ(device_->CreateTexture(640, 480, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr),
            D3DERR_INVALIDCALL);
  ASSERT_EQ(device_->CreateTexture(1024, 512, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t, nullptr), D3D_OK);
  t->Release();
}

// Scenes do not nest: EndScene without an open scene and a second BeginScene are both refused, and
// so is Present while a scene is open.
TEST_F(DeviceFixture, SceneAndPresentOrder) {
  EXPECT_EQ(device_->EndScene(), D3DERR_INVALIDCALL);
  ASSERT_EQ(device_->BeginScene(), D3D_OK);
  EXPECT_EQ(device_->BeginScene(), D3DERR_INVALIDCALL);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
  ASSERT_EQ(device_->EndScene(), D3D_OK);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

// The game's restore path: Present reports the loss, TestCooperativeLevel
// says the device may be reset, Reset waits until the caller has let go of
// every default-pool resource and the back buffer.
TEST_F(DeviceFixture, LostDeviceComesBackThroughReset) {
  // The texture is 2x2, so index 3 read after Reset is its last texel, (1, 1).
  IDirect3DTexture9* managed =
      d3dtest::MakeTexture(device_, 2, 2, D3DPOOL_MANAGED, 0, [](int, int) { return 0x12345678u; });
  IDirect3DTexture9* target = nullptr;
  ASSERT_EQ(device_->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target,
                                   nullptr),
            D3D_OK);
  IDirect3DSurface9* level = nullptr;
  target->GetSurfaceLevel(0, &level);
  device_->SetRenderTarget(0, level);
  // After this release only the texture pointer, the render-target binding and the back buffer
  // remain for the first Reset to reject.
  level->Release();
  IDirect3DSurface9* bb = nullptr;
  // bb is released only after the second refused Reset, so that refusal is caused by the back
  // buffer alone.
  device_->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &bb);

  EXPECT_EQ(device_->TestCooperativeLevel(), D3D_OK);
  // The switch loses the device at the next Present; the loss then persists, so the second Present
  // reports it as well.
  DeviceTestSwitches::LoseDeviceOnNextPresent();
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  // DEVICENOTRESET rather than DEVICELOST: the loss is not held, so the caller may attempt Reset
  // now.
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);

  EXPECT_EQ(device_->Reset(&params_), D3DERR_INVALIDCALL);  // render-target texture and back buffer held
  EXPECT_EQ(target->Release(), 0u);                         // still bound as render target: kept alive
  EXPECT_EQ(device_->Reset(&params_), D3DERR_INVALIDCALL);  // back buffer held
  // A refused Reset leaves the device waiting for a Reset.
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  EXPECT_EQ(bb->Release(), 0u);
  // With the render-target texture and the back buffer both released, Reset succeeds and Present
  // works again.
  ASSERT_EQ(device_->Reset(&params_), D3D_OK);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3D_OK);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  DWORD value;
  device_->GetRenderState(D3DRS_ALPHABLENDENABLE, &value);
  EXPECT_EQ(value, 0u);                                      // states back to their defaults
  EXPECT_EQ(d3dtest::LockTexture(managed)[3], 0x12345678u);  // managed textures survive
  managed->Release();
}

// While the loss is held, Present, TestCooperativeLevel and Reset all report DEVICELOST; once
// released, the device moves to DEVICENOTRESET and Reset then succeeds.
TEST_F(DeviceFixture, HeldLossKeepsTheDeviceNotReady) {
  DeviceTestSwitches::HoldDeviceLost(true);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICELOST);
  EXPECT_EQ(device_->Reset(&params_), D3DERR_DEVICELOST);
  DeviceTestSwitches::HoldDeviceLost(false);
  EXPECT_EQ(device_->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  EXPECT_EQ(device_->Reset(&params_), D3D_OK);
  EXPECT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

// Reference model of source-over blending by source alpha a, rounded to nearest in each byte,
// alpha included. Example: a = 0x80, source 0xFF over 0x40 gives (255 * 128 + 64 * 127 + 127) /
// 255 = 40895 / 255 = 160.
uint32_t ModelOver(uint32_t s, uint32_t d) {
  uint32_t a = s >> 24, out = 0;
  for (int ch = 0; ch < 32; ch += 8)
    out |= ((((s >> ch) & 0xFF) * a + ((d >> ch) & 0xFF) * (255 - a) + 127) / 255) << ch;
  return out;
}

// A frame composed from a clear, a clear of a rectangle, a scaled texture
// and a half-transparent texture-factor fill, presented headless.
TEST_F(DeviceFixture, PresentsAComposedFrameToTheHeadlessSink) {
  // The fixture's device is torn down and replaced by a 64x48 one, so the frame stays small enough
  // to compare pixel by pixel.
  TearDown();
  CreateDevice(64, 48, D3DFMT_X8R8G8B8);
  HeadlessPresentSink& sink = HeadlessPresentSink::Instance();
  // The sink is reached through Instance(), so frames from earlier presents are cleared before
  // they can be counted.
  sink.Clear();
  d3dtest::SetEngineStates(device_);
  // Texel (x, y) has red x * 32, green y * 40 and blue 0x80; the maxima, 7 * 32 = 224 and 5 * 40 =
  // 200, stay within a byte.
  IDirect3DTexture9* texture = d3dtest::MakeTexture(device_, 8, 6, D3DPOOL_MANAGED, 0, [](int x, int y) {
    return 0xFF000000u | static_cast<uint32_t>(x * 32) << 16 | static_cast<uint32_t>(y * 40) << 8 | 0x80;
  });
  // Both clears run before BeginScene and still appear in the presented frame.
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF203040u, 1.0f, 0);
  // Right and bottom are exclusive: 24x16 pixels at x 4..27, y 4..19, the same bounds the expected
  // frame uses.
  D3DRECT red{4, 4, 28, 20};
  device_->Clear(1, &red, D3DCLEAR_TARGET, 0xFFFF0000u, 1.0f, 0);
  device_->BeginScene();
  // The 16x12 quad at (30, 10) doubles the 8x6 texture, so each texel covers a 2x2 block.
  ASSERT_EQ(d3dtest::DrawQuad(device_, texture, 30, 10, 16, 12, 0, 0, 8, 6), D3D_OK);
  // White with alpha 0x80, selected as both colour and alpha at stage 0, so the second quad's
  // texture contributes nothing.
  device_->SetRenderState(D3DRS_TEXTUREFACTOR, 0x80FFFFFFu);
  device_->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
  device_->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  device_->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  device_->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
  // A full-width band covering y 30..39, blended over everything drawn before it.
  ASSERT_EQ(d3dtest::DrawQuad(device_, texture, 0, 30, 64, 10, 0, 0, 1, 1), D3D_OK);
  device_->EndScene();
  ASSERT_EQ(device_->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
  texture->Release();

  // The expected frame is built in draw order, each later layer overwriting earlier ones, stored
  // row-major at y * 64 + x.
  std::vector<uint32_t> want(64 * 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) {
      uint32_t p = 0xFF203040u;
      if (x >= 4 && x < 28 && y >= 4 && y < 20) p = 0xFFFF0000u;
      // Example: pixel (33, 13) maps to texel (1, 1), giving 0xFF000000 | 32 << 16 | 40 << 8 |
      // 0x80 = 0xFF202880.
      if (x >= 30 && x < 46 && y >= 10 && y < 22)
        p = 0xFF000000u | static_cast<uint32_t>((x - 30) / 2 * 32) << 16 |
            static_cast<uint32_t>((y - 10) / 2 * 40) << 8 | 0x80;
      // The back buffer is X8R8G8B8, so alpha is forced to 0xFF. Over the background 0xFF203040,
      // red becomes (255 * 128 + 32 * 127 + 127) / 255 = 144.
      if (y >= 30 && y < 40) p = ModelOver(0x80FFFFFFu, p) | 0xFF000000u;
      want[y * 64 + x] = p;
    }
  // Exactly one Present has reached the sink since Clear.
  EXPECT_EQ(sink.frameCount(), 1);
  ASSERT_EQ(sink.width(), 64);
  ASSERT_EQ(sink.height(), 48);
  EXPECT_EQ(sink.Checksum(), HeadlessPresentSink::ChecksumOf(want));
  EXPECT_EQ(sink.Frame(), want);

  // The same frame as a PNG a person can open, beside the test.
  TempFolder folder;
  // The PNG is read back under the same relative name and decoded with the renderer's own decoder;
  // it must give back the exact pixels, so the file has to be lossless.
  ASSERT_TRUE(sink.WritePng("present_composed_frame.png"));
  std::ifstream in("present_composed_frame.png", std::ios::binary);
  // The extra parentheses keep this from being parsed as a function declaration.
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  DecodedImage image;
  ASSERT_TRUE(ImageDecoder::Decode(bytes, image));
  EXPECT_EQ(image.argb, want);
}

// Channels are narrowed when stored in a 5-6-5 back buffer and widened again when presented,
// losing precision along the way.
TEST_F(DeviceFixture, SixteenBitBackBufferStoresPackedChannels) {
  TearDown();
  CreateDevice(4, 2, D3DFMT_R5G6B5);
  d3dtest::SetEngineStates(device_);
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF8040u, 1.0f, 0);
  // raw[0] is compared with a packed 5-6-5 value, so this reads the stored bits rather than ARGB.
  std::vector<uint32_t> raw = d3dtest::ReadBackBuffer(device_);
  // c * max / 255: red 31, green 128 * 63 / 255 = 31, blue 64 * 31 / 255 = 7.
  EXPECT_EQ(raw[0], (31u << 11) | (31u << 5) | 7u);
  // The sink is cleared so that Frame() holds only the present below.
  HeadlessPresentSink::Instance().Clear();
  // Worked through: red 31 gives (31 * 255 + 15) / 31 = 255, green 31 gives (31 * 255 + 31) / 63 =
  // 125 = 0x7D, and blue 7 gives (7 * 255 + 15) / 31 = 58 = 0x3A, so 0x80 comes back as 0x7D.
  device_->Present(nullptr, nullptr, nullptr, nullptr);
  // (v * 255 + max / 2) / max on the way out.
  EXPECT_EQ(HeadlessPresentSink::Instance().Frame()[0], 0xFFFF7D3Au);
}

}  // namespace
