// ID3DXFont on the shared text rasteriser. Each drawn text becomes a small
// managed texture (white, alpha = glyph coverage) kept in a cache and drawn
// through a sprite, so the sprite's colour modulation and blending apply.
#pragma once

#include <map>
#include <string>

#include "platform/d3d/d3dx9.h"
#include "platform/d3d/ref_counted.h"
#include "platform/gdi/text_rasterizer.h"

class Device;

class Font final : public ID3DXFont, public RefCounted {
 public:
  // Binds the device for its lifetime.
  Font(Device* device, const D3DXFONT_DESCA& desc);

  ULONG AddRef() override { return AddRefExternal(); }
  ULONG Release() override { return ReleaseExternal(); }
  INT DrawTextA(ID3DXSprite* pSprite, LPCSTR pString, INT Count, RECT* pRect, DWORD Format,
                D3DCOLOR Color) override;
  HRESULT OnLostDevice() override;
  HRESULT OnResetDevice() override;

  // Texts kept as textures before the cache starts over.
  static constexpr size_t kCacheLimit = 2048;

 private:
  struct Glyphs {
    IDirect3DTexture9* texture = nullptr;  // null for a text that draws nothing
    int originX = 0, originY = 0;          // text box position inside the texture
    int width = 0, height = 0;
  };

  ~Font() override;
  const Glyphs& Rendered(const std::string& line);
  void DrawLine(ID3DXSprite* sprite, const std::string& line, int left, int top, const RECT* clip,
                D3DCOLOR color);
  void ClearCache();

  Device* device_;
  FontRequest request_;
  int cellHeight_ = 0;
  std::map<std::string, Glyphs> cache_;
};
