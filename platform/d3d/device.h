// The device: a software implementation of the IDirect3DDevice9 subset.
//
// Lifetime rules kept from Direct3D 9: the device's bindings (render target,
// textures, streams, indices) hold internal references only; Reset fails
// with D3DERR_INVALIDCALL while the back buffer or any default-pool resource
// is still referenced by the caller; draws need an open scene; Present needs
// a closed one. Device loss comes only from DeviceTestSwitches.
#pragma once

#include <array>
#include <mutex>
#include <set>

#include "platform/d3d/d3d9.h"
#include "platform/d3d/quad_rasterizer.h"
#include "platform/d3d/ref_counted.h"

class Direct3D9;
class IndexBuffer;
class Surface;
class Texture;
class VertexBuffer;

class Device final : public IDirect3DDevice9, public RefCounted {
 public:
  // Fills in the sizes left 0 in params; null when params cannot work.
  static Device* Create(Direct3D9* d3d, HWND focusWindow, D3DPRESENT_PARAMETERS* params);

  ULONG AddRef() override { return AddRefExternal(); }
  ULONG Release() override { return ReleaseExternal(); }

  HRESULT TestCooperativeLevel() override;
  UINT GetAvailableTextureMem() override;
  HRESULT GetDeviceCaps(D3DCAPS9* pCaps) override;
  HRESULT Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) override;
  HRESULT Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                  const void* pDirtyRegion) override;
  HRESULT GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type,
                        IDirect3DSurface9** ppBackBuffer) override;
  HRESULT SetDialogBoxMode(BOOL bEnableDialogs) override;

  HRESULT CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                        IDirect3DTexture9** ppTexture, HANDLE* pSharedHandle) override;
  HRESULT CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                             IDirect3DVertexBuffer9** ppVertexBuffer, HANDLE* pSharedHandle) override;
  HRESULT CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                            IDirect3DIndexBuffer9** ppIndexBuffer, HANDLE* pSharedHandle) override;
  HRESULT CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                                      IDirect3DSurface9** ppSurface, HANDLE* pSharedHandle) override;
  HRESULT UpdateSurface(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                        IDirect3DSurface9* pDestinationSurface, const POINT* pDestPoint) override;
  HRESULT GetRenderTargetData(IDirect3DSurface9* pRenderTarget, IDirect3DSurface9* pDestSurface) override;
  HRESULT SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) override;
  HRESULT GetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9** ppRenderTarget) override;

  HRESULT BeginScene() override;
  HRESULT EndScene() override;
  HRESULT Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z,
                DWORD Stencil) override;

  HRESULT SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) override;
  HRESULT GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) override;
  HRESULT SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) override;
  HRESULT SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) override;
  HRESULT GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD* pValue) override;
  HRESULT SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) override;

  HRESULT SetFVF(DWORD FVF) override;
  HRESULT SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData, UINT OffsetInBytes,
                          UINT Stride) override;
  HRESULT SetIndices(IDirect3DIndexBuffer9* pIndexData) override;
  HRESULT DrawPrimitive(D3DPRIMITIVETYPE PrimitiveType, UINT StartVertex, UINT PrimitiveCount) override;
  HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE PrimitiveType, INT BaseVertexIndex, UINT MinVertexIndex,
                               UINT NumVertices, UINT startIndex, UINT primCount) override;

  // Our own device behind an interface pointer, or null.
  static Device* From(IDirect3DDevice9* device);

  // Draws one quad from vertices in memory with the current states (D3DX).
  HRESULT DrawUserQuad(const QuadVertex* vertices);
  // The texture bound to a stage (no reference added), or null.
  IDirect3DBaseTexture9* BoundTexture(DWORD stage) const;
  // Default-pool resources, counted for Reset.
  void RegisterDefaultPool(RefCounted* resource);
  void UnregisterDefaultPool(RefCounted* resource);
  // Largest texture size and the texture capability bits in force.
  static DWORD TextureCaps();
  static constexpr UINT kMaxTextureSize = 4096;

 protected:
  void OnLastExternalRelease() override;

 private:
  static constexpr int kStages = 8;
  static constexpr int kRenderStates = 256;
  static constexpr int kStageStates = 33;
  static constexpr int kSamplerStates = 14;

  Device(Direct3D9* d3d, HWND focusWindow);
  ~Device() override;
  bool ApplyPresentParameters(D3DPRESENT_PARAMETERS* params);
  // The window frames go to: the device window, else the focus window.
  HWND PresentWindow() const;
  void SetDefaultStates();
  void UnbindAll();
  void BindRenderTarget(Surface* surface);
  DrawStates CurrentDrawStates() const;
  HRESULT DrawQuadFromStream(const UINT* indices);

  Direct3D9* d3d_;
  HWND focusWindow_;
  D3DPRESENT_PARAMETERS params_{};
  Surface* backBuffer_ = nullptr;             // bound
  Surface* renderTarget_ = nullptr;           // bound
  std::array<Texture*, kStages> textures_{};  // bound
  VertexBuffer* stream_ = nullptr;            // bound
  UINT streamOffset_ = 0;
  UINT streamStride_ = 0;
  IndexBuffer* indices_ = nullptr;  // bound
  DWORD fvf_ = 0;
  bool inScene_ = false;
  bool lost_ = false;
  bool dialogBoxMode_ = false;
  std::array<DWORD, kRenderStates> renderStates_{};
  std::array<std::array<DWORD, kStageStates>, kStages> stageStates_{};
  std::array<std::array<DWORD, kSamplerStates>, kStages> samplerStates_{};
  std::mutex poolMutex_;
  std::set<RefCounted*> defaultPool_;
};
