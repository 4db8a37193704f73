// ID3DXSprite: queued rectangles drawn at End, states put back.
#include <gtest/gtest.h>

#include "d3d_test_support.h"
#include "platform/d3d/d3dx9.h"

namespace {

using d3dtest::DeviceFixture;

// The sprite must draw its queue in order, modulate each texel by its colour, and afterwards
// restore the device states it changed.
TEST_F(DeviceFixture, SpriteDrawsModulatedRectanglesInQueueOrder) {
  d3dtest::SetEngineStates(device_);
  // Blending is switched off before Begin, so the check after End shows the sprite put this value
  // back.
  device_->SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  // As the expected values show, texel (x, y) has green y and blue x; texel (2, 1), for example,
  // is 0xFF000102.
  IDirect3DTexture9* texture = d3dtest::MakeCoordTexture(device_, 8, 6);
  IDirect3DTexture9* half =
      d3dtest::MakeTexture(device_, 2, 2, D3DPOOL_MANAGED, 0, [](int, int) { return 0x80FFFFFFu; });
  ID3DXSprite* sprite = nullptr;
  ASSERT_EQ(D3DXCreateSprite(device_, &sprite), D3D_OK);
  device_->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u, 1.0f, 0);
  device_->BeginScene();
  EXPECT_EQ(sprite->Draw(texture, nullptr, nullptr, nullptr, 0xFFFFFFFF),
            D3DERR_INVALIDCALL);  // before Begin
  ASSERT_EQ(sprite->Begin(D3DXSPRITE_ALPHABLEND | D3DXSPRITE_SORT_TEXTURE), D3D_OK);
  // The centre (1, 1) is subtracted from at (4, 5), so the part's top-left lands at (3, 4).
  RECT part{2, 1, 5, 3};
  D3DXVECTOR3 at{4, 5, 0};
  D3DXVECTOR3 centre{1, 1, 0};
  ASSERT_EQ(sprite->Draw(texture, &part, &centre, &at, 0xFFFFFFFF), D3D_OK);
  D3DXVECTOR3 over{3, 4, 0};
  // The 2x2 texture, white at alpha 0x80, times 0xFF0000FF gives a source of 0x800000FF, drawn
  // with its top-left at (3, 4).
  ASSERT_EQ(sprite->Draw(half, nullptr, nullptr, &over, 0xFF0000FF), D3D_OK);
  ASSERT_EQ(sprite->End(), D3D_OK);
  device_->EndScene();

  std::vector<uint32_t> got = d3dtest::ReadBackBuffer(device_);
  // First sprite: texels (2..4, 1..2) at (3..5, 4..5).
  EXPECT_EQ(got[4 * 16 + 5], 0xFF000104u);
  // Screen (5, 5) shows texel (4, 2).
  EXPECT_EQ(got[5 * 16 + 5], 0xFF000204u);
  // Screen (2, 4) lies left of the sprite and keeps the clear colour.
  EXPECT_EQ(got[4 * 16 + 2], 0xFF000000u);
  // Second sprite, white * blue at half alpha, blended over the first.
  uint32_t under = 0xFF000102u;  // texel (2, 1), the first sprite's top-left at (3, 4)
  uint32_t want = 0;
  uint32_t src = 0x800000FFu;
  // The same rounding as the blend model with a = 0x80: blue gives (255 * 128 + 2 * 127 + 127) /
  // 255 = 129 = 0x81, and green (1 * 127 + 127) / 255 = 0.
  for (int ch = 0; ch < 32; ch += 8)
    want |= ((((src >> ch) & 0xFF) * 0x80 + ((under >> ch) & 0xFF) * 0x7F + 127) / 255) << ch;
  EXPECT_EQ(got[4 * 16 + 3], want | 0xFF000000u);  // an X8R8G8B8 back buffer keeps alpha 0xFF
  EXPECT_EQ(got[6 * 16 + 3], 0xFF000000u);         // below both

  // States read after End must be those set before Begin: blending off, colour argument 2 diffuse.
  DWORD blend, colorArg2;
  device_->GetRenderState(D3DRS_ALPHABLENDENABLE, &blend);
  device_->GetTextureStageState(0, D3DTSS_COLORARG2, &colorArg2);
  EXPECT_EQ(blend, static_cast<DWORD>(FALSE));
  EXPECT_EQ(colorArg2, static_cast<DWORD>(D3DTA_DIFFUSE));
  // With nothing queued, both device notifications succeed.
  EXPECT_EQ(sprite->OnLostDevice(), D3D_OK);
  EXPECT_EQ(sprite->OnResetDevice(), D3D_OK);
  EXPECT_EQ(sprite->Release(), 0u);
  texture->Release();
  half->Release();
}

}  // namespace
