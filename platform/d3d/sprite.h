// ID3DXSprite: screen-space textured rectangles collected between Begin and
// End and drawn through the device in the order they were queued (texture
// sorting keeps that order: glyphs and icons of one text never overlap).
#pragma once

#include <vector>

#include "platform/d3d/d3dx9.h"
#include "platform/d3d/ref_counted.h"

class Device;
class Texture;

class Sprite final : public ID3DXSprite, public RefCounted {
 public:
  // Binds the device for its lifetime.
  explicit Sprite(Device* device);

  ULONG AddRef() override { return AddRefExternal(); }
  ULONG Release() override { return ReleaseExternal(); }
  HRESULT Begin(DWORD Flags) override;
  HRESULT Draw(IDirect3DTexture9* pTexture, const RECT* pSrcRect, const D3DXVECTOR3* pCenter,
               const D3DXVECTOR3* pPosition, D3DCOLOR Color) override;
  HRESULT Flush() override;
  HRESULT End() override;
  HRESULT OnLostDevice() override;
  HRESULT OnResetDevice() override;

  // Our own sprite behind an interface pointer, or null.
  static Sprite* From(ID3DXSprite* sprite);
  bool begun() const { return begun_; }

 private:
  struct Item {
    Texture* texture;  // bound while queued
    RECT source;
    float x, y;
    D3DCOLOR color;
  };

  ~Sprite() override;
  void DrawQueue();
  void DropQueue();

  Device* device_;
  DWORD flags_ = 0;
  bool begun_ = false;
  std::vector<Item> queue_;
};
