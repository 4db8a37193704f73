/*
 * Sprite collects textured rectangles between Begin and End, binding each texture while it waits
 * in the queue. Flush and End replay the queue through the device as quads, one DrawUserQuad per
 * item in queue order. Before drawing they save the stage-0 render and texture-stage states, then
 * restore them. The sprite keeps its device bound for its whole lifetime.
 */
#include "platform/d3d/sprite.h"

#include "platform/d3d/device.h"
#include "platform/d3d/texture.h"

Sprite::Sprite(Device* device) : device_(device) { device_->Bind(); }

// The queue is dropped first so queued textures are unbound before the device binding goes.
Sprite::~Sprite() {
  DropQueue();
  device_->Unbind();
}

Sprite* Sprite::From(ID3DXSprite* sprite) { return dynamic_cast<Sprite*>(sprite); }

HRESULT Sprite::Begin(DWORD Flags) {
  // A second Begin without End fails.
  if (begun_) return D3DERR_INVALIDCALL;
  begun_ = true;
  flags_ = Flags;
  return D3D_OK;
}

HRESULT Sprite::Draw(IDirect3DTexture9* pTexture, const RECT* pSrcRect, const D3DXVECTOR3* pCenter,
                     const D3DXVECTOR3* pPosition, D3DCOLOR Color) {
  Texture* texture = Texture::From(pTexture);
  // Textures of another device, or of no Texture of ours, are refused.
  if (!begun_ || !texture || texture->device() != device_) return D3DERR_INVALIDCALL;
  const D3DSURFACE_DESC& desc = texture->level().desc();
  // A null source rectangle means the whole texture.
  RECT source =
      pSrcRect ? *pSrcRect : RECT{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
  // The centre is subtracted from the position: position (100, 50) with centre (8, 8) puts the
  // top-left corner at (92, 42).
  float x = (pPosition ? pPosition->x : 0.0f) - (pCenter ? pCenter->x : 0.0f);
  float y = (pPosition ? pPosition->y : 0.0f) - (pCenter ? pCenter->y : 0.0f);
  // The binding keeps the texture alive even if the caller releases it before Flush; DropQueue
  // undoes it.
  texture->Bind();
  queue_.push_back(Item{texture, source, x, y, Color});
  return D3D_OK;
}

// Sprites blend by their alpha (with ALPHABLEND) and modulate the texture by
// their colour; the states are put back afterwards unless asked not to.
void Sprite::DrawQueue() {
  struct Saved {
    D3DRENDERSTATETYPE state;
    DWORD value;
  } saved[3] = {{D3DRS_ALPHABLENDENABLE, 0}, {D3DRS_SRCBLEND, 0}, {D3DRS_DESTBLEND, 0}};
  const D3DTEXTURESTAGESTATETYPE stageTypes[6] = {D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_COLORARG2,
                                                  D3DTSS_ALPHAOP, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2};
  const DWORD spriteStage[6] = {D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE,
                                D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE};
  DWORD savedStage[6];
  // The reference keeps the saved texture alive while SetTexture replaces the stage-0 binding with
  // queued textures.
  IDirect3DBaseTexture9* savedTexture = device_->BoundTexture(0);
  if (savedTexture) savedTexture->AddRef();
  for (auto& s : saved) device_->GetRenderState(s.state, &s.value);
  for (int i = 0; i < 6; ++i) device_->GetTextureStageState(0, stageTypes[i], &savedStage[i]);
  // With DONOTMODIFY_RENDERSTATE the queue is drawn with whatever states the caller set.
  if (!(flags_ & D3DXSPRITE_DONOTMODIFY_RENDERSTATE)) {
    // The blend factors are set even when blending stays off, so only ALPHABLEND decides whether
    // alpha is used.
    device_->SetRenderState(D3DRS_ALPHABLENDENABLE, (flags_ & D3DXSPRITE_ALPHABLEND) ? TRUE : FALSE);
    device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device_->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    for (int i = 0; i < 6; ++i) device_->SetTextureStageState(0, stageTypes[i], spriteStage[i]);
  }
  for (const Item& item : queue_) {
    const D3DSURFACE_DESC& desc = item.texture->level().desc();
    float tw = static_cast<float>(desc.Width), th = static_cast<float>(desc.Height);
    float w = static_cast<float>(item.source.right - item.source.left);
    float h = static_cast<float>(item.source.bottom - item.source.top);
    // Shifting by half a pixel makes the quad cover exactly the target pixels: x = 92 with width
    // 16 gives 91.5 .. 107.5, covering columns 92 .. 107.
    float x0 = item.x - 0.5f, y0 = item.y - 0.5f;
    // Texel coordinates become fractions of the texture: a source left of 8 in a 64-wide texture
    // gives u0 = 0.125.
    float u0 = item.source.left / tw, v0 = item.source.top / th;
    float u1 = item.source.right / tw, v1 = item.source.bottom / th;
    QuadVertex v[4] = {{x0, y0, 0, 1, item.color, u0, v0},
                       {x0, y0 + h, 0, 1, item.color, u0, v1},
                       {x0 + w, y0, 0, 1, item.color, u1, v0},
                       {x0 + w, y0 + h, 0, 1, item.color, u1, v1}};
    device_->SetTexture(0, item.texture);
    device_->DrawUserQuad(v);
  }
  // With DONOTSAVESTATE the sprite's states and the last queued texture stay set.
  if (!(flags_ & D3DXSPRITE_DONOTSAVESTATE)) {
    for (auto& s : saved) device_->SetRenderState(s.state, s.value);
    for (int i = 0; i < 6; ++i) device_->SetTextureStageState(0, stageTypes[i], savedStage[i]);
    device_->SetTexture(0, savedTexture);
  }
  // This balances the AddRef above whether or not the texture was restored.
  if (savedTexture) savedTexture->Release();
}

void Sprite::DropQueue() {
  for (Item& item : queue_) item.texture->Unbind();
  queue_.clear();
}

HRESULT Sprite::Flush() {
  if (!begun_) return D3DERR_INVALIDCALL;
  // An empty queue skips drawing, so states are neither saved nor touched.
  if (!queue_.empty()) DrawQueue();
  DropQueue();
  return D3D_OK;
}

HRESULT Sprite::End() {
  // End clears begun_ even when Flush fails, including End without Begin.
  HRESULT hr = Flush();
  begun_ = false;
  return hr;
}

// Nothing of the sprite lives in device memory; a pending batch is dropped.
HRESULT Sprite::OnLostDevice() {
  // Queued textures are unbound and the sprite must be begun again.
  DropQueue();
  begun_ = false;
  return D3D_OK;
}

HRESULT Sprite::OnResetDevice() { return D3D_OK; }

HRESULT D3DXCreateSprite(IDirect3DDevice9* pDevice, ID3DXSprite** ppSprite) {
  Device* device = Device::From(pDevice);
  if (!device || !ppSprite) return D3DERR_INVALIDCALL;
  *ppSprite = new Sprite(device);
  return D3D_OK;
}
